#include "platform/EspeakActivity.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <functional>
#include <string>

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <dlfcn.h>
#include <espeak-ng/espeak_ng.h>
#include <pcaudiolib/audio.h>

#include "platform/Log.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kMinWpm = espeakRATE_MINIMUM;  // 80
constexpr int kMaxWpm = espeakRATE_MAXIMUM;  // 450
constexpr float kWpmPerRate = 190.0f;        // rate 0.5 -> 175 wpm, espeak's normal speed
const char* const kDefaultVoice = "en";

// Sets `target` to the function `name` of the library `handle`; false when it has none.
template <typename F>
bool resolve(void* handle, const char* name, F& target) {
    target = reinterpret_cast<F>(dlsym(handle, name));
    return target != nullptr;
}

// espeak-ng, loaded when the engine starts (soon after the first frame) rather than with the
// app: the library and the sound libraries it links cost the start nothing, and a machine
// without it simply has no speech.
struct EspeakLibrary {
    decltype(&::espeak_ng_InitializePath) initializePath = nullptr;
    decltype(&::espeak_ng_Initialize) initialize = nullptr;
    decltype(&::espeak_ng_InitializeOutput) initializeOutput = nullptr;
    decltype(&::espeak_ng_ClearErrorContext) clearErrorContext = nullptr;
    decltype(&::espeak_ng_GetStatusCodeMessage) statusCodeMessage = nullptr;
    decltype(&::espeak_SetSynthCallback) setSynthCallback = nullptr;
    decltype(&::espeak_ng_GetSampleRate) sampleRate = nullptr;
    decltype(&::espeak_ng_SetVoiceByName) setVoiceByName = nullptr;
    decltype(&::espeak_ng_SetParameter) setParameter = nullptr;
    decltype(&::espeak_ng_Synthesize) synthesize = nullptr;
    decltype(&::espeak_TextToPhonemes) textToPhonemes = nullptr;

    static constexpr char kFile[] = "libespeak-ng.so.1";

    // The library, or null (with `why`) when it cannot be loaded; loaded on the first call.
    static const EspeakLibrary* get(QString* why) {
        static QString failure;
        static const EspeakLibrary* library = load(&failure);
        if (!library && why) *why = failure;
        return library;
    }

private:
    static const EspeakLibrary* load(QString* why) {
        void* handle = dlopen(kFile, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            *why = QString::fromLocal8Bit(dlerror());
            return nullptr;
        }
        static EspeakLibrary es;
        const bool ok = resolve(handle, "espeak_ng_InitializePath", es.initializePath) &&
                        resolve(handle, "espeak_ng_Initialize", es.initialize) &&
                        resolve(handle, "espeak_ng_InitializeOutput", es.initializeOutput) &&
                        resolve(handle, "espeak_ng_ClearErrorContext", es.clearErrorContext) &&
                        resolve(handle, "espeak_ng_GetStatusCodeMessage", es.statusCodeMessage) &&
                        resolve(handle, "espeak_SetSynthCallback", es.setSynthCallback) &&
                        resolve(handle, "espeak_ng_GetSampleRate", es.sampleRate) &&
                        resolve(handle, "espeak_ng_SetVoiceByName", es.setVoiceByName) &&
                        resolve(handle, "espeak_ng_SetParameter", es.setParameter) &&
                        resolve(handle, "espeak_ng_Synthesize", es.synthesize) &&
                        resolve(handle, "espeak_TextToPhonemes", es.textToPhonemes);
        if (!ok) *why = u"%1 lacks a function the app calls"_s.arg(QString::fromLatin1(kFile));
        return ok ? &es : nullptr;
    }
};

QString statusMessage(const EspeakLibrary& es, espeak_ng_STATUS status) {
    char buffer[512] = {};
    es.statusCodeMessage(status, buffer, sizeof buffer);
    return QString::fromUtf8(buffer);
}

// The process-wide espeak-ng engine, in synchronous mode, used under one lock.
class Engine final {
public:
    static Engine& get() {
        static Engine engine;
        return engine;
    }

