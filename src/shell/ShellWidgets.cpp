/*
 * Creates small widgets carrying the object name, and for boxes the role property, that stylesheet
 * rules select on; each widget belongs to the parent passed in, and nothing is kept between calls.
 */
#include "shell/ShellWidgets.h"

#include <QHBoxLayout>

#include "platform/TintImage.h"

namespace ShellWidgets {

QWidget* styledBox(const QString& name, const QString& role, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    box->setProperty("role", role);
    box->setAttribute(Qt::WA_StyledBackground);
    return box;
}

QLabel* plainLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Under Qt's default automatic format, text that looks like markup would be rendered as rich
    // text instead of shown as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* iconButton(const QString& name, const QString& label, const QString& svgPath,
                        const QColor& color, int iconSize, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setToolTip(label);
    button->setAccessibleName(label);
    button->setCursor(Qt::PointingHandCursor);
    auto* icon = new TintImage(svgPath, button);
    icon->setColor(color);
    icon->setFixedSize(iconSize, iconSize);
    // The icon is a child widget lying over the button, so mouse events must pass through it for a
    // press on the picture to count as a press on the button.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(button);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(icon, 0, Qt::AlignCenter);
    return button;
}

}  // namespace ShellWidgets
