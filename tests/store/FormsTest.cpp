// Letter runs that are no headword but a form of one link to their headword, in its state.

#include "StoreFixture.h"
#include "support/FormTables.h"

using namespace Qt::StringLiterals;

namespace {

class FormsTest : public StoreTest {
protected:
    // The order matters: the bank is written, the form tables are added to its file, and only then
    // is the store opened on it. In a row the fourth value is LEARNT and the fifth the list, so
    // child is learned and mouse is in list 1, Pets.
    void SetUp() override {
        FixtureBank bank;
        bank.rows = {
            {u"go"_s, 0},
            {u"child"_s, 0, {}, 1},     // learned
            {u"mouse"_s, 1, {}, 0, 1},  // learning (in a list)
            {u"stop"_s, 0},
            {u"good"_s, 0},
            {u"well"_s, 0},
            {u"use"_s, 0},
            {u"used"_s, 1, {}, 1},  // a form that is a headword itself
        };
        bank.lists = {u"Pets"_s};
        bank.writeTo(dir.path());
        // Each triple is a form, its headword and its part of speech. The closing list ranks the
        // headwords by frequency: good stands before well there, although the pairs name well
        // first, so the order of the pairs cannot explain why "better" links to good.
        addFormTables(dbPath(),
                      {{u"went"_s, u"go"_s, u"v"_s},
                       {u"gone"_s, u"go"_s, u"v"_s},
                       {u"children"_s, u"child"_s, u"n"_s},
                       {u"mice"_s, u"mouse"_s, u"n"_s},
                       {u"stopped"_s, u"stop"_s, u"v"_s},
                       {u"better"_s, u"well"_s, u"r"_s},
                       {u"better"_s, u"good"_s, u"a"_s},
                       {u"used"_s, u"use"_s, u"v"_s}},
                      {u"go"_s, u"good"_s, u"use"_s, u"well"_s, u"child"_s, u"stop"_s, u"mouse"_s,
                       u"used"_s});
        openStoreOnFolder();
    }
    // Builds the expected markup. The link carries the headword while the shown text keeps the
    // form as written, and the space in "</link >" belongs to the markup, so removing it breaks
    // each comparison.
    static QString tag(const QString& color, const QString& link, const QString& shown) {
        return u"<color="_s + color + u"><link="_s + link + u">"_s + shown + u"</link ></color>"_s;
    }
};

TEST_F(FormsTest, AFormLinksToItsHeadwordInTheHeadwordsState) {
    const QString n = SingletonScript::COLOR_NEW, learned = SingletonScript::COLOR_LEARNED,
                  learning = SingletonScript::COLOR_LEARNING;
    // "He" is no headword of this bank, so it comes back untagged and in lower case. The tagged
    // "Children" below keeps its capital although its link is the lower-case child.
    EXPECT_EQ(store->get_word_string(u"He went"_s), u"he "_s + tag(n, u"go"_s, u"went"_s));
    EXPECT_EQ(
        store->get_word_string(u"Children, mice"_s),
        tag(learned, u"child"_s, u"Children"_s) + u", "_s + tag(learning, u"mouse"_s, u"mice"_s));
    EXPECT_EQ(store->get_word_string(u"stopped"_s), tag(n, u"stop"_s, u"stopped"_s));
}

TEST_F(FormsTest, AFormOfTwoHeadwordsLinksToTheMoreFrequent) {
    EXPECT_EQ(store->get_word_string(u"better"_s),
              tag(SingletonScript::COLOR_NEW, u"good"_s, u"better"_s));
    EXPECT_EQ(store->headword_of_form(u"better"_s), u"good"_s);
}

// "used" is stored both as a form of use and as a headword. The headword wins, so the colour is
// that of its own learned state and not the new state of use.
TEST_F(FormsTest, AFormThatIsAHeadwordLinksToItself) {
    EXPECT_EQ(store->get_word_string(u"used"_s),
              tag(SingletonScript::COLOR_LEARNED, u"used"_s, u"used"_s));
}

TEST_F(FormsTest, TheHeadwordOfAForm) {
    EXPECT_EQ(store->headword_of_form(u"went"_s), u"go"_s);
    EXPECT_EQ(store->headword_of_form(u"mice"_s), u"mouse"_s);
    // A headword that is no form gives an empty string, just like an unknown word.
    EXPECT_EQ(store->headword_of_form(u"go"_s), QString());
    EXPECT_EQ(store->headword_of_form(u"zzz"_s), QString());
    // The quote and the SQL after it must be looked up as plain text, which matches no form.
    EXPECT_EQ(store->headword_of_form(u"went' OR 1=1 --"_s), QString());
}

// A bank without the forms' tables (an older edition, a bank of the user's own) has no forms
// and says nothing about it.
TEST_F(StoreTest, ABankWithoutFormsTagsOnlyHeadwords) {
    openStore(standardBank());
    EXPECT_EQ(store->get_word_string(u"went"_s), u"went"_s);
    EXPECT_EQ(store->headword_of_form(u"went"_s), QString());
    // Missing form tables must not count as a failed read, or callers would take a bank without
    // forms for a broken one.
    EXPECT_FALSE(store->lastReadFailed());
}

TEST_F(FormsTest, ManyTextsTaggedTogetherAreTaggedAsEachAlone) {
    const QStringList texts{u"He went home."_s,
                            u""_s,
                            u"42, 7"_s,
                            u"Children, mice and a mouse"_s,
                            u"better used well"_s,
                            u"go GO Go; stopped"_s,
                            u"nothing known here"_s};
    // The single calls give the expected answer, so the batch must match them text by text and in
    // order, including the empty text, the one without letters and the one that repeats a word.
    QStringList alone;
    for (const QString& text : texts) alone << store->get_word_string(text);
    EXPECT_EQ(store->get_word_strings(texts), alone);
    EXPECT_TRUE(store->get_word_strings({}).isEmpty());
}

}  // namespace
