#include <QHBoxLayout>

#include "calendar/CalScript.h"
#include "platform/Look.h"
#include "platform/Scene.h"
#include "quiz/QuizScript.h"
#include "shell/ReadRule.h"
#include "store/SingletonScript.h"

// The overdue view's review bar: the number of pending words due today or earlier (the list
// counts every pending word, later reviews included), and the way into the review quiz.

using namespace Qt::StringLiterals;

void CalScript::buildReviewBar(QBoxLayout* layout, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    overdue_due_count = Look::plainLabel(QString(), u"overdue_due_count"_s, parent);
    overdue_due_count->setWordWrap(true);
    row->addWidget(overdue_due_count, 1);
    overdue_review_button = new QPushButton(tr("Quiz due words"), parent);
    overdue_review_button->setObjectName(u"overdue_review_button"_s);
    overdue_review_button->setCursor(Qt::PointingHandCursor);
    overdue_review_button->setToolTip(tr("Quiz the words due today or earlier"));
    row->addWidget(overdue_review_button);
    layout->addLayout(row);
}

void CalScript::showDueCount() {
    auto* store = scene().find<SingletonScript>();
    const int due = store ? store->due_count(scene().clock().today()) : 0;
    // A count that could not be read is no count of 0: the label keeps what it says.
    if (ReadRule::failed(scene())) return;
    overdue_due_count->setText(u"%1 due today or earlier"_s.arg(due));
}

void CalScript::onReviewClicked() {
    if (auto* quiz = scene().find<QuizScript>()) quiz->startReviewQuiz();
}
