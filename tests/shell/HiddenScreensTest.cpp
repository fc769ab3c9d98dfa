/*
 * Checks the screens behind the tabs while they are still hidden. They are built with the app, so
 * their pointers and fields are there from the start, but the styling of their widgets is put off
 * until a screen is first shown. The tests share the state right after the start and press a tab
 * only where showing a screen is the point. The last one shows that code may call into a hidden
 * screen and get its rows.
 */
#include <vector>

#include <QWidget>

#include "ShellFixture.h"
#include "calendar/CalScript.h"
#include "cloud/RandomScript.h"
#include "daily/WidgetScript.h"
#include "lists/ListScript.h"
#include "platform/ScreenPanel.h"
#include "quiz/QuizScript.h"

using namespace Qt::StringLiterals;

namespace {

// Right after the start, before any tab is pressed.
using HiddenScreensTest = ShellTest;

TEST_F(HiddenScreensTest, EveryScreenAndItsNamedFieldsExistFromTheStart) {
    // These stop the test on a null, since the fields are read through the same pointers below.
    ASSERT_NE(home->listScript, nullptr);
    ASSERT_NE(home->quizScript, nullptr);
    ASSERT_NE(home->settingsScript, nullptr);
    ASSERT_NE(home->wordScript, nullptr);
    ASSERT_NE(home->calScript, nullptr);
    ASSERT_NE(home->randomScript, nullptr);
    ASSERT_NE(home->widgetScript, nullptr);
    EXPECT_EQ(scene->find<ListScript>(), home->listScript);
    EXPECT_EQ(scene->find<QuizScript>(), home->quizScript);
    EXPECT_EQ(scene->find<CalScript>(), home->calScript);
    EXPECT_EQ(scene->find<SettingsScript>(), home->settingsScript);
    EXPECT_EQ(scene->find<WordScript>(), home->wordScript);
    // Untyped pointers let fields of different classes share one list; it is needed for the null
    // check alone.
    const std::vector<const void*> fields{home->listScript->list_content,
                                          home->listScript->word_content,
                                          home->listScript->edit_button,
                                          home->listScript->add_button,
                                          home->quizScript->word_text,
                                          home->quizScript->content,
                                          home->quizScript->next,
                                          home->quizScript->overlay_settings,
                                          home->quizScript->quiz_setting_script,
                                          home->calScript->dateTileContent,
                                          home->calScript->month,
                                          home->calScript->month_next,
                                          home->calScript->month_back,
                                          home->calScript->cal_content,
                                          home->settingsScript->reset_button,
                                          home->settingsScript->web_button,
                                          home->wordScript->w_word,
                                          home->wordScript->speak_button};
    for (const void* field : fields) EXPECT_NE(field, nullptr);
}

TEST_F(HiddenScreensTest, HiddenScreensAreNotPolishedUntilTheyFirstShow) {
    for (const QString& screen : {u"LIST"_s, u"QUIZ"_s, u"CAL"_s, u"SETTING"_s}) {
        auto* held = qobject_cast<ScreenPanel*>(panel(screen));
        ASSERT_NE(held, nullptr) << screen.toStdString();
        EXPECT_TRUE(held->isPolishHeld()) << screen.toStdString();
    }
    click(home->calButton);
    auto* cal = qobject_cast<ScreenPanel*>(panel(u"CAL"_s));
    EXPECT_FALSE(cal->isPolishHeld());
    // Qt polishes a widget when it is first shown, so hidden children are passed over; a visible
    // one without the flag would have missed its styling.
    for (const QWidget* widget : cal->findChildren<QWidget*>())
        EXPECT_TRUE(!widget->isVisible() || widget->testAttribute(Qt::WA_WState_Polished))
            << widget->objectName().toStdString();
    // Showing the calendar must release its own hold and leave that of the Lists screen.
    EXPECT_TRUE(qobject_cast<ScreenPanel*>(panel(u"LIST"_s))->isPolishHeld());
}

TEST_F(HiddenScreensTest, ACallIntoAScreenNotYetShownWorks) {
    // No tab has been pressed, so the overdue rows are built while the CAL panel is hidden.
    home->calScript->showOverdue();
    settle();
    ASSERT_EQ(home->calScript->overdueRows().size(), 1);
    open(u"bread"_s);
    EXPECT_TRUE(shown(wordPanel()));
    EXPECT_TRUE(card->w_word->text().contains(u"bread"_s));
}

}  // namespace
