#pragma once

#include <optional>

#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QMargins>
#include <QPushButton>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include "platform/AccentColor.h"

class Container;
class PanelButton;
class TintImage;

// The boxes Look::styledBox makes: the style sheet styles each kind by its class, so no widget
// of another kind weighs its rule.
class CardBox final : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
};
class ScreenBox final : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
};

// The shared look of every screen: the pictures of the resource bundle, the two palettes, and
// the few widget recipes the screens are built from. The looks themselves live in
// resources/style.qss, which styles these widgets by object name and class (no property
// selectors: each widget of a type would weigh them at every polish), and names its
// colours (@name) from the palette of the theme shown (LookTheme.cpp holds both palettes).
namespace Look {

// The two themes. Light is the one the app was drawn in and the one tests use.
enum class Theme { Light, Dark };

// Tells what paints with colours of its own (a title coloured by its word's state) that the
// theme changed, after the style sheet of the new one is in place.
class ThemeChanges final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void changed();
};
ThemeChanges& themeChanges();

// The theme shown (light until applyTheme says otherwise).
Theme theme();
// The desktop's theme, read from the platform's palette: dark when its window colour is darker
// than its text.
Theme desktopTheme();
// The packaged style sheet with every @name replaced by that colour of `theme`'s palette.
QString styleSheet(Theme theme);
// Shows `window` in `theme` at once: its style sheet, its palette, and the pictures tinted in
// code (tinted images, icon buttons made by iconButton and the rich labels' links).
void applyTheme(QWidget* window, Theme theme);
// A colour of the palette by name, in the theme shown (invalid for an unknown name).
QColor colour(QStringView name);
QColor colour(QStringView name, Theme theme);
// The counterpart in the theme shown of `light`, a colour of the light theme that code paints
// with (the accent, the icon grey, the word states, the text): `light` itself in the light
// theme and for a colour the dark palette does not pair.
QColor themed(const QColor& light);
// The same, but the palette's colour `role` where `light` is that colour's light value: for a
// colour code paints that the pairs above cannot tell apart (white keys, white rows).
QColor themed(const QColor& light, QStringView role);

// Symbolic pictures of the resource bundle (Adwaita icons, monochrome, so they tint).
inline const QString home = QStringLiteral(":/icons/go-home-symbolic.svg");
inline const QString lists = QStringLiteral(":/icons/view-list-symbolic.svg");
inline const QString quiz = QStringLiteral(":/icons/dialog-question-symbolic.svg");
inline const QString calendar = QStringLiteral(":/icons/x-office-calendar-symbolic.svg");
inline const QString chart = QStringLiteral(":/icons/x-office-spreadsheet-symbolic.svg");
inline const QString settings = QStringLiteral(":/icons/preferences-system-symbolic.svg");
inline const QString search = QStringLiteral(":/icons/edit-find-symbolic.svg");
inline const QString clear = QStringLiteral(":/icons/edit-clear-symbolic.svg");
inline const QString close = QStringLiteral(":/icons/window-close-symbolic.svg");
inline const QString speaker = QStringLiteral(":/icons/audio-volume-high-symbolic.svg");
inline const QString previous = QStringLiteral(":/icons/go-previous-symbolic.svg");
inline const QString next = QStringLiteral(":/icons/go-next-symbolic.svg");
inline const QString tick_yes = QStringLiteral(":/icons/object-select-symbolic.svg");
inline const QString tick_no = QStringLiteral(":/icons/edit-undo-symbolic.svg");
inline const QString cal_add = QStringLiteral(":/icons/appointment-new-symbolic.svg");
inline const QString cal_minus = QStringLiteral(":/icons/appointment-missed-symbolic.svg");
inline const QString list_add = QStringLiteral(":/icons/list-add-symbolic.svg");
inline const QString list_minus = QStringLiteral(":/icons/list-remove-symbolic.svg");
inline const QString learnt = QStringLiteral(":/icons/emblem-ok-symbolic.svg");
inline const QString checkbox = QStringLiteral(":/icons/checkbox-symbolic.svg");
inline const QString checkbox_checked = QStringLiteral(":/icons/checkbox-checked-symbolic.svg");
inline const QString edit = QStringLiteral(":/icons/document-edit-symbolic.svg");
inline const QString trash = QStringLiteral(":/icons/user-trash-symbolic.svg");
inline const QString help = QStringLiteral(":/icons/help-browser-symbolic.svg");
inline const QString web = QStringLiteral(":/icons/web-browser-symbolic.svg");
inline const QString pending = QStringLiteral(":/icons/document-open-recent-symbolic.svg");
inline const QString star = QStringLiteral(":/icons/starred-symbolic.svg");
inline const QString dictionary = QStringLiteral(":/icons/accessories-dictionary-symbolic.svg");
inline const QString expand = QStringLiteral(":/icons/go-down-symbolic.svg");
inline const QString camera = QStringLiteral(":/icons/camera-photo-symbolic.svg");
inline const QString read = QStringLiteral(":/icons/x-office-document-symbolic.svg");
inline const QString paste = QStringLiteral(":/icons/edit-paste-symbolic.svg");
inline const QString open = QStringLiteral(":/icons/document-open-symbolic.svg");

