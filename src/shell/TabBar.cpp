/*
 * Lays tabs out in one row and decides from measured text widths how much caption text that row
 * can carry. Adding a tab, choosing one and resizing the bar all end in relabel(), which works the
 * caption mode out afresh from the current width, the entries and the chosen tab, so these calls
 * may come in any order. The buttons and labels in entries_ belong to the widget tree under row_;
 * the list only points at them.
 */
#include "shell/TabBar.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "platform/Accessible.h"
#include "platform/Look.h"
#include "platform/TintImage.h"

using namespace Qt::StringLiterals;

namespace {

// Room a caption keeps free on each side, so that neighbouring captions never touch.
constexpr int captionMargin = 4;
// Used both for the row's layout margins and for the width computed in relabel(); the two must
// agree or the fit test measures the wrong room.
constexpr int rowMargin = 4;

}  // namespace

TabBar::TabBar(int columnWidth, QWidget* parent) : QWidget(parent) {
    setObjectName(u"tab_bar"_s);
    setAttribute(Qt::WA_StyledBackground);
    auto* barLayout = new QHBoxLayout(this);
    barLayout->setContentsMargins(0, 0, 0, 0);
    row_ = new QWidget(this);
    row_->setMaximumWidth(columnWidth);
    barLayout->addWidget(row_);
    rowLayout_ = new QHBoxLayout(row_);
    rowLayout_->setContentsMargins(rowMargin, 0, rowMargin, 0);
    rowLayout_->setSpacing(0);
}

QPushButton* TabBar::addTab(const QString& name, const QString& caption,
                            const QString& shortCaption, const QString& picture, const QColor& grey,
                            TintImage*& image) {
    auto* button = new ChoiceButton(row_);
    button->setObjectName(name);
    button->setProperty("role", u"tab"_s);
    button->setAccessibleName(caption);
    button->setToolTip(caption);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(56);
    button->setMinimumWidth(1);
    // The ignored policy keeps the caption's length out of the button's width, so the stretch
    // factors in the row divide the room.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(button);
    layout->setContentsMargins(0, 6, 0, 5);
    layout->setSpacing(2);
    image = Look::tintedIcon(picture, 24, grey, button);
    image->setObjectName(name + u"_image"_s);
    layout->addWidget(image, 0, Qt::AlignHCenter);
    auto* label = new QLabel(caption, button);
    label->setObjectName(u"tab_label"_s);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(label);
    Look::followTint(label, image, u"surface"_s);
    rowLayout_->addWidget(button, 1);
    // A tab without a short caption repeats its full one, so in the short mode it needs as much
    // room as before.
    entries_.append({button, label, caption, shortCaption.isEmpty() ? caption : shortCaption});
    relabel();
    return button;
}

void TabBar::choose(const QPushButton* tab) {
    // The pointer is only compared with the entries, not dereferenced. Until it matches one, no
    // tab counts as chosen, and the narrowest mode shows icons alone.
    chosen_ = tab;
    relabel();
}

QString TabBar::shownCaption(const QPushButton* tab) const {
    for (const Entry& entry : entries_)
        if (entry.button == tab) return entry.label->text();
    return {};
}

void TabBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relabel();
}

bool TabBar::allFit(bool shortOnes, int buttonWidth) const {
    for (const Entry& entry : entries_) {
        // The stylesheet may set the label's font, and it must be applied before measuring or the
        // widths would come from the unstyled font.
        entry.label->ensurePolished();
        const QFontMetrics metrics(entry.label->font());
        const QString& text = shortOnes ? entry.shortCaption : entry.caption;
        if (metrics.horizontalAdvance(text) + 2 * captionMargin > buttonWidth) return false;
    }
    return true;
}

void TabBar::relabel() {
    // A resize can arrive before the first tab is added, and the count is a divisor below.
    if (entries_.isEmpty()) return;
    // For example, a bar 400 wide with a column limit of 360 leaves 360 - 8 = 352; four tabs get
    // 88 each, so a caption may be at most 80 wide once its margins are taken off.
    const int rowWidth = qMin(width(), row_->maximumWidth()) - 2 * rowMargin;
    const auto count = static_cast<int>(entries_.size());
    const int buttonWidth = rowWidth / count;
    if (allFit(false, buttonWidth))
        captions_ = Captions::Full;
    else if (allFit(true, buttonWidth))
        captions_ = Captions::Short;
    else
        captions_ = Captions::ChosenOnly;
    for (const Entry& entry : entries_) {
        const bool chosen = entry.button == chosen_;
        Accessible::setChosen(entry.button, chosen);
        QString text = entry.caption;
        if (captions_ == Captions::Short) text = entry.shortCaption;
        if (captions_ == Captions::ChosenOnly && !chosen) text.clear();
        entry.label->setText(text);
        // Setting 1 as well as 2 matters, because a tab may have been the wide one before. With
        // 350 to share among four tabs in the narrowest mode, the chosen one gets 140 and the
        // others 70 each.
        rowLayout_->setStretchFactor(entry.button,
                                     captions_ == Captions::ChosenOnly && chosen ? 2 : 1);
    }
}
