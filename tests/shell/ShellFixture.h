#pragma once

#include <QApplication>

#include "card/WordScript.h"
#include "platform/Stage.h"
#include "shell/HomeScript.h"
#include "shell/MessageScript.h"
#include "shell/SettingsScript.h"
#include "shell/WebSiteScript.h"
#include "store/SingletonScript.h"
#include "support/AppFixture.h"

// The level-0 words: 3 not learnt and 1 learnt; level 1: 1 not learnt and 2 learnt; no level-2
// word at all.
inline FixtureBank countsBank() {
    FixtureBank bank;
    bank.rows = {
        {.word = QStringLiteral("apple"), .level = 0, .learnt = 1},
        {.word = QStringLiteral("bread"), .level = 0},
        {.word = QStringLiteral("cat"), .level = 0, .list = 1},
        {.word = QStringLiteral("dog"), .level = 0, .year = 2026, .month = 12, .day = 1},
        {.word = QStringLiteral("eagle"), .level = 1, .learnt = 1},
        {.word = QStringLiteral("fog"), .level = 1, .learnt = 1},
        {.word = QStringLiteral("grape"), .level = 1},
    };
    bank.lists = {QStringLiteral("Animals")};
    return bank;
}

// The shell's tests: the whole app on the counts bank, after its first frame.
class ShellTest : public AppFixture {
protected:
    void SetUp() override { build(countsBank()); }
};
