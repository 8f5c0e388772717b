// Loopback throughput of the connection classes: client to server and server
// to client for 64-byte and 1 KiB payloads, plain and encrypted (or batched
// and compressed), the receive path alone beside memcpy of the same bytes,
// and the memory one idle server connection holds.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "net/PacketWriter.h"
#include "net/server/CServer.h"
#include "net/server/SendPacketThread.h"
#include "net/socket/CClient.h"
#include "net/socket/FrameParser.h"

namespace {

// Payloads go out in bursts, and one wait covers the whole burst, so the timing reflects
// throughput and not the round trip of a single packet.
constexpr int kPerIteration = 200;

// Polls a running total that other threads raise. It yields instead of sleeping, so a sleep's
// wake-up delay is not added to the measured time. Returns false if the target is not reached
// within 20 s, which keeps a lost payload from hanging the run.
bool WaitCount(const std::atomic<int64_t>& count, int64_t target) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (count.load() < target) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

// The filler is two bytes short of the requested size: 64 gives 62 bytes of 0x42 beside the id 77.
// The size must be at least 2, because the unsigned subtraction would otherwise wrap to a huge
// length.
vnet::PacketWriter Payload(std::size_t bytes) {
    vnet::PacketWriter pw(77);
    pw.WriteBytes(std::vector<uint8_t>(bytes - 2, 0x42));
    return pw;
}

// One server and one client in this process, joined over 127.0.0.1. The handlers on both ends only
// count arrivals. They capture this, so the object must stay where it was built, and the counters
// are atomic because the benchmark thread reads them while the handlers run elsewhere.
struct Loopback {
    Loopback() {
        // The flood limits would (rightly) drop a benchmark's stream.
        vnet::CSocket::LogReceivedBytesCount = UINT64_MAX;
        // Both limits are static and are not put back, so they stay raised for the benchmarks that
        // follow in the same process.
        vnet::CSocket::DisconnectReceivedBytesCount = UINT64_MAX;
        // Port 0 lets the system pick a free port; LocalPort gives the client the one chosen.
        server.StartServer(0, 16);
        client = std::make_shared<vnet::CClient>();
        // Subscribed before connecting, so no payload can arrive ahead of the counter.
        client->OnPacketHandle.Subscribe([this](vnet::PacketReader&) { ++toClient; });
        client->Connect("127.0.0.1", server.LocalPort());
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (server.ActiveCount() == 0 && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        conn = server.ActiveSockets().begin()->second;
        conn->OnPacketHandle.Subscribe([this](vnet::PacketReader&) { ++toServer; });
    }
    ~Loopback() {
        // Both ends are shut down in the destructor's body, while the counters the handlers raise
        // still exist; members are destroyed only afterwards.
        client->Disconnect();
        server.Stop();
    }
    vnet::CServer<vnet::CSocket> server;
    std::shared_ptr<vnet::CClient> client;
    std::shared_ptr<vnet::CSocket> conn;
    std::atomic<int64_t> toServer{0};
    std::atomic<int64_t> toClient{0};
};

// Turns the iteration count into rates. For example, 200 iterations of 200 payloads make 40,000,
// which at 1024 bytes is 40.96 MB, with a megabyte taken as 1e6 bytes. The size is the one asked
// of Payload, without any framing.
void SetRates(benchmark::State& state, std::size_t bytes) {
    const double payloads = static_cast<double>(state.iterations()) * kPerIteration;
    state.counters["payloads/s"] = benchmark::Counter(payloads, benchmark::Counter::kIsRate);
    state.counters["MB/s"] =
        benchmark::Counter(payloads * static_cast<double>(bytes) / 1e6, benchmark::Counter::kIsRate);
}

void BM_ClientToServer(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0));
    // The switch is static, so it is set before the connection is made and cleared after the loop,
    // also when the loop breaks off, to keep later benchmarks plain.
    vnet::CClient::CryptActive = state.range(1) != 0;
    Loopback lo;
    int64_t target = 0;
    for (auto _ : state) {
        for (int i = 0; i < kPerIteration; ++i) {
            vnet::PacketWriter pw = Payload(bytes);
            lo.client->Send(pw);
        }
        // The arrival counter is never reset, so the target grows with it: the third iteration
        // waits for 600.
        target += kPerIteration;
        if (!WaitCount(lo.toServer, target)) {
            state.SkipWithError("payloads did not arrive");
            break;
        }
    }
    vnet::CClient::CryptActive = false;
    SetRates(state, bytes);
}
BENCHMARK(BM_ClientToServer)
    ->ArgNames({"bytes", "encrypted"})
    ->Args({64, 0})
    ->Args({64, 1})
    ->Args({1024, 0})
    ->Args({1024, 1})
    ->Iterations(200)
    ->UseRealTime();

