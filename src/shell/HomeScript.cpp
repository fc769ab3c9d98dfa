#include "shell/HomeScript.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>

#include "card/WordScript.h"
#include "platform/Scene.h"
#include "shell/MessageScript.h"
#include "shell/ShellWidgets.h"
#include "store/SingletonScript.h"

// Screens that later parts of the app add: each is called as soon as its class is in the tree
// and the scene builder has set its pointer.
#if __has_include("lists/ListScript.h")
#include "lists/ListScript.h"
#define WORDHOARD_HAVE_LISTS 1
#endif
#if __has_include("quiz/QuizScript.h")
#include "quiz/QuizScript.h"
#define WORDHOARD_HAVE_QUIZ 1
#endif
#if __has_include("calendar/CalScript.h")
#include "calendar/CalScript.h"
#define WORDHOARD_HAVE_CALENDAR 1
#endif
#if __has_include("cloud/RandomScript.h")
#include "cloud/RandomScript.h"
#define WORDHOARD_HAVE_CLOUD 1
#endif
#if __has_include("daily/WidgetScript.h")
#include "daily/WidgetScript.h"
#define WORDHOARD_HAVE_DAILY 1
#endif

using namespace Qt::StringLiterals;
using namespace ShellWidgets;

const QColor HomeScript::tabGrey = QColor::fromRgbF(0.5f, 0.5f, 0.5f, 1.0f);

namespace {

// A white card with a heading and one column per level: caption "Level n" over a value label.
QWidget* makeLevelBox(const QString& name, const QString& heading, QLabel* (&values)[3],
                      QWidget* parent) {
    QWidget* box = styledBox(name, u"card"_s, parent);
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(16, 12, 16, 14);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(2);
    layout->addWidget(plainLabel(heading, name + u"_title"_s, box), 0, 0, 1, 3);
    for (int level = 0; level < 3; ++level) {
        auto* caption = plainLabel(u"Level %1"_s.arg(level + 1), u"level_caption"_s, box);
        caption->setAlignment(Qt::AlignCenter);
        layout->addWidget(caption, 1, level);
        values[level]->setParent(box);
        values[level]->setAlignment(Qt::AlignCenter);
        values[level]->setProperty("role", u"level_value"_s);
        layout->addWidget(values[level], 2, level);
        layout->setColumnStretch(level, 1);
    }
    return box;
}

}  // namespace

HomeScript::HomeScript(Scene& scene, QWidget* panel) : Component(scene, panel) {
    panel->setObjectName(u"home_panel"_s);
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(panel);
    scroll->setObjectName(u"home_scroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);

    auto* content = new QWidget(scroll);
    content->setObjectName(u"home_content"_s);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 20, 16, 16);
    layout->setSpacing(12);

    layout->addWidget(plainLabel(u"Wordhoard"_s, u"app_title"_s, content));

    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(8);
    search_text = new QLineEdit(content);
    search_text->setObjectName(u"search_text"_s);
    search_text->setPlaceholderText(tr("Search a word"));
    search_text->setClearButtonEnabled(true);
    search_text->setAccessibleName(tr("Search a word"));
    searchRow->addWidget(search_text, 1);
    search_button = iconButton(u"search_button"_s, tr("Search"),
                               u":/icons/edit-find-symbolic.svg"_s, Qt::white, 20, content);
    searchRow->addWidget(search_button);
    layout->addLayout(searchRow);

    daily_area = new QWidget(content);
    daily_area->setObjectName(u"daily_area"_s);
    auto* dailyLayout = new QVBoxLayout(daily_area);
    dailyLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(daily_area);

    QLabel* learnt[3] = {level_0_1 = plainLabel(u"0"_s, u"level_0_1"_s, content),
                         level_1_1 = plainLabel(u"0"_s, u"level_1_1"_s, content),
                         level_2_1 = plainLabel(u"0"_s, u"level_2_1"_s, content)};
    QLabel* notLearnt[3] = {level_0_0 = plainLabel(u"0"_s, u"level_0_0"_s, content),
                            level_1_0 = plainLabel(u"0"_s, u"level_1_0"_s, content),
                            level_2_0 = plainLabel(u"0"_s, u"level_2_0"_s, content)};
    box_learnt = makeLevelBox(u"box_learnt"_s, tr("Learnt"), learnt, content);
    layout->addWidget(box_learnt);
    // Below the learnt box, so that hiding it moves nothing but the free space of the cloud.
    box_learning = makeLevelBox(u"box_learning"_s, tr("Not learnt"), notLearnt, content);
    layout->addWidget(box_learning);

    cloud_area = new QWidget(content);
    cloud_area->setObjectName(u"cloud_area"_s);
    cloud_area->setMinimumHeight(160);
    cloud_area->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    layout->addWidget(cloud_area, 1);
}

