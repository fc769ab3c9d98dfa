/*
 * Checks how the quiz's filter popup decides which words can be drawn. Each test builds the same
 * small bank, clicks through the popup, and reads the outcome from the popup's selection fields,
 * its markers and the words that pressing next brings up. One table runs pairs of level and learnt
 * state, another runs the ways to dismiss the popup without a draw, and the single tests cover the
 * defaults, the visible close button and the list chooser. A new choice takes effect at the next
 * draw, so a test has to press next or that close button before it looks at words.
 */
#include <QTest>

#include "QuizFixture.h"

using namespace Qt::StringLiterals;

namespace {

// Level 0: "alpha" (new) and "beta" (learnt); level 1: "gamma" (new); level 2: "delta" (learnt).
FixtureBank filterBank() {
    FixtureBank bank;
    bank.rows = {
        {.word = u"alpha"_s, .level = 0},
        {.word = u"beta"_s, .level = 0, .learnt = 1},
        {.word = u"gamma"_s, .level = 1},
        {.word = u"delta"_s, .level = 2, .learnt = 1},
    };
    return bank;
}

class FilterTest : public QuizFixture {
protected:
    // Builds the bank but leaves the quiz closed, so a test can read the defaults or make lists
    // before the first draw.
    void SetUp() override { build(filterBank()); }

    // The words the quiz draws in `rounds` new words.
    QSet<QString> drawn(int rounds = 40) {
        // Repeats collapse in the set, so the result tells which words can come up, not how often.
        // Rounds that find no word are skipped, so a filter without matches gives an empty set.
        QSet<QString> words;
        for (int i = 0; i < rounds; ++i) {
            click(quiz()->next);
            if (quiz()->currentWord()) words << quiz()->currentWord()->WORD;
        }
        return words;
    }
    bool marked(QWidget* marker) const { return shown(marker); }
    // Walks through all four markers, so it fails both when the wanted one is hidden and when a
    // second one is shown. The object name in the message tells which marker was wrong.
    void expectLevelMarker(QWidget* only) {
        for (QWidget* m : {filter()->level_all_image, filter()->level_1_image,
                           filter()->level_2_image, filter()->level_3_image})
            EXPECT_EQ(marked(m), m == only) << m->objectName().toStdString();
    }
    void expectWordMarker(QWidget* only) {
        for (QWidget* m :
             {filter()->word_all_image, filter()->word_new_image, filter()->word_learnt_image})
            EXPECT_EQ(marked(m), m == only) << m->objectName().toStdString();
    }
};

TEST_F(FilterTest, DefaultsHoldBeforeThePopupIsOpened) {
    EXPECT_EQ(filter()->level_selected, 0);
    EXPECT_EQ(filter()->word_selected, -1);
    EXPECT_EQ(filter()->list_selected, nullptr);
    openQuiz();
    // The popup has not started yet although the quiz has already drawn a word. The default level
    // and state must therefore hold without the popup's start-up; the markers are only checked
    // once it is open.
    EXPECT_FALSE(filter()->isStarted());
    EXPECT_EQ(drawn(), (QSet<QString>{u"alpha"_s, u"beta"_s}));
    openFilter();
    EXPECT_TRUE(shown(quiz()->overlay_settings));
    expectLevelMarker(filter()->level_1_image);
    expectWordMarker(filter()->word_all_image);
    EXPECT_FALSE(marked(filter()->list_button_image));
    EXPECT_FALSE(shown(filter()->list_scroll));
    EXPECT_FALSE(shown(filter()->list_text_bg));
}

// Widgets are named by pointers to members because the table is built before any popup exists;
// each test applies them to its own filter(). The stored level is one below the button's number,
// so level_2 gives 1, and -1 stands for no restriction in both values.
struct ChoiceCase {
    const char* name;
    QPushButton* Quiz_SettingScript::*level;
    QWidget* Quiz_SettingScript::*levelMarker;
    QPushButton* Quiz_SettingScript::*learnt;
    QWidget* Quiz_SettingScript::*learntMarker;
    int levelValue, learntValue;
    QStringList words;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ChoiceCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ChoiceTest : public FilterTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceTest, ButtonsSetTheFilterAndItsMarkers) {
    const ChoiceCase& c = GetParam();
    openQuiz();
    openFilter();
    // Member access binds tighter than ->*, so c.level is read first and then applied to the
    // popup.
    click(filter()->*c.level);
    click(filter()->*c.learnt);
    EXPECT_EQ(filter()->level_selected, c.levelValue);
    EXPECT_EQ(filter()->word_selected, c.learntValue);
    expectLevelMarker(filter()->*c.levelMarker);
    expectWordMarker(filter()->*c.learntMarker);
    click(filter()->close);
    EXPECT_FALSE(shown(quiz()->overlay_settings));
    // Held in a named list because both iterators of the set below must come from the same
    // container.
    const QStringList words = drawn().values();
    EXPECT_EQ(QSet<QString>(words.cbegin(), words.cend()),
              QSet<QString>(c.words.cbegin(), c.words.cend()));
}

// Each row leaves a different part of the bank. LevelTwoNew stores 1 and 0, which only gamma
// meets; LevelOneLearnt stores 0 and 1, which drops alpha from level 0 and keeps beta.
const ChoiceCase choiceCases[] = {
    {"AnyLevelAnyState", &Quiz_SettingScript::level_all, &Quiz_SettingScript::level_all_image,
     &Quiz_SettingScript::word_all, &Quiz_SettingScript::word_all_image, -1, -1,
     QStringList{u"alpha"_s, u"beta"_s, u"gamma"_s, u"delta"_s}},
    {"LevelTwoNew", &Quiz_SettingScript::level_2, &Quiz_SettingScript::level_2_image,
     &Quiz_SettingScript::word_new, &Quiz_SettingScript::word_new_image, 1, 0,
     QStringList{u"gamma"_s}},
    {"LevelOneLearnt", &Quiz_SettingScript::level_1, &Quiz_SettingScript::level_1_image,
     &Quiz_SettingScript::word_learnt, &Quiz_SettingScript::word_learnt_image, 0, 1,
     QStringList{u"beta"_s}},
    {"LevelThreeAny", &Quiz_SettingScript::level_3, &Quiz_SettingScript::level_3_image,
     &Quiz_SettingScript::word_all, &Quiz_SettingScript::word_all_image, 2, -1,
     QStringList{u"delta"_s}},
};

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Filter, ChoiceTest, ::testing::ValuesIn(choiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The popup's own closings keep the word; its visible button draws one with the new filter.
struct DismissCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // fixture, the popup and the quiz as arguments.
    void (*close)(QuizFixture&, Quiz_SettingScript*, QuizScript*);
};

void PrintTo(const DismissCase& c, std::ostream* os) { *os << c.name; }

// The lambdas in dismissCases are not members of the fixture, so the helpers they call have to be
// public here.
class DismissTest : public FilterTest, public ::testing::WithParamInterface<DismissCase> {
public:
    void clickAt(QWidget* w, QPoint pos) {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, pos);
        // Runs one frame of a sixtieth of a second and then settles, so the popup has reacted
        // before the test checks it.
        scene->tick(1.0 / 60.0);
        settle();
    }
    void key(QWidget* w, int k) { pressKey(w, k); }
};

