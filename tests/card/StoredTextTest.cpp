// A NUL in stored text (a meaning, a list name) is shown as U+FFFD; the rest of the text still
// shows after it.
#include "CardFixture.h"

using namespace Qt::StringLiterals;

namespace {

TEST_F(CardFixture, ANulInAMeaningOrAListNameIsShownAsAReplacementCharacter) {
    FixtureBank bank;
    const QString nul(QChar(u'\0'));
    bank.rows = {{.word = u"odd"_s,
                  .level = 0,
                  .meaning = u"type>>noun\nmeaning>>n. before"_s + nul + u"after the mark"_s,
                  .list = 1}};
    bank.lists = {u"My"_s + nul + u"list"_s};
    build(bank);
    open(u"odd"_s);
    const QList<WordDetailScript*> sections = card->sections();
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections.at(1)->label()->plainText(), u"n. before\uFFFDafter the mark\n"_s);
    EXPECT_EQ(card->status_list_value->fullText(), u"My\uFFFDlist"_s);
}

}  // namespace
