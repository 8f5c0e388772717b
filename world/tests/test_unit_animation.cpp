// A player's animation: the weapon layer picked from what it holds, the layer cross-fade, and
// which strike events turn into hits, the target flag, cast stretching and the monsters' states.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/items/ItemData.h"
#include "engine/assets/Asset.h"
#include "world/looks/ItemModelShapes.h"
#include "world/looks/UnitAnimationController.h"
#include "world/looks/UnitArmorBehaviour.h"
#include "world/tests/WorldFixture.h"

namespace game::testing {
namespace {

// The id goes both to the shared base and to the item itself, so the two agree whichever one is
// read. The item is returned by value; tests that pass its address keep it in a local variable for
// as long as it is worn.
ItemData Weapon(int kind, int id = 1) {
    auto base = std::make_shared<ItemBase>();
    base->Kind = kind;
    base->ItemID = id;
    ItemData item(base, std::make_shared<ItemExt>());
    item.ID = id;
    return item;
}

// The asset carries only a small JSON object that names the template to build, so the shape must
// be one that is registered.
ItemModel Model(const char* shape) {
    return std::make_shared<engine::TemplateAsset>(std::string("m_") + shape,
                                                   nlohmann::json{{"template", shape}});
}

TEST(UnitAnimationLayersTest, EachItemKindIsHeldWithItsLayer) {
    struct Case {
        int kind;
        const char* layer;
    };
    // The tens alone do not decide the layer: 22 is a two-handed sword while 25 is a plain one,
    // and 32 and 35 differ in the same way for axes. 0, 72 and 99 check that kinds without a layer
    // of their own fall back to NoWeapon.
    for (const Case& c : {Case{10, "Dagger"}, Case{19, "Dagger"}, Case{52, "LongSpear"}, Case{42, "TwoClub"},
                          Case{185, "TwoClub"}, Case{32, "TwoAxe"}, Case{22, "TwoSword"}, Case{115, "Staff"},
                          Case{60, "Shield"}, Case{55, "Spear"}, Case{45, "Club"}, Case{35, "Axe"},
                          Case{25, "Sword"}, Case{70, "Bow-Normal"}, Case{71, "CrossBow"},
                          Case{0, "NoWeapon"}, Case{72, "NoWeapon"}, Case{99, "NoWeapon"}}) {
        // The layers are C strings, so the text is compared; comparing the pointers would depend
        // on where each literal is stored.
        EXPECT_STREQ(PlayerAnimationController::LayerForKind(c.kind), c.layer) << c.kind;
    }
}

class UnitAnimationTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The local player is a different unit from the one whose animation is tested. HasTarget
        // is judged from the local player's side, so both are needed.
        AddLocalPlayer(1);
        other = SpawnPlayer(20);
        ASSERT_NE(other, nullptr);
        animation = other->PlayerAnimationController();
        ASSERT_NE(animation, nullptr);
        // Half a second lets the first layer finish fading in, and later tests rely on its settled
        // weight from their first line.
        Advance(0.5f);
    }
    PlayerBase* other = nullptr;
    PlayerAnimationController* animation = nullptr;
};

TEST_F(UnitAnimationTest, TheHandsPickTheLayerTheRightHandFirst) {
    EXPECT_EQ(animation->CurrentLayer(), "NoWeapon");
    const ItemData shield = Weapon(60, 160110000);
    // The left hand is filled first, while the right is empty, so the shield decides the layer.
    // Once the sword of kind 21 is in the right hand the shield is still worn but no longer
    // counts.
    other->UnitArmorBehaviour.EquipItem(HandType::LeftHand, Model(ItemModelShapes::kShield), &shield);
    EXPECT_EQ(animation->CurrentLayer(), "Shield") << "an empty right hand leaves the left hand's layer";
    const ItemData sword = Weapon(21, 120110000);
    other->UnitArmorBehaviour.EquipItem(HandType::RightHand, Model(ItemModelShapes::kBlade), &sword);
    EXPECT_EQ(animation->CurrentLayer(), "Sword");
    // A null model with a null item empties a hand. The layer falls back to NoWeapon only when
    // both are empty.
    other->UnitArmorBehaviour.EquipItem(HandType::RightHand, nullptr, nullptr);
    other->UnitArmorBehaviour.EquipItem(HandType::LeftHand, nullptr, nullptr);
    EXPECT_EQ(animation->CurrentLayer(), "NoWeapon");
}

