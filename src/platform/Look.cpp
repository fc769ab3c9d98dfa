/*
 * Builds the widgets and icons the screens share, and keeps text coloured by code legible when the
 * theme changes. Builders set object names for the style sheet to match and hand ownership to the
 * parent passed in. Colours come in as light-theme values and are converted with themed() only
 * when drawn, so the same value serves both themes. The two label followers recompute their colour
 * through readable() on each colour or theme signal.
 */
#include "platform/Look.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QHash>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/Container.h"
#include "platform/PanelButton.h"
#include "platform/TintImage.h"

using namespace Qt::StringLiterals;

namespace Look {

std::optional<QColor> levelColor(int level) {
    switch (level) {
        case 0:
            return QColor(181, 209, 77, 255);
        case 1:
            return QColor(255, 197, 89, 255);
        case 2:
            return QColor(255, 89, 89, 255);
        default:
            return std::nullopt;
    }
}

QIcon icon(const QString& picture, const QColor& color, int size) {
    // Every meaning section and row has buttons: each icon is drawn once.
    static QHash<QString, QIcon> drawn;
    // The key holds the colour as shown, so each theme gets its own entry and switching back finds
    // the earlier icon.
    const QColor shown = themed(color);
    const QString key = picture + u'|' + shown.name(QColor::HexArgb) + u'|' + QString::number(size);
    auto it = drawn.constFind(key);
    if (it != drawn.cend()) return *it;
    TintImage image(picture, nullptr);
    image.setColor(color);  // drawn in its counterpart of the theme shown
    // Drawn at twice the size, so the icon stays sharp on high-density screens.
    QPixmap pixmap = QPixmap::fromImage(image.render(QSize(size, size) * 2));
    // A size of 24 gives a 48 x 48 pixmap that still counts as 24 x 24 in layouts.
    pixmap.setDevicePixelRatio(2.0);
    return *drawn.insert(key, QIcon(pixmap));
}

QPushButton* iconButton(const QString& name, const QString& label, const QString& picture,
                        QWidget* parent, int iconSize, const QColor& color, bool flat) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setToolTip(label);
    button->setAccessibleName(label);
    button->setCursor(Qt::PointingHandCursor);
    if (flat) {
        button->setFlat(true);
    }
    button->setIcon(icon(picture, color, iconSize));
    // What a change of theme draws the icon again from.
    button->setProperty("tintPicture", picture);
    // The light-theme colour is kept, not the shown one: icon() converts it again at each redraw.
    // The redraw takes its size from the button's icon size.
    button->setProperty("tintColour", color);
    button->setIconSize(QSize(iconSize, iconSize));
    button->setMinimumSize(44, 44);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

namespace {

// Relative luminance, from 0 for black to 1 for white. Each channel is first converted from its
// sRGB encoding to linear light, as the weights apply only to linear values.
double luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The contrast ratio, the same in either order: 1 for equal colours, 1.05 / 0.05 = 21 for black
// and white.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

// At luminance 0.18 white gives about 4.57:1 and black 4.6:1, so the target chosen can reach 4.5:1
// on any opaque ground, at the latest in step 20, which is the target itself. White ink on white,
// for example, stops at step 11, a grey of 0.45 with a ratio near 4.8.
QColor readable(const QColor& ink, const QColor& ground) {
    // Towards white on a dark ground, towards black on a light one.
    const QColor target = luminance(ground) < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
    QColor shown = ink;
    for (int step = 1; step <= 20 && contrast(shown, ground) < 4.5; ++step) {
        const double t = step / 20.0;
        // Mixed from the original ink each time, so t is the share of the whole way and the steps
        // stay even.
        shown = QColor::fromRgbF(
            static_cast<float>(ink.redF() + (target.redF() - ink.redF()) * t),
            static_cast<float>(ink.greenF() + (target.greenF() - ink.greenF()) * t),
            static_cast<float>(ink.blueF() + (target.blueF() - ink.blueF()) * t));
    }
    return shown;
}

void followTint(QLabel* label, TintImage* image, const QString& ground) {
    // The label is the connections' context, so they end with it. The image may go first while
    // theme changes still arrive, hence the guarded pointer.
    const auto follow = [label, image = QPointer<TintImage>(image), ground] {
        if (!image) return;
        const QColor ink = readable(themed(image->color()), colour(ground));
        label->setStyleSheet(u"color: %1;"_s.arg(ink.name()));
    };
    QObject::connect(image, &TintImage::colorChanged, label, follow);
    QObject::connect(&themeChanges(), &ThemeChanges::changed, label, follow);
    // The signals report only later changes; this call sets the first colour.
    follow();
}

void keepReadableOn(QLabel* label, TintImage* ground, const QColor& ink) {
    const auto follow = [label, ground = QPointer<TintImage>(ground), ink] {
        if (!ground) return;
        // The ground is converted too, because the image is painted in its counterpart of the
        // theme shown.
        const QColor shown = readable(themed(ink), themed(ground->color()));
        label->setStyleSheet(u"color: %1;"_s.arg(shown.name()));
    };
    QObject::connect(ground, &TintImage::colorChanged, label, follow);
    QObject::connect(&themeChanges(), &ThemeChanges::changed, label, follow);
    follow();
}

TintImage* tintedIcon(const QString& picture, int size, const QColor& color, QWidget* parent) {
    auto* image = new TintImage(picture, parent);
    image->setFixedSize(size, size);
    image->setColor(color);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    return image;
}

QScrollArea* scrollingRows(const QString& name, const QMargins& margins, Container** rows,
                           QWidget* parent, int columns) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(name + u"_scroll"_s);
    // Tab goes to the rows (the area scrolls to the one with the focus), not to the area.
    scroll->setFocusPolicy(Qt::NoFocus);
    // The page follows the viewport's width, so rows are laid out to fit it; there is no
    // horizontal scroll bar to reach anything wider.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget;
    page->setObjectName(name + u"_page"_s);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(margins);
    *rows = new Container(page, columns);
    (*rows)->setObjectName(name);
    (*rows)->setSpacing(4);
    pageLayout->addWidget(*rows);
    // Takes up spare height, so a few rows stay at the top instead of spreading out.
    pageLayout->addStretch(1);
    // The scroll area takes ownership of the page, which was made without a parent. Qt expects the
    // page's layout to be in place by now.
    scroll->setWidget(page);
    return scroll;
}

// The row must not have a layout yet. Callers add their pictures and labels to the layout of the
// returned button, not to that of the row.
PanelButton* rowButton(QWidget* row, const QString& name, int minHeight, const QMargins& margins,
                       int spacing) {
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto* button = new PanelButton(row);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(minHeight);
    button->setSizePolicy(QSizePolicy::Preferred, button->sizePolicy().verticalPolicy());
    rowLayout->addWidget(button);
    auto* layout = new QHBoxLayout(button);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return button;
}

// A role other than the two named gives a plain QWidget, which still carries the property.
QWidget* styledBox(const QString& name, const QString& role, QWidget* parent) {
    QWidget* box = role == u"card"_s     ? new CardBox(parent)
                   : role == u"screen"_s ? static_cast<QWidget*>(new ScreenBox(parent))
                                         : new QWidget(parent);
    box->setObjectName(name);
    box->setProperty("role", role);
    // Without this attribute Qt does not paint a style sheet background on a QWidget subclass.
    box->setAttribute(Qt::WA_StyledBackground);
    return box;
}

QLabel* plainLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // By default QLabel guesses the format, and text that looks like markup would be rendered as
    // such.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* wrappedLabel(const QString& text, const QString& name, QWidget* parent) {
    QLabel* label = plainLabel(text, name, parent);
    label->setWordWrap(true);
    return label;
}

