/*
 * Runs a carousel alone in a scene with made-up promotions and checks its timing, page order, taps
 * and ending. build makes the scene, the recording opener and the carousel, and startCarousel
 * clicks the button and runs one frame. A page with one layer lasts 5 s and one with two layers 5
 * + 7 s; after the last page an empty backdrop stays for 3 s and then the card goes. Virtual time
 * is moved by scene->advance, and real time follows it plus the suspended seconds, so each moment
 * can be chosen exactly.
 */
#include <memory>

#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/Random.h"
#include "platform/Scene.h"
#include "promo/AdPage.h"
#include "promo/Ad_Item.h"
#include "promo/Ad_Manager.h"
#include "promo/PageAnimation.h"
#include "promo/PromoScreen.h"
#include "promo/Promotion.h"

using namespace Qt::StringLiterals;

namespace {

// Records the addresses opened and answers the Android question as told.
class StoreOpener final : public UrlOpener {
public:
    StoreOpener(QList<QUrl>* opened, bool android) : opened_(opened), android_(android) {}
    bool open(const QUrl& url) override {
        // The address is only noted down and reported as opened; no browser starts.
        opened_->append(url);
        return true;
    }
    bool runsOnAndroid() const override { return android_; }

private:
    QList<QUrl>* opened_;
    bool android_;
};

Promotion promotion(const QString& key, bool twoLayers) {
    return {key,
            key.toUpper(),
            u"Pitch of "_s + key,
            u"accessories-dictionary-symbolic"_s,
            twoLayers ? u"Second layer of "_s + key : QString(),
            QUrl(u"https://play.example/"_s + key),
            QUrl(u"https://ios.example/"_s + key)};
}

// A carousel on its own in a scene: real time since start follows virtual time, plus the time
// the test says the app was suspended.
class CarouselTest : public ::testing::Test {
protected:
    static constexpr quint32 seed = 77;

    void build(const QList<Promotion>& table, bool android = false) {
        ASSERT_TRUE(dir.isValid());
        scene = std::make_unique<Scene>(dir.path());
        // The seed is set before the carousel is built, so the order of the pages can be worked
        // out again by a second source with the same seed.
        scene->random().seed(seed);
        // The source reads suspended on every call, so a test can change it in the middle of a
        // run.
        scene->clock().setRealtimeSource([this] { return scene->time() + suspended; });
        scene->setUrlOpener(std::make_unique<StoreOpener>(&opened, android));
        QWidget* window = scene->window();
        auto* layout = new QVBoxLayout(window);
        area = new QWidget(window);
        area->setLayout(new QVBoxLayout);
        layout->addWidget(area);
        layout->addStretch(1);
        manager = buildCarousel(*scene, area, table);
        window->resize(420, 700);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // A tick of zero seconds runs a first frame without using up any time.
        scene->tick(0);
    }

    void startCarousel() {
        manager->start_button->click();
        // The frame brings the first page up at time zero, and the posted events then settle its
        // layout before anything is measured.
        scene->tick(0);
        QCoreApplication::sendPostedEvents();
    }

    // Visibility is asked relative to the window, so a widget counts as shown only if none of its
    // parents below the window is hidden.
    bool shown(const QWidget* w) const { return w && w->isVisibleTo(scene->window()); }
    QWidget* card() const { return manager->host(); }

    // The pages on screen, by key.
    QStringList shownPages() const {
        QStringList keys;
        for (Ad_Item* item : manager->items)
            if (shown(item->host())) keys.append(item->host()->objectName());
        return keys;
    }
    // Lists all pages in their present order, whether they are on screen or not.
    QStringList order() const {
        QStringList keys;
        for (Ad_Item* item : manager->items) keys.append(item->host()->objectName());
        return keys;
    }
    // The time bar's width as a share of its parent's.
    double barShare() const {
        // Pending layout requests are delivered first, or the bar would still have the width of an
        // earlier frame.
        QCoreApplication::sendPostedEvents();
        return double(manager->bar->width()) / manager->bar->parentWidget()->width();
    }
    bool nothingWantsFrames() const {
        if (manager->wantsUpdate()) return false;
        for (Ad_Item* item : manager->items)
            if (item->wantsUpdate()) return false;
        return true;
    }

