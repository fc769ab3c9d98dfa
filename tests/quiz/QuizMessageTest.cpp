/*
 * Asks the quiz for a word that its level filter rules out and checks, at three window widths,
 * that the error message stays below the window's top edge and off the letter keys.
 */
#include "quiz/QuizFixture.h"

using namespace Qt::StringLiterals;

namespace {

class QuizMessageTest : public QuizFixture, public ::testing::WithParamInterface<int> {};

// Widgets with different parents have different origins, so both rectangles are mapped to the
// window before they are compared.
QRect inWindow(const QWidget* widget) {
    return {widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()};
}

TEST_P(QuizMessageTest, WordsNotFoundKeepsClearOfTheKeys) {
    build(onlyWordBank(u"bed"_s));
    window()->resize(GetParam(), 860);
    openQuiz();
    // No word of level 3 is in the bank.
    filter()->level_selected = 2;
    click(quiz()->next);
    settle();
    ASSERT_TRUE(messageShown(u"Words not found"_s, MessageScript::errorColor));
    saveShot(u"quiz_message_"_s + QString::number(GetParam()));
    const QRect toast = inWindow(messagePanel());
    const QRect keys = inWindow(quiz()->keyboard);
    EXPECT_FALSE(toast.intersects(keys)) << toast.bottom() << " " << keys.top();
    // An empty rectangle intersects nothing, so the check above would pass without this one.
    EXPECT_GT(toast.height(), 0);
    EXPECT_GE(toast.top(), 0);
}

INSTANTIATE_TEST_SUITE_P(Widths, QuizMessageTest, ::testing::Values(360, 420, 1280),
                         [](const auto& info) { return std::to_string(info.param); });

}  // namespace
