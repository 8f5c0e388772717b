#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <asio.hpp>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "net/PacketReader.h"
#include "net/PacketWriter.h"
#include "net/socket/CClient.h"
#include "testserver/ServerArguments.h"
#include "testserver/TestServer.h"
#include "testserver/tcp/TcpRole.h"

using namespace testserver;
using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;
using tcp = asio::ip::tcp;

namespace {

bool WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds cap = 10s) {
    const auto end = std::chrono::steady_clock::now() + cap;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

std::filesystem::path ScenarioFile(const std::string& name) {
    return std::filesystem::path(VC_SOURCE_DIR) / "testserver" / "scenarios" / name;
}

// Collects the report lines of a test server.
struct Lines {
    Printer printer() {
        return [this](const std::string& l) {
            std::lock_guard lock(m);
            lines.push_back(l);
        };
    }
    bool Contains(const std::string& fragment) {
        std::lock_guard lock(m);
        for (const auto& l : lines) {
            if (l.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    std::mutex m;
    std::vector<std::string> lines;
};

// A client connection with what it received. The state is shared with the
// handlers, which may still run on an I/O thread while the test moves on.
struct ClientState {
    std::atomic<bool> down{false};
    std::mutex m;
    std::vector<Bytes> payloads;
    std::vector<std::string> errors;
};

struct Client {
    explicit Client(uint16_t port)
        : socket(std::make_shared<vnet::CClient>()), st(std::make_shared<ClientState>()) {
        socket->OnPacketHandle.Subscribe([st = st](vnet::PacketReader& r) {
            std::lock_guard lock(st->m);
            st->payloads.push_back(r.GetAllBytes());
        });
        socket->OnDisconnected.Subscribe([st = st](const vnet::CSocket::Ptr&) { st->down = true; });
        socket->OnSocketErrorLog.Subscribe([st = st](const std::string& e) {
            std::lock_guard lock(st->m);
            st->errors.push_back(e);
        });
        connected = socket->Connect("127.0.0.1", port);
    }
    ~Client() { socket->Disconnect(); }
    std::size_t Count() {
        std::lock_guard lock(st->m);
        return st->payloads.size();
    }
    std::vector<Bytes> Payloads() {
        std::lock_guard lock(st->m);
        return st->payloads;
    }
    bool HasError(const std::string& fragment) {
        std::lock_guard lock(st->m);
        for (const auto& e : st->errors) {
            if (e.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    bool Down() const { return st->down.load(); }
    void Send(uint16_t opcode) {
        vnet::PacketWriter pw(opcode);
        socket->Send(pw);
    }

    std::shared_ptr<vnet::CClient> socket;
    std::shared_ptr<ClientState> st;
    bool connected = false;
};

Bytes ReadSome(tcp::socket& s, std::chrono::milliseconds wait) {
    // Waits up to `wait` for data; empty when none came (or the peer closed).
    pollfd pfd{s.native_handle(), POLLIN, 0};
    if (::poll(&pfd, 1, static_cast<int>(wait.count())) <= 0) {
        return {};
    }
    Bytes b(256);
    asio::error_code ec;
    const std::size_t n = s.read_some(asio::buffer(b), ec);
    b.resize(ec ? 0 : n);
    return b;
}

TestServerOptions Options(Lines& lines, std::vector<TcpRoleOptions> roles) {
    TestServerOptions o;
    o.roles = std::move(roles);
    o.out = lines.printer();
    return o;
}

TEST(TestServerProbe, EachModeTreatsTheProbeFrameAsTold) {
    const Bytes probe{0xAA, 0x55, 0x06, 0x00, 0xFE, 0x01, 0x00, 0x00, 0x00, 0x00, 0x55, 0xAA};
    const Bytes pong{0xAA, 0x55, 0x06, 0x00, 0xFE, 0x01, 0x01, 0x00, 0x00, 0x00, 0x55, 0xAA};
    struct Case {
        const char* mode;
        bool answered;
        bool closed;
    };
    for (const Case& c : {Case{"answer", true, false}, Case{"silent", false, false},
                          Case{"close", false, true}, Case{"refuse", false, true}}) {
        SCOPED_TRACE(c.mode);
        Lines lines;
        TcpRoleOptions login{
            "login", 0, {}, Scenario::Parse(std::string("{\"probe\":\"") + c.mode + "\"}", "t")};
        TestServer server(Options(lines, {login}));
        server.Start();
        asio::io_context io;
        tcp::socket s(io);
        s.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.Port("login")));
        asio::error_code ec;
        asio::write(s, asio::buffer(probe), ec);
        const Bytes reply = ReadSome(s, c.answered ? 5000ms : 150ms);
        EXPECT_EQ(reply, c.answered ? pong : Bytes{});
        if (c.closed) {
            Bytes b(8);
            s.read_some(asio::buffer(b), ec);
            EXPECT_TRUE(ec == asio::error::eof || ec == asio::error::connection_reset) << ec.message();
        }
        if (std::string(c.mode) != "refuse") {
            EXPECT_TRUE(WaitFor([&] { return server.Received("login").size() == 1; }));
        }
        server.Stop();
        EXPECT_TRUE(lines.Contains("testserver: login listening on 127.0.0.1:"));
        EXPECT_TRUE(lines.Contains("testserver: login stopped"));
    }
}

TEST(TestServerScenario, LoginExchangeWithEncryptedPayloads) {
    const auto record = std::filesystem::temp_directory_path() /
                        ("vc-testserver-record-" + std::to_string(::getpid()) + ".jsonl");
    std::filesystem::remove(record);
    Lines lines;
    TcpRoleOptions login{"login", 0, {ScenarioFile("login-minimal.json")}, {}};
    TestServerOptions o = Options(lines, {login, TcpRoleOptions{"game", 0, {}, {}}});
    o.recordFile = record;
    TestServer server(o);
    server.Start();
    EXPECT_NE(server.Port("login"), server.Port("game"));

    vnet::CClient::CryptActive = true;
    {
        Client c(server.Port("login"));
        ASSERT_TRUE(c.connected);
        vnet::PacketWriter pw(1);
        pw.WriteString("player");
        pw.WriteInt(3);
        c.socket->Send(pw);
        ASSERT_TRUE(WaitFor([&] { return c.Count() == 1; }));
        vnet::PacketReader r(c.Payloads()[0], true);
        EXPECT_EQ(r.Opcode(), 15);
        EXPECT_EQ(r.ReadInt(), 2);
        EXPECT_EQ(r.ReadInt(), 1);
        EXPECT_EQ(r.ReadString(), "Local|Local");
        r.ReadString();
        r.ReadShort();
        EXPECT_EQ(r.ReadInt(), -1);
        const auto got = server.Received("login");
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].opcode, 1);
        EXPECT_EQ(Bytes(got[0].payload.begin(), got[0].payload.begin() + pw.ToArray().size()), pw.ToArray())
            << "recorded decrypted";
    }
    vnet::CClient::CryptActive = false;
    server.Stop();

    std::ifstream in(record);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    const auto j = nlohmann::json::parse(line);
    EXPECT_EQ(j["role"], "login");
    EXPECT_EQ(j["opcode"], 1);
    EXPECT_EQ(j["connection"], 0);
    EXPECT_EQ(j["payload"].get<std::string>().substr(0, 4), "0100");
    std::filesystem::remove(record);
}

TEST(TestServerScenario, OnConnectSendsFirst) {
    Lines lines;
    TcpRoleOptions version{
        "version",
        0,
        {},
        Scenario::Parse(R"({"on_connect":[{"send":{"opcode":3,"fields":[{"byte":1}]}}]})", "t")};
    TestServer server(Options(lines, {version}));
    server.Start();
    Client c(server.Port("version"));
    ASSERT_TRUE(WaitFor([&] { return c.Count() == 1; }));
    EXPECT_EQ(c.Payloads()[0], (Bytes{0x03, 0x00, 0x01}));
}

// Every raw fault mode reaches a real client, which survives it with a line,
// and the server goes on serving the next connection.
TEST(TestServerFaults, ClientAndServerSurviveEveryRawMode) {
    constexpr std::size_t kAny = SIZE_MAX;
    std::mutex riskedMutex;
    std::vector<std::string> risked;
    auto previousRisked = vnet::socketlog::SetRiskedSink([&](const std::string& l) {
        std::lock_guard lock(riskedMutex);
        risked.push_back(l);
    });
    const uint64_t savedLimit = vnet::CSocket::DisconnectReceivedBytesCount;
    vnet::CSocket::DisconnectReceivedBytesCount = 1000000;
    Lines lines;
    TcpRoleOptions game{"game", 0, {ScenarioFile("faults-raw.json")}, {}};
    TestServer server(Options(lines, {game}));
    server.Start();
    struct Case {
        uint16_t trigger;
        std::size_t payloads;
        bool disconnects;
        const char* error;
    };
    const Case cases[] = {
        {901, 1, false, nullptr},
        {902, 0, true, "bad frame footer"},
        {903, 0, true, "bad frame header"},
        {904, kAny, true, nullptr},  // flood: the client's limit ends it
        {905, 0, true, "BeginReceive error : Exception:"},
        {906, 3, true, "Lenght:0"},  // bundles, then the server closes
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.trigger);
        Client c(server.Port("game"));
        ASSERT_TRUE(c.connected) << "the server keeps accepting";
        c.Send(k.trigger);
        if (k.disconnects) {
            ASSERT_TRUE(WaitFor([&] { return c.Down(); }));
        } else {
            ASSERT_TRUE(WaitFor([&] { return c.Count() == k.payloads; }));
        }
        std::this_thread::sleep_for(5ms);
        if (k.payloads != kAny) {
            EXPECT_EQ(c.Count(), k.payloads);
        }
        if (k.error) {
            EXPECT_TRUE(c.HasError(k.error)) << k.error;
        }
    }
    vnet::CSocket::DisconnectReceivedBytesCount = savedLimit;
    server.Stop();
    vnet::socketlog::SetRiskedSink(previousRisked);
    std::lock_guard lock(riskedMutex);
    ASSERT_FALSE(risked.empty());
    EXPECT_NE(risked.back().find("DISCONNECTED"), std::string::npos) << risked.back();
}

TEST(TestServerFaults, DamagedInputFromAClientEndsOnlyThatConnection) {
    Lines lines;
    TestServer server(Options(lines, {TcpRoleOptions{"login", 0, {}, {}}}));
    server.Start();
    for (const Bytes& junk : {Bytes{0x55, 0xAA, 0x00}, Bytes{0xAA, 0x55, 0x00, 0x00, 0x55, 0xAA}}) {
        asio::io_context io;
        tcp::socket s(io);
        s.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.Port("login")));
        asio::write(s, asio::buffer(junk));
        Bytes b(8);
        asio::error_code ec;
        s.read_some(asio::buffer(b), ec);
        EXPECT_TRUE(ec == asio::error::eof || ec == asio::error::connection_reset) << ec.message();
    }
    Client ok(server.Port("login"));
    EXPECT_TRUE(ok.connected);
    EXPECT_TRUE(
        WaitFor([&] { return lines.Contains("testserver: login connection 1: EventArgs_Completed"); }));
}

