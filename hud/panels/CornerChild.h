// Places a panel of the game screen from a corner (or an edge's middle) of its parent.
#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace game {

// A child placed from a corner of its parent: `anchor` is that corner (0 or 1 on each axis, 0.5 for
// an edge's middle); `offset` moves it from there.
engine::GameObject* MakeCornerChild(engine::GameObject& parent, const char* name, engine::Vector2 anchor,
                                    engine::Vector2 size, engine::Vector2 offset);

}  // namespace game
