#include "daily/WidgetScript.h"

#include <algorithm>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QShortcut>
#include <QVBoxLayout>

#include "calendar/CalScript.h"
#include "platform/FlowLayout.h"
#include "platform/Look.h"
#include "platform/PanelButton.h"
#include "platform/Scene.h"
#include "shell/HomeScript.h"
#include "shell/MessageScript.h"
#include "shell/WriteRule.h"
#include "store/SingletonScript.h"
#include "store/WordQuery.h"

using namespace Qt::StringLiterals;
using namespace Look;

namespace {

// The daily count preference's value while the user has not chosen a number.
constexpr int countUnset = -1;
// The most rows one day's query returns.

const auto readFailedText = u"The word database could not be read. Please try again."_s;

QString everydayText(int count) { return QString::number(count) + u" New Words Everyday"_s; }

}  // namespace

WidgetScript::WidgetScript(Scene& scene, QWidget* panel)
    : Component(scene, panel), today_(scene.clock().now()) {
    panel->setObjectName(u"daily_panel"_s);
    panel->setProperty("role", u"card"_s);
    panel->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(16, 10, 8, 12);
    layout->setSpacing(8);
    layout->addLayout(buildHeading(panel));
    layout->addWidget(buildTodayWords(panel));
    layout->addWidget(buildCountChooser(panel));
    set_panel->hide();
    overdue_button->hide();
    empty_text->hide();
    showSliderValue(daily_slider->value());
}

QHBoxLayout* WidgetScript::buildHeading(QWidget* panel) {
    // The date on the left, the pending words and the gear on the right.
    auto* heading = new QHBoxLayout;
    heading->setSpacing(4);
    auto* date = new QVBoxLayout;
    date->setSpacing(0);
    weekday = plainLabel(QString(), u"weekday"_s, panel);
    date->addWidget(weekday);
    year_month_day = plainLabel(QString(), u"year_month_day"_s, panel);
    date->addWidget(year_month_day);
    budget_text = plainLabel(QString(), u"budget_text"_s, panel);
    date->addWidget(budget_text);
    // The budget's progress line is long: it wraps rather than widen the heading.
    learnt_text = wrappedLabel(QString(), u"learnt_text"_s, panel);
    date->addWidget(learnt_text);
    heading->addLayout(date, 1);

    auto* overdue = new PanelButton(panel);
    overdue->setObjectName(u"overdue_button"_s);
    overdue->setCursor(Qt::PointingHandCursor);
    overdue->setMinimumHeight(44);
    overdue->setToolTip(tr("Open the words still to learn"));
    auto* overdueLayout = new QHBoxLayout(overdue);
    overdueLayout->setContentsMargins(10, 0, 12, 0);
    overdueLayout->setSpacing(6);
    overdueLayout->addWidget(tintedIcon(Look::pending, 18, QColor(196, 43, 28), overdue));
    overdue_text = plainLabel(u"0"_s, u"overdue_text"_s, overdue);
    overdue_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    overdueLayout->addWidget(overdue_text);
    auto* pending = plainLabel(tr("pending"), u"overdue_caption"_s, overdue);
    pending->setAttribute(Qt::WA_TransparentForMouseEvents);
    overdueLayout->addWidget(pending);
    overdue_button = overdue;
    heading->addWidget(overdue_button, 0, Qt::AlignVCenter);

    gear_button = iconButton(u"gear_button"_s, tr("New words per day"), Look::edit, panel, 20);
    heading->addWidget(gear_button, 0, Qt::AlignVCenter);
    return heading;
}

QWidget* WidgetScript::buildTodayWords(QWidget* panel) {
    set_panel = new QWidget(panel);
    set_panel->setObjectName(u"set_panel"_s);
    auto* setLayout = new QVBoxLayout(set_panel);
    setLayout->setContentsMargins(0, 0, 6, 0);
    setLayout->setSpacing(6);
    catch_up_text = wrappedLabel(QString(), u"catch_up_text"_s, set_panel);
    setLayout->addWidget(catch_up_text);
    content = new QWidget(set_panel);
    content->setObjectName(u"content"_s);
    flow_ = new FlowLayout(content, 5);
    setLayout->addWidget(content);
    empty_text =
        wrappedLabel(tr("No new words are left to schedule today."), u"empty_text"_s, set_panel);
    setLayout->addWidget(empty_text);
    return set_panel;
}

