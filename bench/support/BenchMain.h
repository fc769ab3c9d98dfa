#pragma once

// What the benchmark programs that drive the whole app share: their main, and the figures they
// report of a series of frames.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QApplication>
#include <QLoggingCategory>
#include <benchmark/benchmark.h>

namespace bench {

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

inline double maximum(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// The main of a benchmark program on the app: the offscreen platform, a QApplication, the app's
// info logging off, then an `App` made by `setUp` (after the QApplication, and destroyed before
// it), reachable through `theApp` while the benchmarks run. `instead`, when given and it returns
// a value, runs in place of the benchmarks (a program's own option, such as writing screenshots).
template <typename App>
int runOnApp(int argc, char** argv, App*& theApp, bool (*setUp)(App&),
             const std::function<std::optional<int>(App&)>& instead = {}) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("wordhoard.*.info=false"));
    auto app = std::make_unique<App>();
    if (!setUp(*app)) {
        std::fprintf(stderr, "Cannot set up the app on the bank from %s\n", WORDHOARD_SOURCE_DIR);
        return 1;
    }
    theApp = app.get();
    int result = 0;
    if (const std::optional<int> done = instead ? instead(*app) : std::nullopt) {
        result = *done;
    } else {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    theApp = nullptr;
    return result;
}

}  // namespace bench
