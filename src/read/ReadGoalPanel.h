#pragma once

#include <array>

#include <QButtonGroup>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include "read/ReadTextAnalysis.h"
#include "read/ReadTextCoverage.h"
#include "store/Word.h"

// The answer to "what would get me there": for 95 % and 98 % of the running words known, a
// choice of the two goals (each saying how many words it takes), the chosen goal's words with
// their counts in the text (a tap opens a word's card) and the button that files them into a
// new list. The button says how many of the words are in a list already: those stay there.
class ReadGoalPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReadGoalPanel)

public:
    static constexpr std::array<int, 2> kPercents{95, 98};
    // The most word buttons shown; the words past them are counted in a line.
    static constexpr int kShownWords = 40;

    explicit ReadGoalPanel(QWidget* parent = nullptr);

    // Shows the goals of `coverage`; `states` tells which of their words are in a list.
    void setGoals(const ReadTextAnalysis& analysis, const ReadTextCoverage& coverage,
                  const QHash<QString, Word>& states);
    int chosenPercent() const { return kPercents[static_cast<size_t>(chosen_)]; }
    // The headwords of the chosen goal, most frequent in the text first.
    const QStringList& chosenWords() const { return goals_[static_cast<size_t>(chosen_)].words; }
    // The controls in reading order: the goals, the words, the button.
    QList<QWidget*> focusOrder() const;
    // How many of them are in a list now.
    int chosenInAList() const { return goals_[static_cast<size_t>(chosen_)].inAList; }

    std::array<QPushButton*, 2> goal_options{};
    QLabel* goal_summary = nullptr;
    QWidget* goal_words = nullptr;
    QLabel* more_words = nullptr;
    QPushButton* file_button = nullptr;

signals:
    void wordChosen(const QString& headword);
    void fileRequested(const QStringList& headwords);

private:
    struct Shown {
        ReadTextCoverage::Goal goal;
        QStringList words;
        QList<int> counts;
        int inAList = 0;
        double knownNow = 0;
    };
    void choose(int index);
    void showChosen();
    void showWords(const Shown& shown);
    void showFileButton(const Shown& shown);
    static QString optionText(const Shown& shown);

    QButtonGroup* group_ = nullptr;
    std::array<Shown, 2> goals_;
    int chosen_ = 0;
};
