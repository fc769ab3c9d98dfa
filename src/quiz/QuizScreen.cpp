#include "quiz/QuizScreen.h"

#include "platform/Look.h"
#include "platform/Scene.h"
#include "platform/Stage.h"
#include "quiz/QuizScript.h"
#include "shell/HomeScript.h"

using namespace Qt::StringLiterals;

QuizScript* addQuiz(Scene& scene, Stage& stage) {
    QWidget* panel = Look::styledBox(u"quiz_panel"_s, u"screen"_s, &stage);
    stage.addLayer(panel);
    panel->hide();
    auto* quiz = scene.add<QuizScript>(panel);
    if (auto* home = scene.find<HomeScript>()) {
        home->quizScript = quiz;
        home->setScreenPanel(u"QUIZ"_s, panel);
    }
    return quiz;
}
