#include "testserver/tcp/ScriptedConnection.h"

#include <algorithm>

#include "net/Packets.h"
#include "net/server/SendPacketThread.h"
#include "net/socket/CClient.h"
#include "net/socket/IoService.h"

namespace testserver {
namespace {

constexpr int32_t kPing = 0;
constexpr int32_t kPong = 1;
// Flood frames carry an opcode no client handles.
constexpr uint16_t kFloodOpcode = 65000;
constexpr std::size_t kFloodChunk = 64 * 1024;
constexpr auto kWorldTick = std::chrono::milliseconds(100);

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::vector<uint8_t> FloodChunk(std::size_t bytes, std::size_t frameBytes) {
    std::vector<uint8_t> out;
    out.reserve(bytes + frameBytes);
    while (out.size() < bytes) {
        vnet::PacketWriter pw(kFloodOpcode);
        pw.WriteBytes(std::vector<uint8_t>(frameBytes - 8, 0xF1));
        const auto& f = pw.ToArrayP();
        out.insert(out.end(), f.begin(), f.end());
    }
    return out;
}

}  // namespace

ScriptedConnection::ScriptedConnection(std::shared_ptr<const RoleContext> context)
    : context_(std::move(context)),
      runner_(asio::make_strand(vnet::IoService::Context())),
      timer_(runner_),
      watchdog_(runner_),
      worldTimer_(runner_) {
    if (context_->scenario.world) {
        world_ = std::make_unique<WorldSession>(*context_->scenario.world);
    }
}

std::shared_ptr<ScriptedConnection> ScriptedConnection::Self() {
    return std::static_pointer_cast<ScriptedConnection>(shared_from_this());
}

void ScriptedConnection::Line(const std::string& text) const {
    if (context_->out) {
        context_->out("testserver: " + context_->name + " connection " + std::to_string(SocketID()) + ": " +
                      text);
    }
}

void ScriptedConnection::Attach() {
    OnPacketHandle.Subscribe([this](vnet::PacketReader& r) { OnPayload(r); });
    OnConnected.Subscribe([this](const vnet::CSocket::Ptr&) {
        Run(context_->scenario.onConnect);
        asio::post(runner_, [self = Self()] { self->Watch(); });
    });
    OnSocketErrorLog.Subscribe([this](const std::string& m) { Line(m); });
}

void ScriptedConnection::OnPayload(vnet::PacketReader& reader) {
    const std::vector<uint8_t> payload = reader.GetAllBytes();
    const uint16_t opcode = reader.Opcode();
    std::optional<int32_t> sub;
    if (payload.size() >= 6) {
        sub = static_cast<int32_t>(payload[2] | (payload[3] << 8) | (payload[4] << 16) |
                                   (static_cast<uint32_t>(payload[5]) << 24));
    }
    if (context_->recorder && context_->recorder->Recording()) {
        context_->recorder->Record({context_->name, SocketID(), opcode, payload});
    }
    if (opcode == vnet::Packets::PING_PONG && sub == kPing) {
        switch (context_->scenario.probe) {
            case ProbeMode::Answer: {
                vnet::PacketWriter pong(vnet::Packets::PING_PONG);
                pong.WriteInt(kPong);
                QueueWrite(pong.ToArrayP());
                return;
            }
            case ProbeMode::Close:
                Line("closing at the probe");
                Disconnect();
                return;
            case ProbeMode::Silent:
            case ProbeMode::Refuse:
                return;
        }
    }
    if (world_ && WorldSession::Handles(opcode)) {
        asio::post(runner_, [self = Self(), opcode, payload] { self->WorldPayload(opcode, payload); });
        return;
    }
    const HeardOpcodes& heard = *context_->heard;
    const Rule* rule =
        context_->scenario.Match(opcode, sub, [&heard](uint16_t earlier) { return heard.Contains(earlier); });
    context_->heard->Add(opcode);
    if (rule != nullptr) {
        Run(rule->actions);
    } else {
        Line("no rule for opcode " + std::to_string(opcode));
    }
}

std::string ScriptedConnection::BrokenLimit(std::chrono::steady_clock::time_point now) const {
    using std::chrono::milliseconds;
    const ConnectionLimits& limits = context_->limits;
    const vnet::CSocket::ReceiveActivity a = Activity();
    auto over = [now](std::chrono::steady_clock::time_point since, milliseconds limit) {
        return limit.count() > 0 && now - since >= limit;
    };
    auto ms = [](milliseconds m) { return std::to_string(m.count()) + " ms"; };
    if (!a.lastPayload && over(a.connected, limits.firstPayloadTimeout)) {
        return "no payload within " + ms(limits.firstPayloadTimeout) + " of connecting";
    }
    if (a.partialSince && over(*a.partialSince, limits.partialFrameTimeout)) {
        return "frame not completed within " + ms(limits.partialFrameTimeout);
    }
    if (over(a.lastBytes, limits.idleTimeout)) {
        return "idle for " + ms(limits.idleTimeout);
    }
    return {};
}

void ScriptedConnection::Watch() {
    if (!IsConnected()) {
        return;
    }
    const ConnectionLimits& limits = context_->limits;
    std::chrono::milliseconds shortest{0};
    for (auto t : {limits.firstPayloadTimeout, limits.partialFrameTimeout, limits.idleTimeout}) {
        if (t.count() > 0 && (shortest.count() == 0 || t < shortest)) {
            shortest = t;
        }
    }
    if (shortest.count() == 0) {
        return;
    }
    const std::string broken = BrokenLimit(std::chrono::steady_clock::now());
    if (!broken.empty()) {
        Line("closed, " + broken + " (peer " + GetIpAddressAndPort() + ")");
        DisconnectFor(CloseSide::Local, broken);
        return;
    }
    // A quarter of the shortest limit keeps the overshoot small without a
    // timer per byte.
    const auto period =
        std::clamp(shortest / 4, std::chrono::milliseconds(5), std::chrono::milliseconds(1000));
    watchdog_.expires_after(period);
    watchdog_.async_wait([self = Self()](const asio::error_code& ec) {
        if (!ec) {
            self->Watch();
        }
    });
}

void ScriptedConnection::WorldPayload(uint16_t opcode, std::vector<uint8_t> payload) {
    const bool entering = !world_->Entered();
    try {
        vnet::PacketReader reader(payload, true);
        SendWorld(world_->OnClientPayload(opcode, reader, NowMs()));
    } catch (const std::exception& e) {
        Line("world: payload " + std::to_string(opcode) + " not understood: " + e.what());
    }
    if (entering && world_->Entered()) {
        WorldTick();
    }
}

void ScriptedConnection::WorldTick() {
    if (!IsConnected()) {
        return;
    }
    SendWorld(world_->Tick(NowMs()));
    worldTimer_.expires_after(kWorldTick);
    worldTimer_.async_wait([self = Self()](const asio::error_code& ec) {
        if (!ec) {
            self->WorldTick();
        }
    });
}

void ScriptedConnection::SendWorld(WorldSession::Out out) {
    for (const std::string& line : out.lines) {
        Line(line);
    }
    for (auto& payload : out.payloads) {
        steps_.push_back({Step::Kind::Write, vnet::CClient::GetCPacket(payload), 0, 0, 0});
    }
    if (!busy_) {
        Next();
    }
}

void ScriptedConnection::Expand(const Action& action, std::deque<Step>& out) const {
    switch (action.kind) {
        case Action::Kind::Send: {
            const auto& payload = action.payloads.front();
            if (action.wrap == Wrap::Encrypted) {
                out.push_back({Step::Kind::Write, vnet::CClient::GetCPacket(payload), 0, 0, 0});
            } else if (action.wrap == Wrap::Bundle) {
                const auto bundle =
                    vnet::SendPacketThread::GetCompressCryptedBytes(vnet::Packet::Frame(payload));
                if (bundle.empty()) {
                    Line("bundle does not fit one frame, not sent");
                } else {
                    out.push_back({Step::Kind::Write, bundle, 0, 0, 0});
                }
            } else {
                out.push_back({Step::Kind::Write, vnet::Packet::Frame(payload), 0, 0, 0});
            }
            break;
        }
        case Action::Kind::Bundle: {
            std::vector<uint8_t> frames;
            for (const auto& p : action.payloads) {
                const auto f = vnet::Packet::Frame(p);
                frames.insert(frames.end(), f.begin(), f.end());
            }
            const auto bundle = vnet::SendPacketThread::GetCompressCryptedBytes(frames);
            if (bundle.empty()) {
                Line("bundle does not fit one frame, not sent");
            } else {
                out.push_back({Step::Kind::Write, bundle, 0, 0, 0});
            }
            break;
        }
        case Action::Kind::Wait:
            out.push_back({Step::Kind::Pause, {}, action.ms, 0, 0});
            break;
        case Action::Kind::Close:
            out.push_back({Step::Kind::Close, {}, 0, 0, 0});
            break;
        case Action::Kind::Raw: {
            std::size_t from = 0;
            std::vector<std::size_t> cuts = action.split;
            cuts.push_back(action.bytes.size());
            for (std::size_t i = 0; i < cuts.size(); ++i) {
                out.push_back(
                    {Step::Kind::Write,
                     std::vector<uint8_t>(action.bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                          action.bytes.begin() + static_cast<std::ptrdiff_t>(cuts[i])),
                     0, 0, 0});
                from = cuts[i];
                if (i + 1 < cuts.size() && action.ms > 0) {
                    out.push_back({Step::Kind::Pause, {}, action.ms, 0, 0});
                }
            }
            break;
        }
        case Action::Kind::Flood:
            out.push_back({Step::Kind::Flood, {}, 0, action.floodBytes, action.frameBytes});
            break;
    }
}

void ScriptedConnection::Run(const std::vector<Action>& actions) {
    if (actions.empty()) {
        return;
    }
    std::deque<Step> steps;
    for (const Action& a : actions) {
        Expand(a, steps);
    }
    asio::post(runner_, [self = Self(), steps = std::move(steps)]() mutable {
        for (auto& s : steps) {
            self->steps_.push_back(std::move(s));
        }
        if (!self->busy_) {
            self->Next();
        }
    });
}

void ScriptedConnection::Next() {
    while (!steps_.empty()) {
        if (!IsConnected()) {
            steps_.clear();
            break;
        }
        Step step = std::move(steps_.front());
        steps_.pop_front();
        switch (step.kind) {
            case Step::Kind::Write:
                QueueWrite(std::move(step.bytes));
                continue;
            case Step::Kind::Close:
                DisconnectAfterWrites();
                steps_.clear();
                busy_ = false;
                return;
            case Step::Kind::Pause:
                busy_ = true;
                timer_.expires_after(std::chrono::milliseconds(step.ms));
                timer_.async_wait([self = Self()](const asio::error_code&) { self->Next(); });
                return;
            case Step::Kind::Flood: {
                if (step.remaining == 0) {
                    continue;
                }
                const std::size_t n = std::min(step.remaining, kFloodChunk);
                std::vector<uint8_t> chunk = FloodChunk(n, step.frameBytes);
                step.remaining -= std::min(step.remaining, chunk.size());
                busy_ = true;
                steps_.push_front(step);
                // The next chunk waits until this one is out, so a client that
                // stops reading holds the flood instead of our memory growing.
                const bool queued = QueueWrite(std::move(chunk), [self = Self()] {
                    asio::post(self->runner_, [self] { self->Next(); });
                });
                if (!queued) {
                    steps_.clear();
                    busy_ = false;
                }
                return;
            }
        }
    }
    busy_ = false;
}

}  // namespace testserver
