#include "world/looks/NamePlate.h"

#include "core/ui/UIExtensions.h"
#include "engine/Time.h"

namespace game {

void NamePlate::SetTextMessage(const std::string& text, engine::Color color) {
    chatMessage = UIExtensions::Colorize(text, color);
    chatMessageUntil = engine::Time::unscaledTime() + kChatBubbleSeconds;
}

bool NamePlate::ChatMessageShown() const {
    return !chatMessage.empty() && engine::Time::unscaledTime() < chatMessageUntil;
}

}  // namespace game
