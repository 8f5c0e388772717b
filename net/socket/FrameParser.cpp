#include "net/socket/FrameParser.h"

#include <cstring>
#include <ctime>
#include <thread>

#include "net/CompressDecompressController.h"
#include "net/Packet.h"
#include "net/PacketErrors.h"
#include "net/PacketWrappers.h"
#include "net/Packets.h"

namespace vnet {
namespace {

uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

int32_t I32(const uint8_t* p) {
    uint32_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                 (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    return static_cast<int32_t>(v);
}

std::string DateText(FrameParser::Clock::time_point t) {
    const std::time_t tt = FrameParser::Clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// Reads the two 32-bit counts of a wrapper and returns the bytes the last
// one announces (fewer when the payload ends first).
std::span<const uint8_t> WrapperBody(std::span<const uint8_t> payload, std::size_t countsBefore,
                                     int32_t* first, const char* name) {
    const std::size_t need = 2 + 4 * (countsBefore + 1);
    if (payload.size() < need) {
        throw ProtocolError(std::string(name) + " payload too short for its counts: " +
                            std::to_string(payload.size()) + " bytes");
    }
    if (countsBefore > 0) {
        *first = I32(payload.data() + 2);
    }
    const int32_t n = I32(payload.data() + need - 4);
    if (n < 0) {
        throw ProtocolError(std::string(name) + " negative size " + std::to_string(n));
    }
    const std::size_t available = payload.size() - need;
    return payload.subspan(need, std::min<std::size_t>(available, static_cast<std::size_t>(n)));
}

void CheckOpcode(const std::vector<uint8_t>& payload) {
    if (payload.size() < 2) {
        throw ProtocolError("payload of " + std::to_string(payload.size()) + " bytes has no opcode");
    }
}

}  // namespace

FrameParser::FrameParser(PayloadSink sink, Options options, Clock::time_point connectionTime)
    : sink_(std::move(sink)),
      options_(options),
      packetClearTime_(connectionTime + options.window),
      connectionTime_(connectionTime) {}

void FrameParser::Clear() {
    pending_.clear();
    pending_.shrink_to_fit();
    start_ = 0;
}

std::string FrameParser::FloodLine(const char* kind, Clock::time_point now) const {
    return "[" + DateText(now) + "] " + kind + " - [" + ipAddress_ +
           "] - SocketID=" + std::to_string(socketId_) + " - PacketSize : " + std::to_string(receivedBytes_) +
           " - Connection Time : " + DateText(connectionTime_);
}

FrameParser::Step FrameParser::NextFrame(std::vector<uint8_t>& payload) {
    const std::size_t avail = pending_.size() - start_;
    const uint8_t* p = pending_.data() + start_;
    if (avail < 2) {
        if (avail == 1 && p[0] != 0xAA) {
            brokenReason_ = "bad frame header";
            return Step::Bad;
        }
        return Step::Incomplete;
    }
    if (U16(p) != Packet::Header) {
        brokenReason_ = "bad frame header";
        return Step::Bad;
    }
    if (avail < 4) {
        return Step::Incomplete;
    }
    const std::size_t length = U16(p + 2);
    if (avail < length + 6) {
        return Step::Incomplete;
    }
    if (U16(p + 4 + length) != Packet::Footer) {
        brokenReason_ = "bad frame footer";
        return Step::Bad;
    }
    payload.assign(p + 4, p + 4 + length);
    start_ += length + 6;
    return Step::Frame;
}

bool FrameParser::Count(uint64_t bytes, Clock::time_point now) {
    receivedBytes_ += bytes;
    if (receivedBytes_ > options_.logReceivedBytes && !loggedThisWindow_) {
        loggedThisWindow_ = true;
        if (floodLog_) {
            floodLog_(FloodLine("LOG", now));
        }
    }
    if (receivedBytes_ > options_.disconnectReceivedBytes) {
        if (floodLog_) {
            floodLog_(FloodLine("DISCONNECTED", now));
        }
        flooded_ = true;
        return false;
    }
    return true;
}

FrameParser::Outcome FrameParser::Feed(std::span<const uint8_t> chunk, Clock::time_point now) {
    if (flooded_) {
        return Outcome::Flooded;
    }
    receivedBytes_ += chunk.size();
    // The reset comes after the addition: the chunk that opens a window is not counted in it.
    if (packetClearTime_ < now) {
        receivedBytes_ = 0;
        releasedBytes_ = 0;
        packetClearTime_ = now + options_.window;
        loggedThisWindow_ = false;
    }
    if (!Count(0, now)) {
        return Outcome::Flooded;
    }

    if (start_ > 0 && start_ == pending_.size()) {
        pending_.clear();
        start_ = 0;
    }
    pending_.insert(pending_.end(), chunk.begin(), chunk.end());

    Outcome outcome = Outcome::Ok;
    std::vector<uint8_t> payload;
    bool keepGoing = true;
    while (keepGoing) {
        const Step step = NextFrame(payload);
        if (step == Step::Incomplete) {
            break;
        }
        if (step == Step::Bad) {
            outcome = Outcome::Broken;
            break;
        }
        CheckOpcode(payload);
        keepGoing = options_.unwrap ? DispatchCounted(std::move(payload), now) : sink_(std::move(payload));
        if (flooded_) {
            outcome = Outcome::Flooded;
            break;
        }
        if (options_.everyPacketExecutionMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(options_.everyPacketExecutionMs));
        }
    }

    // Drop consumed bytes once they outweigh what is left, so the buffer stays
    // near one frame without moving bytes after every frame.
    if (start_ > 0 && start_ * 2 >= pending_.size()) {
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(start_));
        start_ = 0;
    }
    if (outcome == Outcome::Ok && PendingBytes() > kMaxFrame + options_.maxRead) {
        brokenReason_ = "pending bytes exceed one frame";
        outcome = Outcome::Broken;
    }
    if (options_.receiveMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(options_.receiveMs));
    }
    return outcome;
}

