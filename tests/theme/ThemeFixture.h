#pragma once

#include <ostream>

#include <QImage>
#include <QString>

#include "a11y/A11yFixture.h"
#include "platform/Look.h"

// The app on the fixture bank of the accessibility tests, shown in a chosen theme; the theme
// goes back to light before the app is taken down, so that other tests run in the light one.
class ThemeTest : public A11yTest {
protected:
    void TearDown() override { Look::applyTheme(window(), Look::Theme::Light); }

    void showIn(Look::Theme theme) {
        Look::applyTheme(window(), theme);
        settle();
        scene->tick(1.0 / 60.0);
        settle();
    }

    // The window as it is painted now, one pixel per logical pixel.
    QImage painted() const {
        return window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

inline const char* themeName(Look::Theme theme) {
    return theme == Look::Theme::Dark ? "Dark" : "Light";
}

// The contrast ratio of two opaque colours (WCAG 2: relative luminance, (L1 + 0.05) / (L2 + 0.05)).
double contrastRatio(const QColor& a, const QColor& b);

// The colour most of the pixels of `box` in `image` have, leaving out those near `ink` (the text
// drawn there and its smoothed edges): what the text stands on.
QColor backgroundUnder(const QImage& image, const QRect& box, const QColor& ink);

// How many pixels of `box` are of `ink`, or close to it.
int inkPixels(const QImage& image, const QRect& box, const QColor& ink);
