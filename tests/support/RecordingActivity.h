#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include "platform/Activity.h"

// A speech activity that records every call by name and arguments instead of speaking.
class RecordingActivity final : public Activity {
    Q_OBJECT

public:
    struct Call {
        QString method;
        QVariantList args;
    };

    void initPlugin() override { calls.append({QStringLiteral("initPlugin"), {}}); }
    void speak(const QString& text, const QString& language, float rate) override {
        calls.append({QStringLiteral("speak"), {text, language, rate}});
    }

    QList<Call> calls;
};