TEST(ScenarioFiles, PayloadFieldsAreWrittenInOrder) {
    const Scenario s =
        Scenario::Parse(R"({"rules":[{"opcode":7,"sub":2,"actions":[{"send":{"opcode":258,"sub":5,
        "fields":[{"int":-2},{"short":3},{"byte":255},{"bool":true},{"float":1.0},{"long":1},{"string":"ab"},
                  {"bytes":"0a0B"}]}}]}]})",
                        "t");
    ASSERT_EQ(s.rules.size(), 1u);
    EXPECT_EQ(s.Match(7, 2), &s.rules[0]);
    EXPECT_EQ(s.Match(7, 3), nullptr);
    EXPECT_EQ(s.Match(8, 2), nullptr);
    const Bytes expected =
        ParseHex("0201 05000000 feffffff 0300 ff 01 0000803f 0100000000000000 0200 6100 6200 0a0b");
    EXPECT_EQ(s.rules[0].actions[0].payloads[0], expected);
}

TEST(ScenarioFiles, MistakesNameTheFileAndPlace) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    const Case cases[] = {
        {"{", "not JSON"},
        {R"({"probe":"sometimes"})", "probe"},
        {R"({"rules":[{"actions":[]}]})", "rules[0]"},
        {R"({"rules":[{"opcode":70000}]})", "rules[0].opcode: value out of range"},
        {R"({"on_connect":[{"dance":1}]})", "unknown action"},
        {R"({"on_connect":[{"send":{"opcode":1,"fields":[{"byte":256}]}}]})",
         "fields[0]: value out of range"},
        {R"({"on_connect":[{"send":{"opcode":1,"fields":[{"bytes":"abc"}]}}]})", "odd number of hex digits"},
        {R"({"on_connect":[{"send":{"opcode":1,"fields":[{"double":1}]}}]})", "unknown field kind"},
        {R"({"on_connect":[{"raw":{"hex":"aa55","split":[2]}}]})", "split offsets"},
        {R"({"on_connect":[{"send":{"opcode":1,"wrap":"zip"}}]})", "wrap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Scenario::Parse(c.json, "my.json");
            ADD_FAILURE() << "accepted";
        } catch (const ScenarioError& e) {
            EXPECT_NE(std::string(e.what()).find("my.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
    TestServerOptions missing;
    missing.roles.push_back(TcpRoleOptions{"x", 0, {"/nonexistent.json"}, {}});
    EXPECT_THROW(TestServer{missing}, ScenarioError);
}

TEST(ScenarioFiles, ShippedScenariosParse) {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VC_SOURCE_DIR) /
                                                                 "testserver" / "scenarios")) {
        SCOPED_TRACE(entry.path().string());
        EXPECT_NO_THROW(Scenario::Load(entry.path()));
    }
}

