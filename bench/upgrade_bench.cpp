// The upgrade of an installed bank of the second edition (taken from the repository's history)
// with 2,000 words in progress, 5 lists and a review log, to the packaged edition; and the
// edition check that every start runs on a bank that is up to date.
#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include "store/BankTables.h"
#include "store/BankUpgrade.h"

using namespace Qt::StringLiterals;

namespace {

// The commit whose resources/ENGLISH is the second edition of the bank.
const auto kSecondEdition = u"a3dbe90:resources/ENGLISH"_s;

QByteArray packagedBank() {
    QFile seed(u":/ENGLISH"_s);
    return seed.open(QIODevice::ReadOnly) ? seed.readAll() : QByteArray();
}

// The second edition with progress on 2,000 words (learnt, listed, scheduled), 5 lists and a
// review log of 4,000 rows; empty when the history is not at hand.
QByteArray secondEditionInProgress(const QString& dir) {
    QProcess git;
    git.start(u"git"_s, {u"-C"_s, QStringLiteral(WORDHOARD_SOURCE_DIR), u"show"_s, kSecondEdition});
    if (!git.waitForFinished(30000) || git.exitCode() != 0) return {};
    const QString path = dir + u"/second"_s;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return {};
    out.write(git.readAllStandardOutput());
    out.close();
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Transaction tx(db);
    for (int i = 1; i <= 5; ++i)
        db.exec("INSERT INTO LIST (LDESC) VALUES ('list " + std::to_string(i) + "')");
    db.exec(
        "UPDATE WORD SET LEARNT = rowid % 2, LIST = rowid % 6, WYEAR = 2026, WMONTH = 12, "
        "WDAY = 1 + rowid % 28 WHERE rowid % 6 = 0");
    db.exec("CREATE TABLE REVIEW_LOG (WORD TEXT NOT NULL, GRADE INTEGER NOT NULL)");
    db.exec("INSERT INTO REVIEW_LOG SELECT WORD, 3 FROM WORD WHERE rowid % 6 = 0");
    db.exec("INSERT INTO REVIEW_LOG SELECT WORD, 4 FROM WORD WHERE rowid % 6 = 0");
    tx.commit();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

void BM_UpgradeSecondEdition(benchmark::State& state) {
    QTemporaryDir dir;
    const QByteArray old = secondEditionInProgress(dir.path());
    if (old.isEmpty()) {
        state.SkipWithError("the second edition is not in this checkout's history");
        return;
    }
    const QByteArray seed = packagedBank();
    const QString path = dir.filePath(u"ENGLISH"_s);
    int carried = 0;
    for (auto _ : state) {
        state.PauseTiming();
        writeFile(path, old);
        QFile::remove(dir.filePath(u"ENGLISH.edition-2"_s));
        state.ResumeTiming();
        const BankUpgrade::Result r =
            BankUpgrade::upgrade(path, BankTables::kEdition, [&] { return seed; });
        if (r.outcome != BankUpgrade::Result::Outcome::Upgraded) {
            state.SkipWithError(qPrintable(u"not upgraded: "_s + r.error));
            return;
        }
        carried = r.wordsCarried + r.droppedKept;
    }
    state.counters["words_carried"] = carried;
}
BENCHMARK(BM_UpgradeSecondEdition)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_EditionCheckUpToDate(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"ENGLISH"_s);
    writeFile(path, packagedBank());
    for (auto _ : state) {
        const BankUpgrade::Result r =
            BankUpgrade::upgrade(path, BankTables::kEdition, [] { return QByteArray(); });
        benchmark::DoNotOptimize(r.outcome);
    }
}
BENCHMARK(BM_EditionCheckUpToDate)->Unit(benchmark::kMicrosecond);

// A bank without the edition record and with as many words as an older edition: its word list's
// fingerprint is what tells (a bank of the user's own of that size pays this at every start).
void BM_EditionCheckByWordList(benchmark::State& state) {
    QTemporaryDir dir;
    const QByteArray old = secondEditionInProgress(dir.path());
    if (old.isEmpty()) {
        state.SkipWithError("the second edition is not in this checkout's history");
        return;
    }
    const QString path = dir.filePath(u"ENGLISH"_s);
    writeFile(path, old);
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    for (auto _ : state) benchmark::DoNotOptimize(BankUpgrade::editionOf(db));
}
BENCHMARK(BM_EditionCheckByWordList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(u"wordhoard.*.info=false"_s);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
