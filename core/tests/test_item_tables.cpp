// The item tables: loading, composing and caching items by full id, icons,
// set bonuses, placements of equipment models and the server's price update.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/items/ItemsController.h"
#include "core/services/StartScreenEvents.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "net/CompressDecompressController.h"
#include "net/PacketErrors.h"
#include "platform/tests/TempFolder.h"

namespace {

using game::ItemsController;
using nlohmann::json;

std::vector<std::uint8_t> TinyPng() {
    return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
            'R',  0,   0,   0,   4,    0,    0,    0,    4, 8, 6, 0,  0,   0};
}

class ItemTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        bases = json::array({
            {{"ItemID", 120110000},
             {"ExtID", 1},
             {"Name", "Warrior|&|s Blade"},
             {"IconID", "icon_sword"},
             {"Kind", 21},
             {"Attack", 10},
             {"BuyPrice", 1200},
             {"SellPrice", 0}},
            {{"ItemID", 210110000}, {"ExtID", 2}, {"Name", "Cap"}, {"IconID", "icon_cap"}, {"Kind", 210}},
            {{"ItemID", 389010000},
             {"ExtID", 0},
             {"Name", "Potion"},
             {"IconID", "icon_potion"},
             {"SkillID", 490010}},
            {{"ItemID", 999999000}, {"ExtID", 1}, {"Name", "Peak"}, {"Kind", 21}},
        });
        exts = json::array({
            {{"ExtGroupID", 1}, {"ExtID", 0}, {"ItemType", 5}},
            {{"ExtGroupID", 1}, {"ExtID", 7}, {"ItemType", 5}, {"Damage", 5}, {"IconID", "icon_sword_7"}},
            {{"ExtGroupID", 2}, {"ExtID", 2}, {"ItemType", 1}, {"IconID", "x"}},
            {{"ExtGroupID", 0}, {"ExtID", 0}},
            {{"ExtGroupID", 1}, {"ExtID", 1001}, {"ItemType", 12}, {"strName", "Top|&|s"}},
        });
        sets = json::array({
            {{"SetIndex", 210110002}, {"SetName", "Leather Set"}, {"ACBonus", 5}, {"NPBonus", 200}},
            {{"SetIndex", 210110002}, {"SetName", "Second"}},
        });
        texts.clear();
        Publish();
        sprites = {"icon_sword", "icon_cap", "icon_sword_7"};
        ItemsController::SetContentSource(game::ItemContentSource{
            [this](const std::string& bundle,
                   const std::string& asset) -> std::shared_ptr<engine::TextAsset> {
                auto it = texts.find(bundle + "/" + asset);
                if (it == texts.end()) {
                    return nullptr;
                }
                return std::make_shared<engine::TextAsset>(engine::AssetKind::Table, asset, it->second);
            },
            [this](const std::string& bundle)
                -> std::optional<std::vector<std::shared_ptr<engine::SpriteAsset>>> {
                if (bundle != ItemsController::kIconBundle) {
                    return std::nullopt;
                }
                std::vector<std::shared_ptr<engine::SpriteAsset>> out;
                for (const auto& name : sprites) {
                    out.push_back(std::make_shared<engine::SpriteAsset>(name, TinyPng()));
                }
                return out;
            }});
        engine = std::make_unique<engine::Engine>();
        items = engine::GameObject::Create("items")->AddComponent<ItemsController>();
    }

    void TearDown() override {
        engine.reset();
        ItemsController::SetContentSource({});
    }

    void Publish() {
        texts["gameminidata/item_org_us.tbl"] = bases.dump();
        texts["gameminidata/item_org_ext.tbl"] = exts.dump();
        texts["gameminidata/setitemDatas"] = sets.dump();
    }

    static std::vector<std::uint8_t> PriceUpdate(
        const std::vector<std::pair<std::int32_t, std::vector<std::pair<std::int32_t, std::uint8_t>>>>&
            groups,
        int cut = 0) {
        std::vector<std::uint8_t> block;
        auto put = [](std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i)
                out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        };
        put(block, static_cast<std::uint32_t>(groups.size()), 2);
        for (const auto& [price, entries] : groups) {
            put(block, static_cast<std::uint32_t>(price), 4);
            put(block, static_cast<std::uint32_t>(entries.size()), 2);
            for (const auto& [id, code] : entries) {
                put(block, static_cast<std::uint32_t>(id), 4);
                put(block, code, 1);
            }
        }
        block.resize(block.size() - cut);
        auto packed = vnet::CompressDecompressController::Compress(block);
        std::vector<std::uint8_t> payload;
        put(payload, static_cast<std::uint32_t>(packed.size()), 4);
        payload.insert(payload.end(), packed.begin(), packed.end());
        return payload;
    }

