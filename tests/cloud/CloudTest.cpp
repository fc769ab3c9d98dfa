/*
 * Runs the whole app on virtual time and checks the cloud of drifting words on the home screen.
 * While the cloud runs, a timer adds a word every 1.5 s, 150 units beyond the right edge of the
 * area; it drifts left at 60 units a second and is destroyed 150 units past the left edge.
 * Stopping, by start_random(false) or by leaving the home tab, destroys the live words as well.
 * The later tests cover a bank with no new words, a failed read, and how often words and strip are
 * redrawn. Nearly all of them step the clock through advance() or waitForWords() and then compare
 * positions, counts or pictures.
 */
#include <cmath>

#include <QFile>
#include <QImage>
#include <QPointer>

#include "card/WordScript.h"
#include "cloud/CloudLabel.h"
#include "cloud/CloudStrip.h"
#include "cloud/RandomScript.h"
#include "shell/HomeScript.h"
#include "shell/MessageScript.h"
#include "store/SingletonScript.h"
#include "support/AppFixture.h"

using namespace Qt::StringLiterals;

namespace {

const auto allLearntText = u"Awesome! You have learnt all the words in this APP."_s;
const auto readFailedText = u"The word database could not be read. Please try again."_s;

// The prefix of a word tells whether it is learnt, so a test can judge a drifting word by its
// text. New rows come before learnt ones.
FixtureBank cloudBank(int newWords, int learntWords = 0) {
    FixtureBank bank;
    for (int i = 0; i < newWords; ++i) bank.rows.push_back({.word = u"new%1"_s.arg(i)});
    for (int i = 0; i < learntWords; ++i)
        bank.rows.push_back({.word = u"learnt%1"_s.arg(i), .learnt = 1});
    return bank;
}

// The cloud's tests: the whole app at 420 x 860 on virtual time.
class CloudTest : public AppFixture {
protected:
    void SetUp() override { build(cloudBank(30, 5)); }

    RandomScript* cloud() const { return home->randomScript; }

    // Runs frames until the cloud has created `count` more words; false when 20 s pass first.
    bool waitForWords(int count) {
        // A word counts as new when the last item changes, which relies on words being appended
        // and on no more than one arriving per frame. At one word in 1.5 s, the 1200 frames allow
        // about 13 words; the largest request here is 12, or 18 s.
        int seen = 0;
        qsizetype before = cloud()->items.size();
        // A guarded pointer: a new word may take the place in memory of one destroyed.
        QPointer<RandomItemScript> newest = before ? cloud()->items.last() : nullptr;
        for (int frame = 0; frame < 20 * 60 && seen < count; ++frame) {
            scene->tick(1.0 / 60.0);
            if (!cloud()->items.isEmpty() && cloud()->items.last() != newest.data()) {
                newest = cloud()->items.last();
                ++seen;
                // Position and height are noted in the frame that created the word, before further
                // drift or a resize can alter them.
                spawned.append(newest);
                spawnedAt.append(newest->localPosition);
                heightAt.append(cloud()->areaHeight());
            }
        }
        settle();
        return seen == count;
    }

