/*
 * Follows a word's meaning text from the bank to the card: its lines become type and meaning
 * sections, known words inside them become links, and clicks on links lengthen the history. The
 * later tests cover a card with many sections and the reuse of section widgets between words. Each
 * test builds a bank first and then opens a word, because the words in the bank decide which
 * letter runs turn into links and in which colour.
 */
#include <QTest>

#include "CardFixture.h"
#include "card/MeaningSections.h"

using namespace Qt::StringLiterals;

namespace {

// A bank whose words make some letter runs of the meanings links.
FixtureBank linkBank(const QString& meaning) {
    FixtureBank bank;
    // The three other words differ in state: tall is learnt, plant is scheduled for 2024-3-7 and
    // not learnt, and seed is neither. The link colours checked below follow from this. A test
    // also changes tall through its index 1, so the order of the rows matters.
    bank.rows = {
        {u"shown"_s, 0, meaning},
        {u"tall"_s, 0, u"type>>adjective"_s, 1},
        {u"plant"_s, 0, u"type>>noun"_s, 0, 0, 2024, 3, 7},
        {u"seed"_s, 0, u"type>>noun"_s},
    };
    return bank;
}

struct SectionRow {
    // Compared with the object name of the section's host widget.
    QString kind;    // "w_type" or "w_meaning"
    QString shown;   // the label's text as shown, without the closing "\n"
    QString speech;  // for meaning sections
};

struct SectionCase {
    const char* name;
    QString meaning;
    std::vector<SectionRow> sections;
};

void PrintTo(const SectionCase& c, std::ostream* os) { *os << c.name; }

class Sections : public CardFixture, public ::testing::WithParamInterface<SectionCase> {};

// Runs one meaning text through the card and compares the sections in order. The texts checked are
// the label's markup, its visible text and the text that would be spoken.
TEST_P(Sections, MeaningLinesBecomeSections) {
    const SectionCase& c = GetParam();
    build(linkBank(c.meaning));
    open(u"shown"_s);
    const QList<WordDetailScript*> sections = card->sections();
    // The sizes must agree before the loop, which indexes the card's sections by the position of
    // the expected ones.
    ASSERT_EQ(sections.size(), static_cast<qsizetype>(c.sections.size()));
    for (size_t i = 0; i < c.sections.size(); ++i) {
        SCOPED_TRACE(i);
        const SectionRow& want = c.sections[i];
        WordDetailScript* section = sections.at(static_cast<qsizetype>(i));
        EXPECT_EQ(section->host()->objectName(), want.kind);
        EXPECT_TRUE(section->label()->text().endsWith(u'\n'));
        EXPECT_EQ(section->label()->plainText(), want.shown + u"\n"_s);
        // Only meaning sections can be spoken. A type section has no speak button at all, so code
        // that handles sections must allow for a null speak_button.
        if (want.kind == u"w_meaning"_s) {
            ASSERT_NE(section->speak_button, nullptr);
            EXPECT_TRUE(shown(section->speak_button));
            EXPECT_EQ(section->speechText(), want.speech);
        } else {
            EXPECT_EQ(section->speak_button, nullptr);
        }
    }
}

// A line counts when its key is exactly type, meaning or forms, with no capital or leading blank,
// and the piece after the first separator is its value. Carriage returns end lines too. In a
// meaning, quotes are dropped and words missing from the bank are shown in lower case, while bank
// words keep their capitals: "Say" becomes "say", "Tall" stays. Speech is the trimmed part after
// the first dot, in its own capitals, so "adj. Tall. Very tall. " speaks "Tall. Very tall.";
// without a dot the whole value is spoken.
INSTANTIATE_TEST_SUITE_P(
    Lines, Sections,
    ::testing::Values(
        SectionCase{"TypeThenMeaning",
                    u"type>>noun\nmeaning>>n. A tall plant."_s,
                    {{u"w_type"_s, u"noun"_s, {}},
                     {u"w_meaning"_s, u"n. a tall plant."_s, u"A tall plant."_s}}},
        SectionCase{"CapitalTypeKey", u"Type>>noun"_s, {}},
        SectionCase{"LeadingSpaceBeforeKey", u" type>>noun"_s, {}},
        SectionCase{"UnknownKey", u"note>>noun"_s, {}},
        SectionCase{"ThirdPieceIgnored", u"meaning>>a>>b"_s, {{u"w_meaning"_s, u"a"_s, u"a"_s}}},
        SectionCase{"NoSeparator", u"meaning n. plant"_s, {}},
        SectionCase{"BlankLinesSkipped",
                    u"\n   \r\ntype>>verb\r\rtype>>noun"_s,
                    {{u"w_type"_s, u"verb"_s, {}}, {u"w_type"_s, u"noun"_s, {}}}},
        SectionCase{"QuotesDroppedFromMeaningsOnly",
                    u"type>>\"noun\"\nmeaning>>n. Say \"tall\" twice."_s,
                    {{u"w_type"_s, u"\"noun\""_s, {}},
                     {u"w_meaning"_s, u"n. say tall twice."_s, u"Say tall twice."_s}}},
        SectionCase{"SpeechAfterTheFirstDotOnly",
                    u"meaning>>adj. Tall. Very tall. "_s,
                    {{u"w_meaning"_s, u"adj. Tall. very tall. "_s, u"Tall. Very tall."_s}}},
        SectionCase{"ValueWithoutDotIsSpokenWhole",
                    u"meaning>>  a tall plant  "_s,
                    {{u"w_meaning"_s, u"  a tall plant  "_s, u"a tall plant"_s}}},
        SectionCase{"ValueEndingInItsDotSpeaksNothing",
                    u"meaning>>tall."_s,
                    {{u"w_meaning"_s, u"tall."_s, u""_s}}},
        // The word's forms, shown plain (each leads to this very card).
        SectionCase{"FormsLineShowsTheForms",
                    u"type>>verb\nmeaning>>v. Plant.\nforms>>planted, planting, plants"_s,
                    {{u"w_type"_s, u"verb"_s, {}},
                     {u"w_meaning"_s, u"v. Plant."_s, u"Plant."_s},
                     {u"w_type"_s, u"Forms: planted, planting, plants"_s, {}}}},
        SectionCase{"SeveralMeaningsInOrder",
                    u"meaning>>n. Seed.\nmeaning>>v. Plant."_s,
                    {{u"w_meaning"_s, u"n. Seed."_s, u"Seed."_s},
                     {u"w_meaning"_s, u"v. Plant."_s, u"Plant."_s}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The helpers read the card anew on each call, so they follow it when another word opens.
class Links : public CardFixture {
protected:
    RichLabel* meaningLabel() const {
        const QList<WordDetailScript*> sections = card->sections();
        // The last section is the meaning under test, because in these banks the meaning line
        // comes last.
        return sections.isEmpty() ? nullptr : sections.last()->label();
    }
    QPoint linkCentre(const QString& id) const {
        const QList<QRectF> rects = meaningLabel()->linkRects(id);
        // A word without a link yields a point outside the label, so a click there cannot hit
        // another link by chance. A section must exist, since meaningLabel() is used unchecked.
        return rects.isEmpty() ? QPoint(-1, -1) : rects.first().center().toPoint();
    }
};

TEST_F(Links, KnownWordsAreLinkedInTheirStateColourKeepingTheirCapitals) {
    build(linkBank(u"meaning>>n. Plant a Tall seed in Paris."_s));
    open(u"shown"_s);
    RichLabel* label = meaningLabel();
    ASSERT_NE(label, nullptr);
    // Plant and Tall are in the bank and keep their capitals, while Paris is not and is shown in
    // lower case.
    EXPECT_EQ(label->plainText(), u"n. Plant a Tall seed in paris.\n"_s);
    EXPECT_EQ(label->linkAt(linkCentre(u"plant"_s)), u"plant"_s);
    EXPECT_EQ(label->linkColor(u"plant"_s), QColor(SingletonScript::COLOR_LEARNING));
    EXPECT_EQ(label->linkColor(u"tall"_s), QColor(SingletonScript::COLOR_LEARNED));
    EXPECT_EQ(label->linkColor(u"seed"_s), QColor(SingletonScript::COLOR_NEW));
    // Paris has no entry and so no link. The next check shows that link ids are the bank's
    // lower-case words even where the text has a capital: Plant is reached as plant.
    EXPECT_TRUE(label->linkRects(u"paris"_s).isEmpty());
    EXPECT_TRUE(label->linkRects(u"Plant"_s).isEmpty());
}

TEST_F(Links, MarkupCharactersInAMeaningAreShownAsText) {
    // The angle brackets and the ampersand must neither format the text nor stop tall, which
    // stands between them, from becoming a link.
    build(linkBank(u"meaning>>n. <b>tall</b> & seed &amp; <i"_s));
    open(u"shown"_s);
    EXPECT_EQ(meaningLabel()->plainText(), u"n. <b>tall</b> & seed &amp; <i\n"_s);
    EXPECT_FALSE(meaningLabel()->linkRects(u"tall"_s).isEmpty());
}

TEST_F(Links, ClickOnALinkOpensThatWordAndBesideItNothing) {
    build(linkBank(u"meaning>>n. A tall plant."_s));
    open(u"shown"_s);
    RichLabel* label = meaningLabel();
    // Right of the text's end, on its first line: no link there.
    const QPoint beside(label->width() - 2,
                        static_cast<int>(label->linkRects(u"tall"_s).first().center().y()));
    // The miss comes first, while the history holds one word, so an entry added by mistake would
    // show at once.
    QTest::mouseClick(label, Qt::LeftButton, {}, beside);
    settle();
    EXPECT_EQ(historyWords(), QStringList{u"shown"_s});

    QTest::mouseClick(label, Qt::LeftButton, {}, linkCentre(u"plant"_s));
    settle();
    EXPECT_EQ(historyWords(), (QStringList{u"shown"_s, u"plant"_s}));
    EXPECT_EQ(card->w_word->text(), u"plant"_s);
    // The back button is labelled with the word it leads to, here the one the link was clicked on.
    EXPECT_EQ(card->backward_text->text(), u"shown"_s);
}

TEST_F(Links, ClickOnTheShownWordsOwnLinkAppendsItAgain) {
    FixtureBank bank = linkBank(u"meaning>>n. A tall plant."_s);
    // Gives tall a meaning that contains tall itself, so its own card links back to it.
    bank.rows[1].meaning = u"meaning>>adj. Very tall."_s;
    build(bank);
    open(u"shown"_s);
    QTest::mouseClick(meaningLabel(), Qt::LeftButton, {}, linkCentre(u"tall"_s));
    settle();
    // The link's position is worked out again, since the label now shows another text. The history
    // does not merge equal neighbours, so the word is there twice.
    QTest::mouseClick(meaningLabel(), Qt::LeftButton, {}, linkCentre(u"tall"_s));
    settle();
    EXPECT_EQ(historyWords(), (QStringList{u"shown"_s, u"tall"_s, u"tall"_s}));
}

TEST_F(Links, PointerTurnsIntoAHandOverLinksOnly) {
    build(linkBank(u"meaning>>n. A tall plant."_s));
    open(u"shown"_s);
    RichLabel* label = meaningLabel();
    QTest::mouseMove(label, linkCentre(u"tall"_s));
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    // The text is short, so the right end of its first line is free of links and the cursor has to
    // change back.
    QTest::mouseMove(label, QPoint(label->width() - 2, 2));
    EXPECT_EQ(label->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace

namespace {

// A heavy card: ten meaning lines of 200 letter runs each, between type lines.
class HeavyCard : public CardFixture {
protected:
    void SetUp() override {
        QString meaning;
        for (int line = 0; line < 10; ++line) {
            meaning += u"type>>noun "_s + QString::number(line) + u"\nmeaning>>n. "_s;
            for (int run = 0; run < 200; ++run) meaning += run % 2 ? u"tall "_s : u"Seed, "_s;
            meaning += u"\n"_s;
        }
        FixtureBank bank = linkBank(meaning);
        // A short word to switch to and from; its two sections are easy to tell from the twenty of
        // the heavy card.
        bank.rows.push_back({u"other"_s, 0, u"type>>verb\nmeaning>>v. Plant."_s});
        build(bank);
    }
    QStringList sectionKinds() const {
        QStringList kinds;
        for (WordDetailScript* section : card->sections())
            kinds.append(section->host()->objectName());
        return kinds;
    }
};

TEST_F(HeavyCard, ACardOpenedShowsAllItsSectionsAfterOneFrame) {
    // The word is shown directly and followed by a single frame, without settle(), so sections
    // that needed more frames would be missing.
    home->showWord(u"shown"_s);
    scene->tick(1.0 / 60);
    QStringList expected;
    for (int line = 0; line < 10; ++line) expected << u"w_type"_s << u"w_meaning"_s;
    ASSERT_EQ(sectionKinds(), expected);
    const QList<WordDetailScript*> sections = card->sections();
    EXPECT_EQ(sections.at(18)->label()->plainText(), u"noun 9\n"_s);
    const QString last = sections.at(19)->label()->plainText();
    EXPECT_EQ(last.count(u"tall"_s), 100);
    EXPECT_EQ(last.count(u"Seed"_s), 100);
    const QString markup = sections.at(19)->label()->text();
    // As many links as words means no occurrence was left plain. The id is in lower case while the
    // link's text keeps the capital of Seed.
    EXPECT_EQ(markup.count(u"<link=tall>tall</link >"_s), 100);
    EXPECT_EQ(markup.count(u"<link=seed>Seed</link >"_s), 100);
    // Nothing may be left over for a later frame.
    EXPECT_FALSE(card->wantsUpdate());
}

TEST_F(HeavyCard, AnActionRebuildsEverySectionAtOnce) {
    open(u"other"_s);  // the card's first frame binds its buttons
    open(u"shown"_s);
    QTest::mouseClick(card->mark_learn, Qt::LeftButton);
    // No frame runs between the click and this check, so the rebuild has to finish inside the
    // click. That is possible for twenty sections; a meaning of hundreds of lines is filled in
    // over several frames.
    EXPECT_EQ(card->sections().size(), 20);
    // The same holds for switching words: the two sections must be in place when showWord()
    // returns.
    home->showWord(u"other"_s);
    EXPECT_EQ(sectionKinds(), (QStringList{u"w_type"_s, u"w_meaning"_s}));
}

}  // namespace

namespace {

FixtureBank reuseBank() {
    FixtureBank bank;
    // The words need 3, 2 and 4 sections, so going through them in order first leaves a section
    // over and then asks for one more than there are.
    bank.rows = {
        {u"first"_s, 0, u"type>>noun\nmeaning>>one. the first one\nmeaning>>two. the second one"_s},
        {u"second"_s, 0, u"type>>verb\nmeaning>>three. a third line"_s},
        {u"third"_s, 0,
         u"type>>noun\nmeaning>>a. line a\nmeaning>>b. line b\nmeaning>>c. line c"_s},
    };
    return bank;
}

// The next word takes the sections back: the same objects show its lines, in its order, the
// ones it does not need wait hidden, and a longer card makes only the sections it lacks.
using SectionsReuse = CardFixture;

TEST_F(SectionsReuse, TheNextWordTakesTheSectionsBackAndShowsOnlyItsOwnLines) {
    build(reuseBank());
    open(u"first"_s);
    // The list is a copy of the pointers, kept to compare identities later. They stay valid
    // because sections a word does not need are set aside here, not destroyed.
    const QList<WordDetailScript*> first = card->sections();
    ASSERT_EQ(first.size(), 3);
    open(u"second"_s);
    const QList<WordDetailScript*> second = card->sections();
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second.at(0), first.at(0));  // the type section
    EXPECT_EQ(second.at(1), first.at(1));  // the first meaning section
    EXPECT_EQ(second.at(1)->label()->plainText().trimmed(), u"three. a third line"_s);
    EXPECT_EQ(second.at(1)->speechText(), u"a third line"_s);
    // isVisibleTo() asks whether the row itself is hidden within the content, whatever the state
    // of the window.
    EXPECT_FALSE(first.at(2)->host()->isVisibleTo(card->content));
    // Three sections exist and two are in use, which leaves one spare.
    EXPECT_EQ(card->meaningSections()->spareCount(), 1);
    open(u"third"_s);
    const QList<WordDetailScript*> third = card->sections();
    ASSERT_EQ(third.size(), 4);
    EXPECT_EQ(third.at(1), first.at(1));
    EXPECT_EQ(third.at(2), first.at(2));
    // The type row and two meaning rows are taken back, and the fourth section, for line c, has to
    // be a new object.
    EXPECT_FALSE(first.contains(third.at(3)));
    // This local list hides the shown() helper for the rest of the test.
    QStringList shown;
    for (WordDetailScript* section : third) {
        // A section taken back from the spares was hidden and must be shown again, or its line
        // would be missing from the card.
        EXPECT_TRUE(section->host()->isVisibleTo(card->content));
        shown << section->label()->plainText().trimmed();
    }
    EXPECT_EQ(shown, (QStringList{u"noun"_s, u"a. line a"_s, u"b. line b"_s, u"c. line c"_s}));
    EXPECT_EQ(card->meaningSections()->spareCount(), 0);
}

}  // namespace