void HomeScript::start() {
    connect(listButton, &QPushButton::clicked, this, &HomeScript::onListTab);
    connect(quizButton, &QPushButton::clicked, this, &HomeScript::onQuizTab);
    connect(settingsButton, &QPushButton::clicked, this, &HomeScript::onSettingsTab);
    connect(homeButton, &QPushButton::clicked, this, &HomeScript::onHomeTab);
    connect(calButton, &QPushButton::clicked, this, &HomeScript::CalButton_action);
    connect(search_button, &QPushButton::clicked, this, &HomeScript::onSearch);
    connect(search_text, &QLineEdit::returnPressed, this, &HomeScript::onSearch);
    startRandom(true);
    onHomeTab();
}

void HomeScript::hideAllScreens() {
    for (QWidget* panel : {calPanel, listPanel, quizPanel, settingsPanel, wordPanel})
        if (panel) panel->hide();
    for (TintImage* image : {homeButton_image, listButton_image, quizButton_image, calButton_image,
                             settingsButton_image})
        if (image) image->setColor(tabGrey);
}

void HomeScript::selectTab(TintImage* image) {
    if (image) image->setColor(SingletonScript::app_color);
}

void HomeScript::onHomeTab() {
    current = u"HOME"_s;
    hideAllScreens();
    selectTab(homeButton_image);
    startRandom(true);
    box_learning->show();
    box_learnt->show();
    showLevelPercentages();
    scene().timers().cancel(this, u"showLevelCounts"_s);
    scene().timers().cancel(this, u"hideLearningBox"_s);
    scene().timers().invoke(this, u"showLevelCounts"_s, 3.0, [this] { showLevelCounts(); });
    scene().timers().invoke(this, u"hideLearningBox"_s, 6.0, [this] { hideLearningBox(); });
    updateDailyList();
}

void HomeScript::onListTab() {
    showScreen(u"LIST"_s, listPanel, listButton_image);
    loadLists();
}

void HomeScript::onQuizTab() {
    showScreen(u"QUIZ"_s, quizPanel, quizButton_image);
    newQuizWord();
}

void HomeScript::onSettingsTab() { showScreen(u"SETTING"_s, settingsPanel, settingsButton_image); }

void HomeScript::CalButton_action() {
    showScreen(u"CAL"_s, calPanel, calButton_image);
    reloadCalendar();
}

void HomeScript::CalButton_action_no_reload() { showScreen(u"CAL"_s, calPanel, calButton_image); }

void HomeScript::showScreen(const QString& screen, QWidget* panel, TintImage* image) {
    current = screen;
    hideAllScreens();
    if (panel) panel->show();
    selectTab(image);
    startRandom(false);
}

void HomeScript::showLevelPercentages() { showLevels(false); }

void HomeScript::showLevelCounts() { showLevels(true); }

void HomeScript::reloadLevelCounts() { showLevels(showingCounts_); }

