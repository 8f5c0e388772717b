/*
 * Keeps a list of installed receivers for each receive target and hands a payload to the newest of
 * them. Install appends under a fresh id and returns a token holding that id; resetting or
 * destroying the token takes that one entry out again. The registry has no lock, so installs,
 * removals and deliveries all belong on the main thread.
 */
#include "netclient/ReceiveTargets.h"

#include <fmt/format.h>
#include <array>
#include <memory>
#include <utility>

#include "engine/Log.h"
#include "net/Packets.h"

namespace game {

namespace {

// Built from the same macro list as the enum, so an enumerator's value is the index of its name;
// "UIPartyController" "." "ReceivedPartyPacket" joins into one literal.
constexpr std::array<std::string_view, kReceiveTargetCount> kNames = {
#define VC_TARGET_M(Class, Method) #Class "." #Method,
#define VC_TARGET_B(Name) #Name,
    VC_RECEIVE_TARGETS(VC_TARGET_M, VC_TARGET_B)
#undef VC_TARGET_M
#undef VC_TARGET_B
};

struct Installation {
    uint64_t id;
    // Shared so a receiver that removes itself while it runs stays alive.
    std::shared_ptr<const ReceiveTargets::Receiver> receiver;
};

struct Registry {
    std::array<std::vector<Installation>, kReceiveTargetCount> slots;
    // Starts at 1 because id 0 marks a token that holds nothing.
    uint64_t nextId = 1;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::size_t IndexOf(ReceiveTarget target) {
    return static_cast<std::size_t>(target);
}

}  // namespace

std::string_view NameOf(ReceiveTarget target) {
    const std::size_t i = IndexOf(target);
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

ReceiverToken::ReceiverToken(ReceiverToken&& other) noexcept
    : target_(other.target_), id_(std::exchange(other.id_, 0)) {}

ReceiverToken& ReceiverToken::operator=(ReceiverToken&& other) noexcept {
    if (this != &other) {
        // Drops the installation held so far; overwriting its id first would leave that receiver
        // installed with no token to remove it.
        Reset();
        target_ = other.target_;
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void ReceiverToken::Reset() {
    if (id_ != 0) {
        ReceiveTargets::Remove(target_, std::exchange(id_, 0));
    }
}

ReceiverToken ReceiveTargets::Install(ReceiveTarget target, Receiver receiver) {
    Registry& r = TheRegistry();
    const uint64_t id = r.nextId++;
    r.slots[IndexOf(target)].push_back({id, std::make_shared<const Receiver>(std::move(receiver))});
    return ReceiverToken(target, id);
}

void ReceiveTargets::Remove(ReceiveTarget target, uint64_t id) {
    // Matches by id, not position, so tokens may go in any order: with 1 and 2 installed, removing
    // 1 leaves 2 receiving.
    std::erase_if(TheRegistry().slots[IndexOf(target)], [id](const Installation& i) { return i.id == id; });
}

bool ReceiveTargets::IsInstalled(ReceiveTarget target) {
    return !TheRegistry().slots[IndexOf(target)].empty();
}

bool ReceiveTargets::Deliver(ReceiveTarget target, vnet::PacketReader& reader) {
    const auto& slot = TheRegistry().slots[IndexOf(target)];
    // Only the newest entry is looked at: an empty function there drops the payload even when an
    // older receiver exists.
    if (slot.empty() || !*slot.back().receiver) {
        engine::Log::Warning(fmt::format("{0} is not installed; {1} ({2}) dropped", NameOf(target),
                                         vnet::Packets::NameOf(reader.Opcode()), reader.Opcode()));
        return false;
    }
    const std::shared_ptr<const Receiver> receiver = slot.back().receiver;
    (*receiver)(reader);
    return true;
}

}  // namespace game
