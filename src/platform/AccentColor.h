#pragma once

#include <QColor>

// The app's accent blue, (11, 116, 196, 255): the chosen tab, the checked marks, the focus rings
// and the headings of every screen. The one definition of it; widget-free, so the store may
// name it too.
namespace Look {

inline constexpr QColor accent{11, 116, 196, 255};

// The accent at `alpha` (0-255), for hover shades and focus rings.
inline QColor accentAt(int alpha) {
    QColor color = accent;
    color.setAlpha(alpha);
    return color;
}

}  // namespace Look
