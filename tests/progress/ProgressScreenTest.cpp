/*
 * Runs the progress screen inside the whole app, from the tab click to the charts, their
 * accessible texts and saved screenshots. The fixture fills the store from progressBank, and
 * studyAWeek can add dated history by moving the scene's clock. openProgress clicks the tab and
 * finishes the loading before a test reads the figures. Changes made in the store later must show
 * up once the tab is refreshed or opened again.
 */
#include <QAccessible>
#include <QChartView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "progress/ProgressCharts.h"
#include "progress/ProgressScript.h"
#include "progress/ProgressStats.h"
#include "shell/HomeScript.h"
#include "store/SingletonScript.h"
#include "support/AppFixture.h"

using namespace Qt::StringLiterals;

namespace {

// The chart a card's view shows (the view comes from the charts module).
QChart* chartOf(ChartCard* card) {
    auto* view = qobject_cast<QChartView*>(card->view);
    // The result is null when the card has no view or its view is not a QChartView, so callers
    // check it first.
    return view ? view->chart() : nullptr;
}

FixtureBank progressBank() {
    FixtureBank bank;
    // Cherry is the one learnt word and damson the one with a calendar date. Tests count on this:
    // the learnt figure starts at 1 and the forecast has something to draw even without history.
    bank.rows = {FixtureRow{.word = u"apple"_s}, FixtureRow{.word = u"berry"_s, .level = 1},
                 FixtureRow{.word = u"cherry"_s, .level = 2, .learnt = 1},
                 FixtureRow{.word = u"damson"_s, .year = 2027, .month = 1, .day = 4}};
    bank.lists = {u"fruit"_s};
    return bank;
}

class ProgressScreenTest : public AppFixture {
protected:
    void SetUp() override { build(progressBank()); }

    ProgressScript* progress() const { return scene->find<ProgressScript>(); }

    void openProgress() {
        click(home->tabButton(u"PROGRESS"_s));
        // Loading is finished here so that the figures are ready when the test goes on.
        progress()->finishLoading();
        settle();
    }