TEST(TestServerStart, BusyPortFailsWithOneLine) {
    Lines lines;
    TestServer first(Options(lines, {TcpRoleOptions{"login", 0, {}, {}}}));
    first.Start();
    TestServer second(Options(lines, {TcpRoleOptions{"login", first.Port("login"), {}, {}}}));
    EXPECT_THROW(second.Start(), std::exception);
    EXPECT_TRUE(lines.Contains("testserver: login failed to start on 127.0.0.1"));
}

}  // namespace

namespace {

const Bytes kProbe{0xAA, 0x55, 0x06, 0x00, 0xFE, 0x01, 0x00, 0x00, 0x00, 0x00, 0x55, 0xAA};
const Bytes kPong{0xAA, 0x55, 0x06, 0x00, 0xFE, 0x01, 0x01, 0x00, 0x00, 0x00, 0x55, 0xAA};

TcpRole* LoginRole(TestServer& server) {
    return dynamic_cast<TcpRole*>(server.Find("login"));
}

// True when the peer closed within `wait`.
bool ClosedWithin(tcp::socket& s, std::chrono::milliseconds wait) {
    const auto end = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < end) {
        pollfd pfd{s.native_handle(), POLLIN, 0};
        if (::poll(&pfd, 1, 20) <= 0) {
            continue;
        }
        Bytes b(256);
        asio::error_code ec;
        s.read_some(asio::buffer(b), ec);
        if (ec) {
            return true;
        }
    }
    return false;
}

