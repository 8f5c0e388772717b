// The latency display: a ping to the game server every 2 s of game time, its answer timed
// on a monotonic clock, and "MS: " with half the mean of the last ten round trips. The
// server's own pings are answered at once.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace engine::ui {
class Text;
}

namespace game {

class UIMSController : public Singleton<UIMSController> {
public:
    static constexpr float kPingSeconds = 2.f;
    static constexpr int64_t kFirstSampleMs = 30;
    static constexpr std::size_t kSamples = 10;

    UIMSController();

    engine::Handle<engine::ui::Text> _txtMS;
    // Milliseconds on a clock that never steps back; tests set their own.
    std::function<int64_t()> _clockMs;

    // PING_PONG: the answer to our ping, or the server's own ping.
    void ReceivedMSPackets(vnet::PacketReader& reader);
    void SendPing();
    int64_t ShownMs() const;

protected:
    void InitializeInstance() override;
    void Update() override;

private:
    int64_t NowMs() const;

    std::array<int64_t, kSamples> _roundTripSamples{};
    std::size_t _sampleIndex = 0;
    // When the ping now awaiting its answer went out; none while no ping is out.
    std::optional<int64_t> _pingSentAt;
    float _nextPingTime = 0.f;
    ReceiverSet receivers_;
};

}  // namespace game
