#include <QApplication>
#include <QCommandLineParser>
#include <QEvent>
#include <QFile>
#include <QTimer>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "shell/AppScene.h"

using namespace Qt::StringLiterals;

namespace {

// Quits the app once the window has painted a frame after the scene's first tick.
class FirstFrameExit final : public QObject {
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

void loadStyleSheet(QApplication& app) {
    QFile file(u":/style.qss"_s);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcApp) << "Cannot read the stylesheet:" << file.errorString();
        return;
    }
    app.setStyleSheet(QString::fromUtf8(file.readAll()));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Wordhoard"_s);
    QApplication::setApplicationVersion(QStringLiteral(WORDHOARD_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Wordhoard, an English vocabulary trainer."_s);
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataDir(
        u"data-dir"_s,
        u"Keep the word database and preferences in <dir> instead of the app-data folder."_s,
        u"dir"_s);
    const QCommandLineOption exitAfterFirstFrame(
        u"exit-after-first-frame"_s, u"Start, paint the first frame and exit."_s);
    parser.addOption(dataDir);
    parser.addOption(exitAfterFirstFrame);
    parser.process(app);

    loadStyleSheet(app);
    Scene scene(parser.value(dataDir));
    // The desktop speech activity goes here once EspeakActivity is in the tree:
    // scene.setActivity(std::make_unique<EspeakActivity>());
    AppScene built(scene);

    QWidget* window = scene.window();
    window->resize(420, 860);
    // The first frame runs before the window shows, so its first paint is already the home screen.
    scene.tick(0);
    if (parser.isSet(exitAfterFirstFrame)) {
        new FirstFrameExit(scene, &app);
        window->update();
    }
    window->show();
    scene.startFrameLoop();
    return QApplication::exec();
}
