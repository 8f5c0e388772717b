/*
 * Turns the raw bytes of the two drop tables into rows and joins those rows into one index in
 * memory. ReadTable handles one block at a time and gives back none for a damaged one, so its
 * caller decides what an absent table means. Build then merges the rows by monster and by group,
 * and looks up item names last, once it is known which items a monster can drop. GetStrDropRate
 * stands apart and only writes a stored rate as coloured text.
 */
#include "items/drops/DropTables.h"

#include <algorithm>
#include <tuple>

#include <fmt/format.h>

#include "core/data/SerializeDeserialize.h"
#include "engine/Log.h"
#include "net/PacketErrors.h"

namespace game {

template <class Row>
std::optional<std::vector<Row>> DropIndex::ReadTable(std::span<const std::uint8_t> bytes,
                                                     const std::string& name) {
    // Checked before the reader runs: a block under five bytes, or with a first byte other than 1,
    // never reaches it.
    if (bytes.size() < 5 || bytes[0] != 1) {
        engine::Log::Error(fmt::format("Drop table {} is damaged ({} bytes, no list marker); it is left out",
                                       name, bytes.size()));
        return std::nullopt;
    }
    try {
        std::vector<Row> rows = SerializeDeserialize::DeserializeList<Row>(bytes);
        // The reader stops quietly at the end of the data; a block that does not read back to exactly
        // its own bytes was cut short or carries more than its count says.
        if (SerializeDeserialize::Serialize(rows) != std::vector<std::uint8_t>(bytes.begin(), bytes.end())) {
            engine::Log::Error(
                fmt::format("Drop table {} is damaged ({} rows read from {} bytes); it is left out", name,
                            rows.size(), bytes.size()));
            return std::nullopt;
        }
        return rows;
    } catch (const vnet::ProtocolError& e) {
        engine::Log::Error(fmt::format("Drop table {} is damaged: {}; it is left out", name, e.what()));
        return std::nullopt;
    }
}

// The template's body is in this source file, so other files can link only against the row types
// instantiated here; a new row type needs its own line.
template std::optional<std::vector<DropListRow>> DropIndex::ReadTable<DropListRow>(
    std::span<const std::uint8_t>, const std::string&);
template std::optional<std::vector<DropGroupRow>> DropIndex::ReadTable<DropGroupRow>(
    std::span<const std::uint8_t>, const std::string&);

DropIndex DropIndex::Build(const std::vector<DropListRow>& drops, const std::vector<DropGroupRow>& groups,
                           const std::function<ItemDataPtr(std::int32_t)>& lookup) {
    DropIndex index;
    for (const DropGroupRow& row : groups) {
        index.groups[row.GroupID].push_back(row);
    }
    for (const DropListRow& row : drops) {
        // A monster is its name, id and zone together: the same NpcID in two zones makes two
        // entries, kept in order of first appearance.
        auto it =
            std::find_if(index.monsters.begin(), index.monsters.end(), [&row](const MonsterDropData& m) {
                return m.NpcName == row.NpcName && m.NpcID == row.NpcID && m.ZoneName == row.ZoneName;
            });
        if (it == index.monsters.end()) {
            index.monsters.push_back({row.NpcID, row.NpcName, row.ZoneName, {}, {}});
            // push_back may move the vector's storage, so the iterator is taken afresh.
            it = std::prev(index.monsters.end());
        }
        // A row with exactly 1000000 adds no drop, yet its monster already has its entry by now.
        if (row.DropID > kItemIdFloor) {
            it->ItemDrops.push_back({row.DropID, row.DropRate});
        } else if (row.DropID < kItemIdFloor) {
            it->GroupDrops.push_back({row.DropID, row.DropRate});
        }
    }
    auto name = [&](std::int32_t id) {
        if (ItemDataPtr item = lookup ? lookup(id) : nullptr) {
            index.itemNames[id] = item->Name;
        }
    };
    for (const MonsterDropData& m : index.monsters) {
        for (const DropEntry& drop : m.ItemDrops) {
            name(drop.ID);
        }
        for (const DropEntry& group : m.GroupDrops) {
            // A group id without rows names nothing, and find, unlike operator[], adds no empty
            // group for it.
            if (auto rows = index.groups.find(group.ID); rows != index.groups.end()) {
                for (const DropGroupRow& row : rows->second) {
                    name(row.ItemID);
                }
            }
        }
    }
    return index;
}

std::string GetStrDropRate(std::int32_t rate) {
    // Dividing as float keeps the fraction: 250 becomes 2.5 and is written green as %2.5. The
    // bounds 6 and 30 both stay white, as %0.06 and %0.30.
    const float percent = static_cast<float>(rate) / 10000.f * 100.f;
    if (rate < 6) {
        return fmt::format("<color=yellow>%{:.3f}", percent);
    }
    if (rate > 30) {
        return fmt::format("<color=green>%{:.1f}", percent);
    }
    return fmt::format("<color=white>%{:.2f}", percent);
}

}  // namespace game
