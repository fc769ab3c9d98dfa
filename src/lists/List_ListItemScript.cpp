/*
 * Builds one row as a single button holding two panels that take turns: the bare name, or the name
 * with rename and delete buttons. setList has to bind a record before a tap does anything, since
 * each click handler returns while shownList_ is null. Opening and renaming are handed to the
 * ListScript found through the scene; deleting goes through Undoable and then has that screen
 * rebuild its rows.
 */
#include "lists/List_ListItemScript.h"

#include <QHBoxLayout>
#include <QStyle>

#include "lists/ListName.h"
#include "lists/ListScript.h"
#include "lists/List_EditScript.h"
#include "platform/Look.h"
#include "platform/PanelButton.h"
#include "platform/Scene.h"
#include "platform/TintImage.h"
#include "shell/UndoableChanges.h"

using namespace Qt::StringLiterals;

namespace {

ElidingLabel* nameLabel(const QString& name, QWidget* parent) {
    auto* label = new ElidingLabel(parent);  // plain text: a name the user typed
    label->setObjectName(name);
    // Lets a tap on the name fall through to what lies under it, so the row's button gets it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QWidget* bareBox(const QString& name, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    return box;
}

}  // namespace

List_ListItemScript::List_ListItemScript(Scene& scene, QWidget* row) : Component(scene, row) {
    // A long name shrinks to the panel (and elides) instead of widening the row.
    PanelButton* button = Look::rowButton(row, u"list_item_button"_s, 52, QMargins(14, 4, 4, 4));
    button_ = button;
    auto* layout = static_cast<QHBoxLayout*>(button->layout());
    layout->addWidget(Look::tintedIcon(Look::lists, 20, Look::iconGrey, button));

    normal_panel = bareBox(u"normal_panel"_s, button);
    normal_panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    normal_text = nameLabel(u"normal_text"_s, normal_panel);
    normal_panel->layout()->addWidget(normal_text);
    layout->addWidget(normal_panel, 1);

    // Not mouse-transparent like normal_panel: the attribute also covers children, so the rename
    // and delete buttons would get no clicks.
    edit_panel = bareBox(u"edit_panel"_s, button);
    edit_text = nameLabel(u"edit_text"_s, edit_panel);
    auto* editLayout = static_cast<QHBoxLayout*>(edit_panel->layout());
    editLayout->addWidget(edit_text, 1);
    edit_button = Look::iconButton(u"edit_button"_s, tr("Rename"), Look::edit, edit_panel, 20);
    editLayout->addWidget(edit_button);
    delete_button = Look::iconButton(u"delete_button"_s, tr("Delete list"), Look::trash, edit_panel,
                                     20, QColor(196, 43, 28));
    editLayout->addWidget(delete_button);
    layout->addWidget(edit_panel, 1);
    edit_panel->hide();

    // A row binds its buttons as soon as it exists.
    connect(button, &QPushButton::clicked, this, &List_ListItemScript::item_action);
    connect(edit_button, &QPushButton::clicked, this, &List_ListItemScript::onEditClicked);
    connect(delete_button, &QPushButton::clicked, this, &List_ListItemScript::onDeleteClicked);
}

// Ends in normal mode, so a caller that wants edit mode calls setEdit after this, not before.
void List_ListItemScript::setList(const WLISTPtr& list) {
    shownList_ = list;
    const QString name = list ? ListName::shown(list->LDESC) : QString();
    normal_text->setFullText(name);
    edit_text->setFullText(name);
    button_->setAccessibleName(name);
    setEdit(false);
}

void List_ListItemScript::setEdit(bool editing) {
    normal_panel->setVisible(!editing);
    edit_panel->setVisible(editing);
}

void List_ListItemScript::setOpened(bool opened) {
    // A property never set reads as false, so setOpened(false) on a new row stops here and skips
    // the restyling.
    if (button_->property("opened").toBool() == opened) return;
    button_->setProperty("opened", opened);
    for (QWidget* widget : {static_cast<QWidget*>(button_), static_cast<QWidget*>(normal_text),
                            static_cast<QWidget*>(edit_text)}) {
        // Qt does not re-evaluate style sheet rules when a dynamic property changes, so each
        // widget is polished again by hand.
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
    }
}

void List_ListItemScript::item_action() {
    // A null list would make list_clicked show openedList again.
    if (!shownList_) return;
    if (auto* lists = scene().find<ListScript>()) lists->list_clicked(shownList_);
}

void List_ListItemScript::onEditClicked() {
    // open_popup takes null as a request for a new list, so an unbound row must not reach it.
    if (!shownList_) return;
    if (auto* lists = scene().find<ListScript>()) lists->edit->open_popup(shownList_);
}

void List_ListItemScript::onDeleteClicked() {
    if (!shownList_) return;
    // A list that was already gone is no failure. The undo brings the list back with its id.
    Undoable::removeList(scene(), *shownList_, [&scene = scene()] {
        // Captures the scene and not the row: by the time of an undo the refresh below has
        // replaced this row.
        if (auto* lists = scene.find<ListScript>()) lists->loadList();
    });
    // The panel shows what the database holds, whatever the outcome.
    if (auto* lists = scene().find<ListScript>()) lists->loadList();
}
