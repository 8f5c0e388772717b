/*
 * Drives live units through the WorldTest fixture and checks how NPCs are spawned, struck, killed
 * and removed, how units walk and turn, who counts as an enemy, and how the target circle follows
 * the selection. A test fills an info record, spawns a unit from it, calls the unit or feeds it a
 * packet, and then moves time on with Step or Advance before reading fields, transforms and
 * materials. Time matters because effects, fades and removals run over several frames. The zone
 * rules are static, so tests that depend on them set them before the unit is judged.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Log.h"
#include "engine/world/ParticleSystem.h"
#include "world/tests/WorldFixture.h"
#include "world/units/TargetCircleController.h"
#include "world/units/UnitEffects.h"

namespace game::testing {
namespace {

class NpcTest : public WorldTest {
protected:
    // Counts particle systems by the name of their object. An object already marked for
    // destruction is left out, so a replaced effect does not count twice while it waits to be
    // swept. The && binds tighter than the ?:, so both conditions together decide whether 1 or 0
    // is added.
    int CountNamed(const char* name) {
        int n = 0;
        for (auto* o : engine.FindObjectsOfType<engine::ParticleSystem>(true)) {
            n += o->gameObject().name() == name && !o->gameObject().destroyPending() ? 1 : 0;
        }
        return n;
    }
};

TEST_F(NpcTest, TheRecordPlacesScalesAndNamesTheUnit) {
    NpcInfo info;
    info.name = "Orin";
    info.spid = 1001;
    // The height of 5 in the record is not kept: the unit is expected at y = 0, on the ground.
    info.position = {10, 5, 3};
    info.facing = 90;
    info.nation = 2;
    info.scale = {2, 2, 2};
    info.type = 1;
    info.targetable = false;
    info.ownerClan = 12;
    info.proto = 777;
    Npc* npc = SpawnNpc(4, info);
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->strName, "Orin");
    EXPECT_EQ(npc->transform().position().y, 0.0f);
    EXPECT_EQ(npc->transform().localScale().x, 2.0f);
    EXPECT_EQ(npc->NpcType, 1);
    EXPECT_FALSE(npc->IsTargetable);
    EXPECT_FALSE(npc->IsMonster());
    EXPECT_EQ(npc->OwnerClanID, 12);
    EXPECT_EQ(npc->ProtoID, 777);
    EXPECT_EQ(npc->_targetRotationForward.sqrMagnitude(), 0.0f);  // keeps its facing until it walks
    // A facing of 90 degrees turns the forward axis from +z to +x. The tolerance allows for
    // rounding in the rotation.
    EXPECT_NEAR(npc->transform().forward().x, 1.0f, 1e-4f);
}

TEST_F(NpcTest, WithoutAModelTheUnitStaysBodilessAndIsMeasuredAsAUnitCircle) {
    // With no default models there is nothing to build a body from. The log capture has to exist
    // before the spawn, because the message is written while the unit is being made.
    units->_npcDefaultModels.clear();
    engine::ScopedLogCapture log;
    Npc* npc = SpawnNpc(4);
    EXPECT_TRUE(log.Contains("Prefab missing"));
    EXPECT_EQ(npc->NpcAnimationController.get(), nullptr);
    EXPECT_EQ(npc->SkinnedMeshesSize.x, 1.0f);
    EXPECT_EQ(npc->SkinnedMeshesSize.y, 0.5f);
    EXPECT_EQ(npc->SkinnedMeshesSize.z, 1.0f);
}

TEST_F(NpcTest, TheCircleSizeIsHalfTheLongerGroundSideOfTheMergedModel) {
    // The two cubes are centred at x = -1 and x = 1, so together they reach from -1.5 to 1.5. The
    // longer ground side is 3 and half of it is 1.5, which is expected in both x and z because the
    // mark is a circle. The depth of 1 must not shrink it.
    engine::Templates::Register("test_wide_model", [](engine::GameObject& root) {
        auto* data = root.AddComponent<NpcAllDataController>();
        data->NamePlateTransform = engine::GameObject::Create("Head", &root);
        for (float x : {-1.0f, 1.0f}) {
            engine::GameObject* part = engine::GameObject::Create("Part", &root);
            part->transform().SetLocalPosition({x, 0.5f, 0.0f});
            part->AddComponent<engine::SkinnedMeshRenderer>();  // a unit cube: together 3 wide, 1 deep
        }
    });
    units->_npcDefaultModels = {
        std::make_shared<engine::TemplateAsset>("test_wide_model", nlohmann::json::object())};
    Npc* npc = SpawnNpc(4);
    EXPECT_NEAR(npc->SkinnedMeshesSize.x, 1.5f, 1e-4f);
    EXPECT_EQ(npc->SkinnedMeshesSize.y, 0.5f);
    EXPECT_NEAR(npc->SkinnedMeshesSize.z, 1.5f, 1e-4f);
    // The plate anchor must come from the model's own data component, here the "Head" object, and
    // not from a substitute.
    EXPECT_EQ(npc->NamePlateTransform(), npc->NpcAllDataController->NamePlateTransform.get());
}

TEST_F(NpcTest, TheInteractionPointShowsOnlyForFriendlyServiceNpcs) {
    MainPlayer* me = AddLocalPlayer(1);
    me->bNation = 1;
    // Opens NPCs of the other nation to attack, so a nation 2 NPC is hostile to the nation 1
    // player and its interaction point has to stay hidden.
    ZoneSettings::CanAttackOtherNationNPC = true;
    struct Case {
        int type;
        uint8_t nation;
        bool shown;
    };
    // Types 0 and 2 stay hidden even for the own nation. Type 1 shows for nation 1 but not for
    // nation 2. Nation 3 still shows with the attack rule on, since that rule does not make it an
    // enemy.
    const Case cases[] = {{0, 1, false}, {1, 1, true}, {2, 1, false}, {1, 2, false}, {3, 3, true}};
    int32_t id = 10;
    for (const Case& c : cases) {
        NpcInfo info;
        info.type = c.type;
        info.nation = c.nation;
        EXPECT_EQ(SpawnNpc(id++, info)->_npcInteraction->activeSelf(), c.shown)
            << c.type << "/" << int(c.nation);
    }
}

TEST_F(NpcTest, SleepingAgainReplacesTheEffect) {
    NpcInfo info;
    info.sleeping = true;
    Npc* npc = SpawnNpc(4, info);
    EXPECT_EQ(CountNamed(UnitEffects::kNpcSleep), 1);
    // The unit already sleeps from its record. A second report must put a new effect in place of
    // the old one, so the count stays at 1 instead of growing to 2.
    npc->SleepStateChanged(true);
    Step();
    EXPECT_EQ(CountNamed(UnitEffects::kNpcSleep), 1);
    npc->SleepStateChanged(false);
    Step();
    EXPECT_EQ(CountNamed(UnitEffects::kNpcSleep), 0);
}

TEST_F(NpcTest, AStrikePlaysTheHitEffectFromTheEventAndAgainAfterTheDelay) {
    MainPlayer* me = AddLocalPlayer(1);
    Npc* npc = SpawnNpc(4);
    // The call itself shows nothing yet, which the count of 0 confirms. The effects appear only
    // once time moves.
    npc->Hit(me);
    EXPECT_EQ(CountNamed(UnitEffects::kNpcHit), 0);
    // Once at the strike frame of the attack clip, once 0.4 s after the strike.
    Advance(0.5f);
    EXPECT_EQ(CountNamed(UnitEffects::kNpcHit), 2);
    // By now 2.6 s have passed since the strike, and both effects must have removed themselves.
    Advance(2.1f);
    EXPECT_EQ(CountNamed(UnitEffects::kNpcHit), 0);
    // A null target is ignored and leaves the earlier target stored, so a strike already under way
    // does not lose it.
    npc->Hit(nullptr);  // nothing to strike
    EXPECT_EQ(npc->_hitTarget.get(), me);
}

TEST_F(NpcTest, TheHitFlashRedsTheModelAndFadesBackButNotOnTheDead) {
    Npc* npc = SpawnNpc(4);
    // Calling front() on an empty vector is undefined, so the test must stop here if the model
    // brought no meshes.
    ASSERT_FALSE(npc->_skinnedMeshes.empty());
    engine::Material& m = npc->_skinnedMeshes.front()->material();
    npc->PlayHitShaderFX();
    // The red peaks about 0.1 s after the start and is gone by 0.22 s. Steps of 0.02 s are short
    // enough to land near the peak, where a coarse step could jump over it.
    Advance(0.1f, 0.02f);
    EXPECT_NEAR(m.GetColor("_EmissionColor").r, 0.773f, 0.01f);
    Advance(0.12f, 0.02f);
    EXPECT_NEAR(m.GetColor("_EmissionColor").r, 0.0f, 0.01f);
    // Health is set directly and OnDead is not called, so this checks the flash's own refusal to
    // play on a unit without health.
    npc->iCurrentHealth = 0;
    npc->PlayHitShaderFX();
    Advance(0.1f, 0.02f);
    EXPECT_NEAR(m.GetColor("_EmissionColor").r, 0.0f, 0.01f);
}

TEST_F(NpcTest, ADeadMonsterLiesFadesAndIsRemovedSevenSecondsLater) {
    MainPlayer* me = AddLocalPlayer(1);
    Npc* npc = SpawnNpc(4);
    me->SetSelectedTarget(npc);
    // Collecting the units from the event shows both when the removal happens and that it is
    // announced once.
    std::vector<UnitBase*> destroyed;
    UnitController::OnUnitDestroyed.Add([&](UnitBase* u) { destroyed.push_back(u); });

    vnet::PacketWriter w(vnet::Packets::UNIT_DEAD);
    // The death report carries nothing but the unit's id.
    w.WriteInt(4);
    auto r = Read(w);
    UnitReceivers::ReceivedUnitDead(r);
    EXPECT_EQ(npc->iCurrentHealth.Value(), 0);
    EXPECT_EQ(npc->NpcAnimationController->CurrentState(), UnitAnimationState::DEAD);
    EXPECT_FALSE(npc->CharacterController()->enabled());
    EXPECT_EQ(me->SelectedTarget(), npc);
    Advance(1.05f);
    EXPECT_EQ(me->SelectedTarget(), nullptr);  // a killed target stays selected for a second

    // This arrives 1.05 s after the first report. If it restarted the death, removal would slip to
    // about 8 s and the check at 7.05 s would fail.
    UnitReceivers::ReceivedUnitDead(r = Read(w));  // a second report starts nothing new
    const engine::Material* faded = nullptr;
    Advance(2.9f);  // just before 4 s after death: still fully drawn
    faded = npc->_skinnedMeshes.front()->materialAt(0);
    EXPECT_NEAR(faded->color().a, 1.0f, 0.01f);
    // Now 5.45 s after death: the fade is well under way, but the unit has not been removed yet.
    Advance(1.5f);
    EXPECT_LT(npc->_skinnedMeshes.front()->materialAt(0)->color().a, 0.6f);
    EXPECT_TRUE(destroyed.empty());
    // This brings the total to 1.05 + 2.9 + 1.5 + 1.6 = 7.05 s, just past the removal time.
    // Comparing the whole list also catches a unit reported twice.
    Advance(1.6f);
    EXPECT_EQ(destroyed, (std::vector<UnitBase*>{npc}));
    // The event comes first. The lookup by id and the object search are checked a frame later,
    // when the destruction has been carried out.
    Step();
    EXPECT_EQ(units->GetUnit(4), nullptr);
    EXPECT_TRUE(engine.FindObjectsOfType<Npc>(true).empty());
}

TEST_F(NpcTest, ADeadUnitWithoutRenderersIsStillRemoved) {
    Npc* npc = SpawnNpc(4);
    // The renderers are destroyed and the list is emptied as well, so the fade has nothing to work
    // on. Removal must not depend on a fade having run.
    for (auto& r : npc->_skinnedMeshes) {
        engine::Destroy(r.get());
    }
    npc->_skinnedMeshes.clear();
    npc->OnDead();
    Advance(7.2f);
    EXPECT_EQ(units->GetUnit(4), nullptr);
}

class WalkingTest : public WorldTest {};

TEST_F(WalkingTest, AUnitWalksToItsGoalAtItsSpeedWithoutOvershootAndStopsWithinHalfAUnit) {
    NpcInfo info;
    info.moveSpeed = 5.0f;
    Npc* npc = SpawnNpc(4, info);
    // The goal is too far to reach in a second, so the distance covered measures the speed: 5
    // units per second for 1 s gives x = 5, with about a fifth of a 0.1 s step's travel as
    // tolerance.
    npc->SetTargetPostion(engine::Vector3{100, 0, 0});
    Advance(1.0f, 0.1f);
    EXPECT_NEAR(npc->transform().position().x, 5.0f, 0.11f);  // no jump to the server's point
    EXPECT_TRUE(npc->IsMoving);
    EXPECT_EQ(npc->NpcAnimationController->CurrentState(), UnitAnimationState::RUN);

    // A goal 0.8 ahead lies outside the half-unit stopping range, so the walk goes on. At speed 5
    // the one-second frame below could cover 5 units and would overshoot without a limit.
    npc->SetTargetPostion(engine::Vector3{npc->transform().position().x + 0.8f, 0, 0});
    // Copied before the step because the stored goal is cleared to zero on arrival.
    const float goal = npc->_targetPosition.x;
    Step(1.0f);  // a long frame must not carry it past the goal and back
    EXPECT_LE(npc->transform().position().x, goal + 1e-4f);
    Step(0.1f);
    EXPECT_FALSE(npc->IsMoving);
    // A zero vector stands for having no goal.
    EXPECT_EQ(npc->_targetPosition.sqrMagnitude(), 0.0f);
    EXPECT_EQ(npc->NpcAnimationController->CurrentState(), UnitAnimationState::IDLE);
}

TEST_F(WalkingTest, AGoalCloserThanHalfAUnitEndsTheWalkWithoutMoving) {
    Npc* npc = SpawnNpc(4);
    const engine::Vector3 start = npc->transform().position();
    // A distance of 0.4 is under the 0.5 limit, so the goal is dropped at the first step and the
    // position must stay exactly equal.
    npc->SetTargetPostion(start + engine::Vector3{0.4f, 0, 0});
    Step(0.1f);
    EXPECT_EQ(npc->transform().position().x, start.x);
    EXPECT_EQ(npc->_targetPosition.sqrMagnitude(), 0.0f);
}

TEST_F(WalkingTest, TheDeadNeitherWalkNorTurn) {
    Npc* npc = SpawnNpc(4);
    // Only the health is zeroed, so both orders below are still given to a unit that exists and
    // must be refused because it is dead.
    npc->iCurrentHealth = 0;
    const engine::Quaternion facing = npc->transform().rotation();
    npc->SetTargetPostion(engine::Vector3{20, 0, 20});
    npc->SetTargetRotation({1, 0, 0});
    Advance(0.5f);
    EXPECT_EQ(npc->transform().position().x, 0.0f);
    EXPECT_EQ(npc->transform().rotation(), facing);
}

TEST_F(WalkingTest, WalkersKeepToTheGroundAndWarpSnaps) {
    engine::GameObject* step = engine::GameObject::Create("Step");
    step->SetLayer(WorldLayers::Ground);
    auto* box = step->AddComponent<engine::BoxCollider>();
    box->size = {4, 2, 4};
    step->transform().SetPosition({10, 0, 0});  // top at y = 1
    Npc* npc = SpawnNpc(4);
    npc->SetTargetPostion(engine::Vector3{10, 0, 0});
    // The walker needs only to get onto the box, whose near edge is at x = 10 - 4 / 2 = 8. Short
    // steps let its height be followed along the way.
    Advance(3.0f, 0.05f);
    EXPECT_NEAR(npc->transform().position().y, 1.0f, 1e-4f);
    // The target is off the box and 40 up. The given height is dropped and the unit lands on the
    // ground at 0 at once, with no step in between. Its controller must be enabled afterwards.
    npc->Warp({-5, 40, 0});
    EXPECT_EQ(npc->transform().position().y, 0.0f);
    EXPECT_TRUE(npc->CharacterController()->enabled());
}

TEST_F(WalkingTest, TurningBlendsTowardTheGoalOnTheGround) {
    Npc* npc = SpawnNpc(4);
    // The wanted direction points upward as well. Its height part is dropped, so the unit ends up
    // facing (1, 0, 0) and does not tilt.
    npc->SetTargetRotation({1, 1, 0});
    Advance(0.5f, 0.02f);
    EXPECT_NEAR(npc->transform().forward().x, 1.0f, 0.01f);
    EXPECT_NEAR(npc->transform().forward().y, 0.0f, 1e-4f);
}

class EnemyRuleTest : public WorldTest {};

TEST_F(EnemyRuleTest, MonstersPlayersAndNpcs) {
    MainPlayer* me = AddLocalPlayer(1);
    // Both arrange and unit are functions, so building the table spawns nothing. A unit is made
    // only after the rules for its own case are in place.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<UnitBase*()> unit;
        bool enemy;
    };
    int32_t id = 10;
    // The returned function runs long after this call has ended, so owner is captured by value.
    // The id counter is shared by reference, which gives each spawned unit a fresh id.
    auto monster = [&](int32_t owner) {
        return [&, owner] {
            NpcInfo n;
            n.ownerClan = owner;
            return static_cast<UnitBase*>(SpawnNpc(id++, n));
        };
    };
    // Type 1 is what makes this an NPC and not a monster, which the rules judge by clan instead of
    // nation.
    auto npc = [&](uint8_t nation, bool targetable) {
        return [&, nation, targetable] {
            NpcInfo n;
            n.type = 1;
            n.nation = nation;
            n.targetable = targetable;
            return static_cast<UnitBase*>(SpawnNpc(id++, n));
        };
    };
    auto player = [&](uint8_t nation, int32_t team, int32_t clan, std::string title = "") {
        return [&, nation, team, clan, title] {
            PlayerInfo p;
            p.nation = nation;
            p.team = team;
            // Clan membership is derived from the id, so passing 0 means a player without a clan.
            p.inClan = clan != 0;
            p.clanId = clan;
            p.title = title;
            return static_cast<UnitBase*>(SpawnPlayer(id++, p));
        };
    };
    // The zone rules are static and the local player lives through the whole loop. Each case
    // starts from this state, so no row depends on the one before it.
    auto reset = [&] {
        ZoneSettings::Reset();
        me->bNation = 1;
        me->TeamID = 0;
        me->IsInClan = false;
        me->ClanID = 0;
        me->IsAdmin = false;
    };
    const Case cases[] = {
        {"any monster", reset, monster(-1), true},
        {"a monster of no clan while clanless", reset, monster(0), true},
        {"a monster of the own clan",
         [&] {
             reset();
             // Only the clan number is set and IsInClan stays false: a monster is spared because
             // its owner, 5, matches that number. The row above shows that 0 matching 0 does not
             // count as a shared clan.
             me->ClanID = 5;
         },
         monster(5), false},
        {"a player of the other nation in a peaceful zone", reset, player(2, 0, 0), false},
        {"the other nation where nations fight",
         [&] {
             reset();
             ZoneSettings::CanAttackOtherNation = true;
         },
         player(2, 0, 0), true},
        {"the own nation where only nations fight",
         [&] {
             reset();
             ZoneSettings::CanAttackOtherNation = true;
         },
         player(1, 0, 0), false},
        {"the own nation where it fights itself",
         [&] {
             reset();
             ZoneSettings::CanAttackSameNation = true;
         },
         player(1, 0, 0), true},
        {"an admin is never an enemy",
         [&] {
             reset();
             // The zone would allow the attack, so only the title of the spawned player can turn
             // the answer to false.
             ZoneSettings::CanAttackOtherNation = true;
         },
         player(2, 0, 0, "<Game Master>"), false},
        {"an admin local player follows the rules",
         [&] {
             reset();
             me->IsAdmin = true;
             ZoneSettings::CanAttackOtherNation = true;
         },
         player(2, 0, 0), true},
        {"teams decide over nations",
         [&] {
             reset();
             // Both sides are in team 1 while their nations differ and may fight. The shared team
             // wins.
             me->TeamID = 1;
             ZoneSettings::CanAttackOtherNation = true;
         },
         player(2, 1, 0), false},
        {"another team",
         [&] {
             reset();
             // No attack rule is on and both are of nation 1, so the differing teams, 1 and 2, are
             // enough on their own.
             me->TeamID = 1;
         },
         player(1, 2, 0), true},
        {"clan war: a clanless player",
         [&] {
             reset();
             // Both players are clanless here, yet having no clan is not treated as sharing one.
             ZoneSettings::IsClanWarArea = true;
         },
         player(1, 0, 0), true},
        {"clan war: the own clan",
         [&] {
             reset();
             ZoneSettings::IsClanWarArea = true;
             me->IsInClan = true;
             me->ClanID = 3;
         },
         player(1, 0, 3), false},
        {"clan war: another clan",
         [&] {
             reset();
             ZoneSettings::IsClanWarArea = true;
             me->IsInClan = true;
             me->ClanID = 3;
         },
         player(1, 0, 4), true},
        {"an NPC of the own nation",
         [&] {
             reset();
             ZoneSettings::CanAttackSameNationNPC = true;
         },
         npc(1, true), true},
        {"an NPC of the other nation",
         [&] {
             reset();
             ZoneSettings::CanAttackOtherNationNPC = true;
         },
         npc(2, true), true},
        {"an untargetable NPC",
         [&] {
             reset();
             ZoneSettings::CanAttackOtherNationNPC = true;
         },
         npc(2, false), false},
        {"an NPC of nation 3",
         [&] {
             reset();
             ZoneSettings::CanAttackOtherNationNPC = true;
         },
         npc(3, true), false},
        {"an NPC of the own team's number",
         [&] {
             reset();
             // The NPC's nation is compared with the local player's team number. Both are 2, so it
             // is a friend although the zone opens NPCs of the other nation.
             me->TeamID = 2;
             ZoneSettings::CanAttackOtherNationNPC = true;
         },
         npc(2, true), false},
    };
    for (const Case& c : cases) {
        // The rules must be set before the spawn, since a unit may already consult them while it
        // is being set up.
        c.arrange();
        UnitBase* unit = c.unit();
        ASSERT_NE(unit, nullptr) << c.what;
        EXPECT_EQ(me->IsEnemy(unit), c.enemy) << c.what;
    }
    EXPECT_FALSE(me->IsEnemy(nullptr));
}

class TargetCircleTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        me = AddLocalPlayer(1);
        circle = engine::Templates::Instantiate(TargetCircleController::kTemplate)
                     ->GetComponent<TargetCircleController>();
        Step();
    }
    MainPlayer* me = nullptr;
    TargetCircleController* circle = nullptr;
};

TEST_F(TargetCircleTest, FollowsTheSelectionSizedToMonstersAndHidesWhenItGoes) {
    EXPECT_FALSE(circle->IsShown());
    NpcInfo wolf;
    wolf.position = {5, 0, 5};
    Npc* npc = SpawnNpc(4, wolf);
    // The size is set by hand so that the expected circle scale of 1.5 does not depend on the
    // model.
    npc->SkinnedMeshesSize = {1.5f, 0.5f, 1.5f};
    me->SetSelectedTarget(npc);
    EXPECT_TRUE(circle->IsShown());
    EXPECT_EQ(circle->transform().localScale().x, 1.5f);
    Step(0.5f);
    EXPECT_EQ(circle->transform().position().x, npc->transform().position().x);

    PlayerBase* player = SpawnPlayer(5);
    me->SetSelectedTarget(player);  // a player after a monster: plain scale, no offset
    EXPECT_EQ(circle->transform().localScale().x, 1.0f);
    EXPECT_EQ(circle->_offset.sqrMagnitude(), 0.0f);

    me->SetSelectedTarget(nullptr);
    EXPECT_FALSE(circle->IsShown());

    // Selected again so that the circle is on the unit at the moment it is destroyed. It must hide
    // and let go of the unit without waiting for a frame.
    me->SetSelectedTarget(npc);
    units->DestroyUnit(4, false);
    EXPECT_FALSE(circle->IsShown());
    EXPECT_EQ(circle->_markedUnit.get(), nullptr);
}

TEST_F(TargetCircleTest, Spins) {
    Npc* npc = SpawnNpc(4);
    me->SetSelectedTarget(npc);
    const float before = circle->transform().localRotation().eulerAngles().y;
    Step(1.0f);
    // Adding 360 before fmod keeps the difference positive when the angle wraps: from 350 to 20
    // gives 20 - 350 + 360 = 30, the turn expected in one second.
    EXPECT_NEAR(std::fmod(circle->transform().localRotation().eulerAngles().y - before + 360.0f, 360.0f),
                30.0f, 0.1f);
}

}  // namespace
}  // namespace game::testing
