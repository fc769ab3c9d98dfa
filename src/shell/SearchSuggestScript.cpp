/*
 * Offers words under the search field and opens the chosen one through HomeScript. Text changes
 * and fruitless searches both end in fill(), which rebuilds the visible rows and, in step with
 * them, the headwords they open. The keyboard focus never moves to the list: an event filter on
 * the field turns its keys into row changes. The same filter watches the field's parent to keep
 * the box in position and the word panel to close the list. The search field must exist at
 * construction, and the word panel by start() if it is to be watched.
 */
#include "shell/SearchSuggestScript.h"

#include <algorithm>

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Scene.h"
#include "shell/HomeScript.h"
#include "store/SingletonScript.h"
#include "store/WordSuggestions.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kRowHeight = 40;
constexpr int kGap = 4;
// Stands between a form and its headword, as in "went  →  go".
const auto kArrow = u"  \u2192  "_s;

}  // namespace

SearchSuggestScript::SearchSuggestScript(Scene& scene, HomeScript& home)
    : Component(scene), home_(home), field_(home.search_text) {
    // The box shares the field's parent, so place() can use the field's geometry without
    // converting coordinates.
    QWidget* content = field_->parentWidget();
    suggestion_box = new QFrame(content);
    suggestion_box->setObjectName(u"suggestion_box"_s);
    suggestion_box->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(suggestion_box);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(2);
    suggestion_heading = new QLabel(tr("Did you mean:"), suggestion_box);
    suggestion_heading->setObjectName(u"suggestion_heading"_s);
    suggestion_heading->setContentsMargins(8, 2, 8, 2);
    column->addWidget(suggestion_heading);
    suggestion_list = new QListWidget(suggestion_box);
    suggestion_list->setObjectName(u"suggestion_list"_s);
    suggestion_list->setAccessibleName(tr("Suggestions"));
    // The focus stays in the field; the keys there move through the list.
    suggestion_list->setFocusPolicy(Qt::NoFocus);
    suggestion_list->setFrameShape(QFrame::NoFrame);
    suggestion_list->setUniformItemSizes(true);
    suggestion_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No scroll bar is needed, because fill() makes the list tall enough for all its rows.
    suggestion_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    suggestion_list->setSelectionMode(QAbstractItemView::SingleSelection);
    suggestion_list->setCursor(Qt::PointingHandCursor);
    column->addWidget(suggestion_list);
    suggestion_box->hide();
}

void SearchSuggestScript::start() {
    connect(field_, &QLineEdit::textChanged, this, &SearchSuggestScript::onTextChanged);
    connect(suggestion_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { openRow(suggestion_list->row(item)); });
    connect(&home_, &HomeScript::foundNothing, this, &SearchSuggestScript::showNearest);
    field_->installEventFilter(this);
    // The parent's resize and layout events tell when the field may have moved, and the box must
    // follow it.
    field_->parentWidget()->installEventFilter(this);
    if (home_.wordPanel) home_.wordPanel->installEventFilter(this);
}

void SearchSuggestScript::onTextChanged(const QString& text) {
    // Only the trimmed text is looked up, so a field holding nothing but spaces closes the list.
    const QString typed = text.trimmed();
    auto* store = scene().find<SingletonScript>();
    if (typed.isEmpty() || !store) {
        hideList();
        return;
    }
    QList<Row> rows;
    // A form's row shows both the form and its headword but opens the headword; any other row
    // shows just its own text.
    for (const WordSuggestions::Suggestion& s :
         WordSuggestions::startingWith(*store, typed, kMostRows))
        rows.append({s.isForm ? s.text + kArrow + s.headword : s.text, s.headword});
    fill(rows, false);
}

void SearchSuggestScript::showNearest(const QString& text) {
    auto* store = scene().find<SingletonScript>();
    if (!store) return;
    QList<Row> rows;
    for (const QString& word : WordSuggestions::nearest(*store, text, kMostRows))
        rows.append({word, word});
    fill(rows, true);
}

