// The local player's target searches, tap selection, basic attack and target reports.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/items/ItemsController.h"
#include "engine/assets/Asset.h"
#include "engine/ui/events/EventSystem.h"
#include "world/tests/LocalPlayerFixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

// Runs the local player's targeting in a simulated world and reads the outcome from the selected
// target, the player's attack state and the packets captured in `sent`. Units are placed at chosen
// distances, a search, a button press or a tap is made, and `Step` or `Advance` moves time on, so
// a measured moment is only as fine as the step used. The derived fixtures build on the first one:
// one loads the item tables and equips a bow, the other aims the camera and feeds mouse events.
// Settings such as `ZFix` and `TargetPriorityPlayer` are statics, so a test that changes one puts
// it back itself.
NpcInfo MonsterAt(Vector3 p) {
    NpcInfo n;
    n.position = {p.x, p.y, p.z};
    return n;
}

class TargetingTest : public LocalPlayerTest {
protected:
    // The base set-up has to run first, because `me` is used right after it. Nation 1 for the
    // local player and nation 2 in `EnemyPlayerAt` make the two enemies only while nations may
    // attack each other.
    void SetUp() override {
        LocalPlayerTest::SetUp();
        ZoneSettings::CanAttackOtherNation = true;
        me->bNation = 1;
    }
    PlayerBase* EnemyPlayerAt(int32_t id, Vector3 p) {
        PlayerInfo info;
        info.nation = 2;
        info.position = {p.x, p.y, p.z};
        return SpawnPlayer(id, info);
    }
    // Gives -1 when nothing is selected, so a missing target shows up as a plain mismatch in the
    // expectation instead of a null dereference.
    int32_t TargetId() const { return me->SelectedTarget() ? me->SelectedTarget()->SocketID : -1; }
    // Takes the first int of each captured packet, so it suits only opcodes whose payload opens
    // with an int id. MOVE opens with a bool and is read by hand below.
    std::vector<int32_t> Ids(uint16_t opcode) const {
        std::vector<int32_t> out;
        for (const auto& p : Sent(opcode)) {
            out.push_back(p.Reader().ReadInt());
        }
        return out;
    }
};

TEST_F(TargetingTest, TheNearestEnemyPlayersFirst) {
    SpawnNpc(10, MonsterAt({0, 0, 3}));
    EnemyPlayerAt(20, {0, 0, 30});
    me->FindClosestEnemy();
    EXPECT_EQ(TargetId(), 20) << "a player at 30 before a monster at 3";
    // Without the priority, distance alone decides: the monster at 3 beats the player at 30.
    MainPlayer::TargetPriorityPlayer = false;
    me->FindClosestEnemy();
    EXPECT_EQ(TargetId(), 10);
    MainPlayer::TargetPriorityPlayer = true;
    // Friends are no targets: a player of the local player's own nation is left out.
    PlayerInfo friendInfo;
    friendInfo.nation = 1;
    SpawnPlayer(21, friendInfo);
    // The selection is cleared so that the 20 expected below has to come from the new search.
    me->SetSelectedTarget(nullptr);
    me->FindClosestEnemy();
    EXPECT_EQ(TargetId(), 20);
}

// Monsters 10, 11 and 12 stand at 3, 6 and 9, so the order of ids is also the order of distance.
TEST_F(TargetingTest, WithoutZFixPressesStepThroughTheEnemiesByDistance) {
    MainPlayer::ZFix = false;
    for (int i = 0; i < 3; ++i) {
        SpawnNpc(10 + i, MonsterAt({0, 0, 3.0f * static_cast<float>(i + 1)}));
    }
    std::vector<int32_t> picked;
    // One press more than there are enemies, to see the cycle start over: 10, 11, 12 and then 10
    // again.
    for (int press = 0; press < 4; ++press) {
        me->ChangeTarget();
        picked.push_back(TargetId());
    }
    // Put back before the check, and also needed by the two presses below, which expect the
    // nearest monster both times.
    MainPlayer::ZFix = true;
    EXPECT_EQ(picked, (std::vector<int32_t>{10, 11, 12, 10}));
    me->ChangeTarget();
    me->ChangeTarget();
    EXPECT_EQ(TargetId(), 10) << "with ZFix every press gives the nearest";
    me->RemoveTarget();
    EXPECT_EQ(TargetId(), -1);
    EXPECT_TRUE(me->skippedTargets.empty());
}

