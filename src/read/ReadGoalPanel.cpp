/*
 * Builds the goal buttons, the word buttons and the file button once, then refills them from a
 * shared result when setGoals() brings one or another goal is clicked. Both paths end in
 * showChosen(), which picks one entry of known_->goals by chosen_ and hands it to the summary, the
 * word buttons and the file button. The panel files nothing itself: clicks go out as wordChosen
 * and fileRequested, with the words looked up at the moment of the click.
 */
#include "read/ReadGoalPanel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/FlowLayout.h"
#include "platform/Look.h"
#include "read/ReadCoverageBar.h"
#include "read/ReadTextJob.h"

using namespace Qt::StringLiterals;

namespace {

QString wordCount(int n) { return n == 1 ? QObject::tr("1 word") : QObject::tr("%1 words").arg(n); }

}  // namespace

ReadGoalPanel::ReadGoalPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(u"goal_panel"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* heading = Look::plainLabel(tr("What would get you there"), u"goal_heading"_s, this);
    heading->setProperty("role", u"panel_heading"_s);
    layout->addWidget(heading);

    auto* options = new QHBoxLayout;
    options->setSpacing(8);
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    // The index is also the button's id in group_, so a click hands choose() a value that fits
    // goal_options and known_->goals alike. Their orders must stay the same.
    for (size_t i = 0; i < kPercents.size(); ++i) {
        auto* option = new QPushButton(this);
        option->setObjectName(u"goal_%1"_s.arg(kPercents[i]));
        option->setProperty("role", u"goal_option"_s);
        option->setCheckable(true);
        // The two share the row whatever their texts' widths.
        option->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        option->setCursor(Qt::PointingHandCursor);
        group_->addButton(option, static_cast<int>(i));
        options->addWidget(option, 1);
        goal_options[i] = option;
    }
    // Matches the starting chosen_ of 0. idClicked comes from clicks only, so checking a button in
    // code does not move chosen_.
    goal_options[0]->setChecked(true);
    connect(group_, &QButtonGroup::idClicked, this, &ReadGoalPanel::choose);
    layout->addLayout(options);

    goal_summary = Look::plainLabel(QString(), u"goal_summary"_s, this);
    goal_summary->setWordWrap(true);
    layout->addWidget(goal_summary);

    goal_words = new QWidget(this);
    goal_words->setObjectName(u"goal_words"_s);
    auto* flow = new FlowLayout(goal_words, 6);
    // The word buttons are made once and given new words: making them anew for every text
    // would cost a frame of its own.
    for (size_t i = 0; i < chips_.size(); ++i) {
        auto* chip = new QPushButton(goal_words);
        chip->setObjectName(u"goal_word"_s);
        chip->setProperty("role", u"goal_word"_s);
        chip->setCursor(Qt::PointingHandCursor);
        chip->hide();
        // The button captures its index, not a word, since its word changes with the text and the
        // goal. The bounds check covers an index past the end of the current list.
        connect(chip, &QPushButton::clicked, this, [this, i] {
            const QStringList& words = chosenWords();
            if (static_cast<qsizetype>(i) < words.size())
                emit wordChosen(words[static_cast<qsizetype>(i)]);
        });
        flow->addWidget(chip);
        chips_[i] = chip;
    }
    layout->addWidget(goal_words);
    more_words = Look::plainLabel(QString(), u"more_words"_s, this);
    layout->addWidget(more_words);

    file_button = new QPushButton(this);
    file_button->setObjectName(u"file_button"_s);
    file_button->setCursor(Qt::PointingHandCursor);
    file_button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    connect(file_button, &QPushButton::clicked, this,
            [this] { emit fileRequested(chosenWords()); });
    layout->addWidget(file_button);
}

// `known` must not be null, as the loop below reads it at once. chosen_ is kept, so a learner who
// picked the second goal still sees that one for the next text.
void ReadGoalPanel::setGoals(std::shared_ptr<const ReadTextKnown> known) {
    // Perhaps the last hold on a long text's analysis: freed off the frame loop.
    ReadTextJob::releaseOffThread(std::exchange(known_, std::move(known)));
    for (size_t i = 0; i < kPercents.size(); ++i) {
        goal_options[i]->setText(optionText(known_->goals[i]));
        goal_options[i]->setAccessibleName(goal_options[i]->text().replace(u'\n', u", "_s));
    }
    showChosen();
}

// Returns a reference into known_, or to a static empty list before the first setGoals(), so
// callers need no null check. The reference is good only while that result is held.
const QStringList& ReadGoalPanel::chosenWords() const {
    static const QStringList none;
    return known_ ? known_->goals[static_cast<size_t>(chosen_)].words : none;
}