    // Every word created by waitForWords, and where it was in the frame it was created.
    QList<QPointer<RandomItemScript>> spawned;
    // Runs parallel to spawned and heightAt, with the same index for the same word. Entries here
    // outlive the word, while the pointer in spawned turns null. Repeated waits add to the lists.
    QList<QPointF> spawnedAt;
    QList<float> heightAt;  // the area's height then
};

TEST_F(CloudTest, RunsFromTheStartAndAsksForFramesOnlyWhileRunning) {
    EXPECT_TRUE(cloud()->isRunning());
    EXPECT_TRUE(cloud()->wantsUpdate());
    click(home->listButton);
    EXPECT_FALSE(cloud()->isRunning());
    EXPECT_FALSE(cloud()->wantsUpdate());
}

TEST_F(CloudTest, TheFrameLoopTicksWhileTheCloudRunsAndSleepsWhenItStops) {
    double realtime = 0;
    // Sets the real-time clock by hand and runs one frame, so the loop measures exactly the time
    // given and not the speed of the machine.
    const auto frameAfter = [&](double seconds) {
        realtime += seconds;
        scene->clock().setRealtimeSinceStart(realtime);
        scene->runFrame();
    };
    scene->clock().setRealtimeSinceStart(0);
    scene->startFrameLoop();
    // Past the home screen's 3 s and 6 s timers.
    for (int i = 0; i < 7 * 60; ++i) frameAfter(1.0 / 60);
    EXPECT_TRUE(scene->isTicking());

    // With the cloud stopped and the home timers already past, nothing should ask for frames, and
    // the loop may sleep.
    cloud()->start_random(false);
    frameAfter(1.0 / 60);
    frameAfter(1.0 / 60);
    EXPECT_FALSE(scene->isTicking());

    // Not through user input: the cloud wakes the loop itself.
    cloud()->start_random(true);
    EXPECT_TRUE(scene->isTicking());
    scene->stopFrameLoop();
}

TEST_F(CloudTest, TheFirstWordComesJustAfterOneAndAHalfSeconds) {
    // The two steps end at 1.45 s and 1.55 s, on either side of the 1.5 s at which the word is
    // due.
    scene->advance(1.45);
    EXPECT_TRUE(cloud()->items.isEmpty());
    scene->advance(0.1);
    ASSERT_EQ(cloud()->items.size(), 1);
    settle();
    RandomItemScript* word = cloud()->items.first();
    EXPECT_TRUE(word->text().startsWith(u"new"_s));
    // The word may have drifted since it appeared, at most for the 0.1 s of the last step, or 6
    // units.
    EXPECT_NEAR(word->localPosition.x(), cloud()->areaWidth() / 2 + 150, 60 * 0.1 + 0.01);
}

TEST_F(CloudTest, FiveWordsTakeTheFiveLanesInOrder) {
    ASSERT_TRUE(waitForWords(10));
    const float lanes[] = {0.25f, 0.75f, 0.15f, 0.5f, 0.85f};
    // Heights are measured from the centre of the area: at a height of 200 the lane 0.25 lies at
    // 50 - 100 = -50, with an offset of up to 20 either way. Words 0 and 5 share a lane, so a
    // difference between them can come only from the drawn offset.
    for (int i = 0; i < 10; ++i) {
        const float height = heightAt.at(i);
        ASSERT_GT(height, 50);
        const float lane = lanes[i % 5] * height - height / 2;
        EXPECT_LE(std::abs(spawnedAt.at(i).y() - lane), 0.1 * height + 0.01) << i;
    }
    // The offsets are drawn, not all the same.
    EXPECT_NE(spawnedAt.at(0).y(), spawnedAt.at(5).y());
}

TEST_F(CloudTest, WordsDriftLeftAndGoPastTheLeftEdge) {
    ASSERT_TRUE(waitForWords(1));
    QPointer<RandomItemScript> first = spawned.first();
    // The widget is followed apart from its script, so that the test notices if one of the two
    // outlives the other.
    QPointer<QWidget> object = first->host();
    const double x = first->localPosition.x();
    const double y = first->localPosition.y();
    scene->advance(1.0);
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->localPosition.x(), x - 60, 0.5);
    EXPECT_DOUBLE_EQ(first->localPosition.y(), y);

    // The way from 150 past one edge to 150 past the other is the width plus 300; an area 360 wide
    // takes 660 / 60 = 11 s. The checks fall 0.2 s before and 0.2 s after that moment.
    const double lifetime = (cloud()->areaWidth() + 300) / 60.0;
    scene->advance(lifetime - 1.0 - 0.2);
    EXPECT_TRUE(first);
    scene->advance(0.4);
    settle();
    EXPECT_FALSE(first);
    EXPECT_FALSE(object);
    EXPECT_FALSE(cloud()->items.contains(first.data()));
}

TEST_F(CloudTest, StoppingDestroysEveryWordAndCreatesNoMore) {
    ASSERT_TRUE(waitForWords(3));
    // The widgets must be collected before the stop, since the item list is empty afterwards.
    QList<QPointer<QWidget>> objects;
    for (RandomItemScript* word : cloud()->items) objects.append(word->host());

    cloud()->start_random(false);
    settle();

    EXPECT_TRUE(cloud()->items.isEmpty());
    for (const auto& object : objects) EXPECT_FALSE(object);
    // Long enough for three more words, had the timer kept running.
    scene->advance(5);
    EXPECT_TRUE(cloud()->items.isEmpty());
}

