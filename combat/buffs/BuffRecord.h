// One buff or debuff the server reports on the local player, as the buff bar counts it down.
#pragma once

#include <cstdint>

namespace game {

struct BuffRecord {
    int32_t SkillID = 0;
    int32_t BuffType = 0;
    // When false the icon shows its passive overlay.
    bool IsActive = false;
    // An own buff the player may cancel; only these answer a question by type.
    bool IsBuff = false;
    float RemainingTime = 0.0f;
    float Duration = 0.0f;
    bool DurationMultiplied = false;
};

}  // namespace game
