/*
 * Builds the home screen and runs the switching between it and the screens registered over it.
 * Tabs are kept in tabs_; a click goes through pressTab(), which marks the screen in current,
 * hides the other panels, tints the chosen tab and then runs that screen's own step. The home tab
 * takes a separate path that also starts two timers, which change the level boxes while the user
 * looks at them. Searches and showWord() read the store and hand the word found to the opener
 * given with the card. Tabs may be registered before or after start(), which connects the clicks
 * of those already there.
 */
#include "shell/HomeScript.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "platform/Log.h"
#include "platform/Look.h"
#include "platform/Scene.h"
#include "shell/MessageScript.h"
#include "shell/ReadRule.h"
#include "shell/TabBar.h"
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
        // Levels count from 0 in the data and from 1 on screen: column 0 reads "Level 1".
        auto* caption = plainLabel(u"Level %1"_s.arg(level + 1), u"level_caption"_s, box);
        caption->setAlignment(Qt::AlignCenter);
        layout->addWidget(caption, 1, level);
        // The caller made the labels as children of the page; from here the box owns them and they
        // are hidden and shown with it.
        values[level]->setParent(box);
        values[level]->setAlignment(Qt::AlignCenter);
        values[level]->setProperty("role", u"level_value"_s);
        layout->addWidget(values[level], 2, level);
        layout->setColumnStretch(level, 1);
    }
    return box;
}

// Content never grows wider than this, so that lines stay readable in a wide window.
constexpr int columnWidth = 600;

}  // namespace

namespace {

// The tabs the hub's own fields name: their button's object name and the fields their
// registration fills.
struct TabFields {
    const char16_t* id;
    const char16_t* buttonName;
    QPushButton* HomeScript::*button;
    TintImage* HomeScript::*image;
    QWidget* HomeScript::*panel;
};

// HOME has no panel field because the home screen is the layer under the others and is not hidden
// on a switch; fillTabFields() therefore checks that pointer before using it.
constexpr TabFields tabFields[] = {
    {u"HOME", u"homeButton", &HomeScript::homeButton, &HomeScript::homeButton_image, nullptr},
    {u"LIST", u"listButton", &HomeScript::listButton, &HomeScript::listButton_image,
     &HomeScript::listPanel},
    {u"QUIZ", u"quizButton", &HomeScript::quizButton, &HomeScript::quizButton_image,
     &HomeScript::quizPanel},
    {u"CAL", u"calButton", &HomeScript::calButton, &HomeScript::calButton_image,
     &HomeScript::calPanel},
    {u"SETTING", u"settingsButton", &HomeScript::settingsButton, &HomeScript::settingsButton_image,
     &HomeScript::settingsPanel},
};

// Null is a normal answer here: a tab outside the table works like the others, only without named
// fields in the hub.
const TabFields* fieldsOf(const QString& id) {
    for (const TabFields& fields : tabFields)
        if (id == QStringView(fields.id)) return &fields;
    return nullptr;
}

}  // namespace

HomeScript::HomeScript(Scene& scene, QWidget* panel) : Component(scene, panel) {
    panel->setObjectName(u"home_panel"_s);
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(panel);
    scroll->setObjectName(u"home_scroll"_s);
    scroll->setFocusPolicy(Qt::NoFocus);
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

    layout->addLayout(makeSearchRow(content));

    daily_area = new QWidget(content);
    daily_area->setObjectName(u"daily_area"_s);
    auto* dailyLayout = new QVBoxLayout(daily_area);
    dailyLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(daily_area);

    // In these names the first digit is the level and the second the LEARNT value, so level_0_1 is
    // the learnt label of level 0 and level_0_0 its not learnt one. updateLevelLabels() relies on
    // that pairing.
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

    // Must exist before the HOME tab is registered below, since registerTab() adds a button to it
    // at once. HOME is thereby the first entry in tabs_.
    tabBar = new TabBar(columnWidth, host()->window());
    registerTab({.id = u"HOME"_s,
                 .caption = tr("Home"),
                 .picture = Look::home,
                 .pressed = [this] { homeSteps(); },
                 .cardClosed =
                     [this] {
                         // The home screen has nothing of its own to refresh when the card closes,
                         // so it passes the call on to the parts that asked for it.
                         for (const HomePart& part : std::as_const(homeParts_))
                             if (part.cardClosed) part.cardClosed();
                     }});
    // Ctrl+F: to the search field from any screen.
    auto* find = new QShortcut(QKeySequence::Find, panel->window());
    // With the window as both parent and context, the shortcut works whichever widget in that
    // window has the focus.
    find->setContext(Qt::WindowShortcut);
    connect(find, &QShortcut::activated, this, &HomeScript::focusSearch);
}