QWidget* WidgetScript::buildCountChooser(QWidget* panel) {
    not_set_panel = new QWidget(panel);
    not_set_panel->setObjectName(u"not_set_panel"_s);
    auto* chooser = new QVBoxLayout(not_set_panel);
    chooser->setContentsMargins(0, 0, 6, 0);
    chooser->setSpacing(4);
    auto* question = new QHBoxLayout;
    daily_question =
        wrappedLabel(tr("How many new words a day?"), u"daily_question"_s, not_set_panel);
    question->addWidget(daily_question, 1);
    // A box to tick: its state shows, where a push button of the panel looks the same either way.
    fit_button = new QCheckBox(tr("Fit my day"), not_set_panel);
    fit_button->setObjectName(u"fit_button"_s);
    fit_button->setMinimumHeight(44);
    fit_button->setToolTip(tr("Give minutes a day instead of a number of words"));
    question->addWidget(fit_button, 0, Qt::AlignVCenter);
    chooser->addLayout(question);
    const ChooserRow count = buildChooserRow(not_set_panel, u"daily"_s, minimumCount, maximumCount,
                                             tr("New words per day"), 32);
    count_chooser = count.box;
    count_chooser->setObjectName(u"count_chooser"_s);
    daily_slider = count.slider;
    daily_count = count.value;
    daily_tick = count.tick;
    daily_count2 = count.caption;
    chooser->addWidget(count_chooser);
    chooser->addWidget(buildBudgetChooser(not_set_panel));

    // Enter confirms the slider's value, as the tick does.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* confirm = new QShortcut(key, not_set_panel);
        confirm->setContext(Qt::WidgetWithChildrenShortcut);
        connect(confirm, &QShortcut::activated, daily_tick, &QPushButton::click);
    }
    return not_set_panel;
}

