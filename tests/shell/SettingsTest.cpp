#include <QFile>

#include "ShellFixture.h"
#include "shell/HelpSheet.h"
#include "support/ReadOnlyFile.h"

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
    EXPECT_TRUE(opened.isEmpty());
    auto* web = scene->find<WebSiteScript>();
    ASSERT_TRUE(web && web->helpSheet());
    click(web->helpSheet()->browserButton());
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

TEST_F(SettingsTest, RestoreIsOfferedOnlyOnceAResetLeftACopy) {
    EXPECT_FALSE(shown(app->settings->restore_button));
    click(app->settings->reset_button);
    EXPECT_TRUE(shown(app->settings->restore_button));
    EXPECT_EQ(app->settings->restore_button->text(),
              u"Restore progress from before the last reset"_s);
}

TEST_F(SettingsTest, RestoreBringsTheProgressBackAndReloadsTheHomeCounts) {
    click(app->settings->reset_button);
    ASSERT_EQ(stored(u"apple"_s).learnt, 0);
    click(home->homeButton);
    const QList<WordCount> afterReset = home->wordCounts;
    click(home->settingsButton);
    scene->prefs().setFloat(u"SPEED"_s, 0.7f);

    click(app->settings->restore_button);
    EXPECT_TRUE(messageShown(u"The progress from before the last reset is back."_s,
                             MessageScript::successColor));
    EXPECT_EQ(stored(u"apple"_s).learnt, 1);
    EXPECT_EQ(stored(u"cat"_s).list, 1);
    EXPECT_EQ(stored(u"dog"_s).year, 2026);
    ASSERT_EQ(store->list_all().size(), 1);
    EXPECT_EQ(store->list_all().first()->LDESC, u"Animals"_s);
    EXPECT_FLOAT_EQ(store->getSpeed(), 0.7f);  // preferences stay as they are
    EXPECT_NE(home->wordCounts.size(), 0);
    int learnt = 0;
    for (const WordCount& c : home->wordCounts)
        if (c.LEARNT == 1) learnt += c.COUNT;
    EXPECT_EQ(learnt, 3);
    EXPECT_NE(afterReset.size(), home->wordCounts.size());
}

TEST_F(SettingsTest, AResetWhoseCopyFailsChangesNothingAndSaysSo) {
    ReadOnlyFile folder(dir.path());
    if (!folder.active()) GTEST_SKIP() << "cannot make a folder read-only here";
    click(app->settings->reset_button);
    EXPECT_TRUE(messageShown(u"Reset failed. Please try again."_s, MessageScript::errorColor));
    EXPECT_EQ(stored(u"apple"_s).learnt, 1);
    EXPECT_EQ(store->list_all().size(), 1);
    EXPECT_FALSE(shown(app->settings->restore_button));
}

}  // namespace
