#pragma once

class ProgressScript;
class Scene;
class Stage;

// The progress screen's panel and controller, registered as the "PROGRESS" tab.
ProgressScript* addProgress(Scene& scene, Stage& stage);
