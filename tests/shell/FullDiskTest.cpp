// A full disk is said in words ("The disk is full"), wherever the app writes a file: installing
// the word bank, the copy before a reset, a screenshot, the help page. The data folder is a
// small tmpfs of its own (needs the right to mount; skipped where it is missing).
#include <cerrno>

#include <QDir>
#include <QFile>
#include <QTest>
#include <sys/mount.h>

#include "ShellFixture.h"
#include "shell/BankStatus.h"
#include "shell/HelpSheet.h"
#include "support/LogCapture.h"

using namespace Qt::StringLiterals;

namespace {

class FullDisk : public AppFixture {
protected:
    void TearDown() override {
        stop();
        if (mounted_) ::umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH);
    }
    // Makes the data folder a tmpfs of `kilobytes`; false where mounting is not allowed.
    bool mountDisk(int kilobytes) {
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        mounted_ = ::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0,
                           options.constData()) == 0;
        return mounted_;
    }
    // Fills what is left of the disk, to the last byte.
    void fill() {
        QFile filler(dir.filePath(u"filler-%1"_s.arg(fillers_++)));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        for (const qsizetype size : {qsizetype{65536}, qsizetype{4096}, qsizetype{1}}) {
            const QByteArray block(size, 'f');
            while (filler.write(block) == block.size()) {
            }
        }
        filler.close();
    }
    QStringList leftovers() const {
        return QDir(dir.path()).entryList({u"*.part"_s, u"ENGLISH.??????"_s}, QDir::Files);
    }

    bool mounted_ = false;
    int fillers_ = 0;
};

TEST_F(FullDisk, TheBankCannotBeInstalled) {
    if (!mountDisk(64)) GTEST_SKIP() << "cannot mount a tmpfs here";
    start();
    EXPECT_EQ(store->bankProblem(), u"The disk is full"_s);
    EXPECT_EQ(app->bankStatus->bank_banner->text(),
              BankStatus::problemText(dir.path(), u"The disk is full"_s));
    EXPECT_FALSE(QFile::exists(dbPath()));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
}

TEST_F(FullDisk, TheCopyBeforeAResetCannotBeMade) {
    if (!mountDisk(1024)) GTEST_SKIP() << "cannot mount a tmpfs here";
    build(countsBank());
    fill();
    LogCapture log;
    EXPECT_FALSE(store->reset());
    EXPECT_TRUE(log.contains(u"The disk is full"_s)) << log.lines().join(u'\n').toStdString();
    EXPECT_EQ(stored(u"apple"_s).learnt, 1);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();
}

TEST_F(FullDisk, AScreenshotOrTheHelpPageCannotBeWritten) {
    if (!mountDisk(1024)) GTEST_SKIP() << "cannot mount a tmpfs here";
    build(countsBank());
    fill();
    pressKey(window(), Qt::Key_F12);
    scene->tick(1.0 / 60);
    settle();
    EXPECT_TRUE(shown(messagePanel()));
    EXPECT_TRUE(message->message_text->text().startsWith(u"The screenshot could not be saved"_s));
    EXPECT_TRUE(message->message_text->text().endsWith(u": The disk is full"_s))
        << message->message_text->text().toStdString();

    click(home->settingsButton);
    fill();  // what the failed screenshot gave back
    // The page shows inside the app; its file is written for the browser.
    click(app->settings->web_button);
    auto* web = scene->find<WebSiteScript>();
    ASSERT_TRUE(web && web->helpSheet());
    click(web->helpSheet()->browserButton());
    EXPECT_TRUE(message->message_text->text().startsWith(u"The help page could not be written"_s))
        << message->message_text->text().toStdString();
    EXPECT_TRUE(message->message_text->text().endsWith(u": The disk is full"_s))
        << message->message_text->text().toStdString();
    // Nothing half written is left in the help page's place.
    EXPECT_FALSE(QFile::exists(dir.filePath(u"help.html"_s)));
}

}  // namespace
