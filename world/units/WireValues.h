// Reading world values from unit packets: positions and speeds must be
// finite (a NaN position would make a unit vanish and poison every distance
// computed against it), so a record carrying one is refused as a whole.
#pragma once

#include <cmath>

#include "engine/Math.h"
#include "net/PacketErrors.h"
#include "net/PacketReader.h"

namespace game {

inline float ReadFinite(vnet::PacketReader& reader) {
    const float value = reader.ReadFloat();
    if (!std::isfinite(value)) {
        throw vnet::ProtocolError("a unit value is not a finite number");
    }
    return value;
}

inline engine::Vector3 ReadPosition(vnet::PacketReader& reader) {
    const float x = ReadFinite(reader);
    const float y = ReadFinite(reader);
    const float z = ReadFinite(reader);
    return {x, y, z};
}

}  // namespace game