    // A week of history: a review or two and a learner's change on most days.
    void studyAWeek() {
        for (int ago = 6; ago >= 0; --ago) {
            // Leaving out the day three days ago splits the week into two runs of three days: 6,
            // 5, 4 and 2, 1, 0. That gives six reviews, a current streak of 3 and a longest streak
            // of 3.
            if (ago == 3) continue;
            // The clock is moved before the store is touched, so that the review falls on that
            // day.
            scene->clock().setFixed(fixedNow.addDays(-ago));
            Word w = *store->select_words(u"apple"_s, -1, -1, -1, -1, -1, -1, 1, false, false)[0];
            // Odd days fail and even days pass, which gives two Again and four Good over the six
            // days.
            store->record_review(w, {.grade = ago % 2 ? Grade::Again : Grade::Good});
            Word b = *store->select_words(u"berry"_s, -1, -1, -1, -1, -1, -1, 1, false, false)[0];
            // Berry becomes learnt and is put in a list only on the last round, when ago is 0.
            b.LEARNT = ago == 0 ? 1 : 0;
            b.LIST = ago == 0 ? 1 : 0;
            store->update_word(b);
        }
        // The clock goes back to today, or the screen would count from the wrong day.
        scene->clock().setFixed(fixedNow);
    }
};

// The screen's widgets are made when it first shows: a start makes none of them.
TEST_F(ProgressScreenTest, TheScreenIsMadeWhenItFirstShows) {
    EXPECT_EQ(progress()->reviews_card, nullptr);
    EXPECT_TRUE(progress()->host()->findChildren<QWidget*>().isEmpty());
    scene->tick(1.0 / 60.0);
    openProgress();
    ASSERT_NE(progress()->reviews_card, nullptr);
    EXPECT_TRUE(shown(progress()->map_card));
    EXPECT_TRUE(shown(progress()->export_button));
    ASSERT_TRUE(progress()->isLoaded());
}

TEST_F(ProgressScreenTest, AnEmptyHistorySaysHowToStart) {
    Word c = *store->select_words(u"cherry"_s, -1, -1, -1, -1, -1, -1, 1, false, false)[0];
    // Cherry is the bank's only learnt word, so clearing it leaves the learnt chart with nothing
    // to draw.
    c.LEARNT = 0;
    store->update_words({c});  // no learnt word, no event
    openProgress();
    EXPECT_EQ(home->current, u"PROGRESS"_s);
    ASSERT_TRUE(progress()->isLoaded());
    EXPECT_FALSE(progress()->reviews_card->showsChart());
    EXPECT_TRUE(shown(progress()->reviews_card->empty));
    EXPECT_TRUE(progress()->reviews_card->empty->text().contains(
        u"Answer a quiz word to see your first review here"_s));
    EXPECT_FALSE(progress()->known_card->showsChart());
    EXPECT_FALSE(progress()->learnt_card->showsChart());
    EXPECT_TRUE(progress()->forecast_card->showsChart());  // damson is on the calendar
    // The map card shows its empty message too, although the forecast next to it has a chart.
    EXPECT_TRUE(shown(progress()->map_card->empty));
    saveShot(u"progress_empty_420"_s);
}

TEST_F(ProgressScreenTest, ChartsShowTheHistoryAndTellTheirFigures) {
    studyAWeek();
    openProgress();
    const ProgressStats* s = progress()->stats();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->reviewCount(), 6);
    EXPECT_EQ(s->currentStreak(), 3);
    // The earlier run is as long as the one that ends today, so both streaks are 3.
    EXPECT_EQ(s->longestStreak(), 3);
    for (ChartCard* card :
         {progress()->reviews_card, progress()->retention_card, progress()->forecast_card,
          progress()->known_card, progress()->learnt_card}) {
        ASSERT_TRUE(card->showsChart()) << card->objectName().toStdString();
        EXPECT_FALSE(card->accessibleName().isEmpty());
        EXPECT_FALSE(card->view->accessibleDescription().isEmpty());
    }
    // The card's description must be the very text the charts module makes from the same stats, so
    // what is read aloud agrees with what is drawn.
    EXPECT_EQ(progress()->reviews_card->accessibleDescription(), ProgressCharts::reviewsText(*s));
    EXPECT_TRUE(progress()->reviews_card->accessibleDescription().contains(u"6 reviews"_s));
    ASSERT_NE(chartOf(progress()->reviews_card), nullptr);
    ASSERT_NE(chartOf(progress()->forecast_card), nullptr);
    EXPECT_EQ(chartOf(progress()->reviews_card)->legend()->isVisible(), true);
    EXPECT_EQ(chartOf(progress()->forecast_card)->legend()->isVisible(), false);
    EXPECT_TRUE(progress()->streak->text().contains(u"Current streak: 3 days"_s));
    saveShot(u"progress_420"_s);
    window()->resize(360, 860);
    settle();
    saveShot(u"progress_360"_s);
    window()->resize(1280, 860);
    settle();
    // In a wide window the first two cards stand side by side, so their tops are level.
    EXPECT_EQ(progress()->retention_card->y(), progress()->reviews_card->y());
    saveShot(u"progress_1280"_s);
}

TEST_F(ProgressScreenTest, ClosingTheCardOverTheTabRefreshesIt) {
    openProgress();
    // Only cherry is learnt at this point.
    EXPECT_EQ(progress()->stats()->learntNow(), 1);
    open(u"apple"_s);
    Word w = *store->select_words(u"apple"_s, -1, -1, -1, -1, -1, -1, 1, false, false)[0];
    w.LEARNT = 1;
    ASSERT_TRUE(store->update_word(w));
    home->update_opened_list();
    progress()->finishLoading();
    // Apple has joined cherry. The tab was not clicked again, so the new count comes from the
    // refresh alone.
    EXPECT_EQ(progress()->stats()->learntNow(), 2);
    EXPECT_TRUE(progress()->learnt_card->showsChart());
}

TEST_F(ProgressScreenTest, AChartShowsItsNewFiguresAndTheSameOnesAfterTheTabComesBack) {
    openProgress();
    // The pointer is kept across the tab changes below, so the card has to go on using the same
    // view widget.
    QWidget* view = progress()->forecast_card->view;
    ASSERT_TRUE(progress()->forecast_card->showsChart());
    const QImage one = view->grab().toImage();
    // Another word on the calendar, on another day.
    Word a = *store->select_words(u"apple"_s, -1, -1, -1, -1, -1, -1, 1, false, false)[0];
    a.WYEAR = 2027;
    a.WMONTH = 1;
    // Damson is already on the 4th, so apple on the 20th gives the chart a second day to show.
    a.WDAY = 20;
    ASSERT_TRUE(store->update_word(a));
    click(home->homeButton);
    openProgress();
    const QImage two = view->grab().toImage();
    EXPECT_NE(two, one);
    // Nothing new: the tab shows the same picture again.
    click(home->homeButton);
    openProgress();
    // Comparing whole images would also catch a chart left halfway through an animation or drawn
    // twice over.
    EXPECT_EQ(view->grab().toImage(), two);
}

}  // namespace
