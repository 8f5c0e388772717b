/*
 * Drives the double-click detector and the hold-to-repeat button on game time, which moves only
 * when a test steps the engine, so nothing waits in real time. The detector is fed clicks directly
 * from tables of times and controls. The button gets mouse events through the event queue, and a
 * listener records when each click arrives, counted from the press.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/ui/widgets/DoubleClickDetector.h"
#include "core/ui/widgets/HoldDownButton.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/EventSystem.h"

namespace {

struct TimedClick {
    float at;  // game seconds since the start
    std::uint64_t control;
};

struct DoubleClickCase {
    const char* name;
    std::vector<TimedClick> clicks;
    int doubleClicks;
};

class DoubleClickCases : public ::testing::TestWithParam<DoubleClickCase> {};

// Times in a case count from the start, so each click steps only the difference from the one
// before; clicks at 0 take no step. The action counts completed pairs.
TEST_P(DoubleClickCases, CountsPairsOnTheSameControlWithinHalfASecond) {
    engine::Engine eng;
    game::DoubleClickDetector detector;
    int fired = 0;
    float now = 0.0f;
    for (const TimedClick& click : GetParam().clicks) {
        if (click.at > now) {
            eng.Step(click.at - now);
            now = click.at;
        }
        detector.Click(click.control, [&] { ++fired; });
    }
    EXPECT_EQ(fired, GetParam().doubleClicks);
}

// A pair may span exactly 0.5 s. A later second click ends the pair without starting a new one:
// after 0.0 and 0.7, the click at 0.9 is a first click and 1.0 completes it. A click on another
// control replaces the waiting one, so going back to the first control starts over.
INSTANTIATE_TEST_SUITE_P(
    Sequences, DoubleClickCases,
    ::testing::Values(DoubleClickCase{"QuickPair", {{0.0f, 1}, {0.4f, 1}}, 1},
                      DoubleClickCase{"ExactlyHalfASecond", {{0.0f, 1}, {0.5f, 1}}, 1},
                      DoubleClickCase{"LateSecondEndsThePair", {{0.0f, 1}, {0.7f, 1}, {0.9f, 1}}, 0},
                      DoubleClickCase{"LateThenNewPair", {{0.0f, 1}, {0.7f, 1}, {0.9f, 1}, {1.0f, 1}}, 1},
                      DoubleClickCase{"ThreeQuickClicksOnePair", {{0.0f, 1}, {0.1f, 1}, {0.2f, 1}}, 1},
                      DoubleClickCase{"TwoControlsNeverPair", {{0.0f, 1}, {0.1f, 2}}, 0},
                      DoubleClickCase{"SecondControlStartsItsOwnPair", {{0.0f, 1}, {0.1f, 2}, {0.2f, 2}}, 1},
                      DoubleClickCase{"BackToFirstControlAfterOther", {{0.0f, 1}, {0.1f, 2}, {0.2f, 1}}, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(DoubleClickDetector, MissingActionStillEndsThePair) {
    engine::Engine eng;
    game::DoubleClickDetector detector;
    int fired = 0;
    // Without an action the detector still switches between waiting and not waiting. The third
    // click therefore opens a new pair, and its action must not run.
    detector.Click(nullptr);
    EXPECT_TRUE(detector.waitingSecondClick());
    detector.Click(nullptr);
    EXPECT_FALSE(detector.waitingSecondClick());
    detector.Click([&] { ++fired; });
    EXPECT_EQ(fired, 0);
}

// A 200 x 100 button in the middle of a 1920 x 1080 canvas, pressed through
// the event system as the presenter would.
class HoldDownTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::BuildScope scope;
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::RectTransform>()->StretchToParent();
        engine::GameObject* object = engine::GameObject::Create("Plus", canvas);
        object->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({200.f, 100.f});
        object->AddComponent<engine::ui::Image>();
        button_ = object->AddComponent<engine::ui::Button>();
        hold_ = object->AddComponent<game::HoldDownButton>();
        hold_->_btn = engine::Handle<engine::ui::Button>(button_);
        // Records game time since the press, so the tests can check when a repeat came as well as
        // how many there were.
        button_->onClick.AddListener([this] { clicks_.push_back(engine::Time::time() - pressedAt_); });
    }

    void Press() {
        events_.queue().Push(engine::ui::InputEvent::MouseDown({960.f, 540.f}));
        engine_.Step(kFrame);
        // Taken after the step that handles the press. A click raised within that step is measured
        // from the older value, so only its count is of use.
        pressedAt_ = engine::Time::time();
    }
    void Release() {
        events_.queue().Push(engine::ui::InputEvent::MouseUp({960.f, 540.f}));
        engine_.Step(kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine_.Step(kFrame);
    }
    // Adding 0.5 rounds to the nearest whole frame: 1.05 s becomes 105 steps.
    void Hold(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    static constexpr float kFrame = 0.01f;
    engine::Engine engine_;
    // Built from engine_, so it must stay declared after it.
    engine::ui::EventSystem events_{engine_};
    engine::ui::Button* button_ = nullptr;
    game::HoldDownButton* hold_ = nullptr;
    double pressedAt_ = 0.0;
    std::vector<double> clicks_;
};

TEST_F(HoldDownTest, RepeatsAfterHalfASecondThenEveryHoldTimeAndStillClicksOnRelease) {
    Press();
    EXPECT_TRUE(hold_->isHeld());
    Hold(1.05);
    ASSERT_EQ(clicks_.size(), 3u);
    // The first repeat waits 0.5 s and the others follow 0.2 s apart; the next would come at 1.1,
    // after the hold ends. The tolerance is one and a half frames.
    const double expected[] = {0.5, 0.7, 0.9};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(clicks_[i], expected[i], 0.015) << i;
    Release();
    EXPECT_FALSE(hold_->isHeld());
    EXPECT_EQ(clicks_.size(), 4u);

    // Nothing repeats once released.
    Hold(1.0);
    EXPECT_EQ(clicks_.size(), 4u);
}

TEST_F(HoldDownTest, ShortTapIsOnlyTheNormalClick) {
    Press();
    Hold(0.3);
    Release();
    EXPECT_EQ(clicks_.size(), 1u);
}

TEST_F(HoldDownTest, ZeroHoldTimeRepeatsEveryFrameFromThePress) {
    hold_->_holdTime = 0.f;
    Press();
    // Once at the press and once at the end of that frame.
    const std::size_t atPress = clicks_.size();
    EXPECT_EQ(atPress, 2u);
    Frames(10);
    EXPECT_EQ(clicks_.size(), atPress + 10);
    Release();
    Frames(10);
    // The release adds its normal click but no repeat, and the ten frames after it add nothing.
    EXPECT_EQ(clicks_.size(), atPress + 10 + 1);
}

TEST_F(HoldDownTest, DeactivationWhileHeldStopsTheRepeats) {
    Press();
    Hold(0.6);
    ASSERT_EQ(clicks_.size(), 1u);
    // No mouse-up is ever sent, so the press is still open when the object comes back.
    // Deactivation alone must end the hold, and reactivation must not resume it.
    hold_->gameObject().SetActive(false);
    EXPECT_FALSE(hold_->isHeld());
    hold_->gameObject().SetActive(true);
    Hold(1.0);
    EXPECT_EQ(clicks_.size(), 1u);
}

}  // namespace
