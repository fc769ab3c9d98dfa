#include "card/CardLook.h"

#include "platform/TintImage.h"

namespace CardLook {

QPushButton* iconButton(const QString& picture, QWidget* parent, int iconSize,
                        const QColor& color) {
    auto* button = new QPushButton(parent);
    button->setProperty("flat", true);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    TintImage image(picture, nullptr);
    image.setColor(color);
    // Drawn at twice the size, so the icon stays sharp on high-density screens.
    QPixmap pixmap = QPixmap::fromImage(image.render(QSize(iconSize, iconSize) * 2));
    pixmap.setDevicePixelRatio(2.0);
    button->setIcon(QIcon(pixmap));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setFixedSize(44, 44);
    return button;
}

}  // namespace CardLook
