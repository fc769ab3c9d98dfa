/*
 * Assembles the quiz panel, links it to the home screen and registers its tab. The quiz component
 * is added first because the later steps use its keyboard and capture its pointer, so it must live
 * as long as the tab can be pressed.
 */
#include "quiz/QuizScreen.h"

#include "platform/Look.h"
#include "platform/Scene.h"
#include "platform/Stage.h"
#include "quiz/QuizScript.h"
#include "shell/HomeScript.h"
#include "shell/ScreenTab.h"

using namespace Qt::StringLiterals;

QuizScript* addQuiz(Scene& scene, Stage& stage) {
    QWidget* panel = addScreenPanel(stage, u"quiz_panel"_s);
    auto* quiz = scene.add<QuizScript>(panel);
    // The home screen has to be in the scene already; otherwise the link is skipped.
    if (auto* home = scene.find<HomeScript>()) home->quizScript = quiz;
    // A message ("Words not found") never covers the keys.
    stage.keepToastClearOf(quiz->keyboard);
    registerTab(scene, {.id = u"QUIZ"_s,
                        .caption = QObject::tr("Quiz"),
                        .picture = Look::quiz,
                        .panel = panel,
                        // Every visit starts a fresh word.
                        .pressed = [quiz] { quiz->new_word(); }});
    return quiz;
}
