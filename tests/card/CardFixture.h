#pragma once

#include <memory>
#include <ostream>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "card/WordScript.h"
#include "platform/Scene.h"
#include "shell/AppScene.h"
#include "shell/HomeScript.h"
#include "store/SingletonScript.h"
#include "support/FixtureBank.h"
#include "support/RecordingActivity.h"

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// The app's scene on a fixture bank, with the speech bridge on a recording activity, shown and
// started (the home screen is up and the card hidden).
class CardFixture : public ::testing::Test {
protected:
    CardFixture();
    ~CardFixture() override;

    void build(const FixtureBank& bank);

    // Opens a word the way every screen does, through the home controller.
    void open(const QString& word);
    // Runs the layout and deletion requests that a rebuild of the card posted.
    static void settle();

    QString dbPath() const { return dir.path() + QStringLiteral("/ENGLISH"); }
    StoredWord stored(const QString& word) const { return readStoredWord(dbPath(), word); }
    QStringList historyWords() const;
    // The visible state of a widget, relative to the window.
    bool shown(const QWidget* widget) const;

    QTemporaryDir dir;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<AppScene> app;
    SingletonScript* store = nullptr;
    HomeScript* home = nullptr;
    RecordingActivity* activity = nullptr;
    QWidget* panel = nullptr;
    WordScript* card = nullptr;
};

// Three words in every state, with one list, for the tests that need just a few words.
FixtureBank smallBank();