// The two nearest candidates are both unfit at first: a corpse at 2 and a stealthed player at 5.
// The search therefore has to reach the live monster at 12. Once the stealth view is on, the
// player at 5 wins, while the monster search still passes over it.
TEST_F(TargetingTest, DeadAndStealthedEnemiesAreNoTargetsAndTheMonsterButtonIgnoresPlayers) {
    NpcInfo dead = MonsterAt({0, 0, 2});
    dead.hp = 0;
    SpawnNpc(10, dead);
    SpawnNpc(11, MonsterAt({0, 0, 12}));
    PlayerInfo hidden;
    hidden.nation = 2;
    hidden.stealth = true;
    hidden.position = {0, 0, 5};
    SpawnPlayer(20, hidden);
    me->FindClosestEnemy();
    EXPECT_EQ(TargetId(), 11);
    me->LupState(true);
    me->FindClosestEnemy();
    EXPECT_EQ(TargetId(), 20) << "the stealth view shows it within 25";
    me->FindClosestMonster();
    EXPECT_EQ(TargetId(), 11);
}

TEST_F(TargetingTest, AMeleeAttackWalksUpWaitsAndStrikesOnceASecond) {
    Npc* wolf = SpawnNpc(30, MonsterAt({0, 0, 10}));
    ASSERT_TRUE(wolf);
    me->SetSelectedTarget(wolf);
    me->BasicAttack();
    EXPECT_TRUE(me->BasicAttacStarted);
    // Only strikes from here on are counted. The list is not cleared again inside the loop, so a
    // new strike shows as growth in its size.
    sent.clear();
    float arrived = -1.0f;
    std::vector<float> strikes;
    for (int i = 0; i < 120; ++i) {  // six seconds
        Step(0.05f);
        const float now = static_cast<float>(engine::Time::time());
        // Notes the first step at which the player both stands still and is within 2 units.
        // Passing through the reach while still moving does not count as arriving.
        if (arrived < 0.0f && !me->IsMoving && me->Distance(*wolf) <= 2.0f) {
            arrived = now;
        }
        const auto attacks = Sent(vnet::Packets::BASIC_ATTACK);
        if (attacks.size() > strikes.size()) {
            strikes.push_back(now);
            EXPECT_EQ(attacks.back().Reader().ReadInt(), 30);
        }
    }
    ASSERT_GT(arrived, 0.0f);
    // A strike a second, on the way too, and it stands within reach.
    ASSERT_GE(strikes.size(), 5u);
    // The tolerance is one step of 0.05 s plus a sliver, because a strike is only seen at the end
    // of the step that sent it. Index 4 is valid thanks to the size assertion above.
    EXPECT_NEAR(strikes[4] - strikes[3], 1.0f, 0.051f);
    EXPECT_LE(me->Distance(*wolf), 2.0f);
    EXPECT_FALSE(me->IsMoving);

    // Coming to a stop within reach with the last strike long past, the first waits 0.45 s.
    Advance(1.5f, 0.05f);
    me->nextAttackTime = 0.0f;
    // The player already stands within reach, so the flag is forced on to make the next step see a
    // walk that comes to its end.
    me->IsMoving = true;
    sent.clear();
    const float stopped = static_cast<float>(engine::Time::time());
    float first = -1.0f;
    // Gives up after 20 steps, which is one second. `first` then stays at -1 and the check below
    // fails.
    for (int i = 0; i < 20 && first < 0.0f; ++i) {
        Step(0.05f);
        if (!Sent(vnet::Packets::BASIC_ATTACK).empty()) {
            first = static_cast<float>(engine::Time::time());
        }
    }
    // The wait of 0.45 s plus one step gives 0.50 s, so a strike between about 0.45 and 0.55 s
    // after the stop passes.
    EXPECT_NEAR(first - stopped, 0.45f + 0.05f, 0.051f);
    ASSERT_FALSE(Sent(vnet::Packets::MOVE).empty());
    EXPECT_FALSE(Sent(vnet::Packets::MOVE).front().Reader().ReadBool()) << "it reports that it stopped";

    // The target dies: the attack stops by itself.
    wolf->iCurrentHealth = 0;
    Step();
    EXPECT_FALSE(me->BasicAttacStarted);
    // The button picks the next enemy and starts again.
    SpawnNpc(31, MonsterAt({0, 0, 20}));
    // The wolf is still the last one chosen but has no health, so the press has to search again
    // and finds the monster at 20.
    me->BasicAttack();
    EXPECT_EQ(TargetId(), 31);
    EXPECT_TRUE(me->BasicAttacStarted);
    me->BasicAttack();
    EXPECT_FALSE(me->BasicAttacStarted) << "a second press stops a melee attack";
}

