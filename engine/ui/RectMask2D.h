// Clips everything below its element to the element's rectangle, for drawing and for hit tests
// (the viewport of a scroll view).
#pragma once

#include "engine/Component.h"

namespace engine::ui {

class RectMask2D : public Component {};

// The content's mask component; clips by its element's rectangle like RectMask2D.
class Mask : public RectMask2D {
public:
    bool showMaskGraphic = true;
};

}  // namespace engine::ui
