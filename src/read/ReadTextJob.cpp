/*
 * Runs analyses and recolourings as QtConcurrent tasks and keeps their futures for polling.
 * start() hands a request to analyseNow() on a worker and takeResult() collects the outcome;
 * recolour() and takeKnown() do the same for new study states. Tasks capture the store by pointer
 * and own their other input, so they do not touch the job's members. A future that is superseded
 * while running is parked in cancelled_ or replaced_, because the destructor must wait for every
 * task that uses the store. The members have no lock, so call the non-static methods from one
 * thread.
 */
#include "read/ReadTextJob.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include "read/ReadTextLexicon.h"
#include "read/ReadTextSource.h"
#include "read/ReadTextTokenizer.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

namespace {

// The shares of the whole that each step takes.
constexpr double kReadShare = 0.2;
constexpr double kTablesShare = 0.05;
constexpr double kTokenizeShare = 0.45;
// The four shares come to 0.95, which leaves 0.05 for the last step.
constexpr double kAnalyseShare = 0.25;  // the rest: the coverage and the goals

const auto kBankUnreadable = u"The word database could not be read. Please try again."_s;

// The ids of the lists there are.
QSet<int> listIds(SingletonScript& store) {
    QSet<int> ids;
    for (const WLISTPtr& l : store.list_all()) ids.insert(l->LIST_ID);
    return ids;
}

// A step's progress as a part of the whole, from `from` for `share` of it.
ReadTextProgress part(const ReadTextProgress& whole, double from, double share) {
    // An empty callback stays empty, since a wrapper would hide that there is nothing to call.
    // Otherwise half of a step from 0.25 with share 0.45 reports 0.475.
    if (!whole) return {};
    return [whole, from, share](double done) { return whole(from + share * done); };
}

}  // namespace

ReadTextJob::ReadTextJob(SingletonScript& store) : store_(store) {}

ReadTextJob::~ReadTextJob() {
    // Moves a running analysis into cancelled_, so it must come before the wait. Recolourings have
    // no stop check and are waited for until they are done.
    cancel();
    for (QFuture<ReadTextResult>& f : cancelled_) f.waitForFinished();
    if (known_) known_->waitForFinished();
    for (QFuture<Known>& f : replaced_) f.waitForFinished();
}

// Nothing means stopped; a failed read is a result whose document carries the message and whose
// `known` is null.
std::optional<ReadTextResult> ReadTextJob::analyseNow(SingletonScript& store,
                                                      const ReadTextRequest& request,
                                                      const ReadTextProgress& progress) {
    ReadTextResult result;
    const ReadTextProgress reading = part(progress, 0, kReadShare);
    result.document = request.path.isEmpty() ? ReadTextSource::fromPaste(request.text)
                                             : ReadTextSource::fromFile(request.path, reading);
    // Asked before the error test, because a reader that was stopped can return an empty document
    // that looks fine.
    if (!goOn(progress, kReadShare)) return std::nullopt;
    if (!result.document.ok()) return result;

    ReadingTables tables = store.load_reading_tables();
    const QSet<int> lists = listIds(store);
    if (tables.failed) {
        result.document = {{}, {}, kBankUnreadable};
        return result;
    }
    // Copied before the tables are moved into the lexicon; the coverage needs the states later.
    QHash<QString, Word> states = tables.words;
    const ReadTextLexicon lexicon(std::move(tables));
    const double tokenizeFrom = kReadShare + kTablesShare;
    if (!goOn(progress, tokenizeFrom)) return std::nullopt;

    const QString& text = result.document.text;
    const auto tokens =
        ReadTextTokenizer::tokenize(text, part(progress, tokenizeFrom, kTokenizeShare));
    if (!tokens) return std::nullopt;
    const double analyseFrom = tokenizeFrom + kTokenizeShare;
    auto analysis = ReadTextAnalysis::analyse(text, *tokens, lexicon,
                                              part(progress, analyseFrom, kAnalyseShare));
    if (!analysis) return std::nullopt;
    // The analysis becomes shared and constant here, so a later recolour() can use it again
    // without copying it.
    result.known = ReadTextKnown::of(std::make_shared<const ReadTextAnalysis>(std::move(*analysis)),
                                     std::move(states), lists, request.properNounsKnown);
    return result;
}

