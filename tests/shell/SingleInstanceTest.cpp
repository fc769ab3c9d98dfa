// One running copy of the app per data folder, with real processes of the app: a second start
// raises the first copy's window and exits, a start after a killed copy runs, and copies on two
// data folders both run.
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include "AppProcess.h"
#include "ShellFixture.h"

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
