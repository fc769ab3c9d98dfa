#include "read/ReadTextView.h"

#include <algorithm>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/Look.h"

using namespace Qt::StringLiterals;

namespace {

// How far a press may move and still be a tap.
constexpr int kTapSlop = 8;
// The share of a slice that putting in text may take, before what shows is coloured.
constexpr double kFillShare = 0.6;

}  // namespace

ReadTextView::ReadTextView(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(u"read_text"_s);
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFrameShape(QFrame::NoFrame);
    // Tab moves on to the next control, as on every screen.
    setTabChangesFocus(true);
    setAcceptDrops(false);
    setUndoRedoEnabled(false);
    document()->setUndoRedoEnabled(false);
    viewport()->setCursor(Qt::PointingHandCursor);
    setAccessibleName(tr("The text"));
    setAccessibleDescription(
        tr("Each word in the colour of what you know of it. Enter opens the card of the word "
           "at the cursor."));
    setColours();
    formats_[static_cast<size_t>(State::Learning)].setUnderlineStyle(QTextCharFormat::DotLine);
    formats_[static_cast<size_t>(State::New)].setUnderlineStyle(QTextCharFormat::SingleUnderline);
    formats_[static_cast<size_t>(State::NotInBank)].setFontItalic(true);
    // A change of theme colours the words again in the new theme's shades.
    connect(&Look::themeChanges(), &Look::ThemeChanges::changed, this, [this] {
        setColours();
        recolour(states_);
    });
    // Whatever comes into view is coloured before it is painted.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { colourVisible(); });
}

void ReadTextView::setColours() {
    formats_[static_cast<size_t>(State::Learning)].setForeground(Look::themed(Look::readLearning));
    formats_[static_cast<size_t>(State::New)].setForeground(Look::themed(Look::readNew));
    formats_[static_cast<size_t>(State::NotInBank)].setForeground(
        Look::themed(Look::readNotInBank));
}

void ReadTextView::showText(const QString& text, std::shared_ptr<const ReadTextAnalysis> analysis,
                            std::vector<State> states) {
    // A fresh document: clearing a long one would cost a frame of its own.
    auto* fresh = new QTextDocument(this);
    fresh->setUndoRedoEnabled(false);
    fresh->setDocumentLayout(new QPlainTextDocumentLayout(fresh));
    fresh->setDefaultFont(font());
    // The editor would delete a document of its own at once, in this frame: take it off first.
    QTextDocument* old = document();
    const bool ours = old && old->parent() == this;
    if (ours) old->setParent(nullptr);
    setDocument(fresh);
    if (ours) old->deleteLater();
    text_ = text;
    analysis_ = std::move(analysis);
    states_ = std::move(states);
    filled_ = 0;
    nextBlock_ = 0;
    ++generation_;
}

void ReadTextView::recolour(std::vector<State> states) {
    states_ = std::move(states);
    nextBlock_ = 0;
    ++generation_;
}

bool ReadTextView::filling() const {
    return analysis_ && (filled_ < text_.size() || nextBlock_ < document()->blockCount());
}

bool ReadTextView::fillSome(double budgetMs) {
    if (!analysis_) return false;
    QElapsedTimer timer;
    timer.start();
    const auto spent = [&] { return static_cast<double>(timer.nsecsElapsed()) / 1e6; };
    // The text first, a piece at least per slice, leaving time to colour what shows: a screen
    // of text, whatever the budget.
    if (filled_ < text_.size()) {
        // The first slice puts in a screen of text only, so that colouring it fits the slice.
        const bool first = filled_ == 0;
        do {
            appendPiece(first ? kFirstPieceChars : kPieceChars);
        } while (!first && filled_ < text_.size() && spent() < budgetMs * kFillShare);
        colourVisible();
        return true;
    }
    colourVisible();
    QTextBlock block = document()->findBlockByNumber(nextBlock_);
    while (block.isValid() && spent() < budgetMs) {
        if (block.userState() != generation_) colourBlock(block);
        block = block.next();
        ++nextBlock_;
    }
    return filling();
}

void ReadTextView::appendPiece(int chars) {
    int end = std::min<int>(filled_ + chars, static_cast<int>(text_.size()));
    // Cut after a line end where there is one, so that no block is coloured half filled.
    if (end < text_.size()) {
        const qsizetype lineEnd = text_.lastIndexOf(u'\n', end - 1);
        if (lineEnd >= filled_) end = static_cast<int>(lineEnd) + 1;
    }
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // A block the last piece left open grows: colour it again.
    cursor.block().setUserState(-1);
    cursor.insertText(text_.mid(filled_, end - filled_));
    filled_ = end;
}

void ReadTextView::colourVisible() {
    const int bottom = viewport()->height();
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        if (blockBoundingGeometry(block).translated(offset).top() > bottom) break;
        if (block.userState() != generation_) colourBlock(block);
    }
}

QList<QTextLayout::FormatRange> ReadTextView::rangesOf(const QTextBlock& block) const {
    QList<QTextLayout::FormatRange> ranges;
    const int from = block.position();
    const int to = from + block.length();
    const auto& spans = analysis_->spans();
    // The first span that ends after the block's start (a span may run over a line end).
    auto it = std::lower_bound(
        spans.begin(), spans.end(), from,
        [](const ReadTextAnalysis::Span& s, int at) { return s.start + s.length <= at; });
    for (; it != spans.end() && it->start < to; ++it) {
        const State state = states_[static_cast<size_t>(it->entry)];
        if (state == State::Known) continue;
        const int start = std::max(it->start, from);
        const int end = std::min(it->start + it->length, to);
        ranges.append({start - from, end - start, formatOf(state)});
    }
    return ranges;
}

void ReadTextView::colourBlock(QTextBlock block) {
    block.layout()->setFormats(rangesOf(block));
    block.setUserState(generation_);
    document()->markContentsDirty(block.position(), block.length());
}

QString ReadTextView::headwordAt(int position) const {
    if (!analysis_) return {};
    const int span = analysis_->spanAt(position);
    if (span < 0) return {};
    const ReadTextAnalysis::Entry& e =
        analysis_
            ->entries()[static_cast<size_t>(analysis_->spans()[static_cast<size_t>(span)].entry)];
    return e.kind == ReadTextAnalysis::Kind::Headword ? e.word : QString();
}

void ReadTextView::mousePressEvent(QMouseEvent* event) {
    pressedAt_ = event->position().toPoint();
    QPlainTextEdit::mousePressEvent(event);
}

void ReadTextView::mouseReleaseEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    if (event->button() != Qt::LeftButton || (at - pressedAt_).manhattanLength() > kTapSlop) return;
    const QTextCursor cursor = cursorForPosition(at);
    // The position before the character under the pointer, or after the last one of a line.
    QString word = headwordAt(cursor.position());
    if (word.isEmpty() && cursor.position() > 0) word = headwordAt(cursor.position() - 1);
    if (!word.isEmpty()) emit wordChosen(word);
}

void ReadTextView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const int at = textCursor().position();
        QString word = headwordAt(at);
        if (word.isEmpty() && at > 0) word = headwordAt(at - 1);
        if (!word.isEmpty()) emit wordChosen(word);
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ReadTextView::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    if (analysis_) colourVisible();
}
