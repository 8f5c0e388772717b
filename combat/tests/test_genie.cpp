// The auto-hunt companion against the local player and a few monsters: the server's notices, its
// hunting area and target search, the order and pacing of its attacks, heals, buffs and potions,
// its keep-alive, its stored slots and options, and how it ends when its target, zone or
// connection goes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "combat/genie/GenieController.h"
#include "combat/tests/SkillFixture.h"
#include "core/services/WorldEvents.h"
#include "engine/Settings.h"
#include "net/SubOpcodes.h"

namespace game::testing {
namespace {

using vnet::GENIE_OPCODES;
using vnet::Packets;

// Puts a companion and a buff bar on one object, on top of the skill fixture. A test stores slots
// and starts the companion with StartWith, lets time pass with Step or Advance, then reads the
// recorded packets through Used, KeepAlives and Stops. Notices go straight to the companion's
// handler, so the packet dispatch plays no part here.
class GenieTest : public SkillTest {
protected:
    static constexpr int32_t kA = 110001;
    static constexpr int32_t kB = 110002;
    static constexpr int32_t kC = 110003;
    static constexpr int32_t kSlowCast = 110010;
    static constexpr int32_t kLocked = 112750;
    static constexpr int32_t kHeal = 410100;
    static constexpr int32_t kSelfBuff = 410200;
    static constexpr int32_t kHpPot = 490010;
    static constexpr int32_t kMpPot = 490011;
    static constexpr int32_t kBuffType = 7;

    void SetUp() override {
        SkillTest::SetUp();
        // The settings store is shared by the whole process, so slots or options saved by one test
        // would otherwise be loaded by the next.
        engine::Settings::Default().DeleteAll();
        // The name is the first part of the storage keys, as in Hero_BasicAttack, so it has to be
        // set before a slot is stored or loaded.
        me->strName = "Hero";
        skills->AddSkillDatas(GenieRecords());
        engine::GameObject* object = engine::GameObject::Create("Genie");
        genie = object->AddComponent<GenieController>();
        buffs = object->AddComponent<UIBuffLineController>();
        // One hidden icon per line gives the bar room to show a buff, which the self-buff test
        // relies on.
        for (auto* line : {&buffs->_scrollBuffLines, &buffs->_otherBuffLines}) {
            engine::GameObject* icon = engine::GameObject::Create("BuffIcon", object);
            line->emplace_back(icon->AddComponent<UIBuffElement>());
            icon->SetActive(false);
        }
        // Runs one frame and then forgets what it sent, so that start-up packets do not enter a
        // test's counts.
        Step();
        sent.clear();
    }
    void TearDown() override {
        // Both flags are static and outlive the component, so they are cleared by hand.
        GenieController::GenieStarted = false;
        GenieController::BasicAttackActive = false;
        SkillTest::TearDown();
    }

    static std::vector<SkillData> GenieRecords() {
        std::vector<SkillData> out;
        auto attack = [&](int32_t id, float recast, float cast = 0.0f) {
            SkillData s;
            s.SkillID = id;
            s.Name = "Attack " + std::to_string(id);
            s.ReCastTime = recast;
            s.CastTime = cast;
            s.Range = 6.0f;
            s.SkillGenieState = SkillGenieState::ATTACK;
            out.push_back(s);
        };
        // The three reuse times differ on purpose: 3 s for kB, 2 s for kC and 1 s for kA give the
        // order kB, kC, kA when the longest reuse goes first.
        attack(kA, 1.0f);
        attack(kB, 3.0f);
        attack(kC, 2.0f);
        // The reuse time of 0.2 s is far shorter than the 1.5 s cast, so in the pacing test it is
        // the cast, not the cooldown, that holds back the next attack.
        attack(kSlowCast, 0.2f, 1.5f);
        // With a reuse time of 0.1 s the cooldown is long over in the lock test, which leaves the
        // lock on the target as the reason for waiting.
        attack(kLocked, 0.1f, 0.5f);
        SkillData heal;
        heal.SkillID = kHeal;
        heal.Name = "Heal";
        heal.TargetType = TargetType::SelfOrFriend;
        heal.ReCastTime = 1.0f;
        heal.SkillGenieState = SkillGenieState::RECOVERY_HEAL;
        out.push_back(heal);
        // Copied from the heal, so the buff keeps its reuse time of 1 s and, like it, has no cast
        // time set.
        SkillData buff = heal;
        buff.SkillID = kSelfBuff;
        buff.Name = "Guard";
        buff.TargetType = TargetType::Self;
        buff.SkillGenieState = SkillGenieState::RECOVERY_BUFF;
        buff.skillBuffType = kBuffType;
        out.push_back(buff);
        SkillData hp;
        hp.SkillID = kHpPot;
        hp.Name = "HP Potion";
        hp.TargetType = TargetType::Self;
        hp.ReCastTime = 2.0f;
        hp.SkillGenieState = SkillGenieState::HP_POTION;
        out.push_back(hp);
        // A copy of the HP potion with the same 2 s reuse time and target; the id, the name and
        // the role are what tell the two apart.
        SkillData mp = hp;
        mp.SkillID = kMpPot;
        mp.Name = "MP Potion";
        mp.SkillGenieState = SkillGenieState::MANA_POTION;
        out.push_back(mp);
        return out;
    }

