// The e-mail verification window: its three pages as the game server opens
// and answers it, the local checks of address and code, and a whole
// verification against the local game server.
#include <string>
#include <vector>

#include "account/security/UIEmailVerifyController.h"
#include "account/tests/test_login_fixture.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/UiDriver.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "testserver/TestServer.h"

namespace game::testing {
namespace {

using vnet::EMAIL_VERIFY_OPCODES;
using vnet::Packets;

constexpr int32_t kShow = static_cast<int32_t>(EMAIL_VERIFY_OPCODES::SHOW);
constexpr int32_t kSendCode = static_cast<int32_t>(EMAIL_VERIFY_OPCODES::SEND_CODE);
constexpr int32_t kVerify = static_cast<int32_t>(EMAIL_VERIFY_OPCODES::VERYFY_CODE);

class EmailVerifyTest : public LoginScreenTest {
protected:
    void SetUp() override {
        engine::ui::Screen::SetSize(1920.f, 1080.f);
        LoginScreenTest::SetUp();
        previousSink_ = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
        engine::GameObject* canvas = engine::GameObject::Create("GameCanvas");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>()->SetSortingOrder(100);
        engine::GameObject* root =
            engine::Templates::Instantiate(&BuildEmailVerifyWindow, canvas, "EmailVerify");
        window = root->GetComponent<UIEmailVerifyController>();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        if (gameClient != nullptr) {
            gameClient->Disconnect();
        }
        if (servers) {
            servers->Stop();
        }
        engine::Log::SetSink(previousSink_);
        LoginScreenTest::TearDown();
    }

    template <class... V>
    void Deliver(const V&... values) {
        gameClient->EnqueueReceivedPacket(Payload(Packets::EMAIL_VERIFY, values...));
        engine.Step(0.02f);
    }
    bool Shown() const { return window->gameObject().activeSelf(); }
    bool EmailPage() const { return window->_emailPage->activeSelf(); }
    bool CodePage() const { return window->_verifyPage->activeSelf(); }
    bool Processing() const { return window->_processPage->activeSelf(); }
    void Press(engine::ui::Button* button) {
        engine::ui::UiDriver(events).Click(button->gameObject());
        engine.Step(0.02f);
    }
    void TypeInto(engine::ui::InputField* field, const std::string& text) {
        engine::ui::UiDriver driver(events);
        driver.Click(field->gameObject());
        engine.Step(0.02f);
        driver.Type(text);
        engine.Step(0.02f);
    }
    void ConfirmBoxes() {
        for (UIMessageBox* b : engine::FindObjectsOfType<UIMessageBox>(false)) {
            if (!b->isClosing()) {
                b->OnOkClicked();
            }
        }
        Advance(0.4f);
    }

    void StartGameServer(const std::string& scenario) {
        testserver::TestServerOptions options;
        testserver::TcpRoleOptions game;
        game.name = "game";
        game.scenarioFiles = {std::filesystem::path(VC_SOURCE_DIR) / "testserver" / "scenarios" / scenario};
        options.roles.push_back(std::move(game));
        options.out = [](const std::string&) {};
        servers = std::make_unique<testserver::TestServer>(std::move(options));
        servers->Start();
        bool connected = false;
        gameClient->Connect("127.0.0.1", servers->Port("game"), [&](bool ok) { connected = ok; });
        ASSERT_TRUE(connected);
    }
    std::vector<std::pair<int32_t, std::string>> RequestsReceived() const {
        std::vector<std::pair<int32_t, std::string>> out;
        for (const auto& p : servers->Received("game")) {
            if (p.opcode == Packets::EMAIL_VERIFY) {
                vnet::PacketReader r(p.payload, true);
                const int32_t sub = r.ReadInt();
                out.emplace_back(sub, r.ReadString());
            }
        }
        return out;
    }

