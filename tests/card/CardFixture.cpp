#include "CardFixture.h"

#include <QCoreApplication>
#include <QTest>

#include "shell/AppScene.h"
#include "shell/HomeScript.h"

using namespace Qt::StringLiterals;

CardFixture::CardFixture() = default;
CardFixture::~CardFixture() = default;

void CardFixture::build(const FixtureBank& bank) {
    ASSERT_TRUE(dir.isValid());
    bank.writeTo(dir.path());
    scene = std::make_unique<Scene>(dir.path());
    auto recorder = std::make_unique<RecordingActivity>();
    activity = recorder.get();
    scene->setActivity(std::move(recorder));
    app = std::make_unique<AppScene>(*scene);
    store = app->store;
    ASSERT_NE(store, nullptr);
    home = app->home;
    panel = app->wordPanel;
    card = app->word;
    scene->window()->resize(420, 860);
    scene->window()->show();
    scene->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(scene->window()));
    scene->tick(0);
    activity->calls.clear();
}

void CardFixture::open(const QString& word) {
    home->showWord(word);
    scene->tick(0);
    settle();
}

void CardFixture::settle() {
    // Lays out the rows just made and lets go of the rows just destroyed.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList CardFixture::historyWords() const {
    QStringList words;
    for (const WordPtr& w : card->history()) words.append(w->WORD);
    return words;
}

bool CardFixture::shown(const QWidget* widget) const {
    return widget->isVisibleTo(scene->window());
}

FixtureBank smallBank() {
    FixtureBank bank;
    bank.lists = {u"Kitchen"_s, u"Travel"_s};
    bank.rows = {
        {u"apple"_s, 0, u"type>>noun\nmeaning>>n. A round fruit of a tree."_s},
        {u"banana"_s, 1, u"type>>noun\nmeaning>>n. A long yellow fruit."_s},
        {u"cherry"_s, 2, u"type>>noun\nmeaning>>n. A small red fruit."_s},
        {u"date"_s, 0, u"type>>noun\nmeaning>>n. A sweet brown fruit."_s},
        {u"round"_s, 0, u"type>>adjective\nmeaning>>adj. Shaped like a circle."_s, 1},
        {u"fruit"_s, 0, u"type>>noun\nmeaning>>n. The part of a plant with seeds."_s, 0, 1},
        {u"tree"_s, 1, u"type>>noun\nmeaning>>n. A tall plant."_s},
    };
    return bank;
}
