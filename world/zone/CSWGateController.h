// The castle gate of the siege zone: two doors on hinges that swing open or
// shut when the server says so. The zone's description places the gate.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "net/PacketReader.h"

namespace engine {
class Transform;
}

namespace game {

class CSWGateController : public engine::Component {
public:
    static constexpr float kSwingSeconds = 0.25f;

    engine::Handle<engine::GameObject> _leftDoor;
    engine::Handle<engine::GameObject> _rightDoor;
    engine::Vector3 _leftDoorOpenRotation{0.0f, -100.0f, 0.0f};
    engine::Vector3 _leftDoorCloseRotation{};
    engine::Vector3 _rightDoorOpenRotation{0.0f, 100.0f, 0.0f};
    engine::Vector3 _rightDoorCloseRotation{};

    // The gate state (opcode 260): the gate of the current scene, if it has one, swings.
    static void ReceivedGatePackets(vnet::PacketReader& reader);
    void GateStateChanged(bool open);

    // The gate of the zone's "CastleGate" entry ({"Center", "Width", "Height", "Euler", "Color"}),
    // shut; none when the zone has no gate or the entry is unusable.
    static CSWGateController* Build(const nlohmann::json& description);
};

}  // namespace game
