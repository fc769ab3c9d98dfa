#include <QApplication>

#include "platform/Scene.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Wordhoard"));
    Scene scene;
    scene.window()->resize(420, 860);
    scene.window()->show();
    scene.startFrameLoop();
    return QApplication::exec();
}
