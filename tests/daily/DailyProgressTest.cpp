// What the home screen shows of the day's progress: a tick on the chip of a learnt word, the
// number of today's words learnt, and the level counts once the card closes.
#include "DailyFixture.h"
#include "card/WordScript.h"

using namespace Qt::StringLiterals;

namespace {

class DailyProgress : public DailyTest {
protected:
    void SetUp() override {
        buildWithCount(bankOf({newWords(u"w"_s, 0, 4), newWords(u"x"_s, 1, 2)}), 3);
        ASSERT_EQ(daily()->dailyWords().size(), 3);
    }
    Widget_WordItemScript* chip(const QString& word) const {
        for (Widget_WordItemScript* row : daily()->rows())
            if (row->t1->text() == word) return row;
        return nullptr;
    }
    // Opens `word` from its chip, marks it learnt on the card and closes the card.
    void learnThroughTheCard(const QString& word) {
        ASSERT_NE(chip(word), nullptr);
        click(chip(word)->button());
        ASSERT_TRUE(shown(wordPanel()));
        click(card->mark_learn);
        click(card->close_button);
    }
};

TEST_F(DailyProgress, ALearntWordsChipCarriesATickAndTheHeadingCountsIt) {
    EXPECT_EQ(daily()->learnt_text->text(), u"0 of 3 learnt"_s);
    EXPECT_TRUE(shown(daily()->learnt_text));
    const QString first = rowWords().first();
    for (Widget_WordItemScript* row : daily()->rows()) EXPECT_FALSE(shown(row->tick));

    learnThroughTheCard(first);
    EXPECT_EQ(daily()->learnt_text->text(), u"1 of 3 learnt"_s);
    ASSERT_NE(chip(first), nullptr);
    EXPECT_TRUE(shown(chip(first)->tick));
    EXPECT_EQ(chip(first)->button()->accessibleName(), first + u", learnt"_s);
    for (const QString& other : rowWords().mid(1)) EXPECT_FALSE(shown(chip(other)->tick));
    saveShot(u"daily-progress"_s);
}

TEST_F(DailyProgress, TheHeadingHasNoCountWhileNoDailyCountIsChosen) {
    store->setDailyCount(-1);
    refresh();
    EXPECT_FALSE(shown(daily()->learnt_text));
}

TEST_F(DailyProgress, ClosingTheCardOverHomeReloadsTheLevelCounts) {
    // The labels show counts from 3 s after the home tab on.
    scene->advance(3.1);
    ASSERT_EQ(home->level_0_1->text(), u"0"_s);
    ASSERT_EQ(home->level_0_0->text(), u"4"_s);
    learnThroughTheCard(rowWords().first());
    EXPECT_EQ(home->level_0_1->text(), u"1"_s);
    EXPECT_EQ(home->level_0_0->text(), u"3"_s);
    // As percentages right after the home tab, also reloaded.
    click(home->homeButton);
    learnThroughTheCard(rowWords().at(1));
    EXPECT_EQ(home->level_0_1->text(), QLocale().toString(50.0, 'f', 2) + u'%');
    EXPECT_EQ(home->level_0_0->text(), u"2"_s);
}

}  // namespace
