/*
 * Checks what a start of the app does, in two ways. The fixture tests run the app inside the test
 * process, after start() or build(), and look at its widgets, its message panel and the recorded
 * speech calls. The AppBinaryTest cases run the built binary as a separate process and judge it by
 * exit code, printed output and the files it leaves. Each of those that needs a data folder takes
 * a fresh temporary one, so no run sees another's word bank.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "AppProcess.h"
#include "ShellFixture.h"

using namespace Qt::StringLiterals;

namespace {

// Replaces ShellTest's SetUp instead of extending it: the counts bank is not built, and the app
// starts on whatever this SetUp has put in the folder.
class BrokenDatabaseTest : public ShellTest {
protected:
    void SetUp() override {
        QFile file(dir.filePath(u"ENGLISH"_s));
        // A failed assertion here leaves SetUp before start(), and GoogleTest then skips the test
        // body, which would otherwise use an app that was not started.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The content has to lack the header of an SQLite file, which 8192 letters do; an empty
        // file would not do, because SQLite opens that as an empty database.
        file.write(QByteArray(8192, 'x'));
        file.close();
        // Must come after close(), so that the app finds the whole file on disk when it opens its
        // database.
        start();
    }
};

TEST_F(BrokenDatabaseTest, SaysWhereTheBrokenFileWasKeptAndStaysOpen) {
    // The part of the name after "broken-" is not fixed, so the file is found by pattern. Exactly
    // one match is required before kept.first() is used in the expected message.
    const QStringList kept = QDir(dir.path()).entryList({u"ENGLISH.broken-*"_s}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(messageShown(u"The word database could not be read. It was kept as "_s +
                                 kept.first() + u" and a fresh word bank was installed."_s,
                             MessageScript::errorColor));
    // Ten seconds is well past the 3 s after which "Word is not found" closes by itself, so this
    // message has to wait for its close button.
    scene->advance(10.0);
    EXPECT_TRUE(shown(messagePanel()));
    click(message->close_button);
    EXPECT_FALSE(shown(messagePanel()));
}

TEST_F(ShellTest, NoMessageAtStartWhenTheDatabaseIsFine) {
    scene->advance(1.0);
    EXPECT_FALSE(shown(messagePanel()));
    EXPECT_TRUE(message->message_text->text().isEmpty());
}

TEST_F(ShellTest, SpeechPluginIsInitialisedOnceAtStart) {
    // Fatal on purpose: first() below must not be called on an empty list.
    ASSERT_EQ(speech->calls.size(), 1);
    EXPECT_EQ(speech->calls.first().method, u"initPlugin"_s);
}

TEST_F(ShellTest, WideWindowKeepsTheContentInAReadableCentredColumn) {
    window()->resize(1280, 800);
    window()->show();
    // The resize and show take effect in the layouts through events, so the geometry is read only
    // after these have run.
    QApplication::processEvents();
    const QRect column = homePanel()->geometry();
    EXPECT_EQ(column.width(), app->stage->columnWidth());
    EXPECT_EQ(column.center().x(), app->stage->rect().center().x());
    EXPECT_EQ(panel(u"SETTING"_s)->geometry(), column);
    EXPECT_EQ(home->tabBar->width(), 1280);
    // The bar spans the window, but its first tab may start at most 4 px to the right of the
    // column's left edge. mapTo turns the button's own origin into window coordinates, as the two
    // have different parents.
    EXPECT_LE(home->homeButton->mapTo(window(), QPoint()).x(), column.left() + 4);
    window()->resize(420, 860);
    QApplication::processEvents();
    // At 420 px there is no room for margins, and the panel fills the stage.
    EXPECT_EQ(homePanel()->geometry(), app->stage->rect());
}

TEST_F(ShellTest, TouchTargetsAreAtLeast44PixelsHigh) {
    window()->show();
    QApplication::processEvents();
    for (QWidget* target : std::initializer_list<QWidget*>{
             home->homeButton, home->listButton, home->quizButton, home->calButton,
             home->settingsButton, home->search_button, home->search_text, message->close_button,
             app->settings->reset_button, app->settings->web_button})
        EXPECT_GE(target->sizeHint().height(), 44) << target->objectName().toStdString();
}

TEST(AppBinaryTest, FirstRunPaintsAFrameAndExitsWithTheBankInstalled) {
    QTemporaryDir data;
    // The subfolder does not exist yet, so the app has to create it as well as the bank inside.
    const QString folder = data.filePath(u"fresh"_s);
    const AppRun run = runApp({u"--exit-after-first-frame"_s, u"--data-dir"_s, folder});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    QFile installed(folder + u"/ENGLISH"_s);
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    // Compared byte for byte, so a change made to the bank during the first run would fail here
    // too.
    EXPECT_EQ(installed.readAll(), installedSeedBytes());
}

TEST(AppBinaryTest, VersionAndHelpNeedNoDisplay) {
    const AppRun version = runApp({u"--version"_s});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.output.contains(QStringLiteral(WORDHOARD_VERSION)));
    const AppRun help = runApp({u"--help"_s});
    EXPECT_EQ(help.exitCode, 0);
    for (const QString& option : {u"--data-dir"_s, u"--exit-after-first-frame"_s, u"--version"_s})
        EXPECT_TRUE(help.output.contains(option)) << option.toStdString();
}

// The libraries of rare work are not loaded by a start: the EPUB reader's zip library, Qt
// Charts of the progress screen, and no networking at all. The dynamic loader's own report of
// the files it loads (LD_DEBUG) says what the run loaded.
TEST(AppBinaryTest, AStartLoadsNoLibraryOfRareWork) {
    QTemporaryDir data;
    QProcessEnvironment env = appEnvironment();
    env.insert(u"LD_DEBUG"_s, u"files"_s);
    const AppRun run =
        runApp({u"--exit-after-first-frame"_s, u"--data-dir"_s, data.filePath(u"d"_s)}, env);
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    // Guards the checks below: with no loader report in the output, they would find none of the
    // names and pass without having tested anything.
    ASSERT_TRUE(run.output.contains(u"file=libQt6Widgets.so.6"_s)) << "no report of the loader";
    // The names carry no version or suffix, so "file=libzip" matches whichever version of the
    // library is loaded.
    for (const QString& library :
         {u"libzip"_s, u"libcrypto"_s, u"libQt6Network"_s, u"libwordhoard_zip"_s})
        EXPECT_FALSE(run.output.contains(u"file="_s + library)) << library.toStdString();
}

// The modules are found beside the binary; a copy of the binary that has none says which it
// lacks and fails, where the app itself tells the user the part is missing.
TEST(AppBinaryTest, CheckModulesLoadsEachModuleOrSaysWhichIsMissing) {
    const AppRun here = runApp({u"--check-modules"_s});
    EXPECT_EQ(here.exitCode, 0) << here.output.toStdString();
    for (const QString& module : {u"zip"_s, u"charts"_s})
        EXPECT_TRUE(here.output.contains(u"module %1: loaded"_s.arg(module)))
            << here.output.toStdString();

    QTemporaryDir elsewhere;
    const QString copy = elsewhere.filePath(u"wordhoard"_s);
    // Only the executable is copied, so the new folder holds none of the modules that lie beside
    // the original.
    ASSERT_TRUE(QFile::copy(QStringLiteral(WORDHOARD_BINARY), copy));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(copy, {u"--check-modules"_s});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString output = QString::fromUtf8(process.readAll());
    EXPECT_EQ(process.exitCode(), 1) << output.toStdString();
    EXPECT_TRUE(
        output.contains(u"module zip: libwordhoard_zip.so: no such module beside the app"_s))
        << output.toStdString();
    // Both modules have to be reported: the missing zip module must not end the check before
    // charts is tried.
    EXPECT_TRUE(output.contains(u"module charts: libwordhoard_charts.so: no such module"_s));
}

TEST(AppBinaryTest, UnknownOptionFails) {
    const AppRun run = runApp({u"--no-such-option"_s});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.output.contains(u"no-such-option"_s));
}

}  // namespace
