/*
 * Checks how select_words() orders its results and how its two forms agree. One test runs the
 * store under the C locale and expects English dictionary order all the same. The other runs a
 * table of queries through both the WordQuery form and the positional form and compares the
 * headwords, so a difference in order or number fails as well as a wrong word.
 */
#include <QLocale>

#include "StoreFixture.h"

using namespace Qt::StringLiterals;

namespace {

// Under the C locale (the default of many servers and containers) the words still come in
// dictionary order: case-insensitive, not by code point.
class CLocaleOrderTest : public StoreTest {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override {
        // The default locale belongs to the whole process, so it is set back for the tests that
        // run after this one.
        StoreTest::TearDown();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
};

TEST_F(CLocaleOrderTest, OrdersWordsCaseInsensitivelyAsInEnglish) {
    ASSERT_EQ(QLocale().language(), QLocale::C);
    openStore(standardBank());
    const QStringList found = headwords(store->select_words(WordQuery{.limit = 4}));
    // By code point Banana would come first, as B is 66 and a is 97.
    EXPECT_EQ(found.mid(0, 3), (QStringList{u"apple"_s, u"Banana"_s, u"cherry"_s}));
    const QStringList level = headwords(store->select_words(WordQuery{.level = 1, .limit = 10}));
    EXPECT_EQ(level, (QStringList{u"Banana"_s, u"co"_s, u"sweet"_s}));
}

TEST_F(StoreTest, TheNamedQueryMeansWhatThePositionalOneDoes) {
    openStore(standardBank());
    struct Case {
        WordQuery named;
        int level, learnt, list, year, month, day, limit;
        bool scheduledOnly;
    };
    // Each row writes one query twice, with -1 for a filter the named form leaves out: level 2 and
    // learnt 1 become 2, 1, -1, -1, -1, -1.
    const Case cases[] = {
        {WordQuery{.limit = 200}, -1, -1, -1, -1, -1, -1, 200, false},
        {WordQuery{.learnt = 0, .limit = 3}, -1, 0, -1, -1, -1, -1, 3, false},
        {WordQuery{.level = 2, .learnt = 1, .limit = 10}, 2, 1, -1, -1, -1, -1, 10, false},
        {WordQuery{.list = 1, .limit = 10}, -1, -1, 1, -1, -1, -1, 10, false},
        {WordQuery{.year = 2024, .month = 3, .day = 9, .limit = 10}, -1, -1, -1, 2024, 3, 9, 10,
         false},
        {WordQuery{.learnt = 0, .limit = 10, .scheduledOnly = true}, -1, 0, -1, -1, -1, -1, 10,
         true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(headwords(store->select_words(c.named)),
                  headwords(store->select_words(QString(), c.level, c.learnt, c.list, c.year,
                                                c.month, c.day, c.limit, false, c.scheduledOnly)));
    }
    EXPECT_EQ(headwords(store->select_words(WordQuery{.word = u"apple"_s, .limit = 1})),
              QStringList{u"apple"_s});
}

}  // namespace