void setChosenCaption(QWidget* caption, bool chosen) {
    auto* label = qobject_cast<QLabel*>(caption);
    auto* button = qobject_cast<QAbstractButton*>(caption);
    // Other widgets, and null, are ignored.
    if (!label && !button) return;
    // The first call remembers the unmarked name and text, and later calls start from those.
    // Choosing an option twice therefore adds one check mark, and unchoosing restores the
    // original. A text set elsewhere in between is replaced by the remembered one.
    if (!caption->property("optionName").isValid()) {
        caption->setProperty("optionName", caption->objectName());
        caption->setProperty("optionText", label ? label->text() : button->text());
    }
    const QString name = caption->property("optionName").toString();
    const QString text = caption->property("optionText").toString();
    const QString shown = chosen ? u"\u2713 "_s + text : text;
    if (label)
        label->setText(shown);
    else
        button->setText(shown);
    const QString styled = chosen ? name + u"_chosen"_s : name;
    if (caption->objectName() == styled) return;
    caption->setObjectName(styled);
    // Qt does not match the style sheet again when an object name changes; unpolishing and
    // polishing makes it do so. The return above spares that cost when the name is unchanged.
    caption->style()->unpolish(caption);
    caption->style()->polish(caption);
}

PanelButton* wrappedButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new PanelButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(44);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Tells the surrounding layout that the height depends on the width, so a caption wrapped onto
    // several lines can get more than the minimum.
    policy.setHeightForWidth(true);
    button->setSizePolicy(policy);
    auto* layout = new QHBoxLayout(button);
    // The stylesheet's padding of a button.
    layout->setContentsMargins(18, 10, 18, 10);
    QLabel* caption = wrappedLabel(text, u"button_text"_s, button);
    caption->setAlignment(Qt::AlignCenter);
    // The caption lies over the button, so clicks on the text must pass through to press it.
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(caption);
    return button;
}

}  // namespace Look
