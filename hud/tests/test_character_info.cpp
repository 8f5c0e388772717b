// The character tab: its figures follow the local player's fields, stat buttons show only
// with free points, a press waits for the server's figures (or its time-out), the hint is
// written at most once every five minutes, and the reset asks the server.
#include <string>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "hud/character/UICharacterInfoPanelController.h"
#include "hud/frame/UIVariousController.h"
#include "hud/tests/HudFixture.h"
#include "net/Packets.h"
#include "social/chat/UIChatBarController.h"

namespace game::testing {
namespace {

// Drives the character tab in the full HUD and plays the server by writing the local player's
// fields. Labels are compared straight after a write, with no step between, so the panel has to
// update them in the same call.
class CharacterInfoTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        panel = UICharacterInfoPanelController::instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // panel without checking it.
        ASSERT_NE(panel, nullptr);
        // The player opens the tab from the task bar; it takes the local player as it shows.
        UIVariousController::instance()->Open(UIVariousController::kCharacterTab);
        Advance(1.f);
    }
    // A missing label reads as "?", which fails the comparison instead of following an empty
    // handle.
    std::string Shown(const engine::Handle<engine::ui::Text>& text) const {
        return text ? text->text() : "?";
    }
    bool RaiseShown(std::size_t i) const { return panel->_btnStatUPs[i]->gameObject().activeSelf(); }
    // Searches within each line, so anything the chat bar puts around the hint does not matter.
    int HintLines() const {
        int n = 0;
        for (const auto& line : UIChatBarController::instance()->lineElements) {
            if (line && line->Text() &&
                line->Text()->text().find(UICharacterInfoPanelController::kStatHintEnglish) !=
                    std::string::npos) {
                ++n;
            }
        }
        return n;
    }
    // The server's answer to a stat press: one point moved.
    void Answer(std::size_t stat) {
        // Adding 1 widens the byte to int, hence the cast back. Both fields change, as they do
        // when a point moves from the free ones to a stat.
        me->Stats[stat] = static_cast<uint8_t>(me->Stats[stat].Value() + 1);
        me->FreeStatPoints = static_cast<int16_t>(me->FreeStatPoints.Value() - 1);
    }
    UICharacterInfoPanelController* panel = nullptr;
};

TEST_F(CharacterInfoTest, StatsShowTheirBonusOnlyWhenThereIsOne) {
    struct Case {
        int stat;
        int bonus;
        const char* shown;
    };
    // The plus sign is fixed text and the number keeps its own sign, which is why a bonus of -3
    // reads "+-3".
    for (const Case c : {Case{60, 0, "60"}, Case{60, 5, "60(+5)"}, Case{255, -3, "255(+-3)"}}) {
        EXPECT_EQ(UICharacterInfoPanelController::StatText(c.stat, c.bonus), c.shown);
    }
    me->Stats[2] = 60;
    me->BonusStats[2] = 5;
    EXPECT_EQ(Shown(panel->_txtStats[2]), "60(+5)") << "rewritten on the field's change";
}

TEST_F(CharacterInfoTest, TheFiguresFollowTheLocalPlayersFields) {
    me->iMaxHealth = 1000;
    me->iCurrentHealth = 640;
    me->iMaxMana = 300;
    me->iCurrentMana = 12;
    // Both experience figures are beyond 32 bits signed (2147483647), and the maximum is beyond
    // unsigned (4294967295) too, so a narrowing anywhere on the way would show.
    me->iMaxExp = 5000000000LL;
    me->iCurrentEXP = 4000000000LL;
    me->iLoyalty = 70;
    me->iLoyaltyMonthly = 9;
    me->IceResist = 33;
    me->Attack = 250;
    EXPECT_EQ(Shown(panel->_txtHitPoint), "640/1000");
    EXPECT_EQ(Shown(panel->_txtManaPoint), "12/300");
    EXPECT_EQ(Shown(panel->_txtExp), "4000000000 / 5000000000") << "64-bit experience";
    EXPECT_EQ(Shown(panel->_txtNationalPoint), "70/9");
    EXPECT_EQ(Shown(panel->_txtResistances[1]), "33");
    EXPECT_EQ(Shown(panel->_txtAttack), "250");
    for (const auto& [nation, shown] :
         std::vector<std::pair<uint8_t, const char*>>{{1, "ORC"}, {2, "HUMAN"}, {0, "HUMAN"}}) {
        me->bNation = nation;
        // The nation label is checked after the event that announces new player data. Only 1 reads
        // ORC; 0 falls to HUMAN like 2.
        me->MyInfoSettet.Invoke();
        EXPECT_EQ(Shown(panel->_txtNation), shown);
    }
}

TEST_F(CharacterInfoTest, WithoutFreePointsTheRaiseButtonsHideAndAPressSendsNothing) {
    me->FreeStatPoints = 2;
    EXPECT_TRUE(RaiseShown(0));
    EXPECT_TRUE(panel->_statsPanel->activeSelf());
    me->FreeStatPoints = 0;
    EXPECT_FALSE(RaiseShown(0));
    EXPECT_FALSE(panel->_statsPanel->activeSelf());
    // Calls the method directly, past the hidden button, to show that the method itself refuses
    // without points.
    panel->StatUp(0);
    EXPECT_TRUE(SentWith(vnet::Packets::STAT_UPGRADE).empty());
}

TEST_F(CharacterInfoTest, APressWaitsForTheServersFiguresOrItsTimeOut) {
    me->FreeStatPoints = 5;
    panel->_btnStatUPs[3]->onClick.Invoke();
    auto ups = SentWith(vnet::Packets::STAT_UPGRADE);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].ReadInt(), 3);
    // Button 3 was pressed but button 0 is blocked as well: the wait covers the whole row.
    EXPECT_FALSE(panel->_btnStatUPs[0]->IsInteractable());
    panel->StatUp(3);
    EXPECT_EQ(SentWith(vnet::Packets::STAT_UPGRADE).size(), 1u) << "no second request before the answer";
    Answer(3);
    EXPECT_TRUE(panel->_btnStatUPs[0]->IsInteractable());
    // This request gets no answer, so only the time-out can free the buttons below.
    panel->StatUp(1);
    EXPECT_EQ(SentWith(vnet::Packets::STAT_UPGRADE).size(), 2u);
    Advance(UICharacterInfoPanelController::kStatReplySeconds + 0.5f);
    EXPECT_TRUE(panel->_btnStatUPs[1]->IsInteractable())
        << "a lost answer frees the buttons after its time-out";
    panel->StatReset();
    EXPECT_EQ(SentWith(vnet::Packets::STAT_RESET).size(), 1u);
}

TEST_F(CharacterInfoTest, TheHintIsWrittenOnTheFirstPressAndThenAtMostEveryFiveMinutes) {
    // Enough points for all three presses, so none is refused for lack of them.
    me->FreeStatPoints = 50;
    Advance(1.f, 0.5f);
    panel->StatUp(0);
    EXPECT_EQ(HintLines(), 1);
    // Without an answer the next press could be held back by the wait, and the hint count would
    // prove nothing.
    Answer(0);
    Advance(10.f, 0.5f);
    panel->StatUp(0);
    EXPECT_EQ(HintLines(), 1) << "10 s later";
    Answer(0);
    // 10 + 291 = 301 s after the first hint but only 291 s after the second press. The hint
    // therefore shows that a press without a hint does not restart the 300 s.
    Advance(291.f, 1.f);
    panel->StatUp(0);
    EXPECT_EQ(HintLines(), 2) << "301 s after the first";
}

}  // namespace
}  // namespace game::testing
