#pragma once

#include <QObject>
#include <QString>

// The platform side of speech, called by method name through the meta-object system, as the
// phone build calls its native activity: "initPlugin" () and "speak" (text, language, rate).
class Activity : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Activity)

public:
    Activity() = default;
    ~Activity() override = default;

    Q_INVOKABLE virtual void initPlugin() = 0;
    Q_INVOKABLE virtual void speak(const QString& text, const QString& language, float rate) = 0;
};