    EspeakActivity::Audio synthesize(const QString& text, const QString& language, float rate,
                                     const std::function<bool()>& aborted,
                                     QString* failure = nullptr) {
        EspeakActivity::Audio audio;
        if (!initialise()) {
            if (failure) *failure = startFailure_;
            return audio;
        }
        std::lock_guard lock(mutex_);
        if (!selectVoiceLocked(language)) return audio;
        es_->setParameter(espeakRATE, EspeakActivity::wordsPerMinute(rate), 0);
        audio.sampleRate = sampleRate_;
        if (text.isEmpty()) return audio;

        Job job{&audio.samples, aborted};
        current_ = &job;
        const QByteArray utf8 = text.toUtf8();
        const espeak_ng_STATUS status =
            es_->synthesize(utf8.constData(), static_cast<size_t>(utf8.size()) + 1, 0,
                            POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
        current_ = nullptr;
        if (status != ENS_OK && !(aborted && aborted())) {
            qCWarning(lcSpeech).noquote()
                << u"Speech synthesis failed: "_s + statusMessage(*es_, status);
            if (failure)
                *failure = u"the speech could not be made (%1)"_s.arg(statusMessage(*es_, status));
        }
        return audio;
    }

    // The IPA of `text` as espeak-ng says it in `language`; "" when the engine has none.
    QString phonemes(const QString& text, const QString& language) {
        if (text.isEmpty() || !initialise()) return {};
        std::lock_guard lock(mutex_);
        if (!selectVoiceLocked(language)) return {};
        const QByteArray utf8 = text.toUtf8();
        const void* rest = utf8.constData();
        QStringList clauses;
        while (rest) {
            const char* ipa = es_->textToPhonemes(&rest, espeakCHARS_UTF8, espeakPHONEMES_IPA);
            const QString clause = ipa ? QString::fromUtf8(ipa).trimmed() : QString();
            if (!clause.isEmpty()) clauses.append(clause);
        }
        return clauses.join(u' ');
    }

    QString startFailure() const { return startFailure_; }

    // Starts the engine once per process. It runs on the thread that first speaks (the UI
    // thread, through initPlugin or speak), never on the worker: espeak-ng changes LC_CTYPE
    // while it starts, and setlocale must not race with other threads.
    bool initialise() {
        std::call_once(started_, [this] { ready_ = start(); });
        return ready_;
    }

private:
    struct Job {
        std::vector<qint16>* samples;
        std::function<bool()> aborted;
    };

    Engine() = default;

    static int onSamples(short* wav, int count, espeak_EVENT*) {
        Job* job = get().current_;
        if (!job) return 0;
        if (job->aborted && job->aborted()) return 1;  // stops the synthesis
        if (wav && count > 0) job->samples->insert(job->samples->end(), wav, wav + count);
        return 0;
    }

    bool start() {
        // espeak-ng sets LC_CTYPE for itself while it starts; the app's own setting comes back.
        QString missing;
        es_ = EspeakLibrary::get(&missing);
        if (!es_) {
            startFailure_ = u"the speech engine could not start (%1)"_s.arg(missing);
            qCWarning(lcSpeech).noquote() << u"Cannot load the speech engine: "_s + missing;
            return false;
        }
        const std::string ctype = std::setlocale(LC_CTYPE, nullptr);
        es_->initializePath(nullptr);
        espeak_ng_ERROR_CONTEXT context = nullptr;
        espeak_ng_STATUS status = es_->initialize(&context);
        if (status == ENS_OK) status = es_->initializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
        std::setlocale(LC_CTYPE, ctype.c_str());
        if (status != ENS_OK) {
            startFailure_ =
                u"the speech engine could not start (%1)"_s.arg(statusMessage(*es_, status));
            qCWarning(lcSpeech).noquote()
                << u"Cannot start the speech engine: "_s + statusMessage(*es_, status);
            es_->clearErrorContext(&context);
            return false;
        }
        es_->setSynthCallback(&Engine::onSamples);
        sampleRate_ = es_->sampleRate();
        std::lock_guard lock(mutex_);
        return selectVoiceLocked(QString::fromLatin1(kDefaultVoice));
    }

    // Selects the voice for `language`, or English when espeak-ng has none; an unknown
    // language is reported once per change of language, not on every request.
    bool selectVoiceLocked(const QString& language) {
        const QString wanted = language.isEmpty() ? QString::fromLatin1(kDefaultVoice) : language;
        if (wanted == requested_) return voiceReady_;
        requested_ = wanted;
        voiceReady_ = es_->setVoiceByName(wanted.toUtf8().constData()) == ENS_OK;
        if (!voiceReady_) {
            qCWarning(lcSpeech).noquote()
                << u"No speech voice for \"%1\"; speaking English instead"_s.arg(wanted);
            voiceReady_ = es_->setVoiceByName(kDefaultVoice) == ENS_OK;
        }
        return voiceReady_;
    }

    std::once_flag started_;
    bool ready_ = false;
    const EspeakLibrary* es_ = nullptr;
    std::mutex mutex_;
    int sampleRate_ = 0;
    QString requested_;
    bool voiceReady_ = false;
    Job* current_ = nullptr;
    QString startFailure_;
};

// pcaudiolib, loaded at run time: the app needs no sound library to build or start, and a
// machine without one simply has no speech.
struct PcAudio {
    decltype(&::create_audio_device_object) create = nullptr;
    decltype(&::audio_object_open) open = nullptr;
    decltype(&::audio_object_close) close = nullptr;
    decltype(&::audio_object_destroy) destroy = nullptr;
    decltype(&::audio_object_write) write = nullptr;
    decltype(&::audio_object_flush) flush = nullptr;
    decltype(&::audio_object_strerror) strerror = nullptr;