public:
    json bases, exts, sets;
    std::map<std::string, std::string> texts;

protected:
    std::vector<std::string> sprites;
    std::unique_ptr<engine::Engine> engine;
    ItemsController* items = nullptr;
};

TEST_F(ItemTablesTest, ComposesItemsFromBaseAndExtensionRows) {
    items->LoadAllItems();
    auto sword = items->GetItem(120110007);
    ASSERT_TRUE(sword);
    EXPECT_EQ(sword->ID, 120110007);
    EXPECT_EQ(sword->Attack, 15);
    EXPECT_EQ(sword->Name, "Warrior's Blade(+7)") << "apostrophes are restored and the level appended";
    EXPECT_EQ(items->GetItem(120110000)->Name, "Warrior's Blade(+0)");
    auto top = items->GetItem(1000000001);
    ASSERT_TRUE(top) << "from 1000000001 on the extension part is 1000 more";
    EXPECT_EQ(top->ItemBase->ItemID, 999999000);
    EXPECT_EQ(top->Name, "Top's");
    EXPECT_FALSE(items->GetItem(999999999)) << "below it, base 999999000 with extension 999";
    EXPECT_EQ(items->_itemBases.size(), 4u);
    ASSERT_EQ(items->_itemExts.size(), 3u);
    EXPECT_EQ(items->_itemExts[0]->ExtID, 1) << "groups keep the order of first appearance";
    EXPECT_EQ(items->_itemExts[1]->ExtID, 2);
    EXPECT_EQ(items->_itemExts[2]->ExtID, 0);
    EXPECT_EQ(items->_itemExts[0]->ItemExts.size(), 3u);
    EXPECT_TRUE(items->GetItemExtData(1, 1001));
    EXPECT_FALSE(items->GetItemExtData(1, 2));
    EXPECT_FALSE(items->GetItemExtData(9, 0));
    EXPECT_TRUE(items->GetItemBase(389010000));
    EXPECT_FALSE(items->GetItemBase(389010001));
}

