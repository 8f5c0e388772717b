#include "engine/ui/Screen.h"

#include <algorithm>

namespace engine::ui {

void Screen::SetSize(float width, float height) {
    size_ = {std::max(width, 1.f), std::max(height, 1.f)};
}

}  // namespace engine::ui
