/*
 * Static calls go to the ChatBarWriter installed at that moment, looked up afresh on each call.
 * With an empty slot, a system line is logged as information, a command line as a warning, and
 * clearing does nothing.
 */
#include "core/services/ChatBar.h"

#include "engine/Log.h"

namespace game {

void ChatBar::WriteSystemLine(const std::string& text) {
    if (ChatBarWriter* bar = Get()) {
        bar->WriteSystemLine(text);
    } else {
        engine::Log::Info("chat (not shown): " + text);
    }
}

void ChatBar::SendMessagePacket(vnet::ChatNormalOpcodes channel, const std::string& text) {
    if (ChatBarWriter* bar = Get()) {
        bar->SendMessagePacket(channel, text);
    } else {
        engine::Log::Warning("no chat bar: the line \"" + text + "\" is not sent");
    }
}

void ChatBar::ClearAllText() {
    if (ChatBarWriter* bar = Get()) {
        bar->ClearAllText();
    }
}

}  // namespace game
