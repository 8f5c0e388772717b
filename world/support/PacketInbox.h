// Keeps the payloads handed to a receiver whose screen is not built yet, so
// the feature that grows out of it finds what the server said. Bounded: only
// the newest kMaxKept payloads stay.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "core/data/Subscription.h"
#include "core/singleton/Singleton.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace game {

struct KeptPayload {
    uint16_t opcode = 0;
    // The bytes the receiver had not read.
    std::vector<uint8_t> rest;
};

class PacketInbox {
public:
    static constexpr std::size_t kMaxKept = 32;

    // Takes the unread rest of the payload.
    void Keep(vnet::PacketReader& reader) {
        KeptPayload kept;
        kept.opcode = reader.Opcode();
        kept.rest = reader.ReadBytes(static_cast<int>(std::min<std::size_t>(reader.Remaining(), 65535)));
        kept_.push_back(std::move(kept));
        while (kept_.size() > kMaxKept) {
            kept_.pop_front();
        }
    }
    const std::deque<KeptPayload>& Kept() const { return kept_; }
    void ClearKept() { kept_.clear(); }

private:
    std::deque<KeptPayload> kept_;
};

// A singleton controller that, for now, only keeps what it receives. The
// derived constructor installs its receivers and subscriptions; they last as
// long as the controller does.
template <class T>
class InboxController : public Singleton<T>, public PacketInbox {
protected:
    void InitializeInstance() override {}

    // Installs a method of the instance as the target's receiver.
    void Receive(ReceiveTarget target, void (T::*method)(vnet::PacketReader&)) {
        receivers_.AddForInstance(target, method);
    }
    template <class... Args, class Handler>
    void Listen(ObservableEvent<Args...>& event, Handler&& handler) {
        subscriptions_.emplace_back(event, std::forward<Handler>(handler));
    }

    ReceiverSet receivers_;

private:
    std::vector<Subscription> subscriptions_;
};

}  // namespace game
