// Equipment on a player's body: armour over the body's own pieces, weapons by hand (shields on
// their points) with their element glow, costume pieces under the hide switches, the item cape, a
// clan cape as each onlooker sees it, and the effect points of a skeleton.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/items/ItemData.h"
#include "engine/assets/Asset.h"
#include "world/looks/CapeBehaviour.h"
#include "world/looks/EquippedCapeBehaviour.h"
#include "world/looks/ItemModelShapes.h"
#include "world/looks/UnitArmorBehaviour.h"
#include "world/looks/WeaponFXBehaviour.h"
#include "world/tests/WorldFixture.h"
#include "world/units/UnitTemplates.h"
#include "world/zone/ZoneSettings.h"

namespace game::testing {
namespace {

// Builds the asset in memory from a shape name: the name becomes "model_" plus the shape, and the
// JSON's template entry picks the shape to build.
ItemModel Model(const char* shape) {
    return std::make_shared<engine::TemplateAsset>(std::string("model_") + shape,
                                                   nlohmann::json{{"template", shape}});
}

// Each call makes its own base and extension, so two items never share data. The arguments are
// positional: Item(21, 0, 70, 0, 11) is kind 21, no effect id, 70 fire, no ice, item type 11.
ItemData Item(int kind, int fxId = 0, int fire = 0, int ice = 0, int itemType = 0) {
    auto base = std::make_shared<ItemBase>();
    base->Kind = kind;
    auto ext = std::make_shared<ItemExt>();
    ext->FXID = fxId;
    ext->DamageFire = fire;
    ext->DamageIce = ice;
    ext->ItemType = itemType;
    return ItemData(base, ext);
}

class EquipmentTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The switches are static and outlive a test, so one left on by an earlier test would hide
        // pieces here.
        UnitArmorBehaviour::HideAllWings = false;
        UnitArmorBehaviour::HideAllPathos = false;
        UnitArmorBehaviour::HideAllFairy = false;
        WeaponFXBehaviour::HideWeaponFX = false;
        me = AddLocalPlayer(1);
        // The tests mostly dress this second player, so they check what the local player sees of
        // somebody else. The rules for one's own pieces can differ, as with the cloth of the item
        // cape.
        other = SpawnPlayer(20);
        ASSERT_NE(other, nullptr);
        ASSERT_TRUE(other->UnitArmorBehaviour.PlayerClassDatas);
    }
    void TearDown() override {
        UnitArmorBehaviour::HideAllWings = false;
        WeaponFXBehaviour::HideWeaponFX = false;
    }
    UnitArmorBehaviour& Armor() { return other->UnitArmorBehaviour; }
    // Dereferences the body data, so it must not be called after ClearAllItemModels, which leaves
    // that pointer empty.
    PlayerClassDatas& Body() { return *other->UnitArmorBehaviour.PlayerClassDatas; }
    engine::GameObject* Hair() { return Body().BaseArmors[static_cast<int>(ArmorPartType::HAIR)].get(); }

    MainPlayer* me = nullptr;
    PlayerBase* other = nullptr;
};

TEST_F(EquipmentTest, AHelmetHidesTheHairAndTakingItOffLeavesTheHairHidden) {
    ASSERT_NE(Hair(), nullptr);
    EXPECT_TRUE(Hair()->activeSelf());
    const ItemData cap = Item(210);
    Armor().SetArmor(Model(ItemModelShapes::kCap), ArmorPartType::HELMET, &cap);
    ASSERT_NE(Armor().EquipedArmor(ArmorPartType::HELMET), nullptr);
    EXPECT_FALSE(Hair()->activeSelf());
    Armor().SetArmor(nullptr, ArmorPartType::HELMET, nullptr);
    // A frame passes before the last check, so hair that came back late would be noticed too.
    Step();
    EXPECT_EQ(Armor().EquipedArmor(ArmorPartType::HELMET), nullptr);
    EXPECT_FALSE(Hair()->activeSelf());
}

