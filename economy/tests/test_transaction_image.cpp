// The picture that covers the changes between the start, login and server-list
// screens: which fade's action runs, when it takes input, and that the login
// screen's fade goes through it.
#include <gtest/gtest.h>

#include "account/login/LoginTransition.h"
#include "economy/transition/UITransactionImageController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/testing/FramePump.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// Runs the controller in a real engine, with the picture on a canvas of its own, and moves time by
// hand so that fades can be checked partway.
class TransactionImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* canvas = engine::GameObject::Create("Transition");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        engine::GameObject* object = engine::GameObject::Create("Image", canvas);
        object->AddComponent<engine::ui::RectTransform>();
        image = object->AddComponent<engine::ui::Image>();
        // The picture starts transparent, and AddTransactionImage keeps that alpha; later tests
        // rely on the starting value of 0.
        image->SetColor({1.f, 1.f, 1.f, 0.f});
        controller = &AddTransactionImage(*object);
        // A step of zero seconds lets the engine process the new objects without using up any fade
        // time.
        engine.Step(0.f);
    }
    void Advance(float seconds) { engine::testing::Advance(engine, seconds, 0.05f); }

    engine::Engine engine;
    engine::ui::Image* image = nullptr;
    UITransactionImageController* controller = nullptr;
};

TEST_F(TransactionImageTest, AFadeStartedDuringAnotherReplacesItAndOnlyItsActionRuns) {
    std::vector<std::string> ran;
    controller->FadeIn([&] { ran.push_back("first"); });
    // At 0.2 s the first fade is still short of its 0.5 s, so its action has not run when the
    // second replaces it.
    Advance(0.2f);
    controller->FadeIn([&] { ran.push_back("second"); });
    Advance(1.f);
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
    EXPECT_FLOAT_EQ(image->color().a, 1.f);
}

TEST_F(TransactionImageTest, FadeInCatchesInputFromItsFirstFrameAndFadeOutNever) {
    controller->FadeIn(nullptr);
    EXPECT_TRUE(image->raycastTarget());
    EXPECT_FLOAT_EQ(image->color().a, 0.f);
    Advance(0.6f);
    controller->FadeOut(nullptr);
    EXPECT_FALSE(image->raycastTarget());
    // 0.45 s lies inside the 0.5 s hold, so the picture is still opaque. The next 0.6 s brings the
    // total to 1.05 s, past the end of hold and fade at 1.0 s.
    Advance(0.45f);
    EXPECT_FLOAT_EQ(image->color().a, 1.f) << "the picture holds for half a second";
    Advance(0.6f);
    EXPECT_NEAR(image->color().a, 0.f, 1e-4f);
    EXPECT_FALSE(image->raycastTarget());
}

TEST_F(TransactionImageTest, ShowsThePictureOfAKnownKeyAndIgnoresOthers) {
    const engine::ui::SpritePtr first = image->sprite();
    ASSERT_NE(first, nullptr) << "the start screen fades the picture in without choosing one";
    EXPECT_FLOAT_EQ(image->color().a, 0.f);
    // An unknown key must leave both sprite and alpha alone; a known key changes the sprite and
    // makes the picture opaque at once.
    controller->SetImage("nothing-by-this-name");
    EXPECT_EQ(image->sprite(), first);
    EXPECT_FLOAT_EQ(image->color().a, 0.f);
    controller->SetImage("serverlist");
    EXPECT_EQ(image->sprite(), controller->_transactionImages.at("serverlist"));
    EXPECT_FLOAT_EQ(image->color().a, 1.f);
}

TEST_F(TransactionImageTest, TheLoginScreensFadeGoesThroughThePictureWhileItLives) {
    bool faded = false;
    LoginTransition::Get().SetImage("serverlist");
    LoginTransition::Get().FadeIn([&] { faded = true; });
    EXPECT_TRUE(image->raycastTarget()) << "the login screen's fade is this picture";
    Advance(0.6f);
    EXPECT_TRUE(faded);

    engine::Destroy(&controller->gameObject());
    engine.Step(0.f);
    bool standIn = false;
    LoginTransition::Get().FadeIn([&] { standIn = true; });
    Advance(0.6f);
    EXPECT_TRUE(standIn) << "once the picture is gone the stand-in keeps the timing";
}

}  // namespace
}  // namespace game
