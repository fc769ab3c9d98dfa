/*
 * Runs the Lists screen: a panel of lists, a panel with the opened list's words, and an edit mode
 * for the list rows. loadList() and list_clicked() read the store first and, once the read has
 * worked, set the old rows aside and queue the new ones in pendingLists_ and pendingWords_. Row
 * widgets are then created and deleted in slices, a first batch at once and the rest in update(),
 * each slice limited by time so that a long list does not block the screen. describePanels()
 * derives the headings and hints from the same state and runs after each batch.
 */
#include "lists/ListScript.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "lists/ListName.h"
#include "lists/List_EditScript.h"
#include "platform/Look.h"
#include "platform/Scene.h"
#include "shell/ReadRule.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

const QColor ListScript::editModeColor{70, 83, 94, 255};
const QColor ListScript::normalModeColor{255, 255, 255, 255};

namespace {

// A titled white card around a scrolling panel of rows, with a hint for when it holds none.
QWidget* rowsCard(const QString& name, QWidget* heading, Container** rows, QLabel** hint,
                  const QString& hintText, QWidget* parent) {
    // Hands two widgets back through `rows` and `hint`, and moves `heading` into the card,
    // whatever parent it had before.
    QWidget* card = Look::styledBox(name + u"_card"_s, u"card"_s, parent);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(0, 10, 0, 4);
    layout->setSpacing(4);
    heading->setParent(card);
    heading->setContentsMargins(14, 0, 14, 0);
    layout->addWidget(heading);
    QScrollArea* scroll = Look::scrollingRows(name, QMargins(8, 0, 8, 8), rows, card);
    QWidget* page = scroll->widget();
    *hint = Look::wrappedLabel(hintText, name + u"_empty"_s, page);
    (*hint)->setProperty("role", u"empty_hint"_s);
    // Under the rows, above the page's closing stretch.
    static_cast<QBoxLayout*>(page->layout())->insertWidget(1, *hint);
    layout->addWidget(scroll, 1);
    return card;
}

// Hides a container of rows while rows are added, and shows it again (if it was shown).
class Offstage {
public:
    // isHidden() tells whether the widget itself was hidden; isVisible() would also be false while
    // a parent is hidden, and the rows would then not be shown again.
    explicit Offstage(QWidget* widget) : widget_(widget), wasShown_(!widget->isHidden()) {
        if (wasShown_) widget_->hide();
    }
    ~Offstage() {
        if (wasShown_) widget_->show();
    }
    // A copy would show the widget again when it went out of scope, while rows are still being
    // added.
    Offstage(const Offstage&) = delete;
    Offstage& operator=(const Offstage&) = delete;

private:
    QWidget* widget_;
    bool wasShown_;
};

}  // namespace

ListScript::ListScript(Scene& scene, QWidget* panel) : Component(scene, panel) {
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(16, 20, 16, 16);
    outer->setSpacing(12);

    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(Look::plainLabel(tr("Lists"), u"screen_title"_s, panel), 1);

    edit_button = new QPushButton(panel);
    edit_button->setObjectName(u"edit_button"_s);
    edit_button->setToolTip(tr("Edit lists"));
    edit_button->setAccessibleName(tr("Edit lists"));
    edit_button->setCursor(Qt::PointingHandCursor);
    edit_button->setFixedSize(44, 44);
    auto* editLayout = new QGridLayout(edit_button);
    editLayout->setContentsMargins(0, 0, 0, 0);
    edit_image_bg = new TintImage(edit_button);
    edit_image_bg->setObjectName(u"edit_image_bg"_s);
    edit_image_bg->setCornerRadius(12);
    edit_image_bg->setAttribute(Qt::WA_TransparentForMouseEvents);
    edit_image_bg->setColor(normalModeColor);
    edit_image_bg->setThemeRole(u"surface"_s);  // white in the light theme, dark in the dark
    editLayout->addWidget(edit_image_bg, 0, 0);
    // A blue that reads on the white of normal mode and on the slate of edit mode alike.
    edit_image = Look::tintedIcon(Look::edit, 22, QColor(86, 160, 226), edit_button);
    edit_image->setObjectName(u"edit_image"_s);
    editLayout->addWidget(edit_image, 0, 0, Qt::AlignCenter);
    head->addWidget(edit_button);

    add_button = Look::iconButton(u"add_button"_s, tr("New list"), Look::list_add, panel, 24,
                                  Qt::white, false);
    head->addWidget(add_button);
    outer->addLayout(head);

    auto* listHeading = Look::plainLabel(tr("Your lists"), u"list_heading"_s, panel);
    listHeading->setProperty("role", u"panel_heading"_s);
    QWidget* listCard = rowsCard(
        u"list_content"_s, listHeading, &list_content, &list_empty,
        tr("No lists yet. Tap + to make one, then file words into it from a word card."), panel);
    word_heading = new ElidingLabel(panel);
    word_heading->setObjectName(u"word_heading"_s);
    word_heading->setProperty("role", u"panel_heading"_s);
    QWidget* wordCard =
        rowsCard(u"word_content"_s, word_heading, &word_content, &word_empty, QString(), panel);
    // Kept for list_clicked(), which moves this scroll bar to the top when another list opens.
    wordScroll_ = wordCard->findChild<QScrollArea*>();
    list_content->setSpacing(rowSpacing);
    word_content->setSpacing(rowSpacing);

    panels_ = new QBoxLayout(QBoxLayout::TopToBottom);
    panels_->setSpacing(12);
    // These shares fit the stacked direction set above. arrangePanels() returns early when the
    // direction is unchanged, so the two have to agree from the start.
    panels_->addWidget(listCard, 2);
    panels_->addWidget(wordCard, 3);
    outer->addLayout(panels_, 1);

    edit = scene.add<List_EditScript>(panel);

    describePanels();
    // Both are watched because the arrangement depends on the window's width, while the panel may
    // be shown without the window being resized.
    panel->installEventFilter(this);
    if (panel->window()) panel->window()->installEventFilter(this);
    arrangePanels();
}

