/*
 * Tests speech at two levels: synthesize() called directly, its samples measured for length and
 * loudness, and whole activities that speak requests on a worker. Tests that count utterances call
 * waitUntilIdle() first, and where one request closely follows another the count is a lower bound,
 * since the later one may cut the earlier short. NullSoundDevice redirects the sound settings
 * through the environment, so playback can be counted without a real device. The start tests check
 * when the engine's delayed start happens.
 */
#include <cmath>
#include <limits>

#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/EspeakActivity.h"
#include "platform/Scene.h"
#include "shell/PluginScript.h"
#include "store/CaseName.h"
#include "store/SingletonScript.h"
#include "support/FixtureBank.h"
#include "support/LogCapture.h"

using namespace Qt::StringLiterals;

namespace {

using casename::PrintTo;

// Counts one sample per tick of the rate: 11025 samples at 22050 per second give 0.5. A rate of 0
// gives 0 instead of dividing by it.
double seconds(const EspeakActivity::Audio& audio) {
    return audio.sampleRate ? static_cast<double>(audio.samples.size()) / audio.sampleRate : 0;
}

// Root mean square as a measure of loudness: samples 300 and -400 give sqrt((90000 + 160000) / 2),
// about 354. Without samples it is 0, so a loudness check fails on empty audio instead of
// comparing with NaN.
double rms(const EspeakActivity::Audio& audio) {
    double sum = 0;
    for (qint16 s : audio.samples) sum += static_cast<double>(s) * s;
    return audio.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(audio.samples.size()));
}

TEST(EspeakSynthesis, AppleIsSpokenAudibly) {
    const EspeakActivity::Audio audio = EspeakActivity::synthesize(u"apple"_s, u"en"_s, 0.5f);
    ASSERT_GT(audio.sampleRate, 0);
    // A spoken word lasts a fraction of a second to a second and is well above silence.
    EXPECT_GT(seconds(audio), 0.2);
    EXPECT_LT(seconds(audio), 2.0);
    // 500 is about 1.5 % of the 16-bit full scale of 32767.
    EXPECT_GT(rms(audio), 500.0);
}

TEST(EspeakSynthesis, FasterRateGivesShorterSpeech) {
    const auto slow = EspeakActivity::synthesize(u"apple"_s, u"en"_s, 0.2f);
    const auto fast = EspeakActivity::synthesize(u"apple"_s, u"en"_s, 1.0f);
    EXPECT_LT(seconds(fast), seconds(slow));
}

TEST(EspeakSynthesis, EverySliderValueSpeaksAndTheDurationFallsWithTheRate) {
    const QString sentence = u"The apple is red and sweet."_s;
    // Infinity lets the first, slowest rate pass the comparison below.
    double previous = std::numeric_limits<double>::infinity();
    // Counting in whole tenths gives exactly ten rates, with no rounding error building up from
    // repeated addition.
    for (int tenth = 1; tenth <= 10; ++tenth) {
        const float rate = static_cast<float>(tenth) / 10.0f;
        const auto audio = EspeakActivity::synthesize(sentence, u"en"_s, rate);
        SCOPED_TRACE(rate);
        // Also guards the next check: empty audio lasts 0 seconds and would otherwise count as
        // shorter.
        EXPECT_GT(rms(audio), 500.0);
        EXPECT_LT(seconds(audio), previous);
        previous = seconds(audio);
    }
}

TEST(EspeakSynthesis, UnknownLanguageFallsBackToEnglish) {
    LogCapture log;
    const auto audio = EspeakActivity::synthesize(u"apple"_s, u"xx-nowhere"_s, 0.5f);
    EXPECT_GT(rms(audio), 500.0);
    EXPECT_TRUE(log.contains(u"No speech voice for \"xx-nowhere\""_s));
}

TEST(EspeakSynthesis, EmptyTextGivesNoSamples) {
    const auto audio = EspeakActivity::synthesize(QString(), u"en"_s, 0.5f);
    EXPECT_TRUE(audio.samples.empty());
}

struct RateCase {
    const char* name;
    float rate;
    int wpm;
};

class RateMapping : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateMapping, MapsToWordsPerMinute) {
    EXPECT_EQ(EspeakActivity::wordsPerMinute(GetParam().rate), GetParam().wpm);
}

