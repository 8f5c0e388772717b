/*
 * Drives message boxes from creation to destruction through UIMessageBoxController and checks what
 * the player would see and click. A test creates a box, sets it up through chained calls, clicks
 * or lets frames pass, and then asks a Handle whether the box still exists. Closing is not
 * immediate: the box is marked as closing, shrinks over several frames and is only then freed, so
 * tests must step the engine before they expect it gone. The later tests cover the countdown, the
 * input field, ids, draw order and boxes that arrive in a server packet.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/ui/messagebox/MessageBoxLayouts.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/draw/DrawListBuilder.h"
#include "net/PacketErrors.h"
#include "net/PacketReader.h"
#include "net/PacketWriter.h"

namespace {

using engine::GameObject;
using engine::Handle;
using game::MessageBoxType;
using game::UIMessageBox;
using game::UIMessageBoxController;

constexpr float kFrame = 0.05f;

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixed width matters to the drawing test, which expects a lone button centred at 960,
        // half of 1920.
        engine::ui::Screen::SetSize(1920.f, 1080.f);
        service = &UIMessageBoxController::Instance();
    }

    UIMessageBox* Create(MessageBoxType type, const std::string& title = "Title",
                         const std::string& message = "Message") {
        UIMessageBox* box = service->CreateMessageBox(title, message, type, "", false);
        // This is an EXPECT because the ASSERT macros return without a value and so cannot be used
        // in a function that returns a pointer. A failed creation is reported here, but the caller
        // still receives null.
        EXPECT_NE(box, nullptr);
        return box;
    }

    void Run(float seconds, float frame = kFrame) {
        // The small margin absorbs float rounding in t, which could otherwise add a frame.
        // Run(0.1f) takes two steps of 0.05, at t = 0 and t = 0.05, and stops when t is about 0.1.
        for (float t = 0.f; t < seconds - 1e-4f; t += frame)
            engine_.Step(frame);
    }

    // Long enough for the grow-in and a scale-out to finish and the object to be freed.
    void Settle() { Run(0.4f); }

    // A null handle counts as not shown, so a box without that button passes the same check as one
    // whose button is switched off.
    static bool Shown(const Handle<engine::ui::Button>& b) { return b && b->gameObject().activeSelf(); }

    engine::Engine engine_;
    UIMessageBoxController* service = nullptr;
};

// The type is a plain number so that rows can also hold values outside the enumeration; the three
// flags say which buttons must be active.
struct KindCase {
    std::int32_t type;
    bool ok, confirm, cancel;
};

TEST_F(MessageBoxTest, EachKindShowsItsButtons) {
    const KindCase cases[] = {
        {0, true, false, false},
        {1, false, false, true},
        {2, true, false, true},
        {3, false, true, false},
        {4, false, true, true},
        {5, true, true, true},
        {6, false, false, false},
        // Numbers outside the kinds show no button.
        {7, false, false, false},
        {-1, false, false, false},
        {1000, false, false, false},
    };
    // Boxes from earlier rows stay open while later ones are made, so each check goes through the
    // pointer of its own row.
    for (const auto& c : cases) {
        UIMessageBox* box = Create(static_cast<MessageBoxType>(c.type));
        EXPECT_EQ(Shown(box->_btnOK), c.ok) << c.type;
        EXPECT_EQ(Shown(box->_btnConfirm), c.confirm) << c.type;
        EXPECT_EQ(Shown(box->_btnCancel), c.cancel) << c.type;
        // The background, the countdown and the input field are off for every kind until a caller
        // turns them on.
        EXPECT_FALSE(box->_btnRaycastTarget->gameObject().activeSelf()) << c.type;
        EXPECT_FALSE(box->_timerObjectsParent->activeSelf()) << c.type;
        EXPECT_FALSE(box->_inputField->gameObject().activeSelf()) << c.type;
    }
}

TEST_F(MessageBoxTest, BoxIsFilledAndPlacedUnderTheMainCanvas) {
    UIMessageBox* box = Create(MessageBoxType::Ok, "Notice", "Server is restarting");
    EXPECT_EQ(box->_txtTittle->text(), "Notice");
    EXPECT_EQ(box->_txtMessage->text(), "Server is restarting");
    EXPECT_EQ(box->gameObject().parent(), service->_mainCanvas.get());
    EXPECT_TRUE(box->gameObject().activeInHierarchy());
    box->SetMessage("Connecting...");
    EXPECT_EQ(box->_txtMessage->text(), "Connecting...");
}

TEST_F(MessageBoxTest, BoxGrowsInOverAQuarterSecond) {
    UIMessageBox* box = Create(MessageBoxType::Ok);
    // No frame has run yet, so the box must start at scale zero rather than flash at full size
    // first.
    EXPECT_EQ(box->transform().localScale().x, 0.f);
    Run(0.1f);
    const float mid = box->transform().localScale().x;
    EXPECT_GT(mid, 0.f);
    // Together with the first 0.1 s this makes 0.3 s, just past the quarter second, so the scale
    // must have settled on exactly 1.
    Run(0.2f);
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 1.f);
}

struct ButtonCase {
    const char* name;
    // A pointer to member lets one loop click a different button in each row through
    // box->*c.button.
    Handle<engine::ui::Button> UIMessageBox::*button;
    int expectOk, expectConfirm, expectCancel;
};

TEST_F(MessageBoxTest, AClickRunsItsOwnActionAndClosesTheBox) {
    const ButtonCase cases[] = {
        {"OK", &UIMessageBox::_btnOK, 1, 0, 0},
        {"Confirm", &UIMessageBox::_btnConfirm, 0, 1, 0},
        {"Cancel", &UIMessageBox::_btnCancel, 0, 0, 1},
    };
    for (const auto& c : cases) {
        int ok = 0, confirm = 0, cancel = 0;
        UIMessageBox* box = Create(MessageBoxType::OkConfirmCancel);
        box->ActionOK([&] { ++ok; }).ActionConfirm([&] { ++confirm; }).ActionCancel([&] { ++cancel; });
        // The handle turns false once the box is freed. The raw pointer does not, so it may be
        // used only while the handle still holds.
        Handle<UIMessageBox> alive(box);
        // The grow-in has to finish first; otherwise a scale below 1 after the click could come
        // from growing rather than shrinking.
        Settle();
        (box->*c.button)->Click();
        EXPECT_EQ(ok, c.expectOk) << c.name;
        EXPECT_EQ(confirm, c.expectConfirm) << c.name;
        EXPECT_EQ(cancel, c.expectCancel) << c.name;
        EXPECT_TRUE(box->isClosing()) << c.name;
        Run(0.2f);
        // This stops the test if the box is already gone, because the next line reads through the
        // raw pointer.
        ASSERT_TRUE(alive) << c.name;  // still shrinking
        EXPECT_LT(box->transform().localScale().x, 1.f);
        Settle();
        EXPECT_FALSE(alive) << c.name;
    }
}

TEST_F(MessageBoxTest, ButtonsWithoutActionsOnlyClose) {
    UIMessageBox* box = Create(MessageBoxType::OkCancel);
    Handle<UIMessageBox> alive(box);
    box->_btnCancel->Click();
    Settle();
    EXPECT_FALSE(alive);
}

TEST_F(MessageBoxTest, WithoutDestroyOnAnyActionTheBoxStaysOpen) {
    int ok = 0;
    UIMessageBox* box = Create(MessageBoxType::OkCancel);
    box->ActionOK([&] { ++ok; }).ToggleDestroyAnyAction(false);
    Handle<UIMessageBox> alive(box);
    box->_btnOK->Click();
    // The second click has to count as well, since a box that stays open keeps its action for
    // further use.
    box->_btnOK->Click();
    Settle();
    EXPECT_EQ(ok, 2);
    EXPECT_TRUE(alive);
    EXPECT_FALSE(box->isClosing());
}

TEST_F(MessageBoxTest, ASecondClickWhileShrinkingDoesNotRepeatTheAction) {
    int bought = 0;
    UIMessageBox* box =
        &Create(MessageBoxType::OkCancel)->ActionOK([&] { ++bought; }).ActionCancel([&] { bought += 100; });
    box->_btnOK->Click();
    // One frame puts the box in the middle of shrinking, when it still exists and its buttons can
    // still be clicked.
    engine_.Step(kFrame);
    box->_btnOK->Click();
    box->_btnCancel->Click();
    EXPECT_EQ(bought, 1);
}

struct BackgroundCase {
    const char* name;
    bool closeOnBackground;
    bool closes;
};

TEST_F(MessageBoxTest, BackgroundClicksCloseOnlyWhenAsked) {
    const BackgroundCase cases[] = {{"Information", true, true}, {"Question", false, false}};
    for (const auto& c : cases) {
        int cancel = 0;
        // Showing the background and letting it close the box are separate flags: the first blocks
        // what lies behind, the second makes a click on it close the box.
        UIMessageBox* box = &Create(MessageBoxType::OkCancel)
                                 ->ActionCancel([&] { ++cancel; })
                                 .ToggleRaycastTarget(true, c.closeOnBackground);
        EXPECT_TRUE(box->_btnRaycastTarget->gameObject().activeSelf()) << c.name;
        Handle<UIMessageBox> alive(box);
        box->_btnRaycastTarget->Click();
        Settle();
        EXPECT_EQ(!alive, c.closes) << c.name;
        EXPECT_EQ(cancel, 0) << c.name;  // no action runs from the background
    }
}

TEST_F(MessageBoxTest, AWaitNoticeOnlyGoesThroughDestroy) {
    UIMessageBox* box = &Create(MessageBoxType::None, "", "Connecting...")->ToggleRaycastTarget(true, false);
    Handle<UIMessageBox> alive(box);
    box->_btnRaycastTarget->Click();
    // Ten frames of half a second show that neither the background click nor the passing of time
    // closes this box.
    Run(5.f, 0.5f);
    ASSERT_TRUE(alive);
    box->Destroy();
    Settle();
    EXPECT_FALSE(alive);
}

TEST_F(MessageBoxTest, BackgroundCanBeHiddenAgain) {
    UIMessageBox* box =
        &Create(MessageBoxType::Ok)->ToggleRaycastTarget(true, true).ToggleRaycastTarget(false, false);
    EXPECT_FALSE(box->_btnRaycastTarget->gameObject().activeSelf());
    EXPECT_FALSE(box->closeOnBackgroundClick());
}

TEST_F(MessageBoxTest, ListenersFollowActivation) {
    int ok = 0;
    UIMessageBox* box = &Create(MessageBoxType::Ok)->ActionOK([&] { ++ok; }).ToggleDestroyAnyAction(false);
    // Deactivating the box detaches its click listeners and activating it attaches them again. If
    // the first half were missing, each cycle would add a listener and one click would run the
    // action several times.
    box->gameObject().SetActive(false);
    EXPECT_EQ(box->_btnOK->onClick.listenerCount(), 0u);
    EXPECT_EQ(box->_btnRaycastTarget->onClick.listenerCount(), 0u);
    box->gameObject().SetActive(true);
    box->_btnOK->Click();
    EXPECT_EQ(ok, 1);  // bound once, not once per activation
}

// Countdown: scaled frame time, whole seconds shown truncated.

TEST_F(MessageBoxTest, CountdownShowsSecondsAndFiresOnce) {
    int elapsed = 0;
    UIMessageBox* box = &Create(MessageBoxType::OkCancel)->SetTimer(30, [&] { ++elapsed; });
    Handle<UIMessageBox> alive(box);
    EXPECT_TRUE(box->_timerObjectsParent->activeSelf());
    EXPECT_EQ(box->_txtTimer->text(), "30");
    EXPECT_FLOAT_EQ(box->_imgTimerFill->fillAmount(), 1.f);

    // With 29.5 s left the text is cut to 29, while the fill uses the exact remainder, 29.5 / 30.
    // The number therefore drops on the very first frame.
    engine_.Step(0.5f);
    EXPECT_EQ(box->_txtTimer->text(), "29");
    EXPECT_NEAR(box->_imgTimerFill->fillAmount(), 29.5f / 30.f, 1e-5f);

    Run(14.5f, 0.5f);  // 15 s in
    EXPECT_EQ(box->_txtTimer->text(), "15");
    EXPECT_NEAR(box->_imgTimerFill->fillAmount(), 0.5f, 1e-5f);
    EXPECT_EQ(elapsed, 0);

    Run(14.5f, 0.5f);
    // The clock stands at 29.5 s before this line, and three steps of 0.125 bring it to 29.875.
    // The text already reads 0, yet the action must wait for the last 0.125 s. These step sizes
    // are exact in binary, so no rounding shifts the final frame.
    Run(0.375f, 0.125f);
    EXPECT_EQ(box->_txtTimer->text(), "0");
    EXPECT_EQ(elapsed, 0);
    engine_.Step(0.125f);
    EXPECT_EQ(elapsed, 1);
    ASSERT_TRUE(alive);  // shrinking away
    EXPECT_FALSE(box->timerRunning());
    // The box still exists for this frame, so a countdown that kept running would fire a second
    // time here.
    engine_.Step(0.125f);
    Settle();
    EXPECT_EQ(elapsed, 1);
    EXPECT_FALSE(alive);
}

TEST_F(MessageBoxTest, CountdownFollowsTheTimeScale) {
    UIMessageBox* box = &Create(MessageBoxType::Ok)->SetTimer(10, nullptr);
    // The scale is set through a static call and not through the fixture, so the test puts it back
    // to 1 at its end to keep later countdowns at normal speed.
    engine::Time::SetTimeScale(0.5f);
    // Eight steps of 0.5 s at half speed take 2 s off the countdown, leaving 8 of 10.
    Run(4.f, 0.5f);  // two scaled seconds
    EXPECT_EQ(box->_txtTimer->text(), "8");
    EXPECT_NEAR(box->timerRemaining(), 8.f, 1e-4f);
    engine::Time::SetTimeScale(1.f);
}

TEST_F(MessageBoxTest, CountdownClosesEvenWhenButtonsDoNot) {
    bool elapsed = false;
    // ToggleDestroyAnyAction(false) governs the buttons only; a countdown that runs out closes the
    // box regardless.
    UIMessageBox* box =
        &Create(MessageBoxType::Ok)->ToggleDestroyAnyAction(false).SetTimer(2, [&] { elapsed = true; });
    Handle<UIMessageBox> alive(box);
    Run(2.f, 0.5f);
    EXPECT_TRUE(elapsed);
    Settle();
    EXPECT_FALSE(alive);
}

TEST_F(MessageBoxTest, ACountdownOfNoSecondsElapsesAtTheFirstFrame) {
    int elapsed = 0;
    UIMessageBox* box = &Create(MessageBoxType::Ok)->SetTimer(0, [&] { ++elapsed; });
    Handle<UIMessageBox> alive(box);
    EXPECT_EQ(box->_txtTimer->text(), "0");
    engine_.Step(kFrame);
    EXPECT_EQ(elapsed, 1);
    // Settle runs eight more frames while the box shrinks away, and none of them may fire the
    // elapsed action again.
    Settle();
    EXPECT_EQ(elapsed, 1);
    EXPECT_FALSE(alive);
}

TEST_F(MessageBoxTest, ClosingByHandStopsTheCountdown) {
    int elapsed = 0;
    UIMessageBox* box = &Create(MessageBoxType::Ok)->SetTimer(1, [&] { ++elapsed; });
    box->_btnOK->Click();
    // Two seconds cover the one-second countdown with room to spare, so a count of zero means that
    // the click cancelled it rather than that time was short.
    Run(2.f);
    EXPECT_EQ(elapsed, 0);
}

// Input field.

TEST_F(MessageBoxTest, InputFieldShowsThePlaceholderAndReportsEndOfEditing) {
    int endEdits = 0;
    std::string seen;
    UIMessageBox* box = Create(MessageBoxType::OkCancel, "Rename", "");
    // The OK action reads the field at the moment of the click, so it sees the text as typed by
    // then. Keeping the box open lets the test go on using the field and the box afterwards.
    box->SetInputField("New Character Name", [&] { ++endEdits; }).ToggleDestroyAnyAction(false).ActionOK([&] {
        seen = box->GetInputFieldValue();
    });
    engine::ui::InputField* field = box->GetInputField();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->gameObject().activeSelf());
    EXPECT_EQ(field->placeholderText()->text(), "New Character Name");
    EXPECT_EQ(box->GetInputFieldValue(), "");

    // End of editing is reported when an active field is deactivated, so the test has to activate
    // it, type and deactivate it in that order.
    field->ActivateInputField();
    field->OnTextInput("Hero");
    field->DeactivateInputField();
    EXPECT_EQ(endEdits, 1);
    EXPECT_EQ(box->GetInputFieldValue(), "Hero");
    box->_btnOK->Click();
    EXPECT_EQ(seen, "Hero");
}

TEST_F(MessageBoxTest, EndOfEditingWithoutAnActionIsHarmless) {
    UIMessageBox* box = &Create(MessageBoxType::Ok)->SetInputField("Code", nullptr);
    box->GetInputField()->ActivateInputField();
    box->GetInputField()->DeactivateInputField();
    // There is no value to compare: getting here without a crash from calling the missing action
    // is the whole check.
    SUCCEED();
}

// Service.

TEST_F(MessageBoxTest, IdsAreGuidsUnlessGiven) {
    // The pattern wants lowercase hex digits in groups of 8, 4, 4, 4 and 12, and it does not check
    // any version digit.
    const std::regex guid("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    UIMessageBox* a = Create(MessageBoxType::Ok);
    UIMessageBox* b = Create(MessageBoxType::Ok);
    EXPECT_TRUE(std::regex_match(a->MessageBoxID(), guid)) << a->MessageBoxID();
    EXPECT_NE(a->MessageBoxID(), b->MessageBoxID());
    UIMessageBox* named = service->CreateMessageBox("", "", MessageBoxType::Ok, "login-wait", false);
    EXPECT_EQ(named->MessageBoxID(), "login-wait");
}

TEST_F(MessageBoxTest, ResultBoxesCleanTheirTextsAndKeepReplacedActions) {
    // The byte 0xC3 opens a two-byte UTF-8 character, but nothing follows it. The expected title
    // ends in EF BF BD, the UTF-8 form of the replacement character U+FFFD.
    const std::string broken = std::string("Gold ") + char(0xC3);
    UIMessageBox* box = service->CreateMessageBox(broken, "ok", MessageBoxType::OkCancel, "", true);
    EXPECT_EQ(box->_txtTittle->text(), "Gold \xEF\xBF\xBD");
    int ok = 0;
    // Setting an action replaces the preset one instead of adding to it, so this click reaches the
    // caller's own lambda.
    box->ActionOK([&] { ++ok; });
    box->_btnOK->Click();
    EXPECT_EQ(ok, 1);
    // The preset actions only report to a result sink that does nothing.
    UIMessageBox* other = service->CreateMessageBox("t", "m", MessageBoxType::OkCancel, "", true);
    Handle<UIMessageBox> alive(other);
    other->_btnCancel->Click();
    Settle();
    EXPECT_FALSE(alive);
}

TEST_F(MessageBoxTest, BoxesStackWithoutQueueing) {
    UIMessageBox* first = Create(MessageBoxType::Ok);
    UIMessageBox* second = Create(MessageBoxType::Ok);
    GameObject* canvas = service->_mainCanvas.get();
    // Both boxes are children at once, so the second does not wait for the first to close. The
    // ASSERT also keeps the GetChild calls below within range.
    ASSERT_EQ(canvas->childCount(), 2u);
    EXPECT_EQ(canvas->GetChild(0), &first->gameObject());
    EXPECT_EQ(canvas->GetChild(1), &second->gameObject());  // drawn in front
}

TEST_F(MessageBoxTest, StaticShowUsesTheService) {
    UIMessageBox* box = UIMessageBoxController::Show("Info", "Saved", MessageBoxType::Ok);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->gameObject().parent(), service->_mainCanvas.get());
    EXPECT_EQ(&UIMessageBoxController::Instance(), service);
}

TEST_F(MessageBoxTest, ATemplateWithoutABoxIsRefused) {
    // This builder adds nothing to the object, so there is no UIMessageBox to find on it. The
    // caller gets null and the reason goes to the error log, which is why the capture must exist
    // before the call.
    service->_prefab = [](GameObject&) {};
    engine::ScopedLogCapture log;
    EXPECT_EQ(service->CreateMessageBox("t", "m", MessageBoxType::Ok), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "template"));
}

// What the presenter gets: the shown parts only, in front of the screens, one button centred.
TEST_F(MessageBoxTest, BoxDrawsInFrontWithOnlyItsShownParts) {
    GameObject* screen = GameObject::Create("LoginCanvas");
    screen->AddComponent<engine::ui::RectTransform>()->StretchToParent();
    // The login screen gets a sorting order of its own, so the box has to be drawn after a canvas
    // that is itself raised.
    screen->AddComponent<engine::ui::Canvas>()->SetSortingOrder(10);
    GameObject* label = GameObject::Create("Label", screen);
    label->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({300.f, 40.f});
    label->AddComponent<engine::ui::Text>()->SetText("Screen below");

    UIMessageBox* box = Create(MessageBoxType::Ok, "Notice", "Maintenance");
    Settle();
    const engine::ui::DrawList list = engine::ui::BuildDrawList();
    int screenAt = -1, titleAt = -1;
    bool confirmDrawn = false;
    const engine::ui::DrawCommand* okLabel = nullptr;
    // Commands are painted in list order, so a higher index means further in front. Comparing the
    // indices of the two texts therefore compares their depth.
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const auto& cmd = list.commands[i];
        if (cmd.kind != engine::ui::DrawKind::Text)
            continue;
        if (cmd.text.find("Screen") != std::string::npos)
            screenAt = static_cast<int>(i);
        if (cmd.text == "Notice")
            titleAt = static_cast<int>(i);
        if (cmd.text == "Confirm" || cmd.text == "Cancel")
            confirmDrawn = true;
        if (cmd.text == "OK")
            okLabel = &cmd;
    }
    // Both indices start at -1. Without these checks a missing screen text would make the
    // comparison below pass for the wrong reason.
    ASSERT_GE(screenAt, 0);
    ASSERT_GE(titleAt, 0);
    EXPECT_GT(titleAt, screenAt);
    EXPECT_FALSE(confirmDrawn);
    ASSERT_NE(okLabel, nullptr);
    const engine::ui::Rect ok = box->_btnOK->GetComponent<engine::ui::RectTransform>()->worldRect();
    EXPECT_NEAR(ok.x + ok.width / 2.f, 960.f, 1.f);
}

// The server box, opcode 15000.

std::vector<std::uint8_t> ServerBox(const std::string& title, const std::string& message, std::int32_t type) {
    vnet::PacketWriter w(15000);
    w.WriteString(title);
    w.WriteString(message);
    w.WriteInt(type);
    return w.ToArray();
}

TEST_F(MessageBoxTest, ServerBoxShowsItsButtonsWhichOnlyClose) {
    // Type 2 is the OK and Cancel pair, as in the table of kinds above.
    auto bytes = ServerBox("Event", "Double drop starts now", 2);
    vnet::PacketReader reader(bytes, true);
    UIMessageBox* box = service->ReceivedMessageBoxPacket(reader);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->_txtTittle->text(), "Event");
    EXPECT_EQ(box->_txtMessage->text(), "Double drop starts now");
    EXPECT_TRUE(Shown(box->_btnOK));
    EXPECT_TRUE(Shown(box->_btnCancel));
    EXPECT_FALSE(Shown(box->_btnConfirm));
    EXPECT_FALSE(box->_btnRaycastTarget->gameObject().activeSelf());
    Handle<UIMessageBox> alive(box);
    box->_btnOK->Click();
    Settle();
    EXPECT_FALSE(alive);
}

TEST_F(MessageBoxTest, AShortServerBoxThrowsAndCreatesNothing) {
    auto bytes = ServerBox("Event", "cut", 2);
    // The type is written last, so the cut leaves both strings whole and only the type incomplete.
    // Reading gets as far as it can before it throws, and no box may have been added to the canvas
    // by then.
    bytes.resize(bytes.size() - 2);
    vnet::PacketReader reader(bytes, true);
    EXPECT_THROW(service->ReceivedMessageBoxPacket(reader), vnet::ProtocolError);
    EXPECT_EQ(service->_mainCanvas->childCount(), 0u);
}

}  // namespace
