#pragma once

#include <memory>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "store/SingletonScript.h"
#include "support/FixtureBank.h"

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The headwords of query results, in their order.
inline QStringList headwords(const QList<WordPtr>& words) {
    QStringList out;
    for (const WordPtr& w : words) out.append(w->WORD);
    return out;
}

inline QByteArray seedBytes() { return fileBytes(QStringLiteral(":/ENGLISH")); }

// A store on its own small word bank in a temporary data folder. The scene (and with it the
// store, and so SingletonScript::instance) dies at the end of every test.
class StoreTest : public ::testing::Test {
public:
    // The bank most tests use: three capitalisation cases for the sort, words in every state.
    static FixtureBank standardBank() {
        using namespace Qt::StringLiterals;
        FixtureBank bank;
        bank.rows = {
            {u"cherry"_s, 2},
            {u"Banana"_s, 1},
            {u"apple"_s, 0},
            {u"go"_s, 0},
            {u"home"_s, 0, u"type>>noun\nmeaning>>n. where one lives"_s, 1},
            {u"red"_s, 0, u"type>>adjective\nmeaning>>adj. the colour of blood"_s, 0, 1},
            {u"sweet"_s, 1, u"type>>adjective\nmeaning>>adj. like sugar"_s, 0, 0, 2024, 3, 9},
            {u"skin"_s, 2, u"type>>noun\nmeaning>>n. the outer layer"_s, 1, 0, 2024, 3, 9},
            {u"co"_s, 1},
            {u"fruit"_s, 0},
        };
        bank.lists = {u"Colours"_s};
        return bank;
    }

protected:
    void TearDown() override { closeStore(); }

    // Writes `bank` into the data folder and creates the scene with its store.
    void openStore(const FixtureBank& bank) {
        bank.writeTo(dir.path());
        openStoreOnFolder();
    }

    // Creates the scene and its store on whatever the data folder holds, and runs the check
    // the app runs after its first frame.
    void openStoreOnFolder() {
        openStoreBeforeFirstFrame();
        store->checkBankThoroughly();
    }
    // The store as it is before the app's first frame: only the cheap checks have run.
    void openStoreBeforeFirstFrame() {
        scene = std::make_unique<Scene>(dir.path());
        scene->clock().setFixed(now);
        store = scene->add<SingletonScript>();
        ASSERT_NE(store, nullptr);
    }

    void closeStore() {
        store = nullptr;
        scene.reset();
    }

    QString dbPath() const { return dir.filePath(QStringLiteral("ENGLISH")); }

    QTemporaryDir dir;
    QDateTime now{QDate(2025, 1, 2), QTime(3, 4, 5)};
    std::unique_ptr<Scene> scene;
    SingletonScript* store = nullptr;
};
