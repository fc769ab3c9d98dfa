#include "card/CardLook.h"

#include <QHash>

#include "platform/TintImage.h"

namespace CardLook {

QIcon icon(const QString& picture, const QColor& color, int size) {
    // Every meaning section has a speak button: its icon is drawn once.
    static QHash<QString, QIcon> drawn;
    const QString key = picture + u'|' + color.name(QColor::HexArgb) + u'|' + QString::number(size);
    auto it = drawn.constFind(key);
    if (it != drawn.cend()) return *it;
    TintImage image(picture, nullptr);
    image.setColor(color);
    // Drawn at twice the size, so the icon stays sharp on high-density screens.
    QPixmap pixmap = QPixmap::fromImage(image.render(QSize(size, size) * 2));
    pixmap.setDevicePixelRatio(2.0);
    return *drawn.insert(key, QIcon(pixmap));
}

QPushButton* iconButton(const QString& picture, const QString& label, QWidget* parent, int iconSize,
                        const QColor& color) {
    auto* button = new QPushButton(parent);
    button->setToolTip(label);
    button->setAccessibleName(label);
    button->setProperty("flat", true);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(icon(picture, color, iconSize));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setFixedSize(44, 44);
    return button;
}

}  // namespace CardLook
