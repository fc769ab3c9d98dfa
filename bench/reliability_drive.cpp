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
//     wholly as before.
#include <csignal>
#include <cstdio>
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
        const QList<WordPtr> words =
            store->select_words(QString(), -1, -1, -1, -1, -1, -1, 300, true, false);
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

// A child that writes through the store and reports each write done on `fd`.
[[noreturn]] void storeWriter(int argc, char** argv, const QString& dir, int fd, bool resets) {
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(u"wordhoard.*=false"_s);
    Scene scene(dir);
    auto* store = scene.add<SingletonScript>();
    const QList<WordPtr> words =
        store->select_words(QString(), -1, -1, -1, -1, -1, -1, 2000, false, false);
    for (int i = 0;; ++i) {
        if (resets) {
            store->reset();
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
            storeWriter(argc, argv, dir.path(), pipeFds[1], false);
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

    int half = 0, resetDamaged = 0;
    for (int round = 0; round < 40; ++round) {
        copySeed(dir.path());
        {
            SQLite::Database db(path, SQLite::OPEN_READWRITE);
            db.exec("UPDATE WORD SET LEARNT = 1 WHERE rowid % 3 = 0");
            db.exec("INSERT INTO LIST (LDESC) VALUES ('kept')");
        }
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return;
        const pid_t child = fork();
        if (child == 0) {
            close(pipeFds[0]);
            storeWriter(argc, argv, dir.path(), pipeFds[1], true);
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
        for (const QString& f : QDir(dir.path()).entryList({u"ENGLISH.before-reset-*"_s}))
            QFile::remove(dir.filePath(f));
    }
    std::printf("kill -9 during reset: 40 kills, %d half-done resets, %d damaged banks\n", half,
                resetDamaged);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    contention(argc, argv);
    if (!qEnvironmentVariableIsSet("CONTENTION_ONLY")) kills(argc, argv);
    return 0;
}
