// The world fixture with the game connection's dispatch edge, a small item table whose rows cover
// the wear rules (one- and two-handed weapons, shields, bows, armour, stacks, the durability kind,
// a store item, scrolls with and without a skill), the inventory built as the game screen builds
// it, and every payload the client sends recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game/GameController.h"
#include "core/items/ItemsController.h"
#include "core/services/InventoryService.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/events/EventSystem.h"
#include "items/inventory/InventoryHooks.h"
#include "items/inventory/InventoryLayout.h"
#include "items/inventory/UIInventoryController.h"
#include "items/tooltip/UIItemTooltipController.h"
#include "net/PacketWriter.h"
#include "netclient/GameClientController.h"
#include "world/support/GameSend.h"
#include "world/tests/WorldFixture.h"
#include "world/units/LocalPlayerServices.h"

namespace game::testing {

struct Sent {
    uint16_t opcode = 0;
    std::vector<uint8_t> bytes;
    vnet::PacketReader Reader() const { return vnet::PacketReader(bytes, true); }
};

// Keeps the log lines written while it lives.
class RecordedLogLines {
public:
    RecordedLogLines() {
        previous_ = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~RecordedLogLines() { engine::Log::SetSink(std::move(previous_)); }
    std::size_t Count(const std::string& part) const {
        std::size_t n = 0;
        for (const std::string& line : lines) {
            n += line.find(part) != std::string::npos;
        }
        return n;
    }
    std::vector<std::string> lines;

private:
    engine::Log::Sink previous_;
};

namespace items {
constexpr int32_t kDagger = 110000000;      // one-handed, either hand
constexpr int32_t kSword = 120000000;       // right hand only
constexpr int32_t kGreatsword = 122000000;  // two-handed, right hand
constexpr int32_t kShield = 160000000;      // left hand
constexpr int32_t kBow = 170000000;         // both hands, held left
constexpr int32_t kHelmet = 210000000;
constexpr int32_t kBoots = 230000000;
constexpr int32_t kPotion = 389000000;      // a stack
constexpr int32_t kArrows = 391000000;      // counted by durability
constexpr int32_t kCostume = 910000000;     // a store item with a set bonus
constexpr int32_t kHealScroll = 392000000;  // carries a skill
constexpr int32_t kMonsterStone = 900144000;
constexpr int32_t kNameScroll = 800032000;
constexpr int32_t kUnknown = 999000000;       // not in the table
constexpr int32_t kUpgradeBlade = 125000000;  // upgrade grades +0 to +9 in its last digit
constexpr int32_t kOldBlade = 126000000;
constexpr int32_t kNationScroll = 810096000;
constexpr int32_t kUpgradeScroll = 379021000;    // the item upgrade's scroll
constexpr int32_t kAccessoryScroll = 379159000;  // the accessory upgrade's scroll
constexpr int32_t kExtraScroll = 700009000;      // an extra material of both windows
constexpr int32_t kExtraMaterial = 700002000;    // an extra material of the item upgrade
constexpr int32_t kRing = 330110000;             // accessories
constexpr int32_t kOtherRing = 330120000;
constexpr int32_t kKnightBlade = 127000000;  // upgrade grades +0 to +9, an item of grade 7
constexpr int32_t kTrainingAxe = 128000000;  // upgrade grades +0 to +9, an item of grade 1
}  // namespace items

inline nlohmann::json ItemRow(int32_t id, const std::string& name, int kind, int equipSlot,
                              bool countable = false, int skill = 0) {
    return {{"ItemID", id},
            {"ExtID", 1},
            {"Name", name},
            {"IconID", "icon_" + std::to_string(id)},
            {"Kind", kind},
            {"EquipSlot", equipSlot},
            {"IsCountable", countable},
            {"SkillID", skill},
            {"Duration", 40},
            {"Attack", kind < 100 && kind > 0 ? 20 : 0},
            {"ReqStr", kind < 100 && kind > 0 ? 50 : 0}};
}

class ItemsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        LocalPlayerServices::Clear();
        InventoryHooks::Clear();
        GameController::Links = {};
        using namespace items;
        nlohmann::json bases = nlohmann::json::array({
            ItemRow(kDagger, "Dagger", 11, 0),
            ItemRow(kSword, "Sword", 21, 1),
            ItemRow(kGreatsword, "Greatsword", 22, 3),
            ItemRow(kShield, "Shield", 60, 2),
            ItemRow(kBow, "Bow", 70, 4),
            ItemRow(kHelmet, "Helmet", 210, 7),
            ItemRow(kBoots, "Boots", 230, 9),
            ItemRow(kPotion, "Potion", 0, 99, true),
            ItemRow(kArrows, "Arrows", 255, 99),
            ItemRow(kCostume, "Costume", 252, 105),
            ItemRow(kHealScroll, "Heal Scroll", 0, 99, true, 500100),
            ItemRow(kMonsterStone, "Monster Stone", 0, 99, true),
            ItemRow(kNameScroll, "Scroll of Identity", 0, 99),
            ItemRow(kNationScroll, "Nation Transfer", 0, 99, false, 500200),
            ItemRow(kUpgradeScroll, "Upgrade Scroll", 98, 15, true),
            ItemRow(kAccessoryScroll, "Accessory Upgrade Scroll", 98, 17, true),
            ItemRow(kExtraScroll, "Blessed Scroll", 0, 99, true),
            ItemRow(kExtraMaterial, "Trina's Piece", 0, 99, true),
            ItemRow(kRing, "Copper Ring", 93, 12),
            ItemRow(kOtherRing, "Silver Ring", 93, 12),
        });
        bases.push_back(ItemRow(kUpgradeBlade, "Holy Titan Blade", 21, 1));
        bases.back()["ExtID"] = 2;
        bases.push_back(ItemRow(kOldBlade, "Old Blade", 21, 1));
        bases.back()["ExtID"] = 2;
        bases.push_back(ItemRow(kKnightBlade, "Knight Blade", 21, 1));
        bases.back()["ExtID"] = 2;
        bases.back()["UpgradeType"] = 7;
        bases.push_back(ItemRow(kTrainingAxe, "Training Axe", 31, 0));
        bases.back()["ExtID"] = 2;
        bases.back()["UpgradeType"] = 1;
        nlohmann::json exts = nlohmann::json::array({{{"ExtGroupID", 1}, {"ExtID", 0}, {"ItemType", 0}}});
        for (int grade = 0; grade <= 9; ++grade) {
            exts.push_back({{"ExtGroupID", 2}, {"ExtID", grade}, {"ItemType", 5}});
        }
        nlohmann::json sets = nlohmann::json::array({{{"SetIndex", kCostume}, {"XPBonusPercent", 10}}});
        ItemsController::SetContentSource(ItemContentSource{
            [bases, exts, sets](const std::string&,
                                const std::string& asset) -> std::shared_ptr<engine::TextAsset> {
                const nlohmann::json& table = asset == ItemsController::kBaseTable  ? bases
                                              : asset == ItemsController::kExtTable ? exts
                                                                                    : sets;
                return std::make_shared<engine::TextAsset>(engine::AssetKind::Table, asset, table.dump());
            },
            [](const std::string&) {
                return std::optional<std::vector<std::shared_ptr<engine::SpriteAsset>>>{};
            }});
        itemTables = engine::GameObject::Create("items")->AddComponent<ItemsController>();
        itemTables->LoadAllItems();
        game = engine::GameObject::Create("game")->AddComponent<GameClientController>();
        GameSend::Tap = [this](vnet::PacketWriter& w) { sent.push_back({w.Opcode(), w.ToArray()}); };