WidgetScript::ChooserRow WidgetScript::buildChooserRow(QWidget* parent, const QString& name,
                                                       int minimum, int maximum,
                                                       const QString& accessibleName,
                                                       int valueWidth) {
    // A slider, its value and the tick that confirms it, over a caption.
    ChooserRow row;
    row.box = new QWidget(parent);
    auto* layout = new QVBoxLayout(row.box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* sliderRow = new QHBoxLayout;
    sliderRow->setSpacing(12);
    row.slider = new QSlider(Qt::Horizontal, row.box);
    row.slider->setObjectName(name + u"_slider"_s);
    row.slider->setRange(minimum, maximum);
    row.slider->setSingleStep(1);
    row.slider->setPageStep(1);
    row.slider->setMinimumHeight(44);
    row.slider->setAccessibleName(accessibleName);
    sliderRow->addWidget(row.slider, 1);
    row.value = plainLabel(QString(), name + u"_count"_s, row.box);
    row.value->setMinimumWidth(valueWidth);
    row.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sliderRow->addWidget(row.value);
    row.tick =
        iconButton(name + u"_tick"_s, tr("Confirm"), Look::tick_yes, row.box, 22, Qt::white, false);
    sliderRow->addWidget(row.tick);
    layout->addLayout(sliderRow);
    row.caption = plainLabel(QString(), name + u"_count2"_s, row.box);
    layout->addWidget(row.caption);
    return row;
}

void WidgetScript::start() {
    connect(gear_button, &QPushButton::clicked, this, &WidgetScript::onGearClicked);
    connect(overdue_button, &QPushButton::clicked, this, &WidgetScript::onOverdueClicked);
    connect(daily_tick, &QPushButton::clicked, this, &WidgetScript::onDailyTickClicked);
    connect(daily_slider, &QSlider::valueChanged, this, &WidgetScript::onSliderChanged);
    connect(budget_slider, &QSlider::valueChanged, this, &WidgetScript::showBudgetValue);
    connect(fit_button, &QCheckBox::toggled, this, &WidgetScript::onFitToggled);
}

QList<Widget_WordItemScript*> WidgetScript::rows() const { return rows_; }

void WidgetScript::update_daily_list() {
    SingletonScript* store = scene().find<SingletonScript>();
    if (!store) return;
    today_ = scene().clock().now();
    const int count = store->getDailyCount();
    const int budget = store->getDailyBudget();
    budgetMode_ = budget > 0;
    countNotSet_ = !budgetMode_ && count == countUnset;
    refreshPanels();
    // The gear only switches between today's words and the chooser once a count exists.
    gear_button->setVisible(!countNotSet_);

    {
        const QSignalBlocker quiet(daily_slider);
        daily_slider->setValue(countNotSet_ ? unsetSliderValue : count);
    }
    showSliderValue(daily_slider->value());
    showBudgetChoice(budget);

    // A read that failed is never taken for an answer: a day whose words could not be read
    // gets no more words, and the user is told.
    bool readFailed = false;
    pickNotStored_ = false;
    plan_.reset();
    target_ = count;
    if (!countNotSet_) {
        readFailed = !loadDailyWords();
        if (!readFailed && budgetMode_) {
            const std::optional<int> planned = todaysPlan(budget);
            readFailed = !planned;
            target_ = planned.value_or(0);
        }
        const auto scheduled = static_cast<int>(dailyWords_.size());
        if (!readFailed && scheduled != target_) {
            const int missing = target_ - scheduled;
            const QDate date = today_.date();
            if (missing > 0)
                readFailed = !pickDailyWords(date.year(), date.month(), date.day(), missing);
            readFailed = !loadDailyWords() || readFailed;
        }
    }

    const QLocale locale;
    weekday->setText(locale.toString(today_, u"dddd"_s));
    year_month_day->setText(QString::number(today_.date().day()) + u' ' +
                            locale.toString(today_, u"MMM"_s));
    showRows();
    readFailed = !showBudgetProgress() || readFailed;
    readFailed = !showPendingCount() || readFailed;
    if (readFailed) {
        if (auto* message = scene().find<MessageScript>())
            message->show_message(readFailedText, -1, false);
    }
}

bool WidgetScript::loadDailyWords() {
    SingletonScript* store = scene().find<SingletonScript>();
    // Today's words, not the reviews the model put on today; one of them that a review moved
    // to a later day keeps its place, so quizzing today's words never picks more.
    dailyWords_ = store->todays_words(today_.date());
    return !store->lastReadFailed();
}

bool WidgetScript::pickDailyWords(int year, int month, int day, int n) {
    SingletonScript* store = scene().find<SingletonScript>();
    QList<WordPtr> chosen;
    // One level at a time, in this order; the words of two levels are never mixed.
    for (const int level : {0, 1, 2, -1}) {
        chosen = store->select_words(
            WordQuery{.level = level, .learnt = 0, .year = 0, .limit = n, .randomOrder = true});
        // A failed read is not a level short of words.
        if (store->lastReadFailed()) return false;
        if (chosen.size() == n) break;
    }
    // Stored together; when they are not, the words keep their old dates, so none is one of
    // today's.
    pickNotStored_ = !WriteRule::changeWords(scene(), chosen, [&](Word& w) {
        w.WYEAR = year;
        w.WMONTH = month;
        w.WDAY = day;
    });
    return true;
}

void WidgetScript::showRows() {
    // The chips already there are bound to the new words in order (as fresh ones would show
    // them): building a chip costs far more than binding one, and most refreshes show the same
    // words again.
    const auto wanted = dailyWords_.size();
    while (rows_.size() > wanted) {
        Widget_WordItemScript* row = rows_.takeLast();
        QWidget* widget = row->host();
        widget->hide();
        flow_->removeWidget(widget);
        scene().destroy(row);
        widget->deleteLater();
    }
    while (rows_.size() < wanted) {
        auto* row = new QWidget(content);
        row->setObjectName(row_template.name);
        flow_->addWidget(row);
        rows_.append(row_template.make(scene(), row));
        row->show();
    }
    for (qsizetype i = 0; i < wanted; ++i) rows_.at(i)->setWord(dailyWords_.at(i));
    flow_->invalidate();
    // A day of the budget that holds no new word (catching up) is not short of words.
    empty_text->setVisible(dailyWords_.isEmpty() && !pickNotStored_ && target_ > 0);
    content->setVisible(!dailyWords_.isEmpty());
    const auto learnt = std::count_if(dailyWords_.begin(), dailyWords_.end(),
                                      [](const WordPtr& w) { return w->LEARNT == 1; });
    learnt_text->setText(tr("%1 of %2 learnt").arg(learnt).arg(dailyWords_.size()));
    learnt_text->setVisible(!countNotSet_ && !budgetMode_ && !dailyWords_.isEmpty());
}

bool WidgetScript::showPendingCount() {
    SingletonScript* store = scene().find<SingletonScript>();
    // Every pending word, as the calendar counts them (its list shows at most 200).
    const int pending = store->overdue_count();
    if (store->lastReadFailed()) {
        overdue_button->hide();
        return false;
    }
    overdue_button->setVisible(pending != 0);
    overdue_text->setText(QString::number(pending));
    overdue_button->setAccessibleName(tr("%n pending words", nullptr, pending));
    return true;
}

void WidgetScript::refreshPanels() {
    set_panel->setVisible(!countNotSet_);
    not_set_panel->setVisible(countNotSet_);
}

void WidgetScript::showSliderValue(int value) {
    daily_count->setText(QString::number(value));
    daily_count2->setText(everydayText(value));
}

void WidgetScript::onSliderChanged(int value) { showSliderValue(value); }

void WidgetScript::onDailyTickClicked() {
    auto* store = scene().find<SingletonScript>();
    // A choice that was not stored is not chosen: the panel shows what is stored. Minutes leave
    // the count as it was.
    if (store) {
        const bool stored =
            fit_button->isChecked()
                ? store->setDailyBudget(DailyPlan::kBudgets[budget_slider->value()])
                : store->setDailyBudget(0) && store->setDailyCount(daily_slider->value());
        if (!stored) WriteRule::reportFailure(scene());
    }
    countNotSet_ = false;
    refreshPanels();
    update_daily_list();
}

void WidgetScript::onGearClicked() {
    countNotSet_ = !countNotSet_;
    refreshPanels();
}

void WidgetScript::onOverdueClicked() {
    if (auto* home = scene().find<HomeScript>()) home->CalButton_action_no_reload();
    if (auto* calendar = scene().find<CalScript>()) calendar->showOverdue();
}
