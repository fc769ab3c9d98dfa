#include "shell/HomeScript.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "calendar/CalScript.h"
#include "card/WordScript.h"
#include "lists/ListScript.h"
#include "platform/Look.h"
#include "platform/Scene.h"
#include "quiz/QuizScript.h"
#include "shell/MessageScript.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;
using namespace Look;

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

// One tab of the bottom bar: an icon over a short label, both in the icon's tint.
QPushButton* makeTab(const QString& name, const QString& text, const QString& picture,
                     TintImage*& image, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setProperty("role", u"tab"_s);
    button->setAccessibleName(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(56);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(button);
    layout->setContentsMargins(0, 6, 0, 5);
    layout->setSpacing(2);
    image = tintedIcon(picture, 24, HomeScript::tabGrey, button);
    image->setObjectName(name + u"_image"_s);
    layout->addWidget(image, 0, Qt::AlignHCenter);
    auto* label = new QLabel(text, button);
    label->setObjectName(u"tab_label"_s);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(label);
    const auto follow = [label](const QColor& color) {
        label->setStyleSheet(u"color: %1;"_s.arg(color.name()));
    };
    follow(image->color());
    QObject::connect(image, &TintImage::colorChanged, label, follow);
    return button;
}

// Content never grows wider than this, so that lines stay readable in a wide window.
constexpr int columnWidth = 600;

}  // namespace

const QList<HomeScript::Tab>& HomeScript::tabs() {
    static const QList<Tab> table{
        {u"HOME"_s, u"homeButton"_s, tr("Home"), Look::home, &HomeScript::homeButton,
         &HomeScript::homeButton_image, nullptr, &HomeScript::onHomeTab},
        {u"LIST"_s, u"listButton"_s, tr("Lists"), Look::lists, &HomeScript::listButton,
         &HomeScript::listButton_image, &HomeScript::listPanel, &HomeScript::onListTab},
        {u"QUIZ"_s, u"quizButton"_s, tr("Quiz"), Look::quiz, &HomeScript::quizButton,
         &HomeScript::quizButton_image, &HomeScript::quizPanel, &HomeScript::onQuizTab},
        {u"CAL"_s, u"calButton"_s, tr("Calendar"), Look::calendar, &HomeScript::calButton,
         &HomeScript::calButton_image, &HomeScript::calPanel, &HomeScript::CalButton_action},
        {u"SETTING"_s, u"settingsButton"_s, tr("Settings"), Look::settings,
         &HomeScript::settingsButton, &HomeScript::settingsButton_image, &HomeScript::settingsPanel,
         &HomeScript::onSettingsTab},
    };
    return table;
}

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
    search_text->setAccessibleName(tr("Search a word"));
    // The clear button's picture comes from the bundle: a theme lookup would cost the start.
    auto* clear =
        search_text->addAction(icon(Look::clear, iconGrey, 16), QLineEdit::TrailingPosition);
    clear->setToolTip(tr("Clear"));
    clear->setVisible(false);
    connect(clear, &QAction::triggered, search_text, &QLineEdit::clear);
    connect(search_text, &QLineEdit::textChanged, clear,
            [clear](const QString& text) { clear->setVisible(!text.isEmpty()); });
    searchRow->addWidget(search_text, 1);
    search_button =
        iconButton(u"search_button"_s, tr("Search"), Look::search, content, 20, Qt::white, false);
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

    buildTabBar();
    // Ctrl+F: to the search field from any screen.
    auto* find = new QShortcut(QKeySequence::Find, panel->window());
    find->setContext(Qt::WindowShortcut);
    connect(find, &QShortcut::activated, this, &HomeScript::focusSearch);
}

