#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "platform/Activity.h"

// The desktop speech activity: speaks with libespeak-ng.
//
// espeak-ng keeps its engine in process-global state, and its playback and synchronous output
// modes cannot be mixed in one process. So the engine is initialised once per process, always in
// synchronous mode (the samples are handed to a callback), with an English voice, and is only
// ever used under one lock; nothing else in the process may initialise espeak-ng. Starting it
// takes about 10 ms and happens on the UI thread (after initPlugin, see below, or at the first
// speak), so that its setlocale never races with other threads.
//
// speak() never blocks its caller: it hands the request to this activity's worker thread and
// returns. The worker synthesises the text into a buffer of 16-bit mono samples (synthesize())
// and plays that buffer on the default sound device through pcaudiolib, the audio library
// espeak-ng itself plays with (loaded at run time). A new speak() first stops the request in
// progress, still being synthesised or already playing. When no sound device can be opened the
// speech is skipped and one line is logged (once, and again only after a device had worked in
// between) and speechUnavailable says why; the app goes on. A synthesis or an engine start that
// fails says so too.
//
// Rate: the app passes the stored speech rate (the card's slider runs 0.1 to 1.0). It maps
// linearly to espeak's words per minute, wpm = 80 + 190 * rate: 0.1 gives 99 wpm, 0.5 gives
// 175 wpm (espeak's ordinary speaking speed) and 1.0 gives 270 wpm, so every slider value stays
// intelligible. Values outside the slider are clamped to espeak's range of 80..450 wpm.
//
// initPlugin does not start the engine at once, so that it does not delay the app's first
// frame: it starts `startDelayMs` after the first window of the app has painted (or at the
// first speak, when that comes earlier).
class EspeakActivity final : public Activity {
    Q_OBJECT

public:
    struct Audio {
        std::vector<qint16> samples;  // mono
        int sampleRate = 0;           // samples per second; 0 when nothing was synthesised
    };

    EspeakActivity();
    ~EspeakActivity() override;

    // Starts the engine with an English voice, once per process, soon after the first frame.
    void initPlugin() override;
    // Whether initPlugin has asked for the engine and it has not been started yet.
    bool startPending() const { return startPending_; }
    int startDelayMs = 200;
    // Stops what is playing and starts speaking `text`; returns at once.
    void speak(const QString& text, const QString& language, float rate) override;
    // espeak-ng's phonemes of `text` in IPA for `language` ("en-us"), on the calling thread; it
    // waits for a synthesis in progress (a few milliseconds), never for playback.
    QString phonemes(const QString& text, const QString& language) override;

    // Blocks until every request handed to the worker has been spoken, skipped or stopped.
    void waitUntilIdle();
    // How many requests were synthesised in full and handed to the sound device.
    int utterances() const { return utterances_.load(); }

    // Synthesises `text` into memory on the calling thread, without any sound device.
    static Audio synthesize(const QString& text, const QString& language, float rate);
    static int wordsPerMinute(float rate);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Request {
        QString text;
        QString language;
        float rate = 0;
        unsigned generation = 0;
    };

    void run();
    void startEngine();
    // Emits speechUnavailable on the activity's thread, from any thread.
    void reportUnavailable(const QString& reason);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Request> pending_;
    bool busy_ = false;
    bool quitting_ = false;
    std::atomic<unsigned> generation_{0};
    std::atomic<int> utterances_{0};
    bool startPending_ = false;
    std::thread worker_;
};
