#pragma once

#include "platform/Component.h"

// Marks a widget as one day cell of the calendar grid; the cell's behaviour is its DateScript.
class Cal_TileItemScript final : public Component {
    Q_OBJECT

public:
    Cal_TileItemScript(Scene& scene, QWidget* cell) : Component(scene, cell) {}
};
