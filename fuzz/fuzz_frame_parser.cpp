// Feeds arbitrary byte streams, cut into arbitrary reads, to the frame
// parser with the wrappers on. The first byte picks a seed for the cut
// points so the fuzzer explores both the bytes and how they arrive.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "net/socket/FrameParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    uint32_t seed = data[0];
    ++data;
    --size;

    std::size_t delivered = 0;
    vnet::FrameParser::Options options;
    options.logReceivedBytes = 4096;
    options.disconnectReceivedBytes = 1 << 20;
    vnet::FrameParser parser(
        [&delivered](std::vector<uint8_t>&& payload) {
            // Every payload handed on carries at least its opcode.
            if (payload.size() < 2) {
                __builtin_trap();
            }
            ++delivered;
            return true;
        },
        options);
    parser.SetFloodLog([](const std::string&) {});

    std::size_t pos = 0;
    while (pos < size) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t want = 1 + (seed >> 16) % 97;
        const std::size_t n = want < size - pos ? want : size - pos;
        try {
            const auto outcome = parser.Feed({data + pos, n});
            if (outcome != vnet::FrameParser::Outcome::Ok) {
                break;  // a socket tears down here
            }
        } catch (const std::exception&) {
            break;  // the same: the connection ends with a line
        }
        pos += n;
        if (parser.PendingBytes() > vnet::FrameParser::kMaxFrame + options.maxRead) {
            __builtin_trap();
        }
    }
    return 0;
}