    engine::ui::EventSystem events{engine};
    UIEmailVerifyController* window = nullptr;
    std::vector<std::string> logLines;
    std::unique_ptr<testserver::TestServer> servers;

private:
    engine::Log::Sink previousSink_;
};

TEST_F(EmailVerifyTest, ShowOpensTheAddressPageEditableOrWithTheRegisteredAddress) {
    struct Case {
        const char* name;
        bool needsAddress;
        std::string address;
        std::string shown;
        bool readOnly;
    } const cases[] = {
        {"new address", true, "ignored@example.org", "", false},
        {"registered address", false, "player@example.org", "player@example.org", true},
        {"asked again for a new one", true, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leftovers of an earlier round must not survive the opening.
        window->_inpVerifyCode->SetText("1234");
        window->_processPage->SetActive(true);
        Deliver(kShow, c.needsAddress, c.address);
        EXPECT_TRUE(Shown());
        EXPECT_TRUE(EmailPage());
        EXPECT_FALSE(CodePage());
        EXPECT_FALSE(Processing());
        EXPECT_EQ(window->_inpEmail->text(), c.shown);
        EXPECT_EQ(window->_inpEmail->readOnly, c.readOnly);
        EXPECT_EQ(window->_inpVerifyCode->text(), "");
    }
}

TEST_F(EmailVerifyTest, AddressesAreCheckedBeforeAnythingIsSent) {
    struct Case {
        std::string address;
        bool accepted;
    } const cases[] = {
        {"player@example", false}, {"player.example.org", false}, {"", false}, {"player@example.org", true},
        {"a@b.c", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        Deliver(kShow, true, std::string());
        window->_inpEmail->SetText(c.address);
        Press(window->_btnSendCode.get());
        EXPECT_EQ(OpenBoxes(UIEmailVerifyController::kBadAddress).size(), c.accepted ? 0u : 1u);
        EXPECT_EQ(Processing(), c.accepted);
        EXPECT_TRUE(EmailPage());
        ConfirmBoxes();
    }
}

TEST_F(EmailVerifyTest, CodesNeedFourCharacters) {
    struct Case {
        std::string code;
        bool accepted;
    } const cases[] = {
        {"", false},
        {"123", false},
        {"1234", true},
        {"ABCDEFGH", true},
        // Counted in characters, not bytes.
        {"çö", false},
        {"çöğü", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(UIEmailVerifyController::IsAcceptableCode(c.code), c.accepted);
    }
    Deliver(kShow, true, std::string());
    Deliver(kSendCode, true);
    window->_inpVerifyCode->SetText("123");
    Press(window->_btnVerifyCode.get());
    const auto boxes = OpenBoxes(UIEmailVerifyController::kBadCode);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Error");
    EXPECT_FALSE(Processing());
    ConfirmBoxes();
    window->_inpVerifyCode->SetText("1234");
    Press(window->_btnVerifyCode.get());
    EXPECT_TRUE(Processing());
    EXPECT_TRUE(CodePage());
}

TEST_F(EmailVerifyTest, RepliesMoveThePagesOnlyWhenPositive) {
    struct Case {
        const char* name;
        int32_t sub;
        bool flag;
        bool shown;
        bool emailPage;
        bool codePage;
    } const cases[] = {
        {"code not mailed", kSendCode, false, true, true, false},
        {"code mailed", kSendCode, true, true, false, true},
        {"code wrong", kVerify, false, true, true, false},
        {"verified", kVerify, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deliver(kShow, true, std::string());
        window->_processPage->SetActive(true);
        Deliver(c.sub, c.flag);
        EXPECT_FALSE(Processing());
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(EmailPage(), c.emailPage);
        EXPECT_EQ(CodePage(), c.codePage);
    }
}

TEST_F(EmailVerifyTest, UnknownOrCutRepliesLeaveTheWindowUsable) {
    Deliver(kShow, false, std::string("player@example.org"));
    window->_processPage->SetActive(true);
    Deliver(int32_t{9});
    EXPECT_FALSE(Processing());
    EXPECT_TRUE(EmailPage());
    // A SHOW without its fields changes nothing.
    Deliver(kShow);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(window->_inpEmail->text(), "player@example.org");
}

TEST_F(EmailVerifyTest, CloseHidesTheWindowEvenWhileProcessing) {
    Deliver(kShow, true, std::string());
    window->_inpEmail->SetText("player@example.org");
    Press(window->_btnSendCode.get());
    ASSERT_TRUE(Processing());
    Press(window->_btnClose.get());
    EXPECT_FALSE(Shown());
}

TEST_F(EmailVerifyTest, AddressIsVerifiedAgainstTheGameServer) {
    StartGameServer("security_email_verify.json");
    ASSERT_TRUE(PumpUntil([&] { return Shown(); }));
    TypeInto(window->_inpEmail.get(), "player@example.org");
    Press(window->_btnSendCode.get());
    ASSERT_TRUE(PumpUntil([&] { return CodePage(); }));
    EXPECT_FALSE(Processing());
    TypeInto(window->_inpVerifyCode.get(), "4821");
    Press(window->_btnVerifyCode.get());
    ASSERT_TRUE(PumpUntil([&] { return !Shown(); }));
    EXPECT_EQ(RequestsReceived(), (std::vector<std::pair<int32_t, std::string>>{
                                      {kSendCode, "player@example.org"}, {kVerify, "4821"}}));
    for (const std::string& line : logLines) {
        EXPECT_EQ(line.find("4821"), std::string::npos) << line;
    }
}

TEST_F(EmailVerifyTest, RegisteredAddressGetsANewCodeAndAWrongCodeKeepsTheCodePage) {
    StartGameServer("security_email_refused.json");
    ASSERT_TRUE(PumpUntil([&] { return Shown(); }));
    EXPECT_EQ(window->_inpEmail->text(), "player@example.org");
    // Read-only: typing does not change it.
    TypeInto(window->_inpEmail.get(), "x");
    EXPECT_EQ(window->_inpEmail->text(), "player@example.org");
    Press(window->_btnSendCode.get());
    ASSERT_TRUE(PumpUntil([&] { return CodePage(); }));
    TypeInto(window->_inpVerifyCode.get(), "0000");
    Press(window->_btnVerifyCode.get());
    ASSERT_TRUE(PumpUntil([&] { return RequestsReceived().size() == 2 && !Processing(); }));
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(CodePage());
    EXPECT_EQ(RequestsReceived(), (std::vector<std::pair<int32_t, std::string>>{
                                      {kSendCode, "player@example.org"}, {kVerify, "0000"}}));
}

}  // namespace
}  // namespace game::testing
