#pragma once

#include <functional>

#include <QList>
#include <QWidget>

#include "store/Word.h"

class Container;

// The rows of one word list, made in stages: a rebuild makes at once the rows that fill the
// list's visible part, and the rest follow a batch at a time (the calendar feeds one batch per
// frame), so that no frame waits for a long list. Each batch is styled and laid out in one pass.
class RowFeed final {
public:
    // Makes the row of `word` as the last child of `container` and returns the row's widget.
    using MakeRow = std::function<QWidget*(Container* container, const WordPtr& word)>;

    explicit RowFeed(MakeRow makeRow) : makeRow_(std::move(makeRow)) {}

    // Starts the rows of `words` in `container` (which the caller has emptied) and makes the
    // first `atOnce` of them now, while the container is hidden: they are styled and laid out
    // once, when it shows again. The rows of an earlier start still to make are dropped.
    void start(Container* container, const QList<WordPtr>& words, qsizetype atOnce);
    // Makes up to `count` more rows.
    void feed(qsizetype count);
    // The number of rows still to make.
    qsizetype left() const { return words_.size() - next_; }

private:
    MakeRow makeRow_;
    Container* container_ = nullptr;
    QList<WordPtr> words_;
    qsizetype next_ = 0;
};
