// The frame around the world: server select's three refusals and the way out, the tabbed
// frame's open, toggle and tab change, the task bar's town, trade and sit requests, the
// command menu over the party rows, and the waiting panel's time-out.
#include <functional>
#include <string>
#include <vector>

#include "combat/genie/GenieController.h"
#include "combat/genie/UIGenieDetail.h"
#include "core/game/GameController.h"
#include "core/services/UISettingsController.h"
#include "core/ui/window/UIAnimatedPanel.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "hud/frame/UIExitPanel.h"
#include "hud/frame/UITaskBarController.h"
#include "hud/frame/UITaskbarExtraController.h"
#include "hud/frame/UIVariousController.h"
#include "hud/frame/UIWaitingPanel.h"
#include "hud/tests/HudFixture.h"
#include "net/Packets.h"
#include "social/clan/UIClanPanelController.h"
#include "social/friends/UIFriendsController.h"
#include "social/party/UIPartyController.h"
#include "social/party/UISeekingPartyController.h"
#include "world/units/PlayerBase.h"
#include "world/zone/ZoneSettings.h"

namespace game::testing {
namespace {

// GenieStarted is static and outlives a test, so it is cleared before and after each one.
class ExitPanelTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        exit = UIExitPanel::instance();
        ASSERT_NE(exit, nullptr);
        GenieController::GenieStarted = false;
    }
    void TearDown() override {
        GenieController::GenieStarted = false;
        HudTest::TearDown();
    }
    UIExitPanel* exit = nullptr;
};

// Each refused row breaks exactly one rule and meets the others, so the line it expects can come
// from that rule alone. The pairs 299 and 300 s, and 9 and 10 s, mark the limits: at the limit
// itself the player may leave. The game master row shows that the five-minute rule does not hold
// for an admin.
TEST_F(ExitPanelTest, ServerSelectIsRefusedByEachRuleInTurnAndOtherwiseLeavesTheGame) {
    struct Case {
        const char* what;
        // Seconds before now; the loop turns them into the time stamps the rules compare with.
        float sinceJoin;
        bool admin;
        bool companion;
        float sinceHpChange;
        const char* refusal;  // the English line, or null when the player leaves
    };
    const char* kFiveMinutes = "You can use the Server Select feature every 5 minutes.";
    const char* kCompanion = "You need to stop Auto Attack.";
    const char* kFight = "You cannot do this right now. You need to wait a bit.";
    const Case cases[] = {
        {"299 s in", 299.f, false, false, 60.f, kFiveMinutes},
        {"300 s in", 300.f, false, false, 60.f, nullptr},
        {"a game master at once", 5.f, true, false, 60.f, nullptr},
        {"the companion running", 400.f, false, true, 60.f, kCompanion},
        {"hit 9 s ago", 400.f, false, false, 9.f, kFight},
        {"hit 10 s ago", 400.f, false, false, 10.f, nullptr},
    };
    const std::vector<std::pair<const char*, const char*>> turkish = {
        {kFiveMinutes, "Server Select Özelligini 5 Dakikada 1 Kullanabilirsiniz."},
        {kCompanion, "Auto Attack durdurmanız gerek."},
        {kFight, "Bunu şu anda yapamazsın. Biraz beklemen gerekiyor."}};
    // Moves the clock past the longest wait in the table, so that now minus 400 s is still a time
    // after zero.
    Advance(500.f, 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (UIInfoBarController* bar = UIInfoBarController::instance()) {
            bar->ClearAllText();
        }
        // A row that leaves the game clears this flag and closes the panel, so each row sets the
        // flag and shows the panel again.
        me->IsInGame = true;
        me->IsAdmin = c.admin;
        me->GameJoinTime = Now() - c.sinceJoin;
        me->LastHpChangedTime = Now() - c.sinceHpChange;
        GenieController::GenieStarted = c.companion;
        exit->Show();
        exit->SelectServer();
        const std::vector<std::string> lines = InfoLines();
        if (c.refusal != nullptr) {
            std::string second;
            for (const auto& [english, other] : turkish) {
                // Compared as strings, because comparing the two pointers would test addresses and
                // not the text.
                if (std::string(english) == c.refusal) {
                    second = other;
                }
            }
            // The whole list is compared, so a second refusal or a repeated line fails too.
            EXPECT_EQ(lines, (std::vector<std::string>{c.refusal, second})) << "English, then Turkish";
            EXPECT_TRUE(me->IsInGame);
            EXPECT_TRUE(exit->IsShown());
        } else {
            // Leaving is silent: no line at all, the player marked as out of the game, and the
            // panel closed.
            EXPECT_TRUE(lines.empty());
            EXPECT_FALSE(me->IsInGame) << "the lost connection then reads as leaving";
            EXPECT_FALSE(GenieController::GenieStarted);
            EXPECT_FALSE(exit->IsShown());
        }
    }
}

