// The buff bar as BUFF packets drive it: which line an icon takes, reuse and full lines, the
// time text and timer, removal, the two buff types that switch the local player's state, the
// cancel panel, the client-side expiry switch and the skill bar's button that ends a buff.
#include <gtest/gtest.h>

#include "combat/bars/SkillBarLayout.h"
#include "combat/bars/UISkillButton.h"
#include "combat/bars/UISkillController.h"
#include "combat/buffs/BuffBarLayout.h"
#include "combat/buffs/UIBuffElement.h"
#include "combat/buffs/UIBuffLineController.h"
#include "combat/tests/SkillFixture.h"
#include "engine/ui/LayoutKit.h"
#include "net/GameEnums.h"
#include "net/SubOpcodes.h"

namespace game::testing {
namespace {

constexpr int32_t kBlind = static_cast<int32_t>(vnet::BuffTypes::BLIND);
constexpr int32_t kLupinEyes = static_cast<int32_t>(vnet::BuffTypes::LUPIN_EYES);
constexpr int32_t kPlainType = 3;

class BuffBarTest : public SkillTest {
protected:
    // Builds the buff bar on top of the skill fixture, whose player and controllers have to exist
    // first.
    void SetUp() override {
        SkillTest::SetUp();
        // A static switch, so it is reset here and again in TearDown to keep one test's choice out
        // of the next.
        UIBuffElement::RemoveClientSideBuffOverTime = false;
        canvas = engine::GameObject::Create("GameInterface");
        {
            // The inner block ends the build scope before the bar is looked up and used.
            engine::Engine::BuildScope scope;
            engine::ui::MakeCanvas(*canvas, 10);
            BuildBuffBar(*engine::ui::MakeChild(*canvas, "UIBuffLine", {500.f, 140.f}));
        }
        buffs = UIBuffLineController::instance();
        events.clear();
        token = UIBuffLineController::OnBuffAddOrRemoved.Add(
            [this](bool added, int32_t id) { events.emplace_back(added, id); });
        Step();
    }
    void TearDown() override {
        // The listener captures this fixture and must be removed before the fixture is gone, or
        // the next buff event would call into a dead object.
        UIBuffLineController::OnBuffAddOrRemoved.Remove(token);
        UIBuffElement::RemoveClientSideBuffOverTime = false;
        SkillTest::TearDown();
    }

    // Plays the server's ADD. The time is a whole number of seconds here, whereas Update writes a
    // float.
    void Add(int32_t skill, int32_t type, int32_t seconds, bool isBuff = true, bool active = true,
             bool multiplied = false) {
        vnet::PacketWriter w(vnet::Packets::BUFF);
        w.WriteInt(static_cast<int32_t>(vnet::BuffOpcodes::ADD));
        w.WriteInt(skill);
        w.WriteInt(type);
        w.WriteInt(seconds);
        w.WriteBool(isBuff);
        w.WriteBool(active);
        w.WriteBool(multiplied);
        auto r = Read(w);
        buffs->ReceivedBuff(r);
    }
    // Has no flag for a lengthened time, unlike Add, so the bar has to keep what it learned when
    // the buff was added.
    void Update(int32_t skill, int32_t type, float seconds, bool isBuff, bool active) {
        vnet::PacketWriter w(vnet::Packets::BUFF);
        w.WriteInt(static_cast<int32_t>(vnet::BuffOpcodes::UPDATE));
        w.WriteInt(skill);
        w.WriteInt(type);
        w.WriteFloat(seconds);
        w.WriteBool(isBuff);
        w.WriteBool(active);
        auto r = Read(w);
        buffs->ReceivedBuff(r);
    }
    void Remove(int32_t skill) {
        vnet::PacketWriter w(vnet::Packets::BUFF);
        w.WriteInt(static_cast<int32_t>(vnet::BuffOpcodes::REMOVE));
        w.WriteInt(skill);
        // No buff type is given, only 0, so a state tied to a type has to be ended from what the
        // bar remembers about the skill.
        w.WriteInt(0);
        auto r = Read(w);
        buffs->ReceivedBuff(r);
    }
    bool InList(const std::vector<engine::Handle<UIBuffElement>>& list, const UIBuffElement* e) const {
        // Compares addresses, so it tells which line holds this very icon and not merely one
        // showing the same skill.
        for (const auto& h : list) {
            if (h.get() == e) {
                return true;
            }
        }
        return false;
    }

