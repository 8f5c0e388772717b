// What a sealed-character item holds: name, stats, class, level, war points,
// coins and worn items, as the server reads them out of the item.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "account/character/seal/UICharacterSealItemSlot.h"
#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "net/PacketReader.h"

namespace engine::ui {
class Text;
}

namespace game {

class UICharacterSealInfo : public Singleton<UICharacterSealInfo> {
public:
    std::vector<engine::Handle<UICharacterSealItemSlot>> _items;
    engine::Handle<engine::ui::Text> _txtName;
    engine::Handle<engine::ui::Text> _txtStats;
    std::string strUserID;
    uint8_t bClass = 0;
    uint8_t bRace = 0;
    uint8_t bLevel = 0;
    int32_t iLoyalty = 0;
    int32_t iLoyaltyMonthly = 0;
    int32_t iCoins = 0;
    int64_t iExp = 0;
    std::array<uint8_t, 5> bStats{};
    std::array<uint8_t, 4> bSkillPoints{};

    // Reads CHARACTER_INFO (after the sub-opcode) and opens the window. A cut-off
    // payload throws before anything on screen changes.
    void ReceivedCharacterSealInfoPacket(vnet::PacketReader& reader);
    std::string StatsText() const;

protected:
    void InitializeInstance() override {}
};

}  // namespace game