// Uses the buttons' own events, so it covers their wiring as well. The panel's state is read
// without advancing time, so it has to change within the click.
TEST_F(ExitPanelTest, TheTaskBarOpensItAndCancelClosesIt) {
    UITaskBarController* bar = UITaskBarController::instance();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(exit->IsShown());
    bar->_btnExit->onClick.Invoke();
    EXPECT_TRUE(exit->IsShown());
    exit->_cancel->onClick.Invoke();
    EXPECT_FALSE(exit->IsShown());
}

class VariousTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        various = UIVariousController::instance();
        ASSERT_NE(various, nullptr);
        // The tests reach for tabs 0 and 1; with fewer panels the indexing would run past the
        // list.
        ASSERT_GE(various->_panels.size(), 2u);
    }
    // One second is enough for a slide to end. Calls to Open made before that are ignored, so the
    // tests settle between their steps.
    void Settle() { Advance(1.f); }
    // Reads the page's own flag, which can be set even while the frame around it is hidden.
    bool TabShown(std::size_t i) const { return various->_panels[i]->activeSelf(); }
    UIVariousController* various = nullptr;
};

TEST_F(VariousTest, OpenTwiceOpensTheTabThenClosesTheFrame) {
    various->Open(0);
    Settle();
    EXPECT_TRUE(various->IsShown());
    EXPECT_TRUE(TabShown(0));
    EXPECT_FALSE(TabShown(1));
    // Asking again for the tab in view closes the frame, and the third call opens it once more on
    // that same tab.
    various->Open(0);
    Settle();
    EXPECT_FALSE(various->IsShown());
    various->Open(0);
    Settle();
    EXPECT_TRUE(various->IsShown()) << "a hidden frame opens on the asked tab even if it was the last";
}

TEST_F(VariousTest, ShowingTheCompanionsDetailClosesTheFrame) {
    various->Open(0);
    Settle();
    ASSERT_TRUE(various->IsShown());
    // The detail window is made by hand here. The frame must close from the detail's opening
    // alone, with no call to the frame.
    auto* detail = engine::GameObject::Create("UIGenieDetail")->AddComponent<UIGenieDetail>();
    detail->Open();
    Settle();
    EXPECT_TRUE(detail->IsShown());
    EXPECT_FALSE(various->IsShown());
}

TEST_F(VariousTest, AnotherTabSlidesTheFrameClosedAndOpenOnIt) {
    various->Open(0);
    Settle();
    // A tab button swaps pages out of sight: the frame slides closed with the old page, changes it
    // and slides open, all within the one second of Settle.
    various->_btnPanels[1]->onClick.Invoke();
    EXPECT_TRUE(various->IsAnimating());
    EXPECT_TRUE(TabShown(0)) << "the old tab shows while the frame slides closed";
    Settle();
    EXPECT_TRUE(various->IsShown());
    EXPECT_TRUE(TabShown(1));
    EXPECT_FALSE(TabShown(0));
    // Here the tab button and Open differ: the button of the page in view does nothing, while Open
    // would close the frame.
    various->_btnPanels[1]->onClick.Invoke();
    EXPECT_FALSE(various->IsAnimating()) << "the tab shown already does nothing";
    // With tab 1 in view Open(0) closes the frame and does not change the page. It still counts as
    // shown right after the call because the slide has only begun.
    various->Open(0);
    EXPECT_TRUE(various->IsShown()) << "nothing while it is not sliding either: it closes";
    Settle();
    EXPECT_FALSE(various->IsShown());
}

