// Links in chat lines, private messages and notices: a press on one asks the
// player before the address goes to the browser, because the words around it
// come from other players. Only http and https addresses are offered.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace game {

class ChatLinkPrompt {
public:
    static constexpr const char* kTitle = "Open Link";
    static constexpr const char* kQuestion = "Do you want to open this address?\n";

    // Asks about the link under the pointer; nothing when no web link is hit. True when asked.
    static bool AskForLinkAt(const engine::ui::Text* text, const engine::ui::PointerEventData& eventData);
    static bool Ask(const std::string& address);
};

// Put on a text of other players' words: a press on a link in it asks first.
class ChatLinkText : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    engine::Handle<engine::ui::Text> _txt;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override {
        ChatLinkPrompt::AskForLinkAt(_txt.get(), eventData);
    }
};

}  // namespace game
