/*
 * Drives the on-screen widgets through a running engine and event system and checks their visible
 * or audible results. In tests that use Send, one event is queued and one frame stepped, so an
 * expectation straight after it sees the outcome; others call Click() on a button directly.
 * SticksTest and FloatingButtonTest extend the ScreenTest canvas, while the Dialog tests build
 * their own engine without one. Widgets are wired through public handles, often inside a
 * BuildScope that closes before the first check. The browser layer and the local player position
 * are static hooks, so tests that set them must also put them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/sound/SoundController.h"
#include "core/ui/widgets/ClickButton.h"
#include "core/ui/widgets/Dialog.h"
#include "core/ui/widgets/GraphicRaycasterController.h"
#include "core/ui/widgets/UIButtonAudio.h"
#include "core/ui/widgets/UICameraControlPanelController.h"
#include "core/ui/widgets/UICustomButtonController.h"
#include "core/ui/widgets/UIMoveFixerArea.h"
#include "core/ui/widgets/UIOnClicked.h"
#include "core/ui/widgets/UITextLinkClickable.h"
#include "core/ui/widgets/joystick/JoystickController.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/world/Animator.h"
#include "engine/world/Camera.h"
#include "platform/Browser.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::ui::InputEvent;

// A 1920 x 1080 canvas fed through the event system as the presenter feeds it.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas_ = GameObject::Create("Canvas");
        canvas_->AddComponent<engine::ui::Canvas>();
        canvas_->AddComponent<engine::ui::RectTransform>()->StretchToParent();
    }

    // An element with an image, its centre at `centre`.
    GameObject* Element(const std::string& name, Vector2 centre, Vector2 size, GameObject* parent = nullptr) {
        // Without a parent the element goes under canvas_, so SetUp must have run first. Pointer
        // positions in the tests follow from centre and size: {500, 500} with {100, 100} covers
        // 450 to 550 on both axes.
        GameObject* object = GameObject::Create(name, parent ? parent : canvas_);
        auto* rect = object->AddComponent<engine::ui::RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetPosition({centre.x, centre.y, 0.f});
        object->AddComponent<engine::ui::Image>();
        return object;
    }

    // Queues the event, then runs one 16 ms frame in which it is handled. A press and its release
    // sent by two calls therefore land in two separate frames.
    void Send(InputEvent e) {
        events_.queue().Push(std::move(e));
        engine_.Step(0.016f);
    }

    // Must stay above events_, which is constructed from it: members are built in declaration
    // order and destroyed in reverse, so the event system does not outlive its engine.
    engine::Engine engine_;
    engine::ui::EventSystem events_{engine_};
    GameObject* canvas_ = nullptr;
};

// The pointer is 10 units off the slot's centre on both axes, so the recorded position has to be
// the pointer's and not the element's. The release adds no second call, which shows that the press
// alone fires the listener.
TEST_F(ScreenTest, OnClickedFiresOnPointerDownWithThePointer) {
    GameObject* slot = Element("Slot", {500, 500}, {100, 100});
    auto* clicked = slot->AddComponent<game::UIOnClicked>();
    std::vector<Vector2> seen;
    clicked->OnClicked.AddListener([&](engine::ui::PointerEventData& e) { seen.push_back(e.position); });
    Send(InputEvent::MouseDown({510, 490}));
    EXPECT_EQ(seen, (std::vector<Vector2>{{510, 490}}));
    Send(InputEvent::MouseUp({510, 490}));
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ScreenTest, PressedLinkOpensOnlyWebAddressesThroughTheBrowserLayer) {
    auto recording = std::make_unique<platform::RecordingBrowser>();
    // Taken before the move, because the unique_ptr is empty afterwards; the object itself lives
    // on inside the browser layer while it is installed.
    platform::RecordingBrowser* browser = recording.get();
    auto previous = platform::Browser::Install(std::move(recording));

    GameObject* object = Element("Notice", {960, 540}, {800, 60});
    auto* text = object->AddComponent<engine::ui::Text>();
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    auto* clickable = object->AddComponent<game::UITextLinkClickable>();
    clickable->_txt = engine::Handle<engine::ui::Text>(text);
    // The same press and release runs once per address on a centred run of letters, so {960, 540}
    // falls on the link itself. The frame after SetText lets the new text take effect before the
    // press. The javascript: address must leave no trace in the recording.
    for (const char* link : {"https://example.org/wiki", "javascript:alert(1)"}) {
        text->SetText(std::string("<link=") + link +
                      ">XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX</link>");
        engine_.Step(0.016f);
        Send(InputEvent::MouseDown({960, 540}));
        Send(InputEvent::MouseUp({960, 540}));
    }
    EXPECT_EQ(browser->Opened(), (std::vector<std::string>{"https://example.org/wiki"}));
    // Comes after the last use of `browser`, since swapping the old layer back in takes the
    // recording one out. EXPECT does not stop the test on failure, so this line is reached even if
    // the check above fails.
    platform::Browser::Install(std::move(previous));
}

// Listing the same button twice must not double the sound, so one Click() has to record one
// "click" clip. Clip and button list are set after the component is added, and one frame runs
// before the first click.
TEST_F(ScreenTest, ButtonAudioPlaysOneFlatClickPerButtonEvenWhenListedTwice) {
    GameObject* soundObject = GameObject::Create("Sound");
    auto* sound = soundObject->AddComponent<game::SoundController>();
    auto* ok = Element("Ok", {300, 300}, {100, 50})->AddComponent<engine::ui::Button>();
    auto* audio = GameObject::Create("ButtonAudio")->AddComponent<game::UIButtonAudio>();
    audio->_clickAudioClip = engine::MakeAudioClip("click", 0.1f);
    audio->_allButtons = {engine::Handle<engine::ui::Button>(ok), engine::Handle<engine::ui::Button>(ok)};
    engine_.Step(0.016f);

    // The record is cleared on both rounds, so the count belongs to this click alone: 1 unmuted, 0
    // muted. Entries without a clip are skipped before their name is read.
    for (bool muted : {false, true}) {
        sound->ToggleMuteOtherSounds(muted);
        engine::Audio::ClearRecorded();
        ok->Click();
        int clicks = 0;
        for (const auto& e : engine::Audio::Recorded())
            clicks += e.clip && e.clip->name == "click";
        EXPECT_EQ(clicks, muted ? 0 : 1) << muted;
        for (const auto& e : engine::Audio::Recorded())
            EXPECT_NE(e.kind, engine::AudioEventKind::PlayAtPoint);
    }
}

class SticksTest : public ScreenTest {
protected:
    // The base SetUp has to come first, as Element needs its canvas. The movement stick then
    // covers 100 to 300 on both axes, and the camera stick 1600 to 1800 across and 100 to 300 up.
    void SetUp() override {
        ScreenTest::SetUp();
        GameObject* stick = Element("MoveStick", {200, 200}, {200, 200});
        joystick_ = stick->AddComponent<game::Joystick>();
        GameObject* camStick = Element("CamStick", {1700, 200}, {200, 200});
        auto* sticks = GameObject::Create("Sticks")->AddComponent<game::JoystickController>();
        sticks->_movementJoystick = engine::Handle<game::Joystick>(joystick_);
        sticks->_cameraJoystick = engine::Handle<game::Joystick>(camStick->AddComponent<game::Joystick>());
        hover_ = GameObject::Create("Raycaster")->AddComponent<game::GraphicRaycasterController>();
    }
    game::Joystick* joystick_ = nullptr;
    game::GraphicRaycasterController* hover_ = nullptr;
};

// The panel spans 1550 to 1850 across and 200 to 400 up. {1700, 150} is therefore on the camera
// stick alone, {1700, 280} is on stick and panel together, and {960, 700} is on neither. A stick
// under the pointer does not count as hover, but it does not hide the panel either.
TEST_F(SticksTest, HoverIsTrueOnlyWhenSomethingBesidesTheSticksIsUnderThePointer) {
    Element("Panel", {1700, 300}, {300, 200});  // overlaps the camera stick's top half
    struct Case {
        Vector2 at;
        bool hover;
    };
    for (Case c : {Case{{200, 200}, false}, Case{{1700, 150}, false}, Case{{1700, 280}, true},
                   Case{{960, 700}, false}}) {
        Send(InputEvent::MouseMove(c.at));
        EXPECT_EQ(hover_->IsHoverOnUI(), c.hover) << c.at.x << "," << c.at.y;
    }
}

// The area reaches from y 375 to 525 and the stick ends at y 300, so the finger passes 350,
// outside both, before it enters the area at 450. Lifting it there keeps the lock and the upward
// direction; a new touch on the stick releases both.
TEST_F(SticksTest, DraggingTheStickOntoTheFixerAreaLocksItUntilTouchedAgain) {
    GameObject* areaObject = nullptr;
    game::UIMoveFixerArea* area = nullptr;
    {
        engine::Engine::BuildScope scope;
        areaObject = Element("MoveFixer", {200, 450}, {150, 150});
        area = areaObject->AddComponent<game::UIMoveFixerArea>();
        area->_joystick = engine::Handle<game::Joystick>(joystick_);
        area->_img = engine::Handle<engine::ui::Image>(areaObject->GetComponent<engine::ui::Image>());
    }
    auto* img = areaObject->GetComponent<engine::ui::Image>();
    // Checked without stepping a frame: the unlocked colour is already in place once the scope has
    // closed.
    EXPECT_EQ(img->color(), area->_unLockedColor);

    Send(InputEvent::TouchDown(0, {200, 250}));
    Send(InputEvent::TouchMove(0, {200, 350}));
    Send(InputEvent::TouchMove(0, {200, 450}));
    EXPECT_TRUE(joystick_->IsLocked);
    Send(InputEvent::TouchUp(0, {200, 450}));
    EXPECT_TRUE(joystick_->IsLocked);
    EXPECT_EQ(img->color(), area->_lockedColor);
    EXPECT_GT(joystick_->Direction().y, 0.9f);

    Send(InputEvent::TouchDown(0, {200, 200}));
    EXPECT_FALSE(joystick_->IsLocked);
    EXPECT_EQ(img->color(), area->_unLockedColor);
    Send(InputEvent::TouchUp(0, {200, 200}));
    EXPECT_EQ(joystick_->Direction(), (Vector2{0.f, 0.f}));
}

// The counterpart to locking: the finger enters the area in a single move and goes back out
// without being lifted. The lock must drop on that move, before the release, and the release then
// resets the direction to zero.
TEST_F(SticksTest, LeavingTheAreaWithTheFingerDownUnlocks) {
    GameObject* areaObject = Element("MoveFixer", {200, 450}, {150, 150});
    auto* area = areaObject->AddComponent<game::UIMoveFixerArea>();
    area->_joystick = engine::Handle<game::Joystick>(joystick_);
    Send(InputEvent::TouchDown(0, {200, 250}));
    Send(InputEvent::TouchMove(0, {200, 450}));
    EXPECT_TRUE(joystick_->IsLocked);
    Send(InputEvent::TouchMove(0, {200, 250}));
    EXPECT_FALSE(joystick_->IsLocked);
    Send(InputEvent::TouchUp(0, {200, 250}));
    EXPECT_EQ(joystick_->Direction(), (Vector2{0.f, 0.f}));
}

// Gives the object both states a dialog plays, 0.3 s long and named by Dialog's own constants. The
// tests call it before they add the dialog component.
engine::Animator* DialogAnimator(GameObject* object) {
    auto* anim = object->AddComponent<engine::Animator>();
    anim->AddState(game::Dialog::kOpenState, 0.3f);
    anim->AddState(game::Dialog::kHideState, 0.3f);
    return anim;
}

TEST(Dialog, OpensAndClosesThroughItsAnimations) {
    engine::Engine eng;
    GameObject* object = GameObject::Create("ExitDialog");
    GameObject* root = GameObject::Create("ExitPanel", object);
    root->SetActive(false);
    engine::Animator* anim = DialogAnimator(object);
    game::Dialog* dialog = nullptr;
    {
        engine::Engine::BuildScope scope;
        dialog = object->AddComponent<game::Dialog>();
        dialog->dialogRoot = engine::Handle<GameObject>(root);
    }
    dialog->Open();
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(dialog->isOpen());
    EXPECT_EQ(anim->currentStateName(), game::Dialog::kOpenState);
    // 40 steps of 0.01 s make 0.4 s, which is past the 0.3 s of the open state, so the animator
    // must have been switched off by then.
    for (int i = 0; i < 40; ++i)
        eng.Step(0.01f);
    EXPECT_FALSE(anim->enabled());

    dialog->Open();  // already open: nothing restarts
    EXPECT_FALSE(anim->enabled());
    // isOpen() turns false at once, while the root is checked for being inactive only after the
    // hide state has had its 0.4 s to run out.
    dialog->Close();
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_TRUE(anim->enabled());
    EXPECT_EQ(anim->currentStateName(), game::Dialog::kHideState);
    for (int i = 0; i < 40; ++i)
        eng.Step(0.01f);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(anim->enabled());
}

TEST(Dialog, CallOpensTheFirstActiveDialogBelow) {
    engine::Engine eng;
    GameObject* holder = GameObject::Create("Menu");
    // Added before the holder has children, so the dialog has to be looked up when Open() is
    // called. The inactive child comes first in order and must be passed over.
    auto* call = holder->AddComponent<game::DialogCall>();
    GameObject* hidden = GameObject::Create("Hidden", holder);
    DialogAnimator(hidden);
    auto* hiddenDialog = hidden->AddComponent<game::DialogInit>();
    hidden->SetActive(false);
    GameObject* shown = GameObject::Create("Shown", holder);
    DialogAnimator(shown);
    auto* shownDialog = shown->AddComponent<game::DialogInit>();
    call->Open();
    EXPECT_TRUE(shownDialog->isOpen());
    EXPECT_FALSE(hiddenDialog->isOpen());
}

TEST_F(ScreenTest, ClickButtonPlaysThePressedState) {
    GameObject* object = Element("Attack", {800, 200}, {120, 120});
    object->AddComponent<engine::ui::Button>();
    GameObject* visual = GameObject::Create("Visual", object);
    auto* anim = visual->AddComponent<engine::Animator>();
    anim->AddState("Idle", 1.f, true);
    anim->AddState(game::ClickButton::kPressedState, 0.2f);
    anim->Play("Idle");
    // Switched off on purpose: when the animator is found enabled at the end, the click must have
    // turned it on.
    anim->SetEnabled(false);
    auto* click = object->AddComponent<game::ClickButton>();
    click->buttonRoot = engine::Handle<GameObject>(visual);
    engine_.Step(0.016f);
    Send(InputEvent::MouseDown({800, 200}));
    Send(InputEvent::MouseUp({800, 200}));
    EXPECT_TRUE(anim->enabled());
    EXPECT_EQ(anim->currentStateName(), game::ClickButton::kPressedState);
}

TEST_F(ScreenTest, CameraPanelStartsFoldedAndTogglesItsButtons) {
    engine::ui::Button* show = nullptr;
    engine::ui::Button* hide = nullptr;
    engine::ui::Button* zoom = nullptr;
    engine::ui::Button* turn = nullptr;
    {
        engine::Engine::BuildScope scope;
        show = Element("Show", {100, 900}, {60, 60})->AddComponent<engine::ui::Button>();
        hide = Element("Hide", {200, 900}, {60, 60})->AddComponent<engine::ui::Button>();
        zoom = Element("Zoom", {300, 900}, {60, 60})->AddComponent<engine::ui::Button>();
        turn = Element("Turn", {400, 900}, {60, 60})->AddComponent<engine::ui::Button>();
        auto* panel = GameObject::Create("CameraPanel")->AddComponent<game::UICameraControlPanelController>();
        panel->_btnShow = engine::Handle<engine::ui::Button>(show);
        panel->_btnHide = engine::Handle<engine::ui::Button>(hide);
        panel->_btns = {engine::Handle<engine::ui::Button>(zoom), engine::Handle<engine::ui::Button>(turn)};
    }

    // Reads the four active flags afresh on each call, in the order show, hide, zoom, turn. Show
    // and hide swap places, and the two camera buttons follow hide.
    auto visible = [&] {
        return std::vector<bool>{show->gameObject().activeSelf(), hide->gameObject().activeSelf(),
                                 zoom->gameObject().activeSelf(), turn->gameObject().activeSelf()};
    };
    EXPECT_EQ(visible(), (std::vector<bool>{true, false, false, false}));
    show->Click();
    EXPECT_EQ(visible(), (std::vector<bool>{false, true, true, true}));
    hide->Click();
    EXPECT_EQ(visible(), (std::vector<bool>{true, false, false, false}));
}

class FloatingButtonTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        // The camera looks from z -10 at the origin, where the chest stands, so the chest's screen
        // point is the middle of the canvas: 1920 / 2 = 960 and 1080 / 2 = 540.
        cam->transform().SetPosition({0.f, 0.f, -10.f});
        chest_ = GameObject::Create("Chest");
        // The callback reads player_ when it is called, so a test moves or removes the player just
        // by assigning the field.
        game::UICustomButtonController::SetLocalPlayerPosition([this] { return player_; });
        engine::Engine::BuildScope scope;
        GameObject* buttonObject = Element("CustomButton", {960, 540}, {160, 60});
        button_ = buttonObject->AddComponent<engine::ui::Button>();
        caption_ = GameObject::Create("Caption", buttonObject)->AddComponent<engine::ui::Text>();
        controller_ = GameObject::Create("Custom")->AddComponent<game::UICustomButtonController>();
        controller_->_btn = engine::Handle<engine::ui::Button>(button_);
        controller_->_txtButtonName = engine::Handle<engine::ui::Text>(caption_);
    }
    // The hook is static and captures `this`; left in place, it would point at a destroyed fixture
    // once the test ends.
    void TearDown() override { game::UICustomButtonController::SetLocalPlayerPosition(nullptr); }

    bool Shown() const { return button_->gameObject().activeSelf(); }

    std::optional<Vector3> player_ = Vector3{3.f, 0.f, 0.f};
    GameObject* chest_ = nullptr;
    engine::ui::Button* button_ = nullptr;
    engine::ui::Text* caption_ = nullptr;
    game::UICustomButtonController* controller_ = nullptr;
    int opened_ = 0;
};

TEST_F(FloatingButtonTest, FollowsItsTargetAndHidesForGoodWhenThePlayerWalksAway) {
    controller_->Show([this] { ++opened_; }, chest_, "Open", nullptr, true, chest_);
    EXPECT_EQ(controller_->Source.get(), chest_);
    EXPECT_EQ(caption_->text(), "Open");
    engine_.Step(0.016f);
    EXPECT_TRUE(Shown());
    const Vector3 at = button_->GetComponent<engine::ui::RectTransform>()->position();
    EXPECT_NEAR(at.x, 960.f, 0.5f);
    EXPECT_NEAR(at.y, 540.f, 0.5f);

    // The player goes from 3 to 15.5 units away from the chest. That hides the button and drops
    // its click action too, which is why coming back to 2 units does not bring it up again.
    player_ = Vector3{15.5f, 0.f, 0.f};
    engine_.Step(0.016f);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(controller_->hasClickAction());
    player_ = Vector3{2.f, 0.f, 0.f};
    engine_.Step(0.016f);
    EXPECT_FALSE(Shown());
}

// A click that hides the button differs from Hide() and from walking away: the action survives it.
// The second round calls Show again, which brings back the button hidden by the first, so the
// counter ends at 2.
TEST_F(FloatingButtonTest, ClickRunsTheActionAndHidesOnlyWhenAsked) {
    for (bool hideOnClick : {true, false}) {
        controller_->Show([this] { ++opened_; }, chest_, "Open", nullptr, hideOnClick, nullptr);
        engine_.Step(0.016f);
        button_->Click();
        EXPECT_EQ(Shown(), !hideOnClick);
        // The action stays set after a click.
        EXPECT_TRUE(controller_->hasClickAction());
    }
    EXPECT_EQ(opened_, 2);
    controller_->Hide();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(controller_->hasClickAction());
}

TEST_F(FloatingButtonTest, WithoutAPlayerOrTargetTheButtonStaysHidden) {
    player_.reset();
    controller_->Show([this] { ++opened_; }, chest_, "Open", nullptr, true, nullptr);
    engine_.Step(0.016f);
    EXPECT_FALSE(Shown());

    player_ = Vector3{};
    controller_->Show([this] { ++opened_; }, chest_, "Open", nullptr, true, nullptr);
    // Two frames follow, so the button is checked after a full frame without the target even if
    // the destruction takes effect only at the end of the first.
    engine::Destroy(chest_);
    engine_.Step(0.016f);
    engine_.Step(0.016f);
    EXPECT_FALSE(Shown());
}

}  // namespace