const DismissCase dismissCases[] = {
    {"CloseCross",
     [](QuizFixture& f, Quiz_SettingScript* s, QuizScript*) {
         // The downcast is valid because KeepsTheWordUntilTheNextOne, which calls these functions,
         // passes itself and is a DismissTest.
         static_cast<DismissTest&>(f).clickAt(s->close_button, s->close_button->rect().center());
     }},
    {"Escape",
     [](QuizFixture& f, Quiz_SettingScript*, QuizScript*) {
         // Escape goes to whichever widget holds the focus. focusWidget() returns null when none
         // does, so this case relies on a focused widget at this point.
         static_cast<DismissTest&>(f).key(QApplication::focusWidget(), Qt::Key_Escape);
     }},
    {"Backdrop",
     [](QuizFixture& f, Quiz_SettingScript*, QuizScript* q) {
         // The point is in the overlay's own coordinates and has to stay outside the popup's panel
         // to count as the backdrop.
         static_cast<DismissTest&>(f).clickAt(q->overlay_settings, QPoint(20, 20));
     }},
};

TEST_P(DismissTest, KeepsTheWordUntilTheNextOne) {
    openQuiz();
    // The default filter draws alpha or beta. Both contain a and neither contains x, so whichever
    // came up, one letter is revealed and one chance is lost, from 5 to 4.
    tapAll(u"ax"_s);
    const WordPtr word = quiz()->currentWord();
    const QString shownBoard = board();
    openFilter();
    // Only delta is of this level, so any draw made while closing would show up as a changed word.
    click(filter()->level_3);
    GetParam().close(*this, filter(), quiz());
    EXPECT_FALSE(shown(quiz()->overlay_settings));
    EXPECT_FALSE(quiz()->overlay_settings->isOpen());
    EXPECT_EQ(quiz()->currentWord(), word);
    EXPECT_EQ(board(), shownBoard);
    EXPECT_EQ(chances(), u"4"_s);
    // The new filter is there for the next word.
    click(quiz()->next);
    ASSERT_NE(quiz()->currentWord(), nullptr);
    EXPECT_EQ(quiz()->currentWord()->WORD, u"delta"_s);
}

