// The word store's hot operations on a 12,000-word table, each beside its floor: the same
// lookups on one connection that stays open, with statements prepared once.
//
//   store_bench [--benchmark_filter=...]
#include <memory>

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include "platform/Scene.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

namespace {

// Counts stored rows, not insert attempts: Bank adds words until this many are in, and main
// refuses to run the benchmarks on any other count.
constexpr int kWords = 12000;

// A typical meaning line: 25 words, most of them in the bank.
const QString kMeaningLine =
    u"n. a round fruit with red or yellow or green skin and sweet to tart crisp whitish flesh "
    u"that grows on trees in many lands"_s;

// The primary key on WORD is what lets Bank's INSERT OR IGNORE drop a repeated word. The date
// columns are left out of that insert and start at their default of 0.
const char* const kSchema =
    "CREATE TABLE WORD (WORD TEXT PRIMARY KEY NOT NULL, LEVEL INTEGER NOT NULL, MEANING TEXT NOT "
    "NULL, LEARNT INTEGER NOT NULL DEFAULT 0, LIST INTEGER NOT NULL DEFAULT 0, WYEAR INTEGER NOT "
    "NULL DEFAULT 0, WMONTH INTEGER NOT NULL DEFAULT 0, WDAY INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE LIST (LIST_ID INTEGER PRIMARY KEY AUTOINCREMENT, LDESC TEXT NOT NULL);";

// The order of the columns matters: floorWordString reads LEARNT, LIST and WYEAR by their
// positions 3, 4 and 5.
const char* const kFloorLookup =
    "SELECT WORD, LEVEL, MEANING, LEARNT, LIST, WYEAR, WMONTH, WDAY FROM WORD WHERE WORD = ?";
// ORDER BY RANDOM() gives every row a random key before LIMIT applies, so even this floor goes
// through the whole table to pick one word.
const char* const kFloorRandom =
    "SELECT WORD, LEVEL, MEANING, LEARNT, LIST, WYEAR, WMONTH, WDAY FROM WORD ORDER BY RANDOM() "
    "LIMIT 1";
// Seven parameters, bound by position: the six new values first, the word to find last.
const char* const kFloorUpdate =
    "UPDATE WORD SET LEVEL = ?, LEARNT = ?, LIST = ?, WYEAR = ?, WMONTH = ?, WDAY = ? WHERE "
    "WORD = ?";

// A made-up headword per index: letters only, 3 to 9 of them.
std::string madeUpWord(int i) {
    std::string w;
    // Unsigned arithmetic wraps on overflow, so an index gives the same word on every run. Index 0
    // starts with n = 0 and length 3: it yields 'a', 'a', then 40503 % 26 = 21, 'v', so "aav". Two
    // indices may still give the same word, which the caller has to handle.
    unsigned n = static_cast<unsigned>(i) * 2654435761u;
    const int length = 3 + static_cast<int>(n % 7);
    for (int k = 0; k < length; ++k) {
        w += static_cast<char>('a' + n % 26);
        n = n / 26 + static_cast<unsigned>(k + i) * 40503u;
    }
    return w;
}

// The bench's own data folder with a 12,000-word "ENGLISH", and a store on it.
struct Bank {
    // Declared before the scene, so it is destroyed after it: the folder is removed only once the
    // scene is gone.
    QTemporaryDir dir;
    std::unique_ptr<Scene> scene;
    SingletonScript* store = nullptr;

