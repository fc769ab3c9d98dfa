#include <QFile>

#include "ShellFixture.h"

using namespace Qt::StringLiterals;

namespace {

class SettingsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        click(home->settingsButton);
    }
    QString dbPath() const { return dir.filePath(u"ENGLISH"_s); }
};

TEST_F(SettingsTest, ResetClearsProgressAndSaysSo) {
    scene->prefs().setFloat(u"SPEED"_s, 0.9f);
    click(app->settings->reset_button);
    EXPECT_TRUE(messageShown(u"Reset Successfully"_s, MessageScript::successColor));
    for (const QString& word : {u"apple"_s, u"cat"_s, u"dog"_s, u"eagle"_s}) {
        const StoredWord stored = readStoredWord(dbPath(), word);
        ASSERT_TRUE(stored.found) << word.toStdString();
        EXPECT_EQ(stored.learnt, 0);
        EXPECT_EQ(stored.list, 0);
        EXPECT_EQ(stored.year, 0);
    }
    EXPECT_TRUE(app->store->list_all().isEmpty());
    EXPECT_FLOAT_EQ(app->store->getSpeed(), 0.5f);
    scene->advance(3.0);
    EXPECT_FALSE(shown(messagePanel()));
}

TEST_F(SettingsTest, ResetTwiceShowsTheMessageAgainForAFreshThreeSeconds) {
    click(app->settings->reset_button);
    scene->advance(2.0);
    click(app->settings->reset_button);
    scene->advance(2.0);
    EXPECT_TRUE(messageShown(u"Reset Successfully"_s, MessageScript::successColor));
    scene->advance(1.0);
    EXPECT_FALSE(shown(messagePanel()));
}

TEST_F(SettingsTest, FailedResetSaysItFailed) {
    ASSERT_TRUE(QFile::remove(dbPath()));
    click(app->settings->reset_button);
    EXPECT_TRUE(shown(messagePanel()));
    EXPECT_NE(message->message_text->text(), u"Reset Successfully"_s);
    EXPECT_TRUE(message->message_text->text().startsWith(u"Reset failed"_s));
    EXPECT_EQ(message->error_message_bg->color(), MessageScript::errorColor);
}

TEST_F(SettingsTest, HelpButtonOpensTheHelpPageOfTheDataFolder) {
    click(app->settings->web_button);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl::fromLocalFile(dir.filePath(WebSiteScript::helpFileName)));
}

TEST_F(SettingsTest, AboutShowsTheVersionAndTheWordBankCredits) {
    EXPECT_TRUE(shown(app->settings->version_text));
    EXPECT_TRUE(app->settings->version_text->text().contains(QStringLiteral(WORDHOARD_VERSION)));
    const QString credits = app->settings->credits_text->text();
    EXPECT_TRUE(credits.contains(u"WordNet 3.0"_s) && credits.contains(u"Princeton University"_s));
    EXPECT_TRUE(credits.contains(u"SUBTLEX-US"_s));
}

}  // namespace
