#pragma once

class HomeScript;
class RandomScript;
class Scene;

// The word cloud, built into the home screen's cloud area.
RandomScript* addCloud(Scene& scene, HomeScript& home);
