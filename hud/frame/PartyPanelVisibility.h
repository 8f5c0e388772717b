// Panels that cover the upper left (the command menu, the character information) put the
// party rows out of sight while they show, and back when they hide.
#pragma once

namespace game {

void SetPartyPanelVisible(bool visible);

}  // namespace game
