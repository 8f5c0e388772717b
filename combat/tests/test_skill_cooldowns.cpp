// Cooldown records and shared cooldown groups against the game clock.
#include <gtest/gtest.h>

#include "combat/skills/SkillCooldownController.h"
#include "combat/skills/SkillData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/testing/FramePump.h"

namespace game {
namespace {

// Runs the cooldown controller on a bare engine and reads its answers while time passes in frames
// of 0.1 s. Each skill or item id has a record of its own, and skills with the same SpecialType
// also share a group timer. StartCooldown() with a skill starts both, and IsInCooldown() stays
// true while the group runs even after the skill's own time is over, so the tests set one length
// against the other.
class CooldownTest : public ::testing::Test {
protected:
    SkillData Skill(int32_t id, float recast, uint8_t group = 0, float groupCooldown = 0.0f) {
        SkillData s;
        s.SkillID = id;
        s.ReCastTime = recast;
        s.SpecialType = group;
        s.SpecialTypeCooldown = groupCooldown;
        return s;
    }
    void Advance(float seconds) { engine::testing::Advance(engine, seconds, 0.1f); }

    engine::Engine engine;
    SkillCooldownController* cooldowns =
        engine::GameObject::Create("cooldowns")->AddComponent<SkillCooldownController>();
};

TEST_F(CooldownTest, AGroupWithoutItsOwnLengthTakesTheSkillsLength) {
    const SkillData used = Skill(1, 10.0f, 3);
    const SkillData sibling = Skill(2, 1.0f, 3);
    const SkillData stranger = Skill(3, 1.0f, 4);
    // No group length is given, so the group runs for the 10 s of the skill used. The sibling is
    // still blocked at 9.5 s although its own recast is 1 s.
    cooldowns->StartCooldown(used);
    Advance(9.5f);
    EXPECT_TRUE(cooldowns->IsInCooldown(sibling));
    EXPECT_FALSE(cooldowns->IsInCooldown(stranger));
    // About 0.5 s is left: 0.5 / 10 gives 0.05 here, and 0.5 / 1 gives 0.5 for the sibling.
    EXPECT_NEAR(cooldowns->FillAmountSpecialTypeCooldown(used), 0.05f, 0.02f);
    // Each skill measures the group's rest against its own length.
    EXPECT_NEAR(cooldowns->FillAmountSpecialTypeCooldown(sibling), 0.5f, 0.2f);
    Advance(1.0f);
    EXPECT_FALSE(cooldowns->IsInCooldown(sibling));
    EXPECT_FLOAT_EQ(cooldowns->RemainingTimeSpecialTypeCooldown(sibling), 0.0f);
}

TEST_F(CooldownTest, ALongGroupOutlastsTheSkillsOwnFill) {
    const SkillData s = Skill(1, 2.0f, 5, 30.0f);
    cooldowns->StartCooldown(s);
    const SkillCooldownData& record = cooldowns->GetUserSkillCooldownData(s);
    EXPECT_NEAR(record.FillAmount(), 1.0f, 1e-4f);
    // Past the skill's own 2 s but far from the group's 30 s; the 28 s below bring the total to
    // 30.5 s and end both.
    Advance(2.5f);
    EXPECT_FLOAT_EQ(record.FillAmount(), 0.0f);
    EXPECT_TRUE(cooldowns->IsInCooldown(s));
    Advance(28.0f);
    EXPECT_FALSE(cooldowns->IsInCooldown(s));
}

TEST_F(CooldownTest, CancelEndsOnlyARunningCooldownAndItsGroup) {
    const SkillData s = Skill(1, 2.0f, 5, 30.0f);
    cooldowns->StartCooldown(s);
    Advance(3.0f);
    // At 3 s the skill's own 2 s are over, so there is nothing to cancel and the group keeps its
    // remaining 27 s. Restarted and cancelled at once, both end.
    cooldowns->CooldownCancel(s);
    EXPECT_TRUE(cooldowns->IsInSpecialTypeCooldown(s)) << "the skill's own cooldown had ended";

    cooldowns->StartCooldown(s);
    cooldowns->CooldownCancel(s);
    EXPECT_FALSE(cooldowns->IsInCooldown(s));
}

TEST_F(CooldownTest, ResetsAndRecordsMadeWithoutALength) {
    // Resetting an id never used still makes a record for it, with nothing left to run.
    cooldowns->ResetCooldown(77);
    const SkillCooldownData* made = cooldowns->Find(77);
    ASSERT_NE(made, nullptr);
    EXPECT_FLOAT_EQ(made->FillAmount(), 0.0f);

    // An item's cooldown started before any length was given draws full, not past the end.
    cooldowns->StartCooldown(900001, 3.0f);
    const SkillCooldownData& item = cooldowns->GetUserSkillCooldownData(900001, 3.0f);
    EXPECT_FLOAT_EQ(item.Duration, 0.0f) << "the length is fixed when the record is made";
    EXPECT_FLOAT_EQ(item.FillAmount(), 1.0f);
    EXPECT_NEAR(item.RemainingTime(), 3.0f, 1e-4f);

    const SkillData s = Skill(1, 5.0f, 2);
    cooldowns->StartCooldown(s);
    // Ends the records of skills and items alike, but the group's timer, 5 s taken from the
    // skill's length, runs on.
    cooldowns->ResetAllSkillCooldown();
    EXPECT_FALSE(cooldowns->Find(1)->RemainingTime() > 0.0f);
    EXPECT_FALSE(cooldowns->Find(900001)->RemainingTime() > 0.0f);
    EXPECT_TRUE(cooldowns->IsInSpecialTypeCooldown(s)) << "a reset leaves the group alone";
}

}  // namespace
}  // namespace game