TEST_F(ItemTablesTest, MissingIdsAreNoneAndStayNoneUntilTheNextLoad) {
    items->LoadAllItems();
    struct Case {
        std::int32_t id;
        const char* why;
    } cases[] = {
        {0, "zero"},
        {120110003, "no such extension"},
        {888888000, "no such base"},
        {-5, "negative"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(items->GetItem(c.id)) << c.why;
    }
    EXPECT_EQ(items->_itemDatasDic.count(0), 0u) << "0 is never cached";
    EXPECT_EQ(items->_itemDatasDic.count(120110003), 1u);

    exts.push_back({{"ExtGroupID", 1}, {"ExtID", 3}, {"ItemType", 5}});
    Publish();
    EXPECT_FALSE(items->GetItem(120110003)) << "the cached none holds until the tables load again";
    items->LoadAllItems();
    EXPECT_TRUE(items->GetItem(120110003));
}

TEST_F(ItemTablesTest, CachedItemIsSharedUntilReload) {
    items->LoadAllItems();
    auto first = items->GetItem(120110007);
    EXPECT_EQ(items->GetItem(120110007), first);
    items->LoadAllItems();
    auto second = items->GetItem(120110007);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(first->Name, second->Name) << "the earlier object stays valid for its holder";
    EXPECT_EQ(items->_itemDatasTest.size(), 2u);
}

TEST_F(ItemTablesTest, SetBonusesAttachByFullIdAndTheFirstRowWins) {
    items->LoadAllItems();
    auto cap = items->GetItem(210110002);
    ASSERT_TRUE(cap);
    ASSERT_TRUE(cap->SetItemData);
    EXPECT_EQ(cap->SetItemData->SetName, "Leather Set");
    EXPECT_EQ(cap->SetItemData->ACBonus, 5);
    EXPECT_EQ(cap->SetItemData->NPBonus, 200);
    EXPECT_FALSE(items->GetItem(120110007)->SetItemData);
}

TEST_F(ItemTablesTest, IconsComeFromTheExtensionWhenItNamesOne) {
    game::StartScreenEvents::OnSampleSceneLoading().Raise();
    items->LoadAllItems();
    struct Case {
        std::int32_t id;
        const char* icon;
    } cases[] = {{120110007, "icon_sword_7"},
                 {120110000, "icon_sword"},
                 {210110002, "icon_cap"},
                 {389010000, nullptr}};
    for (const auto& c : cases) {
        auto item = items->GetItem(c.id);
        ASSERT_TRUE(item) << c.id;
        if (c.icon) {
            ASSERT_TRUE(item->Icon) << c.id;
            EXPECT_EQ(item->Icon->name(), c.icon);
        } else {
            EXPECT_FALSE(item->Icon) << "a missing icon leaves the item without one";
        }
    }
    EXPECT_FALSE(items->GetItemIcon("nope"));
}

TEST_F(ItemTablesTest, FrameArtFromTheFirstMatchingFilter) {
    auto frame = engine::ui::Sprite::FromPng("frame_weapon", TinyPng());
    auto frame2 = engine::ui::Sprite::FromPng("frame_any", TinyPng());
    game::ItemFrameFilter weapons;
    weapons._filterEquipType = game::FilterEquipType::WEAPON;
    weapons.FrameSprite = frame;
    game::ItemFrameFilter anything;
    anything._filterItemName = "C";
    anything.FrameSprite = frame2;
    items->FrameFilters = {weapons, anything};
    items->LoadAllItems();
    EXPECT_EQ(items->GetItem(120110007)->Frame, frame);
    EXPECT_EQ(items->GetItem(210110002)->Frame, frame2);
    EXPECT_FALSE(items->GetItem(389010000)->Frame);
}

TEST_F(ItemTablesTest, BadTablesStopTheLoadAndKeepThePreviousTables) {
    items->LoadAllItems();
    auto before = items->GetItem(120110007);
    using Damage = std::function<void(ItemTablesTest&)>;
    struct Case {
        const char* what;
        Damage rows;   // applied to the rows before they are written out
        Damage texts;  // applied to the written texts
    } cases[] = {
        {"duplicate base id",
         [](ItemTablesTest& t) {
             t.bases.push_back({{"ItemID", 120110000}});
         },
         {}},
        {"duplicate extension in a group",
         [](ItemTablesTest& t) {
             t.exts.push_back({{"ExtGroupID", 2}, {"ExtID", 2}});
         },
         {}},
        {"wrong type", [](ItemTablesTest& t) { t.bases[0]["Kind"] = "sword"; }, {}},
        {"number out of range", [](ItemTablesTest& t) { t.sets[0]["ACBonus"] = 40000; }, {}},
        {"malformed JSON", {}, [](ItemTablesTest& t) { t.texts["gameminidata/item_org_ext.tbl"] = "[{"; }},
        {"not a list", {}, [](ItemTablesTest& t) { t.texts["gameminidata/setitemDatas"] = "{}"; }},
        {"missing table", {}, [](ItemTablesTest& t) { t.texts.erase("gameminidata/setitemDatas"); }},
    };
    const json savedBases = bases, savedExts = exts, savedSets = sets;
    for (const auto& c : cases) {
        if (c.rows)
            c.rows(*this);
        Publish();
        if (c.texts)
            c.texts(*this);
        EXPECT_THROW(items->LoadAllItems(), game::ItemTableError) << c.what;
        EXPECT_EQ(items->GetItem(120110007), before) << c.what << ": the earlier tables and cache stay";
        EXPECT_EQ(items->_itemBases.size(), 4u) << c.what;
        bases = savedBases;
        exts = savedExts;
        sets = savedSets;
        Publish();
    }
    items->LoadAllItems();
    EXPECT_TRUE(items->GetItem(120110007));
}

TEST_F(ItemTablesTest, WithoutContentTheLoadFails) {
    ItemsController::SetContentSource({});
    EXPECT_THROW(items->LoadAllItems(), game::ItemTableError);
}

TEST_F(ItemTablesTest, PriceUpdateReplacesBasePricesAndComposedItemsFollow) {
    items->LoadAllItems();
    auto sword = items->GetItem(120110007);
    ASSERT_EQ(sword->GetSellPrice(false), 200);
    auto payload = PriceUpdate(
        {{5000, {{120110000, 147}, {777000000, 2}, {210110000, 2}}}, {0, {}}, {8000, {{120110000, 2}}}});
    vnet::PacketReader reader(payload, false);
    items->ReceivedItemBaseUpdatePackets(reader);
    EXPECT_EQ(items->GetItemBase(120110000)->BuyPrice, 8000) << "the later group wins";
    EXPECT_EQ(items->GetItemBase(120110000)->SellPrice, 2);
    EXPECT_EQ(items->GetItemBase(210110000)->BuyPrice, 5000);
    EXPECT_EQ(items->GetItemBase(389010000)->BuyPrice, 0) << "unnamed bases keep their price";
    EXPECT_EQ(sword->GetSellPrice(false), 2000) << "composed items share their base row";
}

TEST_F(ItemTablesTest, DamagedPriceUpdateChangesNothing) {
    items->LoadAllItems();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> payload;
    } cases[] = {
        {"block cut short", PriceUpdate({{5000, {{120110000, 147}}}, {6000, {{210110000, 2}}}}, 3)},
        {"length beyond the payload", {0xFF, 0x00, 0x00, 0x00, 1, 2, 3}},
        {"negative length", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"not gzip", {3, 0, 0, 0, 1, 2, 3}},
        {"no length", {1, 0}},
    };
    for (const auto& c : cases) {
        vnet::PacketReader reader(c.payload, false);
        EXPECT_THROW(items->ReceivedItemBaseUpdatePackets(reader), vnet::ProtocolError) << c.what;
        EXPECT_EQ(items->GetItemBase(120110000)->BuyPrice, 1200) << c.what;
        EXPECT_EQ(items->GetItemBase(120110000)->SellPrice, 0) << c.what;
    }
}

