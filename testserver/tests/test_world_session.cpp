/*
 * Drives a WorldSession directly with encoded client payloads and decodes what it answers,
 * covering entry, walking, combat, skills, buffs, points and the companion. Each test parses a
 * small JSON world, enters with GAME_START and then sends requests or calls Tick. Time is a
 * millisecond number passed in with each call, so nothing waits and deadlines can be hit exactly.
 * The session keeps health, positions, buffs and points between calls, so the steps of a test
 * depend on the ones before. The companion tests at the end reuse the sending and decoding helpers
 * from the first half.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "net/PacketReader.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "testserver/tcp/Scenario.h"
#include "testserver/world/WorldSession.h"

namespace testserver {
namespace {

using vnet::Packets;

// The numbers are chosen to be traced by hand. The bat's 90 health lasts for three basic hits of
// 40, and each hit it survives costs the player 7 of 100. Only unit 10 is a monster; the keeper
// and Aria are there to be refused as targets or to answer a selection. The bat stands 3 from the
// player, exactly the range of skill 105001.
WorldScript Script() {
    return WorldScript::Parse(nlohmann::json::parse(R"({
        "local": {"id": 1, "name": "Hero", "position": [0, 0, 0], "hp": 100},
        "zone": {"name": "Keep", "CanAttackOtherNation": true},
        "units": [
            {"id": 10, "kind": "monster", "name": "Bat", "position": [3, 0, 0], "hp": 90,
             "patrol": [[3, 0, 0], [6, 0, 0]]},
            {"id": 11, "kind": "npc", "name": "Keeper", "position": [0, 0, 5]},
            {"id": 12, "kind": "player", "name": "Aria", "nation": 2, "position": [-3, 0, 0]}
        ],
        "damage": 40, "counter_damage": 7, "reach": 5,
        "skills": [{"id": 105001, "damage": 50, "range": 3}, {"id": 105020, "damage": 30, "radius": 4}],
        "move_every_ms": 1000, "destroy_after_ms": 7000, "respawn_after_ms": 20000
    })"),
                              "test");
}

// Keeps the order of sending, since most tests here compare the whole sequence and not just its
// content.
std::vector<uint16_t> Opcodes(const WorldSession::Out& out) {
    std::vector<uint16_t> ops;
    for (const auto& p : out.payloads) {
        ops.push_back(vnet::PacketReader(p, true).Opcode());
    }
    return ops;
}

// The session learns the time only from now, which lets a test place a hit at 2100 and check a
// deadline at 9100. The values must have the exact types of the wire fields, as their C++ type is
// what the writer goes by.
WorldSession::Out Send(WorldSession& world, uint16_t opcode, int64_t now, auto... values) {
    vnet::PacketWriter w(opcode);
    (w.WriteObject(values), ...);
    vnet::PacketReader r(w.ToArray(), true);
    return world.OnClientPayload(opcode, r, now);
}

TEST(WorldSessionTest, EnteringSendsTheOwnInfoTheRulesTheReplyAndEveryUnitOnce) {
    WorldSession world(Script());
    const auto out = Send(world, Packets::GAME_START, 0);
    // The three OTHER_INFO payloads follow the order of the units in the script, so index 5 below
    // is Aria.
    EXPECT_EQ(Opcodes(out),
              (std::vector<uint16_t>{Packets::MYINFO, Packets::ZONE_SETTIGS, Packets::GAME_START,
                                     Packets::OTHER_INFO, Packets::OTHER_INFO, Packets::OTHER_INFO}));
    vnet::PacketReader rules(out.payloads[1], true);
    EXPECT_EQ(rules.ReadString(), "Keep");
    // The script sets only CanAttackOtherNation; the rules it leaves out are sent as false.
    EXPECT_FALSE(rules.ReadBool());  // CanTown
    EXPECT_FALSE(rules.ReadBool());  // CanTalkOtherNation
    EXPECT_TRUE(rules.ReadBool());   // CanAttackOtherNation
    vnet::PacketReader player(out.payloads[5], true);
    EXPECT_EQ(player.ReadInt(), 1);  // a player's record
    EXPECT_EQ(player.ReadInt(), 12);
    // Entering a second time is ignored, so no unit is announced twice.
    EXPECT_TRUE(Opcodes(Send(world, Packets::GAME_START, 10)).empty());
}

TEST(WorldSessionTest, UnitsWalkTheirRoundsUntilAttacked) {
    WorldSession world(Script());
    Send(world, Packets::GAME_START, 0);
    // Half of move_every_ms has passed, so no step is due yet.
    EXPECT_TRUE(world.Tick(500).payloads.empty());
    const auto out = world.Tick(1000);
    ASSERT_EQ(Opcodes(out), (std::vector<uint16_t>{Packets::MOVE}));
    // A step carries the unit, a moving flag, the start and the goal: the first leg of the patrol
    // runs from x = 3 to x = 6.
    vnet::PacketReader move(out.payloads[0], true);
    EXPECT_EQ(move.ReadInt(), 10);
    EXPECT_TRUE(move.ReadBool());
    EXPECT_EQ(move.ReadVector3().x, 3.0f);
    EXPECT_EQ(move.ReadVector3().x, 6.0f);
    EXPECT_EQ(Opcodes(world.Tick(2000)).size(), 1u);

    // Attacks need a distance of at most 5. From x = 5 the bat is in reach at both ends of its
    // patrol, while from the origin it would be too far away at x = 6.
    Send(world, Packets::MOVE, 2100, false, vnet::Vector3{5, 0, 0}, vnet::Vector3{5, 0, 0});
    const auto hit = Send(world, Packets::BASIC_ATTACK, 2200, int32_t{10});
    EXPECT_EQ(Opcodes(hit).front(), Packets::MOVE);  // it stops where it stands
    // Three further steps would have been due by now; an attacked unit no longer walks its patrol.
    EXPECT_TRUE(world.Tick(5000).payloads.empty());
}

TEST(WorldSessionTest, BasicAttacksCostHealthDrawAStrikeBackAndKill) {
    WorldSession world(Script());
    Send(world, Packets::GAME_START, 0);
    // One step from the bat at x = 3, well within reach.
    Send(world, Packets::MOVE, 0, false, vnet::Vector3{2, 0, 0}, vnet::Vector3{2, 0, 0});
    // A hit on a walking monster gives five payloads: the bat stops, the player's strike, the
    // bat's new health, the strike back and the player's new health.
    auto first = Send(world, Packets::BASIC_ATTACK, 100, int32_t{10});
    EXPECT_EQ(Opcodes(first),
              (std::vector<uint16_t>{Packets::MOVE, Packets::BASIC_ATTACK, Packets::FIELD_CHANGED,
                                     Packets::BASIC_NPC_ATTACK, Packets::FIELD_CHANGED}));
    vnet::PacketReader health(first.payloads[2], true);
    EXPECT_EQ(health.ReadInt(), 10);
    EXPECT_EQ(health.ReadInt(), 6);  // CURRENT_HEALTH
    // 90 - 40 = 50.
    EXPECT_EQ(health.ReadInt(), 50);
    vnet::PacketReader own(first.payloads[4], true);
    // The player's own fields go out under -1 instead of the id 1; the health is 100 - 7 = 93.
    EXPECT_EQ(own.ReadInt(), -1);
    own.ReadInt();
    EXPECT_EQ(own.ReadInt(), 93);

    Send(world, Packets::BASIC_ATTACK, 1100, int32_t{10});
    // The second hit left 10, and this one takes 40: health stops at 0 instead of going negative.
    // UNIT_DEAD replaces the strike back, and no MOVE is sent because the bat already stands.
    auto last = Send(world, Packets::BASIC_ATTACK, 2100, int32_t{10});
    EXPECT_EQ(Opcodes(last),
              (std::vector<uint16_t>{Packets::BASIC_ATTACK, Packets::FIELD_CHANGED, Packets::UNIT_DEAD}));
    EXPECT_EQ(world.UnitHealth(10), 0);
    EXPECT_TRUE(
        Opcodes(Send(world, Packets::BASIC_ATTACK, 2200, int32_t{10})).empty());  // the dead take no more

    // Both deadlines count from the death at 2100: the body goes at 2100 + 7000 = 9100 and the
    // unit returns at 2100 + 20000 = 22100, not 20000 after its removal. The tick at 9000 checks
    // that nothing happens early.
    EXPECT_TRUE(world.Tick(9000).payloads.empty());
    EXPECT_EQ(Opcodes(world.Tick(9100)), (std::vector<uint16_t>{Packets::UNIT_DESTROY}));
    EXPECT_FALSE(world.UnitPresent(10));
    EXPECT_EQ(Opcodes(world.Tick(22100)), (std::vector<uint16_t>{Packets::OTHER_INFO}));
    // It comes back with full health.
    EXPECT_EQ(world.UnitHealth(10), 90);
}

TEST(WorldSessionTest, AttacksOutOfReachOrOnOthersThanMonstersChangeNothing) {
    WorldSession world(Script());
    Send(world, Packets::GAME_START, 0);
    // From x = -20 the bat is 23 away, far more than the reach of 5. A refused basic attack sends
    // nothing at all, whereas a refused skill is answered.
    Send(world, Packets::MOVE, 0, false, vnet::Vector3{-20, 0, 0}, vnet::Vector3{-20, 0, 0});
    EXPECT_TRUE(Send(world, Packets::BASIC_ATTACK, 100, int32_t{10}).payloads.empty());
    EXPECT_TRUE(Send(world, Packets::BASIC_ATTACK, 100, int32_t{11}).payloads.empty());
    EXPECT_TRUE(Send(world, Packets::BASIC_ATTACK, 100, int32_t{99}).payloads.empty());
    EXPECT_EQ(world.UnitHealth(10), 90);
}

TEST(WorldSessionTest, AnotherPlayerFollowsTheSelection) {
    WorldSession world(Script());
    Send(world, Packets::GAME_START, 0);
    auto out = Send(world, Packets::SELECT_TARGET, 10, int32_t{10});
    ASSERT_EQ(Opcodes(out), (std::vector<uint16_t>{Packets::SELECT_TARGET}));
    vnet::PacketReader r(out.payloads[0], true);
    // The answer names the selecting unit first, here Aria, then the target she copies from the
    // player.
    EXPECT_EQ(r.ReadInt(), 12);
    EXPECT_EQ(r.ReadInt(), 10);
}

// Each world is wrapped in a scenario and has to fail with a message that contains the JSON path
// or the rule it breaks, so that an author can find the spot.
TEST(WorldSessionTest, BadWorldsAreRefusedWithTheirPlace) {
    struct Case {
        const char* world;
        const char* mentions;
    };
    // The second case has no "local" block, so id 1 clashes with the id the local player gets by
    // default.
    const Case cases[] = {
        {R"({"units": [{"name": "no id"}]})", "units[0]"},
        {R"({"units": [{"id": 1}]})", "local player's id"},
        {R"({"units": [{"id": 5, "kind": "dragon"}]})", "units[0].kind"},
        {R"({"units": [{"id": 5, "position": [1, 2]}]})", "units[0].position"},
        {R"({"zone": {"CanTown": 1}})", "zone.CanTown"},
        {R"({"move_every_ms": 10})", "move_every_ms"},
        {R"({"local": {"level": 300}})", "local.level"},
    };
    for (const Case& c : cases) {
        try {
            Scenario::Parse(std::string(R"({"world": )") + c.world + "}", "bad.json");
            // Reached only if parsing went through. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << c.world;
        } catch (const ScenarioError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

// The first four fields of a USE_MAGIC answer, in wire order; what follows them is not read.
struct Magic {
    int32_t op, skill, caster, target;
};

// Payloads with other opcodes are skipped, so an empty result means the skill was not answered at
// all.
std::vector<Magic> Echoes(const WorldSession::Out& out) {
    std::vector<Magic> echoes;
    for (const auto& p : out.payloads) {
        vnet::PacketReader r(p, true);
        if (r.Opcode() == Packets::USE_MAGIC) {
            Magic m{};
            m.op = r.ReadInt();
            m.skill = r.ReadInt();
            m.caster = r.ReadInt();
            m.target = r.ReadInt();
            echoes.push_back(m);
        }
    }
    return echoes;
}

// Sends at a fixed time of 100, so a buff put on through this helper counts from there whatever
// the world has ticked to. The point only matters for skills aimed at the ground.
WorldSession::Out UseMagic(WorldSession& world, int32_t op, int32_t skill, int32_t target,
                           vnet::Vector3 at = {}) {
    return Send(world, Packets::USE_MAGIC, 100, op, skill, target, at.x, at.y, at.z, std::string());
}

// The op tells the stage: 0 starts a cast, 1 lands it and 3 cancels it. A refusal echoes the
// request with another op, 4 for a refused cast and 5 for a refused hit, so the client always
// hears back in these cases.
TEST(WorldSessionTest, SkillsAreEchoedHurtTheirTargetAndAreRefusedWhenTheWorldCannotTakeThem) {
    WorldSession world(Script());
    Send(world, Packets::GAME_START, 0);
    auto cast = UseMagic(world, 0, 105001, 10);
    ASSERT_EQ(Echoes(cast).size(), 1u);
    EXPECT_EQ(Echoes(cast)[0].op, 0);
    EXPECT_EQ(Echoes(cast)[0].caster, 1);
    EXPECT_EQ(world.UnitHealth(10), 90) << "a cast hurts nobody yet";

    // The bat is exactly 3 away and the range is 3, so the limit itself still counts as in range.
    // 90 - 50 = 40.
    const auto hit = UseMagic(world, 1, 105001, 10);
    ASSERT_EQ(Echoes(hit).size(), 1u);
    EXPECT_EQ(Echoes(hit)[0].op, 1);
    EXPECT_EQ(Echoes(hit)[0].target, 10);
    EXPECT_EQ(world.UnitHealth(10), 40);

    struct Case {
        int32_t op, skill, target, refusal;
        const char* why;
    };
    // None of these may cost the bat health, which is checked once after the loop.
    const Case refused[] = {
        {1, 999, 10, 5, "unknown skill"},
        {0, 999, 10, 4, "unknown skill cast"},
        {1, 105001, 11, 5, "not a monster"},
        {1, 105001, 77, 5, "nobody"},
    };
    for (const Case& c : refused) {
        const auto out = UseMagic(world, c.op, c.skill, c.target);
        ASSERT_EQ(Echoes(out).size(), 1u) << c.why;
        EXPECT_EQ(Echoes(out)[0].op, c.refusal) << c.why;
    }
    EXPECT_EQ(world.UnitHealth(10), 40);

    // At x = -5 the bat is 8 away, beyond the range of 3.
    Send(world, Packets::MOVE, 200, false, vnet::Vector3{-5, 0, 0}, vnet::Vector3{-5, 0, 0});
    EXPECT_EQ(Echoes(UseMagic(world, 1, 105001, 10))[0].op, 5) << "out of the skill's range";

    // With target -1 the point decides: the bat at x = 3 is 1 from x = 4, inside the radius of 4,
    // and drops from 40 to 10. The player's own distance of 9 does not stop it, as the script
    // gives this skill no range.
    const auto area = UseMagic(world, 1, 105020, -1, {4, 0, 0});
    EXPECT_EQ(Echoes(area)[0].op, 1);
    EXPECT_EQ(world.UnitHealth(10), 10) << "a monster near the aimed point is hurt";
    EXPECT_EQ(Echoes(UseMagic(world, 3, 105001, 10))[0].op, 3) << "a cancel is echoed";
}

// Cuts raw bytes out of a payload. The offset counts from the opcode, which takes the first two
// bytes, and skip + count must not exceed the payload's size.
std::vector<uint8_t> Bytes(const std::vector<uint8_t>& payload, std::size_t skip, std::size_t count) {
    return {payload.begin() + static_cast<long>(skip), payload.begin() + static_cast<long>(skip + count)};
}

// Used where a tick may also carry the bat's patrol steps, so that comparing the full sequence
// would not work.
std::size_t CountOf(const WorldSession::Out& out, uint16_t opcode) {
    const auto ops = Opcodes(out);
    return static_cast<std::size_t>(std::count(ops.begin(), ops.end(), opcode));
}

TEST(WorldSessionTest, BuffSkillsPutTheirBuffOnUntilItRunsOutOrThePlayerEndsIt) {
    WorldScript script = Script();
    // Filled by position, so the order must follow the struct's fields. The last number is the
    // buff's time in seconds, which comes back as 30 in the BUFF below.
    script.skills.push_back({105050, 0, 0.0f, 0.0f, 1, 30});
    WorldSession world(script);
    Send(world, Packets::GAME_START, 0);
    // The player, id 1, is the target of the skill.
    const auto on = UseMagic(world, 1, 105050, 1);
    ASSERT_EQ(Opcodes(on), (std::vector<uint16_t>{Packets::USE_MAGIC, Packets::BUFF}));
    vnet::PacketReader add(on.payloads[1], true);
    // A BUFF starts with 0 when the buff is put on and with 1 when it is taken off.
    EXPECT_EQ(add.ReadInt(), 0);
    EXPECT_EQ(add.ReadInt(), 105050);
    EXPECT_EQ(add.ReadInt(), 1);
    EXPECT_EQ(add.ReadInt(), 30);
    EXPECT_TRUE(add.ReadBool());

    // Ended by the player: REMOVE at once, and nothing more when its time comes.
    const auto off = Send(world, Packets::USE_MAGIC, 200, int32_t{8}, int32_t{105050}, int32_t{1});
    ASSERT_EQ(Opcodes(off), std::vector<uint16_t>{Packets::BUFF});
    vnet::PacketReader remove(off.payloads[0], true);
    EXPECT_EQ(remove.ReadInt(), 1);
    EXPECT_EQ(remove.ReadInt(), 105050);
    // The buff would have run out at 100 + 30000 = 30100. Ending it early also drops that
    // deadline, so no second removal is sent.
    EXPECT_EQ(CountOf(world.Tick(40000), Packets::BUFF), 0u);
    EXPECT_TRUE(
        Opcodes(Send(world, Packets::USE_MAGIC, 200, int32_t{8}, int32_t{105050}, int32_t{1})).empty());

    // Put on again at time 100, although the world has already ticked to 40000: the end is again
    // 30100, so the tick at 20000 is too early and the one at 31000 removes the buff.
    UseMagic(world, 1, 105050, 1);
    EXPECT_EQ(CountOf(world.Tick(20000), Packets::BUFF), 0u);
    EXPECT_EQ(CountOf(world.Tick(31000), Packets::BUFF), 1u) << "runs out after 30 s";
}

TEST(WorldSessionTest, SkillPointsAreSpentAndTakenBackAndUnlocksArePricedAndGranted) {
    WorldScript script = WorldScript::Parse(nlohmann::json::parse(R"({
        "local": {"id": 1, "name": "Hero"},
        "skill_points": {"free": 1, "categories": [2, 0, 0, 0]},
        "unlocks": {"owned": [500], "offers": [{"id": 501, "items": [[379021000, 2], [389010000, 10]]}]}
    })"),
                                            "test");
    WorldSession world(script);
    const auto entered = Send(world, Packets::GAME_START, 0);
    // The unlocks the player already owns are sent last on entering.
    ASSERT_EQ(Opcodes(entered).back(), Packets::UNLOCKED_SKILLS);
    // After the opcode come a zero int, a count of 1 in one byte and the id 500 in little-endian
    // order: 244 + 1 * 256.
    EXPECT_EQ(Bytes(entered.payloads.back(), 2, 9), (std::vector<uint8_t>{0, 0, 0, 0, 1, 244, 1, 0, 0}));

    // The category is not sent with a reset, so its value there has no effect.
    struct Case {
        uint16_t opcode;
        int32_t category;
        std::vector<uint8_t> points;  // free, then the four categories; empty: refused
    };
    // One world runs through all cases. It starts with 1 free point and 2 in category 0; the first
    // upgrade spends the free one, the reset returns 2 + 1 = 3, and the last upgrade leaves 2.
    // Categories run from 0 to 3, so 4 is refused without a payload.
    const Case cases[] = {
        {Packets::SKILL_UPGRADE, 1, {0, 2, 1, 0, 0}}, {Packets::SKILL_UPGRADE, 1, {}},  // no free point left
        {Packets::SKILL_RESET, 0, {3, 0, 0, 0, 0}},   {Packets::SKILL_UPGRADE, 4, {}},  // no such category
        {Packets::SKILL_UPGRADE, 3, {2, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        const auto out = c.opcode == Packets::SKILL_RESET ? Send(world, c.opcode, 10)
                                                          : Send(world, c.opcode, 10, c.category);
        if (c.points.empty()) {
            EXPECT_TRUE(out.payloads.empty()) << c.category;
            continue;
        }
        ASSERT_EQ(Opcodes(out), std::vector<uint16_t>{Packets::FIELD_CHANGED}) << c.category;
        // Skips the opcode and two ints, 2 + 4 + 4 = 10 bytes, to reach the five point bytes.
        EXPECT_EQ(Bytes(out.payloads[0], 10, 5), c.points) << c.category;
    }

    // Sub-opcode 1 asks for the price. The answer repents no points: it repeats the skill and the
    // unlock, then gives a count byte and pairs of item id and amount, of which the first is
    // checked.
    const auto price = Send(world, Packets::UNLOCKED_SKILLS, 10, int32_t{1}, int32_t{105060}, int32_t{501});
    ASSERT_EQ(price.payloads.size(), 1u);
    vnet::PacketReader r(price.payloads[0], true);
    EXPECT_EQ(r.ReadInt(), 1);
    EXPECT_EQ(r.ReadInt(), 105060);
    EXPECT_EQ(r.ReadInt(), 501);
    EXPECT_EQ(r.ReadByte(), 2);
    EXPECT_EQ(r.ReadInt(), 379021000);
    EXPECT_EQ(r.ReadInt(), 2);
    // No offer has the id 777, so there is no price to answer with.
    EXPECT_TRUE(Send(world, Packets::UNLOCKED_SKILLS, 10, int32_t{1}, int32_t{105070}, int32_t{777})
                    .payloads.empty());
    // Sub-opcode 2 asks for the unlock itself and is answered either way, with the last bool
    // saying whether it was granted. The script gives the player no items, so 501 is granted
    // without the price being in the bag.
    for (const auto& [unlock, granted] : {std::pair{501, true}, std::pair{777, false}}) {
        const auto answer =
            Send(world, Packets::UNLOCKED_SKILLS, 10, int32_t{2}, int32_t{105060}, int32_t{unlock});
        ASSERT_EQ(answer.payloads.size(), 1u);
        vnet::PacketReader a(answer.payloads[0], true);
        EXPECT_EQ(a.ReadInt(), 2);
        a.ReadInt();
        EXPECT_EQ(a.ReadInt(), unlock);
        EXPECT_EQ(a.ReadBool(), granted) << unlock;
    }
}

// The request carries the five totals wanted, not increases. With every stat at 10 and 3 free
// points, the totals may add up to 53 at most, and none may fall below 10.
TEST(WorldSessionTest, AStatPresetSetsAllFiveStatsWithinThePointsTheCharacterOwns) {
    WorldScript script = WorldScript::Parse(nlohmann::json::parse(R"({
        "local": {"id": 1, "name": "Hero", "free_stat_points": 3}
    })"),
                                            "test");
    WorldSession world(script);
    Send(world, Packets::GAME_START, 0);
    struct Case {
        std::array<uint8_t, 5> wanted;
        std::vector<uint8_t> shown;  // free points (two bytes), then the five stats
    };
    // The cases run on one world. The first two use all 53 points, the third only 51, which leaves
    // 2 free. The fourth asks for 54; the fifth adds up to 53 but takes one stat down to 9. Both
    // are answered with the state of the third.
    const Case cases[] = {
        {{12, 10, 11, 10, 10}, {0, 0, 12, 10, 11, 10, 10}},
        // The points already spent move to other stats.
        {{10, 13, 10, 10, 10}, {0, 0, 10, 13, 10, 10, 10}},
        {{10, 10, 10, 10, 11}, {2, 0, 10, 10, 10, 10, 11}},
        // More than owned, or below the base: restated as they stand.
        {{14, 10, 10, 10, 10}, {2, 0, 10, 10, 10, 10, 11}},
        {{9, 10, 10, 10, 14}, {2, 0, 10, 10, 10, 10, 11}},
    };
    for (const Case& c : cases) {
        // Written by hand because the stats arrive as an array, and each must take exactly one
        // byte.
        vnet::PacketWriter w(Packets::STAT_ALL_SET);
        for (uint8_t stat : c.wanted) {
            w.WriteByte(stat);
        }
        vnet::PacketReader r(w.ToArray(), true);
        const auto out = world.OnClientPayload(Packets::STAT_ALL_SET, r, 10);
        ASSERT_EQ(Opcodes(out), std::vector<uint16_t>{Packets::FIELD_CHANGED});
        EXPECT_EQ(Bytes(out.payloads[0], 10, 7), c.shown) << int(c.wanted[0]) << " " << int(c.wanted[4]);
    }
}

}  // namespace
}  // namespace testserver

namespace testserver {
namespace {

// Builds the JSON from nested braces: a list of pairs that begin with a string becomes an object,
// and the extra braces around the unit, the skill and the item make each a list of one. The
// minutes decide whether the companion can start, and robot whether a question follows its stop.
WorldScript CompanionScript(int minutes, bool robot) {
    nlohmann::json world = {
        {"local", {{"id", 1}, {"position", {0, 0, 0}}, {"genie_minutes", minutes}}},
        {"units", {{{"id", 10}, {"kind", "monster"}, {"position", {3, 0, 0}}, {"hp", 90}}}},
        {"skills", {{{"id", 105001}, {"damage", 50}, {"range", 3}}}},
        {"items", {{{"slot", 14}, {"id", 810305000}, {"count", 2}}}},
        {"robot_after_companion", robot}};
    return WorldScript::Parse(world, "test");
}

// The sub-op and the socket id or minutes of each GENIE the world sent.
std::vector<std::pair<int32_t, int32_t>> GenieNotices(const WorldSession::Out& out) {
    std::vector<std::pair<int32_t, int32_t>> notices;
    for (const auto& p : out.payloads) {
        vnet::PacketReader r(p, true);
        if (r.Opcode() == Packets::GENIE) {
            // The sub-op must be read first, as it sets the width of the next field: 2 carries
            // minutes as a short, the others an int.
            const int32_t sub = r.ReadInt();
            notices.emplace_back(sub, sub == 2 ? r.ReadShort() : r.ReadInt());
        }
    }
    return notices;
}

TEST(WorldCompanionTest, StartsWithMinutesLeftCarriesItsSkillsAndStopsOnRequest) {
    WorldSession world(CompanionScript(60, true));
    Send(world, Packets::GAME_START, 0);
    using Notices = std::vector<std::pair<int32_t, int32_t>>;
    // Sub-op 100 wraps a skill request: op, skill, target, point and text follow as in USE_MAGIC.
    // While the companion is not running it has no effect on the bat.
    EXPECT_TRUE(GenieNotices(Send(world, Packets::GENIE, 10, int32_t{100}, int32_t{1}, int32_t{105001},
                                  int32_t{10}, 0.f, 0.f, 0.f, std::string()))
                    .empty());
    EXPECT_EQ(world.UnitHealth(10), 90) << "no companion skill before it runs";

    // Sub-op 0 starts the companion; the notice names the player's id, 1.
    EXPECT_EQ(GenieNotices(Send(world, Packets::GENIE, 20, int32_t{0})), (Notices{{0, 1}}));
    EXPECT_TRUE(world.CompanionRunning());
    // Sub-op 2 asks for the time left. Only 10 ms have passed, so it is still the full 60 minutes.
    EXPECT_EQ(GenieNotices(Send(world, Packets::GENIE, 30, int32_t{2})), (Notices{{2, 60}}));
    // The same request as before the start now lands: 90 - 50 = 40.
    const auto hit = Send(world, Packets::GENIE, 40, int32_t{100}, int32_t{1}, int32_t{105001}, int32_t{10},
                          0.f, 0.f, 0.f, std::string());
    ASSERT_EQ(Echoes(hit).size(), 1u);
    EXPECT_EQ(world.UnitHealth(10), 40);

    const auto stop = Send(world, Packets::GENIE, 50, int32_t{1});
    EXPECT_EQ(GenieNotices(stop), (Notices{{1, 1}}));
    EXPECT_EQ(Opcodes(stop).back(), Packets::ROBOT) << "the anti-macro question follows the stop";
    EXPECT_FALSE(world.CompanionRunning());
    // Stopping a companion that is not running sends no notice.
    EXPECT_TRUE(GenieNotices(Send(world, Packets::GENIE, 60, int32_t{1})).empty());
}

TEST(WorldCompanionTest, WithoutMinutesOnlyItsItemBuysTime) {
    WorldSession world(CompanionScript(0, false));
    Send(world, Packets::GAME_START, 0);
    using Notices = std::vector<std::pair<int32_t, int32_t>>;
    // With 0 minutes the start is refused without a notice.
    EXPECT_TRUE(GenieNotices(Send(world, Packets::GENIE, 10, int32_t{0})).empty());
    EXPECT_TRUE(GenieNotices(Send(world, Packets::GENIE, 20, int32_t{3}, uint8_t{15})).empty())
        << "slot 15 holds no companion item";
    // Sub-op 3 uses the item in the given slot. One of the two is consumed and the notice shows
    // 120 minutes, after which the start that failed above succeeds.
    const auto used = Send(world, Packets::GENIE, 30, int32_t{3}, uint8_t{14});
    EXPECT_EQ(GenieNotices(used), (Notices{{2, 120}}));
    EXPECT_EQ(world.Slot(14).count, 1);
    EXPECT_EQ(GenieNotices(Send(world, Packets::GENIE, 40, int32_t{0})), (Notices{{0, 1}}));
    const auto stop = Send(world, Packets::GENIE, 50, int32_t{1});
    // This script has the robot setting off, so the stop is not followed by the question.
    EXPECT_NE(Opcodes(stop).back(), Packets::ROBOT);
}

}  // namespace
}  // namespace testserver
