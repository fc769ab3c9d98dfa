/*
 * Builds the quiz's filter popup inside a sheet and keeps the choices as plain values: a level, a
 * learnt state, an optional list and a due flag. A tap changes a value and then runs
 * refreshMarkers, which derives the look of the options from those values. query and summary read
 * the same values, so a choice counts from the moment it is tapped, whichever way the popup is
 * closed; the way of closing only decides whether a new word is drawn at once. Code that shows or
 * hides the list chooser has to call fitSheet afterwards, because the sheet's height depends on
 * it.
 */
#include "quiz/Quiz_SettingScript.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHBoxLayout>

#include "lists/ListName.h"
#include "platform/Accessible.h"
#include "platform/Look.h"
#include "platform/PanelButton.h"
#include "platform/Scene.h"
#include "platform/TintImage.h"
#include "quiz/QuizScript.h"
#include "shell/ReadRule.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

namespace {

// The accent behind the chosen option of a group (its caption turns white and gets a check).
const QColor chosenColor(9, 101, 171);

// The button of one choice of the popup, named for tests and for the stylesheet.
PanelButton* choiceButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new PanelButton(parent);
    button->setObjectName(name);
    button->setProperty("role", u"filter_option"_s);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(44);
    // The caption is drawn by a child label, so the button has no text of its own that a screen
    // reader could fall back on.
    button->setAccessibleName(caption);
    return button;
}

// One option of a row of choices: a caption over its marker, the marker hidden unless chosen.
PanelButton* option(const QString& name, const QString& caption, QWidget** marker,
                    QWidget* parent) {
    PanelButton* button = choiceButton(name, caption, parent);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QGridLayout(button);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* image = new TintImage(button);
    image->setObjectName(name + u"_image"_s);
    image->setCornerRadius(10);
    image->setColor(chosenColor);
    // Mouse events pass straight through to the button, which is the widget that reports the
    // click.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Marker and caption share one grid cell; the marker is created first, so it lies under the
    // text as its background.
    layout->addWidget(image, 0, 0);
    auto* label = Look::plainLabel(caption, u"filter_option_text"_s, button);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(label, 0, 0);
    *marker = image;
    return button;
}

// A switch with a check box before its caption: `box` shows while it is off, `marker` while on.
PanelButton* checkToggle(const QString& name, const QString& text, QWidget** box, QWidget** marker,
                         QWidget* parent) {
    PanelButton* button = choiceButton(name, text, parent);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(10);
    auto* boxes = new QWidget(button);
    boxes->setFixedSize(22, 22);
    boxes->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* stack = new QGridLayout(boxes);
    stack->setContentsMargins(0, 0, 0, 0);
    *box = Look::tintedIcon(Look::checkbox, 22, Look::iconGrey, boxes);
    // Both icons sit in the same cell of a fixed 22 by 22 holder, so swapping one for the other
    // does not shift the caption.
    stack->addWidget(*box, 0, 0);
    *marker = Look::tintedIcon(Look::checkbox_checked, 22, Look::accent, boxes);
    (*marker)->setObjectName(name + u"_image"_s);
    stack->addWidget(*marker, 0, 0);
    row->addWidget(boxes);
    auto* label = Look::plainLabel(text, u"filter_option_text"_s, button);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label, 1);
    return button;
}

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = Look::plainLabel(text, u"filter_caption"_s, parent);
    return label;
}

}  // namespace