    static const PcAudio* get() {
        static const PcAudio* library = load();
        return library;
    }

private:
    static const PcAudio* load() {
        void* handle = dlopen("libpcaudio.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!handle) return nullptr;
        static PcAudio pc;
        const bool ok = resolve(handle, "create_audio_device_object", pc.create) &&
                        resolve(handle, "audio_object_open", pc.open) &&
                        resolve(handle, "audio_object_close", pc.close) &&
                        resolve(handle, "audio_object_destroy", pc.destroy) &&
                        resolve(handle, "audio_object_write", pc.write) &&
                        resolve(handle, "audio_object_flush", pc.flush) &&
                        resolve(handle, "audio_object_strerror", pc.strerror);
        return ok ? &pc : nullptr;
    }
};

// ALSA writes a dozen lines of its own to stderr on every failed open of a missing device; on
// the worker thread the one line that matters is ours. The handler is the calling thread's only.
void silenceAlsaOnThisThread() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, va_list);
    using SetLocal = Handler (*)(Handler);
    auto setLocal = reinterpret_cast<SetLocal>(dlsym(alsa, "snd_lib_error_set_local"));
    if (setLocal) setLocal([](const char*, int, const char*, int, const char*, va_list) {});
}

// Plays sample buffers on the default sound device; lives on the worker thread.
class Player final {
public:
    // `unavailable` hears why speech cannot be heard, once until a device works again.
    explicit Player(std::function<void(const QString&)> unavailable)
        : unavailable_(std::move(unavailable)) {
        silenceAlsaOnThisThread();
    }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    ~Player() {
        if (!object_) return;
        if (openRate_) pc_->close(object_);
        pc_->destroy(object_);
    }

    void play(const EspeakActivity::Audio& audio, const std::function<bool()>& aborted) {
        if (!ensureOpen(audio.sampleRate)) return;
        if (playedSince_) pc_->flush(object_);  // stop what may still be sounding
        playedSince_ = true;
        // Small chunks, so that a new request stops this one within a few milliseconds.
        const size_t chunk = static_cast<size_t>(std::max(1, audio.sampleRate / 50));
        bool reopened = false;
        for (size_t at = 0; at < audio.samples.size();) {
            if (aborted()) {
                pc_->flush(object_);
                playedSince_ = false;
                return;
            }
            const size_t count = std::min(chunk, audio.samples.size() - at);
            const int error =
                pc_->write(object_, audio.samples.data() + at, count * sizeof(qint16));
            if (error == 0) {
                at += count;
                continue;
            }
            // A device that went idle after the last words may refuse the next write (an
            // underrun); reopening it once is enough for that.
            const QString why = QString::fromUtf8(pc_->strerror(object_, error));
            pc_->close(object_);
            openRate_ = 0;
            if (reopened || !ensureOpen(audio.sampleRate)) {
                warn(u"Sound output failed (%1); speech is skipped"_s.arg(why),
                     u"the sound output failed (%1)"_s.arg(why));
                return;
            }
            reopened = true;
        }
    }

private:
    bool ensureOpen(int sampleRate) {
        if (!pc_) {
            warn(u"No sound library (libpcaudio.so.0); speech is skipped"_s,
                 u"no sound library (libpcaudio.so.0)"_s);
            return false;
        }
        if (!object_) object_ = pc_->create(nullptr, "Wordhoard", "Speech");
        if (!object_) {
            warn(u"No sound device; speech is skipped"_s, u"no sound device"_s);
            return false;
        }
        if (openRate_ == sampleRate) return true;
        if (openRate_) pc_->close(object_);
        openRate_ = 0;
        const int error =
            pc_->open(object_, AUDIO_OBJECT_FORMAT_S16LE, static_cast<uint32_t>(sampleRate), 1);
        if (error != 0) {
            const QString why = QString::fromUtf8(pc_->strerror(object_, error));
            warn(u"No sound device (%1); speech is skipped"_s.arg(why),
                 u"no sound device (%1)"_s.arg(why));
            return false;
        }
        openRate_ = sampleRate;
        playedSince_ = false;
        warned_ = false;
        return true;
    }

