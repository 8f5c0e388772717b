/*
 * Drives a ClientController from two sides: tests push payloads straight into its receive queue,
 * or connect it to a loopback server and send real frames. Either way, payloads wait in the queue
 * until engine.Step runs a frame on the test's thread, and Dispatch then handles them.
 * ProbeController overrides Dispatch and the two connection hooks to record what happened, while
 * TableController keeps the table-driven routing. Tests that touch the network must pump frames
 * before they look at the recorded events.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <algorithm>
#include <asio.hpp>
#include <mutex>
#include <vector>

#include "engine/GameObject.h"
#include "net/CompressDecompressController.h"
#include "net/Packets.h"
#include "net/socket/SocketLog.h"
#include "net/tests/LoopbackHelpers.h"
#include "netclient/ClientController.h"
#include "netclient/tests/ControllerFixture.h"

namespace game::testing {
namespace {

// Records the hooks and handled payloads in the order they happen.
class ProbeController : public ClientController {
public:
    // Hooks and packets share this one list, so a test can check the order between them and not
    // just their counts.
    std::vector<std::string> events;
    // Holds the first int of a payload, or -1 when fewer than four bytes follow the opcode, as
    // with the bare frames further down.
    std::vector<int32_t> handled;
    // Runs after the payload has been recorded, so a callback that fails still leaves its payload
    // in both lists.
    std::function<void(vnet::PacketReader&)> onHandle;

protected:
    void ConnectedOnMainThread() override { events.push_back("connected"); }
    void DisconnectedOnMainThread() override { events.push_back("disconnected"); }
    void Dispatch(vnet::PacketReader& reader) override {
        handled.push_back(reader.Remaining() >= 4 ? reader.ReadInt() : -1);
        events.push_back("packet");
        if (onHandle) {
            onHandle(reader);
        }
    }
};

class ClientControllerTest : public ControllerTest {
protected:
    // The game object owns the component and the fixture only refers to it. The base fixture is
    // built before this member, so its engine is already there when the object is created.
    ProbeController& controller = *engine::GameObject::Create("client")->AddComponent<ProbeController>();
};

// Queues 1500 payloads: the first frame takes 1000 and leaves 500, and the second takes the rest.
// The size must be asserted before the loop, which indexes up to 1499.
TEST_F(ClientControllerTest, DrainsAtMostAThousandPerFrameInArrivalOrder) {
    for (int32_t i = 0; i < 1500; ++i) {
        controller.EnqueueReceivedPacket(Payload(42, i));
    }
    engine.Step(0.02f);
    ASSERT_EQ(controller.handled.size(), 1000u);
    EXPECT_EQ(controller.QueuedPackets(), 500u);
    engine.Step(0.02f);
    ASSERT_EQ(controller.handled.size(), 1500u);
    for (int32_t i = 0; i < 1500; ++i) {
        ASSERT_EQ(controller.handled[static_cast<std::size_t>(i)], i);
    }
}

TEST_F(ClientControllerTest, PayloadArrivingDuringADrainWaitsForTheNextFrame) {
    controller.EnqueueReceivedPacket(Payload(42, 1));
    controller.EnqueueReceivedPacket(Payload(42, 2));
    bool added = false;
    // Payload 3 is queued while payload 1 is being handled. The frame still stops after 1 and 2,
    // far below the limit of a thousand, so a drain covers just what was waiting when it began.
    // The flag keeps payloads 2 and 3 from queueing more.
    controller.onHandle = [&](vnet::PacketReader&) {
        if (!added) {
            added = true;
            controller.EnqueueReceivedPacket(Payload(42, 3));
        }
    };
    engine.Step(0.02f);
    EXPECT_EQ(controller.handled, (std::vector<int32_t>{1, 2}));
    engine.Step(0.02f);
    EXPECT_EQ(controller.handled, (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(ClientControllerTest, AHandlerErrorDropsOnlyItsPayload) {
    // Dispatch has already read that int, so this second read fails. The failure comes after the
    // record is made, which is why both payloads still appear in handled.
    controller.onHandle = [](vnet::PacketReader& r) { r.ReadInt(); };  // the payload holds one int only
    controller.EnqueueReceivedPacket(Payload(vnet::Packets::MOVE, 1));
    controller.EnqueueReceivedPacket(Payload(vnet::Packets::MOVE, 2));
    engine::ScopedLogCapture log;
    engine.Step(0.02f);
    EXPECT_EQ(controller.handled, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(controller.QueuedPackets(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "ClientController HandlePacket(PacketReader pkt) -> Opcode = 30 - "));
    // Offset 6 is the two opcode bytes plus the int that was read. The second line names MOVE as
    // the previous opcode, so a payload whose handler failed still counts as the previous one.
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "[MOVE; previous opcode none; offset 6; 0 bytes unread]"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "[MOVE; previous opcode MOVE (30); offset 6; 0 bytes unread]"));
}

// A controller over a small receive table of its own.
constexpr ClientController::ReceiveRow kSmallTable[] = {
    {vnet::Packets::PARTY, ReceiveTarget::UIPartyController_ReceivedPartyPacket},
    {vnet::Packets::POP_UP, ReceiveTarget::UIPopUpController_ReceivedPopupPackets},
};
// Checked at compile time: rows must ascend by opcode without repeats. PARTY (70) before POP_UP
// (740) passes, while 2 before 1 is refused. A row added out of order stops the build.
static_assert(ClientController::IsSortedAndUnique(kSmallTable));
static_assert(!ClientController::IsSortedAndUnique(std::initializer_list<ClientController::ReceiveRow>{
    {2, ReceiveTarget::MOVE}, {1, ReceiveTarget::MOVE}}));

class TableController : public ClientController {
public:
    // The table has static storage, so it stays valid for as long as a controller may refer to it.
    TableController() : ClientController(kSmallTable) {}
};

TEST_F(ClientControllerTest, TheTableRoutesEachOpcodeAndEveryFailureIsOneLine) {
    auto& table = *engine::GameObject::Create("table")->AddComponent<TableController>();
    std::vector<std::string> seen;
    // The receiver stays installed while this token lives, so the token has to last until the
    // frame has run. It is declared after seen, which the callback refers to, and is therefore
    // destroyed first.
    ReceiverToken party = ReceiveTargets::Install(ReceiveTarget::UIPartyController_ReceivedPartyPacket,
                                                  [&](vnet::PacketReader& r) {
                                                      const int32_t sub = r.ReadInt();
                                                      // Both reads come before the record. The payload
                                                      // with 4 fails here at offset 6 (two opcode bytes
                                                      // and one int) and leaves no trace in seen, while
                                                      // the one with 5 gets through.
                                                      r.ReadString();  // a string follows
                                                      seen.push_back("party " + std::to_string(sub));
                                                  });
    LibraryLogCapture library;
    engine::ScopedLogCapture log;
    table.EnqueueReceivedPacket(Payload(vnet::Packets::PARTY, int32_t{4}));   // the string is missing
    table.EnqueueReceivedPacket(Payload(vnet::Packets::POP_UP, int32_t{1}));  // nobody installed it
    table.EnqueueReceivedPacket(Payload(uint16_t{77}, int32_t{1}));           // no row
    table.EnqueueReceivedPacket(Payload(vnet::Packets::PARTY, int32_t{5}, std::string("x")));
    engine.Step(0.02f);

    EXPECT_EQ(seen, (std::vector<std::string>{"party 5"}));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "[PARTY; previous opcode none; offset 6; 0 bytes unread]"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "UIPopUpController.ReceivedPopupPackets is not installed; POP_UP (740) dropped"));
    EXPECT_TRUE(library.Contains("ClientController - Opcode Missing = 77"));
    // Four payloads give two engine lines: the read error and the missing receiver. The unknown
    // opcode is reported through the library's log, and the last payload succeeds.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(ClientControllerTest, WithoutConnectionSendsNothingAndDisconnectDoesNothing) {
    engine::ScopedLogCapture log;
    // The overload taking an opcode and values stays silent without a connection, while the one
    // taking a writer logs an error. The silent call has to come first, because the capture keeps
    // earlier lines.
    controller.SendPacket(1, int32_t{5});
    EXPECT_FALSE(log.Contains("Client Null"));
    vnet::PacketWriter w(1);
    controller.SendPacket(w);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Client Null"));

    controller.Disconnect();
    // A frame runs before the check, so a hook that had merely been postponed would show up here.
    engine.Step(0.02f);
    EXPECT_TRUE(controller.events.empty());
}

TEST_F(ClientControllerTest, FailedConnectReportsFalseAndLeavesNoConnection) {
    // A port nothing listens on: bind one, note it, close it.
    asio::io_context io;
    // Port 0 lets the system pick a free port. The number has to be read while the acceptor is
    // still open, since a closed one has no local endpoint.
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    const int port = acceptor.local_endpoint().port();
    acceptor.close();

    engine::ScopedLogCapture log;
    std::vector<bool> results;
    controller.Connect("127.0.0.1", port, [&](bool ok) { results.push_back(ok); });
    // No frame runs between Connect and this check, so a failed attempt reports its result before
    // Connect returns.
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_FALSE(controller.HasConnection());
    EXPECT_TRUE(log.Contains(fmt::format("Connecting - 127.0.0.1:{}", port)));
    EXPECT_TRUE(log.Contains(fmt::format("Connect state= False - 127.0.0.1:{}", port)));
}

// A small server that accepts and then does what the test says.
class LoopbackPeer {
public:
    LoopbackPeer() : acceptor_(io_, {asio::ip::make_address("127.0.0.1"), 0}) {}
    int Port() const { return acceptor_.local_endpoint().port(); }
    // Blocks until a client is there. The acceptor listens from construction on, so the system can
    // complete a client's connect first, and tests may call Connect and then Accept on the same
    // thread.
    asio::ip::tcp::socket Accept() { return acceptor_.accept(); }

private:
    // Must be declared before the acceptor, which is built on it and has to be destroyed before
    // it.
    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_;
};

void SendFrame(asio::ip::tcp::socket& s, vnet::PacketWriter w) {
    // The write is synchronous, so the temporary array lives until the bytes are handed over. An
    // asynchronous write would need a buffer that outlives this statement.
    asio::write(s, asio::buffer(w.ToArrayP()));
}

TEST_F(ClientControllerTest, ConnectWhileConnectedDoesNothingAndPeerCloseRunsTheHookOnce) {
    LoopbackPeer peer;
    std::vector<bool> results;
    controller.Connect("127.0.0.1", peer.Port(), [&](bool ok) { results.push_back(ok); });
    ASSERT_EQ(results, (std::vector<bool>{true}));
    asio::ip::tcp::socket accepted = peer.Accept();

    controller.Connect("127.0.0.1", peer.Port(), [&](bool ok) { results.push_back(ok); });
    // The second Connect returns without calling its callback, so there is still the one result
    // from the first.
    EXPECT_EQ(results.size(), 1u);

    vnet::PacketWriter w(42);
    w.WriteInt(7);
    SendFrame(accepted, std::move(w));
    accepted.close();

    ASSERT_TRUE(
        PumpUntil([&] { return !controller.events.empty() && controller.events.back() == "disconnected"; }));
    // Extra frames after the hook give a second run of it the chance to appear in the events.
    for (int i = 0; i < 5; ++i) {
        engine.Step(0.02f);
    }
    ASSERT_FALSE(controller.events.empty());
    EXPECT_EQ(controller.events.front(), "connected");
    // The payload sent before the close is handled before the hook; the hook runs once.
    std::vector<std::string> withoutConnected;
    for (const auto& e : controller.events) {
        if (e != "connected") {
            withoutConnected.push_back(e);
        }
    }
    EXPECT_EQ(withoutConnected, (std::vector<std::string>{"packet", "disconnected"}));
    EXPECT_FALSE(controller.HasConnection());
    EXPECT_TRUE(controller.ReceivedAnyPacket());
}

// A hostile server's compressed wrapper of 400,000 bare frames (under 5 KB on
// the wire, 3.2 MB inside) sent again and again: the payloads waiting for the
// main thread stay within the queue's bounds, the connection is dropped with
// one line naming the cause, and nothing of it is left once the hook has run.
TEST_F(ClientControllerTest, AmplifyingWrappersCannotGrowTheReceiveQueueWithoutEnd) {
    // The sink holds its own share of the list, so the list lives as long as the sink does. The
    // mutex lets lines arrive from another thread while the test counts them.
    auto lines = std::make_shared<std::pair<std::mutex, std::vector<std::string>>>();
    const auto previousSink =
        vnet::socketlog::SetLevelSink([lines](vnet::SocketLogLevel, const std::string& l) {
            std::lock_guard lock(lines->first);
            lines->second.push_back(l);
        });
    auto linesWith = [lines](const std::string& fragment) {
        std::lock_guard lock(lines->first);
        return std::count_if(lines->second.begin(), lines->second.end(),
                             [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
    };

    vnet::PacketWriter bare(42);
    const std::vector<uint8_t> one = bare.ToArrayP();
    std::vector<uint8_t> frames;
    frames.reserve(one.size() * 400000);
    for (int i = 0; i < 400000; ++i) {
        frames.insert(frames.end(), one.begin(), one.end());
    }
    const std::vector<uint8_t> gz = vnet::CompressDecompressController::Compress(frames);
    vnet::PacketWriter wrapper(vnet::Packets::UNK_1);
    // The wrapper carries the compressed length as an int and then the compressed bytes.
    wrapper.WriteInt(static_cast<int32_t>(gz.size()));
    wrapper.WriteBytes(gz);
    const std::vector<uint8_t> wire = wrapper.ToArrayP();
    ASSERT_LT(wire.size(), 5000u);

    LoopbackPeer peer;
    controller.Connect("127.0.0.1", peer.Port());
    asio::ip::tcp::socket accepted = peer.Accept();
    asio::error_code ec;
    // The client may drop the connection before all hundred wrappers are out. Passing an error
    // code makes the write report that and end the loop instead of throwing.
    for (int sent = 0; sent < 100 && !ec; ++sent) {
        asio::write(accepted, asio::buffer(wire), ec);
    }
    ASSERT_TRUE(vnet::testing::WaitFor([&] { return linesWith("dropped: receive queue full") == 1; }));
    // The bounds are checked before the pump below lets the hook run. Afterwards both counts are
    // zero, and the check would say nothing about the full queue.
    EXPECT_LE(controller.QueuedPackets(), ClientController::MaxQueuedPackets.load());
    EXPECT_LE(controller.QueuedBytes(), ClientController::MaxQueuedBytes.load());
    EXPECT_EQ(linesWith(" - connection 127.0.0.1:"), 1);

    ASSERT_TRUE(
        PumpUntil([&] { return !controller.events.empty() && controller.events.back() == "disconnected"; }));
    EXPECT_LE(controller.handled.size(), ClientController::MaxQueuedPackets.load());
    EXPECT_LT(controller.handled.size(), 400000u) << "not even the first wrapper was held whole";
    EXPECT_EQ(std::count(controller.events.begin(), controller.events.end(), "disconnected"), 1);
    EXPECT_EQ(controller.QueuedPackets(), 0u);
    EXPECT_EQ(controller.QueuedBytes(), 0u);
    EXPECT_EQ(linesWith(" - connection 127.0.0.1:"), 1) << "one line, never two";
    // The sink is shared by the whole process, so the earlier one is put back for the tests that
    // follow.
    vnet::socketlog::SetLevelSink(previousSink);
}

TEST_F(ClientControllerTest, SentAndHandledPayloadsAreNoticedWithTheirOpcodeAndSize) {
    std::vector<std::string> notices;
    // The observer is static and so not tied to one controller. It refers to the local list, so it
    // has to be cleared before this test returns.
    ClientController::SetPacketObserver([&](const ClientController::PacketNotice& n) {
        notices.push_back(
            fmt::format("{} {} {} {}", n.sent ? "sent" : "handled", n.controller, n.opcode, n.size));
    });
    LoopbackPeer peer;
    controller.Connect("127.0.0.1", peer.Port());
    asio::ip::tcp::socket accepted = peer.Accept();

    controller.SendPacket(12, int32_t{5});
    vnet::PacketWriter w(13);
    w.WriteByte(1);
    controller.SendPacket(w);
    controller.EnqueueReceivedPacket(Payload(42, int32_t{7}));
    engine.Step(0.02f);
    ClientController::SetPacketObserver({});
    controller.SendPacket(12, int32_t{6});  // no observer: nothing noticed

    // Sizes include the two opcode bytes: an int gives 2 + 4 = 6 and a single byte gives 2 + 1 =
    // 3. A received payload is noticed when a frame handles it.
    EXPECT_EQ(notices, (std::vector<std::string>{"sent ClientController 12 6", "sent ClientController 13 3",
                                                 "handled ClientController 42 6"}));
}

TEST_F(ClientControllerTest, PayloadsOfAClosedConnectionAreNotHandledAfterItsHook) {
    LoopbackPeer peer;
    controller.Connect("127.0.0.1", peer.Port());
    asio::ip::tcp::socket accepted = peer.Accept();
    for (int i = 0; i < 3; ++i) {
        vnet::PacketWriter w(42);
        w.WriteInt(i);
        SendFrame(accepted, std::move(w));
    }
    // Waits for the first payload only. The others may be handled, queued or still on the way when
    // Disconnect is called, so the test makes no claim about how many of the three are handled.
    ASSERT_TRUE(PumpUntil([&] { return controller.ReceivedAnyPacket(); }));
    // The client closes; a replacement connection starts at once.
    controller.Disconnect();
    controller.EnqueueReceivedPacket(Payload(42, 99));  // torn down: never handled
    LoopbackPeer second;
    controller.Connect("127.0.0.1", second.Port());
    asio::ip::tcp::socket accepted2 = second.Accept();
    vnet::PacketWriter w(42);
    w.WriteInt(100);
    SendFrame(accepted2, std::move(w));

    ASSERT_TRUE(PumpUntil([&] { return !controller.handled.empty() && controller.handled.back() == 100; }));
    const auto hook = std::find(controller.events.begin(), controller.events.end(), "disconnected");
    ASSERT_NE(hook, controller.events.end());
    // After the old connection's hook only the new connection's payload was handled.
    std::size_t after = 0;
    // Counts packets from the hook onwards. Just the payload with 100 may be there; a late one
    // from the first connection would raise the count to 2.
    for (auto it = hook; it != controller.events.end(); ++it) {
        after += *it == "packet" ? 1 : 0;
    }
    EXPECT_EQ(after, 1u);
    EXPECT_EQ(std::count(controller.handled.begin(), controller.handled.end(), 99), 0);
    // One hook belongs to the first connection. The second is still open here and has not run its
    // own.
    EXPECT_EQ(std::count(controller.events.begin(), controller.events.end(), "disconnected"), 1);
}

}  // namespace
}  // namespace game::testing