void HomeScript::buildTabBar() {
    tabBar = new QWidget(host()->window());
    tabBar->setObjectName(u"tab_bar"_s);
    tabBar->setAttribute(Qt::WA_StyledBackground);
    auto* barLayout = new QHBoxLayout(tabBar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QWidget(tabBar);
    row->setMaximumWidth(columnWidth);
    barLayout->addWidget(row);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(4, 0, 4, 0);
    rowLayout->setSpacing(0);
    for (const Tab& tab : tabs()) {
        this->*tab.button =
            makeTab(tab.buttonName, tab.caption, tab.picture, this->*tab.image, row);
        rowLayout->addWidget(this->*tab.button);
    }
}

void HomeScript::setScreenPanel(const QString& screen, QWidget* panel) {
    for (const Tab& tab : tabs())
        if (tab.screen == screen && tab.panel) this->*tab.panel = panel;
}

QWidget* HomeScript::screenPanel(const QString& screen) const {
    for (const Tab& tab : tabs())
        if (tab.screen == screen && tab.panel) return this->*tab.panel;
    return nullptr;
}

void HomeScript::focusSearch() {
    if (current != u"HOME" || (wordPanel && wordPanel->isVisible())) homeButton->click();
    search_text->setFocus(Qt::ShortcutFocusReason);
    search_text->selectAll();
}

void HomeScript::start() {
    for (const Tab& tab : tabs())
        connect(this->*tab.button, &QPushButton::clicked, this, tab.action);
    connect(search_button, &QPushButton::clicked, this, &HomeScript::onSearch);
    connect(search_text, &QLineEdit::returnPressed, this, &HomeScript::onSearch);
    onHomeTab();
}

void HomeScript::hideAllScreens() {
    for (const Tab& tab : tabs()) {
        if (tab.panel && this->*tab.panel) (this->*tab.panel)->hide();
        if (this->*tab.image) (this->*tab.image)->setColor(tabGrey);
    }
    if (wordPanel) wordPanel->hide();
}

void HomeScript::selectTab(TintImage* image) {
    if (image) image->setColor(SingletonScript::app_color);
}

void HomeScript::onHomeTab() {
    current = u"HOME"_s;
    hideAllScreens();
    selectTab(homeButton_image);
    box_learning->show();
    box_learnt->show();
    showLevelPercentages();
    scene().timers().cancel(this, u"showLevelCounts"_s);
    scene().timers().cancel(this, u"hideLearningBox"_s);
    scene().timers().invoke(this, u"showLevelCounts"_s, 3.0, [this] { showLevelCounts(); });
    scene().timers().invoke(this, u"hideLearningBox"_s, 6.0, [this] { hideLearningBox(); });
}

void HomeScript::onListTab() {
    showScreen(u"LIST"_s);
    // Every visit starts with the lists as stored and an empty word panel.
    if (listScript) listScript->loadList();
}

void HomeScript::onQuizTab() {
    showScreen(u"QUIZ"_s);
    // Every visit starts a fresh word.
    if (quizScript) quizScript->new_word();
}

void HomeScript::onSettingsTab() { showScreen(u"SETTING"_s); }

void HomeScript::CalButton_action() {
    showScreen(u"CAL"_s);
    if (calScript) calScript->ReloadTiles();
}

void HomeScript::CalButton_action_no_reload() { showScreen(u"CAL"_s); }

void HomeScript::showScreen(const QString& screen) {
    for (const Tab& tab : tabs()) {
        if (tab.screen != screen) continue;
        current = screen;
        hideAllScreens();
        if (tab.panel && this->*tab.panel) (this->*tab.panel)->show();
        selectTab(this->*tab.image);
        return;
    }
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
    if (!store) return;
    QList<WordPtr> found = store->select_words(WordQuery{.word = text, .limit = 200});
    // Phone keyboards and habit capitalise the first letter; the bank holds words in lower case.
    if (found.isEmpty() && text.toLower() != text)
        found = store->select_words(WordQuery{.word = text.toLower(), .limit = 200});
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
    const QList<WordPtr> found = store->select_words(WordQuery{.word = text, .limit = 1});
    if (!found.isEmpty() && wordScript) wordScript->loadWord(found.first(), true);
    if (found.isEmpty() && store->lastReadFailed()) sayNotFound();
}

void HomeScript::update_opened_list() {
    // The screen under the card refreshes what the card may have changed; each screen that
    // shows word records adds its refresh here.
    if (current == u"LIST" && listScript) listScript->list_clicked(nullptr);
    if (current == u"CAL" && calScript) calScript->ReloadTiles();
}
