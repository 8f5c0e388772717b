// Opens the link of a rich text under the pointer when the text is pressed.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/EventHandlers.h"

namespace game {

class UITextLinkClickable : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    engine::Handle<engine::ui::Text> _txt;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
};

}  // namespace game
