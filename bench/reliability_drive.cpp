// Drives the store against a second process and against kill -9, on a copy of the packaged
// bank, and prints the figures (not a Google Benchmark: the figures are counts).
//
//   contention: a second process writes the bank in a loop (short write transactions, as a
//     second copy of the app would; WRITER_PAUSE_MS pauses between them, none by default); the
//     store runs 300 lookups and 300 word updates, each its own user action, once without waiting
//     for locks (budget 0 ms: a connection without a busy timeout) and once with the app's budget
//     (3000 ms). Printed: the share that failed.
//   kill: a child process updates words through the store and reports every write the store
//     called done; it is killed with SIGKILL at a random moment, 80 times. After each kill the
//     bank must pass PRAGMA integrity_check and hold every write reported done. A second round
//     kills children in the middle of reset(): the bank must then be either wholly reset or
//     wholly as before, and a reset that did not commit must leave every older copy. A third
//     round kills children that restore again and again (each restore brings back what the one
//     before replaced): the bank must be whole and in one of the two states, and the next start
//     must remove any part-written file the kill left.
#include <csignal>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <thread>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <SQLiteCpp/SQLiteCpp.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Scene.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

namespace {

QString seedPath() { return QStringLiteral(WORDHOARD_SOURCE_DIR) + u"/resources/ENGLISH"_s; }

bool copySeed(const QString& dir) {
    const QString target = dir + u"/ENGLISH"_s;
    QFile::remove(target);
    return QFile::copy(seedPath(), target) &&
           QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
}

// The second process: writes until killed.
[[noreturn]] void writeForever(const std::string& path) {
    SQLite::Database db(path, SQLite::OPEN_READWRITE);
    db.setBusyTimeout(5000);
    const int pauseMs = qEnvironmentVariableIntValue("WRITER_PAUSE_MS");
    for (int i = 0;; ++i) {
        try {
            db.exec("BEGIN IMMEDIATE");
            SQLite::Statement update(db, "UPDATE WORD SET WDAY = ? WHERE rowid % 50 = ?");
            update.bind(1, i % 28);
            update.bind(2, i % 50);
            update.exec();
            db.exec("COMMIT");
            if (pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        } catch (const std::exception&) {
            try {
                db.exec("ROLLBACK");
            } catch (...) {
            }
        }
    }
}

void contention(int argc, char** argv) {
    QTemporaryDir dir;
    copySeed(dir.path());
    const pid_t writer = fork();
    if (writer == 0) writeForever((dir.path() + u"/ENGLISH"_s).toStdString());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    {
        QApplication app(argc, argv);
        Scene scene(dir.path());
        auto* store = scene.add<SingletonScript>();
        // The start's own writes (indexes, tables) may have spent its action's lock budget
        // against the writer: the words are fetched as the next action, as the first frame
        // would.
        QCoreApplication::processEvents();
        const QList<WordPtr> words =
            store->select_words(QString(), -1, -1, -1, -1, -1, -1, 300, true, false);
        if (words.isEmpty()) std::printf("contention: the words to drive could not be read\n");
        for (int budget : {0, 3000}) {
            store->actionBudgetMs = budget;
            int readFailed = 0, writeFailed = 0;
            QElapsedTimer clock;
            clock.start();
            for (const WordPtr& w : words) {
                if (store->select_words(w->WORD, -1, -1, -1, -1, -1, -1, 1, false, false).isEmpty())
                    ++readFailed;
                QCoreApplication::processEvents();
                Word changed = *w;
                changed.LEARNT = 1 - changed.LEARNT;
                if (!store->update_word(changed)) ++writeFailed;
                QCoreApplication::processEvents();
            }
            std::printf(
                "contention budget %4d ms: lookups failed %d/%lld (%.1f %%), writes failed "
                "%d/%lld (%.1f %%), %.1f s\n",
                budget, readFailed, static_cast<long long>(words.size()),
                100.0 * readFailed / words.size(), writeFailed,
                static_cast<long long>(words.size()), 100.0 * writeFailed / words.size(),
                clock.elapsed() / 1000.0);
        }
    }
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
}

enum class Job { Writes, Resets, Restores };

// A child that writes through the store and reports each write done on `fd`; or resets the bank
// again and again; or restores its newest copy again and again (each restore brings back what
// the one before replaced).
[[noreturn]] void storeWriter(int argc, char** argv, const QString& dir, int fd, Job job) {
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(u"wordhoard.*=false"_s);
    Scene scene(dir);
    auto* store = scene.add<SingletonScript>();
    const QList<WordPtr> words =
        store->select_words(QString(), -1, -1, -1, -1, -1, -1, 2000, false, false);
    for (int i = 0;; ++i) {
        if (job == Job::Resets) {
            store->reset();
            continue;
        }
        if (job == Job::Restores) {
            store->restoreNewestCopy();
            continue;
        }
        const WordPtr& w = words.at(i % words.size());
        w->LEARNT = 1;
        w->WDAY = (i / words.size()) % 28 + 1;
        if (store->update_word(*w)) {
            const std::string line = w->WORD.toStdString() + ' ' + std::to_string(w->WDAY) + '\n';
            if (write(fd, line.data(), line.size()) < 0) _exit(1);
        }
    }
}

bool integrityOk(SQLite::Database& db) {
    SQLite::Statement check(db, "PRAGMA integrity_check");
    return check.executeStep() && check.getColumn(0).getString() == "ok";
}

// Starts the store on `dir` in a child process (as the next start of the app) and waits for it.
void startOnce(int argc, char** argv, const QString& dir) {
    const pid_t child = fork();
    if (child == 0) {
        QApplication app(argc, argv);
        QLoggingCategory::setFilterRules(u"wordhoard.*=false"_s);
        Scene scene(dir);
        scene.add<SingletonScript>();
        _exit(0);
    }
    waitpid(child, nullptr, 0);
}

QStringList leftovers(const QString& dir) {
    return QDir(dir).entryList({u"*.part"_s, u"*.part-journal"_s, u"ENGLISH.??????"_s},
                               QDir::Files);
}

// Kills during restores that go back and forth between two states: the progress before a reset
// ("kept" list, learnt words) and the progress made after it ("after" list, nothing learnt).
void restoreKills(int argc, char** argv, const QTemporaryDir& dir, std::mt19937& random) {
    const std::string path = (dir.path() + u"/ENGLISH"_s).toStdString();
    int damaged = 0, other = 0, leftBehind = 0, leftAfterStart = 0;
    for (int round = 0; round < 40; ++round) {
        for (const QString& f : QDir(dir.path()).entryList({u"ENGLISH*"_s}, QDir::Files))
            QFile::remove(dir.filePath(f));
        copySeed(dir.path());
        {
            SQLite::Database db(path, SQLite::OPEN_READWRITE);
            db.exec("UPDATE WORD SET LEARNT = 1 WHERE rowid % 3 = 0");
            db.exec("INSERT INTO LIST (LDESC) VALUES ('kept')");
        }
        QFile::copy(QString::fromStdString(path),
                    dir.filePath(u"ENGLISH.before-reset-20200101-000000"_s));
        {
            SQLite::Database db(path, SQLite::OPEN_READWRITE);
            db.exec("UPDATE WORD SET LEARNT = 0");
            db.exec("DELETE FROM LIST");
            db.exec("INSERT INTO LIST (LDESC) VALUES ('after')");
        }
        const pid_t child = fork();
        if (child == 0) storeWriter(argc, argv, dir.path(), -1, Job::Restores);
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + random() % 400));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        if (!leftovers(dir.path()).isEmpty()) ++leftBehind;
        startOnce(argc, argv, dir.path());
        if (!leftovers(dir.path()).isEmpty()) ++leftAfterStart;
        SQLite::Database db(path, SQLite::OPEN_READONLY);
        if (!integrityOk(db)) ++damaged;
        const std::string list = db.execAndGet("SELECT group_concat(LDESC) FROM LIST").getString();
        const int learnt = db.execAndGet("SELECT count(*) FROM WORD WHERE LEARNT != 0").getInt();
        const bool before = list == "kept" && learnt > 0;
        const bool after = list == "after" && learnt == 0;
        if (!before && !after) ++other;
    }
    std::printf(
        "kill -9 during restores: 40 kills, %d damaged banks, %d banks in neither state, %d "
        "kills left a part-written file, %d still there after the next start\n",
        damaged, other, leftBehind, leftAfterStart);
}

