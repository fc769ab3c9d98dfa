/*
 * Opens words on the card and measures the widgets it lays out: text heights, chips, captions, the
 * message popup and the speed slider. NarrowCardTest repeats its checks at several window widths
 * on one long word, while the CardFixture tests set up their own bank and size. The order matters
 * in both: the bank is built, the window resized, the word opened, and settle() run before
 * geometry is read, or the numbers would belong to an earlier layout.
 */
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>

#include "CardFixture.h"
#include "platform/Stage.h"
#include "shell/MessageScript.h"

using namespace Qt::StringLiterals;

namespace {

// A long word with long meaning lines, filed in a list and scheduled on a two-digit day.
FixtureBank longWordBank() {
    FixtureBank bank;
    bank.lists = {u"Words for my trip"_s};
    const QString meaning =
        u"type>>noun\n"
        "meaning>>n. A failure to understand something correctly, or an interpretation of "
        "what someone said or meant that is not the one they intended at all.\n"
        "meaning>>n. A disagreement or quarrel between people who had each taken the words "
        "of the other in a way that was never meant, and were hurt by it.\n"
        "meaning>>n. The state of being wrongly understood by others."_s;
    // After the meaning come the learnt flag, the list number and the year, month and day. The
    // first row is therefore not learnt, filed in list 1, the one name in bank.lists, and dated
    // 2026-12-31; list 0 means filed nowhere.
    bank.rows = {
        {u"misunderstanding"_s, 2, meaning, 0, 1, 2026, 12, 31},
        {u"understanding"_s, 1, u"type>>noun\nmeaning>>n. The ability to understand."_s},
        {u"word"_s, 0},
    };
    return bank;
}

class NarrowCardTest : public CardFixture, public ::testing::WithParamInterface<int> {
protected:
    // The window gets its width before the word opens, so the card is laid out for that width from
    // the start. The height of 860 is the same for each width.
    void SetUp() override {
        build(longWordBank());
        window()->resize(GetParam(), 860);
        settle();
        open(u"misunderstanding"_s);
        settle();
    }
};

TEST_P(NarrowCardTest, EveryMeaningSectionHasTheHeightItsTextNeeds) {
    const QList<WordDetailScript*> sections = card->sections();
    // One type line and three meaning lines make four sections.
    ASSERT_EQ(sections.size(), 4);
    for (WordDetailScript* section : sections) {
        RichLabel* label = section->label();
        // heightForWidth() is what the wrapped text needs at the width the label really got. A
        // label may be taller, but a shorter one would cut its last lines.
        EXPECT_GE(label->height(), label->heightForWidth(label->width()))
            << label->plainText().toStdString();
        // The host is measured too, since a label of full height could still stick out of a row
        // that is too low.
        EXPECT_GE(section->host()->height(), label->heightForWidth(label->width()));
    }
    saveShot(u"card_%1"_s.arg(GetParam()));
}

TEST_P(NarrowCardTest, TheWordAndTheChipsAreShownWhole) {
    const QFontMetrics title(card->w_word->font());
    // horizontalAdvance() measures the title on a single line, so this holds only when the word
    // fits without wrapping or clipping.
    EXPECT_LE(title.horizontalAdvance(card->w_word->text()), card->w_word->contentsRect().width());
    EXPECT_EQ(card->status_cal_value->text(), u"2026-12-31"_s);
    EXPECT_GE(card->status_cal_value->width(),
              card->status_cal_value->fontMetrics().horizontalAdvance(u"2026-12-31"_s));
    EXPECT_EQ(card->status_list_value->shownText(), u"Words for my trip"_s);
    // The chips stay inside the card.
    for (QWidget* chip :
         {static_cast<QWidget*>(card->status_cal), static_cast<QWidget*>(card->status_list)}) {
        // The chip's corner is mapped into the panel's coordinates, because its own geometry is
        // relative to its direct parent.
        const QRect inCard(chip->mapTo(wordPanel(), QPoint(0, 0)), chip->size());
        EXPECT_TRUE(wordPanel()->rect().contains(inCard)) << chip->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, NarrowCardTest, ::testing::Values(360, 420, 1280));

TEST_F(CardFixture, AListNameTooLongForTheRowIsElidedToTheRoomItHas) {
    FixtureBank bank = longWordBank();
    // Only the name changes. The word's row still says list 1, so it is now filed under this long
    // name.
    bank.lists = {u"A list with a name far too long to be shown whole on a narrow card"_s};
    build(bank);
    window()->resize(360, 860);
    open(u"misunderstanding"_s);
    settle();
    ElidingLabel* chip = card->status_list_value;
    // An elided chip keeps the whole name in fullText() and offers it as the tool tip, so the user
    // can still read what the row has no room for.
    EXPECT_NE(chip->shownText(), chip->fullText());
    EXPECT_TRUE(chip->shownText().endsWith(u'\u2026'));
    EXPECT_EQ(chip->toolTip(), chip->fullText());
    // Elided to the width it has, not to a minimum.
    EXPECT_GT(chip->fontMetrics().horizontalAdvance(chip->shownText()), chip->width() / 2);
}

TEST_F(CardFixture, ActionCaptionsAreWhiteOnTheBlueButtons) {
    build(longWordBank());
    open(u"misunderstanding"_s);
    // The colour is read through foregroundRole(), the palette role the label paints its text
    // with, so the check holds whichever role that is.
    for (QLabel* caption : {card->mark_learn_text, card->add_cal_text, card->add_list_text})
        EXPECT_EQ(caption->palette().color(caption->foregroundRole()), QColor(Qt::white))
            << caption->text().toStdString();
}

TEST_F(CardFixture, AMessageShownWhileTheCardOpensLeavesItsActionsClickable) {
    build(longWordBank());
    // The popup is up before the word opens, so the card has to come up beneath a message already
    // on screen.
    message->show_message(u"Something happened"_s, 1, true);
    open(u"misunderstanding"_s);
    settle();
    const QRect toast = messagePanel()->geometry();
    const QPoint actionsTop = card->actionRow()->mapTo(app->stage, QPoint(0, 0));
    EXPECT_LE(toast.bottom(), actionsTop.y());
    // A click on "Mark learnt" reaches the button, and the popup still closes.
    const QPoint centre = card->mark_learn->mapTo(window(), card->mark_learn->rect().center());
    // childAt() returns the innermost widget, which may be a caption or picture lying on the
    // button, so a descendant of mark_learn counts as a hit as well.
    QWidget* hit = window()->childAt(centre);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit == card->mark_learn || card->mark_learn->isAncestorOf(hit))
        << hit->objectName().toStdString();
    QTest::mouseClick(card->mark_learn, Qt::LeftButton);
    EXPECT_EQ(card->currentWord()->LEARNT, 1);
    click(message->close_button);
    EXPECT_FALSE(shown(messagePanel()));
}

TEST_F(CardFixture, MouseBackAndForwardButtonsStepTheHistory) {
    build(longWordBank());
    open(u"word"_s);
    open(u"understanding"_s);
    QWidget* where = card->content_scroll->viewport();
    const auto mouseButton = [&](Qt::MouseButton button) {
        // The events go straight to the viewport of the meaning's scroll area, where the pointer
        // usually rests. As in real input, the press lists the button among those held down and
        // the release no longer does.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5),
                          where->mapToGlobal(QPointF(5, 5)), button, button, Qt::NoModifier);
        QApplication::sendEvent(where, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5),
                            where->mapToGlobal(QPointF(5, 5)), button, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(where, &release);
        settle();
    };
    mouseButton(Qt::BackButton);
    EXPECT_EQ(card->currentWord()->WORD, u"word"_s);
    mouseButton(Qt::ForwardButton);
    EXPECT_EQ(card->currentWord()->WORD, u"understanding"_s);
}

TEST_F(CardFixture, AClickOnTheSpeedTrackMovesTheHandleThere) {
    build(longWordBank());
    open(u"word"_s);
    QSlider* slider = card->speed_slider;
    // The starting value is kept to show that the first click moved the handle; had the slider
    // stood at its maximum already, reaching it would prove nothing.
    const int before = slider->value();
    QTest::mouseClick(slider, Qt::LeftButton, {},
                      QPoint(slider->width() - 3, slider->height() / 2));
    EXPECT_EQ(slider->value(), slider->maximum());
    EXPECT_NE(slider->value(), before);
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(2, slider->height() / 2));
    EXPECT_EQ(slider->value(), slider->minimum());
}

}  // namespace
