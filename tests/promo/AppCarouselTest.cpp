/*
 * Checks the carousel with its real table of apps, in its place on the settings screen of the
 * whole app. The tests look at the table's entries and store addresses, then start a run by
 * clicking the button and follow it until the card disappears. They also count who asks for
 * frames, which must be nobody before the start, after the end or while another screen shows.
 */
#include <QSet>
#include <QUrlQuery>

#include "promo/AdPage.h"
#include "promo/Ad_Item.h"
#include "promo/Ad_Manager.h"
#include "promo/Promotion.h"
#include "shell/HomeScript.h"
#include "shell/SettingsScript.h"
#include "support/AppFixture.h"

using namespace Qt::StringLiterals;

namespace {

class AppCarouselTest : public AppFixture {
protected:
    void SetUp() override {
        FixtureBank bank;
        bank.rows = {{.word = u"apple"_s, .level = 0}};
        build(bank);
        // Real time is tied to the scene's virtual time, so advancing the scene moves both
        // together and no test has to wait.
        scene->clock().setRealtimeSource([this] { return scene->time(); });
    }
    Ad_Manager* carousel() const { return scene->find<Ad_Manager>(); }
};

TEST_F(AppCarouselTest, TheTableHoldsSixAppsFoundByTheirStoresSearch) {
    const QList<Promotion> table = promotionTable();
    ASSERT_EQ(table.size(), 6);
    QSet<QString> keys;
    for (const Promotion& p : table) {
        keys.insert(p.key);
        EXPECT_FALSE(p.name.isEmpty()) << p.key.toStdString();
        EXPECT_FALSE(p.pitch.isEmpty()) << p.key.toStdString();
        EXPECT_TRUE(QFile::exists(u":/icons/"_s + p.picture + u".svg"_s)) << p.key.toStdString();
        // Search addresses by the app's name, never an app id.
        EXPECT_EQ(p.android.host(), u"play.google.com"_s);
        EXPECT_EQ(p.android.path(), u"/store/search"_s);
        // The query is fully decoded before comparing, since a name with spaces or other special
        // characters is escaped in the address.
        EXPECT_EQ(QUrlQuery(p.android).queryItemValue(u"q"_s, QUrl::FullyDecoded), p.name);
        EXPECT_EQ(p.ios.host(), u"apps.apple.com"_s);
        EXPECT_TRUE(p.ios.path().endsWith(u"/search"_s));
        EXPECT_EQ(QUrlQuery(p.ios).queryItemValue(u"term"_s, QUrl::FullyDecoded), p.name);
    }
    // A set drops duplicates, so six entries here prove that all the keys differ.
    EXPECT_EQ(keys.size(), 6);
}

TEST_F(AppCarouselTest, SitsOnTheSettingsScreenUnderMoreFreeApps) {
    ASSERT_NE(carousel(), nullptr);
    EXPECT_FALSE(shown(carousel()->host()));
    click(home->settingsButton);
    EXPECT_TRUE(shown(carousel()->start_button));
    EXPECT_TRUE(app->settings->more_apps_area->isAncestorOf(carousel()->host()));
    const auto titles = carousel()->host()->findChildren<QLabel*>(u"card_title"_s);
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles.first()->text(), u"More free apps"_s);
    // Every page is named by its key and the keys are the table's.
    QSet<QString> names;
    // The names are compared as sets, so the order of the pages does not matter.
    for (Ad_Item* item : carousel()->items) names.insert(item->host()->objectName());
    QSet<QString> keys;
    for (const Promotion& p : promotionTable()) keys.insert(p.key);
    EXPECT_EQ(names, keys);
    // Before it starts, nothing of it asks for frames.
    EXPECT_FALSE(carousel()->wantsUpdate());
}

TEST_F(AppCarouselTest, ARunOpensTheIosSearchOnTheDesktopAndEndsWithTheCardGone) {
    click(home->settingsButton);
    click(carousel()->start_button);
    // The first item is read after the start, because starting reorders the pages.
    Ad_Item* first = carousel()->items.first();
    EXPECT_TRUE(shown(first->host()));
    click(qobject_cast<QPushButton*>(first->host()));
    ASSERT_EQ(opened.size(), 1);
    // The expected address is looked up by the page's object name, since which app comes first
    // depends on the random order.
    EXPECT_EQ(opened.first(), findPromotion(promotionTable(), first->host()->objectName())->ios);
    // Six pages, at most 12 s each, then 3 s of backdrop.
    scene->advance(6 * 12.1 + 3.1, 0.05);
    settle();
    EXPECT_FALSE(shown(carousel()->host()));
    EXPECT_FALSE(carousel()->wantsUpdate());
    for (Ad_Item* item : carousel()->items) EXPECT_EQ(item->currentStage(), 3);
}

TEST_F(AppCarouselTest, ARunningCarouselAsksForFramesOnlyWhileItsScreenShows) {
    click(home->settingsButton);
    click(carousel()->start_button);
    // Counts the carousel itself and each of its pages that asks for frames.
    auto wanting = [this] {
        int n = carousel()->wantsUpdate() ? 1 : 0;
        for (Ad_Item* item : carousel()->items) n += item->wantsUpdate() ? 1 : 0;
        return n;
    };
    // One is the carousel and the other is the page on show; waiting pages ask for nothing.
    EXPECT_EQ(wanting(), 2);
    click(home->homeButton);
    EXPECT_EQ(wanting(), 0);
    click(home->settingsButton);
    // The run was paused and not ended by leaving the screen, so the same two ask again.
    EXPECT_EQ(wanting(), 2);
}

}  // namespace
