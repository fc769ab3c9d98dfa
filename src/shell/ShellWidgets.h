#pragma once

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

// Small builders of the shell's screens. The looks themselves live in resources/style.qss,
// which styles these widgets by object name and by their "role" property.
namespace ShellWidgets {

// A widget with a stylesheet background for `role` ("card": a white rounded card; "screen":
// an opaque screen panel).
QWidget* styledBox(const QString& name, const QString& role, QWidget* parent);

// A label that shows its text as plain text.
QLabel* plainLabel(const QString& text, const QString& name, QWidget* parent);

// A button that shows only an icon, centred and tinted `color`; `label` is its tooltip and
// accessible name.
QPushButton* iconButton(const QString& name, const QString& label, const QString& svgPath,
                        const QColor& color, int iconSize, QWidget* parent);

}  // namespace ShellWidgets
