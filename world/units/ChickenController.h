// Newcomer marks: the server switches the bird beside a newcomer's name on
// and off, and when the local player completes the newcomer programme a
// glow rises from the character.
#pragma once

#include <string>

#include "core/singleton/Singleton.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"
#include "world/units/UnitEffects.h"

namespace game {

class ChickenController : public Singleton<ChickenController> {
public:
    static constexpr float kCompletedSeconds = 3.0f;

    std::string _chickenCompletedParticle = UnitEffects::kChickenCompleted;

    ChickenController();

    // CHICKEN_SYSTEM; other sub-opcodes read nothing more. Throws the reader's errors.
    void ReceivedChickenPackets(vnet::PacketReader& reader);

protected:
    void InitializeInstance() override {}

private:
    ReceiverSet receivers_;
};

}  // namespace game
