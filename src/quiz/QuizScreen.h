#pragma once

class QuizScript;
class Scene;
class Stage;

// The quiz screen as a panel over the home screen, shown by the Quiz tab.
QuizScript* addQuiz(Scene& scene, Stage& stage);