void ListScript::start() {
    connect(edit_button, &QPushButton::clicked, this, &ListScript::toggleEditMode);
    connect(add_button, &QPushButton::clicked, this, &ListScript::onAddClicked);
    editMode_ = false;
    if (edit->isOpen()) edit->sheet()->close();
}

// Only observes: the event goes on to the base class, so the panel and the window still handle it.
bool ListScript::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) arrangePanels();
    return Component::eventFilter(watched, event);
}

void ListScript::arrangePanels() {
    // Measures the window, not the panel. Without the check below, each resize would set the same
    // direction and shares again.
    QWidget* window = host()->window();
    const bool wide = window && window->width() >= sideBySideWidth;
    const auto direction = wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (panels_->direction() == direction) return;
    panels_->setDirection(direction);
    // Above each other the words get the larger share; side by side the list names need as much
    // room as the words.
    panels_->setStretch(0, wide ? 1 : 2);
    panels_->setStretch(1, wide ? 1 : 3);
}

// Reloads the lists and empties the word panel. openedList_ is kept, so that a later
// list_clicked(nullptr) can bring its words back.
void ListScript::loadList() {
    auto* store = scene().find<SingletonScript>();
    QList<WLISTPtr> lists = store ? store->list_all() : QList<WLISTPtr>();
    // A failed read is not "no lists": the panels keep what they show.
    if (ReadRule::failed(scene())) return;
    // Rows still queued from an earlier load have to go as well, or update() would add them to the
    // new ones.
    pendingLists_.clear();
    pendingWords_.clear();
    retireRows(list_content);
    retireRows(word_content);
    showingList_ = false;
    pendingLists_ = std::move(lists);
    buildPendingRows(firstRowsBudgetMs);
}

// Opens `list`, or with null refreshes the list opened last; if none was ever opened, nothing
// happens. At most 200 words are read.
void ListScript::list_clicked(const WLISTPtr& list) {
    const WLISTPtr shown = list ? list : openedList_;
    if (!shown) return;
    auto* store = scene().find<SingletonScript>();
    QList<WordPtr> words = store ? store->select_words(WordQuery{
                                       .word = QString(), .list = shown->LIST_ID, .limit = 200})
                                 : QList<WordPtr>();
    // A failed read is not an empty list: the word panel keeps what it shows.
    if (ReadRule::failed(scene())) return;
    openedList_ = shown;
    pendingWords_.clear();
    // A refresh of the shown list keeps the panel's height until its rows are back, so that the
    // panel stays where it was scrolled to; another list starts at its top.
    const int keptHeight = !list && showingList_ ? word_content->height() : 0;
    retireRows(word_content);
    word_content->setMinimumHeight(keptHeight);
    if (!keptHeight) wordScroll_->verticalScrollBar()->setValue(0);
    showingList_ = true;
    pendingWords_ = std::move(words);
    for (List_ListItemScript* item : list_content->rowComponents<List_ListItemScript>())
        item->setOpened(item->shownList() == openedList_);
    buildPendingRows(firstRowsBudgetMs);
}

// Old rows are deleted before new ones are built, each step with its own time limit. The limits
// are measured by the clock, so `dt` plays no part.
void ListScript::update(float dt) {
    Q_UNUSED(dt);
    deleteRetiredRows(retiredBudgetMs);
    if (pendingRows() > 0) buildPendingRows(rowBudgetMs);
}

// Swaps a filled container for an empty one, so that the old rows vanish at once and are deleted
// later in slices. The pointer is passed by reference because list_content or word_content itself
// must point to the new container. An empty container is kept as it is.
void ListScript::retireRows(Container*& rows) {
    if (rows->rows().isEmpty()) return;
    // The fresh container takes the old one's place, name and looks.
    QWidget* page = rows->parentWidget();
    auto* pageLayout = static_cast<QBoxLayout*>(page->layout());
    auto* fresh = new Container(page, rows->columns());
    fresh->setObjectName(rows->objectName());
    fresh->setSpacing(rowSpacing);
    // The new container is inserted while the old one still marks the place. With the rows at 0
    // and the hint at 1, the new container takes 0, and removing the old one puts the hint back at
    // 1.
    pageLayout->insertWidget(pageLayout->indexOf(rows), fresh);
    pageLayout->removeWidget(rows);
    // Taking a widget out of a layout does not hide it; it would stay on the page, drawn at its
    // old position.
    rows->hide();
    retired_.append(rows);
    rows = fresh;
}

