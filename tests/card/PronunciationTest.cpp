// The card's pronunciation line and what it says when speech cannot be heard.
#include <QTest>

#include "CardFixture.h"
#include "card/CardPronunciation.h"
#include "platform/EspeakActivity.h"
#include "shell/MessageScript.h"

using namespace Qt::StringLiterals;

namespace {

// SetUp builds the bank but opens no word, so a test can still change or remove the speech
// activity before the phonemes are asked for. The failed ASSERT in SetUp keeps the test body from
// running with a null line.
class Pronunciation : public CardFixture {
protected:
    void SetUp() override {
        build(fruitBank());
        line = scene->find<CardPronunciation>();
        ASSERT_NE(line, nullptr);
    }
    QLabel* ipa() const { return line->w_ipa; }

    CardPronunciation* line = nullptr;
};

// In these cases the made-up phonemes are the word reversed between colons: apple gives :elppa:,
// which the card shows between slashes as /:elppa:/.
struct IpaCase {
    const char* name;
    const char16_t* word;
    const char16_t* fake;  // what the recording activity makes up
};

void PrintTo(const IpaCase& c, std::ostream* os) { *os << c.name; }

class PronunciationOf : public Pronunciation, public ::testing::WithParamInterface<IpaCase> {};

TEST_P(PronunciationOf, ShowsTheActivitysPhonemesUnderTheTitle) {
    const QString word = QString::fromUtf16(GetParam().word);
    open(word);
    ASSERT_TRUE(shown(ipa()));
    EXPECT_EQ(ipa()->text(), u"/"_s + QString::fromUtf16(GetParam().fake) + u"/"_s);
    // last() needs a list that is not empty, so this check has to stop the test first.
    ASSERT_FALSE(speech->phonemesAsked.isEmpty());
    EXPECT_EQ(speech->phonemesAsked.last().args, (QVariantList{word, u"en-us"_s}));
    EXPECT_EQ(ipa()->toolTip(), u"Pronunciation"_s);
    EXPECT_EQ(ipa()->accessibleName(), u"Pronunciation"_s);
    // Between the title and the status row.
    const int y = ipa()->mapTo(window(), QPoint()).y();
    EXPECT_GT(y, card->w_word->mapTo(window(), QPoint()).y());
    EXPECT_LT(y, card->status_level_value->mapTo(window(), QPoint()).y());
    // Asked once for the word as it opens, not again and again.
    EXPECT_EQ(speech->phonemesAsked.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Words, PronunciationOf,
                         ::testing::Values(IpaCase{"Apple", u"apple", u":elppa:"},
                                           IpaCase{"Banana", u"banana", u":ananab:"},
                                           IpaCase{"Cherry", u"cherry", u":yrrehc:"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Going back from banana must bring apple's phonemes back, and marking the word learnt, which
// changes the card, must leave them in place.
TEST_F(Pronunciation, FollowsTheHistoryAndTheActions) {
    open(u"apple"_s);
    open(u"banana"_s);
    click(card->backward);
    EXPECT_EQ(ipa()->text(), u"/:elppa:/"_s);
    click(card->mark_learn);
    EXPECT_EQ(ipa()->text(), u"/:elppa:/"_s);
}

TEST_F(Pronunciation, IsHiddenWhenThePlatformHasNone) {
    // The activity is removed before the word opens, since opening is when the phonemes are
    // requested.
    scene->setActivity(nullptr);
    open(u"apple"_s);
    EXPECT_FALSE(shown(ipa()));
}

TEST_F(Pronunciation, SpeechThatCannotBeHeardIsToldOnceASession) {
    speech->unavailable = u"no sound device"_s;
    open(u"apple"_s);
    click(card->speak_button);
    EXPECT_TRUE(
        messageShown(u"Speech is not available: no sound device"_s, MessageScript::errorColor));
    saveShot(u"speech-not-available"_s);
    // After 3.1 seconds the first message has closed by itself. Without that wait the check after
    // the second click could not tell an old message from a new one.
    scene->advance(3.1);
    EXPECT_FALSE(shown(messagePanel()));
    click(card->speak_button);
    EXPECT_FALSE(shown(messagePanel()));
    EXPECT_TRUE(line->toldUnavailable());
}

// The real engine's phonemes, for US English.
TEST_F(Pronunciation, WithEspeakNgTheLineIsItsIpa) {
    // The real engine takes the place of the recording activity, so speech is cleared and
    // phonemesAsked must not be read from here on.
    scene->setActivity(std::make_unique<EspeakActivity>());
    speech = nullptr;
    const std::pair<const char16_t*, const char16_t*> words[] = {
        {u"apple", u"/ˈæpəl/"}, {u"banana", u"/bɐnˈænə/"}, {u"cherry", u"/tʃˈɛɹi/"}};
    // The words open one after another on the same card, so each line also has to replace the one
    // before it. The trace names the word that failed.
    for (const auto& [word, expected] : words) {
        open(QString::fromUtf16(word));
        SCOPED_TRACE(QString::fromUtf16(word).toStdString());
        EXPECT_TRUE(shown(ipa()));
        EXPECT_EQ(ipa()->text(), QString::fromUtf16(expected));
    }
    saveShot(u"card-ipa"_s);
}

}  // namespace
