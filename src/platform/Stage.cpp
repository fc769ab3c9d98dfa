#include "platform/Stage.h"

#include <algorithm>

#include <QEvent>
#include <QPainter>
#include <QStyleOption>

namespace {
constexpr int toastMargin = 12;
}

Stage::Stage(QWidget* parent) : QWidget(parent) {}

void Stage::addLayer(QWidget* layer, Placement placement) {
    layer->setParent(this);
    layer->raise();
    layer->installEventFilter(this);
    layers_.append({layer, placement});
    place(layers_.last());
}

void Stage::setColumnWidth(int width) {
    columnWidth_ = width;
    placeLayers();
}

QRect Stage::columnRect() const {
    const int w = std::min(width(), columnWidth_);
    return {(width() - w) / 2, 0, w, height()};
}

void Stage::place(const Layer& layer) const {
    QWidget* w = layer.widget;
    if (!w) return;
    if (layer.placement == Placement::Wide) {
        const int wide = std::min(width(), wideWidth());
        w->setGeometry((width() - wide) / 2, 0, wide, height());
        return;
    }
    const QRect column = columnRect();
    if (layer.placement == Placement::Fill) {
        w->setGeometry(column);
        return;
    }
    const int width = std::max(0, column.width() - 2 * toastMargin);
    const int height = w->hasHeightForWidth() ? w->heightForWidth(width) : w->sizeHint().height();
    int bottom = column.bottom() - toastMargin;
    for (const QPointer<QWidget>& clear : keepClear_) {
        if (!clear || clear->window() != window() || !clear->isVisibleTo(window())) continue;
        const int top = clear->mapTo(this, QPoint(0, 0)).y();
        if (top > 0) bottom = std::min(bottom, top - toastMargin);
    }
    // Toasts shown at once stack upwards, the one added first at the bottom.
    for (const Layer& below : layers_) {
        if (below.widget == w) break;
        if (below.placement != Placement::Toast || !below.widget || below.widget->isHidden())
            continue;
        bottom = std::min(bottom, below.widget->y() - toastMargin);
    }
    w->setGeometry(column.x() + toastMargin, std::max(0, bottom - height + 1), width, height);
}

void Stage::keepToastClearOf(QWidget* widget) {
    keepClear_.append(widget);
    widget->installEventFilter(this);
}

void Stage::placeToasts() {
    for (const Layer& layer : layers_)
        if (layer.placement == Placement::Toast) place(layer);
}

void Stage::placeLayers() {
    for (const Layer& layer : layers_) place(layer);
}

void Stage::resizeEvent(QResizeEvent*) { placeLayers(); }

bool Stage::eventFilter(QObject* watched, QEvent* event) {
    // A widget the toast keeps clear of moved, showed or hid (its panel did).
    for (const QPointer<QWidget>& clear : std::as_const(keepClear_)) {
        if (clear != watched) continue;
        const auto type = event->type();
        if (type == QEvent::Move || type == QEvent::Show || type == QEvent::Hide ||
            type == QEvent::Resize)
            placeToasts();
        return QWidget::eventFilter(watched, event);
    }
    // A toast changes its preferred height with its text; the toasts above it move with it.
    const auto type = event->type();
    if (type == QEvent::LayoutRequest || type == QEvent::Show || type == QEvent::Hide) {
        for (const Layer& layer : layers_)
            if (layer.widget == watched && layer.placement == Placement::Toast) placeToasts();
    }
    return QWidget::eventFilter(watched, event);
}

void Stage::paintEvent(QPaintEvent*) {
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
