/*
 * Turns a word into one list row and its taps into changes. setWord() writes text, colours and
 * visibility into the DrawnPart members of a WordRowTile, and the paintEvent() methods read them
 * back, so these parts are the link between the word and the picture. Visibility doubles as state:
 * the tick's image stands for learnt, the overdue part for not learnt. The click handlers work on
 * the word last given to setWord() and do nothing while there is none.
 */
#include "calendar/Cal_WordItemScript.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include "calendar/CalScript.h"
#include "platform/Look.h"
#include "platform/Scene.h"
#include "shell/HomeScript.h"
#include "shell/UndoableChanges.h"

using namespace Qt::StringLiterals;

// setWord() leaves the row's background alone, so a fresh row is white even for a word not learnt
// yet. The pink of pendingRowColor comes only from a tick cleared on this very row.
const QColor Cal_WordItemScript::learntRowColor(255, 255, 255, 255);
const QColor Cal_WordItemScript::pendingRowColor(242, 194, 194, 255);
const QColor Cal_WordItemScript::templateRowColor(255, 255, 255, 255);
const QColor Cal_WordItemScript::templateDateColor(225, 230, 236, 255);

namespace {

const QColor kText(0x1f, 0x29, 0x33);
const QColor kPendingMarker(214, 48, 39);
constexpr int kBadge = 44;
constexpr int kMarker = 18;
constexpr int kPadding = 8;

// Sizes are in pixels, not points, to match the fixed pixel heights of the row and its badge.
QFont sized(const QFont& base, int pixels, QFont::Weight weight) {
    QFont font(base);
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

// The painter has no brush set, so only the outline is drawn. The pen stays changed afterwards:
// set a new one before drawing text.
void paintFocus(QPainter& painter, const QPainterPath& shape) {
    painter.setPen(QPen(Look::accentAt(160), 2));
    painter.drawPath(shape);
}

}  // namespace

TickButton::TickButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(u"tick_button"_s);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(44, 44);
}

void TickButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath round;
    // Qt limits a corner radius to half the side, so 22 on this 42 pixel square gives a full
    // circle.
    round.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 22, 22);
    if (isDown() || underMouse()) painter.fillPath(round, QColor(0, 0, 0, isDown() ? 30 : 15));
    if (hasFocus()) paintFocus(painter, round);
    // The image part is not painted itself; its visibility alone chooses between the two box
    // icons.
    const bool ticked = image.isVisible();
    const QPixmap box = Look::icon(ticked ? Look::checkbox_checked : Look::checkbox,
                                   ticked ? Look::accent : Look::iconGrey, 24)
                            .pixmap(24);
    painter.drawPixmap((width() - 24) / 2, (height() - 24) / 2, box);
}

WordRowTile::WordRowTile(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(u"cal_row_button"_s);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(56);
    setAttribute(Qt::WA_Hover);
    image.setColor(Cal_WordItemScript::templateRowColor);
    date_bg.setColor(Cal_WordItemScript::templateDateColor);
    auto* layout = new QHBoxLayout(this);
    // The right margin of 4 and the tick's width of 44 are repeated as plain numbers in wordRect()
    // and paintEvent(); change them together.
    layout->setContentsMargins(0, 0, 4, 0);
    layout->addStretch(1);
    tick = new TickButton(this);
    layout->addWidget(tick);
}

void WordRowTile::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void WordRowTile::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// The space left between badge and tick, less the marker when it shows. In a row 240 wide the word
// starts at 8 + 44 + 12 = 64 and ends at 184, giving 120 pixels; with the marker it ends at 154,
// giving 90. A row too narrow for any text gives width 0, not a negative one.
QRect WordRowTile::wordRect() const {
    const int left = kPadding + kBadge + 12;
    const int right = width() - 4 - 44 - (overdue.isVisible() ? kMarker + 12 : 0) - 8;
    return {left, 0, std::max(0, right - left), height()};
}

// Measures with the same font that paintEvent() draws the word in; if the two differ, the word is
// cut too early or runs past its space.
QString WordRowTile::shownWord() const {
    const QFontMetrics metrics(sized(font(), 16, QFont::Normal));
    return metrics.elidedText(t1.text(), Qt::ElideRight, wordRect().width());
}

void WordRowTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(shape, Look::themed(image.color(), u"surface"));
    if (hovered_ || isDown()) painter.fillPath(shape, QColor(0, 0, 0, isDown() ? 22 : 10));
    if (hasFocus()) paintFocus(painter, shape);

    const QRectF badge(kPadding, (height() - kBadge) / 2.0, kBadge, kBadge);
    QPainterPath badgeShape;
    badgeShape.addRoundedRect(badge, 8, 8);
    // Unlike the row's background and the word, the badge and its text are drawn without
    // Look::themed(), so the dark text stays on the level's own colour.
    painter.fillPath(badgeShape, date_bg.color());
    painter.setPen(kText);
    painter.setFont(sized(font(), 12, QFont::Bold));
    painter.drawText(badge, Qt::AlignCenter, date.text());

    painter.setFont(sized(font(), 16, QFont::Normal));
    painter.setPen(Look::themed(kText));
    painter.drawText(wordRect(), Qt::AlignVCenter | Qt::AlignLeft, shownWord());

    if (overdue.isVisible()) {
        const QPixmap marker = Look::icon(Look::pending, kPendingMarker, kMarker).pixmap(kMarker);
        // In a row 240 wide the marker covers 162 to 180: 8 pixels after the word's space and 12
        // before the tick at 192.
        painter.drawPixmap(width() - 4 - 44 - 12 - kMarker, (height() - kMarker) / 2, marker);
    }
}

Cal_WordItemScript::Cal_WordItemScript(Scene& scene, QWidget* row) : Component(scene, row) {
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    tile_ = new WordRowTile(row);
    rowLayout->addWidget(tile_);
    // These pointers lead into the tile, which the row widget owns; they are valid only as long as
    // the tile lives.
    t1 = &tile_->t1;
    date = &tile_->date;
    date_bg = &tile_->date_bg;
    overdue = &tile_->overdue;
    tick_button = tile_->tick;
    tick_button_image = &tick_button->image;
    // A row binds its buttons as soon as it exists.
    connect(tick_button, &QAbstractButton::clicked, this, &Cal_WordItemScript::onTickClicked);
    // The tick is a child button on top of the tile and takes its own presses, so a tap on it does
    // not also open the card.
    connect(tile_, &QAbstractButton::clicked, this, &Cal_WordItemScript::onRowClicked);
}

QString Cal_WordItemScript::monthAbbreviation(int month) {
    if (month < 1 || month > 12) return {};
    // Only the month is printed, so any year will do, and day 1 exists in each month.
    return QLocale().toString(QDate(2020, month, 1), u"MMM"_s);
}

// A null word leaves the old texts on show but makes both click handlers do nothing. The row's
// background is not reset here.
void Cal_WordItemScript::setWord(const WordPtr& word) {
    shownWord_ = word;
    if (!word) return;
    t1->setText(word->WORD);
    const bool learnt = word->LEARNT != 0;
    overdue->setVisible(!learnt);
    tick_button_image->setVisible(learnt);
    // A month outside 1 to 12 (a bank edited elsewhere) leaves the day alone on the badge.
    const QString monthText = monthAbbreviation(word->WMONTH);
    date->setText(monthText.isEmpty() ? QString::number(word->WDAY)
                                      : monthText + u'\n' + QString::number(word->WDAY));
    // A level without a colour leaves the badge as it is, which on a new row is templateDateColor.
    const QColor level = Look::levelColor(word->LEVEL).value_or(QColor());
    if (level.isValid()) date_bg->setColor(level);
    tile_->setAccessibleName(word->WORD);
    tile_->setToolTip(word->WORD);
    tick_button->setAccessibleName(learnt ? tr("Learnt: mark as not learnt")
                                          : tr("Not learnt: mark as learnt"));
}

// Updates this row first, then asks for new lists. Keep updateVocab() the last step, since the row
// is replaced by it. The callback given to changeWord() captures the scene and looks the calendar
// up when it runs, so it does not depend on this row still existing.
void Cal_WordItemScript::onTickClicked() {
    if (!shownWord_) return;
    const bool saved = Undoable::changeWord(
        scene(), shownWord_, [](Word& w) { w.LEARNT = w.LEARNT == 1 ? 0 : 1; },
        [&scene = scene()] {
            if (auto* calendar = scene.find<CalScript>()) calendar->ReloadTiles();
        });
    if (saved) {
        const bool learnt = shownWord_->LEARNT == 1;
        image()->setColor(learnt ? learntRowColor : pendingRowColor);
        tick_button_image->setVisible(learnt);
    } else {
        // The change was not stored, so the row is filled again from the word it holds.
        setWord(shownWord_);
    }
    // The lists come from the database again; this row is replaced.
    if (auto* calendar = scene().find<CalScript>()) calendar->updateVocab();
}

void Cal_WordItemScript::onRowClicked() {
    if (!shownWord_) return;
    if (auto* home = scene().find<HomeScript>()) home->showWord(shownWord_->WORD);
}
