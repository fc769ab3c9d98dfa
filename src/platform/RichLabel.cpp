#include "platform/RichLabel.h"

#include <cmath>

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace {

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
    format.setForeground(QColor(colour));
    format.setFontUnderline(false);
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

void RichLabel::rebuild() {
    doc_.clear();
    QTextCursor cursor(&doc_);
    // One edit block: the document is laid out once for the whole text, not once per piece.
    cursor.beginEditBlock();
    const QTextCharFormat plain;
    qsizetype from = 0;
    for (auto it = linkTag().globalMatch(markup_); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() > from)
            cursor.insertText(markup_.mid(from, m.capturedStart() - from), plain);
        cursor.insertText(m.captured(3), linkFormat(m.captured(1), m.captured(2)));
        from = m.capturedEnd();
    }
    if (from < markup_.size()) cursor.insertText(markup_.mid(from), plain);
    cursor.endEditBlock();
    heightForWidth_.clear();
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
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                const int lineStart = line.textStart();
                const int lineEnd = lineStart + line.textLength();
                if (lineEnd <= start || lineStart >= end) continue;
                const qreal x1 = line.cursorToX(std::max(start, lineStart));
                const qreal x2 = line.cursorToX(std::min(end, lineEnd));
                rects.append(QRectF(x1, line.y(), x2 - x1, line.height()).translated(blockPos));
            }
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
