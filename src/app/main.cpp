#include <memory>

#include <QApplication>
#include <QCommandLineParser>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "app/Assembly.h"
#include "platform/EspeakActivity.h"
#include "platform/Scene.h"

using namespace Qt::StringLiterals;

namespace {

// Quits the app once the window has painted a frame after the scene's first tick.
class FirstFrameExit final : public QObject {
    Q_DISABLE_COPY_MOVE(FirstFrameExit)

public:
    FirstFrameExit(Scene& scene, QObject* parent) : QObject(parent), scene_(scene) {
        scene_.window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && watched == scene_.window() && event->type() == QEvent::Paint &&
            scene_.framesRun() > 0) {
            done_ = true;
            QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Scene& scene_;
    bool done_ = false;
};

struct Options {
    QString dataDir;
    bool exitAfterFirstFrame = false;
    bool developer = false;
};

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
    parser.addOption(dataDir);
    parser.addOption(exitAfterFirstFrame);
    parser.addOption(developer);
    parser.process(app);
    return {parser.value(dataDir), parser.isSet(exitAfterFirstFrame), parser.isSet(developer)};
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(u"Wordhoard"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(WORDHOARD_VERSION));
    const Options options = parseCommandLine(argc, argv);

    QApplication app(argc, argv);
    Scene scene(options.dataDir);
    // Before the scene is built: the speech bridge initialises the activity at its creation.
    scene.setActivity(std::make_unique<EspeakActivity>());
    AppScene built(scene, options.developer);

    QWidget* window = scene.window();
    window->resize(420, 860);
    // The first frame runs before the window shows, so its first paint is already the home screen.
    scene.tick(0);
    if (options.exitAfterFirstFrame) new FirstFrameExit(scene, &app);
    window->show();
    scene.startFrameLoop();
    return QApplication::exec();
}
