/*
 * Tries the word store once in start() and the speech bridge on each click, looking both up in the
 * scene at the moment of use, so a scene that lacks one simply skips that step.
 */
#include "tools/TestScript.h"

#include <QAbstractButton>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "shell/PluginScript.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

TestScript::TestScript(Scene& scene, QAbstractButton* button)
    : Component(scene, button), button_(button) {}

void TestScript::start() {
    connect(button_, &QAbstractButton::clicked, this, &TestScript::click);
    if (auto* store = scene().find<SingletonScript>()) {
        const WordQuery anyWord{.word = QString(),
                                .level = -1,
                                .learnt = -1,
                                .list = -1,
                                .year = -1,
                                .month = -1,
                                .day = -1,
                                .limit = 1,
                                .randomOrder = true,
                                .scheduledOnly = false};
        // With a limit of 1 this becomes 0 or 1; the initial -1 stays when the scene has no store,
        // so "not run" differs from "found nothing".
        wordsRead_ = static_cast<int>(store->select_words(anyWord).size());
        qCDebug(lcTools) << "Test query read" << wordsRead_ << "word(s)";
    }
}

void TestScript::click() {
    if (auto* plugin = scene().find<PluginScript>()) plugin->speak(u"lalala"_s, u"en"_s, 0.1f);
}