QLayout* HomeScript::makeSearchRow(QWidget* content) {
    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(8);
    search_text = new QLineEdit(content);
    search_text->setObjectName(u"search_text"_s);
    search_text->setPlaceholderText(tr("Search a word"));
    search_text->setAccessibleName(tr("Search a word"));
    // The clear button's picture comes from the bundle: a theme lookup would cost the start.
    auto* clear =
        search_text->addAction(icon(Look::clear, iconGrey, 16), QLineEdit::TrailingPosition);
    // The action's text is the button's name for a screen reader; the button shows the icon.
    clear->setText(tr("Clear the search"));
    clear->setToolTip(tr("Clear"));
    // The field starts empty; from then on the textChanged handler shows the button only while
    // there is text to clear.
    clear->setVisible(false);
    connect(clear, &QAction::triggered, search_text, &QLineEdit::clear);
    connect(search_text, &QLineEdit::textChanged, clear,
            [clear](const QString& text) { clear->setVisible(!text.isEmpty()); });
    searchRow->addWidget(search_text, 1);
    search_button =
        iconButton(u"search_button"_s, tr("Search"), Look::search, content, 20, Qt::white, false);
    searchRow->addWidget(search_button);
    return searchRow;
}

bool HomeScript::registerTab(ScreenTab tab) {
    if (tab.id.isEmpty()) {
        qCWarning(lcShell) << "A tab without an id was refused";
        return false;
    }
    if (find(tab.id)) {
        qCWarning(lcShell) << "A second tab with the id" << tab.id << "was refused";
        return false;
    }
    // Worked out while tab still holds its id, which is moved away below. An id outside the table
    // gets a derived object name: "STATS" would give "statsButton".
    const TabFields* fields = fieldsOf(tab.id);
    const QString name =
        fields ? QStringView(fields->buttonName).toString() : tab.id.toLower() + u"Button"_s;
    Registered entry{std::move(tab)};
    entry.button = tabBar->addTab(name, entry.tab.caption, entry.tab.shortCaption,
                                  entry.tab.picture, tabGrey, entry.image);
    // A screen stays hidden until its tab is chosen, even if its panel was visible when it was
    // registered.
    if (entry.tab.panel) entry.tab.panel->hide();
    tabs_.append(entry);
    fillTabFields(entry);
    const QString id = entry.tab.id;
    // Before start() the click is left unconnected, because start() connects each tab it finds;
    // connecting here too would run pressTab() twice for one click. The lambda keeps the id and
    // not a pointer to the entry, as a later append may move the entries of tabs_.
    if (started_) connect(entry.button, &QPushButton::clicked, this, [this, id] { pressTab(id); });
    return true;
}

// Also run when a panel is replaced, so that the hub's named panel field follows the registration.
void HomeScript::fillTabFields(const Registered& entry) {
    const TabFields* fields = fieldsOf(entry.tab.id);
    if (!fields) return;
    this->*fields->button = entry.button;
    this->*fields->image = entry.image;
    if (fields->panel) this->*fields->panel = entry.tab.panel;
}

void HomeScript::registerHomePart(HomePart part) { homeParts_.append(std::move(part)); }

void HomeScript::registerCard(QWidget* panel, WordOpener open) {
    wordPanel = panel;
    openWord_ = std::move(open);
}

// The result points into tabs_, so it must not be kept across a registerTab() call, which may move
// the entries.
const HomeScript::Registered* HomeScript::find(const QString& id) const {
    for (const Registered& entry : tabs_)
        if (entry.tab.id == id) return &entry;
    return nullptr;
}

HomeScript::Registered* HomeScript::find(const QString& id) {
    for (Registered& entry : tabs_)
        if (entry.tab.id == id) return &entry;
    return nullptr;
}

QStringList HomeScript::tabIds() const {
    QStringList ids;
    for (const Registered& entry : tabs_) ids.append(entry.tab.id);
    return ids;
}

QPushButton* HomeScript::tabButton(const QString& id) const {
    const Registered* entry = find(id);
    return entry ? entry->button : nullptr;
}

bool HomeScript::setScreenPanel(const QString& screen, QWidget* panel) {
    Registered* entry = find(screen);
    // HOME is refused although it is registered: its content was built in the constructor and no
    // panel lies over it.
    if (!entry || screen == u"HOME") {
        qCWarning(lcShell) << "No screen registered the tab" << screen;
        return false;
    }
    entry->tab.panel = panel;
    fillTabFields(*entry);
    return true;
}

