/*
 * Calls the speech activity through Qt's meta-object system, which finds its methods by name at
 * run time. The first object to awake claims the static instance and initialises the plug-in, and
 * another one has the scene destroy it. Speaking and pronunciation both look up the current
 * activity, connect to its failure signal and then call it directly in the caller's thread.
 */
#include "shell/PluginScript.h"

#include <QMetaObject>

#include "platform/Log.h"
#include "platform/Scene.h"

using namespace Qt::StringLiterals;

// A QPointer turns null when its object is destroyed, so a bridge that awakes later can take the
// place.
QPointer<PluginScript> PluginScript::instance;

PluginScript::PluginScript(Scene& scene, QWidget* host) : Component(scene, host) {}

PluginScript::~PluginScript() = default;

void PluginScript::awake() {
    if (instance.isNull()) {
        instance = this;
        startPlugin();
    } else if (instance != this) {
        scene().destroy(this);
    }
}

void PluginScript::startPlugin() {
    Activity* activity = scene().currentActivity();
    if (!activity) return;
    QMetaObject::invokeMethod(activity, "initPlugin", Qt::DirectConnection);
}

void PluginScript::initPlugin() {
    Activity* activity = scene().currentActivity();
    if (!activity) {
        qCWarning(lcSpeech) << "No speech activity; initPlugin is skipped";
        return;
    }
    QMetaObject::invokeMethod(activity, "initPlugin", Qt::DirectConnection);
}

void PluginScript::speak(const QString& text, const QString& language, float rate) {
    Activity* activity = scene().currentActivity();
    if (!activity) {
        qCWarning(lcSpeech) << "No speech activity; nothing is spoken";
        return;
    }
    // Comes before the call, so that a failure signalled while speak is still running already has
    // a receiver.
    listenTo(activity);
    QMetaObject::invokeMethod(activity, "speak", Qt::DirectConnection, Q_ARG(QString, text),
                              Q_ARG(QString, language), Q_ARG(float, rate));
}

QString PluginScript::phonemes(const QString& text, const QString& language) {
    Activity* activity = scene().currentActivity();
    if (!activity) return {};
    listenTo(activity);
    QString ipa;
    if (!QMetaObject::invokeMethod(activity, "phonemes", Qt::DirectConnection,
                                   Q_RETURN_ARG(QString, ipa), Q_ARG(QString, text),
                                   Q_ARG(QString, language)))
        return {};
    return ipa;
}

void PluginScript::listenTo(Activity* activity) {
    // Connecting the same activity again would deliver each of its failures twice.
    if (listened_ == activity) return;
    if (listened_) disconnect(listened_, nullptr, this, nullptr);
    listened_ = activity;
    connect(activity, &Activity::speechUnavailable, this, &PluginScript::speechUnavailable);
}
