/*
 * Adds the time budget to the daily panel, from the minutes slider to the day's plan and its
 * progress line. todaysPlan() decides how many new words the day gets: it reuses the day's stored
 * plan when the budget is the same, adapts it when the budget differs, and has makePlan() work one
 * out when none is stored. The result stays in plan_, which showBudgetProgress() later combines
 * with dailyWords_, so both must be current before it runs. The chooser's widgets are set with
 * their signals blocked, and their labels are then updated by direct calls.
 */
#include <algorithm>
#include <cmath>
#include <iterator>

#include <QCheckBox>
#include <QSignalBlocker>

#include "daily/WidgetScript.h"
#include "memory/ReviewScheduler.h"
#include "platform/Look.h"
#include "platform/Scene.h"
#include "shell/WriteRule.h"
#include "store/SingletonScript.h"
#include "store/WordQuery.h"

// The daily panel with a time budget: the chooser's minutes, today's plan and its progress.

using namespace Qt::StringLiterals;
using namespace Look;

namespace {

// The quiz answers the learner's times are taken from: the newest ones.
constexpr int kAnswersRead = 500;
// The most due words one plan reads.
constexpr int kMostDueRead = 100000;

constexpr int budgetCount = static_cast<int>(std::size(DailyPlan::kBudgets));

// Turns stored minutes into a slider position. Minutes that are not in the table, such as a value
// from an older setting, fall back to unsetBudgetIndex, so the slider gets a position in either
// case.
int budgetIndex(int minutes) {
    const auto* found =
        std::find(std::begin(DailyPlan::kBudgets), std::end(DailyPlan::kBudgets), minutes);
    if (found == std::end(DailyPlan::kBudgets)) return WidgetScript::unsetBudgetIndex;
    return static_cast<int>(found - std::begin(DailyPlan::kBudgets));
}

}  // namespace

QWidget* WidgetScript::buildBudgetChooser(QWidget* panel) {
    // The slider runs over table positions, not minutes, so its last value is budgetCount - 1.
    const ChooserRow budget =
        buildChooserRow(panel, u"budget"_s, 0, budgetCount - 1, tr("Minutes a day"), 56);
    budget_chooser = budget.box;
    budget_chooser->setObjectName(u"budget_chooser"_s);
    budget_slider = budget.slider;
    budget_count = budget.value;
    budget_tick = budget.tick;
    budget_count2 = budget.caption;
    // The count's tick confirms either choice.
    connect(budget_tick, &QPushButton::clicked, this, [this] { daily_tick->click(); });
    budget_chooser->hide();
    {
        // Setting the start value must not look like a choice by the user; with the signals
        // blocked, showBudgetValue() has to be called by hand below.
        const QSignalBlocker quiet(budget_slider);
        budget_slider->setValue(unsetBudgetIndex);
    }
    showBudgetValue(unsetBudgetIndex);
    return budget_chooser;
}

// Brings the chooser and the heading in line with `budget`. Zero or less means that a count rules:
// the slider rests at its default, the switch is off and the heading's budget is hidden.
void WidgetScript::showBudgetChoice(int budget) {
    {
        const QSignalBlocker quiet(budget_slider);
        budget_slider->setValue(budget > 0 ? budgetIndex(budget) : unsetBudgetIndex);
    }
    // Reads the position back from the slider, so that the labels match what it really holds.
    showBudgetValue(budget_slider->value());
    {
        const QSignalBlocker quiet(fit_button);
        fit_button->setChecked(budget > 0);
    }
    // The blocked switch does not report its change, and would not report an unchanged state
    // either, so the matching chooser is shown here.
    onFitToggled(budget > 0);
    budget_text->setText(tr("%1 minutes a day").arg(budget));
    budget_text->setVisible(budget > 0);
}

void WidgetScript::showBudgetValue(int index) {
    // The clamp keeps an index outside the slider's range from reading past the table.
    const int minutes = DailyPlan::kBudgets[std::clamp(index, 0, budgetCount - 1)];
    budget_count->setText(tr("%1 min").arg(minutes));
    budget_count2->setText(tr("%1 minutes a day").arg(minutes));
}

void WidgetScript::onFitToggled(bool fit) {
    count_chooser->setVisible(!fit);
    budget_chooser->setVisible(fit);
    daily_question->setText(fit ? tr("How many minutes a day?") : tr("How many new words a day?"));
}

