#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QFuture>
#include <QHash>
#include <QString>

#include "read/ReadTextAnalysis.h"
#include "read/ReadTextDocument.h"
#include "read/ReadTextProgress.h"
#include "store/ReadingTables.h"
#include "store/Word.h"

class SingletonScript;

// A text to analyse: a file to read, or a pasted text.
struct ReadTextRequest {
    QString path;  // a file; when empty, `text` is the text
    QString text;
};

// What the analysis of one text gives: the document read (with its message when it could not
// be read), the analysis of its running words and the study states of the bank at the time.
struct ReadTextResult {
    ReadTextDocument document;
    std::shared_ptr<const ReadTextAnalysis> analysis;  // null when the document has an error
    QHash<QString, Word> states;
};

// Reads and analyses texts off the UI thread, one at a time: the file is read, the bank's
// tables read through the store in one read (load_reading_tables), the text tokenized and
// mapped. The UI polls progress() and takeResult() each frame; start() cancels the analysis
// before it, whose result is then never given out. The destructor cancels what runs and waits
// for it, so the store outlives every use of it here.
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

    // Reads the study states of the bank again, off the UI thread (load_word_states), for a
    // text already analysed; takeStates() gives them once read. A new read replaces one that
    // is still running.
    void readStates();
    // From readStates() until takeStates() gives them.
    bool readingStates() const { return states_.has_value(); }
    std::optional<ReadingTables> takeStates();
    void waitForStates();

    // The whole analysis on the calling thread; nothing when `progress` asked to stop.
    static std::optional<ReadTextResult> analyseNow(SingletonScript& store,
                                                    const ReadTextRequest& request,
                                                    const ReadTextProgress& progress = {});

    static constexpr int kProgressSteps = 1000;

private:
    void reap();

    SingletonScript& store_;
    std::optional<QFuture<ReadTextResult>> future_;
    // Cancelled analyses that may still be running.
    std::vector<QFuture<ReadTextResult>> cancelled_;
    std::optional<QFuture<ReadingTables>> states_;
    std::vector<QFuture<ReadingTables>> replacedStates_;
};
