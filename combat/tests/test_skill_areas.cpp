// The aiming ring, homing projectiles against what stands in their way, and damage areas.
#include <gtest/gtest.h>

#include "combat/skills/areas/AreaSkillController.h"
#include "combat/skills/areas/DamageAreaController.h"
#include "combat/skills/areas/SkillAreaController.h"
#include "combat/skills/areas/TargetFollowerBehaviour.h"
#include "combat/tests/SkillFixture.h"
#include "engine/world/Collider.h"
#include "world/camera/SmoothLookAt.h"

namespace game::testing {
namespace {

// Sets up the aiming ring by hand: two circles under one root, assigned to the controller before
// its first frame. The pointers only refer to engine objects; the fixture does not delete them.
class SkillAreaTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        engine::GameObject* root = engine::GameObject::Create("SkillArea");
        base = engine::GameObject::Create("Base", root);
        mini = engine::GameObject::Create("Mini", root);
        area = root->AddComponent<SkillAreaController>();
        area->_baseCircle = base;
        area->_miniCircle = mini;
        Step();
    }
    engine::GameObject* base = nullptr;
    engine::GameObject* mini = nullptr;
    SkillAreaController* area = nullptr;
};

TEST_F(SkillAreaTest, TheAimCircleSitsAlongTheAimAtItsShareOfTheRing) {
    const SkillData& meteor = Skill(kArea);
    area->Direction = {0, 0, 1};
    area->Percent = 0.0f;
    area->ShowSkillArea(meteor);
    EXPECT_TRUE(area->gameObject().activeSelf());
    // The ring is scaled to the skill's diameter: a radius of 10 gives 20.
    EXPECT_FLOAT_EQ(base->transform().localScale().x, 20.0f);
    EXPECT_FLOAT_EQ(mini->transform().localScale().x, 6.0f);
    // Read without a frame in between, so showing the area already places the circle. At zero
    // percent a share of 0.001 is still used, which puts it 0.01 in front for a radius of 10.
    EXPECT_NEAR(area->TargetPosiiton().z, 0.001f * meteor.Radius, 1e-4f)
        << "in front of the player, not on it";

    area->Percent = 0.5f;
    area->Direction = {1, 0, 0};
    // Direction and Percent are plain fields, so a frame has to pass before the circle follows
    // them. Half of the radius of 10 along x then gives 5.
    Step();
    EXPECT_NEAR(area->TargetPosiiton().x, 5.0f, 1e-3f);
    EXPECT_NEAR(area->TargetPosiiton().z, 0.0f, 1e-3f);
    area->HideSkillArea();
    EXPECT_FALSE(area->gameObject().activeSelf());
    EXPECT_EQ(area->ShownSkill(), nullptr);
}

TEST_F(SkillAreaTest, AnAimPulledFarSidewaysTurnsTheCamera) {
    auto* look = camera->gameObject().AddComponent<SmoothLookAt>();
    look->target = &me->gameObject();
    Step();
    area->ShowSkillArea(Skill(kArea));
    const float before = look->xDeg;
    area->Direction = {0.5f, 0, 0.5f};
    Step(0.1f);
    EXPECT_FLOAT_EQ(look->xDeg, before) << "at 0.5 it does not turn";
    area->Direction = {0.8f, 0, 0.2f};
    Step(0.1f);
    // A step of 0.1 seconds at that speed gives 16 degrees. The camera is measured from its angle
    // before the first aim, which also shows that the 0.5 step added nothing.
    EXPECT_NEAR(look->xDeg - before, 16.0f, 1.0f) << "160 degrees a second";
}

// Launches bolts with the arrow skill and notes in arrived which unit a bolt reports to its
// callback.
class ProjectileTest : public SkillTest {
protected:
    TargetFollowerBehaviour* Launch(UnitBase* caster, UnitBase* target,
                                    const std::string& impact = "test_fx") {
        engine::GameObject* bolt = engine::GameObject::Create("Bolt");
        // The bolt starts one unit above the caster's position, so an obstacle has to reach that
        // height to stand in its way.
        bolt->transform().SetPosition(caster->transform().position() + engine::Vector3{0, 1, 0});
        auto* follower = bolt->AddComponent<TargetFollowerBehaviour>();
        follower->SetFollowData(Skill(kArrow), caster, target, 20.0f, impact,
                                [this](UnitBase* u) { arrived = u; });
        return follower;
    }
    UnitBase* arrived = nullptr;
};

TEST_F(ProjectileTest, ABoltFliesThroughFriendsAndReportsTheEnemyItHits) {
    Npc* wolf = MonsterIn(30, {0, 0, 12});
    PlayerInfo friendInfo;
    friendInfo.nation = 1;
    // Halfway to the wolf on the same line, so the bolt has to pass this player. The single packet
    // naming 30 and not 40 shows that it did.
    friendInfo.position = {0, 0, 6};
    SpawnPlayer(40, friendInfo);
    // The bolt removes itself on a hit. A handle then gives null, where a raw pointer would
    // dangle.
    engine::Handle<TargetFollowerBehaviour> bolt(Launch(me, wolf));
    Advance(2.0f);
    const auto magic = Magic();
    ASSERT_EQ(magic.size(), 1u);
    EXPECT_EQ(magic[0].op, static_cast<int32_t>(vnet::MagicOpCodes::MAGIC_EFFECTING));
    EXPECT_EQ(magic[0].target, 30);
    EXPECT_EQ(bolt.get(), nullptr);
}

