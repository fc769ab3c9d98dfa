#pragma once

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "platform/TintImage.h"

// The widget recipes of the calendar's header. The calendar (CalScript) builds its header from
// them.
namespace CalParts {

// One of the two view tabs: a picture (tinted `color` at first; the caption follows the
// picture's tint) beside a caption, and a selection bar at the bottom. With `badge`, a count
// label follows the caption ("overdue_count").
QPushButton* viewTab(const QString& name, const QString& caption, const QString& picture,
                     TintImage*& image, QWidget*& select, QLabel** badge, const QColor& color,
                     QWidget* parent);

// A text button of the header row (today, clear all).
QPushButton* headerButton(const QString& name, const QString& text, QWidget* parent);

}  // namespace CalParts
