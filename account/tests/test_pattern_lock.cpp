// The pattern lock panel: paths drawn through the real pointer events, the
// segment geometry, the entry and creation runs, the reset link, and the whole
// road against the local login server.
#include <algorithm>
#include <string>
#include <vector>

#include "account/security/UIPatternLockController.h"
#include "account/security/UIPatternNode.h"
#include "account/tests/test_login_fixture.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/InputQueue.h"
#include "engine/ui/events/UiDriver.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "testserver/TestServer.h"

namespace game::testing {
namespace {

using engine::Vector2;
using engine::ui::InputEvent;
using vnet::Packets;

// Puts a real panel on its own canvas and drives it with queued pointer events, so hit testing,
// dot order and line drawing run as they do for a player. Server requests are put into the login
// client's receive queue. The tests read the panel's own lists to see what a path left behind.
class PatternLockTest : public LoginScreenTest {
protected:
    // The screen size is set before anything is built, because the dot centres that the tests aim
    // at come from the layout. The log sink goes in before the panel is made, so lines written
    // while building it are caught too.
    void SetUp() override {
        engine::ui::Screen::SetSize(1920.f, 1080.f);
        LoginScreenTest::SetUp();
        // The previous sink is kept so that TearDown can put it back.
        previousSink_ = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
        engine::GameObject* canvas = engine::GameObject::Create("PatternCanvas");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>()->SetSortingOrder(100);
        engine::GameObject* root =
            engine::Templates::Instantiate(&BuildPatternLockPanel, canvas, "PatternLock");
        panel = root->GetComponent<UIPatternLockController>();
        ASSERT_NE(panel, nullptr);
    }
    // The sink holds a pointer to this fixture, so it has to be replaced before the fixture is
    // destroyed.
    void TearDown() override {
        if (servers) {
            servers->Stop();
        }
        engine::Log::SetSink(previousSink_);
        LoginScreenTest::TearDown();
    }

    // Dots are numbered from 1 while the list starts at 0. A number outside the grid throws
    // instead of yielding a stray position.
    Vector2 Center(int index) const {
        return engine::ui::UiDriver::CenterOf(panel->_allNodes.at(index - 1)->gameObject());
    }
    // Only queues the event; nothing reacts until the next engine step.
    void Push(const InputEvent& e) { events.queue().Push(e); }
    // Presses on the first dot, moves in small steps through the others and
    // (unless told not to) releases on the last, then runs one frame.
    void Draw(const std::vector<int>& path, bool release = true) {
        Vector2 at = Center(path.front());
        Push(InputEvent::MouseMove(at));
        Push(InputEvent::MouseDown(at));
        for (std::size_t i = 1; i < path.size(); ++i) {
            const Vector2 to = Center(path[i]);
            // Eight small moves per leg make the pointer pass over what lies between. From dot 1
            // to dot 3, step 4 lands halfway, on dot 2, and step 8 lands exactly on dot 3.
            for (int step = 1; step <= 8; ++step) {
                Push(InputEvent::MouseMove(at + (to - at) * (static_cast<float>(step) / 8.f)));
            }
            at = to;
        }
        if (release) {
            Push(InputEvent::MouseUp(at));
        }
        engine.Step(0.02f);
    }
    bool PanelShown() const { return panel->gameObject().activeSelf(); }
    std::string Message() const { return panel->_txtMessage->text(); }
    // Takes the same way in as a network packet; the step afterwards lets the client handle it.
    void DeliverPattern(int32_t sub) {
        loginClient->EnqueueReceivedPacket(Payload(Packets::PATTERN, sub));
        engine.Step(0.02f);
    }
    // Closes every open box with OK, as the player would before drawing again.
    void ConfirmBoxes() {
        // Boxes already closing are skipped so none is confirmed twice. The wait afterwards lets
        // them disappear, so later counts start from zero.
        for (UIMessageBox* b : engine::FindObjectsOfType<UIMessageBox>(false)) {
            if (!b->isClosing()) {
                b->OnOkClicked();
            }
        }
        Advance(0.4f);
    }
    std::size_t SelectedDots() const {
        return std::count_if(panel->_allNodes.begin(), panel->_allNodes.end(),
                             [](const auto& n) { return n && n->isSelected(); });
    }
    // Counts every active image, not just pattern lines, so the number means something only next
    // to one taken earlier.
    std::size_t LiveLines() const { return engine::FindObjectsOfType<engine::ui::Image>(false).size(); }

