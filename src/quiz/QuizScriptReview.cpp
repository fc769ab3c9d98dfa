/*
 * Connects the quiz to the store by way of the filter popup, whose state becomes a query that goes
 * either to ReviewDraw or to a plain random select. Finishing a word hands the result to review_
 * along with a take-back callback that can run much later, so it first checks that the screen and
 * the round are still the same.
 */
#include <QPointer>

#include "platform/Scene.h"
#include "quiz/QuizScript.h"
#include "quiz/Quiz_SettingScript.h"
#include "quiz/ReviewDraw.h"
#include "shell/HomeScript.h"
#include "shell/MessageScript.h"
#include "shell/ReadRule.h"
#include "store/SingletonScript.h"

// The quiz's part in reviews: drawing the next word (the review quiz's due words included) and
// storing the review of a finished one.

using namespace Qt::StringLiterals;

namespace {

const auto kNotFoundText = u"Words not found"_s;

}  // namespace

WordPtr QuizScript::drawWord(bool* readFailed) {
    auto* store = scene().find<SingletonScript>();
    auto* message = scene().find<MessageScript>();
    const Quiz_SettingScript* filter = quiz_setting_script;
    WordQuery query = filter->query(1);
    query.randomOrder = true;
    if (store && filter->due_selected) {
        const ReviewDraw::Draw draw =
            ReviewDraw::next(*store, query, scene().clock().today(), scene().random());
        *readFailed = !draw.word && draw.readFailed;
        if (*readFailed)
            ReadRule::reportFailure(scene());
        else if (!draw.word && message)
            message->show_message(draw.nothingDue, 0, false);
        return draw.word;
    }
    // The failure flag is asked straight after the select: an empty result of a failed read must
    // not be announced as "Words not found".
    const QList<WordPtr> found = store ? store->select_words(query) : QList<WordPtr>();
    *readFailed = ReadRule::failed(scene());
    if (found.isEmpty() && !*readFailed && message) message->show_message(kNotFoundText, -1, false);
    return found.value(0);
}

void QuizScript::finishWord(bool solved) {
    if (!currentWord_ || review_.finished()) return;
    const int round = review_.round();
    const QPointer<QuizScript> self(this);
    // The second argument is the number of chances used up: with 2 of 5 left it is 3.
    popup_review->setText(review_.finish(solved, startChances - chances_, [self, round] {
        // The board may hold another word by now; its popup is not this review's.
        if (!self || self->review_.round() != round) return;
        self->review_.takeBack();
        self->popup_review->setText(tr("Review taken back"));
    }));
}

void QuizScript::startReviewQuiz() {
    // The filter is set before the tab is pressed, so a word drawn from then on already follows
    // it.
    quiz_setting_script->chooseReviewQuiz();
    overlay_settings->close();
    if (auto* home = scene().find<HomeScript>()) home->pressTab(u"QUIZ"_s);
}
