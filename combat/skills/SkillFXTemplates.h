// The effect templates the skill records name: hits, casting glows, bolts, ground rings, hand
// trails and arrow volleys, drawn as small coloured shapes.
#pragma once

namespace game {

struct SkillFXTemplates {
    static void Register();
};

}  // namespace game
