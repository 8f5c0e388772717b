#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/CompressDecompressController.h"
#include "net/PacketErrors.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "net/socket/FrameParser.h"

using vnet::FrameParser;
using vnet::PacketWriter;
using Bytes = std::vector<uint8_t>;

namespace {

Bytes Frame(const Bytes& payload) {
    return vnet::Packet::Frame(payload);
}

Bytes Payload(uint16_t opcode, int32_t value) {
    PacketWriter pw(opcode);
    pw.WriteInt(value);
    return pw.ToArray();
}

Bytes Encrypted(const Bytes& inner, int32_t key) {
    const Bytes cipher = vnet::CompressDecompressController::Encrypt(inner, key);
    PacketWriter pw(vnet::Packets::UNK_2);
    pw.WriteInt(key);
    pw.WriteInt(static_cast<int32_t>(cipher.size()));
    pw.WriteBytes(cipher);
    return pw.ToArray();
}

Bytes Bundle(const std::vector<Bytes>& frames) {
    Bytes joined;
    for (const auto& f : frames) {
        joined.insert(joined.end(), f.begin(), f.end());
    }
    const Bytes gz = vnet::CompressDecompressController::Compress(joined);
    PacketWriter pw(vnet::Packets::UNK_1);
    pw.WriteInt(static_cast<int32_t>(gz.size()));
    pw.WriteBytes(gz);
    return pw.ToArray();
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// Collects what a parser hands on, with the flood lines it writes.
struct Harness {
    explicit Harness(FrameParser::Options options = {}, FrameParser::Clock::time_point start = T0())
        : parser(
              [this](Bytes&& p) {
                  payloads.push_back(std::move(p));
                  return true;
              },
              options, start) {
        parser.SetFloodLog([this](const std::string& line) { lines.push_back(line); });
        parser.SetIdentity("127.0.0.1", 7);
    }
    static FrameParser::Clock::time_point T0() {
        return FrameParser::Clock::time_point(std::chrono::hours(1000));
    }

    FrameParser parser;
    std::vector<Bytes> payloads;
    std::vector<std::string> lines;
};

Bytes Slice(const Bytes& b, std::size_t from, std::size_t to) {
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(to));
}

TEST(FrameParser, EveryCutPointDeliversTheSamePayloads) {
    const Bytes inner = Payload(42, 1234);
    const std::vector<Bytes> expected = {Payload(1, 5), Bytes{0x0F, 0x00}, inner, Payload(3, -1),
                                         Payload(4, 9)};
    const Bytes stream = Concat({Frame(expected[0]), Frame(expected[1]), Frame(Encrypted(inner, 123456)),
                                 Frame(Bundle({Frame(expected[3]), Frame(expected[4])}))});
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        for (std::size_t cut2 = cut; cut2 <= stream.size(); cut2 += 7) {
            SCOPED_TRACE("cuts at " + std::to_string(cut) + " and " + std::to_string(cut2));
            Harness h;
            for (const auto& part :
                 {Slice(stream, 0, cut), Slice(stream, cut, cut2), Slice(stream, cut2, stream.size())}) {
                ASSERT_EQ(h.parser.Feed(part, Harness::T0()), FrameParser::Outcome::Ok);
            }
            ASSERT_EQ(h.payloads.size(), expected.size());
            EXPECT_EQ(h.payloads[0], expected[0]);
            EXPECT_EQ(h.payloads[1], expected[1]);
            // The decrypted payload keeps the zero padding of its last block.
            ASSERT_EQ(h.payloads[2].size(), 16u);
            EXPECT_EQ(Slice(h.payloads[2], 0, inner.size()), inner);
            EXPECT_EQ(h.payloads[3], expected[3]);
            EXPECT_EQ(h.payloads[4], expected[4]);
            EXPECT_EQ(h.parser.PendingBytes(), 0u);
        }
    }
}

