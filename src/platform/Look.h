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

// The shared look of every screen: the pictures of the resource bundle, and the few widget
// recipes the screens are built from. The looks themselves live in resources/style.qss, which
// styles these widgets by object name and by their "role" property.
namespace Look {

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
// an opaque screen panel).
QWidget* styledBox(const QString& name, const QString& role, QWidget* parent);

// A label that shows its text as plain text, whatever characters it holds.
QLabel* plainLabel(const QString& text, const QString& name, QWidget* parent);
// A plain-text label that wraps its text onto more lines rather than widen.
QLabel* wrappedLabel(const QString& text, const QString& name, QWidget* parent);
// A push button whose caption wraps onto more lines rather than widen the button past its
// place (a long caption in a narrow window). Its text is the caption.
PanelButton* wrappedButton(const QString& text, const QString& name, QWidget* parent);

}  // namespace Look