    // Members are destroyed in reverse order, so the folder declared before the scene outlives it.
    QTemporaryDir dir;
    std::unique_ptr<Scene> scene;
    QWidget* area = nullptr;
    Ad_Manager* manager = nullptr;
    QList<QUrl> opened;
    // Seconds of real time that pass without any frame, added on top of the scene's time.
    double suspended = 0;
};

TEST_F(CarouselTest, OneLayerPageLastsFiveSecondsThenThreeOfBackdropThenNothing) {
    build({promotion(u"solo"_s, false)});
    EXPECT_TRUE(shown(manager->start_button));
    EXPECT_FALSE(shown(manager->bg));
    EXPECT_TRUE(nothingWantsFrames());

    startCarousel();
    EXPECT_FALSE(shown(manager->start_button));
    EXPECT_TRUE(shown(manager->bg));
    EXPECT_TRUE(shown(manager->otherApp));
    EXPECT_EQ(shownPages(), QStringList{u"solo"_s});
    EXPECT_TRUE(manager->wantsUpdate());

    scene->advance(4.9);
    EXPECT_EQ(shownPages(), QStringList{u"solo"_s});
    // After 4.9 of 5 s there is 0.1 s left, a share of 0.02.
    EXPECT_NEAR(barShare(), 0.1 / 5, 0.02);
    scene->advance(0.2);
    EXPECT_TRUE(shownPages().isEmpty());
    EXPECT_FALSE(shown(manager->otherApp));
    EXPECT_TRUE(shown(manager->bg));
    EXPECT_EQ(manager->items.first()->currentStage(), 3);
    // Nobody asks for frames during the backdrop, yet it must still end in time, so its end cannot
    // depend on a page's or the manager's updates.
    EXPECT_TRUE(nothingWantsFrames());

    // The total is now 7.9 s, just short of 5 + 3; the next step passes it at 8.1 s.
    scene->advance(2.8);
    EXPECT_TRUE(shown(manager->bg));
    scene->advance(0.2);
    EXPECT_FALSE(shown(manager->bg));
    EXPECT_FALSE(shown(manager->start_button));
    EXPECT_FALSE(shown(card()));
    EXPECT_TRUE(nothingWantsFrames());
    // A timer left behind could act on a carousel that has already finished.
    EXPECT_EQ(scene->timers().pendingCount(), 0);
}

TEST_F(CarouselTest, TwoLayerPageShowsFiveSecondsThenSevenWithTheBarRestartingFull) {
    build({promotion(u"duo"_s, true)});
    startCarousel();
    Ad_Item* item = manager->items.first();
    EXPECT_NEAR(barShare(), 1.0, 0.01);
    EXPECT_EQ(item->animation()->state(), u"Page1"_s);

    scene->advance(2.5);
    EXPECT_NEAR(barShare(), 0.5, 0.02);
    // At 4.95 s the first layer has 0.05 s left, about a hundredth of the bar.
    scene->advance(2.45);
    EXPECT_EQ(item->currentStage(), 1);
    EXPECT_LT(barShare(), 0.03);

    // At 5.05 s the second layer has begun. The bar now measures its seven seconds, of which about
    // 6.95 are left.
    scene->advance(0.1);
    EXPECT_EQ(item->currentStage(), 2);
    EXPECT_EQ(item->animation()->state(), u"Page2"_s);
    EXPECT_GT(barShare(), 0.97);
    EXPECT_GT(manager->secondsLeft(), 6.8f);
    // The page slides over to its second layer.
    scene->advance(PageAnimation::slideSeconds + 0.05);
    auto* page = static_cast<AdPage*>(item->host());
    EXPECT_DOUBLE_EQ(page->slide(), 1.0);
    // At the end of the slide the second layer lies exactly over the page.
    EXPECT_EQ(page->layer2()->geometry().x(), 0);

    // The slide time cancels out: 5.05 + 0.05 + 3.5 - 0.1 = 8.5 s. That is 3.5 s into a layer of
    // seven, so half the bar is left.
    scene->advance(3.5 - PageAnimation::slideSeconds - 0.1);
    EXPECT_NEAR(barShare(), 0.5, 0.02);
    // This reaches 11.9 s, and the next step 12.1 s, on either side of the 5 + 7 s a two-layer
    // page lasts.
    scene->advance(3.4);
    EXPECT_EQ(shownPages(), QStringList{u"duo"_s});
    scene->advance(0.2);
    EXPECT_TRUE(shownPages().isEmpty());
    EXPECT_EQ(item->currentStage(), 3);
    // The animation is put back to its first state, ready for another run.
    EXPECT_EQ(item->animation()->state(), u"Page1"_s);
    EXPECT_FALSE(shown(manager->otherApp));
    EXPECT_TRUE(shown(manager->bg));
}

TEST_F(CarouselTest, EveryStartReordersThePagesWithTheSwapPass) {
    QList<Promotion> table;
    for (const QString& key : {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s})
        table.append(promotion(key, false));
    build(table);

    // The same pass on a list of keys, with a random source of the same seed.
    Random reference(seed);
    // Every position in turn swaps with a random one from the whole list. The upper bound has to
    // be exclusive, since an index equal to the size would be out of range. The number of draws
    // and their order must match the carousel's, or the two sources drift apart.
    auto pass = [&reference](QStringList keys) {
        for (int i = 0; i < keys.size(); ++i)
            keys.swapItemsAt(i, reference.range(0, static_cast<int>(keys.size())));
        return keys;
    };
    const QStringList first = pass({u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s});
    // The second pass starts from the first result and not from the table's order, and goes on
    // with the same random source.
    const QStringList second = pass(first);

    startCarousel();
    EXPECT_EQ(order(), first);
    EXPECT_EQ(shownPages(), QStringList{first.first()});
    EXPECT_EQ(manager->page(), 0);

    manager->startOver();
    scene->tick(0);
    EXPECT_EQ(order(), second);
    EXPECT_EQ(shownPages(), QStringList{second.first()});
    // Six different keys remain, so the swaps neither lose nor repeat a page.
    EXPECT_EQ(QSet<QString>(second.begin(), second.end()).size(), 6);

    // Every page in turn, five seconds each.
    for (int i = 1; i < 6; ++i) {
        // Each step goes 0.05 s past a page's end. Over five pages that adds up to 0.25 s at most,
        // too little to skip a page.
        scene->advance(5.05);
        EXPECT_EQ(shownPages(), QStringList{second.at(i)}) << i;
    }
}

TEST_F(CarouselTest, ATapOpensTheStoreButNeitherAdvancesNorStops) {
    build({promotion(u"first"_s, false), promotion(u"second"_s, false)});
    startCarousel();
    // The shuffle decides which of the two pages comes first, so its key is read from the screen.
    const QString shownKey = shownPages().value(0);
    ASSERT_FALSE(shownKey.isEmpty());
    scene->advance(2.0);
    auto* page = qobject_cast<QPushButton*>(manager->items.at(manager->page())->host());
    QTest::mouseClick(page, Qt::LeftButton);
    scene->tick(1.0 / 60);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(shownPages(), QStringList{shownKey});
    EXPECT_EQ(manager->page(), 0);
    // About 4.82 s have passed, so the page is still due; the next step reaches 5.12 s. A tap that
    // restarted or stopped the clock would keep the first page up beyond that.
    scene->advance(2.8);
    EXPECT_EQ(shownPages(), QStringList{shownKey});
    scene->advance(0.3);
    EXPECT_EQ(manager->page(), 1);
    EXPECT_NE(shownPages(), QStringList{shownKey});
    EXPECT_EQ(shownPages().size(), 1);
}

struct PlatformCase {
    // Becomes the last part of the test's name.
    const char* name;
    bool android;
    const char* address;
};

class CarouselPlatformTest : public CarouselTest,
                             public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(CarouselPlatformTest, ATapOpensTheStoreOfThePlatform) {
    build({promotion(u"app"_s, true)}, GetParam().android);
    startCarousel();
    qobject_cast<QPushButton*>(manager->items.first()->host())->click();
    ASSERT_EQ(opened.size(), 1);
    // The table holds plain C strings, so the address is turned into a QUrl only here.
    EXPECT_EQ(opened.first(), QUrl(QString::fromLatin1(GetParam().address)));
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, CarouselPlatformTest,
    ::testing::Values(PlatformCase{"Android", true, "https://play.example/app"},
                      PlatformCase{"Elsewhere", false, "https://ios.example/app"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarouselTest, APageWhoseNameIsNotInTheTableOpensNothing) {
    build({promotion(u"known"_s, false)});
    startCarousel();
    auto* page = qobject_cast<QPushButton*>(manager->items.first()->host());
    // Renaming the built page is enough, because the promotion is looked up by object name at the
    // moment of the tap.
    page->setObjectName(u"Known"_s);  // the match is exact
    page->click();
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(CarouselTest, APageStillOnItsFirstLayerPastTwelveSecondsIsFinished) {
    // Both pages have two layers, so either may come first after the shuffle and would normally
    // last 12 s.
    build({promotion(u"stuck"_s, true), promotion(u"later"_s, true)});
    startCarousel();
    Ad_Item* firstItem = manager->items.first();
    scene->advance(1.0);
    // The app is suspended for a minute: real time runs on, no frame comes.
    suspended = 60;
    // A single frame sees about 61 s of real time gone while virtual time moved by a sixtieth of a
    // second. The page goes straight from stage 1 to stage 3 without showing its second layer.
    scene->tick(1.0 / 60);
    EXPECT_EQ(firstItem->currentStage(), 3);
    EXPECT_FALSE(shown(firstItem->host()));
    EXPECT_EQ(manager->page(), 1);
    EXPECT_EQ(shownPages(), QStringList{manager->items.at(1)->host()->objectName()});
    // The next page starts afresh on its first layer; the lost minute is not charged to it.
    EXPECT_EQ(manager->items.at(1)->currentStage(), 1);
}

TEST_F(CarouselTest, AStartDuringTheBackdropRunsAFullRun) {
    build({promotion(u"solo"_s, false)});
    startCarousel();
    // Five seconds of page and one of backdrop have passed, so the old run would end two seconds
    // from now.
    scene->advance(6.0);
    ASSERT_TRUE(shown(manager->bg));
    ASSERT_FALSE(shown(manager->otherApp));
    manager->startOver();
    // That old end is now behind, and the page is still up: a restart has to cancel the pending
    // end of the run before it.
    scene->advance(4.5);
    EXPECT_TRUE(shown(manager->bg));
    EXPECT_EQ(shownPages(), QStringList{u"solo"_s});
    // The new run reaches 8.2 s, past its own 5 + 3 s.
    scene->advance(0.6 + 3.1);
    EXPECT_FALSE(shown(card()));
}

TEST_F(CarouselTest, WithoutPagesTheCarouselEndsAtOnce) {
    // With an empty table there is no first page to show, so the start has to go directly to the
    // backdrop, which still lasts its 3 s.
    build({});
    startCarousel();
    EXPECT_FALSE(shown(manager->otherApp));
    scene->advance(3.1);
    EXPECT_FALSE(shown(card()));
}

}  // namespace