    engine::ui::EventSystem events{engine};
    UIPatternLockController* panel = nullptr;
    std::vector<std::string> logLines;
    std::unique_ptr<testserver::TestServer> servers;

private:
    engine::Log::Sink previousSink_;
};

// --- drawing -------------------------------------------------------------------

struct PathCase {
    const char* name;
    std::vector<int> path;
    std::string pattern;
};

TEST_F(PatternLockTest, PathsThroughTheGridGiveTheDotsInDrawingOrderOnce) {
    // In the third case the legs 1 to 3, 3 to 9 and 9 to 7 cross dots 2, 6 and 8, which join the
    // pattern where they are crossed. In the second, the path ends on dot 2, which is already
    // taken and so is not added again.
    const PathCase cases[] = {
        {"corner walk", {1, 2, 3, 6, 9}, "1,2,3,6,9"},
        {"back over a dot adds nothing", {1, 2, 3, 6, 9, 8, 5, 2}, "1,2,3,6,9,8,5"},
        {"passing over a dot takes it", {1, 3, 9, 7}, "1,2,3,6,9,8,7"},
        {"single tap", {5}, "5"},
        {"diagonal", {7, 5, 3}, "7,5,3"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> drawn;
        // The callback is passed anew for each case, and the list it fills must hold exactly one
        // entry, so a release reports its path once.
        panel->ShowPatternPanel("T", "M", [&](const std::string& p) { drawn.push_back(p); });
        ASSERT_TRUE(PanelShown());
        Draw(c.path);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0], c.pattern);
        // Every release hides the panel and leaves a clean grid behind.
        EXPECT_FALSE(PanelShown());
        EXPECT_TRUE(panel->_selectedNodes.empty());
        EXPECT_TRUE(panel->_spawnedLines.empty());
        EXPECT_FALSE(panel->_currentLine);
        EXPECT_FALSE(panel->CurrentNode);
        EXPECT_EQ(SelectedDots(), 0u);
    }
}

TEST_F(PatternLockTest, SegmentsFollowThePointerAndJoinTheDots) {
    panel->ShowPatternPanel("T", "M", [](const std::string&) {});
    engine.Step(0.02f);
    // Baseline taken with the panel open and no path drawn.
    const std::size_t imagesBefore = LiveLines();
    const Vector2 five = Center(5);
    // Pressed on the middle dot and dragged straight up, between dots.
    Push(InputEvent::MouseMove(five));
    Push(InputEvent::MouseDown(five));
    // Two moves in one frame: the segment must show the last one, with a length of 70 and not 30
    // or 100.
    Push(InputEvent::MouseMove(five + Vector2{0.f, 30.f}));
    Push(InputEvent::MouseMove(five + Vector2{0.f, 70.f}));
    engine.Step(0.02f);
    ASSERT_TRUE(panel->_currentLine);
    // The segment starts at the pressed dot and turns around it: rotation gives the direction, the
    // x size the length and the y size a fixed thickness. Straight up is 90 degrees.
    engine::ui::RectTransform* growing = panel->_currentLine->rectTransform();
    EXPECT_NEAR(growing->rotation(), 90.f, 1e-3f);
    EXPECT_NEAR(growing->sizeDelta().x, 70.f, 1e-3f);
    EXPECT_NEAR(growing->sizeDelta().y, 128.f, 1e-3f);
    const engine::Vector3 start = growing->position();
    EXPECT_NEAR(start.x, five.x, 1e-3f);
    EXPECT_NEAR(start.y, five.y, 1e-3f);

    // Reaching the dot on the right: the finished segment spans the two dots.
    engine::Handle<engine::ui::Image> first = panel->_currentLine;
    // Moves in a straight line from the point 70 above dot 5 to the centre of dot 6.
    for (int step = 1; step <= 8; ++step) {
        Push(InputEvent::MouseMove(five + Vector2{0.f, 70.f} +
                                   (Center(6) - five - Vector2{0.f, 70.f}) *
                                       (static_cast<float>(step) / 8.f)));
    }
    engine.Step(0.02f);
    ASSERT_TRUE(first);
    // On reaching the dot the segment snaps to the line between the two centres, so the detour
    // upwards leaves no trace: the angle is 0 and the length is the distance between the dots.
    EXPECT_NEAR(first->rectTransform()->rotation(), 0.f, 1e-3f);
    EXPECT_NEAR(first->rectTransform()->sizeDelta().x, Center(6).x - five.x, 1e-3f);
    // The finished segment plus the new one that now grows from dot 6.
    ASSERT_EQ(panel->_spawnedLines.size(), 2u);
    EXPECT_FALSE(panel->_currentLine == first);
    EXPECT_EQ(panel->CurrentNode->Index, 6);

    Push(InputEvent::MouseUp(Center(6)));
    engine.Step(0.02f);
    EXPECT_TRUE(panel->_spawnedLines.empty());
    // Shown again: every segment of the last path is gone.
    panel->ShowPatternPanel("T", "M", [](const std::string&) {});
    engine.Step(0.02f);
    // Back to the baseline, so the images themselves were removed and not merely dropped from the
    // panel's list.
    EXPECT_EQ(LiveLines(), imagesBefore);
}

TEST_F(PatternLockTest, SegmentAngleFollowsTheDirection) {
    // Angles are in degrees, counterclockwise from the right, so straight down is -90 and not 270.
    // Two equal points have no direction and must give 0, as must a tiny step to the right.
    struct Case {
        Vector2 to;
        float degrees;
    } const cases[] = {
        {{10.f, 0.f}, 0.f}, {{0.f, 10.f}, 90.f}, {{-10.f, 0.f}, 180.f},   {{0.f, -10.f}, -90.f},
        {{5.f, 5.f}, 45.f}, {{0.f, 0.f}, 0.f},   {{0.000001f, 0.f}, 0.f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(UIPatternLockController::SegmentAngle({0.f, 0.f}, c.to), c.degrees, 1e-3f)
            << c.to.x << "," << c.to.y;
    }
}

// The mouse button is still held when the touch arrives. Dot 2 is already in the path, so the
// touch adds nothing, but lifting it ends the path for both pointers.
TEST_F(PatternLockTest, ASecondFingerNeitherRepeatsADotNorEndsAPathTwice) {
    std::vector<std::string> drawn;
    panel->ShowPatternPanel("T", "M", [&](const std::string& p) { drawn.push_back(p); });
    Draw({1, 2, 3}, false);
    // A second finger lands on a dot of the path and lifts: the path ends once.
    Push(InputEvent::TouchDown(0, Center(2)));
    Push(InputEvent::TouchUp(0, Center(2)));
    engine.Step(0.02f);
    EXPECT_EQ(drawn, (std::vector<std::string>{"1,2,3"}));
    // The mouse letting go afterwards has no path left to end.
    Push(InputEvent::MouseUp(Center(3)));
    engine.Step(0.02f);
    EXPECT_EQ(drawn, (std::vector<std::string>{"1,2,3"}));
}

// The comma keeps dot 12 apart from dots 1 and 2. Counting goes by entries and not by characters:
// an empty string has none, and a lone number counts as one despite having no comma.
TEST_F(PatternLockTest, PatternStringsAndTheirDotCounts) {
    EXPECT_EQ(UIPatternLockController::BuildPattern({}), "");
    EXPECT_EQ(UIPatternLockController::BuildPattern({4}), "4");
    EXPECT_EQ(UIPatternLockController::BuildPattern({1, 12, 3}), "1,12,3");
    const std::pair<const char*, int> counts[] = {{"", 0}, {"5", 1}, {"1,2,3,4", 4}, {"1,2,3,6,9", 5}};
    for (const auto& [pattern, count] : counts) {
        EXPECT_EQ(UIPatternLockController::NodeCount(pattern), count) << pattern;
    }
}

// --- entering and creating -------------------------------------------------------

TEST_F(PatternLockTest, EntryRefusesShortPathsAndAsksAgain) {
    DeliverPattern(static_cast<int32_t>(vnet::PATTERN_OPCODE::REQUEST_PATTERN));
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(panel->_txtTittle->text(), "Enter Pattern");
    EXPECT_EQ(Message(), "Enter your pattern");

    // Four dots is the longest path still refused, one below the five that are accepted further
    // down.
    for (const std::vector<int>& shortPath : {std::vector<int>{5}, std::vector<int>{1, 2, 3, 6}}) {
        Draw(shortPath);
        const auto boxes = OpenBoxes(UIPatternLockController::kTooShort);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Error");
        EXPECT_EQ(boxes[0].type, MessageBoxType::Ok);
        // The release hides the panel, so seeing it here means the entry run opened it again after
        // the error.
        EXPECT_TRUE(PanelShown());
        EXPECT_EQ(panel->_txtTittle->text(), "Enter Pattern");
        // Clears the error, so the next short path is again checked against exactly one box.
        ConfirmBoxes();
    }
    // Five dots leave (no connection here) and the panel stays away.
    Draw({1, 2, 3, 6, 9});
    EXPECT_TRUE(OpenBoxes(UIPatternLockController::kTooShort).empty());
    EXPECT_FALSE(PanelShown());
}

// The draws are p, q, p, p. The first p gives 1 and q sets the count back to 0 without counting as
// a first draw itself, so the next p gives 1 again and the last gives 2.
TEST_F(PatternLockTest, CreationCountsEqualDrawsAndStartsOverOnADifferentOne) {
    const std::vector<int> p{1, 2, 3, 6, 9};
    const std::vector<int> q{7, 8, 9, 6, 3};
    DeliverPattern(static_cast<int32_t>(vnet::PATTERN_OPCODE::CREATE_NEW_PATTERN));
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(panel->_txtTittle->text(), "Create Pattern");
    // Starts with the text shown before the first draw, which makes five entries for four draws.
    std::vector<std::string> counters{Message()};
    for (const auto* draw : {&p, &q, &p, &p}) {
        Draw(*draw);
        ASSERT_TRUE(PanelShown());
        counters.push_back(Message());
    }
    EXPECT_EQ(counters, (std::vector<std::string>{"Valid Pattern Count:0/3", "Valid Pattern Count:1/3",
                                                  "Valid Pattern Count:0/3", "Valid Pattern Count:1/3",
                                                  "Valid Pattern Count:2/3"}));
    EXPECT_TRUE(OpenBoxes().empty());
    // The third equal draw ends the run with nothing shown.
    Draw(p);
    EXPECT_FALSE(PanelShown());
    // The index returns to 0 with the end of the run, so a later request does not carry on from an
    // old count.
    EXPECT_EQ(panel->creationIndex(), 0);
    // A path drawn after the run has nowhere to go.
    EXPECT_FALSE(panel->onPatternDrawn);
}

// A draw that is too short neither counts nor ends the run: after the error, a five-dot path still
// moves the counter from 0 to 1.
TEST_F(PatternLockTest, ShortFirstCreationDrawShowsTheErrorAndStaysAtZero) {
    DeliverPattern(static_cast<int32_t>(vnet::PATTERN_OPCODE::CREATE_NEW_PATTERN));
    Draw({1, 2, 3, 6});
    EXPECT_EQ(OpenBoxes(UIPatternLockController::kTooShort).size(), 1u);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Message(), "Valid Pattern Count:0/3");
    ConfirmBoxes();
    Draw({1, 2, 3, 6, 9});
    EXPECT_EQ(Message(), "Valid Pattern Count:1/3");
    // A new request starts a fresh run.
    DeliverPattern(static_cast<int32_t>(vnet::PATTERN_OPCODE::CREATE_NEW_PATTERN));
    EXPECT_EQ(Message(), "Valid Pattern Count:0/3");
}

TEST_F(PatternLockTest, UnknownOrCutRequestsShowNothing) {
    // A number that matches neither request kind must not open the panel.
    DeliverPattern(7);
    EXPECT_FALSE(PanelShown());
    // Without a sub-opcode the payload is dropped at the handler edge.
    loginClient->EnqueueReceivedPacket(Payload(Packets::PATTERN));
    engine.Step(0.02f);
    EXPECT_FALSE(PanelShown());
}

TEST_F(PatternLockTest, ResetButtonExplainsAndOpensThePanelLinkOnOk) {
    UILoginController::GameURLDatas.PatternResetURL = "https://panel.example.org/pattern";
    // Cancel comes first and must open nothing; OK must then open exactly the configured address.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "ok" : "cancel");
        // The list of opened addresses is emptied on each pass, so the check sees only what this
        // pass opened.
        browser_->Clear();
        panel->ShowPatternPanel("T", "M", [](const std::string&) {});
        engine.Step(0.02f);
        // Clicks through the event system and not by calling the handler, so the button must also
        // be reachable on screen. The step afterwards lets the click arrive.
        engine::ui::UiDriver(events).Click(panel->_btnResetPattern->gameObject());
        engine.Step(0.02f);
        UIMessageBox* box = OpenBox(UIPatternLockController::kResetText);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->_txtTittle->text(), "Info");
        EXPECT_EQ(box->messageBoxType(), MessageBoxType::OkCancel);
        ok ? box->OnOkClicked() : box->OnCancelClicked();
        Advance(0.4f);
        EXPECT_EQ(browser_->Opened(), ok ? std::vector<std::string>{"https://panel.example.org/pattern"}
                                         : std::vector<std::string>{});
    }
}

