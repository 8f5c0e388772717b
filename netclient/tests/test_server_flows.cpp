// The controllers against the local test servers on loopback.
#include <gtest/gtest.h>

#include <asio.hpp>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>

#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "net/socket/AddressResolver.h"
#include "net/socket/CClient.h"
#include "netclient/LoginClientController.h"
#include "netclient/NetWorker.h"
#include "netclient/tests/GameFixture.h"
#include "testserver/TestServer.h"

namespace game::testing {
namespace {

using vnet::Packets;

// Builds on the source folder given at compile time, so the tests find their scenarios from
// whatever directory they are run in.
std::filesystem::path Scenario(const std::string& name) {
    return std::filesystem::path(VC_SOURCE_DIR) / "testserver" / "scenarios" / name;
}

// Runs one role with one scenario and discards the server's own output. The server is returned
// already started, because callers go straight on to ask it for its port.
std::unique_ptr<testserver::TestServer> StartServer(const std::string& role, const std::string& scenario) {
    testserver::TestServerOptions options;
    testserver::TcpRoleOptions r;
    r.name = role;
    r.scenarioFiles = {Scenario(scenario)};
    options.roles.push_back(std::move(r));
    options.out = [](const std::string&) {};
    auto server = std::make_unique<testserver::TestServer>(std::move(options));
    server->Start();
    return server;
}

// Keeps the order of arrival and any repeats, so tests can tell what came first and how often.
std::vector<uint16_t> OpcodesReceived(const testserver::TestServer& server, const std::string& role) {
    std::vector<uint16_t> out;
    for (const auto& p : server.Received(role)) {
        out.push_back(p.opcode);
    }
    return out;
}

// Gives each login test a fresh controller and short probe time-outs. The settings it changes are
// static members of the controller class and outlive a single test, so TearDown has to put them
// back.
class LoginFlowTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        // Saved because several tests lower the number of probes; without the restore, a later
        // test that counts probes would see the lowered value.
        savedCount_ = LoginClientController::CHALLANGE_COUNT;
        // A silent server costs a probe 200 ms here instead of the 3000 ms that TearDown sets
        // again.
        LoginClientController::ProbeReplyTimeoutMS = 200;
        LoginClientController::ProbeConnectTimeoutMS = 500;
        controller = engine::GameObject::Create("login")->AddComponent<LoginClientController>();
    }
    void TearDown() override {
        LoginClientController::CHALLANGE_COUNT = savedCount_;
        LoginClientController::ProbeReplyTimeoutMS = 3000;
        LoginClientController::ProbeConnectTimeoutMS = 3000;
        ControllerTest::TearDown();
    }
    // Has to run before the connect starts, since the address and port are passed through static
    // members and not as arguments.
    void Target(const testserver::TestServer& server) {
        LoginClientController::LoginServeRIPAddress = "127.0.0.1";
        LoginClientController::LoginPort = server.Port("login");
    }

    // Probes and connects; true once the login connection is open.
    bool Connected() {
        // A list and not a flag: comparing it with exactly one true also fails when the callback
        // reports twice.
        std::vector<bool> results;
        controller->ConnectIfDisconnected([&](bool ok) { results.push_back(ok); });
        return PumpUntil([&] { return !results.empty(); }) && results == std::vector<bool>{true} &&
               controller->HasConnection();
    }

    LoginClientController* controller = nullptr;

private:
    int savedCount_ = 4;
};

TEST_F(LoginFlowTest, ProbeThenEncryptedLoginThenServerListReachesItsHandler) {
    auto server = StartServer("login", "login_server_list.json");
    Target(*server);
    ASSERT_TRUE(Connected());
    EXPECT_TRUE(vnet::CClient::CryptActive.load());
    LoginClientController::Send(Packets::LOGIN, std::string("player"), std::string("not-logged"));

    // The reply is handled in a frame, so the test has to pump frames until the handler has stored
    // the list.
    ASSERT_TRUE(PumpUntil([&] { return !login.serverLists.empty(); }));
    const auto opcodes = OpcodesReceived(*server, "login");
    // The probes send PING_PONG on their own connections before the login connection opens, and
    // more than one may be recorded. Hence only the first and the last opcode are fixed, with at
    // least two in total.
    ASSERT_GE(opcodes.size(), 2u);
    EXPECT_EQ(opcodes.front(), Packets::PING_PONG);
    EXPECT_EQ(opcodes.back(), Packets::LOGIN);
    // The server list payload after its opcode: count 1 and the first entry's id.
    vnet::PacketReader list(login.serverLists[0], false);
    EXPECT_EQ(list.ReadInt(), 1);
    EXPECT_EQ(list.ReadInt(), 1);
    EXPECT_EQ(list.ReadString(), "Local|Local");

    // The server closes after the list: that ends silently.
    ASSERT_TRUE(PumpUntil([&] { return !controller->HasConnection(); }));
    // A few more frames give a late error box the chance to appear before its absence is checked.
    for (int i = 0; i < 3; ++i) {
        engine.Step(0.02f);
    }
    EXPECT_TRUE(dialogs.WithTitle("Error").empty());
}

