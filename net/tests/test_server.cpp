/*
 * Drives the server, its connections and its senders over real loopback sockets, and checks
 * batching, worker choice and pooling without a network. In a typical socket test a client
 * connects, the test waits until the server lists the connection under its number, and then frames
 * are sent and compared on the other side. Work finishes on other threads, so states are polled
 * with WaitFor and received payloads are gathered under a mutex. The settings on SendPacketThread
 * and CClient are static and shared by the whole process, so a test that changes one has to put it
 * back.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <set>
#include <thread>

#include "LoopbackHelpers.h"
#include "net/CompressDecompressController.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "net/server/AsyncEventArgsPool.h"
#include "net/server/CServer.h"
#include "net/server/SendPacketThread.h"
#include "net/server/SendThreadController.h"
#include "net/server/SendThreadNew.h"
#include "net/socket/CClient.h"

using namespace vnet;
using namespace vnet::testing;
using namespace std::chrono_literals;

namespace {

// Builds the expected bytes of a whole frame with filler fields. Framing adds 8 bytes: header,
// length, opcode and footer at 2 each, so 4 field bytes give a frame of 12.
Bytes Frame(uint16_t opcode, std::size_t fieldBytes) {
    PacketWriter pw(opcode);
    pw.WriteBytes(Bytes(fieldBytes, 0x5A));
    return pw.ToArrayP();
}

// Low byte first. There is no bounds check, so the caller must make sure that at + 1 is still
// inside the buffer.
uint16_t U16(const Bytes& b, std::size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// Reads one frame from a raw peer; empty on close.
Bytes ReadFrame(tcp::socket& s) {
    Bytes head = ReadExactly(s, 4);
    if (head.empty()) {
        return {};
    }
    // The length counts opcode and fields but not the footer, hence the 2 extra bytes. For a frame
    // with 4 field bytes it is 6, so 8 more bytes are read and 12 returned.
    Bytes rest = ReadExactly(s, U16(head, 2) + 2u);
    head.insert(head.end(), rest.begin(), rest.end());
    return head;
}

// Each test gets its own server, which is not yet listening, so a test can set periods and
// switches before it calls Start.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedQueueMs_ = SendPacketThread::SendQueueMS;
        SendPacketThread::SendQueueMS = 5;
    }
    void TearDown() override {
        // The server is stopped before the shared settings go back. This also runs for tests that
        // never started it or already stopped it, so Stop must accept both.
        server.Stop();
        SendPacketThread::SendQueueMS = savedQueueMs_;
        SendPacketThread::CompressPacketActive = false;
    }
    // Port 0 lets the system pick a free port, which the tests then learn from LocalPort.
    void Start() { server.StartServer(0, 16); }
    // Being listed is not enough, the connection must also report itself connected. The result is
    // null if the wait gives up, so callers assert on it before use.
    std::shared_ptr<CSocket> WaitForConnection(int64_t id) {
        std::shared_ptr<CSocket> s;
        WaitFor([&] {
            auto all = server.ActiveSockets();
            auto it = all.find(id);
            if (it != all.end() && it->second->IsConnected()) {
                s = it->second;
            }
            return s != nullptr;
        });
        return s;
    }

    LogCapture logs;
    CServer<CSocket> server;
    int savedQueueMs_ = 50;
};

// Clients connect one at a time, each awaited before the next, so clients[i] surely has number i.
// After number 1 leaves, the next client gets 3 and the gap remains.
TEST_F(ServerTest, NumbersConnectionsFromZeroAndNeverReusesThem) {
    Start();
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(std::make_unique<RawClient>(server.LocalPort()));
        ASSERT_TRUE(WaitForConnection(i));
    }
    EXPECT_EQ(server.ActiveCount(), 3u);
    clients[1].reset();
    ASSERT_TRUE(WaitFor([&] { return server.ActiveCount() == 2; }));
    EXPECT_TRUE(WaitFor([&] { return logs.Contains("1 Disconnected"); }));
    clients.push_back(std::make_unique<RawClient>(server.LocalPort()));
    ASSERT_TRUE(WaitForConnection(3));
    const auto all = server.ActiveSockets();
    EXPECT_EQ(all.count(1), 0u);
    EXPECT_EQ(all.count(3), 1u);
    EXPECT_TRUE(logs.Contains("Server Started With CSocket"));
    EXPECT_TRUE(logs.Contains("New Socket Accepted 2"));
}

TEST_F(ServerTest, ProbeFrameArrivesEachPeriod) {
    server.SetCheckPeriod(30ms);
    Start();
    RawClient c(server.LocalPort());
    const Bytes probe{0xAA, 0x55, 0x02, 0x00, 0xB4, 0xF3, 0x55, 0xAA};
    EXPECT_EQ(CServerBase::ConnectionCheck(), probe);
    // Three reads of exactly 8 bytes must each equal the probe, so an otherwise idle connection
    // carries nothing else in between.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c.Read(8), probe) << "probe " << i;
    }
}

// A very short period makes probes fall among 200 data packets of 508 bytes each. A probe written
// into the middle of a batch would shift the bytes, and the header or footer check would fail.
TEST_F(ServerTest, ProbeNeverLandsInsideABatch) {
    server.SetCheckPeriod(2ms);
    Start();
    RawClient c(server.LocalPort());
    auto conn = WaitForConnection(0);
    ASSERT_TRUE(conn);
    for (int i = 0; i < 200; ++i) {
        PacketWriter pw(100);
        // The fill byte is the packet's number, which fits since 199 is the highest. It can be
        // read back at offset 6, right after header, length and opcode.
        pw.WriteBytes(Bytes(500, static_cast<uint8_t>(i)));
        conn->Send(pw);
    }
    int data = 0;
    // Only data packets are counted. The number of probes depends on timing, so they are checked
    // for valid framing and otherwise passed over.
    while (data < 200) {
        const Bytes f = ReadFrame(c.Socket());
        ASSERT_FALSE(f.empty());
        ASSERT_EQ(U16(f, 0), Packet::Header);
        ASSERT_EQ(U16(f, f.size() - 2), Packet::Footer);
        const uint16_t op = U16(f, 4);
        ASSERT_TRUE(op == 100 || op == CServerBase::kConnectionCheckOpcode) << op;
        if (op == 100) {
            EXPECT_EQ(f[6], static_cast<uint8_t>(data)) << "packets keep their order";
            ++data;
        }
    }
}

class RefuseFirst : public CServer<CSocket> {
public:
    // The counter is raised before the comparison: the first call sees 1 and refuses, the second
    // sees 2 and accepts, as do all later ones.
    bool CanAcceptSocket(asio::ip::tcp::socket&) override { return ++seen > 1; }
    std::atomic<int> seen{0};
};

TEST_F(ServerTest, RefusedSocketIsClosedAndAcceptingGoesOn) {
    RefuseFirst refusing;
    refusing.StartServer(0, 16);
    RawClient first(refusing.LocalPort());
    EXPECT_TRUE(first.WaitClosed());
    RawClient second(refusing.LocalPort());
    ASSERT_TRUE(WaitFor([&] { return refusing.ActiveCount() == 1; }));
    EXPECT_EQ(refusing.ActiveSockets().begin()->first, 0) << "a refused socket takes no number";
    EXPECT_TRUE(WaitFor([&] { return refusing.PendingAccepts() == 1; }));
    // The wait above succeeds the moment the count is 1. The pause gives a surplus accept time to
    // show up before the count is checked again.
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(refusing.PendingAccepts(), 1) << "exactly one accept stays pending";
    // TearDown stops only the fixture's own server, so this one is stopped here.
    refusing.Stop();
}

// The listening socket of this process bound to `port`, found among its descriptors.
int ListeningDescriptor(uint16_t port) {
    // Tries descriptor numbers one by one. Those that are closed or are not sockets make
    // getsockname fail and are skipped.
    for (int fd = 0; fd < 4096; ++fd) {
        sockaddr_in addr{};
        socklen_t len = sizeof addr;
        int listening = 0;
        socklen_t optLen = sizeof listening;
        // Accepted connections share the listener's local port, so the port alone does not
        // identify it. SO_ACCEPTCONN is set only on a socket that is listening.
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0 && addr.sin_family == AF_INET &&
            ntohs(addr.sin_port) == port &&
            ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &optLen) == 0 && listening) {
            return fd;
        }
    }
    return -1;
}

// An accept that fails (here: the listening socket was shut down under the
// server, so every accept fails until it listens again) is retried after a
// growing pause instead of spinning or stopping, and the clients that come
// after it are served.
TEST_F(ServerTest, AFailedAcceptBacksOffAndTheListenerServesTheNextClients) {
    // A port given by number stays the socket's own through the shutdown (one
    // picked by the system would be let go and a new one picked on listening).
    // Another process may take the port in the moment between; pick again then.
    bool started = false;
    for (int attempt = 0; attempt < 20 && !started; ++attempt) {
        uint16_t port = 0;
        {
            // The listener only finds out a free port number. It is closed at the end of this
            // block, so that StartServer can bind the same port.
            RawListener free;
            port = free.Port();
        }
        try {
            // A bind that fails throws, which leaves started false and sends the loop to another
            // port, for at most 20 tries.
            server.StartServer(port, 16);
            started = true;
        } catch (const std::system_error&) {
        }
    }
    ASSERT_TRUE(started) << "no free port to listen on";
    const int fd = ListeningDescriptor(server.LocalPort());
    ASSERT_GE(fd, 0);
    // On Linux this makes accepts on the listening socket fail while the descriptor stays open, so
    // it can be made to listen again later.
    ASSERT_EQ(::shutdown(fd, SHUT_RD), 0);
    // Three failures prove that retries continue, where a single one would also fit a loop that
    // gave up.
    ASSERT_TRUE(WaitFor([&] { return logs.Count("Accept failed") >= 3; }));
    EXPECT_TRUE(logs.Contains("retrying in "));
    // Only the socket is revived here. The server is not restarted, so its own next retry has to
    // pick up the waiting clients.
    ASSERT_EQ(::listen(fd, 16), 0);

    RawClient first(server.LocalPort());
    ASSERT_TRUE(WaitForConnection(0));
    RawClient second(server.LocalPort());
    ASSERT_TRUE(WaitForConnection(1));
    // A loop without a pause would have failed thousands of times by now.
    EXPECT_LT(logs.Count("Accept failed"), 20u);
    // The next accept is begun just after the connection is listed.
    EXPECT_TRUE(WaitFor([&] { return server.PendingAccepts() == 1; }));
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(server.PendingAccepts(), 1) << "exactly one accept stays pending";
    PacketWriter pw(5);
    server.SendAll(pw);
    // The packet has no fields, so the whole frame can be compared with Frame(5, 0).
    EXPECT_EQ(ReadFrame(first.Socket()), Frame(5, 0));
    EXPECT_EQ(ReadFrame(second.Socket()), Frame(5, 0));
}

TEST_F(ServerTest, SendAllReachesEveryConnection) {
    Start();
    PacketWriter nobody(5);
    server.SendAll(nobody);  // no connection: nothing happens
    RawClient a(server.LocalPort()), b(server.LocalPort());
    // Both connections must be listed before the send, because SendAll reaches just those present
    // when it is called.
    ASSERT_TRUE(WaitForConnection(0) && WaitForConnection(1));
    PacketWriter pw(5);
    pw.WriteInt(42);
    server.SendAll(pw);
    const Bytes expected = Frame(5, 0);
    for (RawClient* c : {&a, &b}) {
        const Bytes f = ReadFrame(c->Socket());
        // 8 bytes of framing plus the 4-byte integer.
        ASSERT_EQ(f.size(), 12u);
        EXPECT_EQ(U16(f, 4), 5);
    }
}

TEST_F(ServerTest, ServerReceivesPlainAndEncryptedPayloads) {
    Start();
    std::mutex m;
    std::vector<Bytes> got;
    auto client = std::make_shared<CClient>();
    ASSERT_TRUE(client->Connect("127.0.0.1", server.LocalPort()));
    auto conn = WaitForConnection(0);
    ASSERT_TRUE(conn);
    // Subscribed before the client sends anything, so the first payload cannot arrive without a
    // handler.
    conn->OnPacketHandle.Subscribe([&](PacketReader& r) {
        std::lock_guard lock(m);
        got.push_back(r.GetAllBytes());
    });
    PacketWriter plain(1);
    plain.WriteInt(7);
    client->Send(plain);
    // The switch is static, so it is on only around this one send. The test relies on Send
    // choosing the encrypted form before it returns.
    CClient::CryptActive = true;
    PacketWriter secret(2);
    secret.WriteInt(8);
    client->Send(secret);
    CClient::CryptActive = false;
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard lock(m);
        return got.size() == 2;
    }));
    EXPECT_EQ(got[0], plain.ToArray());
    // The payload is 6 bytes, an opcode and an integer. Encryption fills it up to 16 with zeros
    // that stay after decryption, so just the first 6 are compared.
    EXPECT_EQ(Bytes(got[1].begin(), got[1].begin() + 6), secret.ToArray());
    client->Disconnect();
}

TEST_F(ServerTest, ServerSendsReachAClientInOrderWithCompression) {
    SendPacketThread::CompressPacketActive = true;
    Start();
    auto client = std::make_shared<CClient>();
    std::mutex m;
    std::vector<Bytes> got;
    // Subscribed before Connect, so no early packet is missed.
    client->OnPacketHandle.Subscribe([&](PacketReader& r) {
        std::lock_guard lock(m);
        got.push_back(r.GetAllBytes());
    });
    ASSERT_TRUE(client->Connect("127.0.0.1", server.LocalPort()));
    auto conn = WaitForConnection(0);
    ASSERT_TRUE(conn);
    // Opcode and size both follow from i, so a lost, swapped or cut packet shows up by its index.
    // The frames grow from 8 to 307 bytes, and the receiver must get the original payloads whether
    // or not a batch was compressed.
    for (int i = 0; i < 300; ++i) {
        PacketWriter pw(static_cast<uint16_t>(1000 + i));
        pw.WriteBytes(Bytes(static_cast<std::size_t>(i), 0x33));
        conn->Send(pw);
    }
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard lock(m);
        return got.size() == 300;
    }));
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(U16(got[i], 0), 1000 + i);
        ASSERT_EQ(got[i].size(), 2u + i);
    }
    client->Disconnect();
}

// A batch of 300 bytes goes out as it is and one of 301 is bundled, seen from the opcode on the
// wire.
TEST_F(ServerTest, CompressionBoundaryOnTheWire) {
    SendPacketThread::CompressPacketActive = true;
    Start();
    RawClient c(server.LocalPort());
    auto conn = WaitForConnection(0);
    ASSERT_TRUE(conn);
    struct Case {
        std::size_t frameBytes;
        bool bundled;
    };
    for (const Case& k : {Case{300, false}, Case{301, true}}) {
        SCOPED_TRACE(k.frameBytes);
        PacketWriter pw(77);
        // Framing takes 8 bytes, so the 300-byte frame has 292 bytes of fields.
        pw.WriteBytes(Bytes(k.frameBytes - 8, 0x01));
        ASSERT_EQ(pw.ToArrayP().size(), k.frameBytes);
        conn->Send(pw);
        // Each frame is read before the next is sent. Queued together, the two could form one
        // batch of 601 bytes and be bundled as a whole.
        const Bytes f = ReadFrame(c.Socket());
        ASSERT_FALSE(f.empty());
        EXPECT_EQ(U16(f, 4), k.bundled ? Packets::UNK_1 : 77);
    }
}

TEST_F(ServerTest, StopEndsConnectionsAndListening) {
    Start();
    // Noted while the server still listens, because the late client needs the number after the
    // stop.
    const uint16_t port = server.LocalPort();
    RawClient c(port);
    ASSERT_TRUE(WaitForConnection(0));
    server.Stop();
    EXPECT_FALSE(server.Running());
    EXPECT_TRUE(c.WaitClosed());
    auto late = std::make_shared<CClient>();
    EXPECT_FALSE(late->Connect("127.0.0.1", port));
    server.Stop();  // twice is harmless
}

TEST_F(ServerTest, ConnectionTakesPoolObjectsAndGivesThemBack) {
    Start();
    auto* receive = CSocket::ReceivePool();
    auto* send = CSocket::NewSendPool();
    // The free counts are a baseline, so no connection may be holding a pool object when they are
    // taken.
    ASSERT_TRUE(WaitFor([&] { return server.ActiveCount() == 0; }));
    const std::size_t freeReceive = receive->CurrentCount();
    const std::size_t freeSend = send->CurrentCount();
    // Zero free objects would make the subtraction below wrap around, since the counts are
    // unsigned.
    ASSERT_GT(freeReceive, 0u);
    ASSERT_GT(freeSend, 0u);
    {
        // The inner block limits the client's life. Leaving it closes the connection, which has to
        // release both objects.
        RawClient c(server.LocalPort());
        ASSERT_TRUE(WaitForConnection(0));
        EXPECT_EQ(receive->CurrentCount(), freeReceive - 1);
        EXPECT_EQ(send->CurrentCount(), freeSend - 1);
    }
    ASSERT_TRUE(WaitFor([&] { return server.ActiveCount() == 0; }));
    // A connection may leave the list while operations on it are still finishing, so the return to
    // the pools is polled for separately.
    EXPECT_TRUE(WaitFor([&] {
        return receive->CurrentCount() == freeReceive && send->CurrentCount() == freeSend;
    })) << "both objects return once nothing is pending on them";
}

TEST_F(ServerTest, PeerThatStopsReadingIsDroppedAtTheSendDeadline) {
    Start();
    RawClient c(server.LocalPort());
    auto conn = WaitForConnection(0);
    ASSERT_TRUE(conn);
    const int saved = SendPacketThread::SendTimeoutMS;
    SendPacketThread::SendTimeoutMS = 200;
    // The client never reads: once the kernel buffers are full a write stays
    // pending, and its deadline ends the connection.
    for (int i = 0; i < 2000 && conn->IsConnected(); ++i) {
        // Up to 2000 frames of 60008 bytes, about 120 MB, are offered, far more than the kernel
        // buffers hold. The loop ends early once the connection drops.
        conn->DirectSend(Frame(9, 60000));
        if (i % 50 == 0) {
            std::this_thread::sleep_for(1ms);
        }
    }
    // A non-fatal check, so that the shared timeout below is restored even if the connection was
    // not dropped.
    EXPECT_TRUE(WaitFor([&] { return conn->IsDisconnected(); }));
    SendPacketThread::SendTimeoutMS = saved;
    // Either limit may be hit first, the deadline of the pending write or the size of the waiting
    // queue, and both are valid endings.
    EXPECT_TRUE(logs.Contains("send did not finish in time") || logs.Contains("write queue full"));
}

TEST_F(ServerTest, PooledPerConnectionSenderSendsItsQueue) {
    Start();
    RawClient c(server.LocalPort());
    auto conn = WaitForConnection(0);
    ASSERT_TRUE(conn);
    // A sender that went back to the pool must serve again once given a connection.
    auto first = SendPacketThreadPool::GetSendPacketThread();
    SendPacketThreadPool::ReturnToPool(first);
    auto sender = SendPacketThreadPool::GetSendPacketThread();
    sender->SetSocket(conn);
    for (int i = 0; i < 3; ++i) {
        sender->AddBytes(Frame(static_cast<uint16_t>(60 + i), 4));
    }
    // The three frames must come out in the order they were added, with opcodes 60, 61 and 62.
    for (int i = 0; i < 3; ++i) {
        const Bytes f = ReadFrame(c.Socket());
        ASSERT_FALSE(f.empty());
        EXPECT_EQ(U16(f, 4), 60 + i);
    }
    SendPacketThreadPool::ReturnToPool(sender);
    EXPECT_EQ(sender->WaitingPacketCounts(), 0u);
}

// --- batching rules, without sockets ---

TEST(SendBatch, WholePacketsUpToTheSizeLimit) {
    struct Case {
        std::vector<std::size_t> queued;
        std::size_t batchBytes;
        std::size_t left;
    };
    // Filling goes on while the batch is below 20000 bytes and never splits a packet. 15000 + 8000
    // gives 23000 and leaves the 100 queued. 19999 is still below, so one more 10 is taken and the
    // total is 20009.
    const Case cases[] = {
        {{15000, 8000, 100}, 23000, 1},  // passes the limit by less than one packet
        {{20000, 10}, 20000, 1},        {{19999, 10, 10}, 20009, 1}, {{100, 100}, 200, 0}, {{}, 0, 0},
    };
    for (const Case& c : cases) {
        std::deque<Bytes> queue;
        for (std::size_t n : c.queued) {
            queue.emplace_back(n, 0x01);
        }
        Bytes total;
        // The source hands over the next packet, or returns false when none is left, which ends
        // the batch early.
        SendPacketThread::FillBatch(total, [&](Bytes& f) {
            if (queue.empty()) {
                return false;
            }
            f = std::move(queue.front());
            queue.pop_front();
            return true;
        });
        EXPECT_EQ(total.size(), c.batchBytes);
        EXPECT_EQ(queue.size(), c.left);
    }
}

TEST(SendBatch, CompressionOnlyAboveThreeHundredBytesAndWhenItFits) {
    struct Case {
        bool active;
        std::size_t bytes;
        bool random;
        bool bundled;
    };
    const Case cases[] = {
        {true, 300, false, false},
        {true, 301, false, true},
        {false, 5000, false, false},
        {true, 70000, true, false},  // incompressible: the bundle would not fit one frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        SendPacketThread::CompressPacketActive = c.active;
        Bytes total(c.bytes, 0x07);
        if (c.random) {
            // A fixed seed gives the same bytes on each run. They are taken from the middle of the
            // state, because the low bits of such a generator repeat quickly.
            uint32_t x = 12345;
            for (auto& b : total) {
                x = x * 1103515245 + 12345;
                b = static_cast<uint8_t>(x >> 16);
            }
        }
        // Copied first, because MakeBatch leaves its argument empty in each of these cases.
        const Bytes original = total;
        const Bytes batch = SendPacketThread::MakeBatch(total);
        EXPECT_TRUE(total.empty());
        if (c.bundled) {
            // The smallest possible bundle: 10 bytes up to the compressed data plus the 2-byte
            // footer.
            ASSERT_GE(batch.size(), 12u);
            EXPECT_EQ(U16(batch, 4), Packets::UNK_1);
            // The compressed size is a little-endian integer after header, length and opcode. The
            // data starts at offset 10, and unpacking n bytes from there must give the original
            // batch.
            const int32_t n = batch[6] | (batch[7] << 8) | (batch[8] << 16) | (batch[9] << 24);
            EXPECT_EQ(
                CompressDecompressController::Decompress(Bytes(batch.begin() + 10, batch.begin() + 10 + n)),
                original);
        } else {
            EXPECT_EQ(batch, original);
        }
    }
    // No fixture restores the switch for this test, so it is turned off here for those that
    // follow.
    SendPacketThread::CompressPacketActive = false;
}

// Mode 1 takes the running number modulo the worker count, so 3 and 4 wrap to workers 0 and 1.
// Modes 2 and 0 ignore the number and take the lowest count: {3, 1, 2} gives index 1.
TEST(SendThreadChoice, RoundRobinOrFewestConnections) {
    const std::vector<std::size_t> three(3, 0);
    std::vector<std::size_t> picked;
    for (uint64_t n = 0; n < 5; ++n) {
        picked.push_back(SendThreadNew::Choose(n, 1, three));
    }
    EXPECT_EQ(picked, (std::vector<std::size_t>{0, 1, 2, 0, 1}));
    EXPECT_EQ(SendThreadNew::Choose(0, 2, {3, 1, 2}), 1u);
    EXPECT_EQ(SendThreadNew::Choose(7, 0, {2, 1, 1}), 1u) << "the first of equals";
}

TEST(EventArgsPool, GrowsOnDemandAndIgnoresDoubleReturns) {
    AsyncEventArgsPool pool(2, 64);
    EXPECT_EQ(pool.CurrentCount(), 2u);
    auto a = pool.GetEventArgs();
    auto b = pool.GetEventArgs();
    auto c = pool.GetEventArgs();  // empty: made on demand
    // The total also includes the two objects made at construction, so it goes from 2 to 3 here.
    EXPECT_EQ(pool.TotalIncreasedCount(), 3);
    EXPECT_EQ(c->Buffer.size(), 64u);
    pool.ReturnToPool(a);
    // The repeated return must not add a second entry, or the same object could be handed to two
    // users at once. With b and c still out, the free count is 1.
    pool.ReturnToPool(a);
    EXPECT_EQ(pool.CurrentCount(), 1u);
    EXPECT_EQ(pool.GetEventArgs(), a) << "the last returned is handed out first";
}

}  // namespace

namespace {

TEST(SendThreadControllerTest, ActionsOfOneConnectionRunInOrderOnOneWorker) {
    auto& controller = vnet::SendThreadController::Instance();
    vnet::CSocket early;
    // Without workers an action is refused, not stored. This holds only while nothing else in the
    // process has started the shared controller.
    EXPECT_FALSE(controller.AddAction(early, [] {})) << "no workers yet";
    controller.StartSendThreads(3);
    EXPECT_EQ(controller.ThreadCount(), 3);

    std::mutex m;
    std::map<int64_t, std::vector<int>> order;
    std::map<int64_t, std::set<std::thread::id>> threads;
    std::atomic<int> done{0};
    std::vector<std::unique_ptr<vnet::CSocket>> sockets;
    for (int64_t id = 0; id < 4; ++id) {
        sockets.push_back(std::make_unique<vnet::CSocket>());
        // The number decides the worker: with 3 workers, numbers 0 to 3 map to 0, 1, 2 and 0.
        sockets.back()->SetSocketID(id);
    }
    for (int i = 0; i < 20; ++i) {
        for (auto& s : sockets) {
            const int64_t id = s->SocketID();
            // The id and the round are copied, since both loop variables have moved on or ended by
            // the time a worker runs the action.
            ASSERT_TRUE(controller.AddAction(*s, [&, id, i] {
                std::lock_guard lock(m);
                order[id].push_back(i);
                threads[id].insert(std::this_thread::get_id());
                ++done;
            }));
        }
    }
    // 20 rounds over 4 connections make 80. The counter is raised last in each action, so at 80
    // all entries are in the maps.
    ASSERT_TRUE(WaitFor([&] { return done == 80; }));
    controller.StopSendThreads();
    for (int64_t id = 0; id < 4; ++id) {
        EXPECT_EQ(order[id].size(), 20u);
        // A size of 20 together with sorted rounds means that the connection's actions ran in the
        // order they were added.
        EXPECT_TRUE(std::is_sorted(order[id].begin(), order[id].end()));
        EXPECT_EQ(threads[id].size(), 1u);
    }
    EXPECT_EQ(threads[0], threads[3]) << "connection numbers 0 and 3 share worker 0 of 3";
    EXPECT_NE(threads[0], threads[1]);
}

}  // namespace