Quiz_SettingScript::Quiz_SettingScript(Scene& scene, Sheet* sheet) : Component(scene, sheet) {
    QVBoxLayout* column = sheet->contentLayout();
    column->setSpacing(8);
    close_button = sheet->closeButton();
    QWidget* page = sheet->sheet();

    column->addWidget(caption(tr("Words from"), page));
    column->addWidget(buildListButton(page));
    column->addWidget(buildListTitle(page));
    // Of the rows added here only this one has a stretch factor, so the spare height goes to the
    // chooser while it shows.
    column->addWidget(buildListChooser(page), 1);
    column->addWidget(caption(tr("Level"), page));
    column->addLayout(buildLevels(page));
    column->addWidget(caption(tr("Learnt or not"), page));
    column->addLayout(buildStates(page));
    due_button = checkToggle(u"due_button"_s, u"Due for review"_s, &due_button_box_,
                             &due_button_image, page);
    column->addWidget(due_button);
    column->addSpacing(6);
    close = new QPushButton(tr("Show a word"), page);
    close->setObjectName(u"close"_s);
    close->setCursor(Qt::PointingHandCursor);
    column->addWidget(close);

    // As the popup first shows, before its first activation has run.
    list_text_bg->hide();
    list_scroll->hide();
    // refreshMarkers dereferences the markers of the list, level, learnt and due rows, so it can
    // run only once all of them are built.
    refreshMarkers();
    fitSheet();
}

QWidget* Quiz_SettingScript::buildListButton(QWidget* page) {
    list_button = checkToggle(u"list_button"_s, tr("Only words of one of my lists"),
                              &list_button_box_, &list_button_image, page);
    return list_button;
}

QWidget* Quiz_SettingScript::buildListTitle(QWidget* page) {
    list_text_bg = new QFrame(page);
    list_text_bg->setObjectName(u"list_text_bg"_s);
    auto* row = new QHBoxLayout(list_text_bg);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(10);
    row->addWidget(Look::tintedIcon(Look::lists, 20, Look::accent, list_text_bg));
    list_text = Look::wrappedLabel(QString(), u"list_text"_s, list_text_bg);
    row->addWidget(list_text, 1);
    return list_text_bg;
}

// scrollingRows also fills in `content`, the container that toggleListMode later fills with one
// row per list.
QWidget* Quiz_SettingScript::buildListChooser(QWidget* page) {
    list_scroll = Look::scrollingRows(u"quiz_list"_s, QMargins(0, 0, 8, 0), &content, page);
    list_scroll->setMinimumHeight(132);
    QWidget* rowsPage = list_scroll->widget();
    list_empty = Look::wrappedLabel(tr("No lists yet. Make one on the Lists tab."),
                                    u"quiz_list_empty"_s, rowsPage);
    // The cast is unchecked and relies on scrollingRows giving its page a box layout. Index 1 puts
    // the note after that layout's first item.
    static_cast<QBoxLayout*>(rowsPage->layout())->insertWidget(1, list_empty);
    return list_scroll;
}

QHBoxLayout* Quiz_SettingScript::buildLevels(QWidget* page) {
    auto* levels = new QHBoxLayout;
    levels->setSpacing(6);
    // option() stores each marker in the field passed to it; refreshMarkers later finds the button
    // again as the marker's parent, so a marker must stay a direct child of its button.
    level_all = option(u"level_all"_s, tr("All"), &level_all_image, page);
    level_1 = option(u"level_1"_s, tr("Level 1"), &level_1_image, page);
    level_2 = option(u"level_2"_s, tr("Level 2"), &level_2_image, page);
    level_3 = option(u"level_3"_s, tr("Level 3"), &level_3_image, page);
    for (QPushButton* button : {level_all, level_1, level_2, level_3}) levels->addWidget(button);
    return levels;
}

QHBoxLayout* Quiz_SettingScript::buildStates(QWidget* page) {
    auto* states = new QHBoxLayout;
    states->setSpacing(6);
    word_all = option(u"word_all"_s, tr("All"), &word_all_image, page);
    word_new = option(u"word_new"_s, tr("New"), &word_new_image, page);
    word_learnt = option(u"word_learnt"_s, tr("Learnt"), &word_learnt_image, page);
    for (QPushButton* button : {word_all, word_new, word_learnt}) states->addWidget(button);
    return states;
}

