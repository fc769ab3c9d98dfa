#include "platform/PanelButton.h"

#include <algorithm>

#include <QLayout>
#include <QStyleOptionButton>
#include <QStylePainter>

PanelButton::PanelButton(QWidget* parent) : QPushButton(parent) {}

PanelButton::~PanelButton() = default;

QSize PanelButton::sizeHint() const {
    return layout() ? layout()->sizeHint().expandedTo(minimumSize()) : QPushButton::sizeHint();
}

QSize PanelButton::minimumSizeHint() const {
    return layout() ? layout()->minimumSize().expandedTo(minimumSize())
                    : QPushButton::minimumSizeHint();
}

bool PanelButton::hasHeightForWidth() const {
    return layout() ? layout()->hasHeightForWidth() : QPushButton::hasHeightForWidth();
}

int PanelButton::heightForWidth(int width) const {
    if (!layout()) return QPushButton::heightForWidth(width);
    return std::max(layout()->totalHeightForWidth(width), minimumHeight());
}

void PanelButton::refit() {
    if (layout()) layout()->invalidate();
    updateGeometry();
}

void PanelButton::paintEvent(QPaintEvent* event) {
    if (!layout()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    QStylePainter painter(this);
    painter.drawControl(QStyle::CE_PushButton, option);
}
