// The state, target and casting bars as the game screen builds them, against the local player and
// units made from the server's records.
#include <gtest/gtest.h>

#include <string>

#include "combat/bars/BarsLayout.h"
#include "combat/bars/UICastingBar.h"
#include "combat/bars/UIStateBar.h"
#include "combat/bars/UITargetBar.h"
#include "core/services/WorldEvents.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/ui/LayoutKit.h"
#include "net/Packets.h"
#include "world/tests/LocalPlayerFixture.h"
#include "world/zone/ZoneSettings.h"

namespace game::testing {
namespace {

using vnet::Packets;

class BarsTest : public LocalPlayerTest {
protected:
    // The zone name and the player's name and nation are set before the bars are built, so their
    // first drawing already has values to show.
    void SetUp() override {
        LocalPlayerTest::SetUp();
        ZoneSettings::StrName = "Moradon";
        me->bNation = 1;
        me->strName = "Hero";
        hud = engine::GameObject::Create("Hud");
        engine::ui::MakeCanvas(*hud, 10);
        engine::Templates::Instantiate(&BuildCombatBars, hud, "Bars");
        state = UIStateBar::instance();
        target = UITargetBar::instance();
        Step();
        // Tests that count packets must not see those sent while the screen was built.
        sent.clear();
    }
    void TearDown() override {
        // Zone settings are static, so without a reset one test's trade or attack rules would
        // reach the next.
        ZoneSettings::Reset();
        LocalPlayerTest::TearDown();
    }

    static std::string TextOf(const engine::Handle<engine::ui::Text>& text) {
        // A text that was never built gives a value no test expects, so the check fails with a
        // readable message instead of a crash.
        return text ? text->text() : "<none>";
    }
    bool Shown(const engine::Handle<engine::ui::Button>& button) const {
        // A missing button counts as not shown, so a check that a button is hidden also passes
        // when there is none.
        return button && button->gameObject().activeSelf();
    }
    // Presses OK on the one message box that is open.
    void ConfirmBox() {
        auto boxes = engine::FindObjectsOfType<UIMessageBox>();
        // Ends only this helper when it fails; the calling test goes on.
        ASSERT_EQ(boxes.size(), 1u);
        boxes[0]->_btnOK->Click();
        Step();
    }
    // Plays the server's answer about one unit, which need not be the selected one.
    void TargetInfo(int32_t id, int32_t hp, int32_t maxHp) {
        vnet::PacketWriter w(Packets::TARGET_INFO);
        w.WriteInt(id);
        w.WriteInt(hp);
        w.WriteInt(maxHp);
        auto r = Read(w);
        target->ReceivedTargetInfo(r);
    }

    engine::GameObject* hud = nullptr;
    UIStateBar* state = nullptr;
    UITargetBar* target = nullptr;
};

// One record fills the whole bar, with numbers that give easy shares: 80 of 200 health is 0.4 and
// 30 of 60 mana is 0.5.
TEST_F(BarsTest, TheOwnInformationFillsEveryValueOfTheStateBar) {
    MyInfoRecord record;
    record.info.name = "Hero";
    record.info.level = 12;
    record.info.hp = 80;
    record.info.maxHp = 200;
    record.info.mp = 30;
    record.info.maxMp = 60;
    record.exp = 5000;
    record.maxExp = 9000;
    record.expLock = true;
    MyInfo(record);

    EXPECT_EQ(TextOf(state->_txtCharacterName), "Hero");
    EXPECT_EQ(TextOf(state->_txtLevel), "12");
    EXPECT_EQ(TextOf(state->_txtHP), "80/200");
    EXPECT_FLOAT_EQ(state->_imgHpFill->fillAmount(), 0.4f);
    EXPECT_EQ(TextOf(state->_txtMp), "30/60");
    EXPECT_FLOAT_EQ(state->_imgMpFill->fillAmount(), 0.5f);
    // 5000 / 9000 is 55.555..., shown rounded to two places.
    EXPECT_EQ(TextOf(state->_txtExp), "Exp. %55.56");
    EXPECT_EQ(TextOf(state->_txtMapName), "Zone : Moradon");
    const engine::Vector3 at = me->transform().position();
    // Built from the player's real position, so the test does not depend on where the fixture
    // places the player. The cast drops the fraction, as the bar does.
    EXPECT_EQ(TextOf(state->_txtPosition),
              std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.z)));
    // Experience gain is off: only the button that turns it on shows.
    EXPECT_TRUE(Shown(state->_btnExpLock));
    EXPECT_FALSE(Shown(state->_btnExpUnlock));