TEST(TestServerAttacks, IdleConnectionsAreCappedAndTimedOutAndTheRoleServesTheNextClient) {
    Lines lines;
    TestServerOptions o = Options(lines, {TcpRoleOptions{"login", 0, {}, {}}});
    o.limits.maxConnections = 8;
    o.limits.firstPayloadTimeout = 300ms;
    o.linesPerSecond = 0;
    TestServer server(o);
    server.Start();
    TcpRole* role = LoginRole(server);
    ASSERT_NE(role, nullptr);

    asio::io_context io;
    std::vector<std::unique_ptr<tcp::socket>> idle;
    for (int i = 0; i < 40; ++i) {
        idle.push_back(std::make_unique<tcp::socket>(io));
        idle.back()->connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.Port("login")));
    }
    std::size_t most = 0;
    EXPECT_TRUE(WaitFor([&] {
        most = std::max(most, role->ActiveConnections());
        return lines.Contains("refused a connection from 127.0.0.1:");
    }));
    EXPECT_TRUE(WaitFor([&] {
        most = std::max(most, role->ActiveConnections());
        return lines.Contains("closed, no payload within 300 ms of connecting (peer 127.0.0.1:") &&
               role->ActiveConnections() == 0;
    })) << "idle connections are let go";
    EXPECT_LE(most, 8u);
    for (auto& s : idle) {
        EXPECT_TRUE(ClosedWithin(*s, 5s));
    }

    tcp::socket client(io);
    client.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.Port("login")));
    asio::write(client, asio::buffer(kProbe));
    EXPECT_EQ(ReadSome(client, 5s), kPong);
}