TEST(FrameParser, ByteByByteDeliversEachFrameOnlyWhenComplete) {
    const Bytes frame = Frame(Payload(1, 5));
    Harness h;
    for (std::size_t i = 0; i + 1 < frame.size(); ++i) {
        h.parser.Feed(Slice(frame, i, i + 1), Harness::T0());
        EXPECT_TRUE(h.payloads.empty()) << "after byte " << i;
    }
    h.parser.Feed(Slice(frame, frame.size() - 1, frame.size()), Harness::T0());
    ASSERT_EQ(h.payloads.size(), 1u);
    EXPECT_EQ(h.payloads[0], Payload(1, 5));
}

TEST(FrameParser, PartialThirdFrameWaitsForTheNextChunk) {
    const Bytes third = Frame(Payload(3, 3));
    Harness h;
    h.parser.Feed(Concat({Frame(Payload(1, 1)), Frame(Payload(2, 2)), Slice(third, 0, 3)}), Harness::T0());
    ASSERT_EQ(h.payloads.size(), 2u);
    EXPECT_EQ(h.payloads[0], Payload(1, 1));
    EXPECT_EQ(h.payloads[1], Payload(2, 2));
    EXPECT_EQ(h.parser.PendingBytes(), 3u);
    h.parser.Feed(Slice(third, 3, third.size()), Harness::T0());
    ASSERT_EQ(h.payloads.size(), 3u);
    EXPECT_EQ(h.payloads[2], Payload(3, 3));
}

