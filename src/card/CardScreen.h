#pragma once

class Scene;
class Stage;
class WordScript;

// The word card as a panel over every screen, opened by HomeScript::showWord.
WordScript* addCard(Scene& scene, Stage& stage);
