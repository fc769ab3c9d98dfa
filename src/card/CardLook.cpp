#include "card/CardLook.h"

#include "card/IconImage.h"

namespace CardLook {

QPushButton* iconButton(const QString& picture, QWidget* parent, int iconSize,
                        const QColor& color) {
    auto* button = new QPushButton(parent);
    button->setProperty("flat", true);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(QIcon(IconImage::tinted(picture, color, iconSize, 2.0)));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setFixedSize(44, 44);
    return button;
}

}  // namespace CardLook
