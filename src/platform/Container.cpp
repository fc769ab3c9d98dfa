#include "platform/Container.h"

#include <algorithm>

#include <QGridLayout>

#include "platform/Component.h"
#include "platform/Scene.h"

Container::Container(QWidget* parent, int columns)
    : QWidget(parent), columns_(std::max(1, columns)), layout_(new QGridLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setAlignment(Qt::AlignTop);
}

void Container::setSpacing(int spacing) { layout_->setSpacing(spacing); }

QWidget* Container::createRow() {
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("row"));
    if (template_) template_(row);
    const auto index = static_cast<int>(rows_.size());
    layout_->addWidget(row, index / columns_, index % columns_);
    rows_.append(row);
    row->show();
    return row;
}

void Container::destroyAllChildren() {
    for (const QPointer<QWidget>& row : std::exchange(rows_, {})) {
        if (!row) continue;
        row->hide();
        layout_->removeWidget(row);
        for (Component* component : row->findChildren<Component*>())
            component->scene().destroy(component);
        row->deleteLater();
    }
}

QList<QWidget*> Container::rows() const {
    QList<QWidget*> live;
    for (const QPointer<QWidget>& row : rows_)
        if (row) live.append(row);
    return live;
}
