#include "quiz/Quiz_ListItemScript.h"

#include <QHBoxLayout>

#include "lists/ListName.h"
#include "platform/Look.h"
#include "platform/PanelButton.h"
#include "platform/Scene.h"
#include "platform/TintImage.h"
#include "quiz/Quiz_SettingScript.h"

using namespace Qt::StringLiterals;

Quiz_ListItemScript::Quiz_ListItemScript(Scene& scene, QWidget* row) : Component(scene, row) {
    PanelButton* button = Look::rowButton(row, u"quiz_item_button"_s, 44, QMargins(14, 6, 14, 6));
    button_ = button;
    auto* layout = static_cast<QHBoxLayout*>(button->layout());
    layout->addWidget(Look::tintedIcon(Look::lists, 20, Look::iconGrey, button));
    quiz_item = new QLabel(button);
    quiz_item->setObjectName(u"quiz_item"_s);
    quiz_item->setTextFormat(Qt::PlainText);  // a title the user typed
    quiz_item->setWordWrap(true);
    quiz_item->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(quiz_item, 1);
    // A row binds its button as soon as it exists.
    connect(button, &QPushButton::clicked, this, &Quiz_ListItemScript::onRowClicked);
}

void Quiz_ListItemScript::set_list(const WLISTPtr& list) {
    list_ = list;
    quiz_item->setText(list ? ListName::shown(list->LDESC) : QString());
}

void Quiz_ListItemScript::onRowClicked() {
    if (!list_) return;
    if (auto* filter = scene().find<Quiz_SettingScript>()) filter->setListSelected(list_);
}