TEST_F(CloudTest, RestartingKeepsTheLiveWordsAndRestartsTheTimer) {
    ASSERT_TRUE(waitForWords(2));
    scene->advance(1.0);  // 1 s into the next 1.5 s
    const QList<RandomItemScript*> live = cloud()->items;
    const double x = live.first()->localPosition.x();

    cloud()->start_random(true);
    // The old timer would have fired after 0.5 s. No new word after 1.4 s, and one after 1.55 s,
    // shows that the restart began a full interval.
    scene->advance(1.4);
    EXPECT_EQ(cloud()->items, live);
    EXPECT_LT(cloud()->items.first()->localPosition.x(), x);
    scene->advance(0.15);
    EXPECT_EQ(cloud()->items.size(), live.size() + 1);
}

TEST_F(CloudTest, EveryWordIsBlackAtAScaleBetweenSixTenthsAndOne) {
    ASSERT_TRUE(waitForWords(12));
    scene->tick(1.0 / 60.0);
    QList<float> scales;
    for (RandomItemScript* word : cloud()->items) {
        EXPECT_EQ(word->textColor(), QColor(0, 0, 0));
        EXPECT_GE(word->scale(), 0.6f);
        EXPECT_LE(word->scale(), 1.0f);
        if (!scales.contains(word->scale())) scales.append(word->scale());
    }
    // More than one value among the live words shows that the scale is drawn per word.
    EXPECT_GT(scales.size(), 1);
}

TEST_F(CloudTest, ATapOpensTheCardOnTheWord) {
    ASSERT_TRUE(waitForWords(1));
    // Until it has drifted into view.
    scene->advance(4);
    RandomItemScript* word = cloud()->items.first();
    const QString text = word->text();

    // The four seconds moved the word 240 units, from 150 outside the right edge to about 90
    // inside it. The text was copied first, so the comparison does not need the word to survive
    // the click.
    click(word->button());

    EXPECT_TRUE(shown(wordPanel()));
    ASSERT_NE(card->currentWord(), nullptr);
    EXPECT_EQ(card->currentWord()->WORD, text);
    // The cloud keeps running under the card.
    EXPECT_TRUE(cloud()->isRunning());
}

TEST_F(CloudTest, AnHourKeepsTheNumberOfLiveWordsBounded) {
    const double lifetime = (cloud()->areaWidth() + 300) / 60.0;
    // One word per 1.5 s of lifetime, rounded up, plus one for the moment when a new word overlaps
    // a leaving one: 11 s gives 8 + 1 = 9.
    const auto bound = static_cast<qsizetype>(std::ceil(lifetime / 1.5)) + 1;
    qsizetype most = 0;
    for (int second = 0; second < 3600; ++second) {
        // Steps of 1/20 s keep the hour at 72,000 frames, a third of what 60 a second would need.
        scene->advance(1.0, 1.0 / 20.0);
        most = std::max(most, cloud()->items.size());
    }
    settle();
    EXPECT_LE(most, bound);
    // The lower limit keeps the test from passing on a cloud that hardly ran.
    EXPECT_GE(most, bound - 2);
    // Counts the script objects themselves, which would reveal words dropped from the item list
    // but still alive.
    EXPECT_LE(home->cloud_area->findChildren<RandomItemScript*>().size(), bound);
}

TEST_F(CloudTest, AResizedStripMovesTheSpawnPoint) {
    const float narrow = cloud()->areaWidth();
    window()->resize(1280, 860);
    settle();
    const float wide = cloud()->areaWidth();
    ASSERT_GT(wide, narrow + 100);

    ASSERT_TRUE(waitForWords(1));
    // One frame of drift is 60 / 60 = 1 unit; the rest of the tolerance is for rounding.
    EXPECT_NEAR(spawnedAt.first().x(), wide / 2 + 150, 1.1);
}

