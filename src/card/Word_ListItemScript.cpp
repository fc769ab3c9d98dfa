#include "card/Word_ListItemScript.h"

#include <QHBoxLayout>

#include "card/WordScript.h"
#include "lists/ListName.h"
#include "platform/Look.h"
#include "platform/PanelButton.h"
#include "platform/Scene.h"
#include "platform/TintImage.h"

using namespace Qt::StringLiterals;

Word_ListItemScript::Word_ListItemScript(Scene& scene, QWidget* row) : Component(scene, row) {
    PanelButton* button = Look::rowButton(row, u"list_item_button"_s, 48, QMargins(14, 6, 14, 6));
    button_ = button;
    auto* layout = static_cast<QHBoxLayout*>(button->layout());
    auto* icon = Look::tintedIcon(Look::lists, 20, Look::iconGrey, button);
    layout->addWidget(icon);
    t1 = new QLabel(button);
    t1->setObjectName(u"t1"_s);
    t1->setTextFormat(Qt::PlainText);  // a name the user typed
    t1->setWordWrap(true);
    t1->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(t1, 1);
    // A row binds its button as soon as it exists.
    connect(button, &QPushButton::clicked, this, &Word_ListItemScript::onRowClicked);
}

void Word_ListItemScript::set_list(const WLISTPtr& list) {
    shownList_ = list;
    t1->setText(list ? ListName::shown(list->LDESC) : QString());
}

void Word_ListItemScript::onRowClicked() {
    if (!shownList_) return;
    if (auto* card = scene().find<WordScript>()) card->update_list(*shownList_);
}
