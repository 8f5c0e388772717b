// The chat bar as the libraries below the chat reach it: system lines in the
// general channel, the command lines the server interprets ("+modactive",
// "@name", "+goto x z") and the clean-up on leaving the game server. The bar
// installs itself when it starts; without one a system line goes to the log
// and a command line is not sent.
#pragma once

#include <string>

#include "core/singleton/ServiceSlot.h"
#include "net/SubOpcodes.h"

namespace game {

class ChatBarWriter {
public:
    virtual ~ChatBarWriter() = default;
    // A line of the game's own in the general channel, kept in its history. The text may carry tags.
    virtual void WriteSystemLine(const std::string& text) = 0;
    virtual void SendMessagePacket(vnet::ChatNormalOpcodes channel, const std::string& text) = 0;
    virtual void ClearAllText() = 0;
};

class ChatBar : public ServiceSlot<ChatBarWriter> {
public:
    static void WriteSystemLine(const std::string& text);
    static void SendMessagePacket(vnet::ChatNormalOpcodes channel, const std::string& text);
    static void ClearAllText();
};

}  // namespace game
