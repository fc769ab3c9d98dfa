#include "calendar/RowFeed.h"

#include <algorithm>

#include <QLayout>

#include "platform/Container.h"

void RowFeed::start(Container* container, const QList<WordPtr>& words, qsizetype atOnce) {
    container_ = container;
    words_ = words;
    next_ = 0;
    container->hide();
    feed(atOnce);
    container->show();
}

void RowFeed::feed(qsizetype count) {
    count = std::min(count, left());
    if (count <= 0) return;
    // One layout pass for the whole batch instead of one per row.
    QLayout* layout = container_->layout();
    layout->setEnabled(false);
    for (qsizetype i = 0; i < count; ++i) {
        QWidget* row = makeRow_(container_, words_.at(next_++));
        // Styled at once, with the rest of the batch's work.
        row->ensurePolished();
    }
    layout->setEnabled(true);
    layout->invalidate();
    if (left() == 0) {
        container_ = nullptr;
        words_.clear();
        next_ = 0;
    }
}
