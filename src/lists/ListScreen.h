#pragma once

class ListScript;
class Scene;
class Stage;

// The Lists screen as a panel over the home screen, shown by the Lists tab.
ListScript* addLists(Scene& scene, Stage& stage);
