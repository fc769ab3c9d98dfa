/*
 * Builds a chooser row as one button with a picture and a title, remembers the list it is bound
 * to, and passes that list to the subclass's picked() on a tap.
 */
#include "lists/ListChooserRow.h"

#include <QHBoxLayout>

#include "lists/ListName.h"
#include "platform/Look.h"
#include "platform/PanelButton.h"
#include "platform/TintImage.h"

ListChooserRow::ListChooserRow(Scene& scene, QWidget* row, const QString& buttonName,
                               const QString& titleName, int minHeight)
    : Component(scene, row) {
    PanelButton* button = Look::rowButton(row, buttonName, minHeight, QMargins(14, 6, 14, 6));
    button_ = button;
    auto* layout = static_cast<QHBoxLayout*>(button->layout());
    layout->addWidget(Look::tintedIcon(Look::lists, 20, Look::iconGrey, button));
    title_ = Look::wrappedLabel(QString(), titleName, button);
    // The label covers much of the button; without this it could take the taps meant for it.
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(title_, 1);
    connect(button, &QPushButton::clicked, this, &ListChooserRow::onRowClicked);
}

void ListChooserRow::set_list(const WLISTPtr& list) {
    list_ = list;
    title_->setText(list ? ListName::shown(list->LDESC) : QString());
}

void ListChooserRow::onRowClicked() {
    // An unbound row does nothing, so picked() is not called with a null list from here.
    if (list_) picked(list_);
}
