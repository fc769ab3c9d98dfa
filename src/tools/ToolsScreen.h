#pragma once

class CaptureScript;
class Scene;
class SettingsScript;

// The screenshot button floating over every screen, and the settings screen's "Screenshots"
// card: the switch that shows or hides the button and, for a developer (--developer), the
// "Test speech" button.
CaptureScript* addTools(Scene& scene, SettingsScript& settings, bool developer);
