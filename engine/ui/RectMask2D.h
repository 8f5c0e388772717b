// Clips everything below its element to the element's rectangle, for drawing and for hit tests
// (the viewport of a scroll view).
#pragma once

#include "engine/Component.h"

namespace engine::ui {

class RectMask2D : public Component {};

}  // namespace engine::ui