        engine::GameObject* root = engine::GameObject::Create("GameInterface");
        {
            engine::Engine::BuildScope scope;
            engine::ui::MakeCanvas(*root, 10);
            parts = BuildInventory(*root);
        }
        bag = parts.inventory;
        tooltip = parts.tooltip;
        Step();
    }
    void TearDown() override {
        GameSend::Tap = nullptr;
        ItemsController::SetContentSource({});
        InventoryHooks::Clear();
        WorldTest::TearDown();
    }

    template <class... V>
    void Handle(uint16_t opcode, const V&... values) {
        vnet::PacketWriter w(opcode);
        (w.WriteObject(values), ...);
        const std::vector<uint8_t> bytes = w.ToArray();
        vnet::PacketReader r(bytes, true);
        game->HandlePacket(r);
    }
    // INVENTORY_SLOT_UPDATE for one slot.
    void SlotUpdate(int32_t slot, int32_t itemId, int16_t count = 1, int16_t durability = 0, uint8_t flag = 0,
                    int32_t expiry = 0, uint64_t serial = 0) {
        Handle(vnet::Packets::INVENTORY_SLOT_UPDATE, slot, itemId, count, durability, flag, expiry, serial);
    }
    // The list the own info brings: `count` records, the given slots filled with count 1.
    void GiveItems(const std::vector<std::pair<int32_t, int32_t>>& slots, int count = 50) {
        std::vector<UserItemData> list(static_cast<std::size_t>(count));
        for (const auto& [slot, id] : slots) {
            list[static_cast<std::size_t>(slot)].ItemID = id;
            list[static_cast<std::size_t>(slot)].Count = 1;
        }
        ASSERT_TRUE(LocalPlayerServices::SetUserItems);
        LocalPlayerServices::SetUserItems(list);
    }
    // Fills every bag slot that is still empty.
    void FillBag() {
        for (int32_t slot = UIInventoryController::kBagFirst; slot <= UIInventoryController::kBagLast;
             ++slot) {
            if (UserItemData* record = bag->GetUserItem(slot); record != nullptr && record->ItemID == 0) {
                record->ItemID = items::kPotion;
                record->Count = 1;
            }
        }
    }
    // The swaps sent, as (from, to); both containers are checked to be the bag.
    std::vector<std::pair<int32_t, int32_t>> Swaps() const {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const Sent& s : sent) {
            if (s.opcode != vnet::Packets::INVENTORY_SLOT_SWAP) {
                continue;
            }
            auto r = s.Reader();
            EXPECT_EQ(r.ReadInt(), 1);
            const int32_t from = r.ReadInt();
            EXPECT_EQ(r.ReadInt(), 1);
            out.emplace_back(from, r.ReadInt());
        }
        return out;
    }
    ItemDataPtr Item(int32_t id) { return itemTables->GetItem(id); }
    // The payloads sent with `opcode` whose first int (the sub-opcode) is `sub`.
    std::vector<Sent> SentOf(uint16_t opcode, int32_t sub) const {
        std::vector<Sent> out;
        for (const Sent& s : sent) {
            if (s.opcode == opcode && s.Reader().ReadInt() == sub) {
                out.push_back(s);
            }
        }
        return out;
    }

    ItemsController* itemTables = nullptr;
    GameClientController* game = nullptr;
    InventoryParts parts;
    UIInventoryController* bag = nullptr;
    UIItemTooltipController* tooltip = nullptr;
    std::vector<Sent> sent;
};

}  // namespace game::testing