    // Later changes redraw their own value.
    me->iCurrentHealth = 150;
    // No frame passes in between: assigning the value is enough to redraw the text.
    EXPECT_EQ(TextOf(state->_txtHP), "150/200");
    me->iMaxMana = 120;
    EXPECT_EQ(TextOf(state->_txtMp), "30/120");
    me->iCurrentEXP = 9000;
    EXPECT_EQ(TextOf(state->_txtExp), "Exp. %100.00");
    me->iCurrentEXP = 20000;  // more than the level needs: the bar stops full
    EXPECT_EQ(TextOf(state->_txtExp), "Exp. %100.00");
    // With no experience needed there is nothing to divide by, and the text falls back to 0.
    me->iMaxExp = 0;
    EXPECT_EQ(TextOf(state->_txtExp), "Exp. %0.00");
    ZoneSettings::StrName = "Ronark";
    // The zone name is a plain value, so the bar learns of a change only through this event.
    ZoneSettings::OnZoneSettingsChanged.Invoke();
    EXPECT_EQ(TextOf(state->_txtMapName), "Zone : Ronark");
}

TEST_F(BarsTest, TheHealthFillTakesTheLookOfTheLocalPlayersHealthBarState) {
    for (auto s :
         {vnet::HEALTHBAR_STATES::POISON, vnet::HEALTHBAR_STATES::CURSE, vnet::HEALTHBAR_STATES::CLEAN}) {
        state->SetHpBarState(s);
        // The state's number is the index of its sprite, so the sprite list has to stay in the
        // order of the enum.
        EXPECT_EQ(state->_imgHpFill->sprite(), state->_hpSprites[static_cast<std::size_t>(s)]);
    }
}

TEST_F(BarsTest, ThePositionIsRewrittenAtMostOnceASecondAndNeverWhileStandingStill) {
    state->RefreshAll();
    ASSERT_EQ(TextOf(state->_txtPosition), "0,0");
    // A marker text the bar would never write: as long as it stands, the position was not
    // rewritten.
    state->_txtPosition->SetText("still");
    Advance(3.0f);
    EXPECT_EQ(TextOf(state->_txtPosition), "still");

    // Fractions are cut towards zero, so 5.7 gives 5 and -5.2 gives -5, not -6.
    me->transform().SetPosition({5.7f, 0.f, -5.2f});
    Step();
    EXPECT_EQ(TextOf(state->_txtPosition), "5,-5");
    me->transform().SetPosition({9.f, 0.f, 5.f});
    // Half a second after the last rewrite is too early; the 0.6 that follows brings it to 1.1,
    // past the one-second limit.
    Advance(0.5f);
    EXPECT_EQ(TextOf(state->_txtPosition), "5,-5");
    Advance(0.6f);
    EXPECT_EQ(TextOf(state->_txtPosition), "9,5");
}

// Each button asks for the opposite of the current state: locked sends false, unlocked sends true.
TEST_F(BarsTest, TheExpLockButtonsAskFirstAndWaitForTheServer) {
    struct Case {
        bool locked;
        bool sent;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        sent.clear();
        state->ChangedExpLock(c.locked);
        // Only one of the two buttons is visible in a given state, and it is the one pressed here.
        engine::ui::Button* button = c.locked ? state->_btnExpLock.get() : state->_btnExpUnlock.get();
        ASSERT_TRUE(button->gameObject().activeSelf());
        button->Click();
        Step();
        // The click may only open the question; the request goes out after OK.
        EXPECT_TRUE(Sent(Packets::FIELD_CHANGED).empty()) << "sent before the answer";
        ConfirmBox();
        const auto fields = Sent(Packets::FIELD_CHANGED);
        ASSERT_EQ(fields.size(), 1u);
        auto r = fields[0].Reader();
        EXPECT_EQ(r.ReadInt(), vnet::FieldTypes::LOCK_EXP);
        EXPECT_EQ(r.ReadBool(), c.sent);
        // Until the server answers, the buttons stay as they were.
        EXPECT_EQ(Shown(state->_btnExpLock), c.locked);
        Advance(1.0f);
    }
}

