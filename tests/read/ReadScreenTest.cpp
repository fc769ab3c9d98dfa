// The Read tab in the app: a text pasted, dropped or opened, coloured by what the learner knows,
// the bar and the goals, taps opening the card, recolouring after it, filing the words.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include "ReadScreenFixture.h"
#include "card/WordScript.h"
#include "platform/Look.h"
#include "read/ReadTextLimits.h"
#include "shell/HomeScript.h"
#include "shell/MessageScript.h"
#include "shell/UndoScript.h"
#include "support/TableDump.h"

using namespace Qt::StringLiterals;

namespace {

using State = ReadTextCoverage::State;

// 25 running words: 5 in the title, 4 and 7 in the next two sentences and 9 in the last. Cat and
// Dog are capitalised in the title, so a search for "cat" or "dog" finds the ones in the body.
const QString kStory =
    u"The Dog and the Cat\n\nThe dog went home. The cat stopped, hoping to meet Holmes. "
    u"Children found the mice and the leaves; zzyzx qwxv."_s;

class ReadScreen : public ReadScreenFixture {
protected:
    // A text of 20 running words, "the" and four headwords (went, dog in "Pets", mice, stop);
    // the goal of 95 % chosen, which needs all four.
    ReadGoalPanel* dogStoryGoals() {
        openReadTab();
        readAndFinish(
            u"The Dog Story\n\nthe the the the the the the the the the the the the the "
            u"the the went dog mice stop"_s);
        ReadGoalPanel* goals = read->goal_panel;
        click(goals->goal_options[1]);
        return goals;
    }
};

TEST_F(ReadScreen, APastedTextShowsColouredWithItsBarAndGoals) {
    openReadTab();
    EXPECT_TRUE(shown(read->empty_hint));
    EXPECT_FALSE(shown(read->side));
    saveShot(u"read_empty_420"_s);
    readAndFinish(kStory);
    EXPECT_FALSE(shown(read->empty_hint));
    EXPECT_TRUE(shown(read->text_view));
    EXPECT_EQ(read->text_view->document()->toPlainText(), kStory);
    // cat learnt, dog learning, go (went) new, zzyzx not in the bank.
    EXPECT_EQ(formatAt(positionOf(u"cat"_s)), QTextCharFormat());
    // dog is not marked learnt but is in the list "Pets", and being in a list makes a word count
    // as learning.
    EXPECT_EQ(formatAt(positionOf(u"dog"_s)).foreground().color(), Look::readLearning);
    EXPECT_EQ(formatAt(positionOf(u"went"_s)).foreground().color(), Look::readNew);
    EXPECT_EQ(formatAt(positionOf(u"zzyzx"_s)).foreground().color(), Look::readNotInBank);
    // Holmes is a name, known.
    EXPECT_EQ(formatAt(positionOf(u"Holmes"_s)), QTextCharFormat());

    const ReadTextCoverage& c = *read->coverage();
    EXPECT_EQ(c.total(), 25);
    // home, zzyzx and qwxv.
    EXPECT_DOUBLE_EQ(read->coverage_bar->share(State::NotInBank), 3.0 / 25);
    // 3 of 25 words are 12.0 %, written with a no-break space before the sign. The description
    // gives screen readers the same share that the bar draws.
    EXPECT_TRUE(
        read->coverage_bar->accessibleDescription().contains(u"12.0\u00a0% not in the word bank"_s))
        << read->coverage_bar->accessibleDescription().toStdString();
    // A pasted text brings no title of its own, so the screen names it by where it came from.
    EXPECT_TRUE(read->text_title->fullText().startsWith(u"Pasted text"_s));
    // Out of reach: three words in 25 are not in the bank.
    EXPECT_TRUE(read->goal_panel->goal_options[0]->text().contains(u"out of reach"_s));
    saveShot(u"read_story_420"_s);
}

TEST_F(ReadScreen, GoalsNameTheirWordsWithCountsAndTheirButtonsOpenCards) {
    openReadTab();
    readAndFinish(
        u"the the the the the the the the the the the the the the the the the the the "
        u"the the the the the the the the the the the the the the the the the went went "
        u"goes mice stop"_s);
    // 35 times "the" and five words to learn. 95 % of 40 is 38, and 35 + 3 meets it exactly, so
    // reaching the share is enough.
    ReadGoalPanel* goals = read->goal_panel;
    // 40 words, 35 known: 95 % takes go (3); 98 % (39.2) go and two more.
    EXPECT_EQ(goals->goal_options[0]->text(), u"95\u00a0%\n1 word"_s);
    EXPECT_EQ(goals->goal_options[1]->text(), u"98\u00a0%\n3 words"_s);
    EXPECT_EQ(goals->chosenWords(), QStringList{u"go"_s});
    // The panel may hold more chips than the chosen goal needs and hides the rest, so the hidden
    // ones must be left out of the count.
    const auto shownChips = [&] {
        QList<QPushButton*> out;
        for (QPushButton* chip : goals->chips())
            if (shown(chip)) out.append(chip);
        return out;
    };
    auto chips = shownChips();
    ASSERT_EQ(chips.size(), 1);
    // The count adds up the shapes of the word: "went" twice and "goes" once.
    EXPECT_EQ(chips[0]->text(), u"go · 3"_s);
    EXPECT_EQ(goals->file_button->text(), u"File 1 word into a new list"_s);
    click(goals->goal_options[1]);
    EXPECT_EQ(goals->chosenPercent(), 98);
    // stop ranks before mouse, both once in the text.
    EXPECT_EQ(goals->chosenWords(), (QStringList{u"go"_s, u"stop"_s, u"mouse"_s}));
    chips = shownChips();
    ASSERT_EQ(chips.size(), 3);
    // The chips follow the order of the chosen words, so the second is stop.
    click(chips[1]);
    EXPECT_TRUE(shown(wordPanel()));
    EXPECT_EQ(historyWords().last(), u"stop"_s);
}

TEST_F(ReadScreen, ATapOnAWordOpensItsCardAndClosingItRecolours) {
    openReadTab();
    readAndFinish(u"We went home with the dog."_s);
    // One character into the word, so that the tap is clearly inside it.
    tapAt(positionOf(u"went"_s) + 1);
    ASSERT_TRUE(shown(wordPanel()));
    // The card is that of the headword, not of the shape that was tapped.
    EXPECT_EQ(historyWords().last(), u"go"_s);
    // The card opens over the Read tab, which stays the current one.
    EXPECT_EQ(home->current, u"READ"_s);
    // Learnt on the card; closing it recolours the text and the bar.
    click(card->mark_learn);
    // Recolouring runs over frames after the card closes, so finish() must come before the checks.
    click(card->close_button);
    finish();
    EXPECT_EQ(formatAt(positionOf(u"went"_s)), QTextCharFormat());
    // go was the one new word: dog is learning, and home is not in the bank.
    EXPECT_EQ(read->coverage()->count(State::New), 0);
    // A function word opens nothing.
    tapAt(positionOf(u"with"_s) + 1);
    EXPECT_FALSE(shown(wordPanel()));
}

TEST_F(ReadScreen, EnterOpensTheWordAtTheCursor) {
    openReadTab();
    readAndFinish(u"Two mice."_s);
    QTextCursor cursor = read->text_view->textCursor();
    // The cursor stands in the middle of "mice"; a position inside a word is enough to find it.
    cursor.setPosition(positionOf(u"mice"_s) + 2);
    read->text_view->setTextCursor(cursor);
    read->text_view->setFocus();
    pressKey(read->text_view, Qt::Key_Return);
    ASSERT_TRUE(shown(wordPanel()));
    EXPECT_EQ(historyWords().last(), u"mouse"_s);
}

TEST_F(ReadScreen, ProperNounsSwitchedOffCountAsNotInTheBank) {
    openReadTab();
    // Five words: the two names count as known at first, while met leads to "meet", which is new
    // and belongs to neither count below.
    readAndFinish(u"We met Holmes and Watson."_s);
    // We, and and the two names.
    EXPECT_EQ(read->coverage()->count(State::Known), 4);
    click(read->proper_nouns);  // a click on a checkbox toggles it
    finish();
    EXPECT_FALSE(read->proper_nouns->isChecked());
    // The two names move from known to not in the bank; We and and remain.
    EXPECT_EQ(read->coverage()->count(State::Known), 2);
    EXPECT_EQ(read->coverage()->count(State::NotInBank), 2);
    EXPECT_EQ(formatAt(positionOf(u"Holmes"_s)).foreground().color(), Look::readNotInBank);
}

TEST_F(ReadScreen, TheListButtonLeavesWordsOfOtherListsWhereTheyAre) {
    ReadGoalPanel* goals = dogStoryGoals();
    // The goal needs go, dog, mouse and stop. dog is in "Pets" already, so three are left to file.
    ASSERT_EQ(goals->chosenWords().size(), 4);
    EXPECT_EQ(goals->file_button->text(), u"File 3 words into a new list\n1 stays in its list"_s);
    click(goals->file_button);
    finish();
    const QList<WLISTPtr> lists = store->list_all();
    ASSERT_EQ(lists.size(), 2);
    // A pasted text has no title to name the list after, so the name takes the first five words of
    // the text, running past its heading.
    EXPECT_EQ(lists[1]->LDESC, u"Read: The Dog Story the the"_s);
    EXPECT_EQ(stored(u"dog"_s).list, 1);
    EXPECT_EQ(stored(u"go"_s).list, lists[1]->LIST_ID);
    EXPECT_EQ(stored(u"mouse"_s).list, lists[1]->LIST_ID);
    EXPECT_TRUE(
        messageShown(u"3 words filed into the list “Read: The Dog Story the the”. 1 word "
                     u"in a list already stayed there."_s,
                     MessageScript::successColor));
    // Now all of them are in a list: learning, and the button says so.
    EXPECT_EQ(formatAt(positionOf(u"went"_s)).foreground().color(), Look::readLearning);
    // With nothing left to file the button is disabled, so that a second press cannot make an
    // empty list.
    EXPECT_FALSE(goals->file_button->isEnabled());
    EXPECT_EQ(goals->file_button->text(), u"All 4 words are in a list already"_s);
}

TEST_F(ReadScreen, FilingIsOneChangeWithItsEventsThatTheToastTakesBack) {
    ReadGoalPanel* goals = dogStoryGoals();
    // Noted before the filing, and checked not to be the learning colour, so that the comparison
    // after the undo proves a real change back.
    const QColor wentBefore = formatAt(positionOf(u"went"_s)).foreground().color();
    ASSERT_NE(wentBefore, Look::readLearning);
    // Taken before the click, to show later that the undo restores the tables and not just what
    // the screen shows.
    const std::string before = dumpAllTables(dbPath());
    click(goals->file_button);
    finish();
    UndoScript* undo = app->undo;
    ASSERT_TRUE(shown(undo->host()));
    EXPECT_EQ(undo->toast_text->text(), u"3 words added to “Read: The Dog Story the the”"_s);
    // One event per word filed, each naming the new list.
    const int listId = store->list_all().value(1)->LIST_ID;
    QStringList filed;
    // The bank starts without events, so whatever the log holds now came from this filing.
    for (const EventEntry& e : store->event_log()) {
        EXPECT_EQ(e.kind, EventKind::filed);
        EXPECT_EQ(e.listId, listId);
        filed.append(e.word);
    }
    filed.sort();
    EXPECT_EQ(filed, (QStringList{u"go"_s, u"mouse"_s, u"stop"_s}));

    click(undo->undo_button);
    // The undo changes the bank at once for the tables, but the text and the button catch up over
    // frames.
    finish();
    EXPECT_EQ(dumpAllTables(dbPath()), before);
    EXPECT_FALSE(shown(undo->host()));
    EXPECT_EQ(store->list_all().size(), 1);
    // The word has left the list again, so its colour must go back too. The button below offers
    // the same three words as before.
    EXPECT_EQ(formatAt(positionOf(u"went"_s)).foreground().color(), wentBefore);
    EXPECT_TRUE(goals->file_button->isEnabled());
    EXPECT_EQ(goals->file_button->text(), u"File 3 words into a new list\n1 stays in its list"_s);
}

TEST_F(ReadScreen, AFilingThatWasNotSavedShowsNoToast) {
    ReadGoalPanel* goals = dogStoryGoals();
    ASSERT_TRUE(goals->file_button->isEnabled());
    {
        SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READWRITE);
        // Refuses the events but neither the list nor the words. A filing saved in separate steps
        // would leave those two behind, and the dumps would differ.
        db.exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON EVENT BEGIN SELECT RAISE(ABORT, 'no'); END");
    }
    // Dumped with the trigger already in place, so that a difference could come only from the
    // filing.
    const std::string before = dumpAllTables(dbPath());
    click(goals->file_button);
    finish();
    EXPECT_FALSE(shown(app->undo->host()));
    EXPECT_TRUE(messageShown(u"The words could not be filed. Please try again."_s,
                             MessageScript::errorColor));
    EXPECT_EQ(dumpAllTables(dbPath()), before);
}