void HomeScript::showLevels(bool showCount) {
    showingCounts_ = showCount;
    SingletonScript* store = scene().find<SingletonScript>();
    wordCounts = store ? store->load_wordCount() : QList<WordCount>();
    updateLevelLabels(0, level_0_0, level_0_1, showCount);
    updateLevelLabels(1, level_1_0, level_1_1, showCount);
    updateLevelLabels(2, level_2_0, level_2_1, showCount);
}

void HomeScript::hideLearningBox() { box_learning->hide(); }

void HomeScript::updateLevelLabels(int level, QLabel* countLabel, QLabel* learntLabel,
                                   bool showCount) {
    int notLearnt = 0;
    int learnt = 0;
    for (const WordCount& row : std::as_const(wordCounts)) {
        if (row.LEVEL != level) continue;
        if (row.LEARNT == 0)
            notLearnt = row.COUNT;
        else if (row.LEARNT == 1)
            learnt = row.COUNT;
    }
    countLabel->setText(QString::number(notLearnt));
    if (showCount) {
        learntLabel->setText(QString::number(learnt));
        return;
    }
    // A level without any word has learnt none of them.
    const int total = notLearnt + learnt;
    const float percent =
        total == 0 ? 0.0f : static_cast<float>(learnt) / static_cast<float>(total) * 100.0f;
    learntLabel->setText(QLocale().toString(static_cast<double>(percent), 'f', 2) + u'%');
}

void HomeScript::onSearch() {
    const QString text = search_text->text().trimmed();
    if (text.isEmpty()) return;
    SingletonScript* store = scene().find<SingletonScript>();
    const QList<WordPtr> found =
        store ? store->select_words(text, -1, -1, -1, -1, -1, -1, 200, false, false)
              : QList<WordPtr>();
    if (!found.isEmpty()) {
        showWord(found.first()->WORD);
        return;
    }
    sayNotFound();
}

void HomeScript::sayNotFound() {
    SingletonScript* store = scene().find<SingletonScript>();
    auto* message = scene().find<MessageScript>();
    if (!message) return;
    if (!store || store->lastReadFailed())
        message->show_message(u"The word database could not be read. Please try again."_s, -1,
                              false);
    else
        message->show_message(u"Word is not found"_s, -1, false);
}

void HomeScript::showWord(const QString& text) {
    if (wordPanel) wordPanel->show();
    SingletonScript* store = scene().find<SingletonScript>();
    if (!store) return;
    const QList<WordPtr> found = store->select_words(text, -1, -1, -1, -1, -1, -1, 1, false, false);
    if (!found.isEmpty() && wordScript) wordScript->loadWord(found.first(), true);
    if (found.isEmpty() && store->lastReadFailed()) sayNotFound();
}

void HomeScript::update_opened_list() {
    if (current == u"LIST") reshowOpenList();
    if (current == u"CAL") reloadCalendar();
    if (current == u"HOME") updateDailyList();
}

void HomeScript::startRandom(bool on) {
#ifdef WORDHOARD_HAVE_CLOUD
    if (randomScript) randomScript->start_random(on);
#else
    Q_UNUSED(on);
#endif
}

void HomeScript::updateDailyList() {
#ifdef WORDHOARD_HAVE_DAILY
    if (widgetScript) widgetScript->update_daily_list();
#endif
}

void HomeScript::loadLists() {
#ifdef WORDHOARD_HAVE_LISTS
    if (listScript) listScript->loadList();
#endif
}

void HomeScript::reshowOpenList() {
#ifdef WORDHOARD_HAVE_LISTS
    if (listScript) listScript->list_clicked(nullptr);
#endif
}

void HomeScript::newQuizWord() {
#ifdef WORDHOARD_HAVE_QUIZ
    if (quizScript) quizScript->new_word();
#endif
}

void HomeScript::reloadCalendar() {
#ifdef WORDHOARD_HAVE_CALENDAR
    if (calScript) calScript->ReloadTiles();
#endif
}
