/*
 * Update paces SendPing, which stamps _pingSentAt; the PONG read in ReceivedMSPackets uses up that
 * stamp, stores the time in a ring of samples and redraws the text.
 */
#include "hud/frame/UIMSController.h"

#include <numeric>
#include <string>

#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "world/support/GameSend.h"

namespace game {

UIMSController::UIMSController() {
    // A full ring from the start lets ShownMs divide by a fixed number. It gives 15 before any
    // answer; a first round trip of 130 makes it (9 * 30 + 130) / 20 = 20.
    _roundTripSamples.fill(kFirstSampleMs);
    receivers_.AddForInstance(ReceiveTarget::UIMSController_ReceivedMSPackets,
                              &UIMSController::ReceivedMSPackets);
}

void UIMSController::InitializeInstance() {}

int64_t UIMSController::NowMs() const {
    if (_clockMs) {
        return _clockMs();
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void UIMSController::Update() {
    const float now = static_cast<float>(engine::Time::time());
    if (now >= _nextPingTime) {
        // Counted from now and not from the missed due time, so a long frame is followed by one
        // ping, not a burst.
        _nextPingTime = now + kPingSeconds;
        SendPing();
    }
}

void UIMSController::SendPing() {
    GameSend::Send(vnet::Packets::PING_PONG, static_cast<int32_t>(vnet::PING_PONG_OPCODE::PING));
    // A ping whose answer never came is replaced: the next answer times this one.
    _pingSentAt = NowMs();
}

void UIMSController::ReceivedMSPackets(vnet::PacketReader& reader) {
    switch (static_cast<vnet::PING_PONG_OPCODE>(reader.ReadInt())) {
        case vnet::PING_PONG_OPCODE::PONG: {
            // An answer to no ping of ours would time nothing.
            if (!_pingSentAt) {
                return;
            }
            // The floor at zero covers a replaced clock that runs backwards.
            const int64_t elapsed = std::max<int64_t>(0, NowMs() - *_pingSentAt);
            _pingSentAt.reset();
            // The index moves before the write, so it points at the newest sample; after 9 it
            // wraps to 0 and overwrites the oldest.
            _sampleIndex = (_sampleIndex + 1) % kSamples;
            _roundTripSamples[_sampleIndex] = elapsed;
            if (engine::ui::Text* text = _txtMS.get()) {
                text->SetText("MS: " + std::to_string(ShownMs()));
            }
            return;
        }
        case vnet::PING_PONG_OPCODE::PING:
            GameSend::Send(vnet::Packets::PING_PONG, static_cast<int32_t>(vnet::PING_PONG_OPCODE::PONG));
            return;
        default:
            return;
    }
}

// The 20 is twice kSamples written out, so the two must change together. The division drops
// fractions.
int64_t UIMSController::ShownMs() const {
    // Half the mean of the ten samples: their sum over twenty.
    return std::accumulate(_roundTripSamples.begin(), _roundTripSamples.end(), int64_t{0}) / 20;
}

}  // namespace game
