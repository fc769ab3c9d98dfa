// Start-up with no usable word bank: the banner names the folder and the reason and stays over
// every screen, the screens stay usable, and the app run with --exit-after-first-frame exits
// non-zero. A damaged bank found after the first frame is replaced and said.
#include <QDir>
#include <QFile>

#include "AppProcess.h"
#include "ShellFixture.h"
#include "shell/BankStatus.h"
#include "support/ReadOnlyFile.h"

using namespace Qt::StringLiterals;

namespace {

struct StartCase {
    const char* name;
    // Prepares `dataDir` (which exists and is empty) and returns the folder to start on.
    std::function<QString(const QString& dataDir)> prepare;
    QString reasonStart;  // how the banner's reason begins
    bool needsReadOnly = false;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

const StartCase kCases[] = {
    {"FolderIsAFile",
     [](const QString& dir) {
         const QString file = dir + u"/data"_s;
         QFile f(file);
         f.open(QIODevice::WriteOnly);
         f.write("not a folder");
         return file;
     },
     u"it is a file, not a folder"_s},
    {"EnglishIsAFolder",
     [](const QString& dir) {
         QDir(dir).mkpath(u"data/ENGLISH"_s);
         return dir + u"/data"_s;
     },
     u"ENGLISH is a folder, not a database file"_s},
    {"ReadOnlyEmptyFolder",
     [](const QString& dir) {
         QDir(dir).mkpath(u"data"_s);
         return dir + u"/data"_s;
     },
     QString(), true},
    {"DamagedBankInAReadOnlyFolder",
     [](const QString& dir) {
         QDir(dir).mkpath(u"data"_s);
         QFile f(dir + u"/data/ENGLISH"_s);
         f.open(QIODevice::WriteOnly);
         f.write(QByteArray(8192, 'x'));
         return dir + u"/data"_s;
     },
     u"the word database there is damaged ("_s, true},
};

class NoUsableBank : public AppFixture, public ::testing::WithParamInterface<StartCase> {
protected:
    // The data folder, made read-only when the case wants it; false when that cannot be done.
    bool prepare(const QString& root, QString* folder) {
        *folder = GetParam().prepare(root);
        if (!GetParam().needsReadOnly) return true;
        readOnly = std::make_unique<ReadOnlyFile>(*folder);
        return readOnly->active();
    }
    std::unique_ptr<ReadOnlyFile> readOnly;
};

TEST_P(NoUsableBank, ShowsTheBannerOnEveryScreenAndStaysUsable) {
    QString folder;
    if (!prepare(dir.path(), &folder))
        GTEST_SKIP() << "cannot make a folder read-only here (root ignores the permissions "
                        "and the file system refuses the immutable flag)";
    scene = std::make_unique<Scene>(folder);
    app = std::make_unique<AppScene>(*scene);
    store = app->store;
    home = app->home;
    message = app->message;
    window()->resize(420, 860);
    window()->show();
    scene->tick(0);
    store->checkBankThoroughly();

    ASSERT_FALSE(store->bankProblem().isEmpty());
    QLabel* banner = app->bankStatus->bank_banner;
    const QString prefix = u"The word database could not be installed in "_s +
                           QDir::toNativeSeparators(folder) + u": "_s;
    EXPECT_TRUE(banner->text().startsWith(prefix + GetParam().reasonStart))
        << banner->text().toStdString();
    for (QPushButton* tab : {home->listButton, home->quizButton, home->calButton,
                             home->settingsButton, home->homeButton}) {
        click(tab);
        EXPECT_TRUE(shown(banner)) << tab->objectName().toStdString();
    }
    // Screens go on working: a search says the bank could not be read.
    home->search_text->setText(u"apple"_s);
    click(home->search_button);
    EXPECT_TRUE(messageShown(u"The word database could not be read. Please try again."_s,
                             MessageScript::errorColor));
    scene->advance(5.0);
    EXPECT_TRUE(shown(banner));  // the popup closes, the banner stays
    saveShot(u"no_usable_bank_"_s + QString::fromLatin1(GetParam().name));
    app.reset();
    scene.reset();
}

TEST_P(NoUsableBank, TheAppExitsNonZeroAfterItsFirstFrame) {
    QString folder;
    if (!prepare(dir.path(), &folder))
        GTEST_SKIP() << "cannot make a folder read-only here (root ignores the permissions "
                        "and the file system refuses the immutable flag)";
    const AppRun run = runApp({u"--exit-after-first-frame"_s, u"--data-dir"_s, folder});
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(u"No usable word database"_s)) << run.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Start, NoUsableBank, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, NoBannerWhileTheBankIsFine) { EXPECT_FALSE(shown(app->bankStatus->bank_banner)); }

// Damage only the page-by-page check finds: the check after the first frame moves the bank
// aside, says so and the home counts come from the fresh bank.
TEST_F(AppFixture, DamageFoundAfterTheFirstFrameIsSaidAndTheCountsReloaded) {
    QFile packaged(u":/ENGLISH"_s);
    ASSERT_TRUE(packaged.open(QIODevice::ReadOnly));
    QByteArray bytes = packaged.readAll();
    for (qsizetype i = 4096; i < bytes.size(); ++i) bytes[i] = '\xff';
    QFile bank(dbPath());
    ASSERT_TRUE(bank.open(QIODevice::WriteOnly));
    bank.write(bytes);
    bank.close();

    // start() runs the thorough check, as the app does once its first frame is painted.
    start();
    const QStringList kept = QDir(dir.path()).entryList({u"ENGLISH.broken-*"_s}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(messageShown(u"The word database could not be read. It was kept as "_s +
                                 kept.first() + u" and a fresh word bank was installed."_s,
                             MessageScript::errorColor));
    EXPECT_FALSE(home->wordCounts.isEmpty());  // read again from the fresh bank
    EXPECT_FALSE(shown(app->bankStatus->bank_banner));
}

}  // namespace