void ReadTextJob::start(ReadTextRequest request) {
    cancel();
    SingletonScript* store = &store_;
    future_ = QtConcurrent::run(
        [store](QPromise<ReadTextResult>& promise, const ReadTextRequest& r) {
            promise.setProgressRange(0, kProgressSteps);
            // Called on the worker at each progress step; returning false after a cancel makes
            // analyseNow() give up at its next check.
            const auto result = analyseNow(*store, r, [&promise](double done) {
                promise.setProgressValue(static_cast<int>(done * kProgressSteps));
                return !promise.isCanceled();
            });
            // Leaves without adding a result, which takeResult() recognises by a count of zero.
            if (!result || promise.isCanceled()) return;
            promise.setProgressValue(kProgressSteps);
            promise.addResult(*result);
        },
        std::move(request));
}

void ReadTextJob::cancel() {
    reap();
    if (!future_) return;
    future_->cancel();
    // Cancelling just sets a flag that the worker sees at its next progress call, so a future
    // still running is kept for the destructor.
    if (!future_->isFinished()) cancelled_.push_back(*future_);
    future_.reset();
}

double ReadTextJob::progress() const {
    if (!future_) return 0;
    return static_cast<double>(future_->progressValue()) / kProgressSteps;
}

std::optional<ReadTextResult> ReadTextJob::takeResult() {
    reap();
    if (!future_ || !future_->isFinished()) return std::nullopt;
    QFuture<ReadTextResult> done = *future_;
    // The slot is emptied before the outcome is looked at, so a result is given once and a
    // cancelled analysis is dropped as well.
    future_.reset();
    if (done.isCanceled() || done.resultCount() == 0) return std::nullopt;
    return done.result();
}

void ReadTextJob::waitForFinished() {
    if (future_) future_->waitForFinished();
}

void ReadTextJob::reap() {
    // Drops finished futures, so repeated starts do not make the list grow.
    std::erase_if(cancelled_, [](const QFuture<ReadTextResult>& f) { return f.isFinished(); });
}

void ReadTextJob::recolour(std::shared_ptr<const ReadTextAnalysis> analysis,
                           std::optional<QHash<QString, Word>> states, bool properNounsKnown) {
    std::erase_if(replaced_, [](const QFuture<Known>& f) { return f.isFinished(); });
    // The old recolouring runs on to its end, but its answer is never given out. One that is
    // finished but not yet taken is dropped by the assignment below.
    if (known_ && !known_->isFinished()) replaced_.push_back(*known_);
    SingletonScript* store = &store_;
    known_ = QtConcurrent::run([store, analysis = std::move(analysis), states = std::move(states),
                                properNounsKnown]() mutable -> Known {
        // States passed in spare the read of the words; the lists are read from the store either
        // way.
        if (!states) {
            ReadingTables fresh = store->load_word_states();
            if (fresh.failed) return nullptr;
            states = std::move(fresh.words);
        }
        // A failed read of the lists (told apart only on the UI thread) leaves every word in
        // none here; filing then says how it really is.
        const QSet<int> lists = listIds(*store);
        return ReadTextKnown::of(std::move(analysis), std::move(*states), lists, properNounsKnown);
    });
}

// An empty optional means no answer yet, while a null pointer inside it means that the bank could
// not be read. Taking the answer also ends recolouring().
std::optional<std::shared_ptr<const ReadTextKnown>> ReadTextJob::takeKnown() {
    if (!known_ || !known_->isFinished()) return std::nullopt;
    Known known = known_->result();
    known_.reset();
    return known;
}

void ReadTextJob::waitForKnown() {
    if (known_) known_->waitForFinished();
}

void ReadTextJob::releaseOffThread(std::shared_ptr<const void> held) {
    // Null starts no task. Otherwise the caller should have moved its own reference in, since a
    // copy it keeps would put the freeing back on its thread.
    if (!held) return;
    // The pool waits for it when the app ends.
    (void)QtConcurrent::run([held = std::move(held)]() mutable { held.reset(); });
}
