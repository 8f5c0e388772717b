// The message boxes a player sees now: shown and not closing.
#pragma once

#include <vector>

#include "core/ui/messagebox/UIMessageBox.h"
#include "engine/Engine.h"

namespace game::testing {

inline std::vector<UIMessageBox*> OpenMessageBoxes(const engine::Engine& engine) {
    std::vector<UIMessageBox*> out;
    for (UIMessageBox* box : engine.FindObjectsOfType<UIMessageBox>(false)) {
        if (!box->isClosing()) {
            out.push_back(box);
        }
    }
    return out;
}

}  // namespace game::testing