QWidget* HomeScript::screenPanel(const QString& screen) const {
    const Registered* entry = find(screen);
    return entry ? entry->tab.panel : nullptr;
}

void HomeScript::focusSearch() {
    // The click is made only when another screen or the card covers the home screen. If the home
    // screen is already free, clicking would restart its timers and turn the counts back into
    // percentages for no gain.
    if (current != u"HOME" || (wordPanel && wordPanel->isVisible())) homeButton->click();
    search_text->setFocus(Qt::ShortcutFocusReason);
    search_text->selectAll();
}

void HomeScript::start() {
    started_ = true;
    for (const Registered& entry : std::as_const(tabs_)) {
        const QString id = entry.tab.id;
        connect(entry.button, &QPushButton::clicked, this, [this, id] { pressTab(id); });
    }
    connect(search_button, &QPushButton::clicked, this, &HomeScript::onSearch);
    connect(search_text, &QLineEdit::returnPressed, this, &HomeScript::onSearch);
    for (const HomePart& part : std::as_const(homeParts_))
        if (part.entered) part.entered();
    onHomeTab();
}

bool HomeScript::pressTab(const QString& id) {
    const Registered* entry = find(id);
    if (!entry) {
        qCWarning(lcShell) << "No screen registered the tab" << id;
        return false;
    }
    // HOME has no panel to show, and its parts must be told they were entered, where showScreen()
    // would tell them they were left.
    if (id == u"HOME") {
        onHomeTab();
        return true;
    }
    // The screen's step may register or replace things: keep what it needs.
    const std::function<void()> pressed = entry->tab.pressed;
    // Comes before the screen's own step, so that the step finds current already set and its panel
    // shown.
    showScreen(id);
    if (pressed) pressed();
    return true;
}

// Leaves no screen over the home screen and no tab tinted, and takes the word card away as well.
// Callers must run selectTab() after it, since it greys the chosen tab along with the others.
void HomeScript::hideAllScreens() {
    for (const Registered& entry : std::as_const(tabs_)) {
        if (entry.tab.panel) entry.tab.panel->hide();
        entry.image->setColor(tabGrey);
    }
    if (wordPanel) wordPanel->hide();
}

void HomeScript::selectTab(const Registered& entry) {
    entry.image->setColor(SingletonScript::app_color);
    tabBar->choose(entry.button);
}

void HomeScript::onHomeTab() {
    const Registered* entry = find(u"HOME"_s);
    current = u"HOME"_s;
    hideAllScreens();
    if (entry) selectTab(*entry);
    for (const HomePart& part : std::as_const(homeParts_))
        if (part.entered) part.entered();
    // For HOME this is homeSteps(), so the parts get their refreshed call after the entered call
    // above.
    if (entry && entry->tab.pressed) entry->tab.pressed();
}

// Runs the home screen's small sequence: percentages at once, counts after 3 s, and after 6 s the
// not learnt box goes away. Both boxes are shown first because an earlier visit may have ended
// with that box hidden.
void HomeScript::homeSteps() {
    box_learning->show();
    box_learnt->show();
    showLevelPercentages();
    // Timers of an earlier visit would cut the new sequence short. With presses at 0 s and 2 s,
    // the counts must come at 5 s and the box go at 8 s, not at 3 s and 6 s.
    scene().timers().cancel(this, u"showLevelCounts"_s);
    scene().timers().cancel(this, u"hideLearningBox"_s);
    scene().timers().invoke(this, u"showLevelCounts"_s, 3.0, [this] { showLevelCounts(); });
    scene().timers().invoke(this, u"hideLearningBox"_s, 6.0, [this] { hideLearningBox(); });
    for (const HomePart& part : std::as_const(homeParts_))
        if (part.refreshed) part.refreshed();
}

void HomeScript::onListTab() { pressTab(u"LIST"_s); }

void HomeScript::onQuizTab() { pressTab(u"QUIZ"_s); }

void HomeScript::onSettingsTab() { pressTab(u"SETTING"_s); }

void HomeScript::CalButton_action() { pressTab(u"CAL"_s); }

// Shows the screen but skips its pressed step, which CalButton_action() does run through
// pressTab().
void HomeScript::CalButton_action_no_reload() { showScreen(u"CAL"_s); }

