#pragma once

#include <QRandomGenerator>

// Seedable random numbers: uniform floats in a closed range, ints in a half-open range.
class Random final {
public:
    explicit Random(quint32 seed = QRandomGenerator::global()->generate()) : gen_(seed) {}

    void seed(quint32 seed) { gen_.seed(seed); }
    // Uniform in [min, max].
    float range(float min, float max);
    // Uniform in [min, maxExclusive); min when the range is empty.
    int range(int min, int maxExclusive);

private:
    QRandomGenerator gen_;
};