int ReadGoalPanel::chosenInAList() const {
    return known_ ? known_->goals[static_cast<size_t>(chosen_)].inAList : 0;
}

QList<QWidget*> ReadGoalPanel::focusOrder() const {
    QList<QWidget*> order{goal_options[0], goal_options[1]};
    for (QPushButton* chip : chips_) order.append(chip);
    order.append(file_button);
    return order;
}

// A goal of 95 that takes 12 words gives "95 %" above "12 words"; the no-break space keeps the
// number and its sign together. A reached goal is tested for first, so it never shows a word
// count.
QString ReadGoalPanel::optionText(const Shown& shown) {
    const QString head = u"%1\u00a0%"_s.arg(shown.goal.percent);
    if (shown.goal.alreadyReached) return head + u'\n' + tr("reached");
    if (!shown.goal.reachable) return head + u'\n' + tr("out of reach");
    return head + u'\n' + wordCount(static_cast<int>(shown.words.size()));
}

void ReadGoalPanel::choose(int index) {
    chosen_ = index;
    showChosen();
}

void ReadGoalPanel::showChosen() {
    if (!known_) return;
    const Shown& shown = known_->goals[static_cast<size_t>(chosen_)];
    const QString after = ReadCoverageBar::percent(shown.goal.shareAfter);
    if (shown.goal.alreadyReached) {
        // A reached goal quotes the present share from the coverage, not `after`, since there is
        // nothing left to learn for it.
        goal_summary->setText(tr("You know %1 of the running words already.")
                                  .arg(ReadCoverageBar::percent(
                                      known_->coverage->share(ReadTextCoverage::State::Known))));
    } else if (shown.goal.reachable && shown.words.size() == 1) {
        goal_summary->setText(
            tr("Learn this word and you know %1 of the running words.").arg(after));
    } else if (shown.goal.reachable) {
        goal_summary->setText(tr("Learn these %1 and you know %2 of the running words.")
                                  .arg(wordCount(static_cast<int>(shown.words.size())), after));
    } else {
        goal_summary->setText(
            tr("Even all %1 of the bank in this text bring you only to %2; the rest is not in "
               "the word bank.")
                .arg(wordCount(static_cast<int>(shown.words.size())), after));
    }
    showWords(shown);
    showFileButton(shown);
}

// With 30 words, count is 24 and the line below reads "and 6 words more"; with 10, the last 14
// buttons are hidden and so is the line. words and counts are read by the same index, so they must
// run in step.
void ReadGoalPanel::showWords(const Shown& shown) {
    const qsizetype count = std::min<qsizetype>(shown.words.size(), kShownWords);
    for (qsizetype i = 0; i < kShownWords; ++i) {
        QPushButton* chip = chips_[static_cast<size_t>(i)];
        if (i >= count) {
            chip->hide();
            continue;
        }
        const QString& word = shown.words[i];
        chip->setText(u"%1 · %2"_s.arg(word).arg(shown.counts[i]));
        chip->setAccessibleName(tr("%1, %2 times in the text").arg(word).arg(shown.counts[i]));
        chip->setToolTip(tr("Open the card of %1").arg(word));
        chip->show();
    }
    goal_words->setVisible(count > 0);
    const qsizetype rest = shown.words.size() - count;
    more_words->setText(rest > 0 ? tr("and %1 more").arg(wordCount(static_cast<int>(rest)))
                                 : QString());
    more_words->setVisible(rest > 0);
}

// For 12 words with 3 in a list, toFile is 9: the button offers to file 9 words and adds that 3
// stay in their lists. With all 12 in lists it stays visible but disabled, and with no words it is
// hidden.
void ReadGoalPanel::showFileButton(const Shown& shown) {
    const int all = static_cast<int>(shown.words.size());
    const int toFile = all - shown.inAList;
    file_button->setVisible(all > 0);
    file_button->setEnabled(toFile > 0);
    QString text;
    if (toFile == 0) {
        text = all == 1 ? tr("This word is in a list already")
                        : tr("All %1 are in a list already").arg(wordCount(all));
    } else {
        text = tr("File %1 into a new list").arg(wordCount(toFile));
        if (shown.inAList == 1) text += u'\n' + tr("1 stays in its list");
        if (shown.inAList > 1) text += u'\n' + tr("%1 stay in their lists").arg(shown.inAList);
    }
    file_button->setText(text);
    file_button->setAccessibleName(QString(text).replace(u'\n', u"; "_s));
}
