#include "engine/ui/Screen.h"

#include <algorithm>

#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine::ui {

void Screen::SetSize(float width, float height) {
    Vector2 size{std::max(width, 1.f), std::max(height, 1.f)};
    if (!(size == size_)) {
        size_ = size;
        LayoutRebuilder::MarkDirty();  // stretched elements change size with the window
    }
}

}  // namespace engine::ui