TEST_F(UnitAnimationTest, LayersCrossFadeWithFractionalWeightsAndTheCurrentLayerStartsNoFade) {
    // A settled layer stops at 0.99 and not at 1. Strike tells layers apart by this weight, so a
    // change to it would also change which strikes count.
    EXPECT_FLOAT_EQ(animation->LayerWeight("NoWeapon"), 0.99f);
    animation->SwitchLayer("NoWeapon");
    EXPECT_FLOAT_EQ(animation->LayerWeight("NoWeapon"), 0.99f);

    animation->SwitchLayer("Sword");
    // The step is shorter than the fade, so both weights are caught on the way: the new layer
    // rising and the old one falling.
    Step(0.075f);
    const float in = animation->LayerWeight("Sword");
    const float out = animation->LayerWeight("NoWeapon");
    EXPECT_GT(in, 0.1f);
    EXPECT_LT(in, 0.9f);
    EXPECT_GT(out, 0.1f) << "the weight going out is a fraction, not a whole number";
    EXPECT_LT(out, 0.9f);
    // A switch during the fade ends it first: the fading-out layer is gone at once.
    animation->SwitchLayer("Axe");
    // No step runs between the switch and this check, so the old fade has to be ended inside
    // SwitchLayer itself. Otherwise three layers would be blended at once.
    EXPECT_FLOAT_EQ(animation->LayerWeight("NoWeapon"), 0.0f);
    Advance(0.3f);
    EXPECT_FLOAT_EQ(animation->LayerWeight("Axe"), 0.99f);
    // Sword was only partly faded in when Axe took over; it must still go all the way down to 0.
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
    // The first case hits, and the others change the clip, layer, weight or target to show what
    // stops a hit. A weight of 1.0 is refused although it is higher than 0.99, so the test is not
    // simply a minimum weight. A punch counts only with the NoWeapon layer.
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
        // 0.3 s lets the fade finish, so the weight given to Strike is the only thing that can
        // make a layer count as unsettled.
        Advance(0.3f);
        // The target is set anew for every case, because the one from the case before would
        // otherwise stay selected.
        other->SetSelectedTarget(c.target ? wolf : nullptr);
        // strikesPlayed is a running total, so each case looks at the difference from this value.
        const int before = animation->strikesPlayed;
        animation->Strike(c.clip, c.weight, true);
        EXPECT_EQ(animation->strikesPlayed - before, c.hits ? 1 : 0) << c.what;
    }
}

TEST_F(UnitAnimationTest, AStrikeReachingTheControllerTwiceInOneFramePlaysOnce) {
    Npc* wolf = SpawnNpc(30);
    ASSERT_NE(wolf, nullptr);
    other->SetSelectedTarget(wolf);
    // Read from the controller instead of written as 0.99, so the test keeps working if the
    // settled weight changes. The player holds nothing here, and attack01 still counts.
    const float settled = animation->LayerWeight(animation->CurrentLayer());
    const int before = animation->strikesPlayed;
    animation->Strike("attack01", settled, true);
    // Same clip, weight and flag with no step in between: the second call is taken as a repeat and
    // the count stays at 1.
    animation->Strike("attack01", settled, true);
    EXPECT_EQ(animation->strikesPlayed - before, 1);
    // The clip's second strike event is a strike of its own; the next frame's is one too.
    animation->Strike("attack01", settled, false);
    // The flag is the only difference from the calls above, and it is enough to make this a new
    // strike in the same frame.
    EXPECT_EQ(animation->strikesPlayed - before, 2);
    // Moving to the next frame ends the repeat check, so the very same call counts again and
    // brings the total to 3.
    Step();
    animation->Strike("attack01", settled, true);
    EXPECT_EQ(animation->strikesPlayed - before, 3);
}

TEST_F(UnitAnimationTest, HasTargetTellsWhetherTheLocalPlayerFightsWhatTheOwnerSelected) {
    engine::Animator* animator = animation->_animator.get();
    ASSERT_NE(animator, nullptr);
    Npc* wolf = SpawnNpc(30);
    PlayerInfo friendInfo;
    friendInfo.name = "Friend";
    PlayerBase* friendly = SpawnPlayer(21, friendInfo);
    ASSERT_NE(wolf, nullptr);
    ASSERT_NE(friendly, nullptr);
    // The wolf appears again after the null target, to show that the flag can be raised once more
    // after being cleared.
    const std::pair<UnitBase*, bool> cases[] = {
        {wolf, true}, {friendly, false}, {nullptr, false}, {wolf, true}};
    for (const auto& [target, fights] : cases) {
        other->SetSelectedTarget(target);
        // No step runs after the target is set, so the animator's flag must change at once and
        // agree with HasTarget. The name is read only when there is a target.
        EXPECT_EQ(animator->GetBool("HasTarget"), fights) << (target ? target->strName : "none");
        EXPECT_EQ(animation->HasTarget(), fights);
    }
}