// The grey of secondary icons and texts (the accent blue is in AccentColor.h).
inline const QColor iconGrey{0x55, 0x5f, 0x6b};

// The word states in a text the learner reads (the Read tab): text colours that read at 4.5:1
// or more on white, of the hues of the store's state colours, and the text colour for known
// words.
inline const QColor readKnown{0x1f, 0x29, 0x33};
inline const QColor readLearning{0x9a, 0x58, 0x00};
inline const QColor readNew{0xc0, 0x32, 0x0f};
inline const QColor readNotInBank{0x5f, 0x6b, 0x76};

// The colour of a word's level (0, 1, 2: green, amber, red) where rows show it; none for any
// other value.
std::optional<QColor> levelColor(int level);

// The picture in one colour, as a button icon (drawn once per picture, colour and size).
QIcon icon(const QString& picture, const QColor& color, int size);

// A touch-sized button (44 x 44 at least) showing one picture; `label` is its tooltip and
// accessible name. A flat button has no background of its own.
QPushButton* iconButton(const QString& name, const QString& label, const QString& picture,
                        QWidget* parent, int iconSize = 24, const QColor& color = iconGrey,
                        bool flat = true);

// `ink`, made darker or lighter (whichever its ground allows) just enough to read at 4.5:1 on
// `ground`; `ink` itself when it already does.
QColor readable(const QColor& ink, const QColor& ground);
// Keeps the text of `label` in the colour of `image` (in the theme shown), as near as reads on
// the palette's colour `ground`, as the image's colour and the theme change.
void followTint(QLabel* label, TintImage* image, const QString& ground);

// Keeps the text of `label` in `ink` (its counterpart in the theme shown), made just dark or
// light enough to read on the colour of `ground` as that colour changes: white text on a
// coloured box whose colour is given.
void keepReadableOn(QLabel* label, TintImage* ground, const QColor& ink);

// A fixed-size tinted picture that lets mouse events through to what lies under it.
TintImage* tintedIcon(const QString& picture, int size, const QColor& color, QWidget* parent);

// A vertically scrolling page holding a container of rows at its top: "<name>_scroll" around
// "<name>_page" around the rows, named `name`.
QScrollArea* scrollingRows(const QString& name, const QMargins& margins, Container** rows,
                           QWidget* parent, int columns = 1);

// The one button that fills a row of a list (`row` gets a margin-free layout holding it): named
// `name`, at least `minHeight` tall, with a horizontal layout of its own (`margins`, `spacing`)
// for the pictures and labels it shows. It takes the row's width rather than widen it.
PanelButton* rowButton(QWidget* row, const QString& name, int minHeight, const QMargins& margins,
                       int spacing = 12);

// A widget with a stylesheet background for `role` ("card": a white rounded card; "screen":
// an opaque screen panel). The role is kept as the widget's "role" property for whoever asks;
// the sheet styles the box by its object name.
QWidget* styledBox(const QString& name, const QString& role, QWidget* parent);

// A label that shows its text as plain text, whatever characters it holds.
QLabel* plainLabel(const QString& text, const QString& name, QWidget* parent);
// A plain-text label that wraps its text onto more lines rather than widen.
QLabel* wrappedLabel(const QString& text, const QString& name, QWidget* parent);
// Marks the caption of an option (a label, or a button showing its own text) as chosen or not:
// a chosen one starts with a check mark and is styled as "<its name>_chosen".
void setChosenCaption(QWidget* caption, bool chosen);
// A push button whose caption wraps onto more lines rather than widen the button past its
// place (a long caption in a narrow window). Its text is the caption.
PanelButton* wrappedButton(const QString& text, const QString& name, QWidget* parent);

}  // namespace Look