// The rows within range fit 80 + 190 × rate: 0.1 gives 99, 0.5 gives 175 and 1.0 gives 270.
// Results stay between 80 and 450, and NaN, which compares false with everything, must still end
// at 80.
INSTANTIATE_TEST_SUITE_P(
    Rates, RateMapping,
    ::testing::Values(RateCase{"SliderLow", 0.1f, 99}, RateCase{"Ordinary", 0.5f, 175},
                      RateCase{"SliderHigh", 1.0f, 270}, RateCase{"Zero", 0.0f, 80},
                      RateCase{"NegativeClamped", -3.0f, 80}, RateCase{"HugeClamped", 50.0f, 450},
                      RateCase{"NaNClamped", std::numeric_limits<float>::quiet_NaN(), 80}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole path from the store's readText through the bridge to the desktop activity. The
// test machine may or may not have a sound device: either the words play, or the speech is
// skipped with a single log line for both requests; the caller is never held up.
TEST(EspeakActivitySpeaking, ReadTextReachesTheEngineAndLogsAMissingDeviceOnce) {
    QTemporaryDir dir;
    FixtureBank{{{u"apple"_s}}, {}}.writeTo(dir.path());
    LogCapture log;
    {
        Scene scene(dir.path());
        // Set before PluginScript is added, because the bridge calls initPlugin() on the activity
        // present at that moment.
        scene.setActivity(std::make_unique<EspeakActivity>());
        ASSERT_NE(scene.add<PluginScript>(), nullptr);
        auto* store = scene.add<SingletonScript>();
        ASSERT_NE(store, nullptr);
        store->readText(u"apple"_s);
        store->readText(u"red apple"_s);
        // The cast holds because this scene was given an EspeakActivity above.
        auto* activity = static_cast<EspeakActivity*>(scene.currentActivity());
        activity->waitUntilIdle();
        EXPECT_GE(activity->utterances(), 1);  // the first may have been stopped by the second
        // None when a device plays the words, one when there is none, even though two requests
        // were made.
        EXPECT_LE(log.count(u"speech is skipped"_s), 1);
        EXPECT_FALSE(log.contains(u"Cannot start the speech engine"_s));
    }
}

TEST(EspeakActivitySpeaking, DestroyingWhileSpeakingStopsCleanly) {
    auto activity = std::make_unique<EspeakActivity>();
    activity->initPlugin();
    // The slow rate, 99 words per minute, makes it likely that speech is still under way when the
    // activity is destroyed.
    activity->speak(u"A long sentence that is still being spoken when the app closes."_s, u"en"_s,
                    0.1f);
    activity.reset();  // joins the worker; must neither hang nor crash
}

}  // namespace

namespace {

// Points ALSA at a null sound device (it takes samples at once and plays nothing) and keeps any
// sound server out, so the whole playback path runs on any machine, silently.
class NullSoundDevice {
public:
    NullSoundDevice() {
        // The file must be open before fileName() is used below, as QTemporaryFile picks its name
        // on opening.
        config_.open();
        config_.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n");
        // The file stays open, so without a flush the text could still sit in Qt's buffer when
        // ALSA reads the file by name.
        config_.flush();
        // Both values are read before they are overwritten, so the destructor can put them back.
        saved_ = {{"ALSA_CONFIG_PATH", qgetenv("ALSA_CONFIG_PATH")},
                  {"PULSE_SERVER", qgetenv("PULSE_SERVER")}};
        qputenv("ALSA_CONFIG_PATH", QFile::encodeName(config_.fileName()));
        qputenv("PULSE_SERVER", "unix:/nonexistent/wordhoard-test");
    }
    ~NullSoundDevice() {
        // qgetenv() gives a null array for an unset variable, and such a variable is unset again
        // rather than left as an empty string. This body runs before config_ removes its file.
        for (const auto& [name, value] : saved_)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

private:
    QTemporaryFile config_;
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

TEST(EspeakActivitySpeaking, WithASoundDeviceEveryRequestIsPlayed) {
    // Declared first so that the environment is in place before the activity starts and is
    // restored only after the activity is gone.
    NullSoundDevice device;
    LogCapture log;
    EspeakActivity activity;
    activity.initPlugin();
    activity.speak(u"apple"_s, u"en"_s, 0.5f);
    // Lets the first word finish; otherwise the next request could cut it short and the exact
    // count would not hold.
    activity.waitUntilIdle();
    EXPECT_EQ(activity.utterances(), 1);
    activity.speak(u"A long sentence, spoken slowly, that the next request may cut short."_s,
                   u"en"_s, 0.1f);
    activity.speak(u"red"_s, u"en"_s, 0.5f);
    activity.waitUntilIdle();
    // The total is 2 or 3, depending on whether the long sentence is counted before "red" stops
    // it.
    EXPECT_GE(activity.utterances(), 2);
    EXPECT_FALSE(log.contains(u"speech is skipped"_s)) << log.lines().join(u'\n').toStdString();
}

TEST(EspeakActivityStart, InitPluginStartsTheEngineOnlyAfterTheFirstFrameIsPainted) {
    EspeakActivity activity;
    // With no delay, only the wait for a painted frame can keep the start pending. It is set
    // before initPlugin(), which arranges the start.
    activity.startDelayMs = 0;
    activity.initPlugin();
    EXPECT_TRUE(activity.startPending());
    QCoreApplication::processEvents();
    EXPECT_TRUE(activity.startPending());  // no window has painted yet

    QWidget window;
    window.resize(60, 40);
    window.show();
    // Paints at once instead of waiting for the event loop, which supplies the first frame.
    window.repaint();
    // Keeps events running until the start has happened, for at most 5 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !activity.startPending(); }, 5000));
    EXPECT_GT(EspeakActivity::synthesize(u"go"_s, u"en"_s, 0.5f).sampleRate, 0);
}

TEST(EspeakActivityStart, ASpeakBeforeTheFirstFrameStartsTheEngineAtOnce) {
    EspeakActivity activity;
    activity.initPlugin();
    activity.speak(u"apple"_s, u"en"_s, 0.5f);
    // Checked straight after speak() with no events processed, so the request itself must have
    // triggered the start.
    EXPECT_FALSE(activity.startPending());
    activity.waitUntilIdle();
}

}  // namespace
