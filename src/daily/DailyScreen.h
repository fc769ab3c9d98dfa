#pragma once

class HomeScript;
class Scene;
class WidgetScript;

// The daily words panel, built into the home screen's daily area.
WidgetScript* addDaily(Scene& scene, HomeScript& home);
