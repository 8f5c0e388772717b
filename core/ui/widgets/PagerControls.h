// The controls of a PageViewer: its two buttons' listeners, kept so they can
// be taken off again, and its page counter text.
#pragma once

#include <functional>
#include <string>

#include "engine/Handle.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

namespace game {

class PagerControls {
public:
    PagerControls() = default;
    PagerControls(const PagerControls&) = delete;
    PagerControls& operator=(const PagerControls&) = delete;
    ~PagerControls() { Unbind(); }

    // Replaces any earlier binding.
    void Bind(engine::Handle<engine::ui::Button> up, engine::Handle<engine::ui::Button> down,
              std::function<void()> onUp, std::function<void()> onDown);
    // Takes the listeners off the buttons that still exist, so a button that
    // outlives its pager never calls into it.
    void Unbind();

    static void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value);

private:
    engine::Handle<engine::ui::Button> up_;
    engine::Handle<engine::ui::Button> down_;
    engine::ui::UiEvent<>::ListenerId upListener_ = 0;
    engine::ui::UiEvent<>::ListenerId downListener_ = 0;
};

}  // namespace game