TEST_F(EquipmentTest, WeaponsGoToTheirHandAndShieldsToTheHandsShieldPoint) {
    int weaponChanges = 0;
    std::vector<std::string> equipped;
    int unequipped = 0;
    // Counts every change of a hand, whether it is filled or emptied: two after the blade and the
    // shield, three once the right hand is empty.
    Armor().OnWeaponChanged.Add([&] { ++weaponChanges; });
    Armor().OnItemEquipped.Add(
        [&](engine::GameObject* o, const ItemData*) { equipped.push_back(o->name()); });
    Armor().OnItemUnEquipped.Add([&](engine::GameObject*) { ++unequipped; });
    const ItemData blade = Item(21);
    const ItemData shield = Item(60);
    Armor().EquipItem(HandType::RightHand, Model(ItemModelShapes::kBlade), &blade);
    Armor().EquipItem(HandType::LeftHand, Model(ItemModelShapes::kShield), &shield);
    ASSERT_NE(Armor().HandWeapon(HandType::RightHand), nullptr);
    ASSERT_NE(Armor().HandWeapon(HandType::LeftHand), nullptr);
    // Parents are compared by address. The blade hangs straight from the right hand, while the
    // shield has a point of its own on the left side.
    EXPECT_EQ(Armor().HandWeapon(HandType::RightHand)->transform().parent(), &Body().RightHand->transform());
    EXPECT_EQ(Armor().HandWeapon(HandType::LeftHand)->transform().parent(),
              &Body().LeftHandShield->transform());
    ASSERT_TRUE(Armor().LeftHandWeaponData);
    EXPECT_EQ(Armor().LeftHandWeaponData->Kind, 60);
    EXPECT_EQ(weaponChanges, 2);
    EXPECT_EQ(equipped.size(), 2u);

    // Emptying a hand takes the model off and still tells the animation.
    Armor().EquipItem(HandType::RightHand, nullptr, nullptr);
    // No frame passes after the call, so the slot and its item data must be empty as soon as
    // EquipItem returns.
    EXPECT_EQ(Armor().HandWeapon(HandType::RightHand), nullptr);
    EXPECT_FALSE(Armor().RightHandWeaponData);
    EXPECT_EQ(weaponChanges, 3);
    // The total is one, so filling two empty hands raised no unequip event; only the blade coming
    // off did.
    EXPECT_EQ(unequipped, 1);
}

TEST_F(EquipmentTest, AFullBodyCostumeRefusesNewArmourButLetsItBeTakenOff) {
    const ItemData cap = Item(210);
    // The helmet goes on before IsTransform is set, since from then on a new piece is refused.
    Armor().SetArmor(Model(ItemModelShapes::kCap), ArmorPartType::HELMET, &cap);
    Body().IsTransform = true;
    // The slot comes from the part argument, so the cap's item data can be reused for the
    // pauldron.
    Armor().SetArmor(Model(ItemModelShapes::kPauldron), ArmorPartType::PAULDRON, &cap);
    EXPECT_EQ(Armor().EquipedArmor(ArmorPartType::PAULDRON), nullptr);
    // A null model means removal, and that must pass even while the costume is on; otherwise old
    // armour would be stuck underneath.
    Armor().SetArmor(nullptr, ArmorPartType::HELMET, nullptr);
    EXPECT_EQ(Armor().EquipedArmor(ArmorPartType::HELMET), nullptr);
}

TEST_F(EquipmentTest, CostumePiecesHangOnTheirPointsAndTheHideSwitchesSpareAdministrators) {
    const ItemData wings = Item(252);
    // The first argument is the costume slot. Slots 43 and 46 get a valid model and item here, so
    // the count of zero comes from the slot alone.
    Armor().EquipCospre(43, Model(ItemModelShapes::kCape), &wings, 1, 1);
    Armor().EquipCospre(46, Model(ItemModelShapes::kCape), &wings, 1, 1);
    EXPECT_EQ(Armor().ItemModelCount(), 0u) << "the cape and the full-body costume are not costume pieces";

    Armor().EquipCospre(42, Model(ItemModelShapes::kWings), &wings, 1, 1);
    ASSERT_NE(Armor().CospreObject(42), nullptr);
    EXPECT_TRUE(Armor().HasWing());
    // The toggle acts on pieces already worn and can be undone: HasWing goes true, false, true
    // without another EquipCospre.
    UnitArmorBehaviour::HideAllWingsToggle(true);
    EXPECT_FALSE(Armor().HasWing());
    UnitArmorBehaviour::HideAllWingsToggle(false);
    EXPECT_TRUE(Armor().HasWing());

    // The same toggle hid these wings a moment ago, so the administrator flag is the only thing
    // that differs.
    other->IsAdmin = true;
    UnitArmorBehaviour::HideAllWingsToggle(true);
    EXPECT_TRUE(Armor().HasWing()) << "an administrator's pieces are never hidden";
}

