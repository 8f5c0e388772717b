// The exchange windows on the game screen: the item exchange opened from a bag item's tooltip, the
// combination and chaotic generator windows opened by their NPCs, and the bag's cross exchange, each
// with its own bag widgets. Built hidden under the in-game interface.
#pragma once

#include "engine/GameObject.h"

namespace game {

class UIItemExchangeController;

// The NPC types whose talk opens an exchange window.
struct ExchangeNpcTypes {
    static constexpr int kCombination = 41;
    static constexpr int kChaoticGenerator = 42;
};

struct ExchangeParts {
    UIItemExchangeController* exchange = nullptr;
};

ExchangeParts BuildItemExchanges(engine::GameObject& interfaceRoot);

}  // namespace game