    engine::GameObject* canvas = nullptr;
    UIBuffLineController* buffs = nullptr;
    std::vector<std::pair<bool, int32_t>> events;
    std::size_t token = 0;
};

// Skill ids 399999 and 400000 mark the border: the first goes to the other line, the second to the
// scroll line.
TEST_F(BuffBarTest, ScrollSkillsTakeTheirOwnLineAndASecondAddReusesTheIconWithAFreshTimer) {
    struct Case {
        int32_t skill;
        bool scroll;
    };
    for (const Case& c :
         {Case{400000, true}, Case{400123, true}, Case{399999, false}, Case{kStrike, false}}) {
        Add(c.skill, kPlainType, 30);
        UIBuffElement* element = buffs->ElementOf(c.skill);
        ASSERT_NE(element, nullptr) << c.skill;
        EXPECT_TRUE(element->gameObject().activeSelf());
        EXPECT_EQ(InList(buffs->_scrollBuffLines, element), c.scroll) << c.skill;
        EXPECT_EQ(InList(buffs->_otherBuffLines, element), !c.scroll) << c.skill;
    }
    UIBuffElement* strike = buffs->ElementOf(kStrike);
    Advance(10.0f);
    // 30 seconds less 10 leaves 20, and the fill is that share of the full time, about 0.67. The
    // tolerance covers time being advanced in frames.
    EXPECT_NEAR(strike->BuffData->RemainingTime, 20.0f, 0.2f);
    EXPECT_NEAR(strike->_imgCooldown->fillAmount(), 20.0f / 30.0f, 0.01f);
    Add(kStrike, kPlainType, 45);
    EXPECT_EQ(buffs->ElementOf(kStrike), strike) << "the same icon";
    EXPECT_FLOAT_EQ(strike->BuffData->RemainingTime, 45.0f);
    // Five adds, but the last one repeated a skill, so four icons are shown.
    EXPECT_EQ(buffs->ShownCount(), 4u);
    // Reusing an icon still raises the added event, so listeners hear of the refresh.
    EXPECT_EQ(events.back(), (std::pair<bool, int32_t>{true, kStrike}));
}

// The switch of the player's state must not depend on a free icon: the player is affected whether
// or not the buff can be drawn.
TEST_F(BuffBarTest, AFullLineShowsNothingMoreButBlindnessAndSightStillSwitchThePlayer) {
    // Uses a different skill id each time, since a repeated one would reuse its icon and never
    // fill the line.
    for (int i = 0; i < kOtherBuffIcons; ++i) {
        Add(1000 + i, kPlainType, 60);
    }
    events.clear();
    Add(2000, kLupinEyes, 60);
    EXPECT_FALSE(buffs->HasBuff(2000));
    EXPECT_TRUE(events.empty()) << "no event for a buff that is not shown";
    EXPECT_TRUE(me->LupOn);
    Add(400000, kPlainType, 60);
    EXPECT_TRUE(buffs->HasBuff(400000)) << "the scroll line still has room";

    // Id 1003 is the fourth buff added, so the gap opens in the middle of the line and not at its
    // end.
    Remove(1003);
    Add(2000, kLupinEyes, 60);
    EXPECT_TRUE(buffs->HasBuff(2000)) << "a freed icon is taken again";
    Remove(2000);
    EXPECT_FALSE(me->LupOn);
}

// Minutes are cut to whole ones: 119 seconds read as 1m, not 2m. Exactly 60 still reads in minutes
// and 59 is the first value shown in seconds.
TEST_F(BuffBarTest, TheTimeReadsInMinutesAboveAMinuteAndInSecondsBelow) {
    struct Case {
        int32_t seconds;
        const char* text;
    };
    for (const Case& c :
         {Case{3600, "60m"}, Case{119, "1m"}, Case{60, "1m"}, Case{59, "59s"}, Case{0, "0s"}}) {
        Add(kStrike, kPlainType, c.seconds);
        EXPECT_EQ(buffs->ElementOf(kStrike)->_txtRemainingTime->text(), c.text) << c.seconds;
    }
    // Starts just above the border, so 61 less 2 crosses into seconds while the timer is running.
    Add(kStrike, kPlainType, 61);
    Advance(2.0f, 0.25f);
    EXPECT_EQ(buffs->ElementOf(kStrike)->_txtRemainingTime->text(), "59s") << "counts down into seconds";
}

TEST_F(BuffBarTest, AnUpdateKeepsTheStartLengthAndALengthenedBuffShowsItsMarker) {
    Add(kStrike, kPlainType, 100, true, true, true);
    UIBuffElement* e = buffs->ElementOf(kStrike);
    EXPECT_TRUE(e->_durationMultipliedImage->activeSelf());
    EXPECT_EQ(e->_txtRemainingTime->color(), UIBuffElement::kLengthenedTimeColor);
    Update(kStrike, kPlainType, 50.0f, true, false);
    // The start length stays 100 while the remaining time becomes 50, so the fill reads 50 / 100 =
    // 0.5. Had the update replaced the length, the timer would look full again.
    EXPECT_FLOAT_EQ(e->BuffData->Duration, 100.0f);
    EXPECT_TRUE(e->BuffData->DurationMultiplied);
    EXPECT_NEAR(e->_imgCooldown->fillAmount(), 0.5f, 0.01f);
    EXPECT_TRUE(e->_passiveImage->gameObject().activeSelf()) << "no longer in effect";

    // An update for a buff never added makes a record with no start length: the timer stays empty.
    Update(kCast, kPlainType, 20.0f, true, true);
    UIBuffElement* fresh = buffs->ElementOf(kCast);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FLOAT_EQ(fresh->BuffData->Duration, 0.0f);
    // With a start length of 0 there is no share to work out, and the fill has to be 0 instead of
    // the result of a division by zero.
    EXPECT_FLOAT_EQ(fresh->_imgCooldown->fillAmount(), 0.0f);
    EXPECT_FALSE(fresh->_durationMultipliedImage->activeSelf());
}

TEST_F(BuffBarTest, RemovalsAndQuestionsByTypeAndUnknownSubOpcodes) {
    // The fourth argument marks this one as a debuff. It takes an icon like any other, but
    // HasBuffByType leaves it out.
    Add(kStrike, kPlainType, 30, false);
    Add(kCast, 7, 30, true);
    EXPECT_FALSE(buffs->HasBuffByType(kPlainType)) << "not an own buff";
    EXPECT_TRUE(buffs->HasBuffByType(7));
    events.clear();
    // No icon has this skill, so nothing may change and no removal may be announced.
    Remove(424242);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(buffs->ShownCount(), 2u);

    vnet::PacketWriter w(vnet::Packets::BUFF);
    // Only the sub-opcode is strange; the skill is one that is shown, so a bar that handled the
    // packet anyway would be likely to show it.
    w.WriteInt(9);
    w.WriteInt(kStrike);
    auto r = Read(w);
    buffs->ReceivedBuff(r);
    EXPECT_EQ(buffs->ShownCount(), 2u) << "another sub-opcode changes nothing";

    // Taken before the removal, because afterwards the skill no longer leads to its icon.
    UIBuffElement* e = buffs->ElementOf(kStrike);
    Remove(kStrike);
    EXPECT_FALSE(e->gameObject().activeSelf());
    EXPECT_EQ(buffs->GetBuffDataBySkillID(kStrike), nullptr);
    EXPECT_EQ(events, (std::vector<std::pair<bool, int32_t>>{{false, kStrike}}));
}

TEST_F(BuffBarTest, BlindnessClearsTheTargetAndClearingEndsEveryBuffAndState) {
    // The monster is selected first, so the test can see both the lost selection and the hidden
    // object.
    Npc* bat = MonsterIn(40, {0, 0, 3});
    me->SetSelectedTarget(bat);
    Add(kStrike, kBlind, 10);
    EXPECT_EQ(me->SelectedTarget(), nullptr);
    EXPECT_FALSE(bat->gameObject().activeSelf()) << "a blind player sees no one";
    Add(kCast, kLupinEyes, 10);
    // One call has to undo both states, the blindness and the sight, besides emptying the icons.
    buffs->Clear();
    EXPECT_EQ(buffs->ShownCount(), 0u);
    EXPECT_FALSE(buffs->ElementOf(kStrike));
    EXPECT_FALSE(me->LupOn);
    EXPECT_TRUE(bat->gameObject().activeSelf());
}

TEST_F(BuffBarTest, OnlyOwnBuffsOpenTheCancelPanelWhichAsksTheServer) {
    Add(kStrike, 7, 30, false);
    Add(kCast, 8, 30, true);
    Step();
    UIBuffElement* debuff = buffs->ElementOf(kStrike);
    UIBuffElement* own = buffs->ElementOf(kCast);
    // The click on a debuff is still delivered; it is the panel that must stay shut.
    debuff->_openAction->onClick.Invoke();
    EXPECT_FALSE(debuff->_actionPanel->activeSelf());
    own->_openAction->onClick.Invoke();
    EXPECT_TRUE(own->_actionPanel->activeSelf());
    own->_removeSkill->onClick.Invoke();
    // The panel closes on the request itself, without waiting for an answer.
    EXPECT_FALSE(own->_actionPanel->activeSelf());
    const auto magic = Sent(vnet::Packets::USE_MAGIC);
    ASSERT_EQ(magic.size(), 1u);
    vnet::PacketReader r = magic[0].Reader();
    EXPECT_EQ(r.ReadInt(), static_cast<int32_t>(vnet::MagicOpCodes::MAGIC_REMOVE_BUFF));
    EXPECT_EQ(r.ReadInt(), kCast);
    // The buff's type follows the skill id in the request, here the 8 it was added with.
    EXPECT_EQ(r.ReadInt(), 8);
    EXPECT_TRUE(buffs->HasBuff(kCast)) << "it goes when the server says so";
}

TEST_F(BuffBarTest, AnIconAtZeroGoesByItselfOnlyWithTheClientSideSwitch) {
    for (bool clientSide : {false, true}) {
        UIBuffElement::RemoveClientSideBuffOverTime = clientSide;
        Add(kStrike, kPlainType, 2);
        // Half a second beyond the buff's 2 seconds, so the timer has certainly reached zero.
        Advance(2.5f);
        EXPECT_EQ(buffs->HasBuff(kStrike), !clientSide) << clientSide;
        // Without the switch the icon is still there and has to go before the second round; with
        // it, this removes nothing.
        Remove(kStrike);
    }
}

TEST_F(BuffBarTest, TheSkillBarOffersToEndTheRunningBuffOfItsSlotSkill) {
    {
        engine::Engine::BuildScope scope;
        BuildSkillBar(*canvas);
    }
    Step();
    // Set on the controller's own record before the slot gets the skill, because the button is
    // offered only for skills marked this way.
    Skill(kCast).SkillRemovableFromSkillBar = true;
    UISkillButton& slot = *UISkillController::instance()->SkillButtons()[0];
    slot.SetSkillData(&Skill(kCast));
    // The mark alone is not enough: the button waits until the buff is running.
    EXPECT_FALSE(slot._btnRemoveBuff->gameObject().activeSelf());
    Add(kCast, 8, 30);
    EXPECT_TRUE(slot._btnRemoveBuff->gameObject().activeSelf());
    slot._btnRemoveBuff->onClick.Invoke();
    // One press, one request to the server; the buff itself remains until the removal is played
    // below.
    ASSERT_EQ(Sent(vnet::Packets::USE_MAGIC).size(), 1u);
    Add(kStrike, 8, 30);
    EXPECT_FALSE(slot._btnRemoveBuff->gameObject().activeSelf()) << "another skill's buff";
    Remove(kCast);
    EXPECT_FALSE(slot._btnRemoveBuff->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::testing
