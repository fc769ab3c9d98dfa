#include "platform/Container.h"

#include <algorithm>

#include <QGridLayout>
#include <QSpacerItem>

#include "platform/Component.h"
#include "platform/Scene.h"

Container::Container(QWidget* parent, int columns)
    : QWidget(parent), columns_(std::max(1, columns)), layout_(new QGridLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    // Rows keep to the top: a spacer under the last row takes any height the rows do not need.
    // (An alignment of the whole layout would size the rows from their preferred width rather
    // than from the width they get, cutting wrapped text off in a narrow window.)
    spacer_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    layout_->addItem(spacer_, 0, 0, 1, columns_);
}

Container::~Container() {
    layout_->removeItem(spacer_);
    delete spacer_;
}

void Container::placeSpacer() {
    // The spacer is usually the last item: taken from the end, without a search of every row.
    const int last = layout_->count() - 1;
    if (last >= 0 && layout_->itemAt(last) == spacer_)
        layout_->takeAt(last);
    else
        layout_->removeItem(spacer_);
    const auto count = static_cast<int>(rows_.size());
    layout_->addItem(spacer_, (count + columns_ - 1) / columns_, 0, 1, columns_);
}

void Container::setSpacing(int spacing) { layout_->setSpacing(spacing); }

QWidget* Container::createRow() {
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("row"));
    if (template_) template_(row);
    const auto index = static_cast<int>(rows_.size());
    layout_->addWidget(row, index / columns_, index % columns_);
    rows_.append(row);
    placeSpacer();
    row->show();
    return row;
}

void Container::destroyAllChildren() {
    // Every item goes, taken from the end: removing rows one by one from the front would search
    // and shift the whole grid for each.
    for (int i = layout_->count() - 1; i >= 0; --i) {
        QLayoutItem* item = layout_->takeAt(i);
        if (item != spacer_) delete item;
    }
    for (const QPointer<QWidget>& row : std::exchange(rows_, {})) {
        if (!row) continue;
        row->hide();
        for (Component* component : row->findChildren<Component*>())
            component->scene().destroy(component);
        row->deleteLater();
    }
    placeSpacer();
}

QList<QWidget*> Container::rows() const {
    QList<QWidget*> live;
    for (const QPointer<QWidget>& row : rows_)
        if (row) live.append(row);
    return live;
}