TEST_F(ItemTablesTest, HugeGroupCountsAreRefusedBeforeReading) {
    items->LoadAllItems();
    std::vector<std::uint8_t> block = {1, 0, 0x10, 0x27, 0, 0, 0xFF, 0x7F, 0x00, 0x10, 0x29, 0x07, 147};
    auto packed = vnet::CompressDecompressController::Compress(block);
    std::vector<std::uint8_t> payload = {static_cast<std::uint8_t>(packed.size()), 0, 0, 0};
    payload.insert(payload.end(), packed.begin(), packed.end());
    vnet::PacketReader reader(payload, false);
    EXPECT_THROW(items->ReceivedItemBaseUpdatePackets(reader), vnet::ProtocolError);
}

class ItemPlacementTest : public ItemTablesTest {
protected:
    game::ItemPacks Pack() {
        json rows = json::array({
            {{"Nation", 1},
             {"bClass", 2},
             {"Race", 3},
             {"WeaponParent", "hand_r"},
             {"WeaponPrefab", "sword_a"},
             {"LocalPosition", {{"x", 1}, {"y", 2}, {"z", 3}}}},
            {{"Nation", 1},
             {"bClass", 2},
             {"Race", 3},
             {"WeaponParent", "hand_r"},
             {"WeaponPrefab", "no_item"},
             {"LocalPosition", {{"x", 9}, {"y", 9}, {"z", 9}}}},
            {{"Nation", 2},
             {"bClass", 2},
             {"Race", 13},
             {"WeaponParent", "back"},
             {"WeaponPrefab", "sword_a"},
             {"LocalScale", {{"x", 2}, {"y", 2}, {"z", 2}}}},
        });
        return game::ItemPacks::FromJson({
            {"PackName", "testpack"},
            {"Items", json::array({{{"name", "2_0301_01_1"}, {"template", "cap_model"}},
                                   {{"name", "2_0301_01_1"}, {"template", "second_cap"}},
                                   {{"name", "sword_a"}}})},
            {"EquipmentRotPosDatas", rows.dump()},
            {"EquipmentRotPosDataMasks", json::array({{{"SourceKey", "1_2_4"}, {"DestKey", "1_2_3"}}})},
        });
    }
};

