// The character a character screen shows, on the model object its scene's
// template builds: who it is and what it wears. The world's player looks
// dress the model through UICharacterSelectSceneController::UpdateSkins;
// without them only the race is settled from nation and class.
#pragma once

#include <cstdint>
#include <map>

#include "engine/Component.h"

namespace game {

class CharacterModel : public engine::Component {
public:
    uint8_t bNation = 0;
    uint8_t bRace = 0;
    uint8_t bClass = 0;
    uint8_t bLevel = 0;
    // Equipment slot -> item id.
    std::map<int, int> EquippedItems;
};

}  // namespace game
