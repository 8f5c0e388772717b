// The left-top corner: the latency's ping every 2 s, its smoothed value over ten answers
// timed on the display's clock, the server's own ping answered, stray answers ignored;
// the fan's folding (also pressed twice quickly), the rank button in rankable zones and
// the quest mark's blink.
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "hud/frame/UILeftTopButtonsController.h"
#include "hud/frame/UIMSController.h"
#include "hud/tests/HudFixture.h"
#include "net/Packets.h"
#include "world/zone/ZoneSettings.h"

namespace game::testing {
namespace {

// Drives the latency display with two separate clocks: Advance moves the game time that decides
// when a ping leaves, while clockMs is what a round trip is measured on. Pong plays the server's
// answer (1), and Pings counts the requests (0) that were sent. The second half of the file tests
// the fan of buttons through FanTest, which keeps the toggle's position as the point where the
// fold ends.
class LatencyTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        ms = UIMSController::instance();
        ASSERT_NE(ms, nullptr);
        // The lambda reads the member at each call, so adding to clockMs between SendPing and Pong
        // sets the exact round trip.
        ms->_clockMs = [this] { return clockMs; };
    }
    void Pong() { Receive(vnet::Packets::PING_PONG, int32_t{1}); }
    std::string Shown() const { return ms->_txtMS->text(); }
    std::size_t Pings() const {
        std::size_t n = 0;
        // The reader is taken by value because ReadInt moves its position. Only packets holding 0
        // count; a 1 is an answer.
        for (vnet::PacketReader r : SentWith(vnet::Packets::PING_PONG)) {
            n += r.ReadInt() == 0;
        }
        return n;
    }
    UIMSController* ms = nullptr;
    int64_t clockMs = 1000;
};

TEST_F(LatencyTest, APingGoesOutEveryTwoSecondsOfGameTime) {
    const std::size_t first = Pings();
    EXPECT_GE(first, 1u) << "at the first frame";
    // Counts are compared with the first one, since set-up frames may already have sent pings. 1.9
    // s stays short of the interval, and 0.2 s more makes 2.1 s, clear of rounding in the steps.
    Advance(1.9f, 0.1f);
    EXPECT_EQ(Pings(), first);
    Advance(0.2f, 0.1f);
    EXPECT_EQ(Pings(), first + 1);
}

TEST_F(LatencyTest, TheTextIsHalfTheMeanOfTheLastTenRoundTrips) {
    // A fresh ping stamps the start on the test's clock; the one from the first frame went out
    // before that clock was put in.
    ms->SendPing();
    clockMs += 130;
    Pong();
    EXPECT_EQ(Shown(), "MS: 20") << "(9 x 30 + 130) / 20: the first samples stand at 30";
    // Ten answers are needed to push out the 130: ten of 100 give 1000 / 20 = 50, while nine would
    // leave (130 + 900) / 20 = 51.5.
    for (int i = 0; i < 10; ++i) {
        ms->SendPing();
        clockMs += 100;
        Pong();
    }
    EXPECT_EQ(Shown(), "MS: 50");
}

TEST_F(LatencyTest, AnAnswerToNoPingChangesNothingAndTheServersPingIsAnswered) {
    ms->SendPing();
    clockMs += 100;
    Pong();
    const std::string shown = Shown();
    // Were this late answer counted, the text would jump from about 18 to (8 x 30 + 100 + 5000) /
    // 20 = 267.
    clockMs += 5000;
    Pong();
    EXPECT_EQ(Shown(), shown) << "a second answer times nothing";
    // Earlier pings are dropped so that the one packet found below can only be the reply.
    sent.clear();
    Receive(vnet::Packets::PING_PONG, int32_t{0});
    const auto answers = SentWith(vnet::Packets::PING_PONG);
    ASSERT_EQ(answers.size(), 1u);
    vnet::PacketReader r = answers[0];
    EXPECT_EQ(r.ReadInt(), 1) << "PONG";
    EXPECT_EQ(Shown(), shown) << "the server's ping is no sample";
    Receive(vnet::Packets::PING_PONG, int32_t{7});
    EXPECT_EQ(Shown(), shown);
}

class FanTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        fan = UILeftTopButtonsController::instance();
        ASSERT_NE(fan, nullptr);
        ASSERT_FALSE(fan->_homePositions.empty());
        toggleAt = engine::ui::RectTransform::Of(fan->_btnToggleOpenClose->gameObject())->anchoredPosition();
    }
    void TearDown() override {
        // The flag is static and would otherwise carry over into the next test.
        ZoneSettings::RankableZone = false;
        HudTest::TearDown();
    }
    engine::ui::RectTransform& First() const { return *fan->_homePositions.front().Button; }
    UILeftTopButtonsController* fan = nullptr;
    engine::Vector2 toggleAt;
};

TEST_F(FanTest, FoldingMovesEveryButtonIntoTheToggleAndUnfoldingBackHome) {
    const engine::Vector2 home = fan->_homePositions.front().Position;
    fan->ToggleOpenClose();
    // The state flips at the press, but the button is hidden only once the fold has ended;
    // unfolding has to show it first, before it moves.
    EXPECT_FALSE(fan->_expanded);
    Advance(1.f);
    EXPECT_FALSE(First().gameObject().activeSelf());
    EXPECT_EQ(First().anchoredPosition(), toggleAt);
    fan->ToggleOpenClose();
    EXPECT_TRUE(First().gameObject().activeSelf());
    Advance(1.f);
    EXPECT_EQ(First().anchoredPosition(), home);
}

TEST_F(FanTest, ASecondPressMidWayStartsTheOppositeMoveFromItsEnd) {
    const engine::Vector2 home = fan->_homePositions.front().Position;
    fan->ToggleOpenClose();
    Advance(0.2f);
    fan->ToggleOpenClose();
    EXPECT_EQ(First().anchoredPosition(), toggleAt) << "unfolding starts at the toggle";
    // Long enough for the first fold to have finished too, so a hide left over from it would show
    // up here.
    Advance(1.f);
    EXPECT_TRUE(First().gameObject().activeSelf()) << "the stopped fold does not hide it";
    EXPECT_EQ(First().anchoredPosition(), home);
}

TEST_F(FanTest, TheRankButtonShowsOnlyInRankableZones) {
    // True comes first, so the second round proves that a visible button is hidden again. No frame
    // passes between the event and the check.
    for (bool rankable : {true, false}) {
        ZoneSettings::RankableZone = rankable;
        ZoneSettings::OnZoneSettingsChanged.Invoke();
        EXPECT_EQ(fan->_btnRank->gameObject().activeSelf(), rankable);
    }
}

TEST_F(FanTest, TheQuestMarkBlinksYellowWhileOnAndTurnsWhiteWhenOff) {
    engine::ui::Image& mark = *fan->_imgQuest;
    fan->ToggleQuestWink(true);
    Advance(0.3f, 0.05f);
    // Blue is the channel watched because white has it at 1. Yellow is reached after 0.3 s and
    // white again after 0.6 s.
    EXPECT_NEAR(mark.color().b, UILeftTopButtonsController::kWinkColor.b, 0.05f);
    Advance(0.3f, 0.05f);
    EXPECT_NEAR(mark.color().b, 1.f, 0.05f) << "and back, endlessly";
    fan->ToggleQuestWink(false);
    Advance(0.15f, 0.05f);
    // Compared exactly, unlike the blink above: switching off must end on white itself, not on a
    // shade near it.
    EXPECT_EQ(mark.color(), engine::Color::white());
}

}  // namespace
}  // namespace game::testing
