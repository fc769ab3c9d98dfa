/*
 * Checks the message panel: how long it stays, what replaces or cancels its closing, which colour
 * it takes and that it lies on top. Each test calls show_message() with a text, a style number and
 * a flag that keeps the panel open, then moves the scene's clock or clicks the close button. A
 * message with the flag off closes by itself, and a later message takes over both the text and the
 * closing time of the one before.
 */
#include "ShellFixture.h"

using namespace Qt::StringLiterals;

namespace {

using MessageTest = ShellTest;

TEST_F(MessageTest, AutoClosingMessageStaysThreeSeconds) {
    message->show_message(u"Saved"_s, 0, false);
    EXPECT_TRUE(messageShown(u"Saved"_s, MessageScript::successColor));
    scene->advance(2.95);
    EXPECT_TRUE(shown(messagePanel()));
    scene->advance(0.05);
    EXPECT_FALSE(shown(messagePanel()));
}

TEST_F(MessageTest, SecondMessageReplacesTheFirstAndRestartsTheClose) {
    message->show_message(u"first"_s, 0, false);
    scene->advance(2.0);
    message->show_message(u"second"_s, -1, false);
    EXPECT_TRUE(messageShown(u"second"_s, MessageScript::errorColor));
    scene->advance(1.5);  // 3.5 s after the first
    EXPECT_TRUE(messageShown(u"second"_s, MessageScript::errorColor));
    scene->advance(1.5);  // 3 s after the second
    EXPECT_FALSE(shown(messagePanel()));
}

TEST_F(MessageTest, KeepOpenCancelsThePendingCloseUntilTheCloseButton) {
    message->show_message(u"first"_s, 0, false);
    scene->advance(1.0);
    message->show_message(u"stays"_s, -1, true);
    // Far beyond the close that the first message had set for 3 s, so a leftover timer would show
    // up here.
    scene->advance(30.0);
    EXPECT_TRUE(messageShown(u"stays"_s, MessageScript::errorColor));
    click(message->close_button);
    EXPECT_FALSE(shown(messagePanel()));
}

TEST_F(MessageTest, MessageAfterACloseClickStillStaysItsFullThreeSeconds) {
    message->show_message(u"first"_s, 0, false);
    click(message->close_button);
    EXPECT_FALSE(shown(messagePanel()));
    // The clicked-away message would have closed by itself at 3 s, which is 2 s into the second
    // one. Staying up at 2.9 s shows that the old close no longer counts.
    scene->advance(1.0);
    message->show_message(u"second"_s, 0, false);
    scene->advance(2.9);
    EXPECT_TRUE(messageShown(u"second"_s, MessageScript::successColor));
    scene->advance(0.1);
    EXPECT_FALSE(shown(messagePanel()));
}

TEST_F(MessageTest, LiesOverEveryScreen) {
    click(home->settingsButton);
    home->showWord(u"bread"_s);
    message->show_message(u"over the card"_s, 0, false);
    window()->show();
    // The window is shown and its events handled first, so that the layout has given the panel its
    // real geometry before the centre is taken.
    QApplication::processEvents();
    const QPoint centre = messagePanel()->geometry().center();
    ASSERT_TRUE(app->stage->rect().contains(centre));
    // childAt() returns the innermost visible child at the point, so a label inside the panel is
    // as good a hit as the panel itself.
    QWidget* hit = app->stage->childAt(centre);
    EXPECT_TRUE(hit == messagePanel() || messagePanel()->isAncestorOf(hit));
}

class MessageStyleTest : public ShellTest, public ::testing::WithParamInterface<int> {};

TEST_P(MessageStyleTest, OnlyMinusOneIsTheErrorStyle) {
    message->show_message(u"note"_s, GetParam(), false);
    EXPECT_EQ(message->error_message_bg->color(),
              GetParam() == -1 ? QColor(227, 110, 110, 255) : QColor(95, 147, 66, 255));
}

INSTANTIATE_TEST_SUITE_P(Styles, MessageStyleTest, ::testing::Values(-1, 0, 1, 5, -2),
                         [](const auto& info) {
                             // GoogleTest allows no minus sign in a test name, so -1 becomes
                             // "Minus1" while 5 becomes "Style5".
                             return info.param < 0 ? "Minus" + std::to_string(-info.param)
                                                   : "Style" + std::to_string(info.param);
                         });

}  // namespace
