#pragma once

#include <QColor>
#include <QIcon>
#include <QPushButton>
#include <QString>

// The pictures and the few shared widget recipes of the word card.
namespace CardLook {

// Symbolic pictures of the resource bundle.
inline const QString tick_yes = QStringLiteral(":/icons/object-select-symbolic.svg");
inline const QString tick_no = QStringLiteral(":/icons/edit-undo-symbolic.svg");
inline const QString cal_add = QStringLiteral(":/icons/appointment-new-symbolic.svg");
inline const QString cal_minus = QStringLiteral(":/icons/appointment-missed-symbolic.svg");
inline const QString list_add = QStringLiteral(":/icons/list-add-symbolic.svg");
inline const QString list_minus = QStringLiteral(":/icons/list-remove-symbolic.svg");
inline const QString speaker = QStringLiteral(":/icons/audio-volume-high-symbolic.svg");
inline const QString close = QStringLiteral(":/icons/window-close-symbolic.svg");
inline const QString previous = QStringLiteral(":/icons/go-previous-symbolic.svg");
inline const QString next = QStringLiteral(":/icons/go-next-symbolic.svg");
inline const QString calendar = QStringLiteral(":/icons/x-office-calendar-symbolic.svg");
inline const QString list = QStringLiteral(":/icons/view-list-symbolic.svg");
inline const QString learnt = QStringLiteral(":/icons/emblem-ok-symbolic.svg");

// The grey of the card's secondary icons and texts.
inline const QColor iconGrey{0x55, 0x5f, 0x6b};

// The picture in one colour, as a button icon.
QIcon icon(const QString& picture, const QColor& color, int size);

// A flat, touch-sized button showing one picture; `label` is its tooltip and accessible name.
QPushButton* iconButton(const QString& picture, const QString& label, QWidget* parent,
                        int iconSize = 24, const QColor& color = iconGrey);

}  // namespace CardLook
