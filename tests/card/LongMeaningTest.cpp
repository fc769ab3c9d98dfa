// A meaning of many lines: the card opens with its first sections in the frame that opens it
// and fills in the rest over the next frames while it shows, every line once, in order; another
// word opened meanwhile replaces it all. (The time it takes is the benchmark's.)
#include "CardFixture.h"
#include "card/MeaningSections.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kLines = 250;  // meaning lines, after one type line

QString longMeaning() {
    QStringList lines{u"type>>noun"_s};
    for (int i = 0; i < kLines; ++i) lines << u"meaning>>n. line %1 of a tall plant."_s.arg(i);
    return lines.join(u'\n');
}

class LongMeaning : public CardFixture {
protected:
    void SetUp() override {
        FixtureBank bank;
        bank.rows = {
            {u"long"_s, 0, longMeaning()},
            {u"tall"_s, 0, u"type>>adjective\nmeaning>>adj. high"_s},
            {u"plant"_s, 0, u"type>>noun"_s},
        };
        build(bank);
    }
    MeaningSections* builder() const { return card->meaningSections(); }
    // Frames until the card shows every section, at most `limit`.
    int framesToComplete(int limit) {
        int frames = 0;
        for (; !builder()->complete() && frames < limit; ++frames) {
            scene->tick(1.0 / 60);
            settle();
        }
        return frames;
    }
};

TEST_F(LongMeaning, OpensWithItsFirstSectionsAndFillsInTheRestInOrder) {
    home->showWord(u"long"_s);  // as a tap does, before the frame that paints the card
    settle();
    ASSERT_EQ(card->sections().size(), MeaningSections::firstPage);
    EXPECT_FALSE(builder()->complete());
    EXPECT_TRUE(builder()->wantsUpdate());

    const int expectedFrames =
        (kLines + 1 - MeaningSections::firstPage + MeaningSections::laterPage - 1) /
        MeaningSections::laterPage;
    EXPECT_EQ(framesToComplete(1000), expectedFrames);
    const QList<WordDetailScript*> sections = card->sections();
    ASSERT_EQ(sections.size(), kLines + 1);
    EXPECT_EQ(sections.first()->label()->plainText(), u"noun\n"_s);
    for (int i = 0; i < kLines; ++i) {
        ASSERT_EQ(sections.at(i + 1)->host()->objectName(), u"w_meaning"_s);
        ASSERT_EQ(sections.at(i + 1)->label()->plainText(),
                  u"n. line %1 of a tall plant.\n"_s.arg(i));
        ASSERT_EQ(sections.at(i + 1)->speechText(), u"line %1 of a tall plant."_s.arg(i));
    }
    // Tagged like any section, and laid out one under the other.
    EXPECT_EQ(sections.last()->label()->text().count(u"<link=tall>tall</link >"_s), 1);
    for (int i = 1; i < sections.size(); ++i)
        ASSERT_LT(sections.at(i - 1)->host()->mapTo(card->content, QPoint()).y(),
                  sections.at(i)->host()->mapTo(card->content, QPoint()).y());
    EXPECT_FALSE(builder()->wantsUpdate());
}

TEST_F(LongMeaning, AnotherWordOpenedMeanwhileReplacesItAll) {
    open(u"long"_s);
    scene->tick(1.0 / 60);
    ASSERT_FALSE(builder()->complete());
    open(u"tall"_s);
    EXPECT_TRUE(builder()->complete());
    scene->advance(1.0);
    settle();
    const QList<WordDetailScript*> sections = card->sections();
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections.at(1)->label()->plainText(), u"adj. high\n"_s);

    // Back to the long word: it builds afresh, every line once.
    home->showWord(u"long"_s);
    framesToComplete(1000);
    EXPECT_EQ(card->sections().size(), kLines + 1);
}

TEST_F(LongMeaning, LeavingItDestroysTheSectionsItGivesUpAFewAFrame) {
    const auto meaningRows = [this] {
        return card->content->findChildren<QWidget*>(u"w_meaning"_s).size();
    };
    home->showWord(u"long"_s);
    framesToComplete(1000);
    const qsizetype made = meaningRows();
    ASSERT_EQ(made, kLines);

    // The short card opens at once; the long card's later pages give their sections up, and
    // none is destroyed in the frame that opens the short card.
    home->showWord(u"tall"_s);
    settle();
    const qsizetype retiring = builder()->retiringCount();
    EXPECT_EQ(retiring, kLines - (MeaningSections::firstPage - 1) -
                            (MeaningSections::keptPages - 1) * MeaningSections::laterPage);
    ASSERT_GT(retiring, MeaningSections::retiredPerFrame);
    EXPECT_EQ(card->sections().size(), 2);
    EXPECT_EQ(meaningRows(), made);
    EXPECT_TRUE(builder()->wantsUpdate());

    int frames = 0;
    for (qsizetype left = made; builder()->retiringCount() > 0 && frames < 1000; ++frames) {
        scene->tick(1.0 / 60);
        settle();
        EXPECT_GE(meaningRows(), left - MeaningSections::retiredPerFrame);
        left = meaningRows();
    }
    EXPECT_EQ(frames,
              (retiring + MeaningSections::retiredPerFrame - 1) / MeaningSections::retiredPerFrame);
    EXPECT_EQ(meaningRows(), made - retiring);
    EXPECT_FALSE(builder()->wantsUpdate());
    EXPECT_EQ(card->sections().at(1)->label()->plainText(), u"adj. high\n"_s);

    // The long word again: every line once, the kept sections taken back.
    home->showWord(u"long"_s);
    framesToComplete(1000);
    EXPECT_EQ(card->sections().size(), kLines + 1);
    EXPECT_EQ(meaningRows(), kLines);
}

TEST_F(LongMeaning, AClosedCardBuildsNoMoreUntilItShowsAgain) {
    open(u"long"_s);
    click(card->close_button);
    const qsizetype built = card->sections().size();
    scene->advance(1.0);
    EXPECT_EQ(card->sections().size(), built);
    home->showWord(u"long"_s);
    EXPECT_GT(framesToComplete(1000), 0);
    EXPECT_EQ(card->sections().size(), kLines + 1);
}

}  // namespace