    void warn(const QString& line, const QString& reason) {
        if (warned_) return;
        warned_ = true;
        qCWarning(lcSpeech).noquote() << line;
        if (unavailable_) unavailable_(reason);
    }

    std::function<void(const QString&)> unavailable_;

    const PcAudio* pc_ = PcAudio::get();
    audio_object* object_ = nullptr;
    int openRate_ = 0;
    bool playedSince_ = false;  // samples were written since the device was last flushed
    bool warned_ = false;
};

}  // namespace

EspeakActivity::EspeakActivity() : worker_([this] { run(); }) {}

EspeakActivity::~EspeakActivity() {
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
        ++generation_;
    }
    wake_.notify_all();
    worker_.join();
}

void EspeakActivity::initPlugin() {
    if (startPending_) return;
    startPending_ = true;
    qApp->installEventFilter(this);
}

bool EspeakActivity::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        qApp->removeEventFilter(this);
        QTimer::singleShot(startDelayMs, this, &EspeakActivity::startEngine);
    }
    return Activity::eventFilter(watched, event);
}

void EspeakActivity::startEngine() {
    if (!startPending_) return;
    startPending_ = false;
    qApp->removeEventFilter(this);
    Engine::get().initialise();
}

void EspeakActivity::speak(const QString& text, const QString& language, float rate) {
    startEngine();
    if (!Engine::get().initialise()) {  // logged once, when the engine failed to start
        emit speechUnavailable(Engine::get().startFailure());
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Bumping the generation stops the request in progress; a pending one is replaced.
        pending_ = Request{text, language, rate, ++generation_};
    }
    wake_.notify_all();
}

void EspeakActivity::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !busy_ && !pending_; });
}

int EspeakActivity::wordsPerMinute(float rate) {
    const float wpm = static_cast<float>(kMinWpm) + kWpmPerRate * rate;
    if (!(wpm >= static_cast<float>(kMinWpm))) return kMinWpm;  // NaN lands here too
    if (wpm >= static_cast<float>(kMaxWpm)) return kMaxWpm;
    return static_cast<int>(std::lround(wpm));
}

QString EspeakActivity::phonemes(const QString& text, const QString& language) {
    startEngine();
    return Engine::get().phonemes(text, language);
}

void EspeakActivity::reportUnavailable(const QString& reason) {
    // From the worker: told on the activity's own thread.
    QMetaObject::invokeMethod(
        this, [this, reason] { emit speechUnavailable(reason); }, Qt::QueuedConnection);
}

EspeakActivity::Audio EspeakActivity::synthesize(const QString& text, const QString& language,
                                                 float rate) {
    return Engine::get().synthesize(text, language, rate, {});
}

void EspeakActivity::run() {
    Player player([this](const QString& reason) { reportUnavailable(reason); });
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return quitting_ || pending_; });
            if (quitting_) return;
            request = *std::exchange(pending_, std::nullopt);
            busy_ = true;
        }
        const unsigned generation = request.generation;
        const auto aborted = [this, generation] { return generation_.load() != generation; };
        QString failure;
        const Audio audio = Engine::get().synthesize(request.text, request.language, request.rate,
                                                     aborted, &failure);
        if (!failure.isEmpty()) reportUnavailable(failure);
        if (!aborted() && !audio.samples.empty()) {
            ++utterances_;
            player.play(audio, aborted);
        }
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
}
