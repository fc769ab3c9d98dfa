#include "platform/Random.h"

float Random::range(float min, float max) {
    if (max <= min) return min;
    const double unit = static_cast<double>(gen_.generate()) / 4294967295.0;  // [0, 1]
    return static_cast<float>(min + (max - min) * unit);
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return static_cast<int>(
        gen_.bounded(static_cast<qint64>(min), static_cast<qint64>(maxExclusive)));
}
