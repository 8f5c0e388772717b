// What the windows that work through a row of slots one request at a time share (the fast upgrade,
// the dismember): the next filled slot is sent only once the previous one is answered, each answered
// slot shows a pulsing mark, and a request the server leaves unanswered ends the run with a line.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/Sprite.h"

namespace game {

class UIItemBasev2;

struct SlotRun {
    // A reply later than this ends the run, so its window never waits for ever.
    static constexpr double kReplyTimeoutSeconds = 10.0;

    // From `nextIndex` on, the first slot that holds an item (nextIndex moves past it); null when the
    // row is used up.
    static UIItemBasev2* NextFilled(const std::vector<engine::Handle<UIItemBasev2>>& slots, int& nextIndex);
    // The slot's extra image shows `sprite` and pulses: 1, up to 1.25 in 0.25 s, back in 0.15 s.
    static void Mark(UIItemBasev2& slot, const engine::ui::SpritePtr& sprite);
    static bool Holds(const UIItemBasev2& slot);
};

}  // namespace game
