#pragma once

#include <algorithm>

#include <QList>
#include <QString>
#include <QVariantList>

#include "platform/Activity.h"

// A speech activity that records every call by name and arguments instead of speaking; it
// makes up a pronunciation for every text.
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
        if (!unavailable.isEmpty()) emit speechUnavailable(unavailable);
    }
    // A made-up pronunciation: the text's letters reversed between two colons.
    QString phonemes(const QString& text, const QString& language) override {
        phonemesAsked.append({QStringLiteral("phonemes"), {text, language}});
        QString reversed = text;
        std::reverse(reversed.begin(), reversed.end());
        return text.isEmpty() ? QString() : QStringLiteral(":") + reversed + QStringLiteral(":");
    }

    // When set, every speak says that speech cannot be heard, with this reason.
    QString unavailable;
    QList<Call> calls;
    // The "phonemes" calls, apart from the calls that make sound.
    QList<Call> phonemesAsked;
};
