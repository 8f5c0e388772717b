// Size of the screen the UI is laid out for, in pixels. The presenter sets it from its window;
// headless runs and tests set it themselves (1920 x 1080 until told otherwise).
#pragma once

#include "engine/Math.h"

namespace engine::ui {

class Screen {
public:
    static float width() { return size_.x; }
    static float height() { return size_.y; }
    static Vector2 size() { return size_; }
    // Sizes below one pixel are raised to one so that no layout divides by zero.
    static void SetSize(float width, float height);

private:
    static inline Vector2 size_{1920.f, 1080.f};
};

}  // namespace engine::ui