TEST_F(CloudTest, AShorterStripKeepsEachWordInItsLane) {
    ASSERT_TRUE(waitForWords(5));
    const float before = cloud()->areaHeight();
    QList<double> shares;
    // Each height is kept as a share of the area: -50 in an area 200 high is -0.25, and must
    // become -25 if the area shrinks to 100.
    for (RandomItemScript* word : cloud()->items) shares.append(word->localPosition.y() / before);

    home->box_learning->hide();
    window()->resize(420, 700);
    settle();
    const float after = cloud()->areaHeight();
    ASSERT_NE(after, before);
    for (qsizetype i = 0; i < shares.size(); ++i)
        EXPECT_NEAR(cloud()->items.at(i)->localPosition.y() / after, shares.at(i), 1e-4);
}

// Holds a pointer to a member because the table is built before any home screen exists; the test
// applies it to its own object.
struct TabCase {
    const char* name;
    QPushButton* HomeScript::*button;
};

void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }

class CloudTabTest : public CloudTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(CloudTabTest, AnotherTabStopsTheCloudAndTheHomeTabRunsItAgain) {
    ASSERT_TRUE(waitForWords(2));
    // The dot binds tighter than ->*, so the member pointer is fetched from the parameter first
    // and then applied to home.
    click(home->*GetParam().button);
    EXPECT_FALSE(cloud()->isRunning());
    EXPECT_TRUE(cloud()->items.isEmpty());
    scene->advance(3);
    EXPECT_TRUE(cloud()->items.isEmpty());

