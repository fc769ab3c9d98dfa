#pragma once

#include "card/WordScript.h"
#include "shell/HomeScript.h"
#include "store/SingletonScript.h"
#include "support/AppFixture.h"

// Fruit words in every state, with two lists, for the card's tests.
FixtureBank fruitBank();

// The card's tests build the app on a bank of their own (most on fruitBank()).
class CardFixture : public AppFixture {
protected:
    void build(const FixtureBank& bank) {
        AppFixture::build(bank);
        if (speech) speech->calls.clear();
    }
};
