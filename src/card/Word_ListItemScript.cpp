#include "card/Word_ListItemScript.h"

#include <QBoxLayout>
#include <QHBoxLayout>

#include "card/CardLook.h"
#include "card/IconImage.h"
#include "card/PanelButton.h"
#include "card/WordScript.h"
#include "platform/Scene.h"

using namespace Qt::StringLiterals;

Word_ListItemScript::Word_ListItemScript(Scene& scene, QPushButton* row)
    : Component(scene, row), button_(row) {
    row->setCursor(Qt::PointingHandCursor);
    row->setMinimumHeight(48);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(14, 6, 14, 6);
    layout->setSpacing(12);
    auto* icon = new IconImage(CardLook::list, 20, row);
    icon->setColor(CardLook::iconGrey);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(icon);
    t1 = new QLabel(row);
    t1->setObjectName(u"t1"_s);
    t1->setTextFormat(Qt::PlainText);  // a name the user typed
    t1->setWordWrap(true);
    t1->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(t1, 1);
    // A row binds its button as soon as it exists.
    connect(row, &QPushButton::clicked, this, &Word_ListItemScript::onRowClicked);
}

Word_ListItemScript* Word_ListItemScript::instantiate(Scene& scene, const Template& from,
                                                      QWidget* container) {
    auto* row = new PanelButton(container);
    row->setObjectName(from.name);
    auto* item = scene.add<Word_ListItemScript>(row);
    if (auto* layout = qobject_cast<QBoxLayout*>(container->layout())) layout->addWidget(row);
    return item;
}

void Word_ListItemScript::set_list(const WLISTPtr& list) {
    shownList_ = list;
    t1->setText(list ? list->LDESC : QString());
}

void Word_ListItemScript::onRowClicked() {
    if (!shownList_) return;
    if (auto* card = scene().find<WordScript>()) card->update_list(*shownList_);
}