    click(home->homeButton);
    EXPECT_TRUE(cloud()->isRunning());
    // Just over one interval after the return there is exactly one word: the 3 s spent on the
    // other tab are not made up for.
    scene->advance(1.6);
    EXPECT_EQ(cloud()->items.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cloud, CloudTabTest,
                         ::testing::Values(TabCase{"Lists", &HomeScript::listButton},
                                           TabCase{"Quiz", &HomeScript::quizButton},
                                           TabCase{"Calendar", &HomeScript::calButton},
                                           TabCase{"Settings", &HomeScript::settingsButton}),
                         [](const auto& info) { return std::string(info.param.name); });

// This way into the calendar is called directly, without a tab click, and has to stop the cloud by
// itself.
TEST_F(CloudTest, CalendarWithoutReloadStopsTheCloudToo) {
    ASSERT_TRUE(waitForWords(1));
    home->CalButton_action_no_reload();
    EXPECT_FALSE(cloud()->isRunning());
    EXPECT_TRUE(cloud()->items.isEmpty());
}

class CloudBankTest : public CloudTest {
protected:
    // Left empty so that each test builds the app once, with its own bank, instead of starting on
    // the common one.
    void SetUp() override {}
};

TEST_F(CloudBankTest, ALearntWordNeverDrifts) {
    // With 12 learnt words against one new one, eight draws in a row would hardly avoid the learnt
    // words by chance. Words that have already left are skipped, as their pointers are null.
    FixtureBank bank = cloudBank(0, 12);
    bank.rows.push_back({.word = u"only"_s});
    build(bank);
    ASSERT_TRUE(waitForWords(8));
    for (const auto& word : spawned) {
        if (word) {
            EXPECT_EQ(word->text(), u"only"_s);
        }
    }
}

TEST_F(CloudBankTest, NoNewWordLeftSaysSoEveryOneAndAHalfSeconds) {
    build(cloudBank(0, 4));
    scene->advance(1.45);
    EXPECT_FALSE(shown(messagePanel()));
    scene->advance(0.1);
    EXPECT_TRUE(messageShown(allLearntText, MessageScript::errorColor));

    click(message->close_button);
    ASSERT_FALSE(shown(messagePanel()));
    // The popup was closed at 1.55 s, so this reaches 2.95 s, just short of the second attempt at
    // 3 s, and the next step passes it.
    scene->advance(1.4);
    EXPECT_FALSE(shown(messagePanel()));
    scene->advance(0.1);
    EXPECT_TRUE(messageShown(allLearntText, MessageScript::errorColor));
    // Each time restarts the popup's own timer: it stays up while the cloud runs.
    scene->advance(10);
    EXPECT_TRUE(messageShown(allLearntText, MessageScript::errorColor));
    EXPECT_TRUE(cloud()->items.isEmpty());
}

TEST_F(CloudBankTest, AFailedReadSaysTheDatabaseCouldNotBeRead) {
    build(cloudBank(5));
    // Moved away only after the app is built, so that the read for the first word fails. The bank
    // has five new words, which makes the all-learnt message the wrong answer here.
    ASSERT_TRUE(QFile::rename(dbPath(), dbPath() + u".away"_s));

    scene->advance(1.6);

    EXPECT_TRUE(messageShown(readFailedText, MessageScript::errorColor));
    EXPECT_TRUE(cloud()->items.isEmpty());
}

// A word draws its text once into its picture, however many frames move it, and again when
// its text changes; the picture holds the text.
TEST_F(CloudTest, ADriftingWordDrawsItsTextOnceAndCopiesItAfterwards) {
    ASSERT_TRUE(waitForWords(1));
    QPointer<RandomItemScript> word = cloud()->items.last();
    auto* label = qobject_cast<CloudLabel*>(word->label());
    ASSERT_NE(label, nullptr);
    for (int frame = 0; frame < 300 && word; ++frame) {
        scene->tick(1.0 / 60.0);
        // repaint() paints at once, whereas update() could merge requests, so the 300 frames
        // really give the label 300 chances to draw again.
        window()->repaint();
    }
    ASSERT_TRUE(word);
    EXPECT_EQ(label->drawings(), 1);
    const QImage shown = label->grab().toImage();
    bool dark = false;
    // Looks for one pixel that is mostly opaque and dark, which is enough to show that the text is
    // in the picture and not just a transparent area.
    for (int y = 0; y < shown.height() && !dark; ++y)
        for (int x = 0; x < shown.width() && !dark; ++x)
            dark = qAlpha(shown.pixel(x, y)) > 128 && qGray(shown.pixel(x, y)) < 96;
    EXPECT_TRUE(dark);
    label->setText(u"other"_s);
    window()->repaint();
    EXPECT_EQ(label->drawings(), 2);
}

// The strip draws its background once, however many frames move its words, and it shows
// what the window shows without it: its own colour inside, the screen under it at its rounded
// corners (the strip is opaque, so nothing under it is painted again).
TEST_F(CloudTest, TheStripDrawsItsBackgroundOnceAndShowsTheScreenAtItsCorners) {
    auto* strip = qobject_cast<CloudStrip*>(cloud()->area->parentWidget());
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(strip->testAttribute(Qt::WA_OpaquePaintEvent));
    ASSERT_TRUE(waitForWords(2));
    for (int frame = 0; frame < 120; ++frame) {
        scene->tick(1.0 / 60.0);
        window()->repaint();
    }
    // Two seconds of moving words were painted over the strip, yet its own background was drawn a
    // single time.
    EXPECT_EQ(strip->drawings(), 1);
    const QPoint origin = strip->mapTo(window(), QPoint());
    const QImage with = window()->grab().toImage();
    // The words must go and the strip must be hidden before the second picture, so that it shows
    // the bare screen at the same spot.
    cloud()->start_random(false);
    strip->hide();
    settle();
    const QImage without = window()->grab().toImage();
    strip->show();
    settle();
    // The top left corner pixel lies outside the rounded rectangle: the screen under it.
    EXPECT_EQ(with.pixel(origin), without.pixel(origin));
    // The middle of the strip, under no word, is the strip's own colour, not the screen's.
    const QImage own = window()->grab().toImage();
    // Two pixels below the top edge, halfway across. The strip is pictured again without words,
    // and equal colours in both pictures confirm that no word covered this point.
    const QPoint middle = origin + QPoint(strip->width() / 2, 2);
    EXPECT_EQ(own.pixel(middle), with.pixel(middle));
    EXPECT_NE(own.pixel(middle), without.pixel(middle));
    // A new size draws it anew.
    window()->resize(window()->width() + 40, window()->height());
    settle();
    window()->repaint();
    // Only a lower limit, because a resize may lead to more than one new drawing.
    EXPECT_GT(strip->drawings(), 1);
}

}  // namespace
