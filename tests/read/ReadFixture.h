#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "read/ReadTextAnalysis.h"
#include "read/ReadTextLexicon.h"
#include "store/SingletonScript.h"
#include "support/AppFixture.h"
#include "support/FixtureBank.h"

// A word bank with the tables reading a text uses: inflected forms, function words and ranks.
struct ReadBank {
    FixtureBank bank;
    struct Form {
        QString form, word, pos;
    };
    std::vector<Form> forms;
    std::vector<std::pair<QString, QString>> functionWords;  // form, base
    std::vector<std::pair<QString, int>> ranks;
    bool withTables = true;  // false: an older bank without any of the three

    void writeTo(const QString& dataDir) const;
};

// The bank of the reading tests. Headwords: go, mouse, good, well, better, stop, hope, find,
// found, read, meet, cat, dog, child, email, well-being, something, leaf, leave, apple; learnt:
// cat; learning: dog (list "Pets", 1), apple (scheduled). Forms: went/goes -> go, mice -> mouse,
// better -> good and well, stopped -> stop, hoping -> hope, found -> find and found, met -> meet,
// children -> child, leaves -> leaf and leave (ranks make leave the more frequent). Function words:
// the, a, of, is/was/be/been/being -> be, has/have -> have, does/do/did -> do, not, will, would,
// are, am, we, I, us, it, he, to, and.
ReadBank readingBank();

// The lexicon of `bank`, built as the store reads it.
ReadTextLexicon lexiconOf(const ReadBank& bank);

// A store on its own reading bank in a temporary data folder.
class ReadStoreTest : public ::testing::Test {
protected:
    void openStore(const ReadBank& bank);
    void TearDown() override {
        store = nullptr;
        scene.reset();
    }
    QString dbPath() const { return dir.filePath(QStringLiteral("ENGLISH")); }

    QTemporaryDir dir;
    std::unique_ptr<Scene> scene;
    SingletonScript* store = nullptr;
};

// The spans of an analysis as "<kind>:<word>" (H headword, F function word, P proper noun,
// N not in the bank), joined by blanks.
QString describe(const ReadTextAnalysis& analysis);
// Tokenizes and analyses `text` on `lexicon`.
ReadTextAnalysis analyse(const QString& text, const ReadTextLexicon& lexicon);