TEST_F(UnitAnimationTest, ACastStateIsStretchedToTheCastTimeWhileItPlays) {
    engine::Animator* animator = animation->_animator.get();
    ASSERT_NE(animator, nullptr);
    const engine::AnimatorState* cast = animator->GetState("skill_cast");
    ASSERT_NE(cast, nullptr);
    // Both the state and its CastAnimations entry are added before SetPlayer is called again, so
    // that call finds them in place.
    animator->AddState("skill_second", 1.0f, false);
    animation->CastAnimations["skill_second"] = CastAnimation{};
    animation->SetPlayer(other);
    struct Case {
        const char* state;
        float castTime;
        float speed;
    };
    // The speed is the state's length divided by the cast time: a cast of twice the length gives
    // 0.5, one of half the length gives 2. A cast time of 0 must give 1 and never reach the
    // division.
    const Case cases[] = {
        {"skill_cast", 2.0f * cast->length, 0.5f},  // twice the length: half the speed
        {"skill_cast", cast->length / 2.0f, 2.0f},
        {"skill_cast", cast->length, 1.0f},
        {"skill_cast", 0.0f, 1.0f},    // nothing to stretch to
        {"skill_second", 3.0f, 1.0f},  // a one-second state is left as authored
    };
    for (const Case& c : cases) {
        // The cast time is set before the animation starts, since the speed is worked out from it.
        other->SkillCastTime = c.castTime;
        animation->PlayAnimation(c.state);
        Step(0.01f);
        EXPECT_FLOAT_EQ(animator->speed, c.speed) << c.state << " " << c.castTime;
        // Going back to Idle between cases returns the speed to 1, so a stretch that outlived its
        // state would fail here and not blur the next case.
        animation->PlayAnimation("Idle");
        Step(0.01f);
        EXPECT_FLOAT_EQ(animator->speed, 1.0f) << "after " << c.state << " " << c.castTime;
    }
    // A cast that runs its course goes back to idle at the normal pace.
    other->SkillCastTime = 2.0f * cast->length;
    animation->PlayAnimation("skill_cast");
    // At half speed the state needs twice its length to finish; 2.5 times leaves a margin for the
    // change back to Idle.
    Advance(2.5f * cast->length);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator->speed, 1.0f);
}

TEST(SkillClipNameTest, SkillMarksInAnyCaseAndTheRangedWordsAsWritten) {
    struct Case {
        const char* clip;
        bool skill;
    };
    // The skill mark needs its underscore, so "Skill" and "skillcast" fail, but it may stand in
    // the middle of a name and in any case. The words bow, magic and quarrel are matched in lower
    // case only, so "Magic" and "Bow_shot" fail.
    for (const Case& c :
         {Case{"skill_strike", true}, Case{"SKILL_Cast", true}, Case{"a_Skill_b", true}, Case{"Skill", false},
          Case{"skillcast", false}, Case{"bow_shot", true}, Case{"Bow_shot", false}, Case{"magic", true},
          Case{"Magic", false}, Case{"quarrel2", true}, Case{"Idle", false}, Case{"BasicAttack", false},
          Case{"", false}}) {
        EXPECT_EQ(UnitAnimationController::IsSkillClipName(c.clip), c.skill) << c.clip;
    }
}

TEST_F(UnitAnimationTest, ASkillClipHoldsUntilItEndsAndOnlyAStateTheModelPlaysCounts) {
    engine::Animator* animator = animation->_animator.get();
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(animation->IsInSkillAnimation());
    for (const char* clip : {"skill_strike", "skill_cast"}) {
        // A cast time of 0 keeps the speed at 1, so the state's own length plus 0.3 s is sure to
        // outlast it.
        other->SkillCastTime = 0.0f;
        animation->PlayAnimation(clip);
        Step(0.01f);
        EXPECT_TRUE(animation->IsInSkillAnimation()) << clip;
        Advance(animator->GetState(clip)->length + 0.3f);
        EXPECT_EQ(animator->currentStateName(), "Idle") << clip;
        EXPECT_FALSE(animation->IsInSkillAnimation()) << clip << " has ended";
    }
    // A name the model has no state for plays nothing, so nothing holds the next skill back.
    animation->PlayAnimation("skill_unknown");
    Step(0.01f);
    // The name carries the skill mark, so a check on the requested name alone would say true. The
    // answer has to depend on the state that is really playing.
    EXPECT_FALSE(animation->IsInSkillAnimation());
}

TEST_F(UnitAnimationTest, MonstersAttackWithTheirAttackStatesNeverTheSecondAndTalkWithFour) {
    Npc* wolf = SpawnNpc(30);
    ASSERT_NE(wolf, nullptr);
    NpcAnimationController* npc = wolf->NpcAnimationController.get();
    ASSERT_NE(npc, nullptr);
    std::set<std::string> attacks;
    std::set<std::string> talks;
    // With 200 draws, missing one of three or four evenly drawn clips is practically impossible,
    // so the sets can be compared exactly. That also proves attack1 is left out and not just
    // unlucky.
    for (int i = 0; i < 200; ++i) {
        npc->PlayRandomAttackAnimation();
        attacks.insert(npc->LastPlayedClip());
        // Checked right after the call and before PlayTalk replaces the clip, so each drawn name
        // is shown to be a state the animator entered.
        EXPECT_EQ(npc->_animator->currentStateName(), npc->LastPlayedClip()) << "the model has no such state";
        npc->PlayTalk();
        talks.insert(npc->LastPlayedClip());
    }
    EXPECT_EQ(attacks, (std::set<std::string>{"attack0", "attack2", "attack3"}));
    EXPECT_EQ(talks, (std::set<std::string>{"talk0", "talk1", "talk2", "talk3"}));
}

}  // namespace
}  // namespace game::testing
