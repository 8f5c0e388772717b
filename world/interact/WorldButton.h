// The world's use of the floating "Open" button: every volume shows it with the same text, no
// picture and without hiding on a press, and hides it only while it still serves that volume.
#pragma once

#include <functional>

#include "engine/GameObject.h"

namespace game {

struct WorldButton {
    static constexpr const char* kOpen = "Open";

    // Nothing happens without the button on the screen.
    static void ShowOpen(std::function<void()> action, engine::GameObject* anchor, engine::Object* source);
    static void Hide();
    // Hides it when `source` was the last to show it.
    static void HideFor(const engine::Object* source);
    static engine::Object* Source();
};

}  // namespace game
