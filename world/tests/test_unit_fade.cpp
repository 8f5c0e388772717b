/*
 * Runs fades on a spawned enemy player and checks what they do to renderer alpha, particles, the
 * target mark, the name plate and the local player's selection. SetUp builds a shared scene of a
 * local player, a player of the other nation and a sword template; the tests then call
 * SetAllArmorAlpha and step simulated time. A fade lasts half a second, so advancing 0.6 shows the
 * finished state and a shorter advance shows a fade under way.
 */
#include <gtest/gtest.h>

#include "world/tests/WorldFixture.h"
#include "world/units/PlayerTargetSelectBehaviour.h"

namespace game::testing {
namespace {

class UnitFadeTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The template carries two renderers, a mesh on the root and a particle system on its
        // child, so one equipped sword exercises both alpha and particle visibility.
        engine::Templates::Register("test_sword", [](engine::GameObject& root) {
            root.AddComponent<engine::MeshRenderer>()->material().SetColor({0.8f, 0.8f, 0.9f, 1.0f});
            engine::GameObject* glow = engine::GameObject::Create("Glow", &root);
            glow->AddComponent<engine::ParticleSystemRenderer>();
        });
        me = AddLocalPlayer(1);
        me->bNation = 1;
        // The nations and this setting are in place before the spawn, because the tests use
        // PlayerTargetObject without creating it and need the enemy to arrive with a mark.
        ZoneSettings::CanAttackOtherNation = true;
        PlayerInfo info;
        info.nation = 2;
        info.position = {3, 0, 0};
        enemy = SpawnPlayer(5, info);
        body = enemy->UnitArmorBehaviour.PlayerClassDatas->gameObject()
                   .Find("Body")
                   ->GetComponent<engine::Renderer>();
    }
    // Returns the first child of the right hand, which is the new sword as long as that hand was
    // empty before the call.
    engine::GameObject* EquipSword() {
        enemy->UnitArmorBehaviour.EquipItem(
            HandType::RightHand,
            std::make_shared<engine::TemplateAsset>("test_sword", nlohmann::json::object()), nullptr);
        return enemy->UnitArmorBehaviour.PlayerClassDatas->RightHand->GetChild(0);
    }
    float Alpha(const engine::Renderer& r) const { return r.materialAt(0)->alpha(); }

    MainPlayer* me = nullptr;
    PlayerBase* enemy = nullptr;
    const engine::Renderer* body = nullptr;
};

TEST_F(UnitFadeTest, FadesEveryRegisteredRendererOverHalfASecond) {
    enemy->UnitArmorBehaviour.SetAllArmorAlpha(0.2f);
    EXPECT_EQ(enemy->UnitArmorBehaviour.CurrentFadeValue(), 0.2f);  // at once, before the tween ends
    // Half of the fade time, so alpha must lie strictly between both ends; the next 0.3 brings the
    // total to 0.55, just past the end.
    Advance(0.25f, 0.05f);
    EXPECT_GT(Alpha(*body), 0.2f);
    EXPECT_LT(Alpha(*body), 1.0f);
    Advance(0.3f, 0.05f);
    EXPECT_FLOAT_EQ(Alpha(*body), 0.2f);
    EXPECT_FLOAT_EQ(body->materialAt(0)->GetFloat("_Alpha"), 0.2f);
    EXPECT_FALSE(enemy->PlayerTargetObject->gameObject().activeSelf());

    enemy->UnitArmorBehaviour.SetAllArmorAlpha(1.0f);
    Advance(0.55f, 0.05f);
    // Back at full opacity the recorded materials return, untouched by the fade.
    EXPECT_FLOAT_EQ(Alpha(*body), 1.0f);
    EXPECT_FLOAT_EQ(body->materialAt(0)->GetFloat("_Alpha"), 1.0f);
    EXPECT_TRUE(enemy->PlayerTargetObject->gameObject().activeSelf());
}

TEST_F(UnitFadeTest, FadingToTheCurrentValueChangesNothingNotEvenTheMark) {
    // A finished fade to 1.0 switches the mark on, so a mark switched off by hand reveals whether
    // the call below started a fade at all.
    enemy->PlayerTargetObject->gameObject().SetActive(false);
    enemy->UnitArmorBehaviour.SetAllArmorAlpha(1.0f);
    Advance(0.6f);
    EXPECT_FALSE(enemy->PlayerTargetObject->gameObject().activeSelf());
}

TEST_F(UnitFadeTest, APartSpawnedWhileFadedJoinsTheFadeAtOnceWithItsParticlesOff) {
    enemy->UnitArmorBehaviour.SetAllArmorAlpha(0.2f);
    Advance(0.6f);
    engine::GameObject* sword = EquipSword();
    // No time passes between equipping and this read, so the alpha must be applied while the part
    // is being registered.
    EXPECT_FLOAT_EQ(Alpha(*sword->GetComponent<engine::Renderer>()), 0.2f);
    const engine::Renderer* glow = sword->Find("Glow")->GetComponent<engine::Renderer>();
    EXPECT_FALSE(glow->visible);

    enemy->UnitArmorBehaviour.SetAllArmorAlpha(1.0f);
    Advance(0.6f);
    EXPECT_TRUE(glow->visible);
    EXPECT_FLOAT_EQ(Alpha(*sword->GetComponent<engine::Renderer>()), 1.0f);
}

