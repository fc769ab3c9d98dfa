#pragma once

#include <QPointer>
#include <QString>

#include "platform/Activity.h"
#include "platform/Component.h"
#include "platform/SpeechBridge.h"

// The bridge to the platform's speech activity: it initialises the speech plug-in once, when the
// first bridge is created, and forwards every speech request as one call of the activity's
// "speak" method by name (QMetaObject::invokeMethod), as the phone build calls its native
// activity. The activity is looked up afresh on every call; a second bridge destroys itself at
// creation. It also asks the activity for a text's pronunciation ("phonemes", by name too) and
// passes on the activity's word that speech cannot be heard (speechUnavailable).
class PluginScript final : public Component, public SpeechBridge {
    Q_OBJECT

public:
    explicit PluginScript(Scene& scene, QWidget* host = nullptr);
    ~PluginScript() override;

    void awake() override;

    static QPointer<PluginScript> instance;

    // Calls the activity's "speak" with the three values unchanged.
    void speak(const QString& text, const QString& language, float rate) override;
    // Calls the activity's "initPlugin" again.
    void initPlugin();
    // The activity's "phonemes" of `text`: its pronunciation in IPA, or "" when there is none.
    QString phonemes(const QString& text, const QString& language);

signals:
    // Speech cannot be heard, and why ("no sound device").
    void speechUnavailable(const QString& reason);

private:
    void startPlugin();
    // Listens to the activity's failures, once per activity.
    void listenTo(Activity* activity);

    QPointer<Activity> listened_;
};
