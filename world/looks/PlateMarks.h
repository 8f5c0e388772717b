// The small pictures a name plate shows beside a player's name (the newcomer
// bird, the party leader's crown, the rank star, the special clan's badge),
// painted once from shapes so the plates need no picture files.
#pragma once

#include "engine/ui/Sprite.h"

namespace game {

struct PlateMarks {
    static constexpr int kSize = 24;

    static engine::ui::SpritePtr Bird();
    static engine::ui::SpritePtr PartyLeader();
    // Rank 1 is gold, 2 silver, 3 bronze; any other rank a plain blue star.
    static engine::ui::SpritePtr Rank(int rank);
    static engine::ui::SpritePtr SpecialClan();
};

}  // namespace game
