#pragma once

#include <functional>

// How a long step of reading a text reports how far it is: called now and then with the share
// done (0..1); returning false asks the step to stop where it is.
using ReadTextProgress = std::function<bool(double done)>;

// Calls `progress` when there is one; true when the step may go on.
inline bool goOn(const ReadTextProgress& progress, double done) {
    return !progress || progress(done);
}
