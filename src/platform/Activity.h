#pragma once

#include <QObject>
#include <QString>

// The platform side of speech, called by method name through the meta-object system, as the
// phone build calls its native activity: "initPlugin" (), "speak" (text, language, rate) and
// "phonemes" (text, language), which returns the text's pronunciation in IPA, or "" when the
// platform cannot tell. When speech cannot be heard (no sound device, a synthesis that failed)
// the activity says why with speechUnavailable, on the thread the activity lives in.
class Activity : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Activity)

public:
    Activity() = default;
    ~Activity() override = default;

    Q_INVOKABLE virtual void initPlugin() = 0;
    Q_INVOKABLE virtual void speak(const QString& text, const QString& language, float rate) = 0;
    Q_INVOKABLE virtual QString phonemes(const QString& text, const QString& language) {
        Q_UNUSED(text);
        Q_UNUSED(language);
        return {};
    }

signals:
    void speechUnavailable(const QString& reason);
};