// Walking by the stick and the automatic attack exclude each other. A press during the walk sends
// one strike without starting the attack, so `BasicAttacStarted` stays false to the end.
TEST_F(TargetingTest, TheStickStopsTheAttackAndStrikesInPassing) {
    Npc* wolf = SpawnNpc(30, MonsterAt({0, 0, 4}));
    me->SetSelectedTarget(wolf);
    me->BasicAttack();
    stick->SetInput({0, 1});
    Step();
    EXPECT_FALSE(me->BasicAttacStarted);
    sent.clear();
    // Clears the wait left by earlier strikes, so the press below can strike at once.
    me->nextAttackTime = 0.0f;
    me->BasicAttack();  // pressed while walking by the stick, 4 units away
    EXPECT_EQ(Ids(vnet::Packets::BASIC_ATTACK), std::vector<int32_t>{30});
    // No step runs between the two presses, so no time has passed and the second one must send
    // nothing.
    me->BasicAttack();
    EXPECT_EQ(Ids(vnet::Packets::BASIC_ATTACK).size(), 1u) << "0.7 s between strikes";
    EXPECT_FALSE(me->BasicAttacStarted);
}

// Loads the item tables from the source tree, since whether the player counts as an archer depends
// on the item in equipment slot 6. Shots are recorded through `UseSkill` instead of being read
// from packets.
class ArcherTest : public TargetingTest {
protected:
    // A file that cannot be opened gives an empty string and no error here; a wrong path would
    // first show as a failed `IsRangeWeapon` check.
    static std::string Table(const char* file) {
        std::ifstream in(std::string(VC_SOURCE_DIR) + "/content/tables/" + file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void SetUp() override {
        TargetingTest::SetUp();
        ItemsController::SetContentSource(ItemContentSource{
            [](const std::string&, const std::string& asset) -> std::shared_ptr<engine::TextAsset> {
                // Any asset name other than the two table constants is answered with the set item
                // data.
                const char* file = asset == ItemsController::kBaseTable  ? "item_org_us.tbl"
                                   : asset == ItemsController::kExtTable ? "item_org_ext.tbl"
                                                                         : "setitemDatas.json";
                return std::make_shared<engine::TextAsset>(engine::AssetKind::Table, asset, Table(file));
            },
            [](const std::string&) {
                // An empty optional: these tests supply no sprites.
                return std::optional<std::vector<std::shared_ptr<engine::SpriteAsset>>>{};
            }});
        items = engine::GameObject::Create("items")->AddComponent<ItemsController>();
        items->LoadAllItems();
        me->EquippedItems[6] = kBow;
        // Skill 900 with a range of 20. The last two numbers are the times that set the pace, 1.0
        // s in total, so with the extra 0.25 s a shot falls every 1.25 s.
        me->_archerySkill = {ArcherySkill{900, 20.0f, 1.0f, 0.0f}};
        LocalPlayerServices::UseSkill = [this](const ArcherySkill& skill, UnitBase& target) {
            shots.push_back({skill.SkillID, target.SocketID});
        };
    }
    void TearDown() override {
        // The content source is shared by the whole program, so it is emptied before the next test
        // runs.
        ItemsController::SetContentSource({});
        TargetingTest::TearDown();
    }
    static constexpr int32_t kBow = 170110000;
    ItemsController* items = nullptr;
    std::vector<std::pair<int32_t, int32_t>> shots;
};

TEST_F(ArcherTest, AnArcherShootsFromItsRangeWithoutWalkingUp) {
    ASSERT_TRUE(me->IsRangeWeapon());
    Npc* wolf = SpawnNpc(30, MonsterAt({0, 0, 15}));
    me->SetSelectedTarget(wolf);
    me->BasicAttack();
    // Shots fall at about 0, 1.25 and 2.5 s, so 2.6 s holds three and ends well before the fourth
    // at 3.75 s.
    Advance(2.6f, 0.05f);
    EXPECT_NEAR(me->transform().position().z, 0.0f, 1e-3f) << "15 is within the range of 20";
    // At once, then every re-cast + cast + 0.25 s.
    EXPECT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots.front(), (std::pair<int32_t, int32_t>{900, 30}));
    me->BasicAttack();
    EXPECT_TRUE(me->BasicAttacStarted) << "a second press does not stop a ranged attack";

    // Beyond the range it walks until the target is in range, then stands and shoots.
    wolf->transform().SetPosition({0, 0, 40});
    shots.clear();
    Advance(6.0f, 0.05f);
    // The walk ends as soon as the range is reached, so the distance settles near 20, not nearer.
    // The 0.3 leaves room for the ground covered in the last step.
    EXPECT_NEAR(me->Distance(*wolf), 20.0f, 0.3f);
    EXPECT_FALSE(me->IsMoving);
    EXPECT_FALSE(shots.empty());

    me->EquippedItems[6] = 110110000;  // a dagger
    EXPECT_FALSE(me->IsRangeWeapon());
}

TEST_F(TargetingTest, ReportsTheSelectionOnceAndAsksForItsDetailsOnceASecond) {
    Npc* wolf = SpawnNpc(30, MonsterAt({0, 0, 5}));
    me->SetSelectedTarget(wolf);
    EXPECT_EQ(Ids(vnet::Packets::TARGET_INFO), std::vector<int32_t>{30}) << "at once when selected";
    Advance(2.5f, 0.05f);
    // Selecting the same unit again must not be reported, which is why the list below holds a
    // single 30.
    me->SetSelectedTarget(wolf);
    Advance(1.2f, 0.05f);
    me->SetSelectedTarget(nullptr);
    Advance(3.0f, 0.05f);
    // Clearing the selection is reported too, with -1 in place of an id.
    EXPECT_EQ(Ids(vnet::Packets::SELECT_TARGET), (std::vector<int32_t>{30, -1}));
    // The wolf stays selected for 3.7 s: one request at once and three more at one second
    // intervals make four.
    EXPECT_GE(Ids(vnet::Packets::TARGET_INFO).size(), 4u);
}

class TapTest : public TargetingTest {
protected:
    void SetUp() override {
        TargetingTest::SetUp();
        // From 10 up and 10 back, a pitch of 45 degrees centres the view on the origin, so the
        // units placed around it are on screen.
        camera->transform().SetPosition({0, 10, -10});
        camera->transform().SetRotation(engine::Quaternion::Euler(45, 0, 0));
    }
    engine::Vector2 ScreenOf(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Press and release are queued together and handled within one step, so only the distance
    // between the two points tells a tap from a drag.
    void Tap(engine::Vector2 down, engine::Vector2 up) {
        events.queue().Push(engine::ui::InputEvent::MouseDown(down));
        events.queue().Push(engine::ui::InputEvent::MouseUp(up));
        Step();
    }
    engine::ui::EventSystem events{engine};
};

TEST_F(TapTest, ATapSelectsTheUnitUnderOrBesideItButADragDoesNot) {
    Npc* wolf = SpawnNpc(30, MonsterAt({0, 0, 5}));
    ASSERT_TRUE(wolf);
    // Aimed one unit above the ground, at the body and not at the feet.
    const engine::Vector2 onWolf = ScreenOf({0, 1, 5});
    Tap(onWolf, onWolf + engine::Vector2{60, 0});
    EXPECT_EQ(TargetId(), -1) << "a drag of 60 pixels selects nothing";
    // A finger that slips 20 pixels still taps, while 60 does not; the limit lies somewhere
    // between.
    Tap(onWolf, onWolf + engine::Vector2{20, 0});
    EXPECT_EQ(TargetId(), 30);

    me->SetSelectedTarget(nullptr);
    // On the ground 1.5 units beside its collider.
    const engine::Vector2 beside = ScreenOf({0.5f + 1.5f, 0, 5});
    // The collider reaches 0.5 to the side, so the point at x = 2 misses it and the unit has to be
    // found by its nearness. At x = 8, further down, it is too far away.
    Tap(beside, beside);
    EXPECT_EQ(TargetId(), 30);

    me->SetSelectedTarget(nullptr);
    const engine::Vector2 far = ScreenOf({8, 0, 5});
    Tap(far, far);
    EXPECT_EQ(TargetId(), -1) << "empty ground away from every unit";
}

}  // namespace
}  // namespace game::testing