void kills(int argc, char** argv) {
    QTemporaryDir dir;
    copySeed(dir.path());
    const std::string path = (dir.path() + u"/ENGLISH"_s).toStdString();
    std::mt19937 random(20261230);
    int confirmed = 0, lost = 0, damaged = 0;
    std::map<std::string, int> expected;
    for (int round = 0; round < 80; ++round) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return;
        const pid_t child = fork();
        if (child == 0) {
            close(pipeFds[0]);
            storeWriter(argc, argv, dir.path(), pipeFds[1], Job::Writes);
        }
        close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + random() % 300));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        FILE* in = fdopen(pipeFds[0], "r");
        char word[256];
        int day = 0;
        while (std::fscanf(in, "%255s %d", word, &day) == 2) {
            expected[word] = day;
            ++confirmed;
        }
        std::fclose(in);
        SQLite::Database db(path, SQLite::OPEN_READWRITE);
        if (!integrityOk(db)) ++damaged;
        for (const auto& [w, d] : expected) {
            SQLite::Statement q(db, "SELECT WDAY FROM WORD WHERE WORD = ?");
            q.bind(1, w);
            if (!q.executeStep() || q.getColumn(0).getInt() != d) ++lost;
        }
    }
    std::printf(
        "kill -9 during writes: 80 kills, %d writes reported done, %d lost, %d damaged "
        "banks\n",
        confirmed, lost, damaged);

    int half = 0, resetDamaged = 0, copiesLost = 0;
    const QStringList planted{u"ENGLISH.before-reset-20200101-000000"_s,
                              u"ENGLISH.before-reset-20200102-000000"_s,
                              u"ENGLISH.before-reset-20200103-000000"_s};
    for (int round = 0; round < 40; ++round) {
        copySeed(dir.path());
        {
            SQLite::Database db(path, SQLite::OPEN_READWRITE);
            db.exec("UPDATE WORD SET LEARNT = 1 WHERE rowid % 3 = 0");
            db.exec("INSERT INTO LIST (LDESC) VALUES ('kept')");
        }
        // Three older copies: a reset that did not commit must leave every one of them.
        for (const QString& copy : planted) QFile::copy(seedPath(), dir.filePath(copy));
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return;
        const pid_t child = fork();
        if (child == 0) {
            close(pipeFds[0]);
            storeWriter(argc, argv, dir.path(), pipeFds[1], Job::Resets);
        }
        close(pipeFds[1]);
        close(pipeFds[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(100 + random() % 200));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        SQLite::Database db(path, SQLite::OPEN_READWRITE);
        if (!integrityOk(db)) ++resetDamaged;
        const int lists = db.execAndGet("SELECT count(*) FROM LIST").getInt();
        const int learnt = db.execAndGet("SELECT count(*) FROM WORD WHERE LEARNT != 0").getInt();
        if ((lists == 0) != (learnt == 0)) ++half;
        const bool reset = lists == 0 && learnt == 0;
        for (const QString& copy : planted)
            if (!reset && !QFile::exists(dir.filePath(copy))) ++copiesLost;
        for (const QString& f : QDir(dir.path()).entryList({u"ENGLISH.before-reset-*"_s}))
            QFile::remove(dir.filePath(f));
    }
    std::printf(
        "kill -9 during reset: 40 kills, %d half-done resets, %d damaged banks, %d older copies "
        "lost by a reset that did not commit\n",
        half, resetDamaged, copiesLost);
    restoreKills(argc, argv, dir, random);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    contention(argc, argv);
    if (!qEnvironmentVariableIsSet("CONTENTION_ONLY")) kills(argc, argv);
    return 0;
}
