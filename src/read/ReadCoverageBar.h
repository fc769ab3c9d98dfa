#pragma once

#include <array>

#include <QWidget>

#include "read/ReadTextCoverage.h"

// A bar of the shares of a text's running words known, learning, new and not in the bank, in
// that order, each in its state's colour. Its accessible name and description say the shares
// in words, as the legend beside it does.
class ReadCoverageBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReadCoverageBar)

public:
    explicit ReadCoverageBar(QWidget* parent = nullptr);

    void setCoverage(const ReadTextCoverage& coverage);
    double share(ReadTextCoverage::State state) const {
        return shares_[static_cast<size_t>(state)];
    }
    // The colour of a state's part of the bar.
    static QColor colorOf(ReadTextCoverage::State state);
    // "92.4 %": a share as the bar's texts write it.
    static QString percent(double share);

    QSize sizeHint() const override { return {240, 14}; }
    QSize minimumSizeHint() const override { return {60, 14}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<double, ReadTextCoverage::kStates> shares_{};
};