DailyPlan::Plan WidgetScript::makePlan(int budget) {
    SingletonScript* store = scene().find<SingletonScript>();
    const QDate date = today_.date();
    // The due words, less today's own words (those the learner put on today count as new
    // words, as with a count) and the words learnt without a review.
    QSet<QString> todays;
    // Relies on dailyWords_ already holding today's words; with an older list, today's own words
    // could be planned as reviews too.
    for (const WordPtr& w : dailyWords_) todays.insert(w->WORD);
    const ReviewScheduler scheduler({});
    QList<DailyPlan::Due> due;
    for (const DueWord& d : store->due_words(WordQuery{.limit = kMostDueRead}, date)) {
        if (todays.contains(d.word->WORD) || (!d.memory && d.word->LEARNT == 1)) continue;
        // A due word without a memory has no recall to compute: it goes in with 0.0 and is marked
        // as having none.
        due.append({d.word->WORD, d.memory ? scheduler.retrievability(*d.memory, date) : 0.0,
                    d.memory.has_value()});
    }
    const auto costs = DailyPlan::AnswerCosts::fromLog(store->quiz_answers(kAnswersRead));
    return DailyPlan::plan(budget, due, costs);
}

std::optional<int> WidgetScript::todaysPlan(int budget) {
    SingletonScript* store = scene().find<SingletonScript>();
    const QDate date = today_.date();
    std::optional<DailyPlan::Plan> stored = store->daily_plan(date);
    // A failed read must not pass for "no plan yet", or a new plan would replace the one stored
    // for the day. plan_ is left as it was.
    if (store->lastReadFailed()) return std::nullopt;
    if (stored && stored->budgetMinutes == budget) {
        plan_ = std::move(stored);
        return plan_->newWords;
    }
    DailyPlan::Plan plan;
    if (stored) {
        // Another budget later in the day: the morning's due words stay the day's reviews (the
        // ones answered since free no room), the new words follow the new budget.
        plan = *stored;
        plan.budgetMinutes = budget;
        // A catching-up plan keeps its stored number of new words; only its budget changes.
        if (!plan.catchingUp()) {
            qint64 reviewMs = 0;
            // All of the morning's reviews count, answered or not: three at 20000 ms each take
            // 60000 ms of the budget before new words are fitted in.
            for (const DailyPlan::Planned& p : plan.reviews) reviewMs += p.costMs;
            plan.newWords = DailyPlan::newWordsThatFit(budget, reviewMs, plan.newWordMs,
                                                       DailyPlan::kMostNewWords);
        }
    } else {
        plan = makePlan(budget);
        if (store->lastReadFailed()) return std::nullopt;
    }
    // A plan that cannot be stored still rules this refresh; the next one makes it again.
    if (!store->store_daily_plan(date, plan)) WriteRule::reportFailure(scene());
    plan_ = std::move(plan);
    return plan_->newWords;
}

bool WidgetScript::showBudgetProgress() {
    catch_up_text->setVisible(budgetMode_ && plan_ && plan_->catchingUp());
    // Without a budget or a plan there is nothing to read, which is a success, and learnt_text
    // keeps its text.
    if (!budgetMode_ || !plan_) return true;
    SingletonScript* store = scene().find<SingletonScript>();
    const QSet<QString> done = store->done_on(today_.date());
    if (store->lastReadFailed()) return false;
    int doneCount = 0;
    qint64 leftMs = 0;
    for (const DailyPlan::Planned& p : plan_->reviews) {
        if (done.contains(p.word))
            ++doneCount;
        else
            leftMs += p.costMs;
    }
    for (const WordPtr& w : dailyWords_) {
        // A new word is done when it was answered today or is learnt; otherwise it costs the
        // plan's time for one new word.
        if (done.contains(w->WORD) || w->LEARNT == 1)
            ++doneCount;
        else
            leftMs += plan_->newWordMs;
    }
    const auto total = plan_->reviews.size() + dailyWords_.size();
    // Rounds up, so that remaining work never reads as 0 minutes: 85000 ms is 1.42 minutes and
    // shows as 2.
    const int minutesLeft = static_cast<int>(std::ceil(double(leftMs) / 60000.0));
    learnt_text->setText(leftMs > 0 ? tr("Today: %1 of %2 done · about %3 min left")
                                          .arg(doneCount)
                                          .arg(total)
                                          .arg(minutesLeft)
                                    : tr("Today: %1 of %2 done").arg(doneCount).arg(total));
    learnt_text->setVisible(total > 0);
    catch_up_text->setText(tr("Catching up: %1 reviews due, about %2 min a day for %3 days")
                               .arg(plan_->dueTotal)
                               .arg(plan_->budgetMinutes)
                               .arg(plan_->catchUpDays));
    return true;
}
