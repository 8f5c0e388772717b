// Keeps the payloads handed to a receiver whose screen is not built yet, so
// the feature that grows out of it finds what the server said. Bounded: only
// the newest kMaxKept payloads stay.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "core/singleton/Singleton.h"
#include "net/PacketReader.h"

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

// A singleton controller that, for now, only keeps what it receives.
template <class T>
class InboxController : public Singleton<T>, public PacketInbox {
protected:
    void InitializeInstance() override {}
};

}  // namespace game
