#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QFuture>
#include <QHash>
#include <QString>

#include "read/ReadTextAnalysis.h"
#include "read/ReadTextDocument.h"
#include "read/ReadTextKnown.h"
#include "read/ReadTextProgress.h"
#include "store/Word.h"

class SingletonScript;

// A text to analyse: a file to read, or a pasted text.
struct ReadTextRequest {
    QString path;  // a file; when empty, `text` is the text
    QString text;
    bool properNounsKnown = true;
};

// What the analysis of one text gives: the document read (with its message when it could not
// be read) and what the learner knows of it (its analysis, the bank's study states at the time,
// the coverage and the goals); `known` is null when the document has an error.
struct ReadTextResult {
    ReadTextDocument document;
    std::shared_ptr<const ReadTextKnown> known;
};

// Reads and analyses texts off the UI thread, one at a time: the file is read, the bank's
// tables read through the store in one read (load_reading_tables), the text tokenized and
// mapped, the coverage and the goals worked out. The UI polls progress() and takeResult() each
// frame; start() cancels the analysis before it, whose result is then never given out.
// recolour() works out what the learner knows of an analysed text again (new states, proper
// nouns switched), off the UI thread as well. The destructor cancels what runs and waits for
// it, so the store outlives every use of it here.
class ReadTextJob final {
public:
    explicit ReadTextJob(SingletonScript& store);
    ~ReadTextJob();
    ReadTextJob(const ReadTextJob&) = delete;
    ReadTextJob& operator=(const ReadTextJob&) = delete;

    void start(ReadTextRequest request);
    void cancel();
    bool running() const { return future_ && !future_->isFinished(); }
    // The share done, 0..1.
    double progress() const;
    // The result of the last started analysis, once it is finished; nothing before that, when
    // it was cancelled or when it was already taken.
    std::optional<ReadTextResult> takeResult();
    // Blocks until the last started analysis is finished (for tests and benchmarks).
    void waitForFinished();

    // What the learner knows of `analysis` with `states`, or with the bank's states read afresh
    // (load_word_states) when there are none; takeKnown() gives it once made (null when the
    // bank could not be read). A new one replaces one still being made.
    void recolour(std::shared_ptr<const ReadTextAnalysis> analysis,
                  std::optional<QHash<QString, Word>> states, bool properNounsKnown);
    // From recolour() until takeKnown() gives its answer.
    bool recolouring() const { return known_.has_value(); }
    std::optional<std::shared_ptr<const ReadTextKnown>> takeKnown();
    void waitForKnown();

    // The whole analysis on the calling thread; nothing when `progress` asked to stop.
    static std::optional<ReadTextResult> analyseNow(SingletonScript& store,
                                                    const ReadTextRequest& request,
                                                    const ReadTextProgress& progress = {});

    static constexpr int kProgressSteps = 1000;

    // Lets go of `held` on a worker thread, so that freeing what only it holds (a long text's
    // analysis) costs the frame loop nothing.
    static void releaseOffThread(std::shared_ptr<const void> held);

private:
    using Known = std::shared_ptr<const ReadTextKnown>;
    void reap();

    SingletonScript& store_;
    std::optional<QFuture<ReadTextResult>> future_;
    // Cancelled analyses and replaced recolourings that may still be running.
    std::vector<QFuture<ReadTextResult>> cancelled_;
    std::optional<QFuture<Known>> known_;
    std::vector<QFuture<Known>> replaced_;
};