TEST_F(BarsTest, TheTargetBarPicksItsLayoutByTheKindOfTarget) {
    // With this rule on, a player of nation 2 is an enemy of the nation 1 player and gets the
    // enemy layout.
    ZoneSettings::CanAttackOtherNation = true;
    PlayerInfo enemyInfo;
    enemyInfo.name = "Foe";
    enemyInfo.nation = 2;
    enemyInfo.level = 30;
    PlayerInfo friendInfo;
    friendInfo.name = "Pal";
    friendInfo.nation = 1;
    // Pal has no level set and relies on the default of PlayerInfo, which the table below expects
    // to be 10.
    NpcInfo wolfInfo;
    wolfInfo.level = 3;
    UnitBase* wolf = SpawnNpc(3001, wolfInfo);
    UnitBase* foe = SpawnPlayer(3002, enemyInfo);
    UnitBase* pal = SpawnPlayer(3003, friendInfo);
    ASSERT_TRUE(wolf && foe && pal);
    struct Case {
        UnitBase* unit;
        int layout;
        const char* name;
        const char* level;
    };
    // The same bar is switched from one kind to the next without being closed, so a layout left
    // over from the previous target would show up.
    for (const Case& c : {Case{wolf, UITargetBar::kMonsterLayout, "Wolf", "Lv.3"},
                          Case{foe, UITargetBar::kEnemyLayout, "Foe", "Lv.30"},
                          Case{pal, UITargetBar::kPlayerLayout, "Pal", "Lv.10"}}) {
        me->SetSelectedTarget(c.unit);
        ASSERT_TRUE(target->gameObject().activeSelf()) << c.name;
        EXPECT_EQ(target->ActiveLayout(), c.layout) << c.name;
        // Checks every layout, not just the chosen one: exactly one may be active.
        for (std::size_t i = 0; i < target->_targetBarDatas.size(); ++i) {
            EXPECT_EQ(target->_targetBarDatas[i].Parent->activeSelf(), static_cast<int>(i) == c.layout)
                << c.name;
        }
        EXPECT_EQ(TextOf(target->ActiveBar()->TxtName), c.name);
        EXPECT_EQ(TextOf(target->ActiveBar()->TxtLevel), c.level);
        // Selecting a target does not show its health in numbers.
        EXPECT_FALSE(target->ActiveBar()->TxtHealth->gameObject().activeSelf());
    }
    // Clearing the selection hides the bar and also leaves it without an active layout.
    me->SetSelectedTarget(nullptr);
    EXPECT_FALSE(target->gameObject().activeSelf());
    EXPECT_EQ(target->ActiveBar(), nullptr);
}

