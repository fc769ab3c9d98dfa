/*
 * Builds the calendar's header controls: a view tab put together inside one button, and a plain
 * text button. Both are coloured through the "role" property and object names, and everything made
 * here has a Qt parent, so callers don't delete it.
 */
#include "calendar/CalParts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/Look.h"
#include "platform/PanelButton.h"

using namespace Qt::StringLiterals;

namespace CalParts {

// Hands the picture and the selection bar back through `image` and `select`, so the caller can
// recolour and show them later. `badge` may be null, which leaves the count label out.
QPushButton* viewTab(const QString& name, const QString& caption, const QString& picture,
                     TintImage*& image, QWidget*& select, QLabel** badge, const QColor& color,
                     QWidget* parent) {
    auto* button = new PanelButton(parent);
    button->setObjectName(name);
    button->setProperty("role", u"cal_tab"_s);
    button->setAccessibleName(caption);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(button);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addStretch(1);
    image = Look::tintedIcon(picture, 20, color, button);
    image->setObjectName(name + u"_image"_s);
    row->addWidget(image);
    auto* label = new QLabel(caption, button);
    label->setObjectName(u"cal_tab_label"_s);
    // The caption lies on top of the button; letting mouse events through keeps a click on the
    // text a click on the tab.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label);
    if (badge) {
        *badge = Look::plainLabel(u"0"_s, u"overdue_count"_s, button);
        (*badge)->setAlignment(Qt::AlignCenter);
        (*badge)->setFixedHeight(20);
        (*badge)->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(*badge);
    }
    row->addStretch(1);
    layout->addLayout(row);
    select = Look::styledBox(name + u"_select"_s, u"cal_tab_select"_s, button);
    select->setFixedHeight(3);
    select->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(select);
    Look::followTint(label, image, u"accent"_s);
    // Comes last, when the layout holds the row and the selection bar.
    button->refit();
    return button;
}

QPushButton* headerButton(const QString& name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setProperty("role", u"cal_header_button"_s);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace CalParts