bool FrameParser::DispatchCounted(std::vector<uint8_t>&& payload, Clock::time_point now) {
    CheckOpcode(payload);
    if (U16(payload.data()) != Packets::UNK_1) {
        return Dispatch(std::move(payload), sink_);
    }
    const auto body = WrapperBody(payload, 0, nullptr, "UNK_1");
    const std::vector<uint8_t> frames = CompressDecompressController::Decompress(body);
    releasedBytes_ += frames.size();
    if (!Count(frames.size(), now)) {
        return false;
    }
    ParseBundle(frames, sink_);
    return true;
}

bool FrameParser::Dispatch(std::vector<uint8_t>&& payload, const PayloadSink& sink) {
    CheckOpcode(payload);
    const uint16_t opcode = U16(payload.data());
    if (opcode == Packets::UNK_1) {
        const auto body = WrapperBody(payload, 0, nullptr, "UNK_1");
        const std::vector<uint8_t> frames = CompressDecompressController::Decompress(body);
        ParseBundle(frames, sink);
        return true;
    }
    if (opcode == Packets::UNK_2) {
        int32_t key = 0;
        const auto body = WrapperBody(payload, 1, &key, "UNK_2");
        std::vector<uint8_t> plain = CompressDecompressController::Decrypt(body, key);
        CheckOpcode(plain);
        return sink(std::move(plain));
    }
    return sink(std::move(payload));
}

void FrameParser::ParseBundle(std::span<const uint8_t> frames, const PayloadSink& sink) {
    PacketWrappers::ForEachFrame(frames, [&sink](std::span<const uint8_t> inner) {
        std::vector<uint8_t> payload(inner.begin(), inner.end());
        CheckOpcode(payload);
        return sink(std::move(payload));
    });
}

}  // namespace vnet
