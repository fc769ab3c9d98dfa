/*
 * Moves a review interval to a day within a small range around it, picked by a number hashed from
 * the word and its review count, so the same review gets the same draw each time.
 */
#include "memory/Fuzz.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <QByteArray>
#include <QCryptographicHash>

namespace {

struct Band {
    double start;
    double end;
    double factor;
};

constexpr Band kBands[] = {{2.5, 7.0, 0.15}, {7.0, 20.0, 0.10}, {20.0, 1e300, 0.05}};

}  // namespace

double Fuzz::draw(const QString& word, int reviewCount) {
    QByteArray key = word.toUtf8();
    // The separator keeps a word ending in digits from running into the count.
    key.append('\0');
    key.append(QByteArray::number(reviewCount));
    const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha256);
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | static_cast<std::uint8_t>(digest.at(i));
    // The top 53 bits fill a double exactly and give a value from 0 up to but not including 1.
    return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

Fuzz::Range Fuzz::range(int interval, int elapsedDays, int maxInterval) {
    double delta = 1.0;
    // Each band adds its share of the days inside it: 10 gives 1 + 0.675 + 0.3 = 1.975, so the
    // range is 8 to 12.
    for (const Band& band : kBands)
        delta += band.factor * std::max(std::min<double>(interval, band.end) - band.start, 0.0);
    const int capped = std::min(interval, maxInterval);
    int min = std::max(2, static_cast<int>(std::round(capped - delta)));
    const int max = std::min(static_cast<int>(std::round(capped + delta)), maxInterval);
    if (capped > elapsedDays) min = std::max(min, elapsedDays + 1);
    // The elapsed-days floor can pass max; max then wins.
    return {std::min(min, max), max};
}

int Fuzz::apply(int interval, int elapsedDays, int maxInterval, double draw) {
    if (interval < 2.5) return interval;
    const Range r = range(interval, elapsedDays, maxInterval);
    // The + 1 gives both ends a full share: 0.5 over 8 to 12 gives 10.
    return static_cast<int>(std::floor(draw * (r.max - r.min + 1) + r.min));
}