TEST(FrameParser, StreamsThatCanNeverFrameAgainAreBroken) {
    Bytes badFooter = Frame(Payload(1, 1));
    badFooter[badFooter.size() - 1] = 0x00;
    struct Case {
        const char* name;
        Bytes stream;
        std::size_t deliveredBefore;
    };
    const Case cases[] = {
        {"reversed header", Concat({Bytes{0x55, 0xAA}, Frame(Payload(1, 1))}), 0},
        {"damaged footer blocks later frames", Concat({badFooter, Frame(Payload(2, 2))}), 0},
        {"garbage after a good frame", Concat({Frame(Payload(1, 1)), Bytes{0x01, 0x02, 0x03}}), 1},
        {"single stray byte", Bytes{0x13}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        EXPECT_EQ(h.parser.Feed(c.stream, Harness::T0()), FrameParser::Outcome::Broken);
        EXPECT_EQ(h.payloads.size(), c.deliveredBefore);
        EXPECT_FALSE(h.parser.BrokenReason().empty());
    }
}

TEST(FrameParser, PayloadTooShortForItsOpcodeThrowsAfterEarlierFrames) {
    for (const Bytes& shortPayload : {Bytes{}, Bytes{0x01}}) {
        SCOPED_TRACE(shortPayload.size());
        Harness h;
        const Bytes stream = Concat({Frame(Payload(1, 1)), Frame(shortPayload), Frame(Payload(2, 2))});
        EXPECT_THROW(h.parser.Feed(stream, Harness::T0()), vnet::ProtocolError);
        ASSERT_EQ(h.payloads.size(), 1u);
        EXPECT_EQ(h.payloads[0], Payload(1, 1));
    }
}

TEST(FrameParser, WrappersThatDoNotUnwrapThrow) {
    PacketWriter shortUnk2(vnet::Packets::UNK_2);
    shortUnk2.WriteInt(100000);  // no size
    PacketWriter negative(vnet::Packets::UNK_1);
    negative.WriteInt(-4);
    PacketWriter notGzip(vnet::Packets::UNK_1);
    notGzip.WriteInt(4);
    notGzip.WriteBytes(Bytes{1, 2, 3, 4});
    PacketWriter badCipher(vnet::Packets::UNK_2);
    badCipher.WriteInt(100000);
    badCipher.WriteInt(5);
    badCipher.WriteBytes(Bytes{1, 2, 3, 4, 5});
    for (PacketWriter* pw : {&shortUnk2, &negative, &notGzip, &badCipher}) {
        Harness h;
        EXPECT_THROW(h.parser.Feed(Frame(pw->ToArray()), Harness::T0()), vnet::ProtocolError);
        EXPECT_TRUE(h.payloads.empty());
    }
}

TEST(FrameParser, BundleHandsOnInnerFramesUnchanged) {
    const Bytes innerEncrypted = Encrypted(Payload(9, 9), 222222);
    Harness h;
    h.parser.Feed(Frame(Bundle({Frame(Payload(1, 1)), Frame(innerEncrypted), Frame(Payload(3, 3))})),
                  Harness::T0());
    ASSERT_EQ(h.payloads.size(), 3u);
    EXPECT_EQ(h.payloads[0], Payload(1, 1));
    EXPECT_EQ(h.payloads[1], innerEncrypted) << "an inner UNK_2 is handed on still encrypted";
    EXPECT_EQ(h.payloads[2], Payload(3, 3));
}

TEST(FrameParser, BundleStopsAtItsFirstBadFrame) {
    Bytes damaged = Frame(Payload(2, 2));
    damaged.back() = 0;
    Harness h;
    h.parser.Feed(Frame(Bundle({Frame(Payload(1, 1)), damaged, Frame(Payload(3, 3))})), Harness::T0());
    ASSERT_EQ(h.payloads.size(), 1u);
    EXPECT_EQ(h.payloads[0], Payload(1, 1));
    h.parser.Feed(Frame(Payload(4, 4)), Harness::T0());
    EXPECT_EQ(h.payloads.size(), 2u) << "the outer stream goes on";
}

TEST(FrameParser, SinkCanStopTheChunk) {
    int calls = 0;
    FrameParser parser([&calls](Bytes&&) { return ++calls < 2; }, {});
    parser.Feed(Concat({Frame(Payload(1, 1)), Frame(Payload(2, 2)), Frame(Payload(3, 3))}));
    EXPECT_EQ(calls, 2);
}

// Flood accounting: one window of 5 s from construction, counted per chunk.
TEST(FloodLimits, LogLineOncePerWindowAndResetAfterIt) {
    using std::chrono::milliseconds;
    FrameParser::Options o;
    o.logReceivedBytes = 100;
    o.disconnectReceivedBytes = 1000;
    o.window = milliseconds(5000);
    const auto t0 = Harness::T0();
    Harness h(o, t0);
    // Frames of 50 bytes: 44-byte payloads.
    const Bytes frame = Frame(Bytes(44, 0x01));
    ASSERT_EQ(frame.size(), 50u);

    struct Step {
        int atMs;
        std::size_t linesAfter;
        uint64_t countAfter;
    };
    const Step steps[] = {
        {0, 0, 50},    {100, 0, 100},                   // exactly at the limit: nothing
        {200, 1, 150},                                  // passes it: one line
        {300, 1, 200},                                  // still the same window: no more lines
        {5001, 1, 0},                                   // first chunk after the window: not counted
        {5100, 1, 50}, {5200, 1, 100}, {5300, 2, 150},  // the new window logs once again
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.atMs);
        EXPECT_EQ(h.parser.Feed(frame, t0 + milliseconds(s.atMs)), FrameParser::Outcome::Ok);
        EXPECT_EQ(h.lines.size(), s.linesAfter);
        EXPECT_EQ(h.parser.ReceivedBytes(), s.countAfter);
    }
    EXPECT_EQ(h.payloads.size(), 8u);
    EXPECT_NE(h.lines[0].find("] LOG - [127.0.0.1] - SocketID=7 - PacketSize : 150 - Connection Time : "),
              std::string::npos)
        << h.lines[0];
}

