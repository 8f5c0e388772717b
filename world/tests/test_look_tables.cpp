// The costume and grade tables: merged keys, lookups that miss, and the part a grade model's
// name gives.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "world/looks/ArmorGradeController.h"
#include "world/looks/CospreArmorsController.h"

namespace game {
namespace {

// Checks the two look tables: costume pieces by name, nation and race, and grade models by body,
// grade and part. Both hold models made here with nothing but a name, because a grade model's part
// is read from its name. The tables are filled first, then the world or the object is set going,
// and lookups follow; a lookup that misses gives null or an empty model.
ItemModel Model(const std::string& name) {
    return std::make_shared<engine::TemplateAsset>(name, nlohmann::json::object());
}

TEST(LookTablesTest, CostumePiecesAreFoundUnderTheirNationAndRace) {
    engine::Engine world;
    auto* holder = engine::GameObject::Create("costumes");
    // Kept inactive while the tables are filled, so the component starts with its records in
    // place.
    holder->SetActive(false);
    auto* costumes = holder->AddComponent<CospreArmorsController>();
    costumes->CospreDatasRM["traveller"] = CospreDatas{{Model("coat"), Model("hood")}};
    costumes->CospreDatasAT["traveller"] = CospreDatas{{Model("cloak")}};
    holder->SetActive(true);
    const auto* rogue = costumes->GetCospreObjects("traveller", 2, 2);
    ASSERT_NE(rogue, nullptr);
    // Two pieces show that nation 2 was served from `CospreDatasRM`, as the other table's record
    // has only one.
    EXPECT_EQ(rogue->size(), 2u);
    ASSERT_NE(costumes->GetCospreObjects("traveller", 1, 1), nullptr);
    EXPECT_EQ(costumes->GetCospreObjects("traveller", 2, 3), nullptr);
    EXPECT_EQ(costumes->GetCospreObjects("unknown", 2, 2), nullptr);
}

TEST(LookTablesTest, GradeModelsAreFoundByBodyGradeAndThePartTheirNameEndsWith) {
    struct Case {
        const char* name;
        ArmorPartType part;
    };
    // The number in the name decides: 10 to 50 give the five parts in turn. An unlisted 60 and a
    // name without numbers both fall back to the pauldron.
    for (const Case& c :
         {Case{"plate_10_0", ArmorPartType::PAULDRON}, Case{"plate_20_1", ArmorPartType::PAD},
          Case{"plate_30_1", ArmorPartType::HELMET}, Case{"plate_40_0", ArmorPartType::GAUNTLET},
          Case{"plate_50_1", ArmorPartType::BOOTS}, Case{"plate_60_1", ArmorPartType::PAULDRON},
          Case{"plate", ArmorPartType::PAULDRON}}) {
        EXPECT_EQ(ArmorGradeController::PartOfName(c.name), c.part) << c.name;
    }

    engine::Engine world;
    auto* grades = engine::GameObject::Create("grades")->AddComponent<ArmorGradeController>();
    grades->AddGradeArmors(ClassRaceType::NATION2_ROGUE_MALE, 3, {Model("old_30_1"), Model("pad_20_0")});
    // Same body and grade as the record before, with another helmet model, so one of the two has
    // to give way.
    grades->AddGradeArmors(ClassRaceType::NATION2_ROGUE_MALE, 3, {Model("new_30_0")});
    world.Step(0.02f);
    const ItemModel helmet =
        grades->GetArmorPrefab(ClassRaceType::NATION2_ROGUE_MALE, 3, ArmorPartType::HELMET);
    ASSERT_TRUE(helmet);
    EXPECT_EQ(helmet->Name(), "new_30_0") << "the later record of the same keys wins";
    // Each lookup misses by one key: the part, then the grade, then the body.
    EXPECT_FALSE(grades->GetArmorPrefab(ClassRaceType::NATION2_ROGUE_MALE, 3, ArmorPartType::BOOTS));
    EXPECT_FALSE(grades->GetArmorPrefab(ClassRaceType::NATION2_ROGUE_MALE, 4, ArmorPartType::HELMET));
    EXPECT_FALSE(grades->GetArmorPrefab(ClassRaceType::NATION1_WARRIOR, 3, ArmorPartType::HELMET));
}

}  // namespace
}  // namespace game
