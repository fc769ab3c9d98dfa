#include <algorithm>
#include <cmath>
#include <iterator>

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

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

int budgetIndex(int minutes) {
    const auto* found =
        std::find(std::begin(DailyPlan::kBudgets), std::end(DailyPlan::kBudgets), minutes);
    if (found == std::end(DailyPlan::kBudgets)) return WidgetScript::unsetBudgetIndex;
    return static_cast<int>(found - std::begin(DailyPlan::kBudgets));
}

}  // namespace

QWidget* WidgetScript::buildBudgetChooser(QWidget* panel) {
    budget_chooser = new QWidget(panel);
    budget_chooser->setObjectName(u"budget_chooser"_s);
    auto* layout = new QVBoxLayout(budget_chooser);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    budget_slider = new QSlider(Qt::Horizontal, budget_chooser);
    budget_slider->setObjectName(u"budget_slider"_s);
    budget_slider->setRange(0, budgetCount - 1);
    budget_slider->setSingleStep(1);
    budget_slider->setPageStep(1);
    budget_slider->setMinimumHeight(44);
    budget_slider->setAccessibleName(tr("Minutes a day"));
    row->addWidget(budget_slider, 1);
    budget_count = plainLabel(QString(), u"budget_count"_s, budget_chooser);
    budget_count->setMinimumWidth(56);
    budget_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(budget_count);
    auto* tick = iconButton(u"budget_tick"_s, tr("Confirm"), Look::tick_yes, budget_chooser, 22,
                            Qt::white, false);
    // The count's tick confirms either choice.
    connect(tick, &QPushButton::clicked, this, [this] { daily_tick->click(); });
    row->addWidget(tick);
    layout->addLayout(row);
    budget_count2 = plainLabel(QString(), u"budget_count2"_s, budget_chooser);
    layout->addWidget(budget_count2);
    budget_chooser->hide();
    {
        const QSignalBlocker quiet(budget_slider);
        budget_slider->setValue(unsetBudgetIndex);
    }
    showBudgetValue(unsetBudgetIndex);
    return budget_chooser;
}

void WidgetScript::showBudgetChoice(int budget) {
    {
        const QSignalBlocker quiet(budget_slider);
        budget_slider->setValue(budget > 0 ? budgetIndex(budget) : unsetBudgetIndex);
    }
    showBudgetValue(budget_slider->value());
    {
        const QSignalBlocker quiet(fit_button);
        fit_button->setChecked(budget > 0);
    }
    count_chooser->setVisible(budget <= 0);
    budget_chooser->setVisible(budget > 0);
    budget_text->setText(tr("%1 minutes a day").arg(budget));
    budget_text->setVisible(budget > 0);
}

void WidgetScript::showBudgetValue(int index) {
    const int minutes = DailyPlan::kBudgets[std::clamp(index, 0, budgetCount - 1)];
    budget_count->setText(tr("%1 min").arg(minutes));
    budget_count2->setText(tr("%1 minutes a day").arg(minutes));
}

void WidgetScript::onFitToggled(bool fit) {
    count_chooser->setVisible(!fit);
    budget_chooser->setVisible(fit);
}

DailyPlan::Plan WidgetScript::makePlan(int budget) {
    SingletonScript* store = scene().find<SingletonScript>();
    const QDate date = today_.date();
    // The due words, less today's own words (those the learner put on today count as new
    // words, as with a count) and the words learnt without a review.
    QSet<QString> todays;
    for (const WordPtr& w : dailyWords_) todays.insert(w->WORD);
    const ReviewScheduler scheduler({});
    QList<DailyPlan::Due> due;
    for (const DueWord& d : store->due_words(WordQuery{.limit = kMostDueRead}, date)) {
        if (todays.contains(d.word->WORD) || (!d.memory && d.word->LEARNT == 1)) continue;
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
        if (!plan.catchingUp()) {
            qint64 reviewMs = 0;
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
        if (done.contains(w->WORD) || w->LEARNT == 1)
            ++doneCount;
        else
            leftMs += plan_->newWordMs;
    }
    const auto total = plan_->reviews.size() + dailyWords_.size();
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
