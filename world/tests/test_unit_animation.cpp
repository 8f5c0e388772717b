// A player's animation: the weapon layer picked from what it holds, the layer cross-fade, and
// which strike events turn into hits.
#include <gtest/gtest.h>

#include "core/items/ItemData.h"
#include "engine/assets/Asset.h"
#include "world/looks/ItemModelShapes.h"
#include "world/looks/UnitAnimationController.h"
#include "world/looks/UnitArmorBehaviour.h"
#include "world/tests/WorldFixture.h"

namespace game::testing {
namespace {

ItemData Weapon(int kind, int id = 1) {
    auto base = std::make_shared<ItemBase>();
    base->Kind = kind;
    base->ItemID = id;
    ItemData item(base, std::make_shared<ItemExt>());
    item.ID = id;
    return item;
}

ItemModel Model(const char* shape) {
    return std::make_shared<engine::TemplateAsset>(std::string("m_") + shape,
                                                   nlohmann::json{{"template", shape}});
}

TEST(UnitAnimationLayersTest, EachItemKindIsHeldWithItsLayer) {
    struct Case {
        int kind;
        const char* layer;
    };
    for (const Case& c : {Case{10, "Dagger"}, Case{19, "Dagger"}, Case{52, "LongSpear"}, Case{42, "TwoClub"},
                          Case{185, "TwoClub"}, Case{32, "TwoAxe"}, Case{22, "TwoSword"}, Case{115, "Staff"},
                          Case{60, "Shield"}, Case{55, "Spear"}, Case{45, "Club"}, Case{35, "Axe"},
                          Case{25, "Sword"}, Case{70, "Bow-Normal"}, Case{71, "CrossBow"},
                          Case{0, "NoWeapon"}, Case{72, "NoWeapon"}, Case{99, "NoWeapon"}}) {
        EXPECT_STREQ(PlayerAnimationController::LayerForKind(c.kind), c.layer) << c.kind;
    }
}

class UnitAnimationTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        AddLocalPlayer(1);
        other = SpawnPlayer(20);
        ASSERT_NE(other, nullptr);
        animation = other->PlayerAnimationController();
        ASSERT_NE(animation, nullptr);
        Advance(0.5f);
    }
    PlayerBase* other = nullptr;
    PlayerAnimationController* animation = nullptr;
};

TEST_F(UnitAnimationTest, TheHandsPickTheLayerTheRightHandFirst) {
    EXPECT_EQ(animation->CurrentLayer(), "NoWeapon");
    const ItemData shield = Weapon(60, 160110000);
    other->UnitArmorBehaviour.EquipItem(HandType::LeftHand, Model(ItemModelShapes::kShield), &shield);
    EXPECT_EQ(animation->CurrentLayer(), "Shield") << "an empty right hand leaves the left hand's layer";
    const ItemData sword = Weapon(21, 120110000);
    other->UnitArmorBehaviour.EquipItem(HandType::RightHand, Model(ItemModelShapes::kBlade), &sword);
    EXPECT_EQ(animation->CurrentLayer(), "Sword");
    other->UnitArmorBehaviour.EquipItem(HandType::RightHand, nullptr, nullptr);
    other->UnitArmorBehaviour.EquipItem(HandType::LeftHand, nullptr, nullptr);
    EXPECT_EQ(animation->CurrentLayer(), "NoWeapon");
}

TEST_F(UnitAnimationTest, LayersCrossFadeWithFractionalWeightsAndTheCurrentLayerStartsNoFade) {
    EXPECT_FLOAT_EQ(animation->LayerWeight("NoWeapon"), 0.99f);
    animation->SwitchLayer("NoWeapon");
    EXPECT_FLOAT_EQ(animation->LayerWeight("NoWeapon"), 0.99f);

    animation->SwitchLayer("Sword");
    Step(0.075f);
    const float in = animation->LayerWeight("Sword");
    const float out = animation->LayerWeight("NoWeapon");
    EXPECT_GT(in, 0.1f);
    EXPECT_LT(in, 0.9f);
    EXPECT_GT(out, 0.1f) << "the weight going out is a fraction, not a whole number";
    EXPECT_LT(out, 0.9f);
    // A switch during the fade ends it first: the fading-out layer is gone at once.
    animation->SwitchLayer("Axe");
    EXPECT_FLOAT_EQ(animation->LayerWeight("NoWeapon"), 0.0f);
    Advance(0.3f);
    EXPECT_FLOAT_EQ(animation->LayerWeight("Axe"), 0.99f);
    EXPECT_FLOAT_EQ(animation->LayerWeight("Sword"), 0.0f);
}

TEST_F(UnitAnimationTest, OnlyASettledLayersStrikeOnATargetPlaysAHit) {
    Npc* wolf = SpawnNpc(30);
    ASSERT_NE(wolf, nullptr);
    struct Case {
        const char* what;
        const char* layer;
        const char* clip;
        float weight;
        bool target;
        bool hits;
    };
    const Case cases[] = {
        {"settled sword layer", "Sword", "attack01", 0.99f, true, true},
        {"a clip of the base layer", "Sword", "attack01", 1.0f, true, false},
        {"a layer still fading in", "Sword", "attack01", 0.5f, true, false},
        {"no target", "Sword", "attack01", 0.99f, false, false},
        {"a magic clip", "Sword", "Magic_attack", 0.99f, true, false},
        {"a punch with a weapon", "Sword", "punch01", 0.99f, true, false},
        {"a punch without one", "NoWeapon", "punch01", 0.99f, true, true},
        {"a staff", "Staff", "attack01", 0.99f, true, false},
        {"a bow", "Bow-Normal", "attack01", 0.99f, true, false},
    };
    for (const Case& c : cases) {
        animation->SwitchLayer(c.layer);
        Advance(0.3f);
        other->SetSelectedTarget(c.target ? wolf : nullptr);
        const int before = animation->strikesPlayed;
        animation->Strike(c.clip, c.weight, true);
        EXPECT_EQ(animation->strikesPlayed - before, c.hits ? 1 : 0) << c.what;
    }
}

}  // namespace
}  // namespace game::testing