void SearchSuggestScript::fill(const QList<Row>& rows, bool didYouMean) {
    // An empty result never counts as a "Did you mean" list, even after a search that found
    // nothing.
    didYouMean_ = didYouMean && !rows.isEmpty();
    // Headwords and list items are cleared and filled together, because openRow() uses the row
    // number as the index into headwords_.
    headwords_.clear();
    suggestion_list->clear();
    if (rows.isEmpty()) {
        hideList();
        return;
    }
    for (const Row& row : rows) {
        auto* item = new QListWidgetItem(row.text, suggestion_list);
        // The height must be the same kRowHeight that the list's total height is computed from;
        // the width of 0 leaves the row to the list's own width.
        item->setSizeHint(QSize(0, kRowHeight));
        headwords_.append(row.headword);
    }
    suggestion_heading->setVisible(didYouMean_);
    suggestion_list->setAccessibleName(didYouMean_ ? tr("Did you mean:") : tr("Suggestions"));
    // Eight rows give 8 * 40 + 2 = 322 pixels.
    suggestion_list->setFixedHeight(static_cast<int>(rows.size()) * kRowHeight + 2);
    // A new list starts with no row chosen, so Enter still searches the typed text until Up or
    // Down is pressed.
    choose(-1);
    place();
    suggestion_box->show();
    suggestion_box->raise();
}

void SearchSuggestScript::hideList() {
    // Cleared on closing, since this flag also decides whether leaving the field closes the list.
    didYouMean_ = false;
    choose(-1);
    suggestion_box->hide();
}

// A row of -1 means that none is chosen; it clears the selection and the field's description. Row
// 1 of 5 rows is described as the item's text followed by "2 of 5".
void SearchSuggestScript::choose(int row) {
    suggestion_list->setCurrentRow(row);
    if (row < 0) suggestion_list->clearSelection();
    const QListWidgetItem* item = row >= 0 ? suggestion_list->item(row) : nullptr;
    field_->setAccessibleDescription(
        item ? tr("%1, %2 of %3").arg(item->text()).arg(row + 1).arg(suggestion_list->count())
             : QString());
}

void SearchSuggestScript::openRow(int row) {
    if (row < 0 || row >= headwords_.size()) return;
    // A copy, so the word stays valid if opening it changes the field's text and the list is
    // filled again.
    const QString headword = headwords_.at(row);
    hideList();
    home_.showWord(headword);
}

void SearchSuggestScript::place() {
    // Under the field and its button, as wide as both.
    const QRect field = field_->geometry();
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 in the width below. A
    // field at x 10 with a right edge of 209, beside a button ending at 259, gives a box 250 wide.
    int right = field.right();
    int bottom = field.bottom();
    if (home_.search_button) {
        right = std::max(right, home_.search_button->geometry().right());
        bottom = std::max(bottom, home_.search_button->geometry().bottom());
    }
    suggestion_box->adjustSize();
    const int height = suggestion_box->sizeHint().height();
    suggestion_box->setGeometry(field.x(), bottom + kGap, right - field.x() + 1, height);
}

// Returns true when the list has used the key. A false result lets the field handle it as usual,
// which is how Enter with no row chosen still reaches the search.
bool SearchSuggestScript::onKey(int key) {
    if (suggestion_box->isHidden()) return false;
    const int rows = suggestion_list->count();
    const int current = suggestion_list->currentRow();
    switch (key) {
        case Qt::Key_Down:
            // Moves from -1 to the first row and stops at the last one: with 3 rows, repeated
            // presses give 0, 1, 2, 2.
            choose(std::min(current + 1, rows - 1));
            return true;
        case Qt::Key_Up:
            choose(std::max(current - 1, -1));
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (current < 0) return false;
            openRow(current);
            return true;
        case Qt::Key_Escape:
            hideList();
            return true;
        default:
            return false;
    }
}

bool SearchSuggestScript::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (watched == field_ && type == QEvent::KeyPress &&
        onKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    // Esc belongs to the list before any window shortcut while it shows.
    if (watched == field_ && type == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && suggestion_box->isVisible()) {
        // Accepting the override makes Qt deliver Esc to the field as an ordinary key press, which
        // onKey() then uses to close the list.
        event->accept();
        return true;
    }
    // Leaving the field closes the offer of its words (not when the window only loses focus).
    if (watched == field_ && type == QEvent::FocusOut && !didYouMean_) {
        // A "Did you mean" list stays open when the field loses focus, for example to the search
        // button that brought it up.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) hideList();
    }
    if (watched == field_->parentWidget() &&
        (type == QEvent::Resize || type == QEvent::LayoutRequest) && suggestion_box->isVisible())
        place();
    // Spontaneous show events come from the window system, as when a minimised window is restored,
    // and do not mean that a word was opened.
    if (watched == home_.wordPanel && type == QEvent::Show && !event->spontaneous()) hideList();
    return Component::eventFilter(watched, event);
}
