#include "platform/RichLabel.h"

#include <cmath>

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include "platform/Look.h"

using namespace Qt::StringLiterals;

namespace {

// The rectangles, one per laid-out line, that the text from `start` to `end` of a block covers.
void appendLineRects(const QTextLayout& layout, const QPointF& blockPos, int start, int end,
                     QList<QRectF>& rects) {
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const int lineStart = line.textStart();
        const int lineEnd = lineStart + line.textLength();
        if (lineEnd <= start || lineStart >= end) continue;
        const qreal x1 = line.cursorToX(std::max(start, lineStart));
        const qreal x2 = line.cursorToX(std::min(end, lineEnd));
        rects.append(QRectF(x1, line.y(), x2 - x1, line.height()).translated(blockPos));
    }
}

// One link tag as the word store writes it: colour, link id, shown text.
const QRegularExpression& linkTag() {
    static const QRegularExpression pattern(
        u"<color=(#[0-9A-Fa-f]{6}(?:[0-9A-Fa-f]{2})?)><link=([^<>]+)>([^<]*)</link ></color>"_s);
    return pattern;
}

QTextCharFormat linkFormat(const QString& colour, const QString& id) {
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(id);
    // In the theme shown; underlined, so that a link stands out from the text by more than its
    // colour (a learnt word's colour is the text's own).
    format.setForeground(Look::themed(QColor(colour)));
    format.setFontUnderline(true);
    return format;
}

}  // namespace

RichLabel::RichLabel(QWidget* parent) : QWidget(parent) {
    doc_.setDocumentMargin(0);
    doc_.setUndoRedoEnabled(false);
    doc_.setDefaultFont(font());
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

RichLabel::~RichLabel() = default;

void RichLabel::setText(const QString& markup) {
    if (markup == markup_ && !doc_.isEmpty()) return;
    markup_ = markup;
    rebuild();
}

void RichLabel::restyle() {
    if (builtIn_ != static_cast<int>(Look::theme())) rebuild();
}

void RichLabel::rebuild() {
    builtIn_ = static_cast<int>(Look::theme());
    doc_.clear();
    links_.clear();
    focusedLink_ = -1;
    QTextCursor cursor(&doc_);
    // One edit block: the document is laid out once for the whole text, not once per piece.
    cursor.beginEditBlock();
    const QTextCharFormat plain;
    qsizetype from = 0;
    for (auto it = linkTag().globalMatch(markup_); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() > from)
            cursor.insertText(markup_.mid(from, m.capturedStart() - from), plain);
        if (!m.captured(3).isEmpty()) links_.append({cursor.position(), m.captured(2)});
        cursor.insertText(m.captured(3), linkFormat(m.captured(1), m.captured(2)));
        from = m.capturedEnd();
    }
    if (from < markup_.size()) cursor.insertText(markup_.mid(from), plain);
    cursor.endEditBlock();
    setFocusPolicy(links_.isEmpty() ? Qt::NoFocus : Qt::TabFocus);
    heightForWidth_.clear();
    // The edit has laid the text out at the width of the text before: a label that keeps its
    // width (a reused row) needs no second layout to answer for it.
    if (doc_.textWidth() > 0)
        heightForWidth_.insert(static_cast<int>(doc_.textWidth()),
                               static_cast<int>(std::ceil(doc_.size().height())));
    updateGeometry();
    update();
}

QString RichLabel::plainText() const { return doc_.toPlainText(); }

void RichLabel::layoutFor(int width) const {
    const QMargins m = contentsMargins();
    const qreal textWidth = std::max(1, width - m.left() - m.right());
    if (!qFuzzyCompare(doc_.textWidth(), textWidth)) doc_.setTextWidth(textWidth);
    doc_.size();  // lays the whole text out now, so positions can be looked up
}

QPointF RichLabel::documentOrigin() const { return contentsRect().topLeft(); }

int RichLabel::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    const int textWidth = std::max(1, width - m.left() - m.right());
    auto known = heightForWidth_.constFind(textWidth);
    if (known == heightForWidth_.cend()) {
        layoutFor(width);
        known =
            heightForWidth_.insert(textWidth, static_cast<int>(std::ceil(doc_.size().height())));
    }
    return *known + m.top() + m.bottom();
}

QSize RichLabel::sizeHint() const {
    const int width = fontMetrics().averageCharWidth() * 40;
    // The layouts around the label ask heightForWidth for the width they give it; the hint's
    // height is the one at the width the text is laid out at now, so asking costs no layout.
    if (doc_.textWidth() > 0) {
        const QMargins m = contentsMargins();
        return {width, heightForWidth(static_cast<int>(doc_.textWidth()) + m.left() + m.right())};
    }
    return {width, heightForWidth(width)};
}

