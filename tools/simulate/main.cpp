// The daily plan over a year of a simulated learner, on the shipped word bank: prints each day's
// reviews, new words, minutes and recall at due, then a summary; --goals prints the summary
// table of five seeds with and without spreading, and with a break.
#include <cstdio>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <SQLiteCpp/SQLiteCpp.h>

#include "Simulation.h"

using namespace Qt::StringLiterals;

namespace {

// The read-only flag makes SQLite fail on a missing file instead of creating an empty one. A
// failed open or query throws SQLite::Exception, which main turns into a message and exit code 1.
// Without ORDER BY, SQLite leaves the order of the rows open.
QList<Simulation::BankWord> readBank(const QString& path) {
    SQLite::Database db(QFile::encodeName(path).toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT WORD, LEVEL FROM WORD ORDER BY WORD");
    QList<Simulation::BankWord> words;
    while (q.executeStep())
        words.append({QString::fromStdString(q.getColumn(0).getString()), q.getColumn(1).getInt()});
    return words;
}

// The tables hold signs outside ASCII (±, ×), so the text goes out as UTF-8. fputs reads no
// format, so a per cent sign in the text needs no escaping.
void print(const QString& text) { std::fputs(text.toUtf8().constData(), stdout); }

void printDays(const Simulation::Result& result) {
    print(u"day reviews new minutes recall\n"_s);
    for (qsizetype d = 0; d < result.days.size(); ++d) {
        const Simulation::Day& day = result.days.at(d);
        // A recall of -1 marks a day without reviews and is shown as a dash; 0.874 is shown as
        // 87.4.
        const QString recall =
            day.recallAtDue < 0 ? u"-"_s : QString::number(100 * day.recallAtDue, 'f', 1);
        // Days are printed from 1 while the break's first day counts from 0, so a break that
        // starts at 180 first shows on row 181. The last call fills %5 and %6 together, and a
        // break takes precedence over catching up.
        print(u"%1 %2 %3 %4 %5%6\n"_s.arg(d + 1)
                  .arg(day.reviews)
                  .arg(day.newWords)
                  .arg(day.minutes, 0, 'f', 1)
                  .arg(recall, day.onBreak      ? u" break"_s
                               : day.catchingUp ? u" catching up"_s
                                                : QString()));
    }
}

// Turns a share into per cent without the sign: 0.1234 gives 12.3.
QString percent(double share) { return QString::number(100 * share, 'f', 1); }

// One row per seed: budget days, cap days, even days with and without spreading, recall, and
// the break's figures.
void printGoals(const QList<Simulation::BankWord>& bank, Simulation::Options options) {
    print(
        u"| seed | days in ±10 % of budget (below cap) | cap held | even reviews, spreading | "
        u"even reviews, no spreading | recall at due | break: longest day | break: days "
        u"back |\n|---|---|---|---|---|---|---|---|\n"_s);
    double evenOn = 0;
    double evenOff = 0;
    for (quint64 seed = 1; seed <= 5; ++seed) {
        // The options are this function's own copy. The loop sets seed, spread and breakDays
        // itself, so --seed, --no-spread and --break have no effect on the table, while the days,
        // the budget and the break's start still come from the command line.
        options.seed = seed;
        options.spread = true;
        options.breakDays = 0;
        const auto on = Simulation::run(bank, options).summary;
        options.spread = false;
        const auto off = Simulation::run(bank, options).summary;
        // Spreading has to be switched on again here, as the run before turned it off; the break
        // is measured with spreading.
        options.spread = true;
        options.breakDays = 7;
        const auto pause = Simulation::run(bank, options).summary;
        // Each seed adds a fifth of its share, so the sums end as means; the 5 must match the
        // number of seeds in the loop.
        evenOn += on.evenShare() / 5;
        evenOff += off.evenShare() / 5;
        // The call with four strings fills %6 to %9 at once. The days back are put into a separate
        // string with its own %1, and show -1 when no day came back within the budget.
        print(u"| %1 | %2 % (%3 of %4) | %5 | %6 % | %7 % | %8 % | %9 × |"_s.arg(seed)
                  .arg(percent(on.withinBudgetShare()))
                  .arg(on.withinBudget)
                  .arg(on.belowCap)
                  .arg(on.capHeld)
                  .arg(percent(on.evenShare()), percent(off.evenShare()),
                       QString::number(100 * on.recall, 'f', 2),
                       QString::number(pause.mostAfterBreak, 'f', 2)) +
              u" %1 |\n"_s.arg(pause.daysBackInBudget));
    }
    print(u"\nmean even reviews: %1 % with spreading, %2 % without\n"_s.arg(percent(evenOn),
                                                                            percent(evenOff)));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"A year of a simulated learner on the daily plan"_s);
    parser.addHelpOption();
    const QCommandLineOption bankOption(u"bank"_s, u"The word bank"_s, u"file"_s,
                                        QStringLiteral(WORDHOARD_BANK));
    const QCommandLineOption seedOption(u"seed"_s, u"The learner's seed"_s, u"n"_s, u"1"_s);
    const QCommandLineOption daysOption(u"days"_s, u"Days to simulate"_s, u"n"_s, u"365"_s);
    const QCommandLineOption minutesOption(u"minutes"_s, u"The daily budget"_s, u"n"_s, u"15"_s);
    const QCommandLineOption noSpread(u"no-spread"_s, u"Do not spread the reviews"_s);
    const QCommandLineOption plainMedian(u"plain-median"_s,
                                         u"Every answer costs the median of all answers"_s);
    const QCommandLineOption breakOption(u"break"_s, u"A break of n days"_s, u"n"_s, u"0"_s);
    const QCommandLineOption breakStart(u"break-start"_s, u"The break's first day"_s, u"n"_s,
                                        u"180"_s);
    const QCommandLineOption fixedNew(
        u"fixed-new"_s, u"From day 31, n new words a day instead of the plan's"_s, u"n"_s, u"0"_s);
    const QCommandLineOption quiet(u"quiet"_s, u"Print the summary only"_s);
    const QCommandLineOption goals(u"goals"_s, u"Print the table of five seeds"_s);
    parser.addOptions({bankOption, seedOption, daysOption, minutesOption, noSpread, plainMedian,
                       fixedNew, breakOption, breakStart, quiet, goals});
    // Ends the program itself on --help or an unknown option, so the code below sees parsed
    // options only. The options must be added before this call.
    parser.process(app);

    Simulation::Options options;
    // Qt's number conversions give 0 for text that is not a number.
    options.seed = parser.value(seedOption).toULongLong();
    options.days = parser.value(daysOption).toInt();
    options.budgetMinutes = parser.value(minutesOption).toInt();
    options.spread = !parser.isSet(noSpread);
    options.plainMedian = parser.isSet(plainMedian);
    options.fixedNewWords = parser.value(fixedNew).toInt();
    options.breakDays = parser.value(breakOption).toInt();
    options.breakStart = parser.value(breakStart).toInt();
    QList<Simulation::BankWord> bank;
    try {
        bank = readBank(parser.value(bankOption));
    } catch (const SQLite::Exception& e) {
        std::fprintf(stderr, "cannot read the word bank: %s\n", e.what());
        return 1;
    }
    // The table replaces the single run, so --quiet plays no part here.
    if (parser.isSet(goals)) {
        printGoals(bank, options);
        return 0;
    }
    const Simulation::Result result = Simulation::run(bank, options);
    if (!parser.isSet(quiet)) printDays(result);
    print(Simulation::summaryText(options, result.summary));
    return 0;
}