TEST_F(EquipmentTest, AnotherPlayersFairyStaysAwayWhereTheNationsFight) {
    const ItemData fairy = Item(252);
    // The zone setting has to be in place before EquipCospre, because the refusal is checked on
    // that call's result.
    ZoneSettings::CanAttackOtherNation = true;
    Armor().EquipCospre(47, Model(ItemModelShapes::kWings), &fairy, 1, 1);
    EXPECT_EQ(Armor().CospreObject(47), nullptr);
    ZoneSettings::CanAttackOtherNation = false;
    // The fairy is equipped afresh after the setting changes. This shows that a new piece is
    // accepted, not that the refused one returns by itself.
    Armor().EquipCospre(47, Model(ItemModelShapes::kWings), &fairy, 1, 1);
    EXPECT_NE(Armor().CospreObject(47), nullptr);
}

TEST_F(EquipmentTest, TheItemCapeHangsFromTheCapePoint) {
    const ItemData cape = Item(252);
    Armor().EquipCape(Model(ItemModelShapes::kCape), &cape);
    ASSERT_NE(Armor().EquippedCape(), nullptr);
    EXPECT_EQ(Armor().EquippedCape()->transform().parent(), &Body().CapeTransform->transform());
    // As with the hands, a null model takes the cape off, and the slot reads empty without a frame
    // in between.
    Armor().EquipCape(nullptr, nullptr);
    EXPECT_EQ(Armor().EquippedCape(), nullptr);
}

TEST_F(EquipmentTest, ClearingRemovesEveryPieceAndTheBody) {
    // One item serves for a weapon, a boot and a costume piece, so clearing has to reach all three
    // kinds of slot.
    const ItemData blade = Item(21);
    Armor().EquipItem(HandType::RightHand, Model(ItemModelShapes::kBlade), &blade);
    Armor().SetArmor(Model(ItemModelShapes::kBoots), ArmorPartType::BOOTS, &blade);
    Armor().EquipCospre(42, Model(ItemModelShapes::kWings), &blade, 1, 1);
    Armor().ClearAllItemModels();
    Step();
    EXPECT_EQ(Armor().ItemModelCount(), 0u);
    EXPECT_FALSE(Armor().PlayerClassDatas);
}

// Fire or ice lights up when it reaches a threshold that depends on the item. Kind 110 glows at 55
// but not at 54, a plain weapon at 80 but not at 79, and item type 11 already at 70. With an
// effect id, 1 ice is enough, and the ids in the first two rows glow with no elemental damage at
// all.
TEST_F(EquipmentTest, WeaponGlowFollowsTheEffectIdOrTheElementalDamageAgainstItsThreshold) {
    struct Case {
        const char* what;
        ItemData item;
        WeaponFXType glow;
    };
    const Case cases[] = {
        {"ice effect id without ice damage", Item(21, 12011), WeaponFXType::ICE},
        {"fire effect id", Item(21, 12090), WeaponFXType::FIRE},
        {"any effect id lowers the bar to 1", Item(21, 5, 0, 1), WeaponFXType::ICE},
        {"staff with 55 fire", Item(110, 0, 55), WeaponFXType::FIRE},
        {"staff with 54 fire", Item(110, 0, 54), WeaponFXType::NONE},
        {"rebirth item with 70 fire", Item(21, 0, 70, 0, 11), WeaponFXType::FIRE},
        {"plain weapon with 79 fire", Item(21, 0, 79), WeaponFXType::NONE},
        {"plain weapon with 80 fire", Item(21, 0, 80), WeaponFXType::FIRE},
    };
    // Every row goes into the same hand, so each must replace the glow of the row before it; the
    // 54 fire staff has to clear the fire left by the 55 one. The last row must stay a fire row,
    // because the checks after the loop look at its glow.
    for (const Case& c : cases) {
        Armor().EquipItem(HandType::RightHand, Model(ItemModelShapes::kBlade), &c.item);
        EXPECT_EQ(Armor().CurrentWeaponFX, c.glow) << c.what;
    }
    // The shown glow is the element's; another player's glows follow the settings switch.
    auto* fx = Armor().HandWeapon(HandType::RightHand)->GetComponentInChildren<WeaponFXBehaviour>(true);
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->_fireFX->activeSelf());
    EXPECT_FALSE(fx->_iceFX->activeSelf());
    WeaponFXBehaviour::HideWeaponFX = true;
    // Setting the static switch is followed by this call, which applies it to the glow. It turns
    // off the common parent, not the element's own object.
    fx->ChangeVisibility();
    EXPECT_FALSE(fx->_fxParent->activeSelf());
    // Far away the glows go off, and come back when near.
    Armor().EnableDisableObjects(true);
    // The parent is still hidden by the switch, so this reads the fire object's own flag and not
    // whether a glow can be seen.
    EXPECT_FALSE(fx->_fireFX->activeSelf());
    // Going far twice in a row must not overwrite the memory of which glow was lit; a single near
    // call still brings the fire back.
    Armor().EnableDisableObjects(true);
    Armor().EnableDisableObjects(false);
    EXPECT_TRUE(fx->_fireFX->activeSelf());
}

