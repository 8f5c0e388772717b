/*
 * Decodes the payload that describes a sealed character, keeps the values in the singleton's
 * fields and shows them in the information window. The packet handler works in two stages: it
 * reads the whole payload into locals, then copies it to the fields, fills the item slots, writes
 * the texts and opens the window. StatsText builds its text from the fields, so the copy has to
 * come before it.
 */
#include "account/character/seal/UICharacterSealInfo.h"

#include <fmt/format.h>

#include "account/character/seal/UICharacterSealController.h"
#include "core/ui/window/UIWindow.h"
#include "core/utils/FormatUtility.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"

namespace game {

void UICharacterSealInfo::ReceivedCharacterSealInfoPacket(vnet::PacketReader& reader) {
    struct Values {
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
    } next;
    // The payload carries no field names, so these reads must keep the order in which the values
    // were written. Race, experience and skill points are stored as well, though StatsText does
    // not print them.
    next.strUserID = reader.ReadString();
    next.bClass = reader.ReadByte();
    next.bRace = reader.ReadByte();
    next.bLevel = reader.ReadByte();
    next.iLoyalty = reader.ReadInt();
    next.iLoyaltyMonthly = reader.ReadInt();
    next.iCoins = reader.ReadInt();
    next.iExp = reader.ReadLong();
    for (auto& stat : next.bStats) {
        stat = reader.ReadByte();
    }
    for (auto& points : next.bSkillPoints) {
        points = reader.ReadByte();
    }
    const uint8_t count = reader.ReadByte();
    std::vector<UserItemData> items;
    items.reserve(count);
    for (uint8_t i = 0; i < count; ++i) {
        // The byte index cannot wrap: with the largest count, 255, the last pass runs with i =
        // 254.
        UserItemData item(i);
        item.ItemID = reader.ReadInt();
        item.Count = reader.ReadShort();
        item.Durability = reader.ReadShort();
        item.iExpireTime = reader.ReadInt();
        items.push_back(item);
    }

    strUserID = next.strUserID;
    bClass = next.bClass;
    bRace = next.bRace;
    bLevel = next.bLevel;
    iLoyalty = next.iLoyalty;
    iLoyaltyMonthly = next.iLoyaltyMonthly;
    iCoins = next.iCoins;
    iExp = next.iExp;
    bStats = next.bStats;
    bSkillPoints = next.bSkillPoints;

    // Extra items are logged and not shown: with 5 items and 3 slots, items 3 and 4 have no place.
    if (items.size() > _items.size()) {
        engine::Log::Warning(
            fmt::format("Sealed character has {0} items; the window shows {1}", items.size(), _items.size()));
    }
    // Slots past the count are emptied so an earlier character's items never show as this one's.
    for (std::size_t i = 0; i < _items.size(); ++i) {
        UICharacterSealItemSlot* slot = _items[i].get();
        // An unset slot still uses up its index, so the items after it stay in their own slots.
        if (slot == nullptr) {
            continue;
        }
        if (i < items.size()) {
            slot->SetUserItem(items[i]);
        } else {
            slot->Clear();
        }
    }
    if (auto* text = _txtStats.get()) {
        text->SetText(StatsText());
    }
    if (auto* text = _txtName.get()) {
        text->SetText(strUserID);
    }
    if (UIWindow* window = gameObject().GetComponent<UIWindow>()) {
        window->Open();
    } else {
        gameObject().SetActive(true);
    }
}

std::string UICharacterSealInfo::StatsText() const {
    // bStats is printed in its stored order, so index 1 is the HP line and index 3 the MP line.
    // fmt prints a uint8_t as a number, not as a character.
    return fmt::format(
        "\r\nSTR   : {0}\r\nHP    : {1}\r\nDEX   : {2}\r\nMP    : {3}\r\nINT   : {4}\r\n\r\nJob   :  "
        "{5}\r\n\r\n"
        "Level : {6}\r\n\r\nWar Point    : {7}/{8}\r\n\r\nCoins : {9}\r\n",
        bStats[0], bStats[1], bStats[2], bStats[3], bStats[4],
        UICharacterSealController::GetClassTitle(bClass), bLevel, FormatUtility::FormatN0(iLoyalty),
        FormatUtility::FormatN0(iLoyaltyMonthly), FormatUtility::FormatN0(iCoins));
}

}  // namespace game