TEST(FloodLimits, PassingTheDisconnectLimitDropsTheChunk) {
    FrameParser::Options o;
    o.logReceivedBytes = 100;
    o.disconnectReceivedBytes = 120;
    Harness h(o);
    const Bytes frame = Frame(Bytes(44, 0x01));
    EXPECT_EQ(h.parser.Feed(frame, Harness::T0()), FrameParser::Outcome::Ok);
    EXPECT_EQ(h.parser.Feed(frame, Harness::T0()), FrameParser::Outcome::Ok);
    EXPECT_EQ(h.parser.Feed(frame, Harness::T0()), FrameParser::Outcome::Flooded);
    EXPECT_EQ(h.payloads.size(), 2u) << "nothing of the flooding chunk is parsed";
    ASSERT_EQ(h.lines.size(), 2u);
    EXPECT_NE(h.lines[0].find("] LOG - ["), std::string::npos);
    EXPECT_NE(h.lines[1].find("] DISCONNECTED - [127.0.0.1] - SocketID=7 - PacketSize : 150"),
              std::string::npos)
        << h.lines[1];
}

}  // namespace

namespace {

// A compressed wrapper holding `count` frames of a bare 2-byte payload (8
// bytes each once inflated): a few kilobytes on the wire for megabytes inside.
Bytes TinyFrameWrapper(std::size_t count) {
    const Bytes one = Frame(Bytes{0x07, 0x00});
    Bytes joined;
    joined.reserve(one.size() * count);
    for (std::size_t i = 0; i < count; ++i) {
        joined.insert(joined.end(), one.begin(), one.end());
    }
    const Bytes gz = vnet::CompressDecompressController::Compress(joined);
    PacketWriter pw(vnet::Packets::UNK_1);
    pw.WriteInt(static_cast<int32_t>(gz.size()));
    pw.WriteBytes(gz);
    return Frame(pw.ToArray());
}

// What the wrappers release counts against the flood limit beside the wire
// bytes: the wrapper that would pass the limit delivers nothing and ends the
// stream.
TEST(FloodLimits, WhatCompressedWrappersReleaseCountsAgainstTheLimit) {
    struct Case {
        std::size_t framesPerWrapper;
        uint64_t limit;
        int wrappers;
        int deliveredWrappers;  // wrappers whose frames were handed on
    };
    const Case cases[] = {
        {400000, 10000000, 100, 3},  // 4.7 KB on the wire, 3.2 MB inside each
        {1000, 10000000, 100, 100},  // ordinary bundles stay well under the limit
        {1250, 25000, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesPerWrapper);
        FrameParser::Options o;
        o.disconnectReceivedBytes = c.limit;
        o.logReceivedBytes = c.limit / 2;
        Harness h(o);
        const Bytes wrapper = TinyFrameWrapper(c.framesPerWrapper);
        if (c.framesPerWrapper == 400000) {
            EXPECT_LT(wrapper.size(), 8000u) << "the amplifying wrapper is small on the wire";
        }
        FrameParser::Outcome last = FrameParser::Outcome::Ok;
        int fed = 0;
        for (; fed < c.wrappers && last == FrameParser::Outcome::Ok; ++fed) {
            last = h.parser.Feed(wrapper, Harness::T0());
        }
        EXPECT_EQ(h.payloads.size(), c.framesPerWrapper * static_cast<std::size_t>(c.deliveredWrappers));
        if (c.deliveredWrappers < c.wrappers) {
            EXPECT_EQ(last, FrameParser::Outcome::Flooded);
            EXPECT_EQ(fed, c.deliveredWrappers + 1);
            ASSERT_FALSE(h.lines.empty());
            EXPECT_NE(h.lines.back().find("] DISCONNECTED - [127.0.0.1]"), std::string::npos)
                << h.lines.back();
            EXPECT_EQ(h.parser.Feed(Frame(Payload(1, 1)), Harness::T0()), FrameParser::Outcome::Flooded)
                << "nothing more once flooded";
        } else {
            EXPECT_EQ(last, FrameParser::Outcome::Ok);
            EXPECT_EQ(h.parser.ReleasedBytes(), 8u * c.framesPerWrapper * static_cast<uint64_t>(c.wrappers));
        }
    }
}

}  // namespace
