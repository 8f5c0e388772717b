// Builds the frame's draw list from every active canvas, back to front, after bringing dirty
// layouts up to date.
#pragma once

#include "engine/ui/draw/DrawList.h"

namespace engine::ui {

DrawList BuildDrawList();

}  // namespace engine::ui
