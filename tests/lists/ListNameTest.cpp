// List names of any length: a name over 200 characters is refused where it is typed, with the
// reason; one that is stored already (from an older bank or another program) is shown cut to
// 200 characters with an ellipsis wherever a list name shows.
#include <QTest>

#include "ListsFixture.h"
#include "card/Word_ListItemScript.h"
#include "lists/ListName.h"
#include "quiz/QuizScript.h"
#include "quiz/Quiz_ListItemScript.h"
#include "quiz/Quiz_SettingScript.h"
#include "shell/MessageScript.h"

using namespace Qt::StringLiterals;

namespace {

// A character outside the Basic Multilingual Plane: two UTF-16 code units, one character.
const QString kClef = QString::fromUcs4(U"\U0001D11E");

// One name to type, with whether the save should take it; name labels the case in test names and
// failures.
struct TypedName {
    const char* name;
    QString text;
    bool accepted;
};

// Prints only the label, since the texts run to thousands of characters.
void PrintTo(const TypedName& c, std::ostream* os) { *os << c.name; }

class TypedNameTest : public ListsFixture, public ::testing::WithParamInterface<TypedName> {
protected:
    void SetUp() override {
        build(listsBank());
        openListsTab();
    }
    const QStringList storedAtStart{u"1:Exam week"_s, u"2:Verbs"_s, u"3:Colours"_s};
};

TEST_P(TypedNameTest, ANameOverTheLimitIsRefusedWithTheReason) {
    const TypedName& c = GetParam();
    // Adding comes first and renaming second. An accepted name therefore leaves list 4 in the
    // table while list 2 is being renamed, which is why the stored rows are searched for one entry
    // and not compared whole.
    for (bool rename : {false, true}) {
        if (rename) {
            click(lists->edit_button);
            click(listRow(u"Verbs"_s)->edit_button);
        } else {
            click(lists->add_button);
        }
        lists->edit->edit_text->clear();
        lists->edit->edit_text->insert(c.text);  // as pasted
        // Makes sure that the field kept the whole text; a shortened one would test a different
        // name from the one meant.
        ASSERT_EQ(lists->edit->edit_text->text(), c.text);
        click(lists->edit->save_button);
        // A rename keeps id 2 of "Verbs", and a new list gets id 4 after the three in the bank.
        const QString row = rename ? u"2:"_s + c.text : u"4:"_s + c.text;
        if (c.accepted) {
            EXPECT_FALSE(lists->edit->isOpen()) << rename;
            EXPECT_TRUE(storedLists().contains(row)) << rename;
            EXPECT_FALSE(shown(messagePanel())) << rename;
            // An accepted name has closed the popup, so the Esc at the end of the round is for
            // refused names only.
            continue;
        }
        EXPECT_TRUE(lists->edit->isOpen()) << rename;
        EXPECT_EQ(lists->edit->edit_text->text(), c.text) << rename;
        EXPECT_EQ(storedLists(), storedAtStart) << rename;
        EXPECT_TRUE(messageShown(u"A list name can have at most 200 characters."_s,
                                 MessageScript::errorColor))
            << rename;
        pressKey(lists->edit->edit_text, Qt::Key_Escape);
    }
}

// The limit counts characters, not UTF-16 units: 200 clefs take 400 units and are accepted, 201
// take 402 and are refused. The longest case is 32767, the default maximum length of a QLineEdit.
INSTANTIATE_TEST_SUITE_P(
    Names, TypedNameTest,
    ::testing::Values(TypedName{"TwoHundredLetters", QString(200, u'n'), true},
                      TypedName{"TwoHundredAndOneLetters", QString(201, u'n'), false},
                      TypedName{"TwoHundredWideCharacters", kClef.repeated(200), true},
                      TypedName{"TwoHundredAndOneWideCharacters", kClef.repeated(201), false},
                      TypedName{"AsLongAsTheFieldHolds", QString(32767, u'm'), false}),
    [](const auto& info) { return std::string(info.param.name); });

// Puts an overlong name straight into the bank, past the check in the popup, as another program
// could.
class StoredLongName : public ListsFixture {
protected:
    void SetUp() override {
        FixtureBank bank = listsBank();
        bank.lists[1] = longName;  // list 2 holds "run" and "walk"
        build(bank);
        openListsTab();
    }
    // Six characters of "Verbs " and 1048576 times v make 1048582 characters.
    const QString longName = u"Verbs "_s + QString(1 << 20, u'v');
    // The first 200 characters are "Verbs " and 194 times v; the ellipsis comes on top, so 201 are
    // shown. Cutting by units is right here because each of these characters takes one unit.
    const QString shownName = longName.left(200) + u'\u2026';
};

TEST_F(StoredLongName, IsShownCutWithAnEllipsisOnEveryScreen) {
    ASSERT_EQ(listNames(), (QStringList{u"Exam week"_s, shownName, u"Colours"_s}));
    EXPECT_EQ(listRows().at(1)->edit_text->fullText(), shownName);
    tapList(longName);
    EXPECT_EQ(lists->word_heading->fullText(), shownName);
    EXPECT_EQ(wordNames(), (QStringList{u"run"_s, u"walk"_s}));

    // The card's list chip, and its list chooser.
    open(u"run"_s);
    EXPECT_EQ(card->status_list_value->fullText(), shownName);
    open(u"zebra"_s);
    click(card->add_list);
    QStringList chooser;
    for (QWidget* row : card->list_content->rows())
        chooser << row->findChild<Word_ListItemScript*>()->t1->text();
    EXPECT_EQ(chooser, (QStringList{u"Exam week"_s, shownName, u"Colours"_s}));
    click(card->word_list_close_button);
    click(card->close_button);

    // The quiz's list filter: its chooser, the chosen list and the summary.
    click(home->quizButton);
    // The chooser has to list the cut name first, then the chosen list and the summary must repeat
    // it, so the steps follow the order a user would take.
    QuizScript* quiz = home->quizScript;
    click(quiz->settings);
    click(quiz->quiz_setting_script->list_button);
    QStringList quizRows;
    for (Quiz_ListItemScript* row : quiz->quiz_setting_script->rows())
        quizRows << row->quiz_item->text();
    EXPECT_EQ(quizRows, (QStringList{u"Exam week"_s, shownName, u"Colours"_s}));
    click(quiz->quiz_setting_script->rows().at(1)->button());
    EXPECT_EQ(quiz->quiz_setting_script->list_text->text(), shownName);
    click(quiz->quiz_setting_script->close);
    EXPECT_TRUE(quiz->settings_text->fullText().startsWith(shownName + u" · "_s));
}

// The field gets the cut name without the ellipsis; otherwise saving it unchanged would make the
// ellipsis part of the stored name.
TEST_F(StoredLongName, ARenameOffersTheFirstTwoHundredCharacters) {
    click(lists->edit_button);
    click(listRows().at(1)->edit_button);
    EXPECT_EQ(lists->edit->edit_text->text(), longName.left(200));
    // Saved as offered, the name is within the limit from then on.
    click(lists->edit->save_button);
    EXPECT_EQ(storedLists().at(1), u"2:"_s + longName.left(200));
    EXPECT_EQ(listNames().at(1), longName.left(200));
}

TEST(ListNameRule, CutsAtACharacterNeverInsideOne) {
    EXPECT_EQ(ListName::shown(u"Verbs"_s), u"Verbs"_s);
    EXPECT_EQ(ListName::shown(QString(200, u'a')), QString(200, u'a'));
    // 199 letters and the clef are 200 characters in 201 units. A cut after 200 units would split
    // the clef's surrogate pair; here the clef stays whole and the b, character 201, gives way to
    // the ellipsis.
    EXPECT_EQ(ListName::shown(QString(199, u'a') + kClef + u'b'),
              QString(199, u'a') + kClef + u'\u2026');
    // Unlike shown(), cut() adds no ellipsis: 300 clefs become 200, which is 400 units.
    EXPECT_EQ(ListName::cut(kClef.repeated(300)), kClef.repeated(200));
}

}  // namespace
