#include "read/ReadGoalPanel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/FlowLayout.h"
#include "platform/Look.h"
#include "read/ReadCoverageBar.h"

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
    goal_options[0]->setChecked(true);
    connect(group_, &QButtonGroup::idClicked, this, &ReadGoalPanel::choose);
    layout->addLayout(options);

    goal_summary = Look::plainLabel(QString(), u"goal_summary"_s, this);
    goal_summary->setWordWrap(true);
    layout->addWidget(goal_summary);

    goal_words = new QWidget(this);
    goal_words->setObjectName(u"goal_words"_s);
    new FlowLayout(goal_words, 6);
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

void ReadGoalPanel::setGoals(const ReadTextAnalysis& analysis, const ReadTextCoverage& coverage,
                             const QHash<QString, Word>& states) {
    for (size_t i = 0; i < kPercents.size(); ++i) {
        Shown& shown = goals_[i];
        shown = {};
        shown.goal = coverage.fewestFor(kPercents[i]);
        shown.knownNow = coverage.share(ReadTextCoverage::State::Known);
        for (const int e : shown.goal.entries) {
            const ReadTextAnalysis::Entry& entry = analysis.entries()[static_cast<size_t>(e)];
            shown.words.append(entry.word);
            shown.counts.append(entry.count);
            if (states.value(entry.word).LIST != 0) ++shown.inAList;
        }
        goal_options[i]->setText(optionText(shown));
        goal_options[i]->setAccessibleName(goal_options[i]->text().replace(u'\n', u", "_s));
    }
    showChosen();
}

QList<QWidget*> ReadGoalPanel::focusOrder() const {
    QList<QWidget*> order{goal_options[0], goal_options[1]};
    for (int i = 0; i < goal_words->layout()->count(); ++i)
        if (QWidget* w = goal_words->layout()->itemAt(i)->widget()) order.append(w);
    order.append(file_button);
    return order;
}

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
    const Shown& shown = goals_[static_cast<size_t>(chosen_)];
    const QString after = ReadCoverageBar::percent(shown.goal.shareAfter);
    if (shown.goal.alreadyReached) {
        goal_summary->setText(tr("You know %1 of the running words already.")
                                  .arg(ReadCoverageBar::percent(shown.knownNow)));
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

void ReadGoalPanel::showWords(const Shown& shown) {
    QLayout* flow = goal_words->layout();
    while (QLayoutItem* item = flow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const qsizetype shownCount = std::min<qsizetype>(shown.words.size(), kShownWords);
    for (qsizetype i = 0; i < shownCount; ++i) {
        const QString& word = shown.words[i];
        auto* chip = new QPushButton(u"%1 · %2"_s.arg(word).arg(shown.counts[i]), goal_words);
        chip->setObjectName(u"goal_word"_s);
        chip->setProperty("role", u"goal_word"_s);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setAccessibleName(tr("%1, %2 times in the text").arg(word).arg(shown.counts[i]));
        chip->setToolTip(tr("Open the card of %1").arg(word));
        connect(chip, &QPushButton::clicked, this, [this, word] { emit wordChosen(word); });
        flow->addWidget(chip);
    }
    goal_words->setVisible(shownCount > 0);
    const qsizetype rest = shown.words.size() - shownCount;
    more_words->setText(rest > 0 ? tr("and %1 more").arg(wordCount(static_cast<int>(rest)))
                                 : QString());
    more_words->setVisible(rest > 0);
}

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
