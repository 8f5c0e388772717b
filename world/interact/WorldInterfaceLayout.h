// The world's part of the game screen: the floating "Open" button over the thing the player
// stands at, the warp gate's destination window and the NPC talk replies. Built once with the
// in-game interface, so it outlives the zones.
#pragma once

#include "engine/GameObject.h"

namespace game {

class UIWarpController;

// The floating button, built first so that every panel of the screen covers it.
engine::GameObject* BuildWorldButton(engine::GameObject& interfaceRoot);
// The warp window and the talk replies, built over the rest of the screen.
UIWarpController* BuildWorldWindows(engine::GameObject& interfaceRoot);

}  // namespace game
