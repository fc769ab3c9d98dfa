#include "calendar/DateScript.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "calendar/CalScript.h"
#include "platform/Look.h"
#include "platform/Scene.h"

using namespace Qt::StringLiterals;

const QColor DateScript::selectedColor(250, 232, 205, 255);

namespace {

// The look of a cell that is not highlighted: no background of its own.
const QColor kPlainCell(255, 255, 255, 0);
const QColor kDueColor(214, 48, 39);
const QColor kLearntColor(255, 236, 179);
const QColor kStarColor(214, 150, 0);

QLabel* markerText(const QString& name, QWidget* parent) {
    QLabel* label = Look::plainLabel(QString(), name, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace

DateScript::DateScript(Scene& scene, QWidget* cell) : Component(scene, cell) {
    auto* cellLayout = new QGridLayout(cell);
    cellLayout->setContentsMargins(0, 0, 0, 0);
    image_ = new TintImage(cell);
    image_->setObjectName(u"cell_image"_s);
    image_->setCornerRadius(10);
    image_->setColor(kPlainCell);
    cellLayout->addWidget(image_, 0, 0);

    button_ = new QPushButton(cell);
    button_->setObjectName(u"cell_button"_s);
    button_->setCursor(Qt::PointingHandCursor);
    button_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    cellLayout->addWidget(button_, 0, 0);

    auto* layout = new QVBoxLayout(button_);
    layout->setContentsMargins(2, 4, 2, 4);
    layout->setSpacing(2);
    layout->addStretch(1);
    t1 = markerText(u"t1"_s, button_);
    layout->addWidget(t1);

    // The marker's place is kept on days without one, so that every number sits alike.
    auto* markerRow = new QWidget(button_);
    markerRow->setFixedHeight(18);
    markerRow->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* markers = new QHBoxLayout(markerRow);
    markers->setContentsMargins(0, 0, 0, 0);
    red_dot = new TintImage(markerRow);
    red_dot->setObjectName(u"red_dot"_s);
    red_dot->setColor(kDueColor);
    red_dot->setCornerRadius(9);
    red_dot->setFixedHeight(18);
    red_dot->setMinimumWidth(18);
    red_dot->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* dotLayout = new QHBoxLayout(red_dot);
    dotLayout->setContentsMargins(5, 0, 5, 0);
    red_text = markerText(u"red_text"_s, red_dot);
    dotLayout->addWidget(red_text);
    red_dot->hide();
    markers->addWidget(red_dot, 0, Qt::AlignCenter);

    star = new TintImage(markerRow);
    star->setObjectName(u"star"_s);
    star->setColor(kLearntColor);
    star->setCornerRadius(9);
    star->setFixedHeight(18);
    star->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* starLayout = new QHBoxLayout(star);
    starLayout->setContentsMargins(4, 0, 5, 0);
    starLayout->setSpacing(1);
    starLayout->addWidget(Look::tintedIcon(Look::star, 12, kStarColor, star));
    star_text = markerText(u"star_text"_s, star);
    starLayout->addWidget(star_text);
    star->hide();
    markers->addWidget(star, 0, Qt::AlignCenter);
    layout->addWidget(markerRow);
    layout->addStretch(1);

    // A cell binds its button as soon as it exists.
    connect(button_, &QPushButton::clicked, this, &DateScript::click);
}

void DateScript::update_count(int dueCount, int learntCount) {
    if (dueCount == -1) {
        red_dot->hide();
        star->hide();
        return;
    }
    if (dueCount == 0) {
        red_dot->hide();
        if (learntCount == 0) {
            star->hide();
        } else {
            star_text->setText(QString::number(learntCount));
            star->show();
        }
        return;
    }
    star->hide();
    red_text->setText(QString::number(dueCount));
    red_dot->show();
}

void DateScript::click() {
    if (auto* calendar = scene().find<CalScript>()) calendar->dayClick(day);
}

void DateScript::setColor() { image_->setColor(selectedColor); }