TEST_F(EquipmentTest, ACapeCutDownForAnEnemyGetsItsLayersBackWhenTheWearerIsNoLongerOne) {
    // The template has to be registered before SpawnCape builds an asset that refers to it.
    CapeBehaviour::RegisterTemplate();
    const ItemModel clanCape = std::make_shared<engine::TemplateAsset>(
        "clan_cape", nlohmann::json{{"template", CapeBehaviour::kTemplate}});
    // The wearer counts as an enemy only while the zone lets nations fight, so turning this off
    // later makes the same player a friend.
    ZoneSettings::CanAttackOtherNation = true;
    other->bNation = 2;
    CapeBehaviour* cape = Armor().SpawnCape(clanCape);
    ASSERT_NE(cape, nullptr);
    // This is a copy, taken before the first frame cuts the list down. The later checks compare
    // these pointers to prove that the very same materials return.
    const std::vector<std::shared_ptr<engine::Material>> authored = cape->_capeSkinnedMesh->materials();
    ASSERT_EQ(authored.size(), 3u);
    Step();
    EXPECT_EQ(cape->_capeSkinnedMesh->materials().size(), 1u) << "an enemy sees the picture alone";
    // A frame chosen meanwhile is kept for when it shows again.
    cape->SetCapeFrame(nullptr);
    // Read after SetCapeFrame, so it holds whatever colour that call left on the frame while the
    // frame was not being drawn.
    const engine::Color frameColour = authored.back()->color();

    ZoneSettings::CanAttackOtherNation = false;
    // Nothing is respawned: the existing cape works out its layers again from the changed setting.
    // Of the three authored layers, the first and the last come back and the middle one stays out.
    cape->CheckFxVisibility();
    const auto& friendly = cape->_capeSkinnedMesh->materials();
    ASSERT_EQ(friendly.size(), 2u) << "a friend sees the picture and the frame";
    EXPECT_EQ(friendly[0], authored[0]);
    EXPECT_EQ(friendly[1], authored[2]) << "the cape's own frame, not a new one";
    EXPECT_EQ(friendly[1]->color(), frameColour);
    EXPECT_TRUE(cape->_frameEdge->gameObject().activeSelf());

    // Faded and back, the registry hands the friend's view back, not the enemy's.
    Armor().SetAllArmorAlpha(0.2f);
    // The wait lets the fade run before it is reversed. If the materials remembered for fading
    // were still the enemy's single layer, fading back would lose the frame again.
    Advance(0.6f);
    Armor().SetAllArmorAlpha(1.0f);
    Advance(0.6f);
    EXPECT_EQ(cape->_capeSkinnedMesh->materials().size(), 2u);
    EXPECT_FLOAT_EQ(cape->_capeSkinnedMesh->materials()[0]->alpha(), 1.0f);
}

