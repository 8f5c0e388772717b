// The drop tables of the game data bundle ("dropList": which monster drops what, "dropGroupList":
// the items of each drop group) and the index the drop search builds from them: every monster with
// its item and group drops, the groups, and the names of the items any monster drops.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "core/items/ItemData.h"

namespace game {

struct DropListRow {
    std::int32_t NpcID = 0;
    std::string NpcName;
    std::string ZoneName;
    // Above 1000000 an item id, below it a drop group id; 1000000 itself is neither.
    std::int32_t DropID = 0;
    // Hundredths of a percent (10000 = 100 %).
    std::int16_t DropRate = 0;
    static constexpr auto SerialFields =
        std::tuple{&DropListRow::NpcID, &DropListRow::NpcName, &DropListRow::ZoneName, &DropListRow::DropID,
                   &DropListRow::DropRate};
};

struct DropGroupRow {
    std::int32_t GroupID = 0;
    std::int32_t ItemID = 0;
    static constexpr auto SerialFields = std::tuple{&DropGroupRow::GroupID, &DropGroupRow::ItemID};
};

struct DropEntry {
    std::int32_t ID = 0;
    std::int32_t Rate = 0;
    bool operator==(const DropEntry&) const = default;
};

struct MonsterDropData {
    std::int32_t NpcID = 0;
    std::string NpcName;
    std::string ZoneName;
    std::vector<DropEntry> ItemDrops;
    std::vector<DropEntry> GroupDrops;
};

struct DropIndex {
    static constexpr std::int32_t kItemIdFloor = 1000000;

    std::vector<MonsterDropData> monsters;
    std::map<std::int32_t, std::vector<DropGroupRow>> groups;
    std::map<std::int32_t, std::string> itemNames;

    // Reads one table block whole: a block that is cut short, runs on past its records or does not
    // start with its marker is refused (none) with a line naming the table; it never throws.
    template <class Row>
    static std::optional<std::vector<Row>> ReadTable(std::span<const std::uint8_t> bytes,
                                                     const std::string& name);

    // Joins the two tables; `lookup` finds an item's table entry (none for an unknown id).
    static DropIndex Build(const std::vector<DropListRow>& drops, const std::vector<DropGroupRow>& groups,
                           const std::function<ItemDataPtr(std::int32_t)>& lookup);
};

// The chance of a rate as the drop search writes it: "<color=yellow>%0.050" below 6,
// "<color=green>%0.3" above 30, "<color=white>%0.20" between (the tag is left open).
std::string GetStrDropRate(std::int32_t rate);

}  // namespace game
