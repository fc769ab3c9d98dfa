/*
 * Checks the help page in its two forms: a sheet shown inside the app, and a file in the data
 * folder that is written when the sheet's browser button is pressed. The tests start from the open
 * settings screen, where the help button is. The addresses handed to the browser are read from
 * opened, and a test that needs a refusal puts a RefusingOpener in the scene before it clicks.
 * Writing and opening can fail separately, so there are cases for both.
 */
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTest>

#include "ShellFixture.h"
#include "shell/HelpSheet.h"

using namespace Qt::StringLiterals;

namespace {

// Says it cannot open anything.
class RefusingOpener final : public UrlOpener {
public:
    bool open(const QUrl&) override { return false; }
};

class HelpPageTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        click(home->settingsButton);
    }
    QString helpPath() const { return dir.filePath(WebSiteScript::helpFileName); }
    // Can be null, with no WebSiteScript in the scene or no sheet made yet, so tests assert it
    // after the click on the help button.
    HelpSheet* sheet() const {
        auto* web = scene->find<WebSiteScript>();
        return web ? web->helpSheet() : nullptr;
    }
    // The help button, then the sheet's "Open in browser".
    void openInBrowser() {
        click(app->settings->web_button);
        ASSERT_NE(sheet(), nullptr);
        click(sheet()->browserButton());
    }
    // A missing page and an empty one both come back as an empty array.
    QByteArray written() const {
        QFile file(helpPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeHelp(const QByteArray& text) const {
        QFile file(helpPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

TEST_F(HelpPageTest, IsWrittenIntoTheDataFolderAndOpened) {
    ASSERT_FALSE(QFile::exists(helpPath()));
    openInBrowser();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl::fromLocalFile(helpPath()));
    const QString page = QString::fromUtf8(written());
    // The page of this version, telling where this data folder is.
    EXPECT_TRUE(page.contains(u"Version "_s + QStringLiteral(WORDHOARD_VERSION)));
    // The path stands in HTML here, so it is compared in its escaped form; a folder name with an
    // ampersand would not match otherwise.
    EXPECT_TRUE(page.contains(QDir::toNativeSeparators(dir.path()).toHtmlEscaped()));
    // A "{{" left over would be a placeholder that was not filled in.
    EXPECT_FALSE(page.contains(u"{{"_s));
    for (const QString& part : {u"id=\"screens\""_s, u"id=\"keys\""_s, u"id=\"data\""_s,
                                u"id=\"restore\""_s, u"id=\"credits\""_s})
        EXPECT_TRUE(page.contains(part)) << part.toStdString();
    EXPECT_TRUE(page.contains(u"Restore progress from before the last reset"_s));
    EXPECT_FALSE(shown(messagePanel()));
}

TEST_F(HelpPageTest, AnOlderPageIsReplacedAndACurrentOneLeftAlone) {
    writeHelp("<html>an older version's help</html>");
    openInBrowser();
    const QByteArray current = written();
    EXPECT_TRUE(current.contains("Version " WORDHOARD_VERSION));
    EXPECT_EQ(current, WebSiteScript::helpPageText(scene->paths()));
    // The second press finds the same text on the disk, so the file must keep its time; the page
    // is still opened, which makes two addresses.
    const QDateTime before = QFileInfo(helpPath()).lastModified();
    openInBrowser();
    EXPECT_EQ(QFileInfo(helpPath()).lastModified(), before);
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(HelpPageTest, APageThatCannotBeWrittenIsReportedAndNotOpened) {
    // A folder where the page would go.
    ASSERT_TRUE(QDir().mkpath(helpPath()));
    openInBrowser();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(shown(messagePanel()));
    EXPECT_EQ(message->error_message_bg->color(), MessageScript::errorColor);
    EXPECT_TRUE(message->message_text->text().startsWith(u"The help page could not be written"_s));
}

TEST_F(HelpPageTest, APageTheBrowserCannotOpenIsReportedWithItsPlace) {
    scene->setUrlOpener(std::make_unique<RefusingOpener>());
    openInBrowser();
    EXPECT_TRUE(shown(messagePanel()));
    EXPECT_EQ(message->error_message_bg->color(), MessageScript::errorColor);
    EXPECT_TRUE(message->message_text->text().contains(QDir::toNativeSeparators(helpPath())));
}

TEST_F(HelpPageTest, OpensInsideTheAppWithoutABrowser) {
    scene->setUrlOpener(std::make_unique<RefusingOpener>());
    click(app->settings->web_button);
    ASSERT_NE(sheet(), nullptr);
    EXPECT_TRUE(shown(sheet()->sheet()));
    EXPECT_FALSE(shown(messagePanel()));
    // Plain text has no HTML escapes, so here the folder is looked for as it stands.
    const QString text = sheet()->text()->toPlainText();
    EXPECT_TRUE(text.contains(u"Version "_s + QStringLiteral(WORDHOARD_VERSION)));
    EXPECT_TRUE(text.contains(u"Where your data lives"_s));
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(dir.path())));
    // It scrolls: the page is longer than the sheet.
    EXPECT_GT(sheet()->text()->verticalScrollBar()->maximum(), 0);
    saveShot(u"help-sheet"_s);
    // Keys go to the widget with the focus, and to the window when there is none, as they would
    // from a keyboard.
    pressKey(window()->focusWidget() ? window()->focusWidget() : window(), Qt::Key_Escape);
    EXPECT_FALSE(shown(sheet()->sheet()));
    EXPECT_FALSE(sheet()->sheet()->isOpen());
    // Esc closed the sheet only: the settings screen is still shown.
    EXPECT_TRUE(shown(panel(u"SETTING"_s)));
}

TEST_F(HelpPageTest, OutsideLinksGoThroughTheAddressOpenerAndInsideOnesScroll) {
    click(app->settings->web_button);
    ASSERT_NE(sheet(), nullptr);
    // An address that is just a # part is a place in the page itself: it moves the scroll bar off
    // 0 and reaches no opener.
    sheet()->follow(QUrl(u"#credits"_s));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_GT(sheet()->text()->verticalScrollBar()->value(), 0);
    sheet()->follow(QUrl(u"https://wordnet.princeton.edu/"_s));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl(u"https://wordnet.princeton.edu/"_s));
    // Nothing but web and mail addresses leaves the app.
    sheet()->follow(QUrl(u"file:///etc/passwd"_s));
    // Still 1, the count after the web address: the file address was dropped without reaching the
    // opener.
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(shown(sheet()->sheet()));
}

TEST_F(HelpPageTest, AnOutsideLinkTheOpenerRefusesIsReported) {
    scene->setUrlOpener(std::make_unique<RefusingOpener>());
    click(app->settings->web_button);
    ASSERT_NE(sheet(), nullptr);
    sheet()->follow(QUrl(u"https://github.com/espeak-ng/espeak-ng"_s));
    EXPECT_TRUE(shown(messagePanel()));
    EXPECT_EQ(message->error_message_bg->color(), MessageScript::errorColor);
}

TEST_F(HelpPageTest, ThePageLinksTheSourcesItCredits) {
    const QString page = QString::fromUtf8(WebSiteScript::helpPageText(scene->paths()));
    EXPECT_TRUE(page.contains(u"href=\"https://wordnet.princeton.edu/\""_s));
    EXPECT_TRUE(page.contains(u"href=\"#keys\""_s));
}

}  // namespace
