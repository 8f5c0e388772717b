/*
 * Checks players from their records to what appears on screen: stats, body choice, target marks,
 * stealth, level of detail and name plates. Most tests add a local player, spawn others from a
 * PlayerInfo and compare the result, because hostility, distance and visibility are judged from
 * the local player's side. The zone rules and the mark settings are static, so they are set before
 * the units that depend on them. The last test feeds records written by the test server into the
 * client's readers, which ties the two sides to one layout.
 */
#include <gtest/gtest.h>

#include "core/pool/ObjectPoolingBehaviour.h"
#include "engine/Log.h"
#include "testserver/world/WorldSession.h"
#include "world/looks/ModelDatas.h"
#include "world/tests/WorldFixture.h"
#include "world/units/PlayerTargetSelectBehaviour.h"

namespace game::testing {
namespace {

class PlayerUnitTest : public WorldTest {};

TEST_F(PlayerUnitTest, TheInfoRecordFillsThePlayer) {
    PlayerInfo info;
    info.name = "Aria";
    info.nation = 2;
    info.bClass = 2;
    info.race = 3;
    info.level = 33;
    info.position = {4, 9, 5};
    // The goal differs from the position, so the player starts walking as soon as it is spawned.
    // That is why x is compared with a tolerance further down.
    info.target = {8, 0, 5};
    info.moveSpeed = 4.0f;
    info.hp = 70;
    info.inClan = true;
    info.clanId = 44;
    info.clanName = "Wolves";
    // Pairs of slot and item, given out of order. Lookup is by slot, so slot 1 must return 150.
    info.equipped = {{6, 0}, {1, 150}};
    info.specialClan = true;
    info.specialClanName = "Elders";
    info.rank = 3;
    info.rank2 = -2;
    info.title = "<Game Master>";
    // The bytes are alpha 80, red FF, green 80 and blue 00 in hexadecimal, which gives 1, 128/255
    // and 0 for the colours. The value is too large for a signed 32-bit number as written, hence
    // the cast.
    info.titleColor = static_cast<int32_t>(0x80FF8000u);
    info.scale = 1.5f;
    info.team = 2;
    PlayerBase* p = SpawnPlayer(5, info);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->strName, "Aria");
    EXPECT_EQ(p->bLevel.Value(), 33);
    EXPECT_EQ(p->transform().position().y, 0.0f);          // warped onto the ground
    EXPECT_NEAR(p->transform().position().x, 4.0f, 0.1f);  // it set off toward its goal in that frame
    EXPECT_EQ(p->_targetPosition.x, 8.0f);
    EXPECT_EQ(p->MoveSpeed.Value(), 4.0f);
    EXPECT_TRUE(p->IsInClan);
    EXPECT_EQ(p->ClanID, 44);
    EXPECT_EQ(p->ClanName, "Wolves");
    EXPECT_EQ(p->EquippedItems.at(1), 150);
    EXPECT_EQ(p->SpecialClanName, "Elders");
    EXPECT_EQ(p->Rank2, -2);
    EXPECT_TRUE(p->IsAdmin);
    EXPECT_FLOAT_EQ(p->titleColor.r, 1.0f);
    EXPECT_FLOAT_EQ(p->titleColor.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(p->titleColor.b, 0.0f);
    EXPECT_FLOAT_EQ(p->titleColor.a, 1.0f);  // the record's alpha byte is not used
    EXPECT_EQ(p->transform().localScale().x, 1.5f);
    EXPECT_EQ(p->TeamID, 2);
}

TEST_F(PlayerUnitTest, OnlyTheExactTitleMakesAnAdmin) {
    PlayerInfo info;
    // Contains the words but is not the whole bracketed title, so it must not grant admin rights.
    info.title = "Game Master Trainee";
    EXPECT_FALSE(SpawnPlayer(5, info)->IsAdmin);
}

TEST_F(PlayerUnitTest, TheBodyFollowsTheRaceTheNationAndClassImply) {
    struct Case {
        uint8_t nation, bClass, race;
        const char* body;
    };
    // The body name is built from nation, class and race. In the first three rows the race in the
    // record does not fit the nation and class and is replaced; in the last it fits and stays.
    const Case cases[] = {
        {2, 4, 1, "PlayerBody_2_4_3"},
        {2, 1, 7, "PlayerBody_2_1_2"},  // classes 1 and 2 of nation 2 are race 2
        {1, 3, 9, "PlayerBody_1_3_3"},
        {1, 1, 1, "PlayerBody_1_1_1"},
    };
    int32_t id = 10;
    for (const Case& c : cases) {
        PlayerInfo info;
        info.nation = c.nation;
        info.bClass = c.bClass;
        info.race = c.race;
        PlayerBase* p = SpawnPlayer(id++, info);
        ASSERT_NE(p, nullptr);
        const PlayerClassDatas* body = p->UnitArmorBehaviour.PlayerClassDatas.get();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->gameObject().name(), c.body) << int(c.nation) << int(c.bClass) << int(c.race);
        ASSERT_NE(p->NamePlateTransform(), nullptr);
        EXPECT_EQ(p->NamePlateTransform()->transform().localPosition().y, 2.75f);
    }
}

TEST_F(PlayerUnitTest, AnUnknownBodyFallsBackToTheDefaultWithAnError) {
    // Must exist before the spawn, since the error is written while the body is being chosen.
    engine::ScopedLogCapture log;
    PlayerInfo info;
    info.nation = 1;
    info.bClass = 9;  // no such class: the race read stays
    info.race = 5;
    PlayerBase* p = SpawnPlayer(5, info);
    EXPECT_TRUE(log.Contains("Error Race 1_9_5"));
    ASSERT_NE(p->UnitArmorBehaviour.PlayerClassDatas.get(), nullptr);
    EXPECT_EQ(p->UnitArmorBehaviour.PlayerClassDatas->gameObject().name(), UnitTemplates::kDefaultBody);
}

TEST_F(PlayerUnitTest, EnemyPlayersGetAMarkAndTheDeadOnesHaveItHidden) {
    // Nation and zone rule are set before the spawns, because they decide which players get a
    // mark.
    AddLocalPlayer(1)->bNation = 1;
    ZoneSettings::CanAttackOtherNation = true;
    PlayerInfo enemy;
    enemy.nation = 2;
    PlayerBase* alive = SpawnPlayer(5, enemy);
    // The same record is reused with no health. A dead enemy still gets a mark object, but neither
    // of its pictures is shown.
    enemy.hp = 0;
    PlayerBase* dead = SpawnPlayer(6, enemy);
    PlayerInfo friendly;
    friendly.nation = 1;
    PlayerBase* ally = SpawnPlayer(7, friendly);
    ASSERT_TRUE(alive->PlayerTargetObject);
    EXPECT_TRUE(alive->PlayerTargetObject->PlainShown());
    ASSERT_TRUE(dead->PlayerTargetObject);
    EXPECT_FALSE(dead->PlayerTargetObject->PlainShown());
    EXPECT_FALSE(dead->PlayerTargetObject->LeaderShown());
    EXPECT_FALSE(ally->PlayerTargetObject);

    // Removing the player gives its mark back to the pool.
    PlayerTargetSelectBehaviour* mark = alive->PlayerTargetObject.get();
    units->DestroyUnit(5, false);
    Step();
    EXPECT_NE(mark->gameObject().parent(), nullptr);
    EXPECT_FALSE(mark->gameObject().activeSelf());
    EXPECT_EQ(mark->gameObject().parent(), &units->PlayerTargetPooling->gameObject());
}

TEST_F(PlayerUnitTest, WithHideTargetMarkOnlyTheLeaderMarkShows) {
    AddLocalPlayer(1)->bNation = 1;
    ZoneSettings::CanAttackOtherNation = true;
    PlayerTargetSelectBehaviour::HideTargetMark = true;
    PlayerInfo enemy;
    enemy.nation = 2;
    PlayerBase* p = SpawnPlayer(5, enemy);
    ASSERT_TRUE(p->PlayerTargetObject);
    EXPECT_FALSE(p->PlayerTargetObject->PlainShown());
    // The leader mark has its own setting, so it can still appear while the plain mark is hidden.
    p->PlayerTargetObject->ChangeSelectTarget(true);
    EXPECT_TRUE(p->PlayerTargetObject->LeaderShown());
    PlayerTargetSelectBehaviour::HidePartyLeaderTargetMark = true;
    // Changing the setting is not expected to hide a mark already shown. The call is repeated so
    // that the new value is applied.
    p->PlayerTargetObject->ChangeSelectTarget(true);
    EXPECT_FALSE(p->PlayerTargetObject->LeaderShown());
    // Both settings are static and would otherwise carry over into later tests.
    PlayerTargetSelectBehaviour::HideTargetMark = false;
    PlayerTargetSelectBehaviour::HidePartyLeaderTargetMark = false;
}

TEST_F(PlayerUnitTest, AGameMasterCannotBeSelectedExceptByAGameMaster) {
    MainPlayer* me = AddLocalPlayer(1);
    PlayerInfo gm;
    // This is not the exact admin title, yet the player still cannot be selected. Selection goes
    // by the words within the title and is therefore wider than the IsAdmin rule.
    gm.title = "the Game Master of Keeps";
    PlayerBase* target = SpawnPlayer(5, gm);
    PlayerBase* other = SpawnPlayer(6);
    me->SetSelectedTarget(target);
    EXPECT_EQ(me->SelectedTarget(), nullptr);
    other->SetSelectedTarget(target);  // another player's selection is refused too
    EXPECT_EQ(other->SelectedTarget(), nullptr);
    // The selecting player's own title lifts the ban, and it is read at the time of the selection.
    me->strTitle = "<Game Master>";
    me->SetSelectedTarget(target);
    EXPECT_EQ(me->SelectedTarget(), target);
}

TEST_F(PlayerUnitTest, StealthAlphaByEnemyLupAndDistance) {
    MainPlayer* me = AddLocalPlayer(1);
    me->bNation = 1;
    ZoneSettings::CanAttackOtherNation = true;
    struct Case {
        const char* what;
        uint8_t nation;
        bool stealth;
        bool lup;
        float distance;
        float alpha;
    };
    // A friend is faint at any of these distances and needs no lup. An enemy is faint only with
    // lup on and close enough: 20 is within range and 30 is not. In the other cases it is fully
    // invisible.
    const Case cases[] = {
        {"not in stealth", 2, false, false, 5, 1.0f},
        {"a friend in stealth", 1, true, false, 30, 0.2f},
        {"an enemy 30 away, lup on", 2, true, true, 30, 0.0f},
        {"an enemy 20 away, lup on", 2, true, true, 20, 0.2f},
        {"an enemy 20 away, lup off", 2, true, false, 20, 0.0f},
    };
    int32_t id = 10;
    for (const Case& c : cases) {
        PlayerInfo info;
        info.nation = c.nation;
        info.position = {c.distance, 0, 0};
        PlayerBase* p = SpawnPlayer(id++, info);
        // The state is set directly and not through a packet, so only the alpha calculation is
        // tested here.
        p->CurrentStealthState = c.stealth;
        me->LupOn = c.lup;
        EXPECT_FLOAT_EQ(p->StealthAlpha(true), c.alpha) << c.what;
    }
    EXPECT_FLOAT_EQ(me->StealthAlpha(true), 1.0f);
    me->CurrentStealthState = true;
    EXPECT_FLOAT_EQ(me->StealthAlpha(true), 0.2f);  // the local player sees itself faint
}

TEST_F(PlayerUnitTest, StealthStateFadesThePlayerAndHidesItsPlateWhenGone) {
    MainPlayer* me = AddLocalPlayer(1);
    me->bNation = 1;
    ZoneSettings::CanAttackOtherNation = true;
    PlayerInfo info;
    info.nation = 2;
    info.position = {3, 0, 0};
    PlayerBase* p = SpawnPlayer(5, info);
    // Shown by hand first, so that the later check proves the plate was hidden and not merely
    // never shown.
    p->NamePlateBehaviour.Show();
    vnet::PacketWriter w(vnet::Packets::USER_STEALTH_STATE);
    w.WriteInt(5);
    w.WriteBool(true);
    auto r = Read(w);
    UnitReceivers::ReceivedStealthState(r);
    // The fade value and the mark react to the packet at once. The plate and the material are
    // checked only after 0.6 s have passed.
    EXPECT_EQ(p->UnitArmorBehaviour.CurrentFadeValue(), 0.0f);
    EXPECT_FALSE(p->PlayerTargetObject->gameObject().activeSelf());
    Advance(0.6f);
    EXPECT_FALSE(p->NamePlateBehaviour.IsShown());
    const engine::Renderer* body = p->UnitArmorBehaviour.PlayerClassDatas->gameObject()
                                       .Find("Body")
                                       ->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(body->materialAt(0), nullptr);
    // The alpha has to reach the material both as its colour alpha and as the "_Alpha" property.
    EXPECT_FLOAT_EQ(body->materialAt(0)->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(body->materialAt(0)->GetFloat("_Alpha"), 0.0f);
}

TEST_F(PlayerUnitTest, LevelOfDetailByDistanceAndCrowd) {
    AddLocalPlayer(1);
    struct Case {
        float distance;
        int extraUnits;
        int level;
    };
    // The bands are 0 below 5, 1 below 10, 2 below 15, 3 beyond; the automatic choice is never 0,
    // and near players of a crowd drop to 2.
    const Case cases[] = {{2, 0, 1}, {6, 0, 1}, {12, 0, 2}, {40, 0, 3}, {6, 20, 2}, {6, 19, 1}, {40, 20, 3}};
    int32_t id = 100;
    for (const Case& c : cases) {
        for (const auto& [uid, unit] : units->Units()) {
            // Clears out the units of the previous case. The two steps below let the destruction
            // finish, so that leftovers do not count toward the crowd.
            engine::Destroy(&unit->gameObject());
        }
        Step();
        Step();
        for (int i = 0; i < c.extraUnits; ++i) {
            // These ids start at 1000, well clear of the players counted up from 100, so no unit
            // takes another's id.
            SpawnNpc(1000 + i, NpcInfo{});
        }
        PlayerInfo info;
        info.position = {c.distance, 0, 0};
        PlayerBase* p = SpawnPlayer(id++, info);
        Step();
        p->CheckLOD(true, -1);
        EXPECT_EQ(p->CurrentLod(), c.level) << c.distance << " with " << units->UnitCount << " units";
    }
}

TEST_F(PlayerUnitTest, ThePlateShowsWithin30HidesBeyond35AndKeepsBetween) {
    MainPlayer* me = AddLocalPlayer(1);
    PlayerBase* p = SpawnPlayer(5);
    struct Step2 {
        float distance;
        bool shown;
    };
    // The order matters, because between 30 and 35 the plate keeps its last state: 32 stays hidden
    // when coming from 40, while 34 stays shown when coming from 29.
    const Step2 walk[] = {{40, false}, {32, false}, {29, true}, {34, true}, {36, false}};
    for (const Step2& s : walk) {
        p->transform().SetPosition({s.distance, 0, 0});
        // The plate does not react to a move at once, so each position is held for a little over
        // half a second before it is checked.
        Advance(0.55f);
        EXPECT_EQ(p->NamePlateBehaviour.IsShown(), s.shown) << s.distance;
    }
    p->NamePlateBehaviour.IsInParty = true;  // a party member's plate stays at any distance
    p->transform().SetPosition({80, 0, 0});
    Advance(0.55f);
    EXPECT_TRUE(p->NamePlateBehaviour.IsShown());
    (void)me;
}

TEST_F(PlayerUnitTest, TheLocalServersRecordsAreReadAsTheyAreWritten) {
    testserver::WorldLocal local;
    local.id = 1;
    local.name = "Hero";
    local.position = {3, 0, -10};
    MainPlayer* me = AddLocalPlayer(1);
    // The health of 321 is handed over separately from the record. If a field were written and
    // read in a different order or size, the values after it would come out wrong.
    auto mine = vnet::PacketReader(testserver::WorldSession::MyInfo(local, 321), true);
    me->ReceivedMyInfo(mine);
    EXPECT_EQ(me->strName, "Hero");
    EXPECT_EQ(me->iCurrentHealth.Value(), 321);
    EXPECT_EQ(me->transform().position().x, 3.0f);

    testserver::WorldUnit wolf;
    wolf.id = 2001;
    wolf.name = "Plains Wolf";
    wolf.spid = 2001;
    wolf.hp = 120;
    testserver::WorldUnit aria;
    aria.id = 3001;
    aria.kind = testserver::WorldUnit::Kind::Player;
    aria.name = "Aria";
    aria.nation = 1;
    aria.bClass = 2;
    aria.race = 2;
    for (const auto& unit : {wolf, aria}) {
        // The current health, 99, differs from the wolf's maximum of 120, so swapping the two
        // would be noticed.
        auto r = vnet::PacketReader(testserver::WorldSession::OtherInfo(unit, {5, 0, 5}, 99), true);
        UnitReceivers::ReceivedOtherInfo(r);
        Step();
        UnitBase* made = units->GetUnit(unit.id);
        ASSERT_NE(made, nullptr) << unit.name;
        EXPECT_EQ(made->strName, unit.name);
        EXPECT_EQ(made->iCurrentHealth.Value(), 99);
        EXPECT_EQ(made->iMaxHealth.Value(), unit.hp);
        EXPECT_EQ(made->transform().position().z, 5.0f);
    }
    EXPECT_TRUE(units->GetUnit(2001)->IsMonster());
    EXPECT_TRUE(units->GetUnit(3001)->IsPlayer());

    testserver::WorldZone zone;
    zone.name = "Keep";
    // Only one rule is switched on. It must arrive as the clan war flag and leave the map flag
    // off, which would catch a list that is read one place out of step.
    zone.rules[10] = true;
    auto z = vnet::PacketReader(testserver::WorldSession::ZoneSettings(zone), true);
    ZoneSettings::ReceivedZoneSettings(z);
    EXPECT_EQ(ZoneSettings::StrName, "Keep");
    EXPECT_TRUE(ZoneSettings::IsClanWarArea);
    EXPECT_FALSE(ZoneSettings::MapGenieActive);
}

}  // namespace
}  // namespace game::testing
