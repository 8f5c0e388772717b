// The exchange windows on the game screen: the item exchange opened from a bag item's tooltip, the
// combination and chaotic generator windows opened by their NPCs, and the bag's cross exchange, each
// with its own bag widgets. Built hidden under the in-game interface.
#pragma once

#include "engine/GameObject.h"

namespace game {

class UIChaoticGeneratorController;
class UICrossExchangeController;
class UIItemExchangeController;
class UIShojinController;

// The NPC types whose talk opens an exchange window.
struct ExchangeNpcTypes {
    static constexpr int kCombination = 41;
    static constexpr int kChaoticGenerator = 42;
};

struct ExchangeParts {
    UIItemExchangeController* exchange = nullptr;
    UIShojinController* combination = nullptr;
    UIChaoticGeneratorController* generator = nullptr;
    UICrossExchangeController* cross = nullptr;
};

// Builds the windows and puts the combination and generator windows into the NPC talk table under
// their NPCs' types.
ExchangeParts BuildItemExchanges(engine::GameObject& interfaceRoot);

}  // namespace game