TEST_F(ItemPlacementTest, LookupsByBodyKeyWithRedirectsAndFallback) {
    items->LoadItemModel(Pack());
    struct Case {
        const char* object;
        const char* parent;
        std::int32_t nation, bClass, race;
        float expectedX;  // NaN: none
    } cases[] = {
        {"sword_a", "hand_r", 1, 2, 3, 1.0f},  {"axe_b", "hand_r", 1, 2, 3, 9.0f},
        {"axe_b", "hand_r", 1, 2, 4, 9.0f},    {"sword_a", "hand_r", 1, 2, 4, 1.0f},
        {"sword_a", "hand_l", 1, 2, 3, -1.0f}, {"sword_a", "hand_r", 2, 2, 3, -1.0f},
    };
    for (const auto& c : cases) {
        const auto* row = items->GetUserEquipmentRotPos(c.object, c.parent, c.nation, c.bClass, c.race);
        if (c.expectedX < 0) {
            EXPECT_EQ(row, nullptr) << c.object << " on " << c.parent << " of " << c.race;
        } else {
            ASSERT_NE(row, nullptr) << c.object << " on " << c.parent << " of " << c.race;
            EXPECT_FLOAT_EQ(row->LocalPosition.x, c.expectedX);
        }
    }
    const auto* back = items->GetUserEquipmentRotPos("sword_a", "back", 2, 2, 13);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->LocalScale.Get(), (engine::Vector3{2, 2, 2}));
    EXPECT_FLOAT_EQ(back->LocalRotation.w, 1.0f) << "a row without rotation keeps the identity";
}

TEST_F(ItemPlacementTest, ModelsByNameFirstKeptAndFoundThroughItems) {
    items->LoadItemModel(Pack());
    ASSERT_EQ(items->ItemModelsDictionary().size(), 2u);
    EXPECT_EQ(items->ItemModelsDictionary().at("2_0301_01_1")->TemplateName(), "cap_model");
    bases[1]["ModelID"] = "2_{raceID}01_01_1";
    Publish();
    items->LoadAllItems();
    auto cap = items->GetItem(210110002);
    ASSERT_TRUE(cap->GetModelObject(1, 3));
    EXPECT_EQ(cap->GetModelObject(1, 3)->TemplateName(), "cap_model");
    EXPECT_FALSE(cap->GetModelObject(2, 3)) << "nation 2 looks for race 13";
}

