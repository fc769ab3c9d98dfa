// Analysing off the UI thread: the whole run from a file, progress, cancelling, a new text
// cancelling the old one, and a text that cannot be read.
#include <QFile>
#include <gtest/gtest.h>

#include "ReadFixture.h"
#include "read/ReadTextJob.h"
#include "read/ReadTextLimits.h"

using namespace Qt::StringLiterals;

namespace {

class Job : public ReadStoreTest {
protected:
    void SetUp() override { openStore(readingBank()); }

    // Gives 160000 running words, 20000 sentences of eight words, so that a run has many steps to
    // report and to be stopped in.
    static QString longText() {
        QString text;
        for (int i = 0; i < 20000; ++i) text += u"The dog went home and the children stopped. "_s;
        return text;
    }
};

TEST_F(Job, AnalysesAFileWithTheBanksTables) {
    const QString path = dir.filePath(u"story.html"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><head><title>Dogs</title></head><body><p>The dogs went.</p></body></html>");
    file.close();
    // The request holds a path and a text; here the path is set and the text stays empty, while
    // other tests do the reverse.
    const auto result = ReadTextJob::analyseNow(*store, {path, {}});
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(result->document.ok());
    EXPECT_EQ(result->document.title, u"Dogs"_s);
    ASSERT_NE(result->known, nullptr);
    // The inflected "dogs" and "went" are counted under their headwords "dog" and "go".
    EXPECT_EQ(describe(*result->known->analysis), u"F:the H:dog H:go"_s);
    EXPECT_EQ(result->known->states.value(u"dog"_s).LIST, 1);
    // dog is in "Pets"; go is new and ranks higher: 95 % wants both, one in a list already.
    const ReadTextKnown::GoalWords& goal = result->known->goals[0];
    // Only "the" of the three running words is known at first. One more headword gives 2 of 3,
    // about 67 %, so 95 % takes both.
    EXPECT_EQ(goal.words, (QStringList{u"go"_s, u"dog"_s}));
    EXPECT_EQ(goal.counts, (QList<int>{1, 1}));
    EXPECT_EQ(goal.inAList, 1);
}

TEST_F(Job, ProgressRisesToTheEndAndCanStopTheRun) {
    std::vector<double> seen;
    // The callback gets the progress so far and returns true to let the run go on.
    const auto done = ReadTextJob::analyseNow(*store, {{}, longText()}, [&](double d) {
        seen.push_back(d);
        return true;
    });
    ASSERT_TRUE(done.has_value());
    EXPECT_EQ(done->known->analysis->runningWords(), 20000 * 8);
    ASSERT_GE(seen.size(), 4u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.back(), 0.7);
    EXPECT_LE(seen.back(), 1.0);
    for (const int stopAt : {1, 3, 5}) {
        int calls = 0;
        // The callback returns false on call number stopAt, and a run stopped this way gives an
        // empty optional, not a partial result.
        EXPECT_FALSE(ReadTextJob::analyseNow(*store, {{}, longText()},
                                             [&](double) { return ++calls < stopAt; }));
    }
}

TEST_F(Job, RunsInTheBackgroundAndGivesItsResultOnce) {
    ReadTextJob job(*store);
    job.start({{}, u"The children went home."_s});
    job.waitForFinished();
    EXPECT_FALSE(job.running());
    const auto result = job.takeResult();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(describe(*result->known->analysis), u"F:the H:child H:go N:home"_s);
    // Taking the result hands it over, so a second call finds nothing.
    EXPECT_FALSE(job.takeResult().has_value());
}

TEST_F(Job, ANewTextCancelsTheOldOne) {
    ReadTextJob job(*store);
    job.start({{}, longText()});
    // The second start comes without a wait, so the long run is dropped and only the result for
    // "Mice." may come out.
    job.start({{}, u"Mice."_s});
    job.waitForFinished();
    const auto result = job.takeResult();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(describe(*result->known->analysis), u"H:mouse"_s);
}

TEST_F(Job, ACancelledAnalysisGivesNothing) {
    ReadTextJob job(*store);
    job.start({{}, longText()});
    job.cancel();
    EXPECT_FALSE(job.running());
    // A cancelled run leaves no result at all, unlike an unreadable file, which still gives one
    // with an error.
    EXPECT_FALSE(job.takeResult().has_value());
    EXPECT_EQ(job.progress(), 0.0);
}

TEST_F(Job, AnUnreadableFileGivesItsMessageAndNoAnalysis) {
    const QString path = dir.filePath(u"blob.bin"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end: 4 control bytes and 6 letters make 10.
    file.write(QByteArray("\0\1\2\3binary", 10));
    file.close();
    ReadTextJob job(*store);
    job.start({path, {}});
    job.waitForFinished();
    const auto result = job.takeResult();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->document.error,
              ReadTextLimits::unreadable(u"it holds binary data, not text"_s));
    EXPECT_EQ(result->known, nullptr);
}

TEST_F(Job, RecolouringReadsTheStatesAfreshOrTakesThoseGiven) {
    const auto first = ReadTextJob::analyseNow(*store, {{}, u"We met Holmes."_s});
    ASSERT_TRUE(first && first->known);
    ReadTextJob job(*store);
    // meet learnt meanwhile.
    Word meet = first->known->states.value(u"meet"_s);
    // The change goes to the store only; the states held in the first result still have "meet" as
    // not learnt.
    meet.LEARNT = 1;
    ASSERT_TRUE(store->update_word(meet));
    // Without given states the job reads them from the store and so sees the new state of "meet".
    job.recolour(first->known->analysis, std::nullopt, true);
    EXPECT_TRUE(job.recolouring());
    job.waitForKnown();
    const auto fresh = job.takeKnown();
    // The optional says that a result has arrived, and the pointer inside it must be set as well.
    ASSERT_TRUE(fresh && *fresh);
    EXPECT_FALSE(job.recolouring());
    // All three words count as known: "We" as a function word, "met" through the learnt "meet",
    // and "Holmes" as a name.
    EXPECT_EQ((*fresh)->coverage->count(ReadTextCoverage::State::Known), 3);
    // The same analysis object is shared, so recolouring does not analyse the text again.
    EXPECT_EQ((*fresh)->analysis, first->known->analysis);
    // The same states, names no longer known.
    job.recolour(first->known->analysis, first->known->states, false);
    job.waitForKnown();
    const auto off = job.takeKnown();
    ASSERT_TRUE(off && *off);
    // The given states are older than the update, so "met" is not known here, and with names
    // switched off "Holmes" counts as not in the bank. Only "We" is left.
    EXPECT_EQ((*off)->coverage->count(ReadTextCoverage::State::Known), 1);
    EXPECT_EQ((*off)->coverage->count(ReadTextCoverage::State::NotInBank), 1);
}

TEST_F(Job, ABankThatCannotBeReadSaysSo) {
    // The file goes away after the store was opened, so the run fails when it reads the bank,
    // although the text itself is fine. The failure is reported through the document's error.
    ASSERT_TRUE(QFile::remove(dbPath()));
    const auto result = ReadTextJob::analyseNow(*store, {{}, u"The dog."_s});
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->document.ok());
    EXPECT_EQ(result->known, nullptr);
}

}  // namespace
