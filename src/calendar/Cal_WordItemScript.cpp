#include "calendar/Cal_WordItemScript.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

#include "calendar/CalScript.h"
#include "platform/ElidingLabel.h"
#include "platform/Look.h"
#include "platform/PanelButton.h"
#include "platform/Scene.h"
#include "shell/HomeScript.h"
#include "shell/WriteRule.h"

using namespace Qt::StringLiterals;

const QColor Cal_WordItemScript::learntRowColor(255, 255, 255, 255);
const QColor Cal_WordItemScript::pendingRowColor(242, 194, 194, 255);
const QColor Cal_WordItemScript::templateDateColor(225, 230, 236, 255);

namespace {
const QColor kRowColor(255, 255, 255, 255);
const QColor kPendingMarker(214, 48, 39);
const QColor kTickColor(11, 116, 196);
}  // namespace

Cal_WordItemScript::Cal_WordItemScript(Scene& scene, QWidget* row) : Component(scene, row) {
    auto* rowLayout = new QGridLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    image_ = new TintImage(row);
    image_->setObjectName(u"row_image"_s);
    image_->setCornerRadius(12);
    image_->setColor(kRowColor);
    rowLayout->addWidget(image_, 0, 0);

    auto* button = new PanelButton(row);
    button->setObjectName(u"cal_row_button"_s);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(56);
    // A long word is elided instead of widening the list.
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    rowLayout->addWidget(button, 0, 0);
    button_ = button;

    auto* layout = new QHBoxLayout(button);
    layout->setContentsMargins(8, 6, 4, 6);
    layout->setSpacing(12);
    date_bg = new TintImage(button);
    date_bg->setObjectName(u"date_bg"_s);
    date_bg->setCornerRadius(8);
    date_bg->setColor(templateDateColor);
    date_bg->setFixedSize(44, 44);
    date_bg->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* dateLayout = new QVBoxLayout(date_bg);
    dateLayout->setContentsMargins(0, 0, 0, 0);
    date = Look::plainLabel(QString(), u"date"_s, date_bg);
    date->setAlignment(Qt::AlignCenter);
    dateLayout->addWidget(date);
    layout->addWidget(date_bg);

    t1 = new ElidingLabel(button);
    t1->setObjectName(u"t1"_s);
    t1->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(t1, 1);

    overdue = Look::tintedIcon(Look::pending, 18, kPendingMarker, button);
    overdue->setObjectName(u"overdue"_s);
    overdue->setToolTip(tr("Not learnt yet"));
    layout->addWidget(overdue);

    tick_button = Look::iconButton(u"tick_button"_s, tr("Learnt"), Look::checkbox, button, 24,
                                   Look::iconGrey);
    auto* tickLayout = new QGridLayout(tick_button);
    tickLayout->setContentsMargins(0, 0, 0, 0);
    tick_button_image = Look::tintedIcon(Look::checkbox_checked, 24, kTickColor, tick_button);
    tick_button_image->setObjectName(u"tick_button_image"_s);
    tickLayout->addWidget(tick_button_image, 0, 0, Qt::AlignCenter);
    layout->addWidget(tick_button);
    button->refit();

    // A row binds its buttons as soon as it exists.
    connect(tick_button, &QPushButton::clicked, this, &Cal_WordItemScript::onTickClicked);
    connect(button, &QPushButton::clicked, this, &Cal_WordItemScript::onRowClicked);
}

QString Cal_WordItemScript::monthAbbreviation(int month) {
    if (month < 1 || month > 12) return {};
    return QLocale().toString(QDate(2020, month, 1), u"MMM"_s);
}

QColor Cal_WordItemScript::levelColor(int level) {
    switch (level) {
        case 0:
            return {181, 209, 77, 255};
        case 1:
            return {255, 197, 89, 255};
        case 2:
            return {255, 89, 89, 255};
        default:
            return {};
    }
}

void Cal_WordItemScript::setWord(const WordPtr& word) {
    shownWord_ = word;
    if (!word) return;
    t1->setFullText(word->WORD);
    const bool learnt = word->LEARNT != 0;
    overdue->setVisible(!learnt);
    tick_button_image->setVisible(learnt);
    // A month outside 1 to 12 (a bank edited elsewhere) leaves the day alone on the badge.
    const QString monthText = monthAbbreviation(word->WMONTH);
    date->setText(monthText.isEmpty() ? QString::number(word->WDAY)
                                      : monthText + u'\n' + QString::number(word->WDAY));
    const QColor level = levelColor(word->LEVEL);
    if (level.isValid()) date_bg->setColor(level);
    tick_button->setAccessibleName(learnt ? tr("Learnt: mark as not learnt")
                                          : tr("Not learnt: mark as learnt"));
}

void Cal_WordItemScript::onTickClicked() {
    if (!shownWord_) return;
    const bool saved = WriteRule::changeWord(scene(), *shownWord_,
                                             [](Word& w) { w.LEARNT = w.LEARNT == 1 ? 0 : 1; });
    if (saved) {
        const bool learnt = shownWord_->LEARNT == 1;
        image_->setColor(learnt ? learntRowColor : pendingRowColor);
        tick_button_image->setVisible(learnt);
    } else {
        setWord(shownWord_);
    }
    // The lists come from the database again; this row is replaced.
    if (auto* calendar = scene().find<CalScript>()) calendar->updateVocab();
}

void Cal_WordItemScript::onRowClicked() {
    if (!shownWord_) return;
    if (auto* home = scene().find<HomeScript>()) home->showWord(shownWord_->WORD);
}