TEST_F(VariousTest, WhileTheFrameSlidesOpenDoesNothing) {
    various->Open(0);
    ASSERT_TRUE(various->IsAnimating());
    // Dropped, not queued: once the slide ends the frame is still on tab 0.
    various->Open(1);
    Settle();
    EXPECT_TRUE(TabShown(0));
    EXPECT_EQ(various->CurrentTab(), 0);
}

// The link and the two trade rules are shared by all tests. TearDown resets them even when an
// assertion ends a test early, so no other test starts with them changed.
class TaskBarTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        bar = UITaskBarController::instance();
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override {
        GameController::Links.companionRunning = nullptr;
        ZoneSettings::CanTradeSameNation = false;
        ZoneSettings::CanTradeOtherNation = false;
        HudTest::TearDown();
    }
    UITaskBarController* bar = nullptr;
};

TEST_F(TaskBarTest, TapsWithinHalfASecondSendOneTownRequest) {
    // Full hit points keep the low-health refusal out of this test.
    me->iMaxHealth.SetValue(1000);
    me->iCurrentHealth.SetValue(1000);
    // Taps at 0, 0.1 and 0.2 s all fall within the half second, and the longer advance after the
    // loop lets the single request go out.
    for (int i = 0; i < 3; ++i) {
        bar->_btnTown->onClick.Invoke();
        Advance(0.1f);
    }
    Advance(1.f);
    EXPECT_EQ(SentWith(vnet::Packets::TOWN).size(), 1u);
    bar->_btnTown->onClick.Invoke();
    Advance(1.f);
    EXPECT_EQ(SentWith(vnet::Packets::TOWN).size(), 2u) << "a tap after the request is a new one";
}

TEST_F(TaskBarTest, TheTownRequestIsRefusedAtHalfTheHitPointsOrLess) {
    struct Case {
        int32_t current;
        int32_t maximum;
        bool sent;
    };
    // Exactly half is refused and one point more is enough. With an odd maximum the half is 500.5,
    // so 500 of 1001 is still too low.
    for (const Case c : {Case{500, 1000, false}, Case{501, 1000, true}, Case{500, 1001, false}}) {
        SCOPED_TRACE(std::to_string(c.current) + " of " + std::to_string(c.maximum));
        // Payloads and lines pile up over the fixture's life, so both are emptied for the counts
        // of each row to stand alone.
        sent.clear();
        UIInfoBarController::instance()->ClearAllText();
        me->iMaxHealth.SetValue(c.maximum);
        me->iCurrentHealth.SetValue(c.current);
        // Calls the request itself; the advance after it gives a delayed send time to happen.
        bar->Town();
        Advance(1.f);
        EXPECT_EQ(SentWith(vnet::Packets::TOWN).size(), c.sent ? 1u : 0u);
        const std::vector<std::string> lines = InfoLines();
        EXPECT_EQ(lines.size(), c.sent ? 0u : 1u);
        // The size check above does not stop the test, so this guards the access to the first
        // line.
        if (!c.sent && !lines.empty()) {
            // Searched for, not compared whole, as the shown line carries more than the refusal
            // text.
            EXPECT_NE(lines[0].find(UITaskBarController::kTownRefused), std::string::npos);
            EXPECT_NE(lines[0].find("FF00DE"), std::string::npos);
        }
    }
}