TEST_F(UnitFadeTest, FadedOutAnotherPlayersPlateHidesAndStaysHiddenWhenItReturns) {
    enemy->NamePlateBehaviour.Show();
    enemy->_nextPlateCheck = 1e9f;  // only the fade touches the plate here
    enemy->UnitArmorBehaviour.SetAllArmorAlpha(0.0f);
    // At 0.4 the fade is still running and the plate shows; at 0.6 it is over and the plate is
    // gone, so hiding belongs to the end of the fade.
    Advance(0.4f);
    EXPECT_TRUE(enemy->NamePlateBehaviour.IsShown());
    Advance(0.2f);
    EXPECT_FALSE(enemy->NamePlateBehaviour.IsShown());
    enemy->UnitArmorBehaviour.SetAllArmorAlpha(1.0f);
    Advance(0.6f);
    EXPECT_FALSE(enemy->NamePlateBehaviour.IsShown());
}

TEST_F(UnitFadeTest, AFadedEnemyLosesTheSelectionUnlessTheStealthViewIsOn) {
    me->SetSelectedTarget(enemy);
    me->LupOn = true;
    enemy->UnitArmorBehaviour.SetAllArmorAlpha(0.2f);
    Advance(0.6f);
    EXPECT_EQ(me->SelectedTarget(), enemy);
    me->LupOn = false;
    // The target value has to differ from the 0.2 already reached, since a fade to the current
    // value does nothing and would leave the selection alone.
    enemy->UnitArmorBehaviour.SetAllArmorAlpha(0.0f);
    Advance(0.6f);
    EXPECT_EQ(me->SelectedTarget(), nullptr);
}

TEST_F(UnitFadeTest, UnregisteredPartsAreLeftAlone) {
    engine::GameObject* sword = EquipSword();
    const std::size_t registered = enemy->UnitArmorBehaviour.RegisteredRendererCount();
    enemy->UnitArmorBehaviour.UnregisterRenderers(*sword);
    // Two fewer, for the blade's mesh and the particle system on its Glow child: unregistering
    // covers the whole subtree.
    EXPECT_EQ(enemy->UnitArmorBehaviour.RegisteredRendererCount(), registered - 2);
    enemy->UnitArmorBehaviour.SetAllArmorAlpha(0.2f);
    Advance(0.6f);
    EXPECT_FLOAT_EQ(Alpha(*sword->GetComponent<engine::Renderer>()), 1.0f);
}

TEST_F(UnitFadeTest, AFadeOutlivingItsUnitDoesNothing) {
    enemy->UnitArmorBehaviour.SetAllArmorAlpha(0.0f);
    units->DestroyUnit(5, false);
    Advance(0.6f);  // the tween dies with the unit; nothing reads a freed renderer
    EXPECT_EQ(units->GetUnit(5), nullptr);
}

TEST_F(UnitFadeTest, OverlappingFadesEndInTheStateOfTheLastOneAsked) {
    enemy->NamePlateBehaviour.Show();
    enemy->_nextPlateCheck = 1e9f;  // only the fade touches the plate here
    me->SetSelectedTarget(enemy);
    // Out, and back before the first fade has ended.
    enemy->UnitArmorBehaviour.SetAllArmorAlpha(0.0f);
    Advance(0.25f, 0.05f);
    const float midway = Alpha(*body);
    enemy->UnitArmorBehaviour.SetAllArmorAlpha(1.0f);
    Step(0.01f);
    EXPECT_NEAR(Alpha(*body), midway, 0.05f) << "the second fade starts where the first one stood";
    // Long enough for both fades to have run out, so an end action left over from the dropped one
    // would show in the checks below.
    Advance(1.0f, 0.05f);
    EXPECT_FLOAT_EQ(Alpha(*body), 1.0f);
    EXPECT_TRUE(enemy->NamePlateBehaviour.IsShown()) << "the dropped fade out hid the plate";
    EXPECT_EQ(me->SelectedTarget(), enemy) << "the dropped fade out cleared the selection";
    EXPECT_TRUE(enemy->PlayerTargetObject->gameObject().activeSelf());

    // In, and out again: the unit ends faded out with its plate hidden.
    enemy->UnitArmorBehaviour.SetAllArmorAlpha(0.2f);
    Advance(0.6f);
    enemy->UnitArmorBehaviour.SetAllArmorAlpha(1.0f);
    // Only 0.2 into the fade in, so the next call interrupts it while alpha is still on its way
    // up.
    Advance(0.2f, 0.05f);
    enemy->UnitArmorBehaviour.SetAllArmorAlpha(0.0f);
    Advance(1.0f, 0.05f);
    EXPECT_FLOAT_EQ(Alpha(*body), 0.0f);
    EXPECT_FALSE(enemy->NamePlateBehaviour.IsShown());
}

}  // namespace
}  // namespace game::testing