TEST(TestServerAttacks, PeersThatStallAreClosedWithTheLimitTheyBroke) {
    struct Case {
        const char* name;
        Bytes sent;
        ConnectionLimits limits;
        const char* line;
    };
    const Case cases[] = {
        {"nothing sent", {}, {8, 200ms, 0ms, 0ms}, "closed, no payload within 200 ms of connecting"},
        {"half a frame",
         {0xAA, 0x55, 0x10, 0x00, 0x01},
         {8, 0ms, 200ms, 0ms},
         "closed, frame not completed within 200 ms"},
        {"a frame and half of the next",
         [] {
             Bytes b = kProbe;
             b.insert(b.end(), {0xAA, 0x55, 0x06});
             return b;
         }(),
         {8, 0ms, 200ms, 0ms},
         "closed, frame not completed within 200 ms"},
        {"quiet after a payload", kProbe, {8, 0ms, 0ms, 200ms}, "closed, idle for 200 ms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines lines;
        TestServerOptions o = Options(lines, {TcpRoleOptions{"login", 0, {}, {}}});
        o.limits = c.limits;
        TestServer server(o);
        server.Start();
        asio::io_context io;
        tcp::socket s(io);
        s.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.Port("login")));
        if (!c.sent.empty()) {
            asio::write(s, asio::buffer(c.sent));
        }
        EXPECT_TRUE(ClosedWithin(s, 5s));
        EXPECT_TRUE(WaitFor([&] { return lines.Contains(c.line); })) << c.line;
        EXPECT_TRUE(lines.Contains("(peer 127.0.0.1:"));
    }
}

TEST(TestServerAttacks, AServerNobodyAsksKeepsNoPayloadsAndRecordsOnlyToItsFile) {
    const auto record = std::filesystem::temp_directory_path() /
                        ("vc-testserver-attack-" + std::to_string(::getpid()) + ".jsonl");
    std::filesystem::remove(record);
    // The burst passes the flood log's limit; its lines are not this test's.
    auto previousRisked = vnet::socketlog::SetRiskedSink([](const std::string&) {});
    for (const bool recorded : {false, true}) {
        SCOPED_TRACE(recorded ? "--record" : "no --record");
        std::vector<std::string> args = {"--no-version", "--no-game", "--login-port", "0"};
        if (recorded) {
            args.insert(args.end(), {"--record", record.string()});
        }
        ServerArguments parsed = ServerArguments::Parse(args);
        Lines lines;
        parsed.options.out = lines.printer();
        TestServer server(parsed.options);
        server.Start();

        asio::io_context io;
        tcp::socket s(io);
        s.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.Port("login")));
        vnet::PacketWriter big(4242);
        big.WriteBytes(Bytes(1000, 0x5A));
        const Bytes frame = big.ToArrayP();
        Bytes burst;
        for (int i = 0; i < 500; ++i) {
            burst.insert(burst.end(), frame.begin(), frame.end());
        }
        burst.insert(burst.end(), kProbe.begin(), kProbe.end());
        asio::write(s, asio::buffer(burst));
        // The probe comes last, so its answer means every payload was handled.
        EXPECT_EQ(ReadSome(s, 5s), kPong);
        EXPECT_TRUE(server.Received().empty());
        server.Stop();
    }
    std::ifstream in(record);
    std::size_t n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
    }
    EXPECT_EQ(n, 501u);
    std::filesystem::remove(record);
    vnet::socketlog::SetRiskedSink(previousRisked);
}

}  // namespace