    void Notice(GENIE_OPCODES op, int32_t socketId) {
        vnet::PacketWriter w(Packets::GENIE);
        w.WriteInt(static_cast<int32_t>(op));
        w.WriteInt(socketId);
        auto r = Read(w);
        genie->ReceivedGeniePackets(r);
    }
    // Slots as the detail panel stores them, then a start notice for the local player.
    void StartWith(std::vector<int32_t> attacks, std::vector<int32_t> recovery = {}, int32_t hpPot = -1,
                   int32_t mpPot = -1) {
        engine::Settings& settings = engine::Settings::Default();
        // Writes just the slots given. Higher slots keep what the store already holds, which is
        // nothing after SetUp, while both potion slots are written on every call, with -1 for
        // empty.
        for (std::size_t i = 0; i < attacks.size(); ++i) {
            settings.SetInt(GenieController::SlotKey(GenieController::kAttackKey, static_cast<int>(i)),
                            attacks[i]);
        }
        for (std::size_t i = 0; i < recovery.size(); ++i) {
            settings.SetInt(GenieController::SlotKey(GenieController::kRecoveryKey, static_cast<int>(i)),
                            recovery[i]);
        }
        settings.SetInt(GenieController::SlotKey(GenieController::kPotionKey, 0), hpPot);
        settings.SetInt(GenieController::SlotKey(GenieController::kPotionKey, 1), mpPot);
        // Loading comes before the notice, so the companion already has its slots on its first
        // tick.
        genie->LoadSkillSlots();
        Notice(GENIE_OPCODES::START, me->SocketID);
        // Drops whatever the start itself sent, so counts in the tests begin at zero from here.
        sent.clear();
    }
    // The skills the companion sent effects or casts of, in order.
    std::vector<int32_t> Used() const {
        std::vector<int32_t> out;
        // A skill with a cast time is listed twice, once for its cast and once for its effect; an
        // instant one is listed for its effect alone. Counts of Used() have to allow for that.
        for (const SentMagic& m : Magic()) {
            if (m.op == kEffecting || m.op == kCasting) {
                out.push_back(m.skill);
            }
        }
        return out;
    }
    int KeepAlives() const {
        int n = 0;
        for (const auto& p : Sent(Packets::GENIE)) {
            // Skills of the companion travel under the same GENIE opcode, so counting packets
            // would not do: the leading integer is compared with the wanted sub-opcode. Stops
            // works the same way.
            vnet::PacketReader r = p.Reader();
            n += r.ReadInt() == static_cast<int32_t>(GENIE_OPCODES::TIME_UPDATE) ? 1 : 0;
        }
        return n;
    }
    int Stops() const {
        int n = 0;
        for (const auto& p : Sent(Packets::GENIE)) {
            vnet::PacketReader r = p.Reader();
            n += r.ReadInt() == static_cast<int32_t>(GENIE_OPCODES::STOP) ? 1 : 0;
        }
        return n;
    }

    static constexpr int32_t kCasting = static_cast<int32_t>(vnet::MagicOpCodes::MAGIC_CASTING);
    static constexpr int32_t kEffecting = static_cast<int32_t>(vnet::MagicOpCodes::MAGIC_EFFECTING);