TEST_F(ItemPlacementTest, BadPacksAreRefusedAndTheInstalledPackStays) {
    items->LoadItemModel(Pack());
    struct Case {
        const char* what;
        std::function<void(game::ItemPacks&)> damage;
    } cases[] = {
        {"malformed placements", [](game::ItemPacks& p) { p.EquipmentRotPosDatas = "[{"; }},
        {"duplicate placement",
         [](game::ItemPacks& p) {
             auto rows = json::parse(p.EquipmentRotPosDatas);
             rows.push_back(rows[0]);
             p.EquipmentRotPosDatas = rows.dump();
         }},
        {"duplicate redirect",
         [](game::ItemPacks& p) {
             p.EquipmentRotPosDataMasks.push_back({"1_2_4", "9_9_9"});
         }},
    };
    for (const auto& c : cases) {
        auto pack = Pack();
        pack.Items.clear();
        c.damage(pack);
        EXPECT_THROW(items->LoadItemModel(pack), game::ItemTableError) << c.what;
        EXPECT_EQ(items->ItemModelsDictionary().size(), 2u) << c.what;
        EXPECT_NE(items->GetUserEquipmentRotPos("sword_a", "hand_r", 1, 2, 4), nullptr) << c.what;
    }
}

TEST_F(ItemPlacementTest, StoredPackIsTheDefaultPackWhenUnset) {
    EXPECT_FALSE(items->LoadStoredItemPack()) << "no pack in the content";
    texts["defaultitempack/defaultitempack"] =
        json{{"PackName", "defaultitempack"},
             {"EquipmentRotPosDatas",
              json::array({{{"Nation", 1}, {"WeaponParent", "p"}, {"WeaponPrefab", "o"}}})}}
            .dump();
    EXPECT_TRUE(items->LoadStoredItemPack());
    EXPECT_NE(items->GetUserEquipmentRotPos("o", "p", 1, 0, 0), nullptr);
}

class StoredItemPackTest : public ItemPlacementTest {
protected:
    void SetUp() override {
        engine::Paths::SetDataFolder(data.Path());
        engine::Settings::CloseDefault();
        ItemPlacementTest::SetUp();
        for (const char* pack : {"defaultitempack", "winterpack"}) {
            texts[std::string(pack) + "/" + pack] =
                json{{"PackName", pack},
                     {"EquipmentRotPosDatas",
                      json::array({{{"Nation", 1}, {"WeaponParent", "p"}, {"WeaponPrefab", pack}}})}}
                    .dump();
        }
    }
    void TearDown() override {
        ItemPlacementTest::TearDown();
        engine::Settings::CloseDefault();
        engine::Paths::SetDataFolder({});
    }
    platform::testing::TempFolder data;
};

TEST_F(StoredItemPackTest, PackNamedByTheSettingOrTheDefaultWithoutWritingIt) {
    struct Case {
        std::optional<std::string> stored;
        bool loads;
        const char* placement;
    } cases[] = {
        {std::nullopt, true, "defaultitempack"},
        {"winterpack", true, "winterpack"},
        {"nosuchpack", false, nullptr},
    };
    for (const auto& c : cases) {
        auto& settings = engine::Settings::Default();
        settings.DeleteAll();
        if (c.stored) {
            settings.SetString(ItemsController::kItemPackSetting, *c.stored);
        }
        items->EquipmentRotPosDatas.clear();
        EXPECT_EQ(items->LoadStoredItemPack(), c.loads) << c.stored.value_or("(unset)");
        if (c.placement) {
            EXPECT_NE(items->GetUserEquipmentRotPos(c.placement, "p", 1, 0, 0), nullptr) << c.placement;
        }
        EXPECT_EQ(settings.HasKey(ItemsController::kItemPackSetting), c.stored.has_value())
            << "the default is not written back";
    }
}

}  // namespace