TEST_F(ProjectileTest, AWallStopsABoltWithItsImpactAndNothingIsSent) {
    Npc* wolf = MonsterIn(30, {0, 0, 12});
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->SetLayer(WorldLayers::Wall);
    // Centred at height 5 and 10 high, the box spans 0 to 10 and so covers the bolt's height. At z
    // 6 it stands before the wolf at z 12.
    wall->transform().SetPosition({0, 5, 6});
    wall->AddComponent<engine::BoxCollider>()->size = {20, 10, 1};
    // Counted before the launch, so the one renderer more at the end can only have come with the
    // bolt's flight.
    const auto before = engine::FindObjectsOfType<engine::MeshRenderer>().size();
    Launch(me, wolf);
    Advance(1.0f);
    EXPECT_TRUE(Magic().empty());
    EXPECT_EQ(engine::FindObjectsOfType<engine::MeshRenderer>().size(), before + 1) << "the impact effect";
}

TEST_F(ProjectileTest, AnotherPlayersBoltOnlyFlies) {
    Npc* wolf = MonsterIn(30, {0, 0, 12});
    PlayerInfo otherInfo;
    otherInfo.nation = 1;
    otherInfo.position = {3, 0, 0};
    PlayerBase* other = SpawnPlayer(40, otherInfo);
    Launch(other, wolf);
    Advance(2.0f);
    // The bolt of another player is only shown here: this client sends no magic packet for a hit
    // it did not cause.
    EXPECT_TRUE(Magic().empty());
}

TEST_F(ProjectileTest, ABoltWithoutATargetGoesAway) {
    engine::Handle<TargetFollowerBehaviour> handle(Launch(me, nullptr));
    Advance(0.5f);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(arrived, nullptr);
}

TEST_F(SkillAreaTest, IndicatorsGrowAndGo) {
    AreaSkillController* indicators = nullptr;
    {
        // As a scene's layout sets it: its list is in place when it wakes.
        engine::Engine::BuildScope scope;
        indicators = engine::GameObject::Create("Indicators")->AddComponent<AreaSkillController>();
        indicators->SkillFXs = {"test_fx"};
    }
    // A second controller made later must not replace the first as the instance.
    engine::GameObject::Create("Late")->AddComponent<AreaSkillController>();
    AreaSkillController* controller = AreaSkillController::instance();
    ASSERT_EQ(controller, indicators);
    Step();
    EXPECT_EQ(controller->SpawnIndicator("nothing", {}, 10, 1), nullptr);
    // The name differs from the listed one in case only and is still found, while an unknown name
    // gives null.
    engine::GameObject* made = controller->SpawnIndicator("TEST_fx", {1, 0, 1}, 10, 1);
    ASSERT_NE(made, nullptr);
    engine::Handle<engine::GameObject> handle(made);
    Advance(0.5f);
    // Growth is even: half a second into a growth to 10 over one second gives 5. The tolerance
    // leaves room for a frame more or less.
    EXPECT_NEAR(made->transform().localScale().x, 5.0f, 0.6f);
    // The object is gone 2.2 seconds after it was made, so from here on only the handle may be
    // used, not the pointer.
    Advance(1.7f);
    EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(SkillAreaTest, APlayerHighAboveADamageAreaIsInsideIt) {
    auto* areas = engine::GameObject::Create("Areas")->AddComponent<DamageAreaController>();
    engine::GameObject* ring = engine::GameObject::Create("Arena");
    ring->transform().SetPosition({0, 0, 20});
    ring->transform().SetLocalScale({10, 1, 10});
    auto* arena = ring->AddComponent<DamageAreaBehaviour>();
    arena->DamageAreaType = DamageAreaType::DamageClanArea;
    areas->_damageAreaBehaviours = {arena};
    Step();
    ASSERT_TRUE(WorldServices::CheckDamageArea);
    // The offset from the centre is 3 and 2 on the ground, about 3.6, which is inside a ring
    // scaled to 10. The height of 40 plays no part.
    me->transform().SetPosition({3, 40, 22});
    WorldServices::CheckDamageArea(*me);
    EXPECT_EQ(me->CurrentDamageAreaBehaviour.get(), arena);
    EXPECT_EQ(me->CurrentDamageAreaType, 5);
    // Six units from the centre is past half the scale of 10, so the check must also clear the
    // area that it set before.
    me->transform().SetPosition({0, 0, 26});
    WorldServices::CheckDamageArea(*me);
    EXPECT_EQ(me->CurrentDamageAreaBehaviour.get(), nullptr);
}

}  // namespace
}  // namespace game::testing