    GenieController* genie = nullptr;
    UIBuffLineController* buffs = nullptr;
};

// Tries three kinds of socket id: 999 belongs to nobody, 40 to another player, and the last is the
// local player's own. Both start and stop must touch the static flag for the last one alone, while
// id 40 changes just that player's GenieActive.
TEST_F(GenieTest, OnlyTheServersStartNoticeForTheLocalPlayerSwitchesItOn) {
    PlayerBase* player = SpawnPlayer(40);
    Notice(GENIE_OPCODES::START, 999);
    EXPECT_FALSE(GenieController::GenieStarted) << "an unknown socket id is ignored";
    Notice(GENIE_OPCODES::START, 40);
    EXPECT_FALSE(GenieController::GenieStarted);
    EXPECT_TRUE(player->GenieActive) << "another player only shows the companion";

    // The height of 2 is there to be dropped: the stored start position must come out as (3, 0,
    // 4).
    me->transform().SetPosition({3.0f, 2.0f, 4.0f});
    Notice(GENIE_OPCODES::START, me->SocketID);
    ASSERT_TRUE(GenieController::GenieStarted);
    EXPECT_EQ(genie->GenieStartPosition.x, 3.0f);
    EXPECT_EQ(genie->GenieStartPosition.y, 0.0f) << "the hunting area lies on the ground";
    EXPECT_EQ(genie->GenieStartPosition.z, 4.0f);

    Notice(GENIE_OPCODES::STOP, 40);
    EXPECT_FALSE(player->GenieActive);
    EXPECT_TRUE(GenieController::GenieStarted);
    Notice(GENIE_OPCODES::STOP, me->SocketID);
    EXPECT_FALSE(GenieController::GenieStarted);
}

TEST_F(GenieTest, ItsSkillsGoOutAsCompanionPacketsAndTheKeepAliveEveryTwoMinutes) {
    MonsterIn(30, {0, 0, 3});
    StartWith({kA});
    Step();
    EXPECT_EQ(KeepAlives(), 1) << "the first tick sends it at once";
    const auto magic = Magic();
    ASSERT_FALSE(magic.empty());
    EXPECT_EQ(magic[0].opcode, Packets::GENIE);
    EXPECT_EQ(magic[0].marker, GenieController::kUseSkillMarker);
    EXPECT_EQ(magic[0].skill, kA);
    EXPECT_EQ(magic[0].target, 30);
    // The first keep-alive went out on the first tick. After 119 s the two minutes are not yet
    // over; 1.5 s more makes 120.5 s, and the second one is due.
    Advance(119.0f);
    EXPECT_EQ(KeepAlives(), 1);
    Advance(1.5f);
    EXPECT_EQ(KeepAlives(), 2);
}

TEST_F(GenieTest, TicksAreHalfASecondApartAndACastDelaysTheNextAttack) {
    MonsterIn(30, {0, 0, 3});
    StartWith({kSlowCast});
    Step();
    ASSERT_EQ(Used(), (std::vector<int32_t>{kSlowCast}));
    // The cast takes 1.5 s; the next attack waits for it and half a second more.
    Advance(1.9f);
    EXPECT_EQ(Used().size(), 2u) << "the cast's own effect";
    // Now 2.1 s after the cast began, past 1.5 s of casting plus the 0.5 s pause. The list reads
    // cast, effect, cast, which makes three entries for two attacks.
    Advance(0.2f);
    EXPECT_EQ(Used().size(), 3u);
    EXPECT_EQ(Used().back(), kSlowCast);
}

TEST_F(GenieTest, AnEnemyOutsideTheHuntingAreaIsNotAttackedEvenWhenSelected) {
    Npc* far = MonsterIn(30, {0, 0, 41});
    StartWith({kA});
    // Selecting the monster by hand must not override the area: no skill goes out, and the
    // companion also clears the selection.
    me->SetSelectedTarget(far);
    Advance(1.0f);
    EXPECT_TRUE(Used().empty());
    EXPECT_EQ(me->SelectedTarget(), nullptr);
}

TEST_F(GenieTest, TheSlotsAreUsedInTurnOrByLongestReuseFirst) {
    struct Case {
        bool inOrder;
        std::vector<int32_t> want;
    };
    // In order, the fourth use wraps round to kA, whose 1 s reuse time is over by then, as ticks
    // half a second apart bring it round after about 1.5 s. By reuse time, three uses are enough
    // to show the order.
    for (const Case& c : {Case{true, {kA, kB, kC, kA}}, Case{false, {kB, kC, kA}}}) {
        SCOPED_TRACE(c.inOrder ? "in order" : "by reuse time");
        // Stops the companion and clears the cooldowns left by the previous case; kB's 3 s would
        // otherwise reach into the next one and change its order.
        genie->ToggleGenie(false);
        cooldowns->ResetAllSkillCooldown();
        MonsterIn(30, {0, 0, 3});
        genie->Initialize();
        genie->SetUseInOrder(c.inOrder);
        StartWith({kA, kB, kC});
        // Gives 1.9 s for four uses and 1.35 s for three. At half a second apart these need about
        // 1.5 s and 1.0 s, so the margin covers a late tick.
        Advance(0.55f * static_cast<float>(c.want.size()) - 0.3f);
        std::vector<int32_t> used = Used();
        // Cuts off uses beyond the expected ones. Taking the smaller size means the list never
        // grows, so a missing use fails the comparison instead of being padded with zeros.
        used.resize(std::min(used.size(), c.want.size()));
        EXPECT_EQ(used, c.want);
    }
}

TEST_F(GenieTest, ATargetLockedSkillWaitsThirtySecondsForThatTargetOnly) {
    Npc* first = MonsterIn(77, {0, 0, 3});
    StartWith({kLocked});
    Step();
    Advance(1.2f);
    // Counts casts and leaves out effects, since the one cast on monster 77 also produces an
    // effect of its own.
    auto onFirst = [&] {
        int n = 0;
        for (const SentMagic& m : Magic()) {
            n += m.op == kCasting && m.target == 77 ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(onFirst(), 1);
    Advance(5.0f);
    EXPECT_EQ(onFirst(), 1) << "locked on monster 77";
    // Another monster takes it at once.
    first->iCurrentHealth = 0;
    // The lock belongs to the pair of skill and target. About 7.7 s have passed since the first
    // cast, far less than thirty, yet monster 78 must be attacked with the same skill.
    MonsterIn(78, {0, 0, 4});
    Advance(1.5f);
    bool onSecond = false;
    for (const SentMagic& m : Magic()) {
        onSecond = onSecond || (m.op == kCasting && m.target == 78);
    }
    EXPECT_TRUE(onSecond);
}

TEST_F(GenieTest, OneTickDrinksAtMostOnePotionFirstTheHpOne) {
    struct Case {
        int32_t hp, mp;
        std::vector<int32_t> want;
    };
    // Both values low gives the HP potion alone, mana alone low gives the MP potion, and 95 for
    // both is above the limits, so nothing is drunk. The first case is the one that shows both the
    // order and the limit of one per tick.
    const Case cases[] = {
        {50, 10, {kHpPot}},
        {95, 10, {kMpPot}},
        {95, 95, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hp) + "/" + std::to_string(c.mp));
        genie->ToggleGenie(false);
        cooldowns->ResetAllSkillCooldown();
        me->iCurrentHealth = c.hp;
        me->iCurrentMana = c.mp;
        // With no attack and no recovery slot given, everything in Used() is a potion.
        StartWith({}, {}, kHpPot, kMpPot);
        Step();
        EXPECT_EQ(Used(), c.want);
    }
}

TEST_F(GenieTest, APriestLowOnHealthStopsTheBasicAttackAndHealsBeforeAttacking) {
    me->bClass = GenieController::kPriestClass;
    me->iCurrentHealth = 85;
    // A monster within reach and a filled attack slot make the attack possible, so finding the
    // heal first in the list shows that it takes precedence.
    MonsterIn(30, {0, 0, 3});
    StartWith({kA}, {kHeal});
    me->BasicAttackToggle(true);
    Step();
    ASSERT_FALSE(Used().empty());
    EXPECT_EQ(Used()[0], kHeal);
    EXPECT_EQ(genie->Done().heals, 1);
}

TEST_F(GenieTest, ASelfBuffAlreadyShownIsSkipped) {
    vnet::PacketWriter shown(vnet::Packets::BUFF);
    shown.WriteInt(0);  // ADD: an own buff in effect
    shown.WriteInt(kSelfBuff);
    shown.WriteInt(kBuffType);
    shown.WriteInt(60);
    shown.WriteBool(true);
    shown.WriteBool(true);
    shown.WriteBool(false);
    auto r = Read(shown);
    buffs->ReceivedBuff(r);
    StartWith({}, {kSelfBuff});
    Advance(1.0f);
    EXPECT_TRUE(Used().empty());
    buffs->Clear();
    // Goes in small steps and stops at the first use, so that the waiting time measured below
    // starts within 0.05 s of it. Twenty steps make one second, after which the assertion fails if
    // no buff was cast.
    for (int frame = 0; frame < 20 && Used().empty(); ++frame) {
        Step(0.05f);
    }
    ASSERT_EQ(Used(), (std::vector<int32_t>{kSelfBuff}));
    // Not again before its cast time and a second have passed, though its cooldown is over.
    cooldowns->ResetAllSkillCooldown();
    // The buff has no cast time, so the wait is 0 + 1 s. After 0.9 s it must still hold; after 1.2
    // s in all the second use is expected.
    Advance(0.9f);
    EXPECT_EQ(Used().size(), 1u);
    Advance(0.3f);
    EXPECT_EQ(Used().size(), 2u);
}

TEST_F(GenieTest, StoredSlotsAreReadUnderTheCharactersNameAndRefusedWhenTheyDoNotFit) {
    engine::Settings& settings = engine::Settings::Default();
    struct Case {
        const char* kind;
        int index;
        int32_t stored;
        int32_t want;  // 0 = empty
    };
    const Case cases[] = {
        {GenieController::kAttackKey, 0, kA, kA},
        {GenieController::kAttackKey, 1, kHeal, 0},   // a heal in an attack slot
        {GenieController::kAttackKey, 2, 123456, 0},  // not in the table
        {GenieController::kRecoveryKey, 0, kHeal, kHeal},
        {GenieController::kRecoveryKey, 1, kA, 0},    // an attack in a recovery slot
        {GenieController::kPotionKey, 0, kMpPot, 0},  // the MP potion in the HP slot
        {GenieController::kPotionKey, 1, kMpPot, kMpPot},
    };
    for (const Case& c : cases) {
        // The key is put together by hand instead of with SlotKey, so this pins the stored form:
        // name, kind, index. Changing that form would make slots saved earlier unreadable.
        settings.SetInt(std::string("Hero") + c.kind + std::to_string(c.index), c.stored);
    }
    // Attack slot 3 has no entry under Hero, so it could be filled only if the name in the key
    // were ignored.
    settings.SetInt("Other_Attack_3", kB);
    genie->LoadSkillSlots();
    for (const Case& c : cases) {
        const std::string kind = c.kind;
        const SkillDataPtr& slot = kind == GenieController::kAttackKey     ? genie->AttackSkills[c.index]
                                   : kind == GenieController::kRecoveryKey ? genie->RecoverySkills[c.index]
                                                                           : genie->PotionSkills[c.index];
        // An empty slot is a null pointer and is compared as 0, the mark used in the table above.
        EXPECT_EQ(slot ? slot->SkillID : 0, c.want) << kind << c.index;
    }
    EXPECT_EQ(genie->AttackSkills[3], nullptr) << "another character's slot";
}

TEST_F(GenieTest, TheOptionsAreStoredAndOutOfRangeValuesAreRefused) {
    genie->Initialize();
    genie->SetBasicAttack(true);
    genie->SetUseInOrder(true);
    genie->SetFollowPartyLeader(true);
    genie->SetAutoUseGenieItem(false);
    const engine::Settings& settings = engine::Settings::Default();
    EXPECT_EQ(settings.GetInt("Hero_BasicAttack"), 1);
    EXPECT_EQ(settings.GetInt("Hero_UseInOrder"), 1);
    EXPECT_EQ(settings.GetInt("Hero_FollowPartyLeader"), 1);
    // Read with a default of 1, so that a missing entry would fail; 0 can come only from the
    // store.
    EXPECT_EQ(settings.GetInt("Hero_AutoUseGenieSpirit", 1), 0);
    // Four options were set and one packet went out: using the companion item is the one the
    // server is told about, while the other three stay in local storage.
    ASSERT_EQ(Sent(Packets::GENIE).size(), 1u);
    vnet::PacketReader r = Sent(Packets::GENIE)[0].Reader();
    EXPECT_EQ(r.ReadInt(), static_cast<int32_t>(GENIE_OPCODES::AUTO_USE_GENIE_ITEM_TOGGLE));
    EXPECT_FALSE(r.ReadBool());

    // Every ordered comparison with NaN is false, so a check that merely looks for values below or
    // above the limits would let it through. It is therefore tried on each setter along with
    // values outside the range.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float bad : {nan, -0.1f, 1.5f}) {
        genie->SetHealUsePercent(bad);
        genie->SetHpPotUsePercent(bad);
        genie->SetManaPotUsePercent(bad);
    }
    for (float bad : {nan, 0.0f, 1000.0f}) {
        genie->SetAttackRange(bad);
    }
    EXPECT_EQ(genie->HealUsePercent(), GenieController::kDefaultRatio);
    EXPECT_EQ(genie->HpPotUsePercent(), GenieController::kDefaultRatio);
    EXPECT_EQ(genie->ManaPotUsePercent(), GenieController::kDefaultRatio);
    EXPECT_EQ(genie->AttackRange(), GenieController::kDefaultAttackRange);
    // A value inside the range has to be taken, otherwise a setter that refused everything would
    // pass the checks above.
    genie->SetAttackRange(25.0f);
    EXPECT_EQ(genie->AttackRange(), 25.0f);
}

TEST_F(GenieTest, ItEndsCleanlyWhenItsTargetZoneOrConnectionGoes) {
    struct Case {
        const char* what;
        std::function<void(GenieTest&)> end;
        bool toldServer;
    };
    // The last field says whether a stop request is expected. Losing the zone's permission sends
    // one; leaving the world or losing the connection ends the companion without sending any.
    const Case cases[] = {
        {"the zone does not allow it",
         [](GenieTest&) {
             ZoneSettings::MapGenieActive = false;
             ZoneSettings::OnZoneSettingsChanged.Invoke();
         },
         true},
        {"the client left the world", [](GenieTest&) { WorldEvents::OnLeftWorld().Raise(); }, false},
        {"the connection dropped", [](GenieTest&) { WorldEvents::OnConnectionLostInWorld().Raise(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case leaves this static flag false, and the following ones need it true again.
        ZoneSettings::MapGenieActive = true;
        MonsterIn(30, {0, 0, 3});
        StartWith({kA});
        Step();
        c.end(*this);
        EXPECT_FALSE(GenieController::GenieStarted);
        EXPECT_EQ(Stops(), c.toldServer ? 1 : 0);
        sent.clear();
        // The monster is still there during this second, so the silence comes from the companion
        // having ended and not from a lack of targets.
        Advance(1.0f);
        EXPECT_TRUE(Magic().empty()) << "nothing more goes out for it";
        // Frees id 30 for the monster that the next case creates under the same id.
        units->DestroyUnit(30, false);
        Step();
    }
}

TEST_F(GenieTest, ADestroyedTargetIsForgottenAndTheNextOneTaken) {
    MonsterIn(30, {0, 0, 3});
    StartWith({kA});
    Step();
    ASSERT_EQ(Magic().back().target, 30);
    units->DestroyUnit(30, false);
    // Comes after the first monster is destroyed, so the companion has to let go of unit 30 and
    // search again; 1.5 s leaves room for kA's 1 s reuse time.
    MonsterIn(31, {0, 0, 4});
    Advance(1.5f);
    EXPECT_EQ(Magic().back().target, 31);
    EXPECT_TRUE(GenieController::GenieStarted);
}

TEST_F(GenieTest, TheStopButtonAsksTheServerOnlyWhileItRuns) {
    genie->GenieStop();
    EXPECT_EQ(Stops(), 0);
    StartWith({});
    genie->GenieStop();
    // The button only sends the request. The flag stays set until a STOP notice for the local
    // player arrives, so the client does not run ahead of the server.
    EXPECT_EQ(Stops(), 1);
    EXPECT_TRUE(GenieController::GenieStarted) << "only the server's notice switches it off";
}

}  // namespace
}  // namespace game::testing
