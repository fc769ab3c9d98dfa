#pragma once

#include <array>
#include <memory>
#include <vector>

#include <QPlainTextEdit>
#include <QPoint>
#include <QTextCharFormat>
#include <QTextLayout>

#include "read/ReadTextAnalysis.h"
#include "read/ReadTextCoverage.h"

// The text being read, each running word in its state's colour (ReadTextCoverage::State); a
// tap on a headword, or Enter with the cursor in one, asks for its card (wordChosen).
//
// A long text never stalls a frame: showText() only starts, and fillSome() does the work in
// slices of a time budget, frame after frame. It first puts in the text (in pieces cut at line
// ends), then colours it block by block: the blocks on screen first in every slice, then the
// others in order. recolour() repaints with new states the same way, without touching the text.
// The colours are the blocks' layout formats, so they cost the document nothing to change.
class ReadTextView final : public QPlainTextEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReadTextView)

public:
    using State = ReadTextCoverage::State;

    explicit ReadTextView(QWidget* parent = nullptr);

    // Starts showing `text` (the analysed text) with the state of every entry of `analysis`.
    void showText(const QString& text, std::shared_ptr<const ReadTextAnalysis> analysis,
                  std::vector<State> states);
    void recolour(std::vector<State> states);
    // Does up to `budgetMs` of the filling and colouring; true while some is left.
    bool fillSome(double budgetMs);
    bool filling() const;
    // The characters of the text in the view so far.
    int filledLength() const { return filled_; }

    // The headword at a position of the text, or "" when no headword's running word is there.
    QString headwordAt(int position) const;
    // The format a state's words are drawn in (none for known words).
    const QTextCharFormat& formatOf(State state) const {
        return formats_[static_cast<size_t>(state)];
    }
    // Characters put into the document per piece, and in the first one (more than a screen).
    static constexpr int kPieceChars = 8192;
    static constexpr int kFirstPieceChars = 4096;

signals:
    void wordChosen(const QString& headword);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void appendPiece(int chars);
    // Colours the blocks on screen that are not yet.
    void colourVisible();
    void colourBlock(QTextBlock block);
    QList<QTextLayout::FormatRange> rangesOf(const QTextBlock& block) const;

    // The state colours of the formats, in the theme shown.
    void setColours();
    std::array<QTextCharFormat, ReadTextCoverage::kStates> formats_;
    QString text_;
    std::shared_ptr<const ReadTextAnalysis> analysis_;
    std::vector<State> states_;
    int filled_ = 0;
    // Blocks coloured with the current states carry this as their user state.
    int generation_ = 0;
    // The next block of the colouring in order (its number).
    int nextBlock_ = 0;
    QPoint pressedAt_;
};
