#include "lists/List_EditScript.h"

#include <QHBoxLayout>

#include "lists/ListName.h"
#include "lists/ListScript.h"
#include "platform/Scene.h"
#include "shell/MessageScript.h"
#include "shell/WriteRule.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

List_EditScript::List_EditScript(Scene& scene, QWidget* panel)
    : Component(scene, new Sheet(u"list_edit"_s, u"Add new list"_s, panel)) {
    sheet_ = static_cast<Sheet*>(host());
    sheet_->setHeightShare(0.1);  // as tall as its content needs
    title = sheet_->titleLabel();
    auto* sheet = sheet_->sheet();

    edit_text = new QLineEdit(sheet);
    edit_text->setObjectName(u"edit_text"_s);
    edit_text->setPlaceholderText(tr("List name"));
    edit_text->setAccessibleName(tr("List name"));
    sheet_->contentLayout()->addWidget(edit_text);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 6, 8, 0);
    buttons->setSpacing(8);
    buttons->addStretch(1);
    cancel_button = new QPushButton(tr("Cancel"), sheet);
    cancel_button->setObjectName(u"cancel_button"_s);
    cancel_button->setCursor(Qt::PointingHandCursor);
    buttons->addWidget(cancel_button);
    save_button = new QPushButton(tr("Save"), sheet);
    save_button->setObjectName(u"save_button"_s);
    save_button->setCursor(Qt::PointingHandCursor);
    buttons->addWidget(save_button);
    sheet_->contentLayout()->addLayout(buttons);

    // Bound from creation on: the popup is first activated by the open_popup that shows it.
    connect(save_button, &QPushButton::clicked, this, &List_EditScript::onSaveClicked);
    connect(cancel_button, &QPushButton::clicked, this, &List_EditScript::onCancelClicked);
    connect(edit_text, &QLineEdit::returnPressed, this, &List_EditScript::onSaveClicked);
}

void List_EditScript::open_popup(const WLISTPtr& list) {
    editedList_ = list;
    if (list) {
        title->setText(u"Edit list"_s);
        // A stored name past the limit (it can only come from elsewhere) is offered cut to it.
        edit_text->setText(ListName::cut(list->LDESC));
    } else {
        title->setText(u"Add new list"_s);
        edit_text->clear();
    }
    sheet_->open();
    edit_text->setFocus(Qt::PopupFocusReason);
    edit_text->selectAll();
}

void List_EditScript::onCancelClicked() { closePopup(); }

void List_EditScript::closePopup() { sheet_->close(); }

void List_EditScript::onSaveClicked() {
    const QString text = edit_text->text();
    if (text.trimmed().isEmpty()) return;
    if (ListName::tooLong(text)) {
        // Refused as typed, with the reason; the popup stays open with the text.
        if (auto* message = scene().find<MessageScript>())
            message->show_message(ListName::tooLongText(), -1, false);
        edit_text->setFocus(Qt::OtherFocusReason);
        return;
    }
    auto* store = scene().find<SingletonScript>();
    bool saved = false;
    if (editedList_) {
        // The very record: the list row and the screen's openedList hold it too.
        const QString before = editedList_->LDESC;
        editedList_->LDESC = text;
        saved = store && store->update_list(*editedList_);
        if (!saved) editedList_->LDESC = before;
    } else {
        WLIST fresh;
        fresh.LDESC = text;
        saved = store && store->list_add(fresh);
    }
    if (!WriteRule::checked(scene(), saved)) {
        // Nothing typed is lost: the popup stays open for another try.
        edit_text->setFocus(Qt::OtherFocusReason);
        return;
    }
    closePopup();
    if (auto* lists = scene().find<ListScript>()) lists->loadList();
}