TEST_F(TaskBarTest, SittingDownSendsTheStateOnceEvenWhenTheAnimationReportsItBack) {
    // Setting the toggle sends the state. The call after it stands for the animation reporting the
    // same state back, which must not send it again.
    bar->_toggleSitdown->SetIsOn(true);
    bar->SitToggleChangeValue(true);
    const auto sits = SentWith(vnet::Packets::FIELD_CHANGED);
    ASSERT_EQ(sits.size(), 1u);
    // Reading moves the reader's position and the list is const, so a copy is read.
    vnet::PacketReader r = sits[0];
    EXPECT_EQ(r.ReadInt(), UITaskBarController::kSitField);
    EXPECT_TRUE(r.ReadBool());
    EXPECT_TRUE(me->IsSitdown);
    // This time the report differs from the toggle: it turns the toggle off and sends one more
    // state, two in all.
    bar->SitToggleChangeValue(false);
    EXPECT_FALSE(bar->_toggleSitdown->isOn()) << "the toggle follows the animation";
    EXPECT_EQ(SentWith(vnet::Packets::FIELD_CHANGED).size(), 2u);
}

TEST_F(TaskBarTest, WithTheCompanionRunningTheSitToggleStaysOff) {
    // The task bar asks through this link whether the companion runs, so the test can answer yes
    // without starting one.
    GameController::Links.companionRunning = [] { return true; };
    // The toggle is pushed on but has to be off again when the call returns, with the player still
    // standing and nothing sent.
    bar->_toggleSitdown->SetIsOn(true);
    EXPECT_FALSE(bar->_toggleSitdown->isOn());
    EXPECT_FALSE(me->IsSitdown);
    EXPECT_TRUE(SentWith(vnet::Packets::FIELD_CHANGED).empty());
}

TEST_F(TaskBarTest, ATradeRequestGoesOnlyToAPlayerTheZoneLetsTrade) {
    auto* other = engine::GameObject::Create("Aria")->AddComponent<PlayerBase>();
    other->SocketID = 7;
    // Both players get the same nation, so CanTradeSameNation alone decides.
    other->bNation = 1;
    me->bNation = 1;
    // One step lets the new player's component start before it is used as a target.
    engine.Step(0.02f);
    bar->TradeRequest();
    EXPECT_TRUE(SentWith(vnet::Packets::TRADE).empty()) << "no target";
    // The target now exists but the zone rule is still false, so the second refusal can only come
    // from the rule.
    me->SetSelectedTarget(other);
    bar->TradeRequest();
    EXPECT_TRUE(SentWith(vnet::Packets::TRADE).empty()) << "the zone forbids trade within a nation";
    ZoneSettings::CanTradeSameNation = true;
    bar->TradeRequest();
    const auto trades = SentWith(vnet::Packets::TRADE);
    ASSERT_EQ(trades.size(), 1u);
    // The payload is the kind of trade message, then the socket id of the player asked, here 7.
    vnet::PacketReader r = trades[0];
    EXPECT_EQ(r.ReadInt(), 0) << "TRADE_REQUEST";
    EXPECT_EQ(r.ReadInt(), 7);
}

