#pragma once

#include <array>
#include <memory>

#include <QButtonGroup>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include "read/ReadTextAnalysis.h"
#include "read/ReadTextCoverage.h"
#include "read/ReadTextKnown.h"

// The answer to "what would get me there": for 95 % and 98 % of the running words known, a
// choice of the two goals (each saying how many words it takes), the chosen goal's words with
// their counts in the text (a tap opens a word's card) and the button that files them into a
// new list. The button says how many of the words are in a list already: those stay there.
class ReadGoalPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReadGoalPanel)

public:
    static constexpr std::array<int, 2> kPercents = ReadTextKnown::kPercents;
    // The most word buttons shown; the words past them are counted in a line.
    static constexpr int kShownWords = 24;

    explicit ReadGoalPanel(QWidget* parent = nullptr);

    // Shows the goals of `known`, which it keeps.
    void setGoals(std::shared_ptr<const ReadTextKnown> known);
    int chosenPercent() const { return kPercents[static_cast<size_t>(chosen_)]; }
    // The headwords of the chosen goal, most frequent in the text first.
    const QStringList& chosenWords() const;
    // The word buttons, the first ones shown.
    const std::array<QPushButton*, kShownWords>& chips() const { return chips_; }
    // The controls in reading order: the goals, the words, the button.
    QList<QWidget*> focusOrder() const;
    // How many of them are in a list now.
    int chosenInAList() const;

    std::array<QPushButton*, 2> goal_options{};
    QLabel* goal_summary = nullptr;
    QWidget* goal_words = nullptr;
    QLabel* more_words = nullptr;
    QPushButton* file_button = nullptr;

signals:
    void wordChosen(const QString& headword);
    void fileRequested(const QStringList& headwords);

private:
    using Shown = ReadTextKnown::GoalWords;
    void choose(int index);
    void showChosen();
    void showWords(const Shown& shown);
    void showFileButton(const Shown& shown);
    static QString optionText(const Shown& shown);

    QButtonGroup* group_ = nullptr;
    std::array<QPushButton*, kShownWords> chips_{};
    std::shared_ptr<const ReadTextKnown> known_;
    int chosen_ = 0;
};
