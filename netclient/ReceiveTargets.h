// Receivers of the features that are not part of this build yet (inventory,
// chat, party, HUD panels, ...), by name ("UIPartyController.ReceivedPartyPacket").
// A feature installs its receivers when it starts; a payload for a receiver
// that is not installed fails like a handler whose target does not exist.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "net/PacketReader.h"

namespace game {

// A handler's target controller does not exist in the current scene.
class TargetMissing : public std::runtime_error {
public:
    explicit TargetMissing(const std::string& target) : std::runtime_error(target + " has no instance") {}
};

// Arguments of a call that carries no reader.
struct TargetCall {
    int64_t first = 0;
    int64_t second = 0;
    std::string text;
};

class ReceiveTargets {
public:
    using Receiver = std::function<void(vnet::PacketReader&)>;
    using Call = std::function<void(const TargetCall&)>;

    static void Install(std::string_view name, Receiver receiver);
    static void InstallCall(std::string_view name, Call call);
    static void Remove(std::string_view name);
    static void Clear();
    static bool Has(std::string_view name);

    // Hands the reader on; throws TargetMissing when nothing is installed.
    static void Forward(std::string_view name, vnet::PacketReader& reader);
    // Runs the call when installed; false when it is not.
    static bool Run(std::string_view name, const TargetCall& args = {});

private:
    static std::map<std::string, Receiver, std::less<>>& Receivers();
    static std::map<std::string, Call, std::less<>>& Calls();
};

}  // namespace game