// --- against the local login server ------------------------------------------------

class PatternLockRoadTest : public PatternLockTest {
protected:
    void StartLoginServer(const std::string& scenario) {
        testserver::TestServerOptions options;
        testserver::TcpRoleOptions login;
        login.name = "login";
        login.scenarioFiles = {std::filesystem::path(VC_SOURCE_DIR) / "testserver" / "scenarios" / scenario};
        options.roles.push_back(std::move(login));
        options.out = [](const std::string&) {};
        servers = std::make_unique<testserver::TestServer>(std::move(options));
        servers->Start();
        LoginClientController::LoginServeRIPAddress = "127.0.0.1";
        LoginClientController::LoginPort = servers->Port("login");
    }
    void LogIn() {
        Type("pattern-player", "pw-for-pattern");
        screen->_btnLogin->Click();
        Advance(2.1f);
    }
    // Each packet holds the sub-opcode and then the pattern text. They are returned in order of
    // arrival, so comparing the whole list also catches an extra or repeated send.
    std::vector<std::pair<int32_t, std::string>> PatternsReceived() const {
        std::vector<std::pair<int32_t, std::string>> out;
        for (const auto& p : servers->Received("login")) {
            if (p.opcode == Packets::PATTERN) {
                vnet::PacketReader r(p.payload, true);
                const int32_t sub = r.ReadInt();
                out.emplace_back(sub, r.ReadString());
            }
        }
        return out;
    }
    // A pattern is a login secret, so no captured log line may contain it. This checks every line
    // gathered since SetUp.
    void ExpectNoLogLineHolds(const std::string& secret) const {
        for (const std::string& line : logLines) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
};

TEST_F(PatternLockRoadTest, EnteredPatternReachesTheServerAfterAWrongTry) {
    StartLoginServer("security_pattern_enter.json");
    LogIn();
    ASSERT_TRUE(PumpUntil([&] { return PanelShown(); }));
    EXPECT_EQ(panel->_txtTittle->text(), "Enter Pattern");

    // Four dots are refused by the client itself. The list of received patterns below holds just
    // the later five-dot path, so this one never reached the server.
    Draw({1, 2, 3, 6});
    EXPECT_EQ(OpenBoxes(UIPatternLockController::kTooShort).size(), 1u);
    ConfirmBoxes();
    ASSERT_TRUE(PanelShown());
    Draw({1, 2, 3, 6, 9});
    // The server list arriving is the sign that the pattern was accepted and the login went on.
    ASSERT_TRUE(PumpUntil([&] { return !screen->serverListElements.empty(); }));
    EXPECT_EQ(PatternsReceived(),
              (std::vector<std::pair<int32_t, std::string>>{
                  {static_cast<int32_t>(vnet::PATTERN_OPCODE::REQUEST_PATTERN), "1,2,3,6,9"}}));
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(ServerListShown());
    ExpectNoLogLineHolds("1,2,3,6,9");
}

TEST_F(PatternLockRoadTest, CreatedPatternIsSentOnceAfterThreeEqualDraws) {
    StartLoginServer("security_pattern_create.json");
    LogIn();
    ASSERT_TRUE(PumpUntil([&] { return PanelShown(); }));
    EXPECT_EQ(Message(), "Valid Pattern Count:0/3");
    // No box needs confirming between the draws, because equal paths only move the counter. After
    // the third the pattern goes out once, under the creation sub-opcode, and not once per draw.
    for (int draw = 0; draw < 3; ++draw) {
        Draw({3, 5, 7, 8, 9});
    }
    ASSERT_TRUE(PumpUntil([&] { return !screen->serverListElements.empty(); }));
    EXPECT_EQ(PatternsReceived(),
              (std::vector<std::pair<int32_t, std::string>>{
                  {static_cast<int32_t>(vnet::PATTERN_OPCODE::CREATE_NEW_PATTERN), "3,5,7,8,9"}}));
    EXPECT_FALSE(PanelShown());
    ExpectNoLogLineHolds("3,5,7,8,9");
}

}  // namespace
}  // namespace game::testing
