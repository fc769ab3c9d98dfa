// Running words mapped onto the bank: as written, in lower case, through the forms, as function
// words and proper nouns, compounds whole or by parts; and a bank without the reading tables.
#include <QFile>
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include "ReadFixture.h"
#include "store/CaseName.h"

using namespace Qt::StringLiterals;

namespace {

// One text and the description expected of it. The name becomes part of the test's name, so it
// must be unique and made of letters, digits or underscores.
struct MapCase {
    const char* name;
    const char16_t* text;
    const char16_t* mapped;
};
using casename::PrintTo;

class Mapping : public ::testing::TestWithParam<MapCase> {
protected:
    // Built when the first case asks for it and then shared by the cases, which only read it.
    static const ReadTextLexicon& lexicon() {
        static const ReadTextLexicon lexicon = lexiconOf(readingBank());
        return lexicon;
    }
};

// The comparison covers the kind, the word and the order of the spans in one string, so a word too
// many or too few fails as well.
TEST_P(Mapping, TakesEachWordForWhatItIs) {
    EXPECT_EQ(describe(analyse(QString::fromUtf16(GetParam().text), lexicon())),
              QString::fromUtf16(GetParam().mapped));
}

// A few cases rest on particular rows of the bank. "better" is a form of "good" and "well" but a
// headword too, and the headword wins. "leaves" belongs to "leaf" (rank 800) and "leave" (rank
// 120), and the lower rank wins. "ghosts" has a form row, but its "ghost" is no headword, so the
// word stays as written. "Smith" is a proper noun only inside a sentence; at its start it is taken
// in lower case. "re-read" is no headword as a whole and falls into its parts.
INSTANTIATE_TEST_SUITE_P(
    Cases, Mapping,
    ::testing::Values(
        MapCase{"IrregularPast", u"we went", u"F:we H:go"},
        MapCase{"IrregularPlural", u"two mice", u"N:two H:mouse"},
        MapCase{"HeadwordBeforeForm", u"a better dog", u"F:a H:better H:dog"},
        MapCase{"DoubledConsonant", u"it stopped", u"F:it H:stop"},
        MapCase{"DroppedE", u"hoping", u"H:hope"},
        MapCase{"FormOfTwoHeadwordsTakesTheMoreFrequent", u"he leaves", u"F:he H:leave"},
        MapCase{"FormOfAWordTheBankLacks", u"the ghosts", u"F:the N:ghosts"},
        MapCase{"FunctionWordForms", u"it was, it has, it does",
                u"F:it F:be F:it F:have F:it F:do"},
        MapCase{"CapitalAtSentenceStart", u"The cat. Went home", u"F:the H:cat H:go N:home"},
        MapCase{"Clitics", u"Don't. We'll", u"F:do F:not F:we F:will"},
        MapCase{"CapitalisedFormMidSentence", u"we Met", u"F:we H:meet"},
        MapCase{"ProperNounMidSentence", u"we met Smith and O'Neill's dog",
                u"F:we H:meet P:Smith F:and P:O'Neill F:be H:dog"},
        MapCase{"CapitalAtSentenceStartIsNoProperNoun", u"Smith met us. Jones did",
                u"N:smith H:meet F:we N:jones F:do"},
        MapCase{"CompoundWhole", u"our well-being", u"N:our H:well-being"},
        MapCase{"CompoundWithoutItsHyphen", u"an e-mail", u"N:an H:email"},
        MapCase{"CompoundByParts", u"to re-read", u"F:to N:re H:read"},
        MapCase{"LineBrokenWordJoined", u"some-\nthing", u"H:something"},
        MapCase{"AbbreviationKept", u"the U.S.A. and e.g. cats",
                u"F:the P:U.S.A. F:and N:e.g. H:cat"},
        MapCase{"NoEnglishWords", u"\u041f\u0440\u0438\u0432\u0435\u0442 123 !!! \u4e2d\u6587",
                u""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MappingCounts, EntriesCountTheirRunningWords) {
    const ReadTextLexicon lexicon = lexiconOf(readingBank());
    const ReadTextAnalysis a = analyse(u"Went, goes, go. The dog and the dogs."_s, lexicon);
    // Went, goes, go, The, dog, and, the, dogs make 8. The three shapes of "go" share one entry,
    // as do "dog" and "dogs".
    EXPECT_EQ(a.runningWords(), 8);
    const int go = a.headwordEntry(u"go"_s);
    const int dog = a.headwordEntry(u"dog"_s);
    // A word without an entry gives -1, which the casts below would turn into a huge index, so the
    // test must stop here.
    ASSERT_GE(go, 0);
    ASSERT_GE(dog, 0);
    EXPECT_EQ(a.entries()[static_cast<size_t>(go)].count, 3);
    EXPECT_EQ(a.entries()[static_cast<size_t>(dog)].count, 2);
    EXPECT_EQ(a.entries()[static_cast<size_t>(go)].rank, 30);
    EXPECT_EQ(a.headwordEntry(u"cat"_s), -1);
    // Every position of a word finds its span; the blank between finds none.
    EXPECT_EQ(a.spanAt(0), 0);
    EXPECT_EQ(a.spanAt(3), 0);
    // "Went" fills positions 0 to 3, the comma is at 4, the blank at 5, and "goes" starts at 6 as
    // span 1.
    EXPECT_EQ(a.spanAt(4), -1);
    EXPECT_EQ(a.spanAt(6), 1);
}

// Without forms "went" no longer leads to "go", and without function words "the" and "to" count as
// words the bank lacks. The headwords dog and cat are still found.
TEST(MappingOlderBank, WithoutTheTablesWordsMapOnlyAsWritten) {
    ReadBank older = readingBank();
    older.withTables = false;
    const ReadTextLexicon lexicon = lexiconOf(older);
    EXPECT_EQ(describe(analyse(u"The dog went to the cat."_s, lexicon)),
              u"N:the H:dog N:went N:to N:the H:cat"_s);
}

class ReadTablesFromStore : public ReadStoreTest {};

TEST_F(ReadTablesFromStore, TheStoreReadsAllTablesInOneRead) {
    openStore(readingBank());
    const ReadingTables tables = store->load_reading_tables();
    ASSERT_FALSE(tables.failed);
    // readingBank() builds the same rows at each call, so a fresh one gives the number to expect:
    // 17 plain rows and cat, dog and apple make 20.
    EXPECT_EQ(tables.words.size(), static_cast<qsizetype>(readingBank().bank.rows.size()));
    EXPECT_EQ(tables.words.value(u"dog"_s).LIST, 1);
    EXPECT_EQ(tables.words.value(u"cat"_s).LEARNT, 1);
    EXPECT_EQ(tables.words.value(u"apple"_s).WYEAR, 2026);
    EXPECT_EQ(tables.forms.value(u"better"_s), (QStringList{u"good"_s, u"well"_s}));
    EXPECT_EQ(tables.functionWords.value(u"was"_s), u"be"_s);
    EXPECT_EQ(tables.ranks.value(u"leave"_s), 120);
    // The other tests fill their lexicon by hand in lexiconOf; this one shows that the tables the
    // store read serve the analysis as well.
    const ReadTextLexicon lexicon(tables);
    EXPECT_EQ(describe(analyse(u"Children went"_s, lexicon)), u"H:child H:go"_s);
}

TEST_F(ReadTablesFromStore, AnOlderBankReadsWithoutForms) {
    ReadBank older = readingBank();
    older.withTables = false;
    openStore(older);
    const ReadingTables tables = store->load_reading_tables();
    // Missing tables are no failure: the words are there, and the three other tables stay empty.
    EXPECT_FALSE(tables.failed);
    EXPECT_FALSE(tables.words.isEmpty());
    EXPECT_TRUE(tables.forms.isEmpty());
    EXPECT_TRUE(tables.functionWords.isEmpty());
    EXPECT_TRUE(tables.ranks.isEmpty());
}

TEST_F(ReadTablesFromStore, ATableOfFormsThatCannotBeReadIsLeftOut) {
    ReadBank bank = readingBank();
    // Leaves the name WORD_FORM free for the broken table made below.
    bank.withTables = false;
    openStore(bank);
    {
        SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READWRITE);
        // The table exists but lacks the FORM and WORD columns, which is another case than a
        // missing table. The words must load all the same.
        db.exec("CREATE TABLE WORD_FORM (SHAPE TEXT)");
    }
    const ReadingTables tables = store->load_reading_tables();
    EXPECT_FALSE(tables.failed);
    EXPECT_TRUE(tables.forms.isEmpty());
    EXPECT_FALSE(tables.words.isEmpty());
}

TEST_F(ReadTablesFromStore, AMissingBankFails) {
    openStore(readingBank());
    // The file goes after the store was opened, so the read itself has to notice it and set failed
    // instead of passing off empty tables as a bank.
    ASSERT_TRUE(QFile::remove(dbPath()));
    EXPECT_TRUE(store->load_reading_tables().failed);
    EXPECT_TRUE(store->load_word_states().failed);
}

}  // namespace
