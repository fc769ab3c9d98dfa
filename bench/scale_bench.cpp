// The store's queries on the real bank and on one ten times larger (its table copied ten times,
// each copy's words given a suffix), with 600 words scheduled over the year and 40 filed in a
// list: the figures of the 120,000-word bank should stay within twice those of the 12,000-word
// one. Each query also runs as the statement the store ran before (ORDER BY RANDOM(), no
// indexes but the level one) on the same bank, for the before/after pair.
//
//   scale_bench [--benchmark_filter=...]      Arg 1: the real bank; Arg 10: ten times larger
#include <map>
#include <memory>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include "platform/Scene.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

namespace {

struct ScaledBank {
    QTemporaryDir dir;
    std::unique_ptr<Scene> scene;
    SingletonScript* store = nullptr;
    QString path;

    explicit ScaledBank(int copies) {
        path = dir.path() + u"/ENGLISH"_s;
        QFile::copy(u":/ENGLISH"_s, path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        {
            SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
            SQLite::Transaction tx(db);
            for (int c = 1; c < copies; ++c)
                db.exec("INSERT INTO WORD (WORD, LEVEL, MEANING) SELECT WORD || 'x" +
                        std::to_string(c) + "', LEVEL, MEANING FROM WORD WHERE rowid <= 12000");
            db.exec("INSERT INTO LIST (LDESC) VALUES ('Bench')");
            // 600 words spread over the year, every 20th of them learnt; 40 in the list.
            db.exec(
                "UPDATE WORD SET WYEAR=2026, WMONTH=1 + (rowid % 12), WDAY=1 + (rowid % 28), "
                "LEARNT=(rowid % 20 = 0) WHERE rowid % 20 = 3 AND rowid <= 12000");
            db.exec("UPDATE WORD SET LIST=1 WHERE rowid % 300 = 7 AND rowid <= 12000");
            tx.commit();
        }
    }
};

// The bank of `copies` with a store open on it; one store lives at a time, so the other bank's
// store is closed first.
ScaledBank& bankOf(int copies) {
    static std::map<int, std::unique_ptr<ScaledBank>> banks;
    for (auto& [n, other] : banks)
        if (n != copies && other->scene) {
            other->store = nullptr;
            other->scene.reset();
        }
    auto& bank = banks[copies];
    if (!bank) bank = std::make_unique<ScaledBank>(copies);
    if (!bank->scene) {
        bank->scene = std::make_unique<Scene>(bank->dir.path());
        bank->store = bank->scene->add<SingletonScript>();
    }
    return *bank;
}

void runStore(benchmark::State& state, const WordQuery& query) {
    SingletonScript& store = *bankOf(static_cast<int>(state.range(0))).store;
    for (auto _ : state) benchmark::DoNotOptimize(store.select_words(query));
}

void BM_CloudPick(benchmark::State& state) {
    runStore(state, WordQuery{.learnt = 0, .limit = 1, .randomOrder = true});
}
void BM_DailyFill(benchmark::State& state) {
    runStore(state,
             WordQuery{.level = 0, .learnt = 0, .year = 0, .limit = 20, .randomOrder = true});
}
void BM_ListQuizPick(benchmark::State& state) {
    runStore(state, WordQuery{.list = 1, .limit = 1, .randomOrder = true});
}
void BM_Overdue(benchmark::State& state) {
    SingletonScript& store = *bankOf(static_cast<int>(state.range(0))).store;
    for (auto _ : state) benchmark::DoNotOptimize(store.load_overdue());
}
void BM_DayWords(benchmark::State& state) {
    runStore(state, WordQuery{.year = 2026, .month = 5, .day = 4, .limit = 200});
}

// The statements as the store ran them before, on a copy of the bank without the new indexes.
void runBefore(benchmark::State& state, const char* sql) {
    ScaledBank& bank = bankOf(static_cast<int>(state.range(0)));
    static std::map<int, std::unique_ptr<QTemporaryDir>> copies;
    auto& dir = copies[static_cast<int>(state.range(0))];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        QFile::copy(bank.path, dir->filePath(u"ENGLISH"_s));
        SQLite::Database db(dir->filePath(u"ENGLISH"_s).toStdString(), SQLite::OPEN_READWRITE);
        for (const char* name : {"WORD_SCHEDULE", "WORD_LIST", "WORD_PENDING"})
            db.exec(std::string("DROP INDEX IF EXISTS ") + name);
    }
    for (auto _ : state) {
        // One connection per operation, as the store opens.
        SQLite::Database db(dir->filePath(u"ENGLISH"_s).toStdString(), SQLite::OPEN_READWRITE);
        SQLite::Statement statement(db, sql);
        int rows = 0;
        while (statement.executeStep()) ++rows;
        benchmark::DoNotOptimize(rows);
    }
}

constexpr const char* kSelect =
    "SELECT WORD, LEVEL, MEANING, LEARNT, LIST, WYEAR, WMONTH, WDAY FROM WORD ";

void BM_CloudPick_Before(benchmark::State& state) {
    runBefore(state,
              (std::string(kSelect) + " where LEARNT=0  ORDER BY RANDOM()  LIMIT 1").c_str());
}
void BM_DailyFill_Before(benchmark::State& state) {
    runBefore(state, (std::string(kSelect) +
                      " where LEVEL=0 AND LEARNT=0 AND WYEAR=0  ORDER BY RANDOM()  LIMIT 20")
                         .c_str());
}
void BM_ListQuizPick_Before(benchmark::State& state) {
    runBefore(state, (std::string(kSelect) + " where LIST=1  ORDER BY RANDOM()  LIMIT 1").c_str());
}
void BM_Overdue_Before(benchmark::State& state) {
    runBefore(state, (std::string(kSelect) + " where WYEAR!=0 AND LEARNT=0  LIMIT 200").c_str());
}
void BM_DayWords_Before(benchmark::State& state) {
    runBefore(
        state,
        (std::string(kSelect) + " where WYEAR=2026 AND WMONTH=5 AND WDAY=4  LIMIT 200").c_str());
}

}  // namespace

#define SCALED(bm) BENCHMARK(bm)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond)
SCALED(BM_CloudPick);
SCALED(BM_CloudPick_Before);
SCALED(BM_DailyFill);
SCALED(BM_DailyFill_Before);
SCALED(BM_ListQuizPick);
SCALED(BM_ListQuizPick_Before);
SCALED(BM_Overdue);
SCALED(BM_Overdue_Before);
SCALED(BM_DayWords);
SCALED(BM_DayWords_Before);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
