#pragma once

#include <functional>
#include <ostream>

#include <QApplication>
#include <QString>

#include "card/WordScript.h"
#include "lists/ListScript.h"
#include "platform/Stage.h"
#include "quiz/QuizScript.h"
#include "shell/HomeScript.h"
#include "support/AppFixture.h"

// A bank with meaning links between its words, a list and a scheduled word, so that every
// screen, the card and every popup have something to show.
inline FixtureBank a11yBank() {
    FixtureBank bank;
    bank.rows = {
        {.word = QStringLiteral("apple"),
         .level = 0,
         .meaning = QStringLiteral("type>>noun\nmeaning>>A round fruit. An apple a day."),
         .learnt = 1},
        {.word = QStringLiteral("bread"),
         .level = 0,
         .meaning = QStringLiteral("type>>noun\nmeaning>>Food made of flour. Fresh bread.")},
        {.word = QStringLiteral("cat"), .level = 1, .list = 1},
        {.word = QStringLiteral("dog"), .level = 2, .year = 2026, .month = 12, .day = 30},
        {.word = QStringLiteral("fruit"), .level = 0},
        {.word = QStringLiteral("round"), .level = 1},
    };
    bank.lists = {QStringLiteral("Animals")};
    return bank;
}

// One place the user can be: how to get there from the home screen just after the start.
struct Place {
    const char* name;
    std::function<void(class A11yTest&)> go;
};
inline void PrintTo(const Place& place, std::ostream* os) { *os << place.name; }

class A11yTest : public AppFixture {
public:
    // What the tables of places reach from outside the fixture.
    using AppFixture::click;
    using AppFixture::home;
    using AppFixture::open;
    using AppFixture::scene;
    using AppFixture::settle;

protected:
    void SetUp() override { build(a11yBank()); }
    Stage* stage() const { return app->stage; }
};
