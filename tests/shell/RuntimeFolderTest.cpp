// Where the single-instance lock and socket live: only in a folder of the user's own. A lock
// planted where another account can write (the shared temporary folder, or a folder another
// account owns) never keeps the app from starting; a lock in the user's own folder whose copy
// does not answer is taken over. Real processes of the built binary.
#include <functional>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AppProcess.h"

using namespace Qt::StringLiterals;

namespace {

// An account that is not the one the tests run as.
constexpr uid_t kOtherAccount = 65534;

QString folderHash(const QString& dataDir) {
    const QString path = QFileInfo(dataDir).canonicalFilePath();
    return QString::fromLatin1(
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

// Writes at `path` a lock file that names this (live) test process, as a running copy's does.
bool plantLock(const QString& path) {
    QTemporaryDir scratch;
    QByteArray contents;
    {
        QLockFile lock(scratch.filePath(u"lock"_s));
        if (!lock.tryLock(0)) return false;
        QFile written(scratch.filePath(u"lock"_s));
        if (!written.open(QIODevice::ReadOnly)) return false;
        contents = written.readAll();
    }
    QFile planted(path);
    return planted.open(QIODevice::WriteOnly) && planted.write(contents) == contents.size();
}

bool giveAway(const QString& path) {
    return ::chown(QFile::encodeName(path).constData(), kOtherAccount, kOtherAccount) == 0;
}

bool makeFolder(const QString& path, mode_t mode) {
    return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// One start of the app with a prepared environment: XDG_RUNTIME_DIR, TMPDIR and HOME point
// into `root`, and `prepare` plants what the case needs.
struct Case {
    const char* name;
    // Prepares the folders under `root` for the data folder `data`; sets `xdg` ("" for unset)
    // and returns false when the case cannot be set up here.
    std::function<bool(const QString& root, const QString& data, QString& xdg)> prepare;
    // Where the copy must keep its lock and socket, under `root`.
    QString expectedFolder;
    // A line the copy must log.
    QString expectedLog;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class RuntimeFolderTest : public ::testing::TestWithParam<Case> {};

TEST_P(RuntimeFolderTest, AForeignOrPlantedLockNeverStopsTheStart) {
    const Case& c = GetParam();
    QTemporaryDir root, data;
    const QString tmp = root.filePath(u"tmp"_s);
    const QString home = root.filePath(u"home"_s);
    ASSERT_TRUE(QDir().mkpath(tmp) && QDir().mkpath(home));
    QString xdg;
    if (!c.prepare(root.path(), data.path(), xdg)) GTEST_SKIP() << "needs to run as root";

    QProcessEnvironment env = appEnvironment();
    env.insert(u"TMPDIR"_s, tmp);
    env.insert(u"HOME"_s, home);
    if (xdg.isEmpty())
        env.remove(u"XDG_RUNTIME_DIR"_s);
    else
        env.insert(u"XDG_RUNTIME_DIR"_s, xdg);
    const AppRun run = runApp({u"--exit-after-first-frame"_s, u"--data-dir"_s, data.path()}, env);

    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    const QString socket =
        root.filePath(c.expectedFolder) + u"/wordhoard-"_s + folderHash(data.path());
    EXPECT_TRUE(run.output.contains(u"Listening for other copies on "_s + socket))
        << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(c.expectedLog)) << run.output.toStdString();
}

const QString kListening = u"Listening for other copies on "_s;

INSTANTIATE_TEST_SUITE_P(
    Cases, RuntimeFolderTest,
    ::testing::Values(
        // Where the lock lived before: <temp>/wordhoard-<uid>-<hash>.lock, open to anyone.
        Case{"LockPlantedInTheOldSharedPlace",
             [](const QString& root, const QString& data, QString& xdg) {
                 xdg = root + u"/run"_s;
                 return makeFolder(xdg, 0700) &&
                        plantLock(root + u"/tmp/wordhoard-"_s + QString::number(::getuid()) + u'-' +
                                  folderHash(data) + u".lock"_s);
             },
             u"run"_s, kListening},
        Case{"LockInARuntimeFolderOfAnotherAccount",
             [](const QString& root, const QString& data, QString& xdg) {
                 xdg = root + u"/run"_s;
                 const QString lock = xdg + u"/wordhoard-"_s + folderHash(data) + u".lock"_s;
                 return makeFolder(xdg, 0700) && plantLock(lock) && giveAway(lock) && giveAway(xdg);
             },
             u"tmp/wordhoard-runtime-"_s + QString::number(::getuid()),
             u"is not used: owned by another account"_s},
        Case{"RuntimeFolderOpenToEveryone",
             [](const QString& root, const QString& data, QString& xdg) {
                 xdg = root + u"/run"_s;
                 return makeFolder(xdg, 0777) &&
                        plantLock(xdg + u"/wordhoard-"_s + folderHash(data) + u".lock"_s);
             },
             u"tmp/wordhoard-runtime-"_s + QString::number(::getuid()),
             u"is not used: open to other accounts"_s},
        Case{"FallbackFolderTakenByAnotherAccount",
             [](const QString& root, const QString& data, QString&) {
                 const QString taken =
                     root + u"/tmp/wordhoard-runtime-"_s + QString::number(::getuid());
                 const QString lock = taken + u"/wordhoard-"_s + folderHash(data) + u".lock"_s;
                 return makeFolder(taken, 0700) && plantLock(lock) && giveAway(lock) &&
                        giveAway(taken);
             },
             u"home/.cache/wordhoard-run"_s, u"owned by another account"_s},
        Case{"FallbackFolderIsALink",
             [](const QString& root, const QString&, QString&) {
                 const QString elsewhere = root + u"/elsewhere"_s;
                 return makeFolder(elsewhere, 0700) &&
                        QFile::link(elsewhere, root + u"/tmp/wordhoard-runtime-"_s +
                                                   QString::number(::getuid()));
             },
             u"home/.cache/wordhoard-run"_s, u"not a folder"_s},
        // In the user's own folder, a lock whose process does not answer is taken over.
        Case{"OwnLockWhoseCopyDoesNotAnswer",
             [](const QString& root, const QString& data, QString& xdg) {
                 xdg = root + u"/run"_s;
                 return makeFolder(xdg, 0700) &&
                        plantLock(xdg + u"/wordhoard-"_s + folderHash(data) + u".lock"_s);
             },
             u"run"_s, u"did not answer; taking its place"_s}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
