/*
 * Draws a horizontal bar split into coloured segments, each as wide as its state's share of the
 * text. setCoverage copies the shares, describes them for screen readers and asks for a repaint;
 * painting uses only the copies, so the coverage object need not outlive the call.
 */
#include "read/ReadCoverageBar.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include "platform/Look.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kRadius = 7;
const QColor kTrack{0xe6, 0xea, 0xef};
const QColor kNotInBank{0xb4, 0xbc, 0xc5};

}  // namespace

ReadCoverageBar::ReadCoverageBar(QWidget* parent) : QWidget(parent) {
    setObjectName(u"coverage_bar"_s);
    setAccessibleName(tr("What you know of the text"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QColor ReadCoverageBar::colorOf(ReadTextCoverage::State state) {
    switch (state) {
        case ReadTextCoverage::State::Known:
            return Look::readKnown;
        case ReadTextCoverage::State::Learning:
            return SingletonScript::COLOR_LEARNING_C;
        case ReadTextCoverage::State::New:
            return SingletonScript::COLOR_NEW_C;
        case ReadTextCoverage::State::NotInBank:
            break;
    }
    // Reached by NotInBank, and by a value outside the enum.
    return kNotInBank;
}

// `share` is a fraction: 0.256 becomes 25.6, written with the locale's decimal mark.
QString ReadCoverageBar::percent(double share) {
    // A no-break space: the sign stays with its number.
    return QLocale().toString(share * 100, 'f', 1) + u"\u00a0%"_s;
}

void ReadCoverageBar::setCoverage(const ReadTextCoverage& coverage) {
    using State = ReadTextCoverage::State;
    for (int s = 0; s < ReadTextCoverage::kStates; ++s)
        shares_[static_cast<size_t>(s)] = coverage.share(static_cast<State>(s));
    setAccessibleDescription(tr("%1 known, %2 learning, %3 new, %4 not in the word bank")
                                 .arg(percent(share(State::Known)), percent(share(State::Learning)),
                                      percent(share(State::New)),
                                      percent(share(State::NotInBank))));
    update();
}

void ReadCoverageBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the antialiased edge inside the widget.
    const QRectF bar = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath clip;
    clip.addRoundedRect(bar, kRadius, kRadius);
    painter.setClipPath(clip);
    // The track stays visible wherever the shares add up to less than 1.
    painter.fillRect(bar, kTrack);
    double x = bar.left();
    for (int s = 0; s < ReadTextCoverage::kStates; ++s) {
        // With a bar 200 wide, shares of 0.5, 0.3 and 0.2 give widths 100, 60 and 40, starting 0,
        // 100 and 160 from its left edge.
        const double w = bar.width() * shares_[static_cast<size_t>(s)];
        painter.fillRect(QRectF(x, bar.top(), w, bar.height()),
                         colorOf(static_cast<ReadTextCoverage::State>(s)));
        x += w;
    }
}
