// The undo toast of the one-tap changes: every change is named, taken back exactly (every row
// of every table as before) and shown again; the toast's life and its failures.
#include <QApplication>
#include <QTest>

#include "UndoFixture.h"
#include "daily/WidgetScript.h"
#include "quiz/KeyboardScript.h"
#include "quiz/QuizScript.h"

using namespace Qt::StringLiterals;

namespace {

// Each value has a branch in the three switches below and one TapCase in the instantiation, so a
// new change needs all four.
enum class Tap {
    CardMarkLearnt,
    CardMarkNotLearnt,
    CardSchedule,
    CardUnschedule,
    CardFileIntoList,
    CardTakeOffList,
    ListTick,
    ListDelete,
    CalendarDayTick,
    OverdueTick,
    ClearAllPending,
    QuizReview,
};

// The name becomes part of the test's name and of the screenshot's, so it has to be unique and
// made of letters and digits; toast is the full text expected.
struct TapCase {
    const char* name;
    Tap tap;
    QString toast;
};

// GoogleTest finds this overload by argument type and prints the case's name in its messages
// instead of the bytes of the struct.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

// Splits a change into going there, making it and checking the screen after the undo. The tests
// dump the tables between prepare and make, so that dump is the state the undo has to bring back,
// and whatever opening the screen wrote is already in it.
class UndoOfATap : public UndoFixture, public ::testing::WithParamInterface<TapCase> {
protected:
    // Goes where the change is made, without changing anything.
    void prepare(Tap where) {
        switch (where) {
            case Tap::CardMarkLearnt:
            case Tap::CardSchedule:
            case Tap::CardFileIntoList:
                return open(u"apple"_s);
            case Tap::CardMarkNotLearnt:
                return open(u"banana"_s);
            case Tap::CardUnschedule:
                return open(u"cherry"_s);
            case Tap::CardTakeOffList:
                return open(u"date"_s);
            case Tap::ListTick:
                return openList(u"Fruit"_s);
            case Tap::ListDelete:
                // Edit mode is entered here and not in make, which leaves make the single tap on
                // the row's delete button.
                tap(home->listButton);
                return tap(lists()->edit_button);
            case Tap::CalendarDayTick:
                return tap(home->calButton);
            case Tap::OverdueTick:
            case Tap::ClearAllPending:
                return openOverdue();
            case Tap::QuizReview:
                return quizOn(u"apple"_s);
        }
    }
    // The parameter hides the fixture's function of the same name, so the clicks are written
    // this->tap. The assertions before the row lookups stop a case with a clear failure where a
    // null row would otherwise be dereferenced.
    void make(Tap tap) {
        switch (tap) {
            case Tap::CardMarkLearnt:
            case Tap::CardMarkNotLearnt:
                return this->tap(card->mark_learn);
            case Tap::CardSchedule:
            case Tap::CardUnschedule:
                return this->tap(card->add_cal);
            case Tap::CardFileIntoList:
                // Filing takes two taps: the button opens the chooser and the row for "Fruit"
                // makes the change. For a word that is on a list already, as in CardTakeOffList,
                // the same button takes it off at once.
                this->tap(card->add_list);
                ASSERT_NE(chooserRow(u"Fruit"_s), nullptr);
                return this->tap(chooserRow(u"Fruit"_s)->button());
            case Tap::CardTakeOffList:
                return this->tap(card->add_list);
            case Tap::ListTick:
                ASSERT_NE(listWordRow(u"date"_s), nullptr);
                return this->tap(listWordRow(u"date"_s)->tick_button);
            case Tap::ListDelete:
                ASSERT_NE(listRow(u"Fruit"_s), nullptr);
                return this->tap(listRow(u"Fruit"_s)->delete_button);
            case Tap::CalendarDayTick:
                ASSERT_NE(rowOf(cal()->dayRows(), u"cherry"_s), nullptr);
                return this->tap(rowOf(cal()->dayRows(), u"cherry"_s)->tick_button);
            case Tap::OverdueTick:
                ASSERT_NE(rowOf(cal()->overdueRows(), u"fig"_s), nullptr);
                return this->tap(rowOf(cal()->overdueRows(), u"fig"_s)->tick_button);
            case Tap::ClearAllPending:
                return this->tap(cal()->overdue_clear_button);
            case Tap::QuizReview:
                // The fourth letter completes "apple", and with the word complete the review is
                // stored.
                return answer(u"aple"_s);
        }
    }
    // What the screen shows once the change is taken back.
    void expectShownAsBefore(Tap tap) {
        // Looks at the widgets, not the tables: an undo could restore each row of the database and
        // still leave the old state on the screen.
        switch (tap) {
            case Tap::CardMarkLearnt:
                EXPECT_FALSE(shown(card->status_tick));
                EXPECT_EQ(card->mark_learn_text->text(), u"Mark learnt"_s);
                return;
            case Tap::CardMarkNotLearnt:
                EXPECT_TRUE(shown(card->status_tick));
                return;
            case Tap::CardSchedule:
                EXPECT_FALSE(shown(card->status_cal));
                return;
            case Tap::CardUnschedule:
                EXPECT_TRUE(shown(card->status_cal));
                EXPECT_EQ(card->status_cal_value->text(), u"2026-12-30"_s);
                return;
            case Tap::CardFileIntoList:
                EXPECT_FALSE(shown(card->status_list));
                // The one button both files a word and takes it off, so its picture has to go back
                // to the one for adding.
                EXPECT_EQ(card->list_image->picture(), card->list_add);
                return;
            case Tap::CardTakeOffList:
                EXPECT_TRUE(shown(card->status_list));
                EXPECT_EQ(card->status_list_value->fullText(), u"Fruit"_s);
                return;
            case Tap::ListTick:
                ASSERT_NE(listWordRow(u"date"_s), nullptr);
                EXPECT_FALSE(shown(listWordRow(u"date"_s)->tick_button_image));
                return;
            case Tap::ListDelete:
                // "Fruit" has to return to the first place, not to the end after "Empty".
                EXPECT_EQ(listNames(), (QStringList{u"Fruit"_s, u"Empty"_s}));
                return;
            case Tap::CalendarDayTick:
                ASSERT_NE(rowOf(cal()->dayRows(), u"cherry"_s), nullptr);
                // cherry is dated the clock's own day, and its row carries the overdue mark as
                // long as the word is still to be learnt.
                EXPECT_TRUE(rowOf(cal()->dayRows(), u"cherry"_s)->overdue->isVisible());
                return;
            case Tap::OverdueTick:
            case Tap::ClearAllPending:
                // The tick changed only fig and the clearing changed both words, but after either
                // undo the tab has to hold the same two rows. The count is a label of its own and
                // could stay behind the rows, so it is checked as well.
                EXPECT_EQ(wordsOf(cal()->overdueRows()), (QStringList{u"cherry"_s, u"fig"_s}));
                EXPECT_EQ(cal()->overdue_count->text(), u"2"_s);
                return;
            case Tap::QuizReview:
                // The result stays on the board; it no longer promises a next review.
                EXPECT_TRUE(shown(quiz()->popup_overlay));
                EXPECT_EQ(quiz()->popup_review->text(), u"Review taken back"_s);
                EXPECT_FALSE(quiz()->review().grade());
                return;
        }
    }
};

// Follows one change through the button: dump, change, toast, undo, dump. The message panel has to
// stay closed throughout, since the toast alone reports the change and its undo.
TEST_P(UndoOfATap, IsNamedTakenBackExactlyAndShown) {
    const TapCase& c = GetParam();
    prepare(c.tap);
    const std::string before = tables();
    make(c.tap);
    // Without this check a tap that did nothing would pass, because undoing nothing also gives
    // equal dumps.
    ASSERT_NE(tables(), before) << "the tap changed nothing";
    ASSERT_TRUE(toastShown());
    EXPECT_EQ(undo->toast_text->text(), c.toast);
    EXPECT_FALSE(shown(messagePanel()));
    saveShot(u"undo-"_s + QString::fromLatin1(c.name));

    tap(undo->undo_button);
    // The dump covers all tables, so anything the change touched beyond the tapped word has to
    // come back as well, such as the review log after a quiz answer.
    EXPECT_EQ(tables(), before);
    EXPECT_FALSE(toastShown());
    EXPECT_FALSE(shown(messagePanel()));
    expectShownAsBefore(c.tap);
}

TEST_P(UndoOfATap, CtrlZDoesTheSameWhileTheToastShows) {
    const TapCase& c = GetParam();
    prepare(c.tap);
    const std::string before = tables();
    make(c.tap);
    ASSERT_TRUE(toastShown());
    // The key goes to the window and not to the button, so the shortcut has to work without the
    // toast having the focus.
    pressKey(window(), Qt::Key_Z, Qt::ControlModifier);
    // Does the waiting for rows that tap does after a click; a restored list or calendar row may
    // still be building.
    finishRows();
    EXPECT_EQ(tables(), before);
    EXPECT_FALSE(toastShown());
    expectShownAsBefore(c.tap);
}

// Twelve cases run through both tests above, 24 runs in all, each named after its case, as in
// Changes/UndoOfATap.CtrlZDoesTheSameWhileTheToastShows/ListTick. The texts follow from the
// fixture: "2 pending words" are cherry and fig.
INSTANTIATE_TEST_SUITE_P(
    Changes, UndoOfATap,
    ::testing::Values(
        TapCase{"CardMarkLearnt", Tap::CardMarkLearnt, u"“apple” marked learnt"_s},
        TapCase{"CardMarkNotLearnt", Tap::CardMarkNotLearnt, u"“banana” marked not learnt"_s},
        TapCase{"CardSchedule", Tap::CardSchedule, u"“apple” scheduled for today"_s},
        TapCase{"CardUnschedule", Tap::CardUnschedule, u"“cherry” taken off the calendar"_s},
        TapCase{"CardFileIntoList", Tap::CardFileIntoList, u"“apple” added to “Fruit”"_s},
        TapCase{"CardTakeOffList", Tap::CardTakeOffList, u"“date” taken off “Fruit”"_s},
        TapCase{"ListTick", Tap::ListTick, u"“date” marked learnt"_s},
        TapCase{"ListDelete", Tap::ListDelete, u"List “Fruit” deleted"_s},
        TapCase{"CalendarDayTick", Tap::CalendarDayTick, u"“cherry” marked learnt"_s},
        TapCase{"OverdueTick", Tap::OverdueTick, u"“fig” marked learnt"_s},
        TapCase{"ClearAllPending", Tap::ClearAllPending, u"2 pending words cleared"_s},
        TapCase{"QuizReview", Tap::QuizReview, u"“apple” reviewed"_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UndoFixture, TheToastGoesAfterTenSecondsAndItsUndoWithIt) {
    open(u"apple"_s);
    tap(card->mark_learn);
    ASSERT_TRUE(toastShown());
    // Stops half a second short of the limit, and the next step of 0.6 ends 0.1 past it, so the
    // toast has to close between the two checks.
    scene->advance(UndoScript::kShownSeconds - 0.5);
    EXPECT_TRUE(toastShown());
    scene->advance(0.6);
    EXPECT_FALSE(toastShown());
    const std::string after = tables();
    pressKey(window(), Qt::Key_Z, Qt::ControlModifier);
    // Asks the script directly as well as through the key. A shortcut could be ignored while the
    // change was still held, whereas false here means that nothing is left to take back.
    EXPECT_FALSE(undo->undo());
    EXPECT_EQ(tables(), after);
    EXPECT_EQ(stored(u"apple"_s).learnt, 1);
}

TEST_F(UndoFixture, ANewerChangeReplacesTheToastAndOnlyItIsTakenBack) {
    open(u"apple"_s);
    tap(card->mark_learn);
    const std::string afterFirst = tables();
    scene->advance(6);
    tap(card->add_cal);
    EXPECT_EQ(undo->toast_text->text(), u"“apple” scheduled for today"_s);
    // The newer change has its own ten seconds.
    scene->advance(6);
    // Twelve seconds have passed since the first change but only six since the second. A toast
    // that kept the first one's time would be gone by now.
    EXPECT_TRUE(toastShown());
    tap(undo->undo_button);
    EXPECT_EQ(tables(), afterFirst);
    EXPECT_EQ(stored(u"apple"_s).learnt, 1);
    // Only the newest change is held, not a stack of them: a second undo finds nothing, and
    // "apple" stays learnt from the first tap.
    EXPECT_FALSE(undo->undo());
    EXPECT_EQ(stored(u"apple"_s).learnt, 1);
}

TEST_F(UndoFixture, ATabChangeClosesTheToast) {
    openOverdue();
    tap(cal()->overdue_clear_button);
    ASSERT_TRUE(toastShown());
    tap(home->homeButton);
    EXPECT_FALSE(toastShown());
    // Dumped only after the tab change, because Home may itself write when it opens. The key that
    // follows then shows that closing the toast drops the change and does not merely hide it.
    const std::string after = tables();
    pressKey(window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(tables(), after);
}

TEST_F(UndoFixture, TheCardOpeningOrClosingClosesTheToast) {
    openOverdue();
    // Puts up a toast that the opening of cherry's card has to close. A second change made on the
    // card then does the same for its closing.
    tap(rowOf(cal()->overdueRows(), u"fig"_s)->tick_button);
    ASSERT_TRUE(toastShown());
    // The card opens over the calendar.
    tap(rowOf(cal()->overdueRows(), u"cherry"_s)->button());
    ASSERT_TRUE(shown(wordPanel()));
    EXPECT_FALSE(toastShown());

    tap(card->mark_learn);
    ASSERT_TRUE(toastShown());
    tap(card->close_button);
    EXPECT_FALSE(toastShown());
    // Closing a toast gives up the undo and not the change, so both words stay learnt.
    EXPECT_EQ(stored(u"cherry"_s).learnt, 1);
    EXPECT_EQ(stored(u"fig"_s).learnt, 1);
}

TEST_F(UndoFixture, AChangeThatWasNotSavedShowsTheErrorAndNoToast) {
    open(u"apple"_s);
    // This change is saved and has its own toast, so the test also covers what a later failure
    // does to an offer that is already up.
    tap(card->add_cal);
    ASSERT_TRUE(toastShown());
    // Set only now because the scheduling above has to go through; from here an update of any
    // word's row fails.
    refuse("UPDATE", "WORD");
    const std::string before = tables();
    tap(card->mark_learn);
    EXPECT_TRUE(failureShown());
    EXPECT_FALSE(toastShown());
    EXPECT_EQ(tables(), before);
    // The card shows what is stored, and the older change is no longer offered.
    EXPECT_FALSE(shown(card->status_tick));
    EXPECT_FALSE(undo->undo());
}

TEST_F(UndoFixture, AnUndoThatFailsSaysSoAndTheChangeStays) {
    tap(home->listButton);
    tap(lists()->edit_button);
    tap(listRow(u"Fruit"_s)->delete_button);
    ASSERT_TRUE(toastShown());
    // Taking back the deletion has to insert the list's row again, so this refusal strikes the
    // undo and not the deletion, which is already done. Equal dumps afterwards show that a failed
    // undo leaves nothing half restored, such as words that point to a list which is not there.
    refuse("INSERT", "LIST");
    const std::string after = tables();
    tap(undo->undo_button);
    EXPECT_TRUE(failureShown());
    EXPECT_FALSE(toastShown());
    EXPECT_EQ(tables(), after);
    EXPECT_EQ(listNames(), (QStringList{u"Empty"_s}));
}

TEST_F(UndoFixture, TheButtonIsReachedWithTheKeyboardAndTheToastIsAnnounced) {
    open(u"apple"_s);
    tap(card->mark_learn);
    // An alert whose name is what was done, holding the button.
    QAccessibleInterface* toast = QAccessible::queryAccessibleInterface(undo->host());
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->role(), QAccessible::AlertMessage);
    EXPECT_EQ(toast->text(QAccessible::Name), u"“apple” marked learnt"_s);
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(undo->undo_button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), u"Undo"_s);
    bool inside = false;
    // Climbs from the button through its accessible parents until it meets the toast. A null
    // parent ends the climb with inside still false, so a button outside the toast fails.
    for (QAccessibleInterface* up = button->parent(); up && !inside; up = up->parent())
        inside = up->object() == undo->host();
    EXPECT_TRUE(inside);
    EXPECT_EQ(undo->undo_button->text(), u"Undo"_s);
    // The name "Undo" alone does not say what would be undone, so the button's description repeats
    // the toast's text.
    EXPECT_EQ(undo->undo_button->accessibleDescription(), u"“apple” marked learnt"_s);

    // Tab goes round the window's buttons and comes to the toast's.
    bool reached = false;
    for (int i = 0; i < 200 && !reached; ++i) {
        // At first no widget may have the focus, and then the key goes to the window itself. The
        // 200 steps bound the walk in case Tab never gets to the button.
        QTest::keyClick(window()->focusWidget() ? window()->focusWidget() : window(), Qt::Key_Tab);
        reached = window()->focusWidget() == undo->undo_button;
    }
    ASSERT_TRUE(reached);
    pressKey(undo->undo_button, Qt::Key_Space);
    EXPECT_EQ(stored(u"apple"_s).learnt, 0);
    EXPECT_FALSE(toastShown());
}

TEST_F(UndoFixture, TheDailyPicksAfterClearingAreNotTakenBackWithIt) {
    // Gives Home two words to pick. The picks from before the clearing are read only to prove that
    // there were some.
    store->setDailyCount(2);
    tap(home->homeButton);
    const QList<WordPtr> picks = home->widgetScript->dailyWords();
    openOverdue();
    tap(cal()->overdue_clear_button);
    // Home picks today's words again; the clearing can no longer be taken back.
    tap(home->homeButton);
    EXPECT_FALSE(toastShown());
    // Holds both the clearing and the new picks, so an equal dump after the key means that neither
    // was touched.
    const std::string afterPicks = tables();
    pressKey(window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(tables(), afterPicks);
    EXPECT_EQ(home->widgetScript->dailyWords().size(), 2);
    EXPECT_FALSE(picks.isEmpty());
}

TEST_F(UndoFixture, TheToastSitsAboveAMessageShownWithIt) {
    open(u"apple"_s);
    tap(card->mark_learn);
    message->show_message(u"Something to say"_s, 0, false);
    settle();
    ASSERT_TRUE(shown(messagePanel()));
    ASSERT_TRUE(toastShown());
    // QWidget::geometry is relative to the parent widget, so this comparison needs both panels to
    // have the same parent.
    EXPECT_LE(undo->host()->geometry().bottom(), messagePanel()->geometry().top());
    saveShot(u"undo-over-message"_s);
}

TEST_F(UndoFixture, AReviewsToastLeavesTheQuizKeysAndItsLettersToTheQuiz) {
    quizOn(u"apple"_s);
    answer(u"aple"_s);
    ASSERT_TRUE(toastShown());
    // The keyboard and the toast need not share a parent, so both are mapped to the window before
    // they are compared. QRect::bottom is the last row inside the rectangle; the strict comparison
    // below therefore means that they share no row.
    const QRect keys(quiz()->keyboard->mapTo(window(), QPoint(0, 0)), quiz()->keyboard->size());
    const QRect toast(undo->host()->mapTo(window(), QPoint(0, 0)), undo->host()->size());
    EXPECT_LT(toast.bottom(), keys.top());
    saveShot(u"undo-quiz-review"_s);

    // Enter takes the next word; a letter typed then goes to the board, the toast still shows.
    pressKey(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_FALSE(shown(quiz()->popup_overlay));
    ASSERT_TRUE(toastShown());
    const WordPtr next = quiz()->currentWord();
    ASSERT_TRUE(next);
    ASSERT_EQ(QApplication::focusWidget(), quiz()->board);
    pressKey(QApplication::focusWidget(), Qt::Key_Q);  // in none of the quiz's words
    // The wrong letter costs one chance, which proves that it reached the board although a toast
    // was showing.
    EXPECT_EQ(quiz()->chances(), QuizScript::startChances - 1);
    EXPECT_TRUE(toastShown());
    EXPECT_TRUE(undo->isOffering());

    // Ctrl+Z on the board takes the review back and leaves the new word as it is.
    pressKey(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(toastShown());
    EXPECT_TRUE(store->review_log().isEmpty());
    // A year of 0 means no date: the review had scheduled the word, and its undo takes that away
    // together with the log row.
    EXPECT_EQ(stored(u"apple"_s).year, 0);
    EXPECT_EQ(quiz()->currentWord(), next);
    // The undo concerns the stored review and not the board, so the chance lost on the new word
    // stays lost.
    EXPECT_EQ(quiz()->chances(), QuizScript::startChances - 1);
    EXPECT_FALSE(shown(quiz()->popup_overlay));
    // The text "Review taken back" belongs to a result that is still on the board. Here the result
    // was closed before the undo, so the line stays empty.
    EXPECT_EQ(quiz()->popup_review->text(), QString());
}

TEST_F(UndoFixture, UndoOfAReviewKeepsTheReviewsBeforeIt) {
    // One review of today already: the log row, the memory and the date it set stay.
    WordPtr apple = store->select_words(WordQuery{.word = u"apple"_s, .limit = 1}).value(0);
    ASSERT_TRUE(apple);
    // Stored before the dump, so this review is part of the state to be restored. The log then
    // goes from 1 row to 2 and back to 1, and equal dumps show that the word's own row also
    // returns to what this review left there.
    ASSERT_TRUE(store->record_review(*apple, {Grade::Hard, 1, 4000, u"quiz"_s}));
    quizOn(u"apple"_s);
    const std::string before = tables();
    answer(u"aple"_s);
    ASSERT_TRUE(toastShown());
    ASSERT_EQ(store->review_log().size(), 2);
    tap(undo->undo_button);
    EXPECT_EQ(tables(), before);
    EXPECT_EQ(store->review_log().size(), 1);
}

TEST_F(UndoFixture, AReviewThatWasNotSavedShowsTheErrorAndNoToast) {
    quizOn(u"apple"_s);
    answer(u"aple"_s);
    ASSERT_TRUE(toastShown());
    // The first review has to succeed and leave its toast, so a second word is needed for the one
    // that fails; "date" is another level-0 word that is not learnt.
    for (int i = 0; i < 200 && quiz()->currentWord()->WORD != u"date"_s; ++i) quiz()->new_word();
    ASSERT_EQ(quiz()->currentWord()->WORD, u"date"_s);
    // Refuses only the log row, while updates of the word would still go through. The equal dumps
    // at the end therefore show that a review is stored whole or not at all.
    refuse("INSERT", "REVIEW");
    const std::string before = tables();
    answer(u"date"_s);
    EXPECT_TRUE(failureShown());
    EXPECT_FALSE(toastShown());
    // An empty line, because a review that was not stored must not promise a next one.
    EXPECT_EQ(quiz()->popup_review->text(), QString());
    // The older review is no longer offered either.
    EXPECT_FALSE(undo->undo());
    EXPECT_EQ(tables(), before);
}

}  // namespace
