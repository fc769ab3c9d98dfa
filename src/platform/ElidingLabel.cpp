/*
 * Keeps the whole text apart from what is drawn: the size hints and the shortened form are worked
 * out from it with the current font, and painting and the tooltip both use that shortened form.
 */
#include "platform/ElidingLabel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

ElidingLabel::ElidingLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ElidingLabel::setFullText(const QString& text) {
    fullText_ = text;
    // QLabel keeps the whole text, so that accessibility and tests read the name itself.
    setText(text);
    // The size hint depends on the text, so the layout has to ask for it again.
    updateGeometry();
    updateToolTip();
}

QString ElidingLabel::shownText() const {
    return fontMetrics().elidedText(fullText_, Qt::ElideRight, contentsRect().width());
}

QSize ElidingLabel::sizeHint() const {
    const QMargins m = contentsMargins();
    // With an advance of 100 and margins of 2 and 2 this asks for 105, leaving 101 for the text,
    // one more than it needs.
    return {fontMetrics().horizontalAdvance(fullText_) + m.left() + m.right() + 1,
            fontMetrics().height() + m.top() + m.bottom()};
}

QSize ElidingLabel::minimumSizeHint() const {
    const QMargins m = contentsMargins();
    return {fontMetrics().horizontalAdvance(QStringLiteral("W\u2026")) + m.left() + m.right(),
            fontMetrics().height() + m.top() + m.bottom()};
}

void ElidingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, contentsRect(), Qt::AlignLeft | Qt::AlignVCenter,
                          option.palette, isEnabled(), shownText(), foregroundRole());
}

void ElidingLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    updateToolTip();
}

// An empty string removes the tooltip once the whole text fits.
void ElidingLabel::updateToolTip() { setToolTip(shownText() == fullText_ ? QString() : fullText_); }
