#pragma once

class ReadScript;
class Scene;
class Stage;

// The Read tab: its panel on the stage, its controller and its tab.
ReadScript* addRead(Scene& scene, Stage& stage);
