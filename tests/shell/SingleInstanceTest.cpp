// One running copy of the app per data folder, with real processes of the app: a second start
// raises the first copy's window and exits, a start after a killed copy runs, and copies on two
// data folders both run.
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "AppProcess.h"
#include "ShellFixture.h"
#include "app/SingleInstance.h"

using namespace Qt::StringLiterals;

namespace {

// A copy of the app that runs until the test ends it; started, it is listening for others.
class RunningCopy {
public:
    explicit RunningCopy(const QString& dataDir) {
        process_.setProcessEnvironment(appEnvironment());
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QStringLiteral(WORDHOARD_BINARY), {u"--data-dir"_s, dataDir});
    }
    ~RunningCopy() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    // Waits (10 s at most) until the copy's output holds `text`.
    bool waitFor(const QString& text) {
        QDeadlineTimer deadline(10000);
        while (!output_.contains(text) && !deadline.hasExpired()) {
            if (process_.state() == QProcess::NotRunning) break;
            process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
            output_ += QString::fromUtf8(process_.readAll());
        }
        return output_.contains(text);
    }
    bool running() const { return process_.state() == QProcess::Running; }
    void kill() {
        process_.kill();  // SIGKILL: no clean-up runs
        process_.waitForFinished();
    }
    const QString& output() const { return output_; }

private:
    QProcess process_;
    QString output_;
};

const QString kListening = u"Listening for other copies"_s;

// Connects to the socket at `path`, sends `bytes` and nothing more, and returns all the other end
// sends before it closes the connection (5 s at most); "<no connection>" when it cannot connect.
QByteArray exchange(const QString& path, const QByteArray& bytes) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return "<no connection>";
    }
    ::send(fd, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL);
    ::shutdown(fd, SHUT_WR);  // all that this end sends
    QByteArray answer;
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, 5000) > 0) {
        char buffer[256];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        answer.append(buffer, n);
    }
    ::close(fd);
    return answer;
}
const QString kRaised = u"Another start of the app asked for this window"_s;

TEST(SingleInstanceTest, ASecondStartRaisesTheFirstAndExits) {
    QTemporaryDir data;
    RunningCopy first(data.path());
    ASSERT_TRUE(first.waitFor(kListening)) << first.output().toStdString();

    const AppRun second = runApp({u"--data-dir"_s, data.path()});
    EXPECT_EQ(second.exitCode, 0) << second.output.toStdString();
    EXPECT_TRUE(second.output.contains(u"Another copy of Wordhoard is running"_s));
    EXPECT_TRUE(first.waitFor(kRaised)) << first.output().toStdString();
    EXPECT_TRUE(first.running());

    const AppRun probe = runApp({u"--exit-after-first-frame"_s, u"--data-dir"_s, data.path()});
    EXPECT_NE(probe.exitCode, 0);
    EXPECT_NE(probe.exitCode, -1);
    EXPECT_TRUE(probe.output.contains(u"Another copy of Wordhoard is running"_s));
}

// The socket takes only the one request: anything else is closed unanswered, and the copy still
// answers a real second start afterwards. Only the user can reach the socket.
TEST(SingleInstanceTest, AnythingButTheRequestIsClosedUnansweredAndTheSocketIsPrivate) {
    QTemporaryDir data;
    RunningCopy first(data.path());
    ASSERT_TRUE(first.waitFor(kListening)) << first.output().toStdString();
    const QString socket = SingleInstance(data.path()).serverName();
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(socket).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 077, 0u);

    for (const QByteArray& request :
         {QByteArray("hello\n"), QByteArray("raise"), QByteArray(200, 'r'), QByteArray()})
        EXPECT_EQ(exchange(socket, request), QByteArray()) << request.toStdString();
    EXPECT_FALSE(first.output().contains(kRaised));

    EXPECT_EQ(exchange(socket, "raise\n"), QByteArray("raised\n"));
    EXPECT_TRUE(first.waitFor(kRaised)) << first.output().toStdString();
    EXPECT_TRUE(first.running());
}

// A copy that ends normally takes its socket file with it.
TEST(SingleInstanceTest, ACopyThatEndsRemovesItsSocket) {
    QTemporaryDir data;
    const AppRun run = runApp({u"--exit-after-first-frame"_s, u"--data-dir"_s, data.path()});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    ASSERT_TRUE(run.output.contains(kListening));
    EXPECT_FALSE(QFile::exists(SingleInstance(data.path()).serverName()));
}

TEST(SingleInstanceTest, AStartAfterAKilledCopyRuns) {
    QTemporaryDir data;
    {
        RunningCopy killed(data.path());
        ASSERT_TRUE(killed.waitFor(kListening)) << killed.output().toStdString();
        killed.kill();  // leaves its lock file and socket behind
    }
    const AppRun next = runApp({u"--exit-after-first-frame"_s, u"--data-dir"_s, data.path()});
    EXPECT_EQ(next.exitCode, 0) << next.output.toStdString();
    EXPECT_TRUE(next.output.contains(kListening));
}

TEST(SingleInstanceTest, CopiesOnTwoDataFoldersBothRun) {
    QTemporaryDir one, two;
    RunningCopy first(one.path());
    ASSERT_TRUE(first.waitFor(kListening)) << first.output().toStdString();
    const AppRun other = runApp({u"--exit-after-first-frame"_s, u"--data-dir"_s, two.path()});
    EXPECT_EQ(other.exitCode, 0) << other.output.toStdString();
    EXPECT_TRUE(first.running());
    EXPECT_FALSE(first.output().contains(kRaised));
}

}  // namespace