TEST_F(TaskBarTest, TheWindowsRowShowsOnlyBuiltWindowsAndTogglesEach) {
    // This screen has the people windows and the settings, but neither the bag nor the skill tree.
    EXPECT_FALSE(bar->_btnInventory->gameObject().activeSelf());
    EXPECT_FALSE(bar->_btnSkill->gameObject().activeSelf());
    // Neither window exists on this screen; the clicks must pass without trying to open one.
    bar->_btnInventory->Click();
    bar->_btnSkill->Click();
    struct Case {
        const char* what;
        // A pointer to member, so the table names each button and the loop reads it from the bar.
        engine::Handle<engine::ui::Button> UITaskBarController::*button;
        std::function<bool()> shown;
    };
    const auto active = [](auto* controller) {
        // A controller that does not exist counts as not shown. The whole hierarchy is asked,
        // since a window can also be hidden by a parent.
        return controller != nullptr && controller->gameObject().activeInHierarchy();
    };
    const Case cases[] = {
        {"clan", &UITaskBarController::_btnClan, [&] { return active(UIClanPanelController::instance()); }},
        {"friends", &UITaskBarController::_btnFriends,
         [&] { return active(UIFriendsController::instance()); }},
        {"party finder", &UITaskBarController::_btnSeekingParty,
         [&] { return active(UISeekingPartyController::instance()); }},
        {"settings", &UITaskBarController::_btnSettings,
         [&] { return active(UISettingsController::instance()); }},
    };
    // The game screen hides the settings window it built, as the client does.
    UISettingsController::instance()->gameObject().SetActive(false);
    for (const Case& c : cases) {
        engine::ui::Button* button = (bar->*c.button).get();
        ASSERT_NE(button, nullptr) << c.what;
        EXPECT_TRUE(button->gameObject().activeInHierarchy()) << c.what;
        // The click toggles, so a window already open would be closed by the first click and turn
        // the results around.
        ASSERT_FALSE(c.shown()) << c.what;
        button->Click();
        Advance(1.f);
        EXPECT_TRUE(c.shown()) << c.what << " opens";
        button->Click();
        Advance(1.f);
        EXPECT_FALSE(c.shown()) << c.what << " closes again";
    }
}

TEST_F(TaskBarTest, TheCommandMenuPutsThePartyRowsOutOfSightWhileItShows) {
    UITaskbarExtraController* menu = UITaskbarExtraController::instance();
    UIPartyController* party = UIPartyController::instance();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(party, nullptr);
    // The checks below read the group directly, so a missing one must end the test here.
    ASSERT_NE(party->CanvasGroup(), nullptr);
    bar->_btnCommand->onClick.Invoke();
    Advance(1.f);
    EXPECT_TRUE(menu->IsShown());
    // The rows are made invisible and also let touches through; with only the alpha at 0 they
    // could still catch taps meant for the menu.
    EXPECT_EQ(party->CanvasGroup()->alpha(), 0.f);
    EXPECT_FALSE(party->CanvasGroup()->blocksRaycasts());
    // One entry stands for leaving the menu. The party rows must come back in both respects,
    // visible and touchable.
    menu->_btnSettings->onClick.Invoke();
    Advance(1.f);
    EXPECT_FALSE(menu->IsShown()) << "every entry closes the menu";
    EXPECT_EQ(party->CanvasGroup()->alpha(), 1.f);
    EXPECT_TRUE(party->CanvasGroup()->blocksRaycasts());
}

TEST_F(HudTest, AWaitingPanelEndsWithAClearLineAfterItsTimeOut) {
    engine::GameObject* object = engine::GameObject::Create("Waiting", canvas);
    auto* waiting = object->AddComponent<UIWaitingPanel>();
    int timedOut = 0;
    waiting->Show("Please wait...", "The server did not answer.", 5.f, [&] { ++timedOut; });
    // 4 s is short of the 5 s limit, and the next 2 s bring it to 6, past it.
    Advance(4.f);
    EXPECT_TRUE(waiting->Waiting());
    Advance(2.f);
    EXPECT_FALSE(waiting->Waiting());
    // The callback runs once and the bar holds exactly one line.
    EXPECT_EQ(timedOut, 1);
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"The server did not answer."}));
    // The same panel is used again, so this also shows that a wait can start after one that timed
    // out.
    waiting->Show("Please wait...", "The server did not answer.", 5.f, [&] { ++timedOut; });
    waiting->Hide();
    // Twice the limit: a timer left running by Hide would have raised the count to 2.
    Advance(10.f);
    EXPECT_EQ(timedOut, 1) << "a reply in time ends the wait quietly";
}

}  // namespace
}  // namespace game::testing
