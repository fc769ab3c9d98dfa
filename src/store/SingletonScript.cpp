#include "store/SingletonScript.h"

#include "platform/Scene.h"

QPointer<SingletonScript> SingletonScript::instance;

const QColor SingletonScript::app_color(11, 116, 196, 255);
const QColor SingletonScript::COLOR_LEARNED_C(0, 0, 0, 255);
const QColor SingletonScript::COLOR_LEARNING_C(227, 141, 20, 255);
const QColor SingletonScript::COLOR_NEW_C(227, 55, 19, 255);
const QString SingletonScript::COLOR_LEARNED = QStringLiteral("#000000");
const QString SingletonScript::COLOR_LEARNING = QStringLiteral("#e38d14");
const QString SingletonScript::COLOR_NEW = QStringLiteral("#e33714");

SingletonScript::SingletonScript(Scene& scene, QWidget* host) : Component(scene, host) {}

SingletonScript::~SingletonScript() = default;

void SingletonScript::awake() {
    if (instance.isNull()) {
        instance = this;
        initStore();
    } else if (instance != this) {
        scene().destroy(this);
    }
}

void SingletonScript::initStore() {
    connectionString = QStringLiteral("URI=file:") + databasePath();
}

QString SingletonScript::databasePath() const {
    return scene().paths().dataFile(QStringLiteral("ENGLISH"));
}