// isVisibleTo asks whether the chooser would show if the sheet did. isVisible would be false for
// as long as the sheet is closed, and a call made then, such as the constructor's, would not see
// the chooser's own state.
void Quiz_SettingScript::fitSheet() {
    // Tall while the chooser shows; otherwise only as tall as the choices need.
    sheet()->setHeightShare(list_scroll->isVisibleTo(sheet()) ? 0.8 : 0.1);
}

// The constructor accepts only a Sheet and passes it to Component as the host, which is what the
// static cast rests on.
Sheet* Quiz_SettingScript::sheet() const { return static_cast<Sheet*>(host()); }

void Quiz_SettingScript::open() { sheet()->open(); }

bool Quiz_SettingScript::isOpen() const { return sheet()->isOpen(); }

// Levels count from 0 here but from 1 on the buttons. "Level 2" with "Learnt" and no list gives
// level 1, learnt 1 and list -1.
WordQuery Quiz_SettingScript::query(WordQuery::Limit limit) const {
    return WordQuery{.level = level_selected,
                     .learnt = word_selected,
                     .list = list_selected ? list_selected->LIST_ID : -1,
                     .limit = limit};
}

// The parts come in a fixed order: due, list, level, learnt state, the first two only when set.
// With due on, no list, level_selected 1 and word_selected 0 the result is "Due for review · Level
// 2 · new words".
QString Quiz_SettingScript::summary() const {
    QStringList parts;
    if (due_selected) parts << u"Due for review"_s;
    if (list_selected) parts << ListName::shown(list_selected->LDESC);
    parts << (level_selected < 0 ? tr("All levels") : tr("Level %1").arg(level_selected + 1));
    switch (word_selected) {
        case 0:
            parts << tr("new words");
            break;
        case 1:
            parts << tr("learnt words");
            break;
        default:
            parts << tr("new and learnt");
            break;
    }
    return parts.join(u" · "_s);
}

void Quiz_SettingScript::start() {
    connect(close, &QPushButton::clicked, this, &Quiz_SettingScript::applyAndClose);
    connect(close_button, &QPushButton::clicked, this, &Quiz_SettingScript::dismiss);
    connect(list_button, &QPushButton::clicked, this, &Quiz_SettingScript::toggleListMode);
    connect(due_button, &QPushButton::clicked, this, &Quiz_SettingScript::toggleDue);
    // These values have to match the pairs in refreshMarkers; if they differ, a tapped option sets
    // the filter but its marker does not light up.
    const std::pair<QPushButton*, int> levels[] = {
        {level_all, -1}, {level_1, 0}, {level_2, 1}, {level_3, 2}};
    // Init-captures, because clang before 16 (clang-tidy's parser) cannot capture a binding.
    for (const auto& [button, level] : levels)
        connect(button, &QPushButton::clicked, this, [this, level = level] { chooseLevel(level); });
    const std::pair<QPushButton*, int> states[] = {{word_all, -1}, {word_new, 0}, {word_learnt, 1}};
    for (const auto& [button, learnt] : states)
        connect(button, &QPushButton::clicked, this,
                [this, learnt = learnt] { chooseWords(learnt); });

    // Gives the list part its switched-off look without touching listMode_ or list_selected, so it
    // fits only while the list filter is off.
    list_text->setText(QString());
    list_text_bg->hide();
    list_scroll->hide();
    refreshMarkers();
    fitSheet();
}

void Quiz_SettingScript::chooseLevel(int level) {
    level_selected = level;
    refreshMarkers();
}

void Quiz_SettingScript::chooseWords(int learnt) {
    word_selected = learnt;
    refreshMarkers();
}