    Bank() {
        const std::string path = (dir.path() + u"/ENGLISH"_s).toStdString();
        {
            // The inner block closes this connection before the Scene is made on the same folder,
            // so the store finds a finished, committed file.
            SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            db.exec(kSchema);
            // One transaction for all the inserts; without it each of the 12,000 would be a commit
            // of its own.
            SQLite::Transaction tx(db);
            SQLite::Statement insert(db,
                                     "INSERT OR IGNORE INTO WORD (WORD, LEVEL, MEANING, "
                                     "LEARNT, LIST) VALUES (?, ?, ?, ?, ?)");
            const std::string meaning =
                "type>>noun\nmeaning>>" + kMeaningLine.toStdString() + "\nmeaning>>ex. \"a line\"";
            // Returns the number of rows inserted: 1 for a new word, 0 when the word was there
            // already and the insert was ignored.
            const auto add = [&](const std::string& word, int i) -> int {
                insert.reset();
                insert.bind(1, word);
                // Level, learnt and list follow from the row's number, so the mix is the same on
                // every run. "fruit" is the fourth word stored, i = 3, and gets level 0, not
                // learnt, list 0; i = 35 gets level 2, learnt, list 1.
                insert.bind(2, i % 3);
                insert.bind(3, meaning);
                insert.bind(4, i % 5 == 0 ? 1 : 0);
                insert.bind(5, i % 7 == 0 ? 1 : 0);
                return insert.exec();
            };
            int i = 0;
            // The common words of the meaning line are in the bank; "whitish" and "lands" not.
            static const QRegularExpression letters(u"[a-zA-Z]+"_s);
            for (auto it = letters.globalMatch(kMeaningLine); it.hasNext();) {
                const QString run = it.next().captured().toLower();
                if (run != u"whitish"_s && run != u"lands"_s && add(run.toStdString(), i) > 0) ++i;
            }
            // n moves on with every attempt but i only with a stored row, so a repeated word costs
            // one more attempt and leaves no gap in the count.
            for (int n = 0; i < kWords; ++n)
                if (add(madeUpWord(n), i) > 0) ++i;
            tx.commit();
        }
        scene = std::make_unique<Scene>(dir.path());
        store = scene->add<SingletonScript>();
    }
};

Bank& bank() {
    // Built on the first call, which main makes after the QApplication exists and before any
    // benchmark is timed. All benchmarks share it, so a change one of them makes to the table
    // stays for the next.
    static Bank b;
    return b;
}

// The floor of get_word_string: the same walk over the letter runs and the same tags, with
// every lookup on one open connection and one prepared statement.
QString floorWordString(SQLite::Statement& lookup, const QString& text) {
    return SingletonScript::tagLetterRuns(text, [&](const QString& run) {
        const QString lower = run.toLower();
        lookup.reset();
        lookup.bind(1, lower.toStdString());
        // A run that is not in the bank comes back in lower case without a tag, as "whitish" does.
        if (!lookup.executeStep()) return lower;
        Word w;
        w.LEARNT = lookup.getColumn(3).getInt();
        w.LIST = lookup.getColumn(4).getInt();
        w.WYEAR = lookup.getColumn(5).getInt();
        return SingletonScript::linkTag(w, run);
    });
}

void BM_GetWordString_Store(benchmark::State& state) {
    SingletonScript& store = *bank().store;
    for (auto _ : state) benchmark::DoNotOptimize(store.get_word_string(kMeaningLine));
}
BENCHMARK(BM_GetWordString_Store)->Unit(benchmark::kMicrosecond);

void BM_GetWordString_Floor(benchmark::State& state) {
    SQLite::Database db(bank().store->databasePath().toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Statement lookup(db, kFloorLookup);
    const QString expected = bank().store->get_word_string(kMeaningLine);
    // Checked once before timing: a floor that made different text would not be doing the same
    // work, and its time would mean nothing.
    if (floorWordString(lookup, kMeaningLine) != expected) {
        state.SkipWithError("the floor does not produce the store's text");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(floorWordString(lookup, kMeaningLine));
}
BENCHMARK(BM_GetWordString_Floor)->Unit(benchmark::kMicrosecond);

void BM_SelectRandom_Store(benchmark::State& state) {
    SingletonScript& store = *bank().store;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            store.select_words(QString(), -1, -1, -1, -1, -1, -1, 1, true, false));
}
BENCHMARK(BM_SelectRandom_Store)->Unit(benchmark::kMicrosecond);

void BM_SelectRandom_Floor(benchmark::State& state) {
    SQLite::Database db(bank().store->databasePath().toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Statement pick(db, kFloorRandom);
    for (auto _ : state) {
        pick.reset();
        if (pick.executeStep()) {
            auto w = std::make_shared<Word>();
            w->WORD = QString::fromStdString(pick.getColumn(0).getString());
            w->MEANING = QString::fromStdString(pick.getColumn(2).getString());
            benchmark::DoNotOptimize(w);
        }
    }
}
BENCHMARK(BM_SelectRandom_Floor)->Unit(benchmark::kMicrosecond);

void BM_UpdateWord_Store(benchmark::State& state) {
    SingletonScript& store = *bank().store;
    // Fetched outside the timed loop, so only the write is measured. value(0) gives a null pointer
    // when nothing was found.
    WordPtr word = store.select_words(u"fruit"_s, -1, -1, -1, -1, -1, -1, 1, false, false).value(0);
    if (!word) {
        state.SkipWithError("no word to update");
        return;
    }
    for (auto _ : state) {
        // Flips between 0 and 1, so each update writes a value that differs from the stored one.
        word->LEARNT = 1 - word->LEARNT;
        if (!store.update_word(*word)) state.SkipWithError("update_word failed");
    }
}
BENCHMARK(BM_UpdateWord_Store)->Unit(benchmark::kMicrosecond);

void BM_UpdateWord_Floor(benchmark::State& state) {
    SQLite::Database db(bank().store->databasePath().toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Statement update(db, kFloorUpdate);
    int learnt = 0;
    for (auto _ : state) {
        learnt = 1 - learnt;
        update.reset();
        // Level, list and date are the values "fruit" was seeded with, so only LEARNT changes, as
        // in the store's benchmark. No transaction is open, so each exec commits by itself and the
        // commit is part of the time.
        update.bind(1, 0);
        update.bind(2, learnt);
        update.bind(3, 0);
        update.bind(4, 0);
        update.bind(5, 0);
        update.bind(6, 0);
        update.bind(7, "fruit");
        update.exec();
    }
}
BENCHMARK(BM_UpdateWord_Floor)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Has to come before the QApplication, which reads the variable when it is constructed. A
    // platform the user has chosen is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has taken its own flags out of argv by now, so whatever is left is a mistyped
    // option.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (bank().store->word_count(-1, -1, -1, -1, -1, -1) != kWords) {
        fprintf(stderr, "the bench bank does not hold %d words\n", kWords);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