// Here the login connection opens but the server closes it without having sent anything. In
// contrast to a close after the server list, this must show the error box and tell the login
// screen.
TEST_F(LoginFlowTest, DropBeforeAnyPayloadShowsMinus1010) {
    auto server = StartServer("login", "login_close_silently.json");
    Target(*server);
    controller->ConnectIfDisconnected();
    ASSERT_TRUE(PumpUntil([&] { return !dialogs.WithTitle("Error").empty(); }));
    EXPECT_EQ(dialogs.WithTitle("Error")[0]->message, LoginClientController::kBoxDisconnected);
    EXPECT_EQ(dialogs.WithTitle("Error")[0]->type, static_cast<int32_t>(MessageBoxType::Ok));
    EXPECT_NE(std::find(login.calls.begin(), login.calls.end(), "DisconnectedWithPacketless"),
              login.calls.end());
}

// A server that accepts the probes and never answers them: the probes delay
// the connect but do not prevent it, and the frames go on while they wait
// (the call returns at once, the result comes in a later frame).
TEST_F(LoginFlowTest, SilentProbesDelayTheConnectWhileFramesGoOn) {
    auto server = StartServer("login", "login_probe_silent.json");
    Target(*server);
    engine::ScopedLogCapture log;
    std::vector<bool> results;
    const uint64_t frameBefore = engine::Time::frameCount();
    controller->ConnectIfDisconnected([&](bool ok) { results.push_back(ok); });
    // Checked before any frame is pumped: a result at this point would mean that the call had
    // blocked on the probes.
    EXPECT_TRUE(results.empty()) << "the call waited for the probes";
    EXPECT_TRUE(controller->Connecting());
    ASSERT_TRUE(PumpUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_TRUE(controller->HasConnection());
    EXPECT_FALSE(controller->Connecting());
    EXPECT_GT(engine::Time::frameCount(), frameBefore) << "the result comes in a frame";
    // Each probe that fails leaves one line with this text. The test does not lower
    // CHALLANGE_COUNT, so four probes run, all unanswered, and the connect still succeeds
    // afterwards.
    std::size_t failedProbes = 0;
    for (const auto& l : log.Lines()) {
        failedProbes += l.text.find("-> State:False") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(failedProbes, 4u);
    EXPECT_TRUE(dialogs.WithTitle("Error").empty());
}

// Callers that ask while an attempt is under way wait for it: one probe
// series and one connect, and each caller hears the result once.
TEST_F(LoginFlowTest, CallersDuringAnAttemptShareIt) {
    auto server = StartServer("login", "login_probe_silent.json");
    Target(*server);
    // One probe is enough to keep the attempt open while the second caller arrives, and it makes
    // the expected probe count exactly 1.
    LoginClientController::CHALLANGE_COUNT = 1;
    engine::ScopedLogCapture log;
    std::vector<std::string> results;
    controller->ConnectIfDisconnected([&](bool ok) { results.push_back(ok ? "first" : "first failed"); });
    controller->ConnectIfDisconnected([&](bool ok) { results.push_back(ok ? "second" : "second failed"); });
    ASSERT_TRUE(PumpUntil([&] { return results.size() == 2; }));
    // Also fixes the order: callers are answered in the order in which they asked.
    EXPECT_EQ(results, (std::vector<std::string>{"first", "second"}));
    // No frame is pumped between this call and the check, so the callback must have run inside the
    // call itself.
    controller->ConnectIfDisconnected([&](bool ok) { results.push_back(ok ? "connected" : "failed"); });
    EXPECT_EQ(results.back(), "connected") << "an open connection answers at once";
    std::size_t probes = 0, connects = 0;
    for (const auto& l : log.Lines()) {
        // Searching backwards from position 0 matches only at the start of the line. The two
        // prefixes share "Connecting" and part at the next character, a dot for a probe and a
        // space for the connect, so no line is counted twice.
        probes += l.text.rfind("Connecting...", 0) == 0 ? 1 : 0;
        connects += l.text.rfind("Connecting - ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(probes, 1u);
    EXPECT_EQ(connects, 1u);
}

// The controller goes while its probes wait: nothing is reported to a
// controller that no longer exists, and no connection is left behind.
TEST_F(LoginFlowTest, AControllerDestroyedWhileItsProbesWaitHearsNothing) {
    auto server = StartServer("login", "login_probe_silent.json");
    Target(*server);
    LoginClientController::CHALLANGE_COUNT = 1;
    bool called = false;
    controller->ConnectIfDisconnected([&](bool) { called = true; });
    // Destroyed before any frame has run since the call, so the result cannot have been delivered
    // yet.
    engine::Destroy(&controller->gameObject());
    engine.Step(0.02f);
    // The object is gone after the step above; clearing the pointer keeps the rest of the test
    // from using it.
    controller = nullptr;
    // Waits for the background work to end. The frames that follow would then deliver a leftover
    // result, which makes the check of the flag meaningful.
    NetWorker::WaitAll();
    for (int i = 0; i < 5; ++i) {
        engine.Step(0.02f);
    }
    EXPECT_FALSE(called);
    // The one PING_PONG belongs to the single probe, which was already on its way when the
    // controller went.
    EXPECT_EQ(OpcodesReceived(*server, "login"), (std::vector<uint16_t>{Packets::PING_PONG}))
        << "no connect after the controller went";
}

// Binding to port 0 lets the system choose a free port; closing the acceptor then leaves a port
// number on which nobody listens, so every attempt is refused.
TEST_F(LoginFlowTest, UnreachableServerShowsMinus1012AfterTheProbes) {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    LoginClientController::LoginServeRIPAddress = "127.0.0.1";
    LoginClientController::LoginPort = acceptor.local_endpoint().port();
    acceptor.close();
    LoginClientController::CHALLANGE_COUNT = 2;
    std::vector<bool> results;
    controller->ConnectIfDisconnected([&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(PumpUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, (std::vector<bool>{false}));
    const auto errors = dialogs.WithTitle("Error");
    // Two probes fail and so does the connect, yet the player must see one box and the login
    // screen must get one call.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->message, LoginClientController::kBoxConnectFailed);
    EXPECT_EQ(login.calls, (std::vector<std::string>{"OnConnectionFailed"}));
}

// The probe on the wire, and the name lookup for every address that is not
// numeric, as the connect does (a host name without the letters c, n, i or k
// included).
TEST_F(LoginFlowTest, ProbeSendsPingInTheClearAndSucceedsOnAnyReply) {
    // Switched on deliberately: the expected bytes are the plain ones, so the test shows that a
    // probe ignores the encryption setting.
    vnet::CClient::CryptActive = true;
    for (const std::string host : {"127.0.0.1", "localhost", "LOCALHOST"}) {
        asio::io_context io;
        asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
        const int port = acceptor.local_endpoint().port();
        std::vector<uint8_t> seen(12);
        // TConnect reports its result before it returns and so blocks this thread; the accepting
        // side needs a thread of its own. Reading exactly 12 bytes makes the peer answer only
        // after the whole probe has arrived.
        std::thread peer([&] {
            asio::ip::tcp::socket s = acceptor.accept();
            asio::read(s, asio::buffer(seen));
            // A single byte is not a complete packet, which shows that the probe does not look at
            // what the reply contains.
            const uint8_t reply[] = {1};
            asio::write(s, asio::buffer(reply));
        });
        std::vector<bool> results;
        LoginClientController::TConnect(host, port, [&](bool ok) { results.push_back(ok); });
        peer.join();
        EXPECT_EQ(results, (std::vector<bool>{true})) << host;
        // The markers AA 55 and 55 AA enclose a two-byte length and the payload, low byte first.
        // 06 00 is a length of 6, and FE 01 is 0xFE + 0x100 = 510, the opcode, followed by four
        // zero bytes: 2 + 2 + 6 + 2 = 12.
        EXPECT_EQ(seen, (std::vector<uint8_t>{0xAA, 0x55, 0x06, 0x00, 0xFE, 0x01, 0x00, 0x00, 0x00, 0x00,
                                              0x55, 0xAA}))
            << host;
    }
}

TEST_F(LoginFlowTest, AProbeWhoseNameLookupNeverAnswersFailsWithinItsConnectTimeOut) {
    // The lookup keeps its own copy of the shared future, so it can go on waiting after TConnect
    // has given up on it.
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    const auto previous = vnet::AddressResolver::SetLookup([released](const std::string&, int) {
        released.wait();
        return vnet::AddressResolver::Result{{}, "released"};
    });
    std::vector<bool> results;
    const auto start = std::chrono::steady_clock::now();
    LoginClientController::TConnect("play.example.org", 19100, [&](bool ok) { results.push_back(ok); });
    const auto took = std::chrono::steady_clock::now() - start;
    vnet::AddressResolver::SetLookup(previous);
    // Only now can the blocked lookup finish. TConnect returned earlier, so its failure came from
    // the time-out and not from the lookup's answer.
    release->set_value();
    EXPECT_EQ(results, (std::vector<bool>{false}));
    // The fixture sets this time-out to 500 ms; a shorter time would mean that the probe failed
    // for some other reason.
    EXPECT_GE(took, std::chrono::milliseconds(LoginClientController::ProbeConnectTimeoutMS.load()));
}

TEST_F(LoginFlowTest, LoginRequestGoesOutAsAnEncryptedWrapper) {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    // Succeeds before accept is called, because the system completes connections to a listening
    // socket on its own. That lets client and peer share one thread here.
    controller->Connect("127.0.0.1", acceptor.local_endpoint().port());
    ASSERT_TRUE(controller->HasConnection());
    asio::ip::tcp::socket peer = acceptor.accept();
    LoginClientController::Send(Packets::LOGIN, std::string("player"), std::string("secret"));
    uint8_t head[6] = {};
    asio::read(peer, asio::buffer(head));
    EXPECT_EQ(head[0], 0xAA);
    EXPECT_EQ(head[1], 0x55);
    // The opcode follows the two marker bytes and the two length bytes, low byte first. It must be
    // that of the wrapper and not LOGIN, which would mean that name and password had gone out in
    // the clear.
    EXPECT_EQ(static_cast<uint16_t>(head[4] | (head[5] << 8)), Packets::UNK_2);
}

TEST_F(LoginFlowTest, ALoginHandlerErrorIsCaughtAtTheEdge) {
    engine::ScopedLogCapture log;
    LibraryLogCapture library;
    // Three payloads for one frame: a MESSAGE_BOX that ends too early for its handler, a server
    // list that is in order, and an opcode without a row. The list must still arrive although the
    // packet before it failed.
    for (auto payload : {Payload(Packets::MESSAGE_BOX, std::string("t")),
                         Payload(Packets::SERVER_LIST_NEW, int32_t{0}), Payload(77)}) {
        controller->EnqueueReceivedPacket(payload);
    }
    engine.Step(0.02f);
    EXPECT_TRUE(log.Contains("LoginClientController HandlePacket(PacketReader pkt) -> Opcode = 15000 - "));
    EXPECT_EQ(login.serverLists.size(), 1u);
    EXPECT_TRUE(library.Contains("LoginClientController - Opcode Missing = 77"));
}

// Works on the game connection directly, without the probes and the login server that come before
// it in play.
class GameFlowTest : public GameFixture {
protected:
    void ConnectAndLogin(testserver::TestServer& server) {
        vnet::CClient::CryptActive = true;
        std::vector<bool> results;
        game->Connect("127.0.0.1", server.Port("game"), [&](bool ok) { results.push_back(ok); });
        // No frame is pumped before this check, so Connect must have answered within the call. A
        // fatal failure leaves only this helper and not the test that called it; the test then
        // fails at its own wait.
        ASSERT_EQ(results, (std::vector<bool>{true}));
        GameClientController::Send(Packets::LOGIN, std::string("login-key-1234"), std::string("1.0.7"));
    }
};

TEST_F(GameFlowTest, LoginWithKeyAndVersionThenNationAndCharacterInfosReachTheirHandlers) {
    auto server = StartServer("game", "game_character_select.json");
    ConnectAndLogin(*server);
    ASSERT_TRUE(PumpUntil([&] { return !login.characterInfos.empty(); }));
    EXPECT_EQ(login.gameServerConnected, (std::vector<bool>{true}));
    EXPECT_EQ(login.nation, 1);
    // The handler stored the payload without its opcode, hence false; the server records whole
    // payloads, so the reader further down gets true and can be asked for the opcode.
    vnet::PacketReader infos(login.characterInfos[0], false);
    EXPECT_EQ(infos.ReadInt(), 1);
    EXPECT_EQ(infos.ReadString(), "Hero");

    const auto received = server->Received("game");
    ASSERT_EQ(received.size(), 1u);
    vnet::PacketReader sent(received[0].payload, true);
    EXPECT_EQ(sent.Opcode(), Packets::LOGIN);
    EXPECT_EQ(sent.ReadString(), "login-key-1234");
    EXPECT_EQ(sent.ReadString(), "1.0.7");
}

TEST_F(GameFlowTest, UnknownAndTruncatedPayloadsAreDroppedAndTheNextIsHandled) {
    auto server = StartServer("game", "game_bad_payloads.json");
    // Both captures start before the connection opens, so that no message about the bad payloads
    // is missed.
    LibraryLogCapture library;
    engine::ScopedLogCapture log;
    ConnectAndLogin(*server);
    // The login reply serves as the end mark: once it has been handled, the bad payloads have been
    // through the controller and the logs can be checked.
    ASSERT_TRUE(PumpUntil([&] { return !login.gameServerConnected.empty(); }));
    EXPECT_TRUE(library.Contains("GameClientController - Opcode Missing = 999"));
    EXPECT_TRUE(log.Contains("HandlePacket(PacketReader pkt) -> Opcode = 10 - "));
    // 0xFF is the value from before any nation select; a handler that stored a half-read packet
    // would have replaced it.
    EXPECT_EQ(login.nation, 0xFF);  // the truncated nation select changed nothing
}

TEST_F(GameFlowTest, LoginQueueBoxFollowsTheQueueAndClosesOnceLoggedIn) {
    auto server = StartServer("game", "game_login_queue.json");
    ConnectAndLogin(*server);
    ASSERT_TRUE(PumpUntil([&] { return !login.gameServerConnected.empty(); }));
    const auto boxes = dialogs.WithTitle("Login Queue");
    // One box in total means that each new queue position rewrites the box already there. Its text
    // ends with the last position, 11, and it is still listed after closing, so it can be
    // inspected.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0]->message.ends_with("Oyuna Giriş Sıranız : 11"));
    EXPECT_FALSE(boxes[0]->open);
    EXPECT_TRUE(game->HasConnection());
}

TEST_F(GameFlowTest, LosingTheConnectionAtCharacterSelectReturnsToTheLoginPanel) {
    auto server = StartServer("game", "game_drop_at_select.json");
    int returned = 0;
    login.onGameServerDisconnected = [&] { ++returned; };
    ConnectAndLogin(*server);
    ASSERT_TRUE(PumpUntil([&] { return returned > 0; }));
    // Further frames would show a second notification, which the exact count below rules out.
    for (int i = 0; i < 3; ++i) {
        engine.Step(0.02f);
    }
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(login.nation, 1);  // handled before the disconnect
    // The question about logging in again belongs to a loss in the world; at character select
    // there must be neither that box nor a quit.
    EXPECT_TRUE(dialogs.WithTitle("Disconnect").empty());
    EXPECT_EQ(quits.load(), 0);
}

TEST_F(GameFlowTest, LosingTheConnectionInTheWorldAsksAndQuitsAfter300RealSeconds) {
    auto server = StartServer("game", "game_drop_in_world.json");
    // The world's part of GAME_START, as the local player does it.
    ReceiverToken gameStart = ReceiveTargets::Install(
        ReceiveTarget::GAME_START, [this](vnet::PacketReader& r) { inWorld = r.ReadInt() == 1; });
    int leftVoice = 0;
    Subscription lost(WorldEvents::OnConnectionLostInWorld(), [&] { ++leftVoice; });
    ConnectAndLogin(*server);
    ASSERT_TRUE(PumpUntil([&] { return !login.gameServerConnected.empty(); }));
    // The server's answer to this sets inWorld through the handler installed above. The drop that
    // follows is therefore treated as a loss in the world and not as one at character select.
    GameClientController::Send(Packets::GAME_START, int32_t{1});
    ASSERT_TRUE(PumpUntil([&] { return !dialogs.WithTitle("Disconnect").empty(); }));
    EXPECT_TRUE(inWorld);
    const auto* box = dialogs.WithTitle("Disconnect")[0];
    EXPECT_EQ(box->message, "Do You Want To Re-Login");
    EXPECT_EQ(box->type, static_cast<int32_t>(MessageBoxType::OkCancel));
    EXPECT_TRUE(box->raycastOnly);
    EXPECT_EQ(leftVoice, 1);
    EXPECT_TRUE(engine::Application::screenMaySleep());

    // Real time: a paused game does not hold the quit back.
    engine::Time::SetTimeScale(0.0f);
    // Together with the short frames since the box appeared, 299 steps of one second stay below
    // 300 seconds, so nothing may quit yet.
    for (int i = 0; i < 299; ++i) {
        engine.Step(1.0f);
    }
    EXPECT_EQ(quits.load(), 0);
    engine.Step(1.0f);
    // The step before reaches the limit; this short frame carries the time past it and leaves room
    // for the quit to be carried out.
    engine.Step(0.02f);
    EXPECT_EQ(quits.load(), 1);
}

}  // namespace
}  // namespace game::testing