void BM_ServerToClient(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0));
    vnet::SendPacketThread::CompressPacketActive = state.range(1) != 0;
    const int savedPause = vnet::SendPacketThread::SendQueueMS;
    // The send queue's pause is cut to 1 ms so that waiting does not dominate the result. The
    // previous value is restored after the loop, since this setting is shared by the whole
    // process.
    vnet::SendPacketThread::SendQueueMS = 1;
    Loopback lo;
    int64_t target = 0;
    for (auto _ : state) {
        for (int i = 0; i < kPerIteration; ++i) {
            vnet::PacketWriter pw = Payload(bytes);
            lo.conn->Send(pw);
        }
        target += kPerIteration;
        if (!WaitCount(lo.toClient, target)) {
            state.SkipWithError("payloads did not arrive");
            break;
        }
    }
    vnet::SendPacketThread::CompressPacketActive = false;
    vnet::SendPacketThread::SendQueueMS = savedPause;
    SetRates(state, bytes);
}
BENCHMARK(BM_ServerToClient)
    ->ArgNames({"bytes", "compressed"})
    ->Args({64, 0})
    ->Args({64, 1})
    ->Args({1024, 0})
    ->Args({1024, 1})
    ->Iterations(100)
    ->UseRealTime();

std::vector<uint8_t> Stream(std::size_t bytes, std::size_t count) {
    std::vector<uint8_t> out;
    for (std::size_t i = 0; i < count; ++i) {
        vnet::PacketWriter pw = Payload(bytes);
        const auto& f = pw.ToArrayP();
        out.insert(out.end(), f.begin(), f.end());
    }
    return out;
}

// Bytes in, payloads raised, in reads of the client's buffer size.
void BM_ReceivePath(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0));
    const std::vector<uint8_t> stream = Stream(bytes, 1000);
    int64_t raised = 0;
    // One parser takes the stream of every iteration, over 200 MB at 1024 bytes, so its byte
    // limits are lifted as well.
    vnet::FrameParser::Options o;
    o.logReceivedBytes = UINT64_MAX;
    o.disconnectReceivedBytes = UINT64_MAX;
    vnet::FrameParser parser(
        [&raised](std::vector<uint8_t>&&) {
            ++raised;
            return true;
        },
        o);
    for (auto _ : state) {
        for (std::size_t pos = 0; pos < stream.size(); pos += vnet::CSocket::kClientBufferSize) {
            // The last read is cut to what remains. A frame may straddle two reads, so the
            // parser's reassembly is part of the cost; the stream ends on a whole frame, so each
            // pass starts cleanly.
            const std::size_t n = std::min(vnet::CSocket::kClientBufferSize, stream.size() - pos);
            parser.Feed({stream.data() + pos, n});
        }
    }
    benchmark::DoNotOptimize(raised);
    // Uses the payloads actually raised, not the number expected, so any the parser failed to
    // deliver would lower the rate.
    state.counters["payloads/s"] =
        benchmark::Counter(static_cast<double>(raised), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_ReceivePath)->Arg(64)->Arg(1024)->Iterations(200);

// The floor for the receive path: it copies a stream built the same way and reports bytes by the
// same formula, so the two rates compare directly. Both buffers are allocated before the loop.
void BM_MemcpySameBytes(benchmark::State& state) {
    const std::vector<uint8_t> stream = Stream(static_cast<std::size_t>(state.range(0)), 1000);
    std::vector<uint8_t> target(stream.size());
    for (auto _ : state) {
        std::memcpy(target.data(), stream.data(), stream.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_MemcpySameBytes)->Arg(64)->Arg(1024)->Iterations(200);

// Heap held per idle accepted connection (both ends live in this process;
// the client side is measured separately and subtracted).
void BM_IdleServerConnectionMemory(benchmark::State& state) {
    constexpr int kConnections = 50;
    double perConnection = 0;
    for (auto _ : state) {
        vnet::CServer<vnet::CSocket> server;
        server.StartServer(0, 128);
        std::vector<std::shared_ptr<vnet::CClient>> clients;
        // Taken once the server is listening, so its fixed cost is left out of the difference.
        const std::size_t before = mallinfo2().uordblks;
        for (int i = 0; i < kConnections; ++i) {
            clients.push_back(std::make_shared<vnet::CClient>());
            clients.back()->Connect("127.0.0.1", server.LocalPort());
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (server.ActiveCount() < kConnections && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const std::size_t both = mallinfo2().uordblks - before;
        // The client share is computed as the object plus one receive buffer; anything else a
        // client allocates is therefore counted towards the server's figure.
        const std::size_t clientOnly = static_cast<std::size_t>(kConnections) *
                                       (sizeof(vnet::CClient) + vnet::CSocket::kClientBufferSize);
        // Converted to double before subtracting, so a small reading can go negative instead of
        // wrapping. Each iteration overwrites the value, and the last one is reported.
        perConnection = (static_cast<double>(both) - static_cast<double>(clientOnly)) / kConnections;
        for (auto& c : clients) {
            c->Disconnect();
        }
        server.Stop();
    }
    state.counters["bytes/connection"] = perConnection;
}
BENCHMARK(BM_IdleServerConnectionMemory)->Iterations(3)->UseRealTime();

}  // namespace