INSTANTIATE_TEST_SUITE_P(Filter, DismissTest, ::testing::ValuesIn(dismissCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilterTest, CloseDrawsANewWordWithTheNewFilter) {
    openQuiz();
    // Neither alpha nor beta has an x, so this costs a chance and greys the key. The checks at the
    // end can then tell a fresh round from a kept one.
    tapAll(u"x"_s);
    openFilter();
    click(filter()->level_2);
    click(filter()->close);
    EXPECT_FALSE(shown(quiz()->overlay_settings));
    ASSERT_NE(quiz()->currentWord(), nullptr);
    EXPECT_EQ(quiz()->currentWord()->WORD, u"gamma"_s);
    EXPECT_EQ(chances(), u"5"_s);
    EXPECT_FALSE(keyGrey(u'x'));
}

TEST_F(FilterTest, WithoutListsTheChooserIsEmptyAndTheWholeBankStays) {
    openQuiz();
    openFilter();
    // The default level would leave only alpha and beta; lifting it makes the final count of 4
    // prove that list mode with no list chosen restricts nothing.
    click(filter()->level_all);
    click(filter()->list_button);
    EXPECT_TRUE(filter()->listMode());
    EXPECT_TRUE(marked(filter()->list_button_image));
    EXPECT_TRUE(shown(filter()->list_scroll));
    EXPECT_TRUE(filter()->rows().isEmpty());
    EXPECT_TRUE(shown(filter()->list_empty));
    EXPECT_EQ(filter()->list_selected, nullptr);
    click(filter()->close);
    EXPECT_EQ(drawn().size(), 4);
}

TEST_F(FilterTest, ChoosingAListRestrictsTheQuizToIt) {
    // The ampersand and the tags would come out differently if the title were treated as markup,
    // so the comparisons below show that it is kept literally.
    const int fruit = makeList(u"Fruit & <b>veg</b>"_s);
    makeList(u"Other"_s);
    Word gamma = *store->select_words(WordQuery{.word = u"gamma"_s, .limit = 1}).first();
    gamma.LIST = fruit;
    ASSERT_TRUE(store->update_word(gamma));
    openQuiz();
    openFilter();
    // gamma is the list's only word and is of level 1, so the default level 0 together with the
    // list would match nothing.
    click(filter()->level_all);
    click(filter()->list_button);
    EXPECT_EQ(chooserTitles(), QStringList({u"Fruit & <b>veg</b>"_s, u"Other"_s}));
    click(filter()->rows().first()->button());
    ASSERT_NE(filter()->list_selected, nullptr);
    EXPECT_EQ(filter()->list_selected->LIST_ID, fruit);
    EXPECT_TRUE(shown(filter()->list_text_bg));
    EXPECT_EQ(filter()->list_text->text(), u"Fruit & <b>veg</b>"_s);
    EXPECT_EQ(filter()->list_text->textFormat(), Qt::PlainText);
    // Choosing a row folds the chooser away, yet list mode and its marker stay on.
    EXPECT_FALSE(shown(filter()->list_scroll));
    EXPECT_TRUE(filter()->listMode());
    EXPECT_TRUE(marked(filter()->list_button_image));
    click(filter()->close);
    EXPECT_EQ(drawn(10), QSet<QString>{u"gamma"_s});

    // Off again: the whole bank, no title.
    openFilter();
    // A second press on the list button leaves list mode and forgets the chosen list. The level is
    // still set to all, so the four words return.
    click(filter()->list_button);
    EXPECT_FALSE(filter()->listMode());
    EXPECT_EQ(filter()->list_selected, nullptr);
    EXPECT_FALSE(shown(filter()->list_text_bg));
    EXPECT_FALSE(shown(filter()->list_scroll));
    EXPECT_FALSE(marked(filter()->list_button_image));
    EXPECT_EQ(filter()->list_text->text(), QString());
    click(filter()->close);
    EXPECT_EQ(drawn().size(), 4);
}

TEST_F(FilterTest, AListWithoutAMatchingWordFindsNothing) {
    makeList(u"Empty"_s);
    openQuiz();
    const QString shownBoard = board();
    openFilter();
    click(filter()->list_button);
    click(filter()->rows().first()->button());
    click(filter()->close);
    // With nothing to draw the current word becomes null, while the old letters stay on the board.
    EXPECT_TRUE(messageShown(u"Words not found"_s, MessageScript::errorColor));
    EXPECT_EQ(quiz()->currentWord(), nullptr);
    EXPECT_EQ(board(), shownBoard);
}

TEST_F(FilterTest, ListsChangedLaterShowOnlyAfterTheFilterIsSwitchedOffAndOn) {
    const int first = makeList(u"First"_s);
    openQuiz();
    openFilter();
    click(filter()->list_button);
    ASSERT_EQ(chooserTitles(), QStringList{u"First"_s});
    makeList(u"Second"_s);
    ASSERT_TRUE(store->update_list(WLIST{.LIST_ID = first, .LDESC = u"Renamed"_s}));
    click(filter()->close);
    openFilter();
    // List mode survives closing the popup, and reopening it does not reload the rows, so neither
    // the new name nor the second list appears.
    EXPECT_EQ(chooserTitles(), QStringList{u"First"_s});
    // The first click switches list mode off, the second switches it on again and reads the lists
    // afresh.
    click(filter()->list_button);
    click(filter()->list_button);
    EXPECT_EQ(chooserTitles(), QStringList({u"Renamed"_s, u"Second"_s}));
}

}  // namespace