TEST_F(EquipmentTest, EffectPointsComeFromTheSkeletonAndAModelWithoutBonesIsNeverIndexed) {
    Step();
    UnitFXTransformBehaviour* points = Body().UnitFXTransformBehaviour.get();
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(&points->GetTransform(FXTransformType::Hips), Body().RootBone.get());
    EXPECT_EQ(&points->GetFXTransform(FXTransformType::Head), Body().HeadBone.get());
    EXPECT_EQ(&points->GetTransform(FXTransformType::RightHand), Body().RightHand.get());
    std::set<const engine::GameObject*> drawn;
    // The set keeps each bone once, so equal sizes mean that none was missed. With ten bones and
    // even draws, a given bone would be missed in 100 tries with a chance of 0.9^100, about 0.003
    // %; a much larger skeleton would need more draws.
    for (int i = 0; i < 100; ++i) {
        drawn.insert(&points->GetTransform(FXTransformType::RandomBones));
    }
    EXPECT_EQ(drawn.size(), points->_bones.size()) << "every bone of the skeleton is drawn";

    // A monster model with no skinned bones and a middle point: every effect goes to the middle.
    engine::GameObject* model = engine::GameObject::Create("bat");
    engine::GameObject* holder = engine::GameObject::Create("Points", model);
    auto* bare = holder->AddComponent<UnitFXTransformBehaviour>();
    engine::GameObject* middle = engine::GameObject::Create("Middle", model);
    Step();
    EXPECT_TRUE(bare->_bones.empty());
    // With neither bones nor a middle point, the fallback is the object that carries the
    // component, so callers still get a valid reference.
    EXPECT_EQ(&bare->GetTransform(FXTransformType::RandomBones), holder) << "no bone: its own object";
    // From here the middle point wins over the component's own object, for random and named points
    // alike and through both getters.
    bare->_fxTransfromDatas[FXTransformType::MIDDLE] = middle;
    for (FXTransformType type : {FXTransformType::RandomBones, FXTransformType::Head,
                                 FXTransformType::RightHand, FXTransformType::Hips}) {
        EXPECT_EQ(&bare->GetFXTransform(type), middle) << static_cast<int>(type);
        EXPECT_EQ(&bare->GetTransform(type), middle) << static_cast<int>(type);
    }
}

TEST_F(EquipmentTest, AnItemCapesClothMovesForItsWearerAndForOthersOnlyWhereTheSwitchAllows) {
    // The item cape hangs from a point on the body, so the local player needs body data before
    // EquipCape is called on it.
    me->UnitArmorBehaviour.SetPlayerClassDatas(std::make_shared<engine::TemplateAsset>(
        "body", nlohmann::json{{"template", UnitTemplates::kDefaultBody}}));
    ASSERT_TRUE(me->UnitArmorBehaviour.PlayerClassDatas);
    const ItemData cape = Item(252);
    struct Case {
        bool local;
        bool allowed;
        bool moves;
    };
    // The first row shows that one's own cape moves even with the switch off. The other two show
    // that another player's cape follows the switch.
    for (const Case& c : {Case{true, false, true}, Case{false, true, true}, Case{false, false, false}}) {
        // Set before EquipCape, so the new cape's cloth is checked against this row's value. The
        // third row also replaces a cape whose cloth was moving.
        EquippedCapeBehaviour::EquippedCapeClothAnimationEnabled = c.allowed;
        UnitArmorBehaviour& armor = c.local ? me->UnitArmorBehaviour : Armor();
        armor.EquipCape(Model(ItemModelShapes::kCape), &cape);
        ASSERT_NE(armor.EquippedCape(), nullptr);
        auto* cloth = armor.EquippedCape()->GetComponentInChildren<EquippedCapeBehaviour>(true);
        ASSERT_NE(cloth, nullptr);
        EXPECT_EQ(cloth->ClothOn(), c.moves) << c.local << " " << c.allowed;
        EXPECT_EQ(cloth->_clothWindZone->activeSelf(), c.moves);
    }
    // The last row leaves this static switch off, so it is turned on again for the tests that
    // follow.
    EquippedCapeBehaviour::EquippedCapeClothAnimationEnabled = true;
}

}  // namespace
}  // namespace game::testing
