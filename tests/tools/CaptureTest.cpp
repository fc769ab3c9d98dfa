/*
 * Drives the screenshot button in an app with a two-word bank and judges it mostly by the files
 * that appear in SC_IMG. A click or F12 asks for a picture and the next scene tick takes it; the
 * button then stays hidden for a second of scene time, which the tests pass with advance(). File
 * names carry the window's width and height, a serial, Main and the height again, so a window of
 * 900 by 600 starts with 900_600_1_Main_600.png. A derived fixture turns on developer mode for the
 * speech test.
 */
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPointer>
#include <QPushButton>

#include "shell/HomeScript.h"
#include "shell/MessageScript.h"
#include "shell/SettingsScript.h"
#include "support/AppFixture.h"
#include "tools/CaptureScript.h"
#include "tools/TestScript.h"

using namespace Qt::StringLiterals;

namespace {

class CaptureTest : public AppFixture {
protected:
    void SetUp() override { build(bank()); }

    static FixtureBank bank() {
        FixtureBank b;
        b.rows = {{.word = u"apple"_s, .level = 0}, {.word = u"bread"_s, .level = 1}};
        return b;
    }

    CaptureScript* capture() const { return app->capture; }
    QPushButton* button() const { return window()->findChild<QPushButton*>(u"capture_button"_s); }
    QCheckBox* captureSwitch() const {
        return window()->findChild<QCheckBox*>(u"capture_switch"_s);
    }
    // A click and the frame after it, in which the picture is taken.
    void takeScreenshot() {
        click(button());
        scene->tick(1.0 / 60);
    }
    // Sorted by name, so a test can compare the whole list. A missing folder gives an empty list.
    QStringList screenshots() const {
        return QDir(dir.filePath(u"SC_IMG"_s)).entryList(QDir::Files, QDir::Name);
    }
};

TEST_F(CaptureTest, TheFirstScreenshotCarriesSerialOneAndTheWindowSize) {
    ASSERT_NE(capture(), nullptr);
    EXPECT_TRUE(QFileInfo(dir.filePath(u"SC_IMG"_s)).isDir());
    EXPECT_TRUE(shown(button()));
    takeScreenshot();
    EXPECT_EQ(CaptureScript::serial, 1);
    EXPECT_EQ(screenshots(), QStringList{u"420_860_1_Main_860.png"_s});
}

TEST_F(CaptureTest, TwoScreenshotsASecondApartDifferByOne) {
    takeScreenshot();
    // Longer than the second for which the button is hidden, so the next click finds it again.
    scene->advance(1.2);
    takeScreenshot();
    EXPECT_EQ(screenshots(),
              (QStringList{u"420_860_1_Main_860.png"_s, u"420_860_2_Main_860.png"_s}));
}

TEST_F(CaptureTest, ATurnedWindowNamesItsNewSize) {
    window()->resize(900, 600);
    // Lets the new size take effect before the name is built from it.
    settle();
    takeScreenshot();
    EXPECT_EQ(screenshots(), QStringList{u"900_600_1_Main_600.png"_s});
}

// The older file is moved aside under its own modification time and the new picture takes the
// plain name. A file last changed at 03:04:05 gets a name ending in -030405.png.
TEST_F(CaptureTest, AnEarlierRunsFileOfTheSameNameIsKept) {
    const QString path = dir.filePath(u"SC_IMG/420_860_1_Main_860.png"_s);
    {
        // The inner scope closes the file, so its content and modification time are final before
        // the stamp is read.
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier run's picture");
    }
    // Must be read before the screenshot, because afterwards this path belongs to the new picture.
    const QString stamp = QFileInfo(path).lastModified().toString(u"yyyyMMdd-HHmmss"_s);
    takeScreenshot();
    const QStringList files = screenshots();
    ASSERT_EQ(files.size(), 2);
    const QString kept = u"420_860_1_Main_860-"_s + stamp + u".png"_s;
    ASSERT_TRUE(files.contains(kept)) << files.join(u' ').toStdString();
    QFile keptFile(dir.filePath(u"SC_IMG/"_s + kept));
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(keptFile.readAll(), QByteArray("an earlier run's picture"));
    EXPECT_EQ(QImageReader(path).format(), QByteArray("png"));
}

TEST_F(CaptureTest, ASecondButtonDestroysItselfAndTheFirstKeepsCounting) {
    takeScreenshot();
    // QPointer becomes null by itself when the button is deleted, so the test can ask about it
    // without touching freed memory.
    QPointer<QPushButton> second = new QPushButton(window());
    EXPECT_EQ(scene->add<CaptureScript>(second.data()), nullptr);
    settle();
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(CaptureScript::instance, capture());
    EXPECT_EQ(scene->find<CaptureScript>(), capture());
    scene->advance(1.2);
    takeScreenshot();
    // Going from 1 to 2 shows that the rejected script did not reset the shared serial.
    EXPECT_EQ(CaptureScript::serial, 2);
    EXPECT_TRUE(screenshots().contains(u"420_860_2_Main_860.png"_s));
}

TEST_F(CaptureTest, ThePictureIsTheWindowWithoutTheButton) {
    const QRect where = button()->geometry();
    takeScreenshot();
    const QImage shot(dir.filePath(u"SC_IMG/420_860_1_Main_860.png"_s));
    ASSERT_FALSE(shot.isNull());
    // Pictures are in device pixels: at a ratio of 2, a window of 420 by 860 gives 840 by 1720.
    // The button's rectangle is scaled the same way below.
    const qreal dpr = window()->devicePixelRatioF();
    EXPECT_EQ(shot.size(), window()->size() * dpr);

    const QRect pixels(where.topLeft() * dpr, where.size() * dpr);
    // Waits until the button is back, since the next grab has to contain it.
    scene->advance(1.1);
    ASSERT_TRUE(shown(button()));
    // QImage treats pictures of different formats as unequal, so both grabs take on the saved
    // picture's format first.
    const QImage withButton = window()->grab().toImage().convertToFormat(shot.format());
    button()->hide();
    const QImage withoutButton = window()->grab().toImage().convertToFormat(shot.format());
    button()->show();
    // Where the button lies the picture shows what is under it.
    EXPECT_NE(withButton.copy(pixels), withoutButton.copy(pixels));
    // This proves something only because the check before it showed that the button changes these
    // pixels.
    EXPECT_EQ(shot.copy(pixels), withoutButton.copy(pixels));
}

TEST_F(CaptureTest, TheButtonIsBackAfterOneSecond) {
    click(button());
    EXPECT_FALSE(shown(button()));
    scene->advance(0.9);
    EXPECT_FALSE(shown(button()));
    // Brings the total to 1.05 s, just past the second; at 0.9 s the button had to be hidden
    // still.
    scene->advance(0.15);
    EXPECT_TRUE(shown(button()));
}

TEST_F(CaptureTest, F12TakesTheSameScreenshot) {
    pressKey(window(), Qt::Key_F12);
    scene->tick(1.0 / 60);
    EXPECT_EQ(screenshots(), QStringList{u"420_860_1_Main_860.png"_s});
}

TEST_F(CaptureTest, AScreenshotThatCannotBeWrittenSaysSo) {
    // A plain file under the folder's name makes saving fail for every user, root included, which
    // permission bits would not.
    ASSERT_TRUE(QDir(dir.filePath(u"SC_IMG"_s)).removeRecursively());
    {
        QFile blocker(dir.filePath(u"SC_IMG"_s));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    takeScreenshot();
    EXPECT_TRUE(shown(messagePanel()));
    EXPECT_EQ(message->error_message_bg->color(), MessageScript::errorColor);
    EXPECT_TRUE(message->message_text->text().startsWith(u"The screenshot could not be saved"_s));
    // The failure does not stop the button from coming back.
    scene->advance(1.1);
    EXPECT_TRUE(shown(button()));
}

TEST_F(CaptureTest, TheSettingsSwitchHidesTheButtonForGoodAndF12StillWorks) {
    click(home->settingsButton);
    ASSERT_NE(captureSwitch(), nullptr);
    EXPECT_TRUE(shown(captureSwitch()));
    EXPECT_TRUE(captureSwitch()->isChecked());
    // No key is stored until the switch is used, so showing the button is the default and not a
    // saved choice.
    EXPECT_FALSE(scene->prefs().hasKey(CaptureScript::shownKey));

    click(captureSwitch());
    EXPECT_FALSE(shown(button()));
    // The fallback of 1 makes a missing key fail here instead of passing for a stored 0.
    EXPECT_EQ(scene->prefs().getInt(CaptureScript::shownKey, 1), 0);

    // Restarts the app to show that the choice was kept. The helpers look their widgets up on each
    // call, so none of them holds a pointer from before the restart.
    stop();
    start();
    EXPECT_FALSE(shown(button()));
    EXPECT_FALSE(captureSwitch()->isChecked());
    pressKey(window(), Qt::Key_F12);
    scene->tick(1.0 / 60);
    EXPECT_EQ(screenshots(), QStringList{u"420_860_1_Main_860.png"_s});
    // By now a button hidden only for the picture would be back; the stored choice must keep it
    // away.
    scene->advance(1.1);
    EXPECT_FALSE(shown(button()));

    click(home->settingsButton);
    click(captureSwitch());
    EXPECT_TRUE(shown(button()));
}

TEST_F(CaptureTest, TheButtonKeepsTheTabsClear) {
    for (int width : {360, 420, 1280}) {
        window()->resize(width, 800);
        settle();
        QCoreApplication::processEvents();
        const QRect buttonRect = button()->geometry();
        EXPECT_TRUE(window()->rect().contains(buttonRect)) << width;
        for (QPushButton* tab : {home->homeButton, home->listButton, home->quizButton,
                                 home->calButton, home->settingsButton}) {
            // A tab's own position is relative to its parent, so its corner is mapped to the
            // window before the two rectangles are compared.
            const QRect tabRect(tab->mapTo(window(), QPoint(0, 0)), tab->size());
            EXPECT_FALSE(tabRect.intersects(buttonRect)) << width;
        }
    }
}

class DeveloperTest : public CaptureTest {
protected:
    // Sets the flag before build() and does not call the base SetUp, which would build the app
    // without it.
    void SetUp() override {
        developer = true;
        build(bank());
    }
};

TEST_F(CaptureTest, WithoutDeveloperThereIsNoSpeechTest) {
    EXPECT_EQ(window()->findChild<QPushButton*>(u"test_speech_button"_s), nullptr);
    EXPECT_EQ(scene->find<TestScript>(), nullptr);
}

TEST_F(DeveloperTest, TheSpeechTestQueriesAWordAndSpeaksSlowly) {
    auto* test = window()->findChild<QPushButton*>(u"test_speech_button"_s);
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->text(), u"Test speech"_s);
    auto* script = scene->find<TestScript>();
    ASSERT_NE(script, nullptr);
    // -1 means that no query has run: it waits for the settings screen to open, not for the app to
    // start.
    EXPECT_EQ(script->wordsRead(), -1);
    click(home->settingsButton);
    EXPECT_TRUE(shown(test));
    EXPECT_EQ(script->wordsRead(), 1);
    // Drops earlier calls, so the one counted below comes from the click.
    speech->calls.clear();
    click(test);
    ASSERT_EQ(speech->calls.size(), 1);
    EXPECT_EQ(speech->calls.first().method, u"speak"_s);
    // The rate is recorded as a float, so a float is expected; 0.1 as a double is a slightly
    // different number.
    EXPECT_EQ(speech->calls.first().args,
              (QVariantList{u"lalala"_s, u"en"_s, QVariant::fromValue(0.1f)}));
}

}  // namespace
