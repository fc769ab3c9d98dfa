#pragma once

#include <QList>

#include "promo/Promotion.h"

class Ad_Manager;
class Scene;
class SettingsScript;
class QWidget;

// The promotion carousel of the settings screen, under "More free apps": one page per entry of
// the packaged promotion table.
Ad_Manager* addPromo(Scene& scene, SettingsScript& settings);

// Builds the carousel's card (title, start button, backdrop, pages, time bar) as the last
// widget of `area`'s layout, one page per entry of `table`, and adds its components.
Ad_Manager* buildCarousel(Scene& scene, QWidget* area, const QList<Promotion>& table);
