/*
 * Drives CClient over loopback against a raw listener and checks what it raises, sends and logs. A
 * recorder collects payloads, errors and disconnects from the connection's threads under one
 * mutex, and the tests poll it until the expected state is reached. From the peer's end the tests
 * write hand-built frames, read back the client's bytes or close the socket. Static limits and
 * time-outs are changed for the length of a test and then put back. The tests at the end bind
 * handler tables and need no socket.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <atomic>
#include <functional>
#include <optional>
#include <set>
#include <thread>

#include "LoopbackHelpers.h"
#include "net/CompressDecompressController.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "net/server/SendPacketThread.h"
#include "net/socket/CClient.h"
#include "net/socket/ReceivePacketMethods.h"

using namespace vnet;
using namespace vnet::testing;
using namespace std::chrono_literals;

namespace {

// What a connection raised, recorded from its threads.
struct Recorder {
    // The lambdas hold a bare pointer to this recorder, so it has to outlive the last event of the
    // connection it is attached to. That is why tests wait for the disconnect count before a
    // recorder goes out of scope.
    void Attach(CSocket& s) {
        s.OnPacketHandle.Subscribe([this](PacketReader& r) {
            std::lock_guard lock(mutex);
            // The disconnect is expected to be the last event, so a payload or error that comes
            // after it is flagged.
            if (disconnected) {
                raisedAfterDisconnect = true;
            }
            payloads.push_back(r.GetAllBytes());
        });
        s.OnDisconnected.Subscribe([this](const CSocket::Ptr&) {
            std::lock_guard lock(mutex);
            disconnected = true;
            ++disconnects;
        });
        s.OnSocketErrorLog.Subscribe([this](const std::string& m) {
            std::lock_guard lock(mutex);
            if (disconnected) {
                raisedAfterDisconnect = true;
            }
            errors.push_back(m);
        });
    }
    // The accessors take the lock because events arrive on other threads while the test polls.
    std::size_t Count() {
        std::lock_guard lock(mutex);
        return payloads.size();
    }
    int Disconnects() {
        std::lock_guard lock(mutex);
        return disconnects;
    }
    bool HasError(const std::string& fragment) {
        std::lock_guard lock(mutex);
        for (const auto& e : errors) {
            if (e.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::mutex mutex;
    std::vector<Bytes> payloads;
    std::vector<std::string> errors;
    int disconnects = 0;
    bool disconnected = false;
    bool raisedAfterDisconnect = false;
};

// Builds an unframed payload of six bytes, the opcode and then the value, both little-endian:
// Payload(1, 5) is 01 00 05 00 00 00.
Bytes Payload(uint16_t opcode, int32_t value) {
    PacketWriter pw(opcode);
    pw.WriteInt(value);
    return pw.ToArray();
}

class ClientTest : public ::testing::Test {
protected:
    void SetUp() override { CClient::CryptActive = false; }
    void TearDown() override {
        CClient::CryptActive = false;
        // A client that never connected is skipped: its Disconnect raises nothing, and the wait
        // below would run for its full two seconds.
        if (client && (client->IsConnected() || client->IsDisconnected())) {
            client->Disconnect();
            // The recorder's own count is set inside the last handler that can run.
            if (recorderAttached_) {
                WaitFor([&] { return rec.Disconnects() == 1; }, 2s);
            } else {
                WaitFor([&] { return client->IsDisconnected(); }, 2s);
                // With no recorder there is no count to wait for, so a short pause leaves time for
                // handlers that are still finishing.
                std::this_thread::sleep_for(2ms);
            }
        }
    }
    void ConnectClient() {
        client = std::make_shared<CClient>();
        rec.Attach(*client);
        recorderAttached_ = true;
        ASSERT_TRUE(client->Connect("127.0.0.1", listener.Port()));
        // Connect can return before Accept is called, because the kernel completes the handshake
        // for a listening socket. One thread can therefore set up both ends.
        peer = std::make_unique<tcp::socket>(listener.Accept());
    }

    // A fresh client connected to the listener with `r` attached, or null; the
    // listener's end of it in `peerEnd`.
    std::shared_ptr<CClient> ConnectRecorded(Recorder& r, std::optional<tcp::socket>& peerEnd) {
        auto cl = std::make_shared<CClient>();
        r.Attach(*cl);
        if (!cl->Connect("127.0.0.1", listener.Port())) {
            // Returns null and does not assert, since gtest's ASSERT macros need a function that
            // returns void. Callers assert on the pointer.
            return nullptr;
        }
        peerEnd.emplace(listener.Accept());
        return cl;
    }

    // Declared first and so destroyed last: lines written while the client and the listener go
    // away are still captured.
    LogCapture logs;
    RawListener listener;
    std::shared_ptr<CClient> client;
    std::unique_ptr<tcp::socket> peer;
    Recorder rec;
    bool recorderAttached_ = false;
};

TEST_F(ClientTest, FramesSplitAtEveryByteArriveWhole) {
    ConnectClient();
    // A plain frame, an encrypted one and a bundle of two, as one stream.
    const Bytes inner = Payload(78, 2);
    const Bytes cipher = CompressDecompressController::Encrypt(inner, 424242);
    // The encrypted wrapper carries the key, the cipher's length and the cipher of a bare payload.
    // The compressed wrapper below carries a length and then the compressed bytes of whole frames,
    // each with its own header and footer.
    PacketWriter enc(Packets::UNK_2);
    enc.WriteInt(424242);
    enc.WriteInt(static_cast<int32_t>(cipher.size()));
    enc.WriteBytes(cipher);
    Bytes bundled = Packet::Frame(Payload(79, 3));
    const Bytes second = Packet::Frame(Payload(80, 4));
    bundled.insert(bundled.end(), second.begin(), second.end());
    const Bytes gz = CompressDecompressController::Compress(bundled);
    PacketWriter bundle(Packets::UNK_1);
    bundle.WriteInt(static_cast<int32_t>(gz.size()));
    bundle.WriteBytes(gz);
    Bytes stream = Packet::Frame(Payload(77, 1));
    for (const Bytes& f : {enc.ToArrayP(), bundle.ToArrayP()}) {
        stream.insert(stream.end(), f.begin(), f.end());
    }
    const std::vector<uint16_t> opcodes{77, 78, 79, 80};

    // The whole stream is sent once per cut position, from after the first byte to before the
    // last, so wrappers, lengths and footers are each split somewhere.
    for (std::size_t cut = 1; cut < stream.size(); ++cut) {
        asio::write(*peer, asio::buffer(stream.data(), cut));
        // The pause gives the client a chance to read the first part alone. If both parts arrive
        // together the result must be the same.
        std::this_thread::sleep_for(1ms);
        asio::write(*peer, asio::buffer(stream.data() + cut, stream.size() - cut));
    }
    // Each pass delivers four payloads, so a stream of 100 bytes would give 99 * 4 = 396.
    const std::size_t expected = (stream.size() - 1) * opcodes.size();
    ASSERT_TRUE(WaitFor([&] { return rec.Count() == expected; }));
    std::lock_guard lock(rec.mutex);
    for (std::size_t i = 0; i < rec.payloads.size(); ++i) {
        const Bytes& p = rec.payloads[i];
        // A lower bound, because a payload that was encrypted may come back longer than the six
        // bytes put in.
        ASSERT_GE(p.size(), 6u);
        // Payloads must come in stream order: number 5 has 5 % 4 = 1, so it carries opcode 78 and
        // value 2.
        EXPECT_EQ(p[0] | (p[1] << 8), opcodes[i % 4]) << "payload " << i;
        EXPECT_EQ(p[2], static_cast<uint8_t>(i % 4 + 1)) << "payload " << i;
    }
}

TEST_F(ClientTest, PlainSendPutsTheFrameOnTheWire) {
    ConnectClient();
    PacketWriter pw(1);
    pw.WriteInt(5);
    client->Send(pw);
    // Header AA 55, length 6, six payload bytes, footer 55 AA: 2 + 2 + 6 + 2 = 12. The length
    // counts the payload alone, not the framing.
    EXPECT_EQ(ReadExactly(*peer, 12),
              (Bytes{0xAA, 0x55, 0x06, 0x00, 0x01, 0x00, 0x05, 0x00, 0x00, 0x00, 0x55, 0xAA}));
}

TEST_F(ClientTest, EncryptedSendWrapsEachPayloadUnderAFreshKey) {
    ConnectClient();
    CClient::CryptActive = true;
    std::set<int32_t> keys;
    for (int i = 0; i < 8; ++i) {
        PacketWriter pw(1);
        pw.WriteInt(5);
        client->Send(pw);
        // The wrapped payload is 2 opcode bytes, 4 of key, 4 of cipher length and 16 of cipher,
        // which makes 26, or 0x1A in the length field. The 6 framing bytes bring it to 32.
        const Bytes wire = ReadExactly(*peer, 32);
        ASSERT_EQ(wire.size(), 32u);
        EXPECT_EQ(Bytes(wire.begin(), wire.begin() + 6), (Bytes{0xAA, 0x55, 0x1A, 0x00, 0xE0, 0x79}));
        EXPECT_EQ(Bytes(wire.begin() + 10, wire.begin() + 14), (Bytes{0x10, 0x00, 0x00, 0x00}));
        EXPECT_EQ(Bytes(wire.end() - 2, wire.end()), (Bytes{0x55, 0xAA}));
        const int32_t key = wire[6] | (wire[7] << 8) | (wire[8] << 16) | (wire[9] << 24);
        EXPECT_GE(key, 100000);
        EXPECT_LT(key, 999999);
        keys.insert(key);
        const Bytes plain =
            CompressDecompressController::Decrypt(Bytes(wire.begin() + 14, wire.end() - 2), key);
        // Six plain bytes became 16 cipher bytes, so just the first six of the decrypted result
        // are compared.
        EXPECT_EQ(Bytes(plain.begin(), plain.begin() + 6), Payload(1, 5));
    }
    // Two sends may draw the same key by chance, so the test asks for more than one distinct key
    // and not for eight.
    EXPECT_GT(keys.size(), 1u);
}

TEST_F(ClientTest, SendWithoutAConnectionDoesNothing) {
    client = std::make_shared<CClient>();
    rec.Attach(*client);
    PacketWriter pw(1);
    client->Send(pw);
    client->Send(uint16_t{2}, int32_t{3});
    client->Disconnect();
    EXPECT_EQ(rec.Disconnects(), 0);
    EXPECT_TRUE(rec.errors.empty());
}

TEST_F(ClientTest, SendAfterTeardownDoesNothing) {
    ConnectClient();
    client->Disconnect();
    ASSERT_TRUE(WaitFor([&] { return rec.Disconnects() == 1; }));
    PacketWriter pw(1);
    pw.WriteInt(5);
    client->Send(pw);
    client->DirectSend(pw);
    Bytes b(16);
    asio::error_code ec;
    const std::size_t n = peer->read_some(asio::buffer(b), ec);
    // End of stream with no bytes read shows that neither send reached the wire. A frame sent
    // before the close would be read first, and n would not be zero.
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(ec, asio::error::eof);
    EXPECT_EQ(rec.Disconnects(), 1);
}

TEST_F(ClientTest, PeerCloseTearsDownOnceWithTheLengthMessage) {
    ConnectClient();
    peer->close();
    ASSERT_TRUE(WaitFor([&] { return rec.Disconnects() == 1; }));
    // The text is matched exactly as the connection writes it, spelling included.
    EXPECT_TRUE(rec.HasError("BeginReceive error : Lenght:0"));
    EXPECT_FALSE(client->IsConnected());
    // Leaves time for a second disconnect to show up before the count is checked again.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(rec.Disconnects(), 1);
}

TEST_F(ClientTest, ReceiveErrorsDisconnectWithoutErrorSubscribers) {
    client = std::make_shared<CClient>();
    std::atomic<int> disconnects{0};
    client->OnDisconnected.Subscribe([&](const CSocket::Ptr&) { ++disconnects; });
    ASSERT_TRUE(client->Connect("127.0.0.1", listener.Port()));
    tcp::socket p = listener.Accept();
    // Four bytes are no complete frame, yet the reversed header is enough to end the connection.
    // The peer socket stays open, so the teardown cannot come from a close on that side.
    asio::write(p, asio::buffer(Bytes{0x55, 0xAA, 0x00, 0x00}));
    EXPECT_TRUE(WaitFor([&] { return disconnects == 1; }));
}

TEST_F(ClientTest, DamagedStreamsEndTheConnectionWithALine) {
    struct Case {
        const char* name;
        Bytes stream;
        const char* error;
        std::size_t delivered;
    };
    Bytes badFooter = Packet::Frame(Payload(1, 1));
    badFooter.back() = 0;
    const Bytes good = Packet::Frame(Payload(1, 1));
    Bytes shortPayload = good;
    // Appends a well-framed payload of one byte, too short for a two-byte opcode. The good frame
    // before it must still be delivered, hence the count of 1 in its case.
    shortPayload.insert(shortPayload.end(), {0xAA, 0x55, 0x01, 0x00, 0x07, 0x55, 0xAA});
    const Case cases[] = {
        {"reversed header", {0x55, 0xAA, 0x02, 0x00, 0x01, 0x00, 0x55, 0xAA}, "bad frame header", 0},
        {"damaged footer", badFooter, "bad frame footer", 0},
        {"one-byte payload", shortPayload, "BeginReceive error : Exception:", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        std::optional<tcp::socket> p;
        auto cl = ConnectRecorded(r, p);
        ASSERT_TRUE(cl);
        asio::write(*p, asio::buffer(c.stream));
        ASSERT_TRUE(WaitFor([&] { return r.Disconnects() == 1; }));
        EXPECT_TRUE(r.HasError(c.error));
        EXPECT_EQ(r.Count(), c.delivered);
        EXPECT_FALSE(r.raisedAfterDisconnect);
    }
    EXPECT_TRUE(logs.Contains("bad frame header"));
}

// However a connection ends, its teardown writes one line with the peer and
// the cause, and tells who closed it.
TEST_F(ClientTest, EveryEndOfAConnectionWritesOneLineWithThePeerAndTheCause) {
    using Side = CSocket::CloseSide;
    struct Case {
        const char* name;
        std::function<void(CClient&, tcp::socket&)> end;
        Side side;
        const char* line;
    };
    auto write = [](const Bytes& bytes) {
        // The returned function keeps its own copy of the bytes, because the temporary passed in
        // is gone by the time the case runs.
        return [bytes](CClient&, tcp::socket& p) { asio::write(p, asio::buffer(bytes)); };
    };
    PacketWriter oddCipher(Packets::UNK_2);
    oddCipher.WriteInt(123456);
    // The stated length matches the 15 bytes that follow, so the frame itself is sound and the
    // failure has to come from unwrapping.
    oddCipher.WriteInt(15);
    oddCipher.WriteBytes(Bytes(15, 0x33));
    Bytes tinyFrames;
    // 5000 frames of 8 bytes inflate to 40000 bytes, four times the limit set below. Being all
    // alike they compress well, so it is the released bytes that pass the limit and not those on
    // the wire.
    for (int i = 0; i < 5000; ++i) {
        const Bytes f = Packet::Frame(Bytes{0x07, 0x00});
        tinyFrames.insert(tinyFrames.end(), f.begin(), f.end());
    }
    const Bytes gz = CompressDecompressController::Compress(tinyFrames);
    PacketWriter amplifying(Packets::UNK_1);
    amplifying.WriteInt(static_cast<int32_t>(gz.size()));
    amplifying.WriteBytes(gz);
    Bytes wireFlood;
    // 94 payload bytes and 6 of framing make 100 per frame, so 130 frames put 13000 bytes on the
    // wire against a limit of 10000.
    for (int i = 0; i < 130; ++i) {
        const Bytes f = Packet::Frame(Bytes(94, 0x01));
        wireFlood.insert(wireFlood.end(), f.begin(), f.end());
    }
    const Case cases[] = {
        {"this side", [](CClient& c, tcp::socket&) { c.Disconnect(); }, Side::Local, "closed by this side"},
        {"the peer", [](CClient&, tcp::socket& p) { p.close(); }, Side::Peer, "closed by the peer"},
        {"bad header", write({0x55, 0xAA, 0x02, 0x00, 0x01, 0x00, 0x55, 0xAA}), Side::Fault,
         "dropped: bad frame header"},
        {"cipher size", write(Packet::Frame(oddCipher.ToArray())), Side::Fault, "dropped: bad packet: "},
        {"flood on the wire", write(wireFlood), Side::Fault, "dropped: flood limit passed"},
        {"amplifying wrapper", write(Packet::Frame(amplifying.ToArray())), Side::Fault,
         "of them released by compressed wrappers"},
    };
    const uint64_t savedDisc = CSocket::DisconnectReceivedBytesCount;
    // Set before the loop connects its clients, as a connection has to start with the lowered
    // limit.
    CSocket::DisconnectReceivedBytesCount = 10000;
    const std::string peer = "127.0.0.1:" + std::to_string(listener.Port());
    std::size_t lines = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        std::optional<tcp::socket> p;
        auto cl = ConnectRecorded(r, p);
        ASSERT_TRUE(cl);
        EXPECT_EQ(cl->Cause().side, Side::None);
        c.end(*cl, *p);
        ASSERT_TRUE(WaitFor([&] { return r.Disconnects() == 1; }));
        EXPECT_EQ(cl->Cause().side, c.side);
        // The cases share one listener and so one peer address, which makes the count run on:
        // after the third case it must be 3. A second line for one connection would break the
        // equality here or in the final check.
        EXPECT_EQ(logs.Count(" - connection " + peer + " "), ++lines);
        // For a fault just the prefix is checked here, as other text may stand between the peer
        // and the cause. The next check looks for the cause itself.
        EXPECT_TRUE(logs.Contains(" - connection " + peer + " " + (c.side == Side::Fault ? "" : c.line)));
        EXPECT_TRUE(logs.Contains(c.line));
        // A later Disconnect on a closed connection must leave the recorded cause alone.
        cl->Disconnect();
        EXPECT_EQ(cl->Cause().side, c.side) << "the first cause is kept";
    }
    CSocket::DisconnectReceivedBytesCount = savedDisc;
    EXPECT_EQ(logs.Count(" - connection " + peer + " "), lines) << "one line each, never two";
}

TEST_F(ClientTest, FloodLimitWritesBothLinesAndTearsDown) {
    const uint64_t savedLog = CSocket::LogReceivedBytesCount,
                   savedDisc = CSocket::DisconnectReceivedBytesCount;
    CSocket::LogReceivedBytesCount = 200;
    CSocket::DisconnectReceivedBytesCount = 2000;
    ConnectClient();
    // Restored straight after connecting: the test relies on the connection having taken over its
    // limits by then.
    CSocket::LogReceivedBytesCount = savedLog;
    CSocket::DisconnectReceivedBytesCount = savedDisc;
    const Bytes frame = Packet::Frame(Bytes(94, 0x01));
    asio::error_code ec;
    // Each frame is 100 bytes, so 40 of them offer 4000 against a disconnect limit of 2000. The
    // loop ends early once writing fails because the client has closed.
    for (int i = 0; i < 40 && !ec; ++i) {
        asio::write(*peer, asio::buffer(frame), ec);
    }
    ASSERT_TRUE(WaitFor([&] { return rec.Disconnects() == 1; }));
    const auto lines = logs.Risked();
    // One line for the log limit and one for the disconnect limit, in that order, however many
    // chunks arrive after the first limit is passed.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("] LOG - [127.0.0.1] - SocketID=0 - PacketSize : "), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("] DISCONNECTED - [127.0.0.1]"), std::string::npos) << lines[1];
    EXPECT_LT(rec.Count(), 40u);
}

TEST_F(ClientTest, DisconnectFromManyThreadsRaisesOnce) {
    for (int round = 0; round < 5; ++round) {
        auto cl = std::make_shared<CClient>();
        Recorder r;
        r.Attach(*cl);
        ASSERT_TRUE(cl->Connect("127.0.0.1", listener.Port()));
        tcp::socket p = listener.Accept();
        std::vector<std::thread> threads;
        std::atomic<bool> go{false};
        for (int i = 0; i < 8; ++i) {
            threads.emplace_back([&] {
                // The threads spin until all eight have been started, so that their Disconnect
                // calls overlap as closely as possible.
                while (!go) {
                }
                cl->Disconnect();
            });
        }
        go = true;
        for (auto& t : threads) {
            t.join();
        }
        ASSERT_TRUE(WaitFor([&] { return cl->IsDisconnected(); }));
        // IsDisconnected may turn true before the handlers have finished, so the count is read
        // after a short pause that would also reveal a second event.
        std::this_thread::sleep_for(5ms);
        EXPECT_EQ(r.Disconnects(), 1);
    }
}

TEST_F(ClientTest, NothingIsDeliveredAfterADisconnectFromAHandler) {
    client = std::make_shared<CClient>();
    std::atomic<int> delivered{0};
    std::atomic<bool> late{false};
    std::atomic<bool> down{false};
    client->OnPacketHandle.Subscribe([&](PacketReader&) {
        if (down) {
            late = true;
        }
        // Disconnects from inside the first delivery, while the rest of the received chunk may
        // still be waiting in the parser.
        if (++delivered == 1) {
            client->Disconnect();
        }
    });
    client->OnDisconnected.Subscribe([&](const CSocket::Ptr&) { down = true; });
    ASSERT_TRUE(client->Connect("127.0.0.1", listener.Port()));
    tcp::socket p = listener.Accept();
    Bytes three;
    for (int i = 0; i < 3; ++i) {
        const Bytes f = Packet::Frame(Payload(5, i));
        three.insert(three.end(), f.begin(), f.end());
    }
    // One write carries all three frames, so they are likely to be received as one chunk. The two
    // behind the first must then be dropped, not handed on.
    asio::write(p, asio::buffer(three));
    ASSERT_TRUE(WaitFor([&] { return down.load(); }));
    EXPECT_EQ(delivered, 1);
    EXPECT_FALSE(late);
}

TEST_F(ClientTest, ClearAllEventsKeepsReleaseSubscribers) {
    ConnectClient();
    int released = 0;
    client->OnReleaseSocketID.Subscribe([&](const CSocket::Ptr&) { ++released; });
    client->ClearAllEvents();
    EXPECT_FALSE(client->OnPacketHandle.HasSubscribers());
    EXPECT_FALSE(client->OnDisconnected.HasSubscribers());
    // The counter is a plain int read right after the call, so the event has to be raised on the
    // calling thread before ReleaseSocketID returns.
    client->ReleaseSocketID();
    EXPECT_EQ(released, 1);
}

TEST_F(ClientTest, ConnectReportsFailureForARefusedPort) {
    uint16_t closedPort;
    {
        // Binding picks a free port and leaving the block closes it again, which gives a port
        // number with no listener behind it.
        RawListener temp;
        closedPort = temp.Port();
    }
    auto cl = std::make_shared<CClient>();
    std::vector<bool> results;
    EXPECT_FALSE(cl->Connect("127.0.0.1", closedPort, [&](bool ok) { results.push_back(ok); }));
    // Comparing the whole list checks that the callback ran exactly once, with false, before
    // Connect returned.
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(cl->IsConnected());
    EXPECT_TRUE(logs.Contains("failed"));
}

TEST_F(ClientTest, ConnectTriesEveryResolvedAddress) {
    // The listener is IPv4 only; a name that also resolves to ::1 must still connect.
    auto cl = std::make_shared<CClient>();
    EXPECT_TRUE(cl->Connect("localhost", listener.Port()));
    EXPECT_TRUE(cl->IsConnected());
    cl->Disconnect();
}

TEST_F(ClientTest, ConnectToAServerThatNeverAnswersTimesOut) {
    // A listener with a full accept queue drops further handshakes, so the
    // connect never completes: the time-out must end it.
    RawListener full(0);
    asio::io_context io;
    std::vector<std::unique_ptr<tcp::socket>> fillers;
    for (int i = 0; i < 4; ++i) {
        auto s = std::make_unique<tcp::socket>(io);
        s->open(tcp::v4());
        // Non-blocking, so that the connect below returns at once even when the queue is already
        // full. Its result does not matter.
        s->non_blocking(true);
        const tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), full.Port());
        [[maybe_unused]] int rc = ::connect(s->native_handle(), ep.data(), static_cast<socklen_t>(ep.size()));
        // The sockets are kept until the test ends, since closing them could free places in the
        // queue.
        fillers.push_back(std::move(s));
    }
    std::this_thread::sleep_for(50ms);
    const int saved = CClient::ConnectTimeoutMS;
    CClient::ConnectTimeoutMS = 300;
    auto cl = std::make_shared<CClient>();
    bool reported = true;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(cl->Connect("127.0.0.1", full.Port(), [&](bool ok) { reported = ok; }));
    const auto took = std::chrono::steady_clock::now() - start;
    CClient::ConnectTimeoutMS = saved;
    EXPECT_FALSE(reported);
    // The time-out is 300 ms; the wide margin allows for a slow machine.
    EXPECT_LT(took, 5s) << "the connect must not wait for the platform's own time-out";
    EXPECT_TRUE(logs.Contains("timed out"));
}

TEST_F(ClientTest, SendThatCannotFinishEndsAtItsDeadline) {
    ConnectClient();
    const int saved = SendPacketThread::SendTimeoutMS;
    SendPacketThread::SendTimeoutMS = 200;
    // The peer never reads: the kernel buffers fill and a large send must give up.
    PacketWriter pw(9);
    pw.WriteBytes(Bytes(60000, 0x11));
    // Each send is 60000 bytes plus 2 of opcode and 6 of framing, so 400 of them offer about 24
    // MB, far more than the socket buffers are expected to hold. The loop stops early once the
    // connection is down.
    for (int i = 0; i < 400 && client->IsConnected(); ++i) {
        client->Send(pw);
    }
    SendPacketThread::SendTimeoutMS = saved;
    EXPECT_TRUE(WaitFor([&] { return rec.Disconnects() == 1; }));
}

}  // namespace

namespace {

struct TwoHandlers {
    void A(vnet::PacketReader&) { ++a; }
    void B(vnet::PacketReader& r) { last = r.Opcode(); }
    static std::span<const vnet::ReceivePacketMethod<TwoHandlers>> ReceivePacketMethods() {
        // The table is static because the returned span just points at it and would dangle with a
        // local array.
        static const vnet::ReceivePacketMethod<TwoHandlers> kTable[] = {
            {vnet::ReceivePacketAttribute(1), &TwoHandlers::A},
            {vnet::ReceivePacketAttribute(15), &TwoHandlers::B},
        };
        return kTable;
    }
    int a = 0;
    uint16_t last = 0;
};

struct SameOpcodeTwice {
    void A(vnet::PacketReader&) {}
    static std::span<const vnet::ReceivePacketMethod<SameOpcodeTwice>> ReceivePacketMethods() {
        static const vnet::ReceivePacketMethod<SameOpcodeTwice> kTable[] = {
            {vnet::ReceivePacketAttribute(7), &SameOpcodeTwice::A},
            {vnet::ReceivePacketAttribute(7), &SameOpcodeTwice::A},
        };
        return kTable;
    }
};

// Without a ReceivePacketMethods table the binding loop is left out and the map stays empty.
struct NoHandlers {};

TEST(ReceivePacketMethods, MapBindsEachMarkedMethodOnce) {
    TwoHandlers h;
    // The bound handlers refer to h and do not copy it, so h has to outlive the map and its
    // counters show the calls.
    auto map = vnet::GetReceivePacketMethodList(h);
    ASSERT_EQ(map.size(), 2u);
    vnet::PacketReader r(Payload(15, 0), true);
    // The same reader goes to both handlers although its opcode is 15: the map key alone selects
    // the method, and the reader's opcode plays no part.
    map.at(1)(r);
    map.at(15)(r);
    EXPECT_EQ(h.a, 1);
    EXPECT_EQ(h.last, 15);

    SameOpcodeTwice twice;
    EXPECT_THROW(vnet::GetReceivePacketMethodList(twice), vnet::DuplicateOpcodeError);
    NoHandlers none;
    EXPECT_TRUE(vnet::GetReceivePacketMethodList(none).empty());
}

}  // namespace
