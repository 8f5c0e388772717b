// Turns SDL's device events into UI input events: window coordinates (y down, in window points)
// become UI pixels (y up), touches get small stable pointer ids, and mouse events that SDL makes
// up from touches are dropped so a tap is not seen twice.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/events/InputQueue.h"

namespace app {

class SdlInput {
public:
    // `pixelsPerPoint`: renderer pixels per window point (high-DPI screens); `screen`: UI size.
    std::optional<engine::ui::InputEvent> Translate(const SDL_Event& e, engine::Vector2 pixelsPerPoint,
                                                    engine::Vector2 screen);
    bool quitRequested() const { return quit_; }
    // Clipboard text as typed text for one-line fields (line breaks and tabs become spaces).
    static std::string PasteText(std::string_view clipboard);

private:
    int FingerId(SDL_FingerID finger, bool release);
    std::optional<engine::ui::InputEvent> Paste();

    std::map<SDL_FingerID, int> fingers_;
    engine::Vector2 mouse_;
    bool quit_ = false;
};

}  // namespace app
