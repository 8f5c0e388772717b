// Skill records from table rows, the table's lookups and icons, and where skill effects are made.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "combat/tests/SkillFixture.h"

namespace game::testing {
namespace {

using nlohmann::json;

// Checks how skill records are read from table rows, what their ids and target types imply, and
// how the skill table and skill effects behave in a running scene. The plain tests need no engine
// and call FromJson(), the record's predicates and the icon key function directly. Those on
// SkillTableTest use the shared fixture, because lookups need loaded records and effects need
// units to appear on. Refusals show from outside: FromJson() throws with the field's name, and
// lookups and effects give null.
TEST(SkillDataTest, ARowLeavesOutFieldsAtTheirDefaults) {
    const SkillData s = SkillData::FromJson(json{{"SkillID", 305001}, {"Name", "Flame Bolt"}});
    EXPECT_EQ(s.SkillID, 305001);
    EXPECT_EQ(s.TargetType, TargetType::Enemy);
    EXPECT_EQ(s.CastingType, 1);
    EXPECT_FLOAT_EQ(s.FlySpeed, 25.0f);
    EXPECT_EQ(s.ProjectileCount, 1);
    EXPECT_TRUE(s.IsActive);
    EXPECT_EQ(s.skillBuffType, -1);
    EXPECT_EQ(s.ItemGroupType, ItemGroupTypes::NONE);
}

TEST(SkillDataTest, EnumerationsReadByNameOrNumberAndEffectsByRecord) {
    const SkillData s = SkillData::FromJson(json{
        {"SkillID", 1},
        {"TargetType", "TargetEnemyArea"},
        {"ItemGroupType", 4},
        {"SkillGenieState", "RECOVERY_HEAL"},
        {"TargetFX", {{"FX", "fx_hit"}, {"spawnTransform", 5}, {"AudioVolumeMultiplier", 0.5}}},
    });
    EXPECT_EQ(s.TargetType, TargetType::TargetEnemyArea);
    // An enumeration's number is its value in the code, so 4 reads as OnlyBow just as the 5 in the
    // nested record reads as Hips.
    EXPECT_EQ(s.ItemGroupType, ItemGroupTypes::OnlyBow);
    EXPECT_EQ(s.SkillGenieState, SkillGenieState::RECOVERY_HEAL);
    EXPECT_EQ(s.TargetFX.FX, "fx_hit");
    EXPECT_EQ(s.TargetFX.spawnTransform, FXTransformType::Hips);
    EXPECT_FLOAT_EQ(s.TargetFX.AudioVolumeMultiplier, 0.5f);
}

TEST(SkillDataTest, BadValuesNameTheirField) {
    // One bad value to a row, so the name in the message can only come from that field. A nested
    // field is named with its path, and a row that is no object at all is called a skill record.
    const std::pair<json, const char*> rows[] = {
        {json{{"SkillID", "x"}}, "SkillID"},
        {json{{"CastTime", "slow"}}, "CastTime"},
        {json{{"TargetType", "Everyone"}}, "TargetType"},
        {json{{"TargetType", 99}}, "TargetType"},
        {json{{"CastingType", 300}}, "CastingType"},
        {json{{"TargetFX", {{"spawnTransform", 42}}}}, "TargetFX.spawnTransform"},
        {json::array(), "skill record"},
    };
    for (const auto& [row, field] : rows) {
        try {
            SkillData::FromJson(row);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << row.dump() << " was read";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
}

TEST(SkillDataTest, TargetSetsAndScrolls) {
    struct Case {
        TargetType type;
        int32_t id;
        bool area, allParty, scroll;
    };
    // An all-party target also counts as an area, while the clan-wide one does not. A scroll needs
    // both the right id and the right target: 400001 for SelfOrFriend is one, 600000 is out of
    // range, and 450000 for Self is not one.
    const Case cases[] = {
        {TargetType::Enemy, 105001, false, false, false},
        {TargetType::EnemyArea, 305030, true, false, false},
        {TargetType::ClanFriendsEveryWhereSameZone, 1, false, false, false},
        {TargetType::AllPartyFriendsOrSelf, 1, true, true, false},
        {TargetType::TargetFriendArea, 1, true, false, false},
        {TargetType::SelfOrFriend, 400001, false, false, true},
        {TargetType::SelfOrFriend, 600000, false, false, false},
        {TargetType::Self, 450000, false, false, false},
    };
    for (const Case& c : cases) {
        SkillData s;
        s.TargetType = c.type;
        s.SkillID = c.id;
        EXPECT_EQ(s.IsAreaTarget(), c.area) << static_cast<int>(c.type);
        EXPECT_EQ(s.IsAllPartyTarget(), c.allParty) << static_cast<int>(c.type);
        EXPECT_EQ(s.IsScroll(), c.scroll) << c.id;
    }
}

TEST(SkillDataTest, IconKeysComeFromTheIdsDigits) {
    // The key takes the fifth and sixth digits first and then the leading four: 1234567 gives 56
    // and 1234, and the 7 is ignored. An id of five digits has no sixth, so its key is empty.
    EXPECT_EQ(SkillController::SkillIconKey(108705), "skillicon_05_1087");
    EXPECT_EQ(SkillController::SkillIconKey(305001), "skillicon_01_3050");
    EXPECT_EQ(SkillController::SkillIconKey(1234567), "skillicon_56_1234");
    EXPECT_EQ(SkillController::SkillIconKey(99999), "");
}

class SkillTableTest : public SkillTest {};

TEST_F(SkillTableTest, TheFirstRecordOfAnIdWinsAndUnknownIdsAreNull) {
    SkillData twin;
    twin.SkillID = kStrike;
    twin.Name = "Twin";
    skills->AddSkillDatas({twin});
    EXPECT_EQ(Skill(kStrike).Name, "Slash");
    EXPECT_EQ(skills->GetSkill(424242), nullptr);
    EXPECT_EQ(skills->GetSkillIcon(424242), nullptr);
    // The sprite is found by its name, which must equal the key made from the strike's id.
    auto icon = engine::ui::Sprite::FromPixels("skillicon_01_1050", 1, 1, {255, 255, 255, 255});
    skills->AddSkillIcons({icon});
    EXPECT_EQ(skills->GetSkillIcon(kStrike), icon);
}

TEST_F(SkillTableTest, EffectsOfOthersFarAwayAreNotMadeButTheLocalPlayersAre) {
    Npc* far = MonsterIn(30, {0, 0, 50});
    PlayerInfo info;
    info.nation = 2;
    info.position = {0, 0, 45};
    PlayerBase* other = SpawnPlayer(40, info);
    const SkillFXData& fx = Skill(kStrike).TargetFX;
    // The target and its distance are the same in all three calls. Only the user changes, and then
    // the flying flag, which makes even another player's distant effect appear.
    EXPECT_NE(fx.SpawnOnUnit(me, far, true), nullptr);
    EXPECT_EQ(fx.SpawnOnUnit(other, far, true), nullptr);
    // A copy, so the flag does not stay on the fixture's record.
    SkillFXData flying = fx;
    flying.IsFlyFX = true;
    EXPECT_NE(flying.SpawnOnUnit(other, far, true), nullptr);
}

TEST_F(SkillTableTest, EffectsOnMonstersTakeTheirScaleAndHiddenEffectsMakeNothing) {
    Npc* wolf = MonsterIn(30, {0, 0, 3});
    SkillData& s = Skill(kStrike);
    engine::GameObject* made = s.TargetFX.SpawnOnUnit(me, wolf, true);
    ASSERT_NE(made, nullptr);
    // Read from the monster and not written as a number, so the test holds whatever the scale is.
    const float scale = wolf->FXScaleMultiplier();
    EXPECT_FLOAT_EQ(made->transform().localScale().x, scale);

    std::vector<float> volumes;
    SkillFXData::SoundOut = [&](engine::Vector3, const engine::AudioClipPtr&, float v) {
        volumes.push_back(v);
    };
    s.TargetFX.AudioClip = engine::MakeAudioClip("hit", 1.0f);
    s.TargetFX.SpawnOnUnit(me, wolf, true);
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_FLOAT_EQ(volumes[0], 1.0f) << "a volume of 0 plays at full volume";

    // Hides the record's effects for both ways of making them, on a unit and at a position.
    s.SetAllFXHidden(true);
    EXPECT_EQ(s.TargetFX.SpawnOnUnit(me, wolf, true), nullptr);
    EXPECT_EQ(s.TargetFX.SpawnAtPosition(me, {0, 0, 3}, true), nullptr);
    EXPECT_EQ(volumes.size(), 1u) << "a hidden effect plays no sound";
    // The callback is static and holds a reference to the local volumes, so it has to be removed
    // before the test returns and that vector is gone.
    SkillFXData::SoundOut = nullptr;
}

}  // namespace
}  // namespace game::testing
