// The local player's skill use against recorded sends: the checks, instant skills, casts and
// delayed effects, blinks, projectiles, the companion's opcode, and the server's echoes.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/skills/areas/TargetFollowerBehaviour.h"
#include "combat/tests/SkillFixture.h"
#include "engine/world/Animator.h"
#include "engine/world/Collider.h"
#include "world/looks/ModelDatas.h"
#include "world/looks/UnitAnimationController.h"

namespace game::testing {
namespace {

using vnet::MagicOpCodes;

// The enum values are cast once here because the recorded sends hold the sub-operation as int32_t,
// so these constants compare directly with magic[i].op and fit the vectors checked against Ops().
constexpr int32_t kEffecting = static_cast<int32_t>(MagicOpCodes::MAGIC_EFFECTING);
constexpr int32_t kCasting = static_cast<int32_t>(MagicOpCodes::MAGIC_CASTING);
constexpr int32_t kFlying = static_cast<int32_t>(MagicOpCodes::MAGIC_FLYING);
constexpr int32_t kFlyingFailed = static_cast<int32_t>(MagicOpCodes::MAGIC_FLYING_FAILED);
constexpr int32_t kCancelled = static_cast<int32_t>(MagicOpCodes::MAGIC_CASTING_CANCELLED);

class SkillUseTest : public SkillTest {
protected:
    // Builds a wall whose near face lies at z: the box is one unit deep and centred at z + 0.5, so
    // Wall(12) fills 12 to 13. It is 20 wide and reaches from the ground to height 10, so nothing
    // aimed straight ahead slips past it.
    engine::GameObject* Wall(float z) {
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        wall->SetLayer(WorldLayers::Wall);
        wall->transform().SetPosition({0, 5, z + 0.5f});
        wall->AddComponent<engine::BoxCollider>()->size = {20, 10, 1};
        return wall;
    }
    // Uses a skill as the player's own, with false as the last argument; the companion test calls
    // UseSkill itself to pass true. The default point is the origin, for skills that do not need
    // one.
    void Use(int32_t id, engine::Vector3 at = {}) { skills->UseSkill(Skill(id), at, false); }
};

// Nothing is selected beforehand, so the use has to find its own target before it can send. The
// whole exchange is one effect message, with no casting message ahead of it.
TEST_F(SkillUseTest, AnInstantSkillIsSentAtOnceAndStartsItsCooldown) {
    Npc* wolf = MonsterIn(30, {0, 0, 3});
    Use(kStrike);
    EXPECT_EQ(me->SelectedTarget(), wolf) << "the closest enemy is picked";
    const auto magic = Magic();
    ASSERT_EQ(magic.size(), 1u);
    EXPECT_EQ(magic[0].op, kEffecting);
    EXPECT_EQ(magic[0].skill, kStrike);
    EXPECT_EQ(magic[0].target, 30);
    // An instant effect carries no key; the blink and the arrow below carry one of 32 characters.
    EXPECT_EQ(magic[0].key, "");
    EXPECT_TRUE(cooldowns->IsInCooldown(Skill(kStrike)));
    EXPECT_TRUE(info.Has("Using - Slash"));
    EXPECT_TRUE(info.Has("FFEB04"));
}

// Each case puts one obstacle in the way of a strike that would otherwise succeed, since the enemy
// stands within reach. The cases share one fixture, so each has to leave it as it found it.
TEST_F(SkillUseTest, RefusalsSendNothing) {
    MonsterIn(30, {0, 0, 3});
    struct Case {
        const char* why;
        std::function<void()> arrange;
        const char* line;
    };
    // The case without an enemy has to stay last: it destroys unit 30, and the resets at the end
    // of the loop do not bring it back. A case placed after it would be refused for want of a
    // target, whatever it arranged.
    const Case cases[] = {
        {"the prompt is up", [] { UIRobotController::RobotActive = true; }, nullptr},
        {"too little mana", [this] { me->iCurrentMana = 2; }, "Skill Failed - Not enough SP"},
        {"dead", [this] { me->iCurrentHealth = 0; }, nullptr},
        {"the needed item is missing", [this] { Skill(kStrike).NeedItemID = 379; }, nullptr},
        {"no enemy at all", [this] { units->DestroyUnit(30, false); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        c.arrange();
        Use(kStrike);
        EXPECT_TRUE(Magic().empty());
        EXPECT_FALSE(cooldowns->IsInCooldown(Skill(kStrike)));
        // A null line means that the message is not checked, not that the refusal is silent.
        if (c.line != nullptr) {
            EXPECT_TRUE(info.Has(c.line));
        }
        // Undoes whatever the case arranged. RobotActive is a static flag, so left true it would
        // refuse the following cases for the wrong reason.
        UIRobotController::RobotActive = false;
        me->iCurrentMana = 100;
        me->iCurrentHealth = 100;
        Skill(kStrike).NeedItemID = 0;
    }
    // The counterpart of the missing item case: the same requirement, now met. Unit 31 replaces
    // the destroyed unit 30, and the count of one also confirms that no earlier case sent anything
    // late.
    bag.Put(20, 379, 1);
    Skill(kStrike).NeedItemID = 379;
    MonsterIn(31, {0, 0, 3});
    Use(kStrike);
    EXPECT_EQ(Magic().size(), 1u) << "with the item in the bag";
}

// Follows a cast from start to end: the casting message goes out at once, and the effect message
// and the cooldown come only when the time has run out.
TEST_F(SkillUseTest, ACastSendsItsEffectWhenItEndsAndRefusesAnInstantSkillMeanwhile) {
    MonsterIn(30, {0, 0, 8});
    Use(kCast);
    EXPECT_EQ(Ops(), std::vector<int32_t>{kCasting});
    EXPECT_TRUE(skills->IsInCasting());
    EXPECT_TRUE(castingBar->IsShown());
    EXPECT_EQ(castingBar->_txtSkillName->text(), "Flame Bolt");
    EXPECT_FALSE(cooldowns->IsInCooldown(Skill(kCast))) << "a cast's cooldown starts as it ends";

    // Cleared so that the "Using" line found below can only come from the second use.
    info.lines.clear();
    // The enemy stands at 8, far for a strike. With Range 0 the strike still gets as far as its
    // "Using" line, which shows that the running cast holds it back and not the distance.
    Skill(kStrike).Range = 0.0f;
    Use(kStrike);
    EXPECT_EQ(Ops(), std::vector<int32_t>{kCasting}) << "no instant skill while casting";
    EXPECT_TRUE(info.Has("Using - Slash"));

    // Just past the end of the cast, so the effect is expected exactly once.
    Advance(1.1f);
    EXPECT_EQ(Ops(), (std::vector<int32_t>{kCasting, kEffecting}));
    EXPECT_EQ(Magic()[1].target, 30);
    EXPECT_FALSE(skills->IsInCasting());
    EXPECT_TRUE(cooldowns->IsInCooldown(Skill(kCast)));
}

// Three uses of the same skill separate the causes: refused while the clip plays, allowed during
// the clip when the skill names no animation, and allowed again with its animation once the clip
// is over.
TEST_F(SkillUseTest, ASkillWithAnAnimationWaitsForTheLastSkillsClipToEnd) {
    MonsterIn(30, {0, 0, 3});
    // A body with a strike clip that goes back to standing, as the player models have.
    engine::GameObject* body = engine::GameObject::Create("Body", &me->gameObject());
    auto* classDatas = body->AddComponent<PlayerClassDatas>();
    auto* animation = body->AddComponent<PlayerAnimationController>();
    auto* animator = body->AddComponent<engine::Animator>();
    animator->AddState("Idle", 1.0f, true);
    animator->AddState("skill_strike", 0.6f, false);
    engine::AnimatorTransition back;
    back.from = "skill_strike";
    back.to = "Idle";
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    back.duration = 0.1f;
    animator->AddTransition(back);
    animator->Play("Idle");
    animation->_animator = animator;
    classDatas->PlayerAnimationController = animation;
    // The player reaches its animation controller through the class data of its armour, so the
    // body built above counts only after this assignment. The assertion below checks the link, as
    // without it the wait could not be tested.
    me->UnitArmorBehaviour.PlayerClassDatas = classDatas;

    ASSERT_EQ(me->PlayerAnimationController(), animation);
    Skill(kStrike).AnimationName = "skill_strike";
    // What the server's echo of a used skill plays on its caster.
    animation->PlayAnimation("skill_strike");
    // Brings the animator 0.1 s into a clip of 0.6 s, so the strike is still playing at the next
    // use.
    Step(0.1f);
    Use(kStrike);
    EXPECT_TRUE(Magic().empty()) << "the strike's clip still plays";
    Skill(kStrike).AnimationName.clear();
    Use(kStrike);
    EXPECT_EQ(Magic().size(), 1u) << "a skill without an animation does not wait";
    // The use that went through has started a cooldown, which would otherwise refuse the last use
    // and hide the effect of the animation.
    cooldowns->ResetAllSkillCooldown();
    Skill(kStrike).AnimationName = "skill_strike";
    // With the earlier step, 1.1 s have now passed since the clip began, more than its 0.6 s and
    // the 0.1 s blend back to Idle together.
    Advance(1.0f);
    Use(kStrike);
    EXPECT_EQ(Magic().size(), 2u) << "the clip has ended";
}

// A cancelled cast leaves no trace but its two messages: no effect follows and no cooldown starts,
// so the skill can be cast again.
TEST_F(SkillUseTest, CancellingACastTellsTheServerAndEndsTheBar) {
    MonsterIn(30, {0, 0, 8});
    Use(kCast);
    skills->CancelIfCasting(true);
    EXPECT_EQ(Ops(), (std::vector<int32_t>{kCasting, kCancelled}));
    EXPECT_FALSE(castingBar->IsShown());
    // Longer than the whole cast, so an effect still pending after the cancel would show up as a
    // third message.
    Advance(1.5f);
    EXPECT_EQ(Ops().size(), 2u) << "the cancelled cast sends no effect";
    EXPECT_FALSE(cooldowns->IsInCooldown(Skill(kCast)));
}

// Both uses come with no time between them. One casting message and, 1.1 s later, one effect show
// that the second use was dropped and not queued.
TEST_F(SkillUseTest, ASecondDelayedEffectWaitsForTheFirst) {
    MonsterIn(30, {0, 0, 3});
    Use(kDelayed);
    Use(kDelayed);
    EXPECT_EQ(Ops(), std::vector<int32_t>{kCasting});
    EXPECT_TRUE(cooldowns->IsInCooldown(Skill(kDelayed))) << "a delay starts its cooldown at once";
    Advance(1.1f);
    EXPECT_EQ(Ops(), (std::vector<int32_t>{kCasting, kEffecting}));
    EXPECT_FALSE(castingBar->IsShown()) << "a delay shows no casting bar";
}

// At distance 3 the strike succeeds in the tests above; at 10 it is refused, and the basic attack
// starts in its place to bring the player closer.
TEST_F(SkillUseTest, TooFarAMeleePlayerWalksUpWithTheBasicAttack) {
    MonsterIn(30, {0, 0, 10});
    Use(kStrike);
    EXPECT_TRUE(info.Has("Skill Failed - Too far"));
    EXPECT_TRUE(Magic().empty());
    EXPECT_TRUE(me->BasicAttacStarted);

    // The first half left the basic attack on. It is switched off here so that the flag can tell
    // whether the second refusal starts it again.
    me->BasicAttackToggle(false);
    me->IsMovingByJoystick = true;
    Use(kStrike);
    EXPECT_FALSE(me->BasicAttacStarted) << "not while the stick moves the player";
}

TEST_F(SkillUseTest, BlinksStopShortOfWallsAndNeverPassWhatWasLookedAt) {
    struct Case {
        std::optional<float> wall;
        float range;
        std::optional<float> lands;  // none: refused
    };
    // With range 15, a wall at 12 gives a landing at 10, two units short of it. The same gap
    // before a wall at 5 would leave 3, and that blink is refused. Without a wall, range 15 is
    // used in full, but range 40 ends at 18.
    const Case cases[] = {
        {5.0f, 15.0f, std::nullopt},
        {12.0f, 15.0f, 10.0f},
        {std::nullopt, 15.0f, 15.0f},
        {std::nullopt, 40.0f, 18.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        engine::GameObject* wall = nullptr;
        if (c.wall) {
            wall = Wall(*c.wall);
        }
        sent.clear();
        info.lines.clear();
        // A blink that lands starts its cooldown, which would refuse the next case.
        cooldowns->ResetCooldown(kBlink);
        Skill(kBlink).Range = c.range;
        Use(kBlink);
        if (!c.lands) {
            EXPECT_TRUE(Magic().empty());
            EXPECT_TRUE(info.Has("Not valid blink position."));
            EXPECT_FALSE(cooldowns->IsInCooldown(Skill(kBlink)));
        } else {
            const auto magic = Magic();
            ASSERT_EQ(magic.size(), 1u);
            // A blink is aimed at a point and names no unit, so the target is -1 and the landing
            // place travels in the position.
            EXPECT_EQ(magic[0].target, -1);
            EXPECT_NEAR(magic[0].position.z, *c.lands, 0.05f);
            EXPECT_EQ(magic[0].key.size(), 32u);
            EXPECT_TRUE(cooldowns->IsInCooldown(Skill(kBlink)));
        }
        if (wall != nullptr) {
            // Removed at once, because no frame runs between the cases and a wall still standing
            // would stop the next blink.
            engine::Engine::Get().DestroyImmediate(wall);
        }
    }
}

// One key ties the three messages of a shot together: it is made with the casting message and
// repeated when the arrow leaves and when it hits.
TEST_F(SkillUseTest, AHomingProjectileReportsItsHitWithTheCastsKey) {
    MonsterIn(30, {0, 0, 12});
    Use(kArrow);
    // Past the end of the cast but before the arrow has covered the 12 units, so only the flight
    // has been reported.
    Advance(1.05f);
    auto magic = Magic();
    ASSERT_EQ(magic.size(), 2u);
    EXPECT_EQ(magic[1].op, kFlying);
    EXPECT_EQ(magic[0].key.size(), 32u);
    EXPECT_TRUE(std::all_of(magic[0].key.begin(), magic[0].key.end(), ::isxdigit));
    EXPECT_EQ(magic[1].key, magic[0].key);
    EXPECT_TRUE(cooldowns->IsInCooldown(Skill(kArrow)));
    Advance(1.5f);
    // Read again, since the earlier list holds only the two messages sent up to that call.
    magic = Magic();
    ASSERT_EQ(magic.size(), 3u);
    EXPECT_EQ(magic[2].op, kEffecting);
    EXPECT_EQ(magic[2].target, 30);
    EXPECT_EQ(magic[2].key, magic[0].key);
    EXPECT_EQ(engine::FindFirstObjectOfType<TargetFollowerBehaviour>(true), nullptr) << "gone on arrival";
}

TEST_F(SkillUseTest, AProjectileWhoseTargetLeftFailsAndStillCoolsDown) {
    MonsterIn(30, {0, 0, 12});
    Use(kArrow);
    // The target goes away after the casting message is out, so the failure is found only when the
    // arrow should leave. The flight is then reported as failed, and no effect follows.
    units->DestroyUnit(30, false);
    Advance(1.05f);
    EXPECT_EQ(Ops(), (std::vector<int32_t>{kCasting, kFlyingFailed}));
    EXPECT_TRUE(cooldowns->IsInCooldown(Skill(kArrow)));
}

// At two units the arrows arrive within the same advance that ends the cast. The flight is
// announced once for the whole volley while each of the five arrows reports its own effect;
// counting leaves their order open.
TEST_F(SkillUseTest, AVolleyAtPointBlankRangeLandsEveryArrow) {
    MonsterIn(30, {0, 0, 2});
    Use(kVolley);
    Advance(1.05f);
    const auto ops = Ops();
    EXPECT_EQ(std::count(ops.begin(), ops.end(), kEffecting), 5);
    EXPECT_EQ(std::count(ops.begin(), ops.end(), kFlying), 1);
}

TEST_F(SkillUseTest, AnAreaSkillFliesToItsPointWhenItsEffectIsHidden) {
    Skill(kArea).IsFlying = true;
    Skill(kArea).SetAllFXHidden(true);
    MonsterIn(30, {0, 0, 3});
    // The enemy is at 3 and the point at 8, so the landing position checked at the end tells the
    // two apart.
    Use(kArea, {0, 0, 8});
    // Ends the cast while the projectile is still in the air; the next advance lets it land.
    Advance(0.6f);
    EXPECT_EQ(Ops(), (std::vector<int32_t>{kCasting, kFlying}));
    Advance(1.0f);
    ASSERT_EQ(Ops().size(), 3u);
    EXPECT_EQ(Magic()[2].op, kEffecting);
    EXPECT_NEAR(Magic()[2].position.z, 8.0f, 1e-4f);
}

TEST_F(SkillUseTest, WhileTheCompanionRunsSkillsGoOutAsItsPackets) {
    MonsterIn(30, {0, 0, 3});
    GameController::Links.companionRunning = [] { return true; };
    LocalPlayerServices::GenieAttackRange = [] { return 20.0f; };
    // Called directly because the last argument has to be true here. The sub-operation stays the
    // same as for the player's own strike; the packet's opcode and marker are what differ.
    skills->UseSkill(Skill(kStrike), {}, true);
    const auto magic = Magic();
    ASSERT_EQ(magic.size(), 1u);
    EXPECT_EQ(magic[0].opcode, vnet::Packets::GENIE);
    EXPECT_EQ(magic[0].marker, 100);
    EXPECT_EQ(magic[0].op, kEffecting);
}

TEST_F(SkillUseTest, ARefusedSkillIsNotCountedAsUsed) {
    MonsterIn(30, {0, 0, 3});
    Use(kStrike);
    ASSERT_TRUE(cooldowns->IsInCooldown(Skill(kStrike)));
    // The cooldown began when the strike was sent, before any answer, so a failure echoed by the
    // server has to take it back.
    Echo(MagicOpCodes::MAGIC_EFFECT_FAILED, kStrike, me->SocketID, 30);
    EXPECT_FALSE(cooldowns->IsInCooldown(Skill(kStrike)));

    Use(kCast);
    Echo(MagicOpCodes::MAGIC_CASTING_FAILED, kCast, me->SocketID, 30);
    EXPECT_FALSE(skills->IsInCasting());
    // Drops the messages sent up to here, so that whatever the 1.2 s bring would be the failed
    // cast going on.
    sent.clear();
    Advance(1.2f);
    EXPECT_TRUE(Magic().empty()) << "the failed cast does not end with an effect";
}

TEST_F(SkillUseTest, EchoesOfOtherSubOperationsAndUnknownSkillsChangeNothing) {
    Npc* wolf = MonsterIn(30, {0, 0, 3});
    Use(kStrike);
    // Both echoes name the player's own strike, so only their sub-operation can be the reason that
    // the cooldown stays.
    for (MagicOpCodes op : {MagicOpCodes::MAGIC_FLYING_FAILED, MagicOpCodes::MAGIC_REMOVE_BUFF}) {
        Echo(op, kStrike, me->SocketID, 30);
    }
    // This sub-operation does take back the cooldown of a known skill, as the test above shows;
    // with an id that belongs to no skill it must leave the strike alone.
    Echo(MagicOpCodes::MAGIC_EFFECT_FAILED, 999999, me->SocketID, 30);
    EXPECT_TRUE(cooldowns->IsInCooldown(Skill(kStrike)));

    // Written by hand because this message holds only the sub-operation and the skill, in that
    // order, without a caster or a target.
    vnet::PacketWriter w(vnet::Packets::USE_MAGIC);
    w.WriteInt(static_cast<int32_t>(MagicOpCodes::MAGIC_COOLDOWN_RESET));
    w.WriteInt(kStrike);
    auto r = Read(w);
    skills->ReceivedMagic(r);
    EXPECT_FALSE(cooldowns->IsInCooldown(Skill(kStrike)));

    // The own effect arrives as an echo: the target's effect is made then.
    const auto before = engine::FindObjectsOfType<engine::MeshRenderer>().size();
    // The local use drew nothing on the target, so exactly one new renderer must come from this
    // echo.
    Echo(MagicOpCodes::MAGIC_EFFECTING, kStrike, me->SocketID, 30);
    EXPECT_EQ(engine::FindObjectsOfType<engine::MeshRenderer>().size(), before + 1);
    EXPECT_TRUE(wolf->IsAlive());
}

TEST_F(SkillUseTest, TheHundredthHealInHalfAnHourOpensThePromptOutsideFreeZones) {
    SkillData heal;
    heal.SkillID = 405001;
    heal.TargetType = TargetType::Self;
    heal.SkillGenieState = SkillGenieState::RECOVERY_HEAL;
    // The heal has to be registered before it can be used, as Use looks the skill up by its id.
    skills->AddSkillDatas({heal});
    ZoneSettings::CanAttackOtherNation = false;
    me->ZoneID = 30;
    // As many heals as the limit allows for, but in zone 30. Had they counted, the prompt would be
    // pending already.
    for (int i = 0; i < 100; ++i) {
        Use(405001);
    }
    EXPECT_FALSE(robot->WarningPending()) << "zone 30 counts nothing";
    me->ZoneID = 21;
    // No time is advanced between the uses, so they all fall within the same half hour. 99 of them
    // stay just below the limit, and the single use after them reaches it.
    for (int i = 0; i < 99; ++i) {
        Use(405001);
    }
    EXPECT_FALSE(robot->WarningPending());
    Use(405001);
    EXPECT_TRUE(robot->WarningPending());
}

}  // namespace
}  // namespace game::testing
