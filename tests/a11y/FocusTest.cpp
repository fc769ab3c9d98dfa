// The keyboard stays on what the user sees: Tab never lands under the shown screen, the card
// or a popup; what opens takes the focus and gives it back when it closes.

#include <QSet>
#include <QTest>

#include "A11yFixture.h"
#include "lists/List_EditScript.h"
#include "platform/RichLabel.h"
#include "platform/Sheet.h"
#include "quiz/Quiz_SettingScript.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

namespace {

// Declared ahead because the table's lambdas call it and its definition comes after the table.
void openCardFor(A11yTest& app, QPushButton* tab, const QString& word);

// The card is opened over several tabs because each screen beneath it has controls of its own that
// Tab could wander into.
const Place kPlaces[] = {
    {"Home", [](A11yTest&) {}},
    {"Lists", [](A11yTest& a) { a.click(a.home->listButton); }},
    {"Quiz", [](A11yTest& a) { a.click(a.home->quizButton); }},
    {"Calendar", [](A11yTest& a) { a.click(a.home->calButton); }},
    {"Settings", [](A11yTest& a) { a.click(a.home->settingsButton); }},
    {"CardOverHome", [](A11yTest& a) { openCardFor(a, a.home->homeButton, u"bread"_s); }},
    {"CardOverLists", [](A11yTest& a) { openCardFor(a, a.home->listButton, u"bread"_s); }},
    {"CardOverQuiz", [](A11yTest& a) { openCardFor(a, a.home->quizButton, u"bread"_s); }},
    {"CardOverCalendar", [](A11yTest& a) { openCardFor(a, a.home->calButton, u"bread"_s); }},
    {"ListChooser",
     [](A11yTest& a) {
         // Two layers lie over Home here: the card, then the chooser on top of it. Tab must stay
         // out of both the card and the screen.
         openCardFor(a, a.home->homeButton, u"bread"_s);
         a.click(a.home->wordScript->add_list);
     }},
    {"ListEditPopup",
     [](A11yTest& a) {
         a.click(a.home->listButton);
         a.click(a.home->listScript->add_button);
     }},
    {"QuizFilter",
     [](A11yTest& a) {
         a.click(a.home->quizButton);
         a.click(a.home->quizScript->settings);
     }},
};

// The tab is clicked first so that the card opens over that screen. The word is shown directly,
// without the search field, and a frame of zero length lets the app react without moving the
// clock.
void openCardFor(A11yTest& app, QPushButton* tab, const QString& word) {
    app.click(tab);
    app.home->showWord(word);
    app.scene->tick(0);
    A11yTest::settle();
}

// Names a widget by its path below the window for failure messages. Null is accepted because there
// may be no focus widget to describe.
QString describe(const QWidget* widget) {
    if (!widget) return u"(none)"_s;
    QString path = widget->objectName().isEmpty()
                       ? QString::fromLatin1(widget->metaObject()->className())
                       : widget->objectName();
    for (const QWidget* p = widget->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (!p->objectName().isEmpty()) path = p->objectName() + u'/' + path;
    return path;
}

class FocusPlaceTest : public A11yTest, public ::testing::WithParamInterface<Place> {};

// Each press goes to whichever widget has the focus, as real keys do, or to the window when none
// has it. The result is judged after every press, so one stray stop among the 80 is enough to
// fail.
TEST_P(FocusPlaceTest, TabAndShiftTabStayInFront) {
    GetParam().go(*this);
    // The backward run starts where the forward run ended, but counts the widgets it reaches
    // afresh.
    for (const bool backward : {false, true}) {
        QSet<QWidget*> reached;
        for (int press = 0; press < 80; ++press) {
            QWidget* target = QApplication::focusWidget();
            // Qt delivers Shift+Tab as its own key, Key_Backtab.
            pressKey(target ? target : window(), backward ? Qt::Key_Backtab : Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            // Fatal, because the lines below use the pointer.
            ASSERT_NE(focus, nullptr) << "press " << press;
            reached.insert(focus);
            EXPECT_TRUE(focus->isVisibleTo(window()))
                << describe(focus).toStdString() << " is hidden";
            // Being visible isn't enough: a control under the card or a popup is still visible to
            // Qt, so the stage is asked whether something lies over it.
            EXPECT_FALSE(stage()->isCovered(focus))
                << describe(focus).toStdString() << " is covered";
        }
        // Tab went round something, not nowhere.
        EXPECT_GE(reached.size(), 3) << (backward ? "Shift+Tab" : "Tab");
    }
}

INSTANTIATE_TEST_SUITE_P(Places, FocusPlaceTest, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

// Esc is sent to the widget that took the focus inside the card, so closing also has to work from
// there. The focus must return to the very field that opened the card.
TEST_F(A11yTest, CardTakesTheFocusFromTheSearchAndGivesItBack) {
    home->search_text->setFocus(Qt::OtherFocusReason);
    home->search_text->setText(u"bread"_s);
    pressEnter(home->search_text);
    ASSERT_TRUE(shown(wordPanel()));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(wordPanel()->isAncestorOf(focus)) << describe(focus).toStdString();
    pressKey(focus, Qt::Key_Escape);
    ASSERT_FALSE(shown(wordPanel()));
    EXPECT_EQ(QApplication::focusWidget(), home->search_text);
}

TEST_F(A11yTest, ListPopupGivesTheFocusBackToItsButton) {
    click(home->listButton);
    home->listScript->add_button->setFocus(Qt::TabFocusReason);
    // The button is opened with the keyboard while it holds the focus, which is what the sheet has
    // to give back on closing.
    pressKey(home->listScript->add_button, Qt::Key_Space);
    Sheet* sheet = home->listScript->edit->sheet();
    ASSERT_TRUE(sheet->isOpen());
    ASSERT_TRUE(sheet->isAncestorOf(QApplication::focusWidget()));
    pressKey(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_FALSE(sheet->isOpen());
    EXPECT_EQ(QApplication::focusWidget(), home->listScript->add_button);
}

TEST_F(A11yTest, MeaningLinksAreReachedWithTabAndOpenedWithEnter) {
    open(u"apple"_s);
    RichLabel* label = nullptr;
    // The limit of 40 presses ends the search when no Tab stop shows the link.
    for (int press = 0; press < 40 && !label; ++press) {
        QWidget* focus = QApplication::focusWidget();
        pressKey(focus ? focus : window(), Qt::Key_Tab);
        auto* onLabel = qobject_cast<RichLabel*>(QApplication::focusWidget());
        // One label can hold several links, so having the focus on a label is not enough: Tab goes
        // on until the focused link is the wanted one.
        if (onLabel && onLabel->focusedLink() == u"fruit"_s) label = onLabel;
    }
    ASSERT_NE(label, nullptr) << "no Tab reached the link to fruit";
    pressEnter(label);
    ASSERT_NE(card->currentWord(), nullptr);
    // Enter on the link puts the linked word on the card in place of "apple".
    EXPECT_EQ(card->currentWord()->WORD, u"fruit"_s);
}

TEST_F(A11yTest, CardKeysActOnTheCardNotOnTheQuizUnderIt) {
    click(home->quizButton);
    // The quiz's on-screen key is looked up before the card covers it. Its enabled state, compared
    // before and after, shows whether the key press got through.
    QPushButton* keyL = window()->findChild<QPushButton*>(u"l"_s);
    ASSERT_NE(keyL, nullptr);
    const bool keyWasEnabled = keyL->isEnabled();
    open(u"bread"_s);
    pressKey(QApplication::focusWidget() ? QApplication::focusWidget() : window(), Qt::Key_L);
    EXPECT_EQ(stored(u"bread"_s).learnt, 1);
    pressKey(QApplication::focusWidget() ? QApplication::focusWidget() : window(), Qt::Key_R);
    // The R key schedules the word, and the year comes from the fixture's fixed clock.
    EXPECT_EQ(stored(u"bread"_s).year, fixedNow.date().year());
    EXPECT_EQ(keyL->isEnabled(), keyWasEnabled) << "the L reached the quiz's keyboard";
    EXPECT_TRUE(card->mark_learn->toolTip().contains(u"(L)"_s));
    EXPECT_TRUE(card->add_cal->toolTip().contains(u"(R)"_s));
    EXPECT_TRUE(card->add_list->toolTip().contains(u"(A)"_s));
}

TEST_F(A11yTest, ListKeyOpensTheChooserAndCardKeysRestWhileItIsOpen) {
    open(u"bread"_s);
    pressKey(QApplication::focusWidget() ? QApplication::focusWidget() : window(), Qt::Key_A);
    ASSERT_TRUE(card->word_list->isOpen());
    // The same key marks the word learnt when only the card is open, as the test before shows.
    // Here it goes to the chooser's focused widget, and the stored value must stay 0.
    pressKey(QApplication::focusWidget(), Qt::Key_L);
    EXPECT_EQ(stored(u"bread"_s).learnt, 0);
}

}  // namespace