QSize RichLabel::minimumSizeHint() const {
    // The height that matters is the one for the width the label gets (heightForWidth); a
    // minimum taken at a narrow width would make every layout around it needlessly tall.
    const QMargins m = contentsMargins();
    return {fontMetrics().averageCharWidth() * 8 + m.left() + m.right(),
            fontMetrics().height() + m.top() + m.bottom()};
}

QString RichLabel::linkAt(const QPoint& pos) const {
    layoutFor(width());
    return doc_.documentLayout()->anchorAt(QPointF(pos) - documentOrigin());
}

QList<QRectF> RichLabel::linkRects(const QString& id) const {
    layoutFor(width());
    QList<QRectF> rects;
    const QPointF origin = documentOrigin();
    for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QPointF blockPos = layout->position() + origin;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isAnchor() || format.anchorHref() != id) continue;
            const int start = fragment.position() - block.position();
            const int end = start + fragment.length();
            appendLineRects(*layout, blockPos, start, end, rects);
        }
    }
    return rects;
}

QColor RichLabel::linkColor(const QString& id) const {
    for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor() && format.anchorHref() == id) return format.foreground().color();
        }
    }
    return {};
}

void RichLabel::paintEvent(QPaintEvent* event) {
    layoutFor(width());
    QPainter painter(this);
    const QPointF origin = documentOrigin();
    painter.translate(origin);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    context.clip = QRectF(event->rect()).translated(-origin);
    doc_.documentLayout()->draw(&painter, context);
    if (focusedLink_ < 0 || !hasFocus()) return;
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    for (const QRectF& box : linkRectsAt(links_.at(focusedLink_).position))
        painter.drawRoundedRect(box.adjusted(-2, 0, 2, 0), 3, 3);
}

QString RichLabel::focusedLink() const {
    return focusedLink_ >= 0 && hasFocus() ? links_.at(focusedLink_).id : QString();
}

QList<QRectF> RichLabel::linkRectsAt(int position) const {
    layoutFor(width());
    QList<QRectF> rects;
    const QTextBlock block = doc_.findBlock(position);
    if (!block.isValid()) return rects;
    const QTextLayout* layout = block.layout();
    const QPointF blockPos = layout->position() + documentOrigin();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.position() > position || fragment.position() + fragment.length() <= position)
            continue;
        const int start = fragment.position() - block.position();
        const int end = start + fragment.length();
        appendLineRects(*layout, blockPos, start, end, rects);
    }
    return rects;
}

void RichLabel::focusInEvent(QFocusEvent* event) {
    if (!links_.isEmpty()) {
        if (event->reason() == Qt::BacktabFocusReason)
            focusedLink_ = static_cast<int>(links_.size()) - 1;
        else if (focusedLink_ < 0)
            focusedLink_ = 0;
    }
    update();
    QWidget::focusInEvent(event);
}

void RichLabel::focusOutEvent(QFocusEvent* event) {
    // A popup or another window taking the keyboard keeps the place; Tab away starts afresh.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        focusedLink_ = -1;
    update();
    QWidget::focusOutEvent(event);
}

bool RichLabel::focusNextPrevChild(bool next) {
    if (hasFocus() && focusedLink_ >= 0) {
        const int step = next ? focusedLink_ + 1 : focusedLink_ - 1;
        if (step >= 0 && step < links_.size()) {
            focusedLink_ = step;
            update();
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

void RichLabel::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool press = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    if (!press || focusedLink_ < 0 || event->isAutoRepeat()) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    const QList<QRectF> boxes = linkRectsAt(links_.at(focusedLink_).position);
    const QString link = links_.at(focusedLink_).id;
    pointer_ = boxes.isEmpty() ? QPoint() : boxes.first().center().toPoint();
    QPointer<RichLabel> self(this);
    emit tapped(pointer_);
    if (self) emit linkTapped(link);
}

void RichLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && doc_.defaultFont() != font()) {
        doc_.setDefaultFont(font());
        heightForWidth_.clear();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

void RichLabel::updateCursor(const QPoint& pos) {
    if (linkAt(pos).isEmpty())
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
}

void RichLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pointer_ = event->position().toPoint();
    pressed_ = true;
    pressedLink_ = linkAt(pointer_);
    event->accept();
}

void RichLabel::mouseMoveEvent(QMouseEvent* event) {
    updateCursor(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void RichLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    pressed_ = false;
    pointer_ = event->position().toPoint();
    event->accept();
    if (!rect().contains(pointer_)) return;
    const QString link = linkAt(pointer_);
    // A press on one link and a release on another spot is no tap.
    if (link != pressedLink_) return;
    const QPoint pos = pointer_;
    QPointer<RichLabel> self(this);
    emit tapped(pos);
    if (self && !link.isEmpty()) emit linkTapped(link);
}

void RichLabel::leaveEvent(QEvent* event) {
    unsetCursor();
    QWidget::leaveEvent(event);
}