TEST_F(BarsTest, TargetInfoSetsTheTargetsHealthAndTheTrailFollowsIt) {
    UnitBase* wolf = SpawnNpc(3001);
    me->SetSelectedTarget(wolf);
    const TargetBarDatas& bar = *target->ActiveBar();
    // Full before the server has reported any health for this target.
    EXPECT_FLOAT_EQ(bar.ImgFill->fillAmount(), 1.0f);

    TargetInfo(3001, 40, 100);
    EXPECT_EQ(wolf->iCurrentHealth.Value(), 40);
    EXPECT_FLOAT_EQ(bar.ImgFill->fillAmount(), 0.4f);
    EXPECT_EQ(TextOf(bar.TxtHealth), "40 / 100");
    // The trail waits a moment, then slides down after the fill.
    Step(0.05f);
    // After 0.05 seconds the trail still stands at its old place, while the fill has already
    // jumped to 0.4; half a second later both agree.
    EXPECT_FLOAT_EQ(bar.ImgFillFX->fillAmount(), 1.0f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(bar.ImgFillFX->fillAmount(), 0.4f);

    // Another unit's health changes only that unit; an unknown one changes nothing.
    UnitBase* other = SpawnNpc(3009);
    // The other unit is not selected: its own health becomes 5, but the bar must stay at the
    // wolf's 0.4.
    TargetInfo(3009, 5, 50);
    EXPECT_EQ(other->iCurrentHealth.Value(), 5);
    EXPECT_FLOAT_EQ(bar.ImgFill->fillAmount(), 0.4f);
    // No unit has this id, so the packet has to be dropped without touching the bar.
    TargetInfo(4242, 1, 2);
    EXPECT_EQ(TextOf(bar.TxtHealth), "40 / 100");
}

TEST_F(BarsTest, ATargetLeavingTheRegistryClosesTheBar) {
    SpawnNpc(3001);
    me->SetSelectedTarget(units->GetUnit(3001));
    ASSERT_TRUE(target->gameObject().activeSelf());
    // The unit goes away without being deselected first, so the bar must notice the loss by itself
    // and must not keep the old target.
    units->DestroyUnit(3001, false);
    Step();
    EXPECT_FALSE(target->gameObject().activeSelf());
    EXPECT_EQ(target->Target(), nullptr);
}

TEST_F(BarsTest, TradeRequestsFollowTheZonesNationRules) {
    PlayerInfo same;
    same.nation = 1;
    PlayerInfo other;
    other.nation = 2;
    UnitBase* ally = SpawnPlayer(3002, same);
    UnitBase* stranger = SpawnPlayer(3003, other);
    struct Case {
        UnitBase* unit;
        bool sameNation;
        bool otherNation;
        bool sent;
    };
    // In each row one rule is on and the other off, so a bar that looked at the wrong rule would
    // fail. The local player is of nation 1.
    for (const Case& c : {Case{ally, true, false, true}, Case{ally, false, true, false},
                          Case{stranger, false, true, true}, Case{stranger, true, false, false}}) {
        sent.clear();
        ZoneSettings::CanTradeSameNation = c.sameNation;
        ZoneSettings::CanTradeOtherNation = c.otherNation;
        me->SetSelectedTarget(c.unit);
        target->Trade();
        const auto trades = Sent(Packets::TRADE);
        ASSERT_EQ(trades.size(), c.sent ? 1u : 0u) << c.unit->SocketID << " " << c.sameNation;
        if (c.sent) {
            auto r = trades[0].Reader();
            EXPECT_EQ(r.ReadInt(), 0);
            // The request names the target by its socket id.
            EXPECT_EQ(r.ReadInt(), c.unit->SocketID);
        }
    }
}

TEST_F(BarsTest, PlayerButtonsActOnPlayersOnlyAndTheDropButtonOnMonstersOnly) {
    // No unit here has the id -1, so a variable still holding it shows that its callback was not
    // called.
    int dropsOf = -1;
    int partyWith = -1;
    int whisperTo = -1;
    UITargetBar::ShowDropByNpcID = [&](int32_t id) { dropsOf = id; };
    UITargetBar::SendPartyRequest = [&](int32_t id) { partyWith = id; };
    UITargetBar::RequestPM = [&](int32_t id) { whisperTo = id; };
    NpcInfo wolfInfo;
    wolfInfo.proto = 77;
    UnitBase* wolf = SpawnNpc(3001, wolfInfo);
    UnitBase* pal = SpawnPlayer(3003);

    // With a monster selected the player actions are called directly, since the test is about the
    // actions refusing and not about hidden buttons.
    me->SetSelectedTarget(wolf);
    target->SendParty();
    target->Whisper();
    target->CharacterInfo();
    EXPECT_EQ(partyWith, -1);
    EXPECT_EQ(whisperTo, -1);
    EXPECT_TRUE(Sent(Packets::TARGET_PLAYER_INVENTORY).empty());
    target->_btnShowDrop->Click();
    // The drop list is asked for by the monster's proto, 77, and not by its unit id, 3001.
    EXPECT_EQ(dropsOf, 77);

    // Put back to -1, or the 77 from the monster would hide whether the player's call did
    // anything.
    dropsOf = -1;
    me->SetSelectedTarget(pal);
    target->ShowDrop();
    EXPECT_EQ(dropsOf, -1);
    target->_btnSendParty->Click();
    // These buttons come in lists, and the last one is pressed to show that the wiring reaches the
    // end of the list.
    target->_btnWhisper.back()->Click();
    target->_btnCharacterInfo.back()->Click();
    EXPECT_EQ(partyWith, 3003);
    EXPECT_EQ(whisperTo, 3003);
    const auto asks = Sent(Packets::TARGET_PLAYER_INVENTORY);
    ASSERT_EQ(asks.size(), 1u);
    auto r = asks[0].Reader();
    EXPECT_EQ(r.ReadInt(), 3003);
    // The callbacks are static and capture this test's local variables by reference, so they must
    // be cleared before those variables go out of scope.
    UITargetBar::ShowDropByNpcID = nullptr;
    UITargetBar::SendPartyRequest = nullptr;
    UITargetBar::RequestPM = nullptr;
}

TEST_F(BarsTest, TheCastingBarRunsOverTheCastTimeAndAStartRestartsIt) {
    auto* cast = UICastingBar::instance();
    ASSERT_NE(cast, nullptr);
    // The bar has to be found through its instance even while it is hidden, or no cast could open
    // it.
    EXPECT_FALSE(cast->IsShown()) << "hidden until a cast starts";

    CastingBarHook::OnCastStarted.Invoke(2.0f, "Flame Bolt");
    EXPECT_TRUE(cast->IsShown());
    EXPECT_EQ(TextOf(cast->_txtSkillName), "Flame Bolt");
    EXPECT_EQ(TextOf(cast->_txtCastTime), "2.0 sec");
    Advance(1.0f);
    // One of two seconds has passed: the fill is at 1 / 2 and the countdown reads what is left.
    EXPECT_NEAR(cast->_imgFill->fillAmount(), 0.5f, 0.05f);
    EXPECT_EQ(TextOf(cast->_txtCastTime), "1.0 sec");

    // A new cast starts both the fill and the countdown again from its own time.
    cast->StartCasting(4.0f, "Ice Storm");
    EXPECT_EQ(TextOf(cast->_txtSkillName), "Ice Storm");
    Step(0.02f);
    // 0.02 of 4 seconds is 0.005; a fill carried over from the first cast would be near 0.5.
    EXPECT_LT(cast->_imgFill->fillAmount(), 0.05f);
    // This goes past the moment the first cast would have ended, so a leftover timer of that cast
    // would hide the bar here.
    Advance(2.0f);
    EXPECT_NEAR(cast->_imgFill->fillAmount(), 0.5f, 0.05f);
    EXPECT_EQ(TextOf(cast->_txtCastTime), "2.0 sec");
    EXPECT_TRUE(cast->IsShown()) << "the first cast's end does not close the second";
    // About 4.2 seconds after the second start, beyond its 4 seconds, the bar closes without any
    // end event.
    Advance(2.2f);
    EXPECT_FALSE(cast->IsShown());
}

TEST_F(BarsTest, ACancelledOrEndedCastHidesTheBarAndStopsItsCountdown) {
    auto* cast = UICastingBar::instance();
    // Both events must have the same effect, so the loop runs the whole check once for each, with
    // a fresh cast every time.
    for (auto* stop : {&CastingBarHook::OnCastCancelled, &CastingBarHook::OnCastEnded}) {
        cast->StartCasting(3.0f, "Heal");
        Advance(1.0f);
        stop->Invoke();
        EXPECT_FALSE(cast->IsShown());
        // Keeps a copy of the text at the stop. The cast had 2 seconds to go, so a countdown still
        // running would change the text within the next second.
        const std::string left = TextOf(cast->_txtCastTime);
        Advance(1.0f);
        EXPECT_EQ(TextOf(cast->_txtCastTime), left) << "the countdown still runs";
    }
}

}  // namespace
}  // namespace game::testing
