#include <cstdio>
#include <functional>
#include <memory>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "app/Assembly.h"
#include "app/SingleInstance.h"
#include "platform/EspeakActivity.h"
#include "platform/Log.h"
#include "platform/Module.h"
#include "platform/Paths.h"
#include "platform/Scene.h"
#include "progress/ChartPlot.h"
#include "read/ZipArchive.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

namespace {

// Watches for the first frame the window paints after the scene's first tick and runs `then`
// once, right after that paint.
class FirstFrame final : public QObject {
    Q_DISABLE_COPY_MOVE(FirstFrame)

public:
    FirstFrame(Scene& scene, std::function<void()> then, QObject* parent)
        : QObject(parent), scene_(scene), then_(std::move(then)) {
        scene_.window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && watched == scene_.window() && event->type() == QEvent::Paint &&
            scene_.framesRun() > 0) {
            done_ = true;
            QTimer::singleShot(0, this, then_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Scene& scene_;
    std::function<void()> then_;
    bool done_ = false;
};

// Exit codes of --exit-after-first-frame besides 0.
constexpr int kExitNoUsableBank = 1;
constexpr int kExitAnotherCopyRuns = 2;

struct Options {
    QString dataDir;
    bool exitAfterFirstFrame = false;
    bool developer = false;
    bool checkModules = false;
};

// Loads every module of the app and says on the output whether each loaded; 0 when all did.
int checkModules() {
    struct Part {
        const char* name;
        const char* entry;
    };
    int failed = 0;
    for (const Part& part :
         {Part{kZipModule, kZipOpenSymbol}, Part{kChartsModule, kChartsPlotSymbol}}) {
        QString why;
        const bool loaded = Module::symbol(part.name, part.entry, &why) != nullptr;
        std::printf("module %s: %s\n", part.name, loaded ? "loaded" : qPrintable(why));
        failed += loaded ? 0 : 1;
    }
    return failed == 0 ? 0 : 1;
}

// Reads the command line with a bare QCoreApplication, so that --help and --version work
// without a display.
Options parseCommandLine(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Wordhoard, an English vocabulary trainer."_s);
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataDir(
        u"data-dir"_s,
        u"Keep the word database and preferences in <dir> instead of the app-data folder."_s,
        u"dir"_s);
    const QCommandLineOption exitAfterFirstFrame(u"exit-after-first-frame"_s,
                                                 u"Start, paint the first frame and exit."_s);
    const QCommandLineOption developer(u"developer"_s,
                                       u"Show the developer's speech test in Settings."_s);
    const QCommandLineOption modules(
        u"check-modules"_s, u"Load the app's modules, say whether each loaded, and exit."_s);
    parser.addOption(dataDir);
    parser.addOption(exitAfterFirstFrame);
    parser.addOption(developer);
    parser.addOption(modules);
    parser.process(app);
    return {parser.value(dataDir), parser.isSet(exitAfterFirstFrame), parser.isSet(developer),
            parser.isSet(modules)};
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(u"Wordhoard"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(WORDHOARD_VERSION));
    const Options options = parseCommandLine(argc, argv);
    if (options.checkModules) return checkModules();

    QApplication app(argc, argv);
    // Names the desktop entry, which Wayland compositors and X11 docks match the window with.
    QGuiApplication::setDesktopFileName(QStringLiteral(WORDHOARD_APP_ID));
    const QString dataDir = Paths::resolve(options.dataDir);
    SingleInstance single(dataDir);
    if (single.claim() == SingleInstance::Role::Second) {
        qCWarning(lcApp).noquote()
            << u"Another copy of Wordhoard is running on the data folder %1; "
               u"it was asked to show its window"_s.arg(QDir::toNativeSeparators(dataDir));
        return options.exitAfterFirstFrame ? kExitAnotherCopyRuns : 0;
    }

    Scene scene(dataDir);
    // Before the scene is built: the speech bridge initialises the activity at its creation.
    scene.setActivity(std::make_unique<EspeakActivity>());
    AppScene built(scene, options.developer);

    QWidget* window = scene.window();
    window->resize(420, 860);
    QObject::connect(&single, &SingleInstance::raiseRequested, window, [window] {
        window->show();
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window->raise();
        window->activateWindow();
    });
    // The first frame runs before the window shows, so its first paint is already the home screen.
    scene.tick(0);
    // The page-by-page check of the bank would delay the first frame; it runs right after it.
    new FirstFrame(
        scene,
        [&built, exit = options.exitAfterFirstFrame] {
            // What start-up benchmarks wait for: the first frame is on the screen.
            if (exit) {
                std::fputs("first frame painted\n", stdout);
                std::fflush(stdout);
            }
            if (built.store) built.store->checkBankThoroughly();
            if (!exit) return;
            const bool usable = built.store && built.store->bankProblem().isEmpty();
            if (!usable)
                qCWarning(lcApp).noquote()
                    << u"No usable word database: "_s +
                           (built.store ? built.store->bankProblem() : u"no word store"_s);
            QApplication::exit(usable ? 0 : kExitNoUsableBank);
        },
        &app);
    window->show();
    scene.startFrameLoop();
    return QApplication::exec();
}
