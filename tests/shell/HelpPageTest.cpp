#include <QDir>
#include <QFile>

#include "ShellFixture.h"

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
    click(app->settings->web_button);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl::fromLocalFile(helpPath()));
    const QString page = QString::fromUtf8(written());
    // The page of this version, telling where this data folder is.
    EXPECT_TRUE(page.contains(u"Version "_s + QStringLiteral(WORDHOARD_VERSION)));
    EXPECT_TRUE(page.contains(QDir::toNativeSeparators(dir.path()).toHtmlEscaped()));
    EXPECT_FALSE(page.contains(u"{{"_s));
    for (const QString& part : {u"id=\"screens\""_s, u"id=\"keys\""_s, u"id=\"data\""_s,
                                u"id=\"restore\""_s, u"id=\"credits\""_s})
        EXPECT_TRUE(page.contains(part)) << part.toStdString();
    EXPECT_TRUE(page.contains(u"Restore progress from before the last reset"_s));
    EXPECT_FALSE(shown(messagePanel()));
}

TEST_F(HelpPageTest, AnOlderPageIsReplacedAndACurrentOneLeftAlone) {
    writeHelp("<html>an older version's help</html>");
    click(app->settings->web_button);
    const QByteArray current = written();
    EXPECT_TRUE(current.contains("Version " WORDHOARD_VERSION));
    EXPECT_EQ(current, WebSiteScript::helpPageText(scene->paths()));
    const QDateTime before = QFileInfo(helpPath()).lastModified();
    click(app->settings->web_button);
    EXPECT_EQ(QFileInfo(helpPath()).lastModified(), before);
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(HelpPageTest, APageThatCannotBeWrittenIsReportedAndNotOpened) {
    // A folder where the page would go.
    ASSERT_TRUE(QDir().mkpath(helpPath()));
    click(app->settings->web_button);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(shown(messagePanel()));
    EXPECT_EQ(message->error_message_bg->color(), MessageScript::errorColor);
    EXPECT_TRUE(message->message_text->text().startsWith(u"The help page could not be written"_s));
}

TEST_F(HelpPageTest, APageTheBrowserCannotOpenIsReportedWithItsPlace) {
    scene->setUrlOpener(std::make_unique<RefusingOpener>());
    click(app->settings->web_button);
    EXPECT_TRUE(shown(messagePanel()));
    EXPECT_EQ(message->error_message_bg->color(), MessageScript::errorColor);
    EXPECT_TRUE(message->message_text->text().contains(QDir::toNativeSeparators(helpPath())));
}

}  // namespace
