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

// A step's progress as a part of the whole, from `from` for `share` of it.
ReadTextProgress part(const ReadTextProgress& whole, double from, double share) {
    if (!whole) return {};
    return [whole, from, share](double done) { return whole(from + share * done); };
}

}  // namespace

ReadTextJob::ReadTextJob(SingletonScript& store) : store_(store) {}

ReadTextJob::~ReadTextJob() {
    cancel();
    for (QFuture<ReadTextResult>& f : cancelled_) f.waitForFinished();
    if (states_) states_->waitForFinished();
    for (QFuture<ReadingTables>& f : replacedStates_) f.waitForFinished();
}

std::optional<ReadTextResult> ReadTextJob::analyseNow(SingletonScript& store,
                                                      const ReadTextRequest& request,
                                                      const ReadTextProgress& progress) {
    ReadTextResult result;
    const ReadTextProgress reading = part(progress, 0, kReadShare);
    result.document = request.path.isEmpty() ? ReadTextSource::fromPaste(request.text)
                                             : ReadTextSource::fromFile(request.path, reading);
    if (!goOn(progress, kReadShare)) return std::nullopt;
    if (!result.document.ok()) return result;

    ReadingTables tables = store.load_reading_tables();
    if (tables.failed) {
        result.document = {{}, {}, u"The word bank could not be read."_s};
        return result;
    }
    result.states = tables.words;
    const ReadTextLexicon lexicon(std::move(tables));
    const double tokenizeFrom = kReadShare + kTablesShare;
    if (!goOn(progress, tokenizeFrom)) return std::nullopt;

    const QString& text = result.document.text;
    const auto tokens =
        ReadTextTokenizer::tokenize(text, part(progress, tokenizeFrom, kTokenizeShare));
    if (!tokens) return std::nullopt;
    const double analyseFrom = tokenizeFrom + kTokenizeShare;
    auto analysis = ReadTextAnalysis::analyse(text, *tokens, lexicon,
                                              part(progress, analyseFrom, 1 - analyseFrom));
    if (!analysis) return std::nullopt;
    result.analysis = std::make_shared<const ReadTextAnalysis>(std::move(*analysis));
    return result;
}

void ReadTextJob::start(ReadTextRequest request) {
    cancel();
    SingletonScript* store = &store_;
    future_ = QtConcurrent::run(
        [store](QPromise<ReadTextResult>& promise, const ReadTextRequest& r) {
            promise.setProgressRange(0, kProgressSteps);
            const auto result = analyseNow(*store, r, [&promise](double done) {
                promise.setProgressValue(static_cast<int>(done * kProgressSteps));
                return !promise.isCanceled();
            });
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
    future_.reset();
    if (done.isCanceled() || done.resultCount() == 0) return std::nullopt;
    return done.result();
}

void ReadTextJob::waitForFinished() {
    if (future_) future_->waitForFinished();
}

void ReadTextJob::reap() {
    std::erase_if(cancelled_, [](const QFuture<ReadTextResult>& f) { return f.isFinished(); });
}

void ReadTextJob::readStates() {
    std::erase_if(replacedStates_, [](const QFuture<ReadingTables>& f) { return f.isFinished(); });
    if (states_ && !states_->isFinished()) replacedStates_.push_back(*states_);
    SingletonScript* store = &store_;
    states_ = QtConcurrent::run([store] { return store->load_word_states(); });
}

std::optional<ReadingTables> ReadTextJob::takeStates() {
    if (!states_ || !states_->isFinished()) return std::nullopt;
    const ReadingTables tables = states_->result();
    states_.reset();
    return tables;
}

void ReadTextJob::waitForStates() {
    if (states_) states_->waitForFinished();
}
