#include <cmath>

#include <QLocale>

#include "card/WordScript.h"
#include "memory/ReviewScheduler.h"
#include "platform/Look.h"
#include "platform/Scene.h"
#include "shell/ReadRule.h"
#include "store/SingletonScript.h"

// The card's memory line: "Recall 87 % · next review Sun 3 Jan · 5 reviews, 1 lapse" for a
// word the review scheduler knows, nothing for a word never reviewed.

using namespace Qt::StringLiterals;

namespace {

QString counted(int n, const QString& one, const QString& many) {
    return n == 1 ? u"1 "_s + one : QString::number(n) + u' ' + many;
}

}  // namespace

QLabel* WordScript::buildMemoryLine(QWidget* body) {
    status_memory = Look::plainLabel(QString(), u"status_memory"_s, body);
    status_memory->setWordWrap(true);
    status_memory->hide();
    return status_memory;
}

void WordScript::showMemoryLine(const Word& word) {
    auto* store = scene().find<SingletonScript>();
    const std::optional<WordMemory> memory = store ? store->memory_of(word.WORD) : std::nullopt;
    // A memory that could not be read is not "never reviewed": the line shows nothing, and the
    // user is told.
    const bool unread = ReadRule::failed(scene());
    if (!memory || unread) {
        status_memory->hide();
        status_memory->clear();
        return;
    }
    const QDate today = scene().clock().today();
    const double recall = ReviewScheduler({}).retrievability(*memory, today);
    const QDate date = ReviewDay::ofWord(word);
    const QString next = date.isValid()
                             ? u"next review "_s + QLocale().toString(date, u"ddd d MMM"_s)
                             : u"not scheduled"_s;
    status_memory->setText(u"Recall %1 % · %2 · %3, %4"_s.arg(std::lround(recall * 100))
                               .arg(next, counted(memory->reviews, u"review"_s, u"reviews"_s),
                                    counted(memory->lapses, u"lapse"_s, u"lapses"_s)));
    status_memory->show();
}
