/*
 * Saves PNG pictures of the app window while the daily panel passes through a series of states;
 * nothing is compared. The single test is skipped unless WORDHOARD_SHOTS is set and not empty. Its
 * steps share one session, so each state builds on the clock, count and screen left by the steps
 * before it.
 */
#include <QFile>

#include "DailyFixture.h"
#include "cloud/RandomScript.h"
using namespace Qt::StringLiterals;
namespace {
class Shots : public DailyTest {
protected:
    // QFile::copy does not replace an existing file, so the bank has to be copied before anything
    // else creates one at that path.
    void realBank() {
        QFile::copy(QStringLiteral(WORDHOARD_SOURCE_DIR) + u"/resources/ENGLISH"_s, dbPath());
    }
    // For example, the name 2_set at width 420 is written as 2_set_420.png.
    void shot(const QString& name, int w) {
        window()->resize(w, 860);
        settle();
        scene->tick(0);
        settle();
        window()->grab().save(u"/tmp/shots/"_s + name + u"_"_s + QString::number(w) + u".png"_s);
    }
};
TEST_F(Shots, All) {
    if (qEnvironmentVariableIsEmpty("WORDHOARD_SHOTS")) GTEST_SKIP();
    realBank();
    start();
    for (int w : {360, 420, 1280}) shot(u"1_first"_s, w);
    store->setDailyCount(8);
    start();
    scene->advance(1.0);
    for (int w : {360, 420, 1280}) shot(u"2_set"_s, w);
    click(daily()->gear_button);
    for (int w : {360, 420, 1280}) shot(u"3_gear"_s, w);
    click(daily()->gear_button);
    scene->advance(6.5);
    for (int w : {360, 420, 1280}) shot(u"4_six"_s, w);
    store->setDailyCount(20);
    start();
    scene->advance(4.5);
    for (int w : {360, 420, 1280}) shot(u"6_twenty_early"_s, w);
    click(daily()->overdue_button);
    for (int w : {420}) shot(u"7_overdue"_s, w);
    click(home->homeButton);
    scene->advance(5);
    for (int w : {360, 420, 1280}) shot(u"5_twenty"_s, w);
    scene->clock().setFixed(fixedNow.addDays(1));
    store->setDailyCount(12);
    refresh();
    for (int w : {420}) shot(u"8_nextday"_s, w);
}
}  // namespace