TEST_F(ReadScreen, AnUnreadableFileSaysWhyAndChangesNothing) {
    openReadTab();
    readAndFinish(u"The dog went home."_s);
    // The length is given because the bytes hold zeros; without it the array would end at the
    // first one. 8 bytes, three zeros and a carriage return make 12.
    read->openFile(writeFile(u"blob.png"_s, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\r", 12)));
    finish();
    EXPECT_TRUE(messageShown(ReadTextLimits::unreadable(u"it holds binary data, not text"_s),
                             MessageScript::errorColor));
    // The text from before stays both in the script and in the view.
    EXPECT_EQ(read->text(), u"The dog went home."_s);
    EXPECT_EQ(read->text_view->document()->toPlainText(), u"The dog went home."_s);
}

TEST_F(ReadScreen, AFileOpensThroughTheDialogAndADroppedOneToo) {
    openReadTab();
    const QString book = writeFile(u"dogs.html"_s,
                                   "<html><head><title>Of Dogs</title></head><body><p>The dogs "
                                   "went.</p></body></html>");
    // Stands in for the file dialog, which would otherwise wait for a user.
    read->chooseFile = [&](QWidget*) { return book; };
    click(read->open_file_button);
    finish();
    EXPECT_EQ(read->text(), u"The dogs went."_s);
    // A page is shown by its own title, and the text holds only the body without its tags.
    EXPECT_TRUE(read->text_title->fullText().startsWith(u"Of Dogs"_s));

    const QString other = writeFile(u"mice.txt"_s, "Three mice.");
    // The events keep a pointer to this object, so it must outlive them both.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(other)});
    // The events are sent straight to the widget. In a real drag, Qt delivers the drop only where
    // the drag was accepted, so that is checked first.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(read->host(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(read->host(), &drop);
    finish();
    EXPECT_EQ(read->text(), u"Three mice."_s);
    // Plain text has no title of its own, so the name of the file serves.
    EXPECT_TRUE(read->text_title->fullText().startsWith(u"mice.txt"_s));
}

TEST_F(ReadScreen, PasteTakesTheClipboardsText) {
    openReadTab();
    QGuiApplication::clipboard()->setText(u"Went home."_s);
    click(read->paste_text_button);
    finish();
    EXPECT_EQ(read->text(), u"Went home."_s);
    // This button belongs to the empty screen and is gone once a text is there, so the second
    // paste uses the other one.
    EXPECT_FALSE(shown(read->paste_text_button));
    // With an empty clipboard the button must answer with a message instead of reading an empty
    // text.
    QGuiApplication::clipboard()->clear();
    click(read->paste_button);
    EXPECT_TRUE(messageShown(u"There is no text to paste."_s, MessageScript::errorColor));
}

TEST_F(ReadScreen, ProgressShowsWhileALongTextIsReadAndCancelKeepsTheOldText) {
    openReadTab();
    readAndFinish(u"The dog."_s);
    QString longText;
    // 30000 sentences of six words are 180000 words, meant to keep the analysis running while the
    // checks below look at it.
    for (int i = 0; i < 30000; ++i) longText += u"The children went home and stopped. "_s;
    read->readText(longText);
    EXPECT_TRUE(read->analysing());
    EXPECT_TRUE(shown(read->progress_row));
    saveShot(u"read_progress_420"_s);
    click(read->cancel_button);
    // Cancelling takes effect at once, without a frame in between.
    EXPECT_FALSE(read->analysing());
    EXPECT_FALSE(shown(read->progress_row));
    // Frames run on after the cancel, so a late result would have its chance to replace the old
    // text.
    finish();
    EXPECT_EQ(read->text(), u"The dog."_s);
}

TEST_F(ReadScreen, ANewTextReplacesTheOneBeingRead) {
    openReadTab();
    QString longText;
    for (int i = 0; i < 30000; ++i) longText += u"The children went home. "_s;
    read->readText(longText);
    // The second text comes before any frame has run, so the result of the first must not be taken
    // when it arrives.
    read->readText(u"Mice."_s);
    finish();
    EXPECT_EQ(read->text(), u"Mice."_s);
}

TEST_F(ReadScreen, ALongTextFillsOverFramesVisiblePartFirst) {
    openReadTab();
    QString longText;
    for (int i = 0; i < 4000; ++i)
        longText += u"The children went home and the dog stopped.\n\nZzyzx went.\n\n"_s;
    read->readText(longText);
    // Waits for the analysis without running a frame, so that the frames below are spent on taking
    // the result and filling the view.
    read->job()->waitForFinished();
    // The result, the goals and the first slice of text each take a frame of their own; then
    // the text has begun and what shows of it is coloured.
    ReadTextView* view = read->text_view;
    for (int frame = 0; frame < 3; ++frame) {
        scene->tick(1.0 / 60.0);
        settle();
    }
    // Something is filled but not everything, which shows that the filling is spread over frames
    // and has begun.
    EXPECT_GT(view->filledLength(), 0);
    EXPECT_LT(view->filledLength(), longText.size());
    // The first "went" is near the top, in the part that shows, and has its colour although the
    // rest is still missing.
    EXPECT_EQ(formatAt(positionOf(u"went"_s)).foreground().color(), Look::readNew);
    finish();
    EXPECT_EQ(view->document()->toPlainText(), longText);
    // The last "Zzyzx" stands almost at the end, so its colour shows that colouring reached the
    // whole text and not just the visible part.
    const int last = static_cast<int>(longText.lastIndexOf(u"Zzyzx"_s));
    EXPECT_EQ(formatAt(last).foreground().color(), Look::readNotInBank);
}

TEST_F(ReadScreen, ATextWithoutEnglishWordsSaysSo) {
    openReadTab();
    readAndFinish(u"\u041f\u0440\u0438\u0432\u0435\u0442, \u043c\u0438\u0440! 42"_s);
    // Other scripts and digits give no running words, so there is no share to work out. The bar
    // and the goals give way to a message.
    EXPECT_TRUE(shown(read->no_words));
    EXPECT_FALSE(shown(read->goal_panel));
    EXPECT_FALSE(shown(read->coverage_bar));
}

// The screen's widgets are made when it first shows, and that first frame shows them: a start
// makes none of them.
TEST_F(ReadScreen, TheScreenIsMadeWhenItFirstShows) {
    EXPECT_EQ(read->text_view, nullptr);
    EXPECT_TRUE(read->host()->findChildren<QWidget*>().isEmpty());
    // A screen that is not made yet has nothing to do, so waiting for it to finish would end at
    // once.
    EXPECT_FALSE(read->busy());
    scene->tick(1.0 / 60.0);  // a frame with the screen hidden and unmade
    openReadTab();
    ASSERT_NE(read->text_view, nullptr);
    EXPECT_TRUE(shown(read->empty_hint));
    EXPECT_TRUE(shown(read->paste_button));
    // Both tops are taken in the window, since the position of a widget counts from its parent.
    // They agree only if the first frame has already laid the hint out at the top.
    EXPECT_EQ(read->empty_hint->mapTo(window(), QPoint()).y(),
              read->empty_state->mapTo(window(), QPoint()).y());
}

// A text given to the screen before it ever showed makes it, and is read and shown once the
// screen shows (a hidden screen takes no frames).
TEST_F(ReadScreen, ATextReadBeforeTheScreenShowsIsThereWhenItShows) {
    ASSERT_EQ(read->text_view, nullptr);
    read->readText(u"The dog went home."_s);
    ASSERT_NE(read->text_view, nullptr);
    // The analysis starts while the screen is hidden, but its result is taken in a frame, so the
    // job stays open until the tab shows.
    EXPECT_TRUE(read->analysing());
    openReadTab();
    finish();
    EXPECT_TRUE(shown(read->text_view));
    EXPECT_EQ(read->text_view->document()->toPlainText(), u"The dog went home."_s);
    EXPECT_FALSE(shown(read->empty_hint));
    EXPECT_EQ(formatAt(positionOf(u"dog"_s)).foreground().color(), Look::readLearning);
}

TEST_F(ReadScreen, TheTabKeepsItsTextAcrossVisits) {
    openReadTab();
    readAndFinish(u"The dog went home."_s);
    click(home->listButton);
    openReadTab();
    // Checked without finish(), so the text must be there as soon as the tab is back and not be
    // read anew.
    EXPECT_EQ(read->text_view->document()->toPlainText(), u"The dog went home."_s);
    EXPECT_TRUE(shown(read->text_view));
}

TEST_F(ReadScreen, AnswersStandAboveTheTextWhenNarrowAndBesideItWhenWide) {
    openReadTab();
    readAndFinish(kStory +
                  u"\n\nThe dog and the cat went home. We met the children, and the "
                  u"mice found a leaf. The dog stopped; the cat went on, hoping."_s);
    // Two narrow widths and a wide one. The width at which the layout changes lies somewhere
    // between 420 and 1280 and is not fixed by this test.
    for (const int width : {360, 420, 1280}) {
        window()->resize(width, 860);
        settle();
        // Lets the tab settle at the new width before its geometry is read.
        finish();
        const QRect side = read->side->geometry();
        const QRect text = read->text_card->geometry();
        if (width >= 1280) {
            EXPECT_GE(side.left(), text.right()) << width;
        } else {
            EXPECT_LE(side.bottom(), text.top()) << width;
            // In a window 860 high the answers above must leave the text at least 300 pixels.
            EXPECT_GE(text.height(), 300) << width;
        }
        // The tab must not be pushed wider than the window, which matters most at 360.
        EXPECT_LE(read->host()->geometry().right(), window()->width()) << width;
        saveShot(u"read_%1"_s.arg(width));
    }
}

}  // namespace