// Works from the stored values alone, so it can be called after any change, and calling it twice
// does no harm.
void Quiz_SettingScript::refreshMarkers() {
    list_button_image->setVisible(listMode_);
    list_button_box_->setVisible(!listMode_);
    list_button->setAccessibleDescription(listMode_ ? tr("On") : tr("Off"));
    Accessible::setChosen(list_button, listMode_, true);
    due_button_image->setVisible(due_selected);
    due_button_box_->setVisible(!due_selected);
    due_button->setAccessibleDescription(due_selected ? tr("On") : tr("Off"));
    Accessible::setChosen(due_button, due_selected, true);
    // The marker's parent is its button, as option() built it, so the caption and the accessible
    // state are both reached from the marker.
    const auto mark = [](QWidget* marker, bool chosen) {
        marker->setVisible(chosen);
        Look::setChosenCaption(marker->parentWidget()->findChild<QLabel*>(), chosen);
        Accessible::setChosen(qobject_cast<QAbstractButton*>(marker->parentWidget()), chosen);
    };

    const std::pair<QWidget*, int> levels[] = {
        {level_all_image, -1}, {level_1_image, 0}, {level_2_image, 1}, {level_3_image, 2}};
    for (const auto& [marker, level] : levels) mark(marker, level == level_selected);

    // A single option of the group matches: word_selected 1 marks word_learnt_image and clears the
    // other two.
    const std::pair<QWidget*, int> states[] = {
        {word_all_image, -1}, {word_new_image, 0}, {word_learnt_image, 1}};
    for (const auto& [marker, learnt] : states) mark(marker, learnt == word_selected);
}

// Switching on shows the chooser but picks no list: until setListSelected runs, list_selected is
// empty and query still passes -1, any list. Switching off drops the chosen list. Since picking a
// list hides the chooser, switching off and on again is how the user gets back to it.
void Quiz_SettingScript::toggleListMode() {
    const bool wasOn = listMode_;
    listMode_ = !listMode_;
    if (wasOn) {
        list_selected.reset();
        list_scroll->hide();
    } else {
        // The rows of the last time are removed first; otherwise each switch-on would add the
        // lists once more below the old ones.
        content->destroyAllChildren();
        auto* store = scene().find<SingletonScript>();
        const QList<WLISTPtr> lists = store ? store->list_all() : QList<WLISTPtr>();
        for (const WLISTPtr& list : lists)
            quiz_ListItem.instantiate(scene(), content)->set_list(list);
        // Lists that could not be read are not "no lists yet": the chooser shows none.
        list_empty->setVisible(!ReadRule::failed(scene()) && lists.isEmpty());
        list_scroll->show();
    }
    // Needed both ways: switched off there is no list to name, and just switched on none has been
    // picked yet.
    list_text->setText(QString());
    list_text_bg->hide();
    refreshMarkers();
    fitSheet();
}

// The flag is not part of the query: QuizScript::drawWord reads it directly to choose between
// ReviewDraw and a plain select.
void Quiz_SettingScript::toggleDue() {
    due_selected = !due_selected;
    refreshMarkers();
}

void Quiz_SettingScript::chooseReviewQuiz() {
    due_selected = true;
    level_selected = -1;
    word_selected = -1;
    // Going through toggleListMode also clears the title, hides the chooser and refits the sheet.
    // The check matters, because with the list filter off the same call would switch it on.
    if (listMode_) toggleListMode();
    refreshMarkers();
}

// Called when a chooser row is picked; a null list leaves the current choice alone. listMode_ does
// not change, so the markers need no refresh.
void Quiz_SettingScript::setListSelected(const WLISTPtr& list) {
    if (!list) return;
    list_text_bg->show();
    list_selected = list;
    list_text->setText(ListName::shown(list->LDESC));
    // The chooser has to be hidden before fitSheet, which picks the height by whether it shows.
    list_scroll->hide();
    fitSheet();
}

QList<Quiz_ListItemScript*> Quiz_SettingScript::rows() const {
    return content->rowComponents<Quiz_ListItemScript>();
}

// The sheet is told to close first, so the new word, or a message that none was found, does not
// come up behind an open popup.
void Quiz_SettingScript::applyAndClose() {
    sheet()->close();
    if (auto* quiz = scene().find<QuizScript>()) quiz->new_word();
}

// Nothing is rolled back: options tapped before dismissing stay set and apply to the next word
// drawn.
void Quiz_SettingScript::dismiss() { sheet()->close(); }
