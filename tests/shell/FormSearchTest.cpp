// The search for an inflected form opens its headword, after the exact and the lower-case tries.

#include "ShellFixture.h"
#include "support/FormTables.h"

using namespace Qt::StringLiterals;

namespace {

class FormSearchTest : public AppFixture,
                       public ::testing::WithParamInterface<std::pair<const char*, const char*>> {
protected:
    void SetUp() override {
        FixtureBank bank = countsBank();
        // "used" is a headword here and also a form of "use", so one search word can match in both
        // ways and the order of the tries shows.
        bank.rows.push_back({.word = u"go"_s, .level = 0});
        bank.rows.push_back({.word = u"used"_s, .level = 1});
        bank.rows.push_back({.word = u"use"_s, .level = 0});
        bank.writeTo(dir.path());
        // Added after writeTo, since the tables go into the database file it wrote, and before
        // start, so the app opens a bank that has them. Each entry gives the form and then its
        // headword: went leads to go.
        addFormTables(dbPath(),
                      {{u"went"_s, u"go"_s, u"v"_s},
                       {u"cats"_s, u"cat"_s, u"n"_s},
                       {u"used"_s, u"use"_s, u"v"_s}},
                      {u"go"_s, u"use"_s, u"cat"_s, u"used"_s});
        start();
    }
};

TEST_P(FormSearchTest, OpensTheHeadword) {
    home->search_text->setText(QString::fromLatin1(GetParam().first));
    click(home->search_button);
    EXPECT_FALSE(shown(messagePanel()));
    ASSERT_TRUE(shown(wordPanel()));
    ASSERT_EQ(app->word->history().size(), 1);
    EXPECT_EQ(app->word->currentWord()->WORD, QString::fromLatin1(GetParam().second));
}

INSTANTIATE_TEST_SUITE_P(Forms, FormSearchTest,
                         ::testing::Values(std::pair{"went", "go"}, std::pair{"Went", "go"},
                                           std::pair{" cats ", "cat"},
                                           // the headword itself comes before its reading as a form
                                           std::pair{"used", "used"}),
                         [](const auto& info) {
                             // Test names may not hold spaces, so " cats " becomes cats_cat; went
                             // and Went stay apart by their case.
                             QString name = QString::fromLatin1(info.param.first).trimmed();
                             return name.toStdString() + "_" + info.param.second;
                         });

// Runs once, outside the table of forms, which works because SetUp does not ask for GetParam.
// "gone" is not among the forms added, though "went" is.
TEST_F(FormSearchTest, AWordThatIsNeitherSaysNotFound) {
    home->search_text->setText(u"gone"_s);
    click(home->search_button);
    EXPECT_FALSE(shown(wordPanel()));
    EXPECT_TRUE(messageShown(u"Word is not found"_s, MessageScript::errorColor));
}

}  // namespace
