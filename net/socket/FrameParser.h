// Cuts a received TCP byte stream into payloads: keeps partial frames across
// reads, unwraps the compressed (UNK_1) and encrypted (UNK_2) wrappers, counts
// the received volume against the two flood limits and notices a stream that
// can never form another frame. Needs no socket, so it can be fed directly.
//
// The flood count holds the bytes on the wire and, besides them, the bytes
// each compressed wrapper inflates to: a small wrapper can release megabytes
// of tiny frames, and those are what the receiver has to hold.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace vnet {

class FrameParser {
public:
    using Clock = std::chrono::system_clock;
    // Receives one unwrapped payload (opcode first, at least 2 bytes). Returns
    // false to stop parsing the current chunk (the connection is going away).
    using PayloadSink = std::function<bool(std::vector<uint8_t>&& payload)>;
    using LineSink = std::function<void(const std::string& line)>;

    enum class Outcome {
        Ok,       // every complete frame was handed on; the rest is pending
        Flooded,  // the disconnect limit was passed; the rest of the chunk was dropped
        Broken,   // the pending bytes can never form a frame (see BrokenReason)
    };

    struct Options {
        uint64_t logReceivedBytes = 10000;
        uint64_t disconnectReceivedBytes = 10000000;
        std::chrono::milliseconds window{5000};
        // Largest chunk one receive can bring; bounds the pending bytes.
        std::size_t maxRead = 20480;
        // Pause after each frame and after each chunk (both off by default).
        int everyPacketExecutionMs = 0;
        int receiveMs = 0;
        bool unwrap = true;
    };

    // The largest frame: a 65535-byte payload and the 6 framing bytes.
    static constexpr std::size_t kMaxFrame = 65535 + 6;

    FrameParser(PayloadSink sink, Options options, Clock::time_point connectionTime = Clock::now());

    // Where the flood lines go ("RiskedPacketLogs.log" in the socket).
    void SetFloodLog(LineSink sink) { floodLog_ = std::move(sink); }
    // Address and number printed in the flood lines.
    void SetIdentity(std::string ipAddress, int64_t socketId) {
        ipAddress_ = std::move(ipAddress);
        socketId_ = socketId;
    }

    // Counts, appends and parses one received chunk. A payload that is too
    // short for its opcode or a wrapper that does not unwrap throws
    // (ProtocolError or the codec's error); that frame is already consumed.
    Outcome Feed(std::span<const uint8_t> chunk, Clock::time_point now = Clock::now());

    // Parses a decompressed UNK_1 body: every whole frame is handed on as it
    // is (inner wrappers included); the rest after the first bad or
    // incomplete frame is dropped.
    static void ParseBundle(std::span<const uint8_t> frames, const PayloadSink& sink);
    // Unwraps one UNK_1 or UNK_2 payload (opcode included) and hands on what
    // it carries; any other payload is handed on unchanged.
    static bool Dispatch(std::vector<uint8_t>&& payload, const PayloadSink& sink);

    std::size_t PendingBytes() const { return pending_.size() - start_; }
    uint64_t ReceivedBytes() const { return receivedBytes_; }
    // Of the count: the bytes compressed wrappers inflated to in this window.
    uint64_t ReleasedBytes() const { return releasedBytes_; }
    const std::string& BrokenReason() const { return brokenReason_; }
    void Clear();

private:
    enum class Step { Frame, Incomplete, Bad };
    Step NextFrame(std::vector<uint8_t>& payload);
    std::string FloodLine(const char* kind, Clock::time_point now) const;
    // Adds to the window's count and writes the flood lines; false once the
    // disconnect limit is passed.
    bool Count(uint64_t bytes, Clock::time_point now);
    // Dispatch, with what a compressed wrapper inflates to counted first.
    bool DispatchCounted(std::vector<uint8_t>&& payload, Clock::time_point now);

    PayloadSink sink_;
    Options options_;
    LineSink floodLog_;
    std::vector<uint8_t> pending_;
    std::size_t start_ = 0;
    uint64_t receivedBytes_ = 0;
    uint64_t releasedBytes_ = 0;
    bool flooded_ = false;
    Clock::time_point packetClearTime_;
    Clock::time_point connectionTime_;
    bool loggedThisWindow_ = false;
    std::string ipAddress_;
    int64_t socketId_ = 0;
    std::string brokenReason_;
};

}  // namespace vnet