// Deletes set-aside rows, oldest container first, until `budgetMs` is used up. The limit is
// checked after each row, so one slow row can overrun it. The timer counts nanoseconds, hence the
// factor 1e6.
void ListScript::deleteRetiredRows(double budgetMs) {
    QElapsedTimer timer;
    timer.start();
    while (!retired_.isEmpty() && static_cast<double>(timer.nsecsElapsed()) < budgetMs * 1e6) {
        Container* old = retired_.first();
        // An entry is null when its container was destroyed elsewhere, for example along with its
        // page; it then counts as empty and is dropped from the queue.
        const QList<QWidget*> rows = old ? old->rows() : QList<QWidget*>();
        if (rows.isEmpty()) {
            delete old;
            retired_.removeFirst();
            continue;
        }
        // A row's component goes with its row.
        for (QWidget* row : rows) {
            // `rows` is a list of its own, so deleting a row does not disturb the loop.
            delete row;
            if (static_cast<double>(timer.nsecsElapsed()) >= budgetMs * 1e6) break;
        }
    }
}

qsizetype ListScript::retiredRows() const {
    qsizetype count = 0;
    // Each container counts as one more, since it has to be deleted too: two containers with 40
    // and 0 rows left give 42.
    for (const QPointer<Container>& old : retired_)
        if (old) count += old->rows().size() + 1;
    return count;
}

// Builds queued rows, lists before words, until the time is used up. `built` counts both kinds: if
// the lists take all the time, the words wait for a later call.
void ListScript::buildPendingRows(double budgetMs) {
    QElapsedTimer timer;
    timer.start();
    int built = 0;
    // One row at least per call, so that every refresh ends.
    const auto more = [&] {
        return built == 0 || static_cast<double>(timer.nsecsElapsed()) < budgetMs * 1e6;
    };
    if (!pendingLists_.isEmpty() && more()) {
        // Lives only inside this block, so the container is shown again before the words are
        // started.
        const Offstage offstage(list_content);
        while (!pendingLists_.isEmpty() && more()) {
            const WLISTPtr list = pendingLists_.takeFirst();
            List_ListItemScript* row = list_item_template.instantiate(scene(), list_content);
            row->setList(list);
            // Rows built after the edit button was pressed take on the current mode here, as
            // toggleEditMode() only reaches rows that already exist.
            row->setEdit(editMode_);
            ++built;
        }
    }
    if (!pendingWords_.isEmpty() && more()) {
        // Built out of sight, the rows are styled and laid out together, not one by one.
        const Offstage offstage(word_content);
        while (!pendingWords_.isEmpty() && more()) {
            word_item_template.instantiate(scene(), word_content)
                ->setWord(pendingWords_.takeFirst());
            ++built;
        }
        // With the last row in place the content has its own height again, and the height kept by
        // list_clicked() is released.
        if (pendingWords_.isEmpty()) word_content->setMinimumHeight(0);
    }
    describePanels();
}

void ListScript::describePanels() {
    // Queued rows count as present; otherwise the "no lists" hint would flash up while the first
    // rows are still to be built.
    const bool noLists = list_content->rows().isEmpty() && pendingLists_.isEmpty();
    list_empty->setVisible(noLists);
    if (showingList_ && openedList_) {
        word_heading->setFullText(ListName::shown(openedList_->LDESC));
        word_empty->setText(tr("No words in this list yet. File words into it from a word card."));
        word_empty->setVisible(word_content->rows().isEmpty() && pendingWords_.isEmpty());
        return;
    }
    word_heading->setFullText(tr("Words"));
    // With no lists at all there is nothing to tap, so the word panel gives no hint and leaves it
    // to the list panel's.
    word_empty->setText(noLists ? QString() : tr("Tap a list to see its words."));
    word_empty->setVisible(!noLists);
}

void ListScript::open_popup(const WLISTPtr& list) { edit->open_popup(list); }

void ListScript::toggleEditMode() {
    editMode_ = !editMode_;
    for (List_ListItemScript* item : list_content->rowComponents<List_ListItemScript>())
        item->setEdit(editMode_);
    edit_image_bg->setColor(editMode_ ? editModeColor : normalModeColor);
    const QString tip = editMode_ ? tr("Done editing") : tr("Edit lists");
    edit_button->setToolTip(tip);
    edit_button->setAccessibleName(tip);
}

// Null means that there is no existing list to edit: the popup opens for a new one.
void ListScript::onAddClicked() { edit->open_popup(nullptr); }