void HomeScript::showScreen(const QString& screen) {
    const Registered* entry = find(screen);
    if (!entry) {
        qCWarning(lcShell) << "No screen registered the tab" << screen;
        return;
    }
    // Set only once the tab is found, so an unknown id leaves the present screen and current as
    // they were.
    current = screen;
    hideAllScreens();
    if (entry->tab.panel) entry->tab.panel->show();
    selectTab(*entry);
    // Runs on each switch to a screen, not just on the way out of HOME: going from LIST to QUIZ
    // calls it again. A part's left step must therefore bear being repeated.
    for (const HomePart& part : std::as_const(homeParts_))
        if (part.left) part.left();
}

void HomeScript::showLevelPercentages() { showLevels(false); }

void HomeScript::showLevelCounts() { showLevels(true); }

void HomeScript::reloadLevelCounts() { showLevels(showingCounts_); }

void HomeScript::showLevels(bool showCount) {
    // Stored before the read, so that reloadLevelCounts() repeats the form last asked for even if
    // this read fails.
    showingCounts_ = showCount;
    SingletonScript* store = scene().find<SingletonScript>();
    const QList<WordCount> counts = store ? store->load_wordCount() : QList<WordCount>();
    // A failed read is no count of 0: the labels keep the last counts read, or show none.
    if (ReadRule::failed(scene())) {
        // Once counts have been read, a failed read goes on to the labels with the old wordCounts.
        // The timed change from percentages to counts then still takes place, on the last known
        // numbers.
        if (!countsRead_) {
            for (QLabel* label : {level_0_0, level_0_1, level_1_0, level_1_1, level_2_0, level_2_1})
                label->clear();
            return;
        }
    } else {
        wordCounts = counts;
        countsRead_ = true;
    }
    updateLevelLabels(0, level_0_0, level_0_1, showCount);
    updateLevelLabels(1, level_1_0, level_1_1, showCount);
    updateLevelLabels(2, level_2_0, level_2_1, showCount);
}

void HomeScript::hideLearningBox() { box_learning->hide(); }

// Fills one level's two labels. The not learnt label shows a count in both forms; only the learnt
// label changes between count and percentage. A missing row counts as 0, and if two rows have the
// same level and LEARNT value the later one wins.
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
    // With 1 word learnt and 3 not, this is 1 / 4 * 100 = 25, shown as "25.00%" where the locale
    // writes a decimal point. The test for 0 keeps an empty level from dividing by zero.
    const float percent =
        total == 0 ? 0.0f : static_cast<float>(learnt) / static_cast<float>(total) * 100.0f;
    learntLabel->setText(QLocale().toString(static_cast<double>(percent), 'f', 2) + u'%');
}

// Tries the text as typed, then in lower case, then as an inflected form, and stops at the first
// hit. "Went" is looked up as "Went" and "went" before headword_of_form("went") is asked. Blank
// input does nothing and gives no message.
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
    // An inflected form ("went") opens its headword.
    if (const QString headword = store->headword_of_form(text.toLower()); !headword.isEmpty()) {
        showWord(headword);
        return;
    }
    // foundNothing promises that the bank was read, so after a failed read only the message is
    // shown and the signal is not sent.
    const bool readable = !store->lastReadFailed();
    sayNotFound();
    if (readable) emit foundNothing(text);
}

// Chooses its text by the store's last read, so it must be called before another read changes that
// answer.
void HomeScript::sayNotFound() {
    SingletonScript* store = scene().find<SingletonScript>();
    auto* message = scene().find<MessageScript>();
    if (!message) return;
    if (!store || store->lastReadFailed())
        message->show_message(ReadRule::failedText(), -1, false);
    else
        message->show_message(u"Word is not found"_s, -1, false);
}

void HomeScript::showWord(const QString& text) {
    // Shown before the opener runs, so the opener fills a card that is already on screen.
    if (wordPanel) wordPanel->show();
    SingletonScript* store = scene().find<SingletonScript>();
    if (!store) return;
    const QList<WordPtr> found = store->select_words(WordQuery{.word = text, .limit = 1});
    if (!found.isEmpty() && openWord_) openWord_(found.first());
    // Reached only after a failed read, so the message here is the one about reading, not "Word is
    // not found".
    if (found.isEmpty() && store->lastReadFailed()) sayNotFound();
}

void HomeScript::update_opened_list() {
    // The screen under the card refreshes what the card may have changed.
    const Registered* entry = find(current);
    // Opening the card leaves current unchanged, so it still names the screen beneath.
    if (entry && entry->tab.cardClosed) entry->tab.cardClosed();
}
