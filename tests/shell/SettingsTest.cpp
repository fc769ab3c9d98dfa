/*
 * Checks the settings screen's buttons: reset, restore, help and the about texts. Each test starts
 * on that screen with the shared fixture's progress, clicks as a user would, and compares the
 * message shown with what the store or the bank really holds. A reset first keeps a copy, which
 * makes the restore button appear; a restore asks for confirmation and keeps a copy of what it
 * replaces, so it can be undone in the same way. The failure tests take away the bank or the right
 * to write, and expect an error message.
 */
#include <QFile>
#include <QLocale>

#include "ShellFixture.h"
#include "shell/HelpSheet.h"
#include "support/ReadOnlyFile.h"

using namespace Qt::StringLiterals;

namespace {

class SettingsTest : public ShellTest {
protected:
    // The base set-up has to come first, since it creates the app whose button is clicked here.
    void SetUp() override {
        ShellTest::SetUp();
        click(home->settingsButton);
    }
    // The bank's file inside the test's own folder, used to read it directly or to remove it.
    QString dbPath() const { return dir.filePath(u"ENGLISH"_s); }
};

TEST_F(SettingsTest, ResetClearsProgressAndSaysSo) {
    // A speed other than the one the reset sets, so that the 0.5 checked below cannot have been
    // there before.
    scene->prefs().setFloat(u"SPEED"_s, 0.9f);
    click(app->settings->reset_button);
    EXPECT_TRUE(messageShown(u"Reset Successfully"_s, MessageScript::successColor));
    for (const QString& word : {u"apple"_s, u"cat"_s, u"dog"_s, u"eagle"_s}) {
        // Read from the file and not through the store, so the check covers what was saved.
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
    // 4 s after the first reset but only 2 s after the second: the message is still up because its
    // time started again.
    EXPECT_TRUE(messageShown(u"Reset Successfully"_s, MessageScript::successColor));
    scene->advance(1.0);
    EXPECT_FALSE(shown(messagePanel()));
}

TEST_F(SettingsTest, FailedResetSaysItFailed) {
    // With the bank gone the reset has nothing to work on. The test fixes only the beginning of
    // the error text and its colour.
    ASSERT_TRUE(QFile::remove(dbPath()));
    click(app->settings->reset_button);
    EXPECT_TRUE(shown(messagePanel()));
    EXPECT_NE(message->message_text->text(), u"Reset Successfully"_s);
    EXPECT_TRUE(message->message_text->text().startsWith(u"Reset failed"_s));
    EXPECT_EQ(message->error_message_bg->color(), MessageScript::errorColor);
}

TEST_F(SettingsTest, HelpButtonOpensTheHelpPageOfTheDataFolder) {
    click(app->settings->web_button);
    // The settings button opens a help sheet inside the app; no address may be opened outside
    // until the sheet's own browser button is clicked.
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
    // Proves that the reset took effect; otherwise the checks after the restore would pass without
    // any restore.
    ASSERT_EQ(stored(u"apple"_s).learnt, 0);
    click(home->homeButton);
    const QList<WordCount> afterReset = home->wordCounts;
    click(home->settingsButton);
    // Set between the reset and the restore, to show that the restore leaves it alone.
    scene->prefs().setFloat(u"SPEED"_s, 0.7f);

    click(app->settings->restore_button);
    // The first click only opens the sheet; this one carries out the restore.
    click(app->settings->restore_confirm_button);
    EXPECT_TRUE(messageShown(u"The progress from before the last reset is back."_s,
                             MessageScript::successColor));
    EXPECT_EQ(stored(u"apple"_s).learnt, 1);
    EXPECT_EQ(stored(u"cat"_s).list, 1);
    EXPECT_EQ(stored(u"dog"_s).year, 2026);
    ASSERT_EQ(store->list_all().size(), 1);
    EXPECT_EQ(store->list_all().first()->LDESC, u"Animals"_s);
    EXPECT_FLOAT_EQ(store->getSpeed(), 0.7f);  // preferences stay as they are
    // The settings screen is still in front, so the home counts must have been reloaded by the
    // restore itself and not by a visit to the home tab.
    EXPECT_NE(home->wordCounts.size(), 0);
    // Adds up the learnt groups over the levels: 1 word in level 0 and 2 in level 1 make 3.
    int learnt = 0;
    for (const WordCount& c : home->wordCounts)
        if (c.LEARNT == 1) learnt += c.COUNT;
    EXPECT_EQ(learnt, 3);
    // After the reset no group of learnt words is left, so the list of counts is shorter than it
    // is now.
    EXPECT_NE(afterReset.size(), home->wordCounts.size());
}

TEST_F(SettingsTest, AResetWhoseCopyFailsChangesNothingAndSaysSo) {
    // Keeps the reset from writing its copy. Some accounts can write regardless, in which case
    // active() is false and the test is skipped.
    ReadOnlyFile folder(dir.path());
    if (!folder.active()) GTEST_SKIP() << "cannot make a folder read-only here";
    click(app->settings->reset_button);
    EXPECT_TRUE(messageShown(u"Reset failed. Please try again."_s, MessageScript::errorColor));
    // The copy comes before the clearing, so a failed copy leaves the words and lists as they
    // were, and there is nothing to offer for restoring.
    EXPECT_EQ(stored(u"apple"_s).learnt, 1);
    EXPECT_EQ(store->list_all().size(), 1);
    EXPECT_FALSE(shown(app->settings->restore_button));
}

TEST_F(SettingsTest, RestoreSaysWhatItReplacesAndCanBeCancelledOrUndone) {
    click(app->settings->reset_button);
    // Progress after the reset: three lists and two learnt words.
    for (const QString& name : {u"Trip"_s, u"Verbs"_s, u"Food"_s})
        ASSERT_TRUE(store->list_add(WLIST{.LDESC = name}));
    for (const QString& word : {u"bread"_s, u"grape"_s}) {
        WordPtr w = store->select_words(WordQuery{.word = word, .limit = 1}).value(0);
        ASSERT_NE(w, nullptr);
        w->LEARNT = 1;
        ASSERT_TRUE(store->update_word(*w));
    }

    click(app->settings->restore_button);
    ASSERT_TRUE(app->settings->restore_sheet->isOpen());
    // The numbers count what would be lost: the three lists and two learnt words made just above.
    // The date goes through the same QLocale format as the expected text, so the check does not
    // depend on the system's language.
    EXPECT_EQ(app->settings->restore_text->text(),
              u"This replaces 3 lists and 2 learnt words made since "_s +
                  QLocale().toString(fixedNow, QLocale::ShortFormat));
    click(app->settings->restore_cancel_button);
    EXPECT_FALSE(app->settings->restore_sheet->isOpen());
    // Cancelling must leave the newer progress untouched, both lists and words.
    EXPECT_EQ(store->list_all().size(), 3);
    EXPECT_EQ(stored(u"bread"_s).learnt, 1);

    click(app->settings->restore_button);
    click(app->settings->restore_confirm_button);
    EXPECT_TRUE(messageShown(u"The progress from before the last reset is back."_s,
                             MessageScript::successColor));
    // The restore replaces and does not merge: "bread", learnt after the reset, is open again,
    // while "apple" is learnt as before it.
    EXPECT_EQ(stored(u"bread"_s).learnt, 0);
    EXPECT_EQ(stored(u"apple"_s).learnt, 1);
    ASSERT_EQ(store->list_all().size(), 1);

    // What the restore replaced is the newest copy now: restoring again brings it back.
    EXPECT_EQ(app->settings->restore_button->text(),
              u"Restore progress from before the last restore"_s);
    click(app->settings->restore_button);
    // Now it is the restored progress that would be replaced: the one list and three learnt words
    // of the fixture, with "list" in the singular. The time is the same because the test's clock
    // has not moved.
    EXPECT_EQ(app->settings->restore_text->text(),
              u"This replaces 1 list and 3 learnt words made since "_s +
                  QLocale().toString(fixedNow, QLocale::ShortFormat));
    click(app->settings->restore_confirm_button);
    EXPECT_TRUE(messageShown(u"The progress from before the last restore is back."_s,
                             MessageScript::successColor));
    // The second restore swaps the two states back: the three lists and "bread" return, and
    // "apple" is open as it was after the reset.
    EXPECT_EQ(stored(u"bread"_s).learnt, 1);
    EXPECT_EQ(stored(u"apple"_s).learnt, 0);
    EXPECT_EQ(store->list_all().size(), 3);
}

}  // namespace
