// Payload and frame encoding: golden bytes, round trips, guarded reads and
// the limits of the length fields.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "net/PacketReader.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "net/log/Console.h"

namespace fields {
// Stands in for an observable value field: written as its current value.
struct IntField {
    int32_t Value;
};
void WriteWireValue(vnet::PacketWriter& w, const IntField& f) {
    w.WriteInt(f.Value);
}
}  // namespace fields

namespace vnet {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Payload(const std::function<void(PacketWriter&)>& build, uint16_t opcode = 0, bool withOpcode = false) {
    PacketWriter w = withOpcode ? PacketWriter(opcode) : PacketWriter();
    build(w);
    return w.ToArray();
}

// Captures console lines for the duration of a test.
class ConsoleCapture {
public:
    ConsoleCapture() {
        previous_ = Console::SetSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~ConsoleCapture() { Console::SetSink(previous_); }
    std::vector<std::string> lines;

private:
    Console::Sink previous_;
};

struct GoldenCase {
    const char* name;
    std::function<void(PacketWriter&)> build;
    Bytes expected;
};

class GoldenFields : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenFields, EncodesExactBytes) {
    const auto& c = GetParam();
    EXPECT_EQ(Payload(c.build), c.expected);
}

enum class Small : int32_t { A = 3 };

INSTANTIATE_TEST_SUITE_P(
    Codec, GoldenFields,
    ::
        testing::
            Values(
                GoldenCase{"EmptyString", [](PacketWriter& w) { w.WriteString(""); }, {0x00, 0x00}},
                GoldenCase{"Abc",
                           [](PacketWriter& w) { w.WriteString("abc"); },
                           {0x03, 0x00, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00}},
                // U+1F600 needs a surrogate pair: two code units are counted.
                GoldenCase{"SurrogatePair",
                           [](PacketWriter& w) { w.WriteString("\xF0\x9F\x98\x80"); },
                           {0x02, 0x00, 0x3D, 0xD8, 0x00, 0xDE}},
                GoldenCase{"Bool",
                           [](PacketWriter& w) {
                               w.WriteBool(true);
                               w.WriteBool(false);
                           },
                           {0x01, 0x00}},
                GoldenCase{"Short", [](PacketWriter& w) { w.WriteShort(-2); }, {0xFE, 0xFF}},
                GoldenCase{"Int", [](PacketWriter& w) { w.WriteInt(0x01020304); }, {0x04, 0x03, 0x02, 0x01}},
                GoldenCase{"Long", [](PacketWriter& w) { w.WriteLong(-1); }, Bytes(8, 0xFF)},
                GoldenCase{"ULong",
                           [](PacketWriter& w) { w.WriteULong(0x0102030405060708ull); },
                           {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
                GoldenCase{"Float", [](PacketWriter& w) { w.WriteFloat(1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
                GoldenCase{"EndianShort", [](PacketWriter& w) { w.WriteEndianShort(0x0102); }, {0x01, 0x02}},
                GoldenCase{"EndianInt",
                           [](PacketWriter& w) { w.WriteEndianInt(0x01020304); },
                           {0x01, 0x02, 0x03, 0x04}},
                GoldenCase{"Char",
                           [](PacketWriter& w) { w.WriteChars(U"A\U0001F600"); },
                           {0x41, 0x00, 0x00, 0x00, 0x00, 0xF6, 0x01, 0x00}},
                GoldenCase{"BytesHaveNoCount",
                           [](PacketWriter& w) {
                               w.WriteBytes(Bytes{9, 8, 7});
                           },
                           {9, 8, 7}},
                GoldenCase{"Vector3",
                           [](PacketWriter& w) {
                               w.WriteVector3({1.0f, 0.0f, -2.0f});
                           },
                           {0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0xC0}},
                GoldenCase{"Decimal",
                           [](PacketWriter& w) { w.WriteDecimal(Decimal::FromInt64(-1250, 2)); },
                           {0xE2, 0x04, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x02, 0x80}},
                GoldenCase{"WriteObjectBool", [](PacketWriter& w) { w.WriteObject(true); }, {0x01}},
                GoldenCase{"WriteObjectEnum",
                           [](PacketWriter& w) { w.WriteObject(Small::A); },
                           {0x03, 0x00, 0x00, 0x00}},
                GoldenCase{
                    "WriteObjectKinds",
                    [](PacketWriter& w) {
                        w.WriteObject(uint8_t{1});
                        w.WriteObject(int16_t{2});
                        w.WriteObject(uint32_t{3});
                        w.WriteObject(int64_t{4});
                        w.WriteObject(std::string("x"));
                    },
                    {1, 2, 0, 3, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 1, 0, 'x', 0}},
                GoldenCase{"WireValueField",
                           [](PacketWriter& w) { w.WriteObject(fields::IntField{5}); },
                           {5, 0, 0, 0}},
                GoldenCase{"WireValueArrayHasNoCount",
                           [](PacketWriter& w) { w + std::vector<fields::IntField>{{1}, {2}}; },
                           {1, 0, 0, 0, 2, 0, 0, 0}},
                GoldenCase{"AppendChain",
                           [](PacketWriter& w) { w + 1 + int16_t{2} + uint8_t{3} + "a"; },
                           {1, 0, 0, 0, 2, 0, 3, 1, 0, 'a', 0}},
                GoldenCase{"PrivateMessageSentByValue",
                           [](PacketWriter& w) { w.WriteObject(ChatNormalOpcodes::PrivateMessage); },
                           {0x1E, 0x00, 0x00, 0x00}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Frame, IntPayloadMatchesGoldenFrame) {
    PacketWriter w(1);
    w + 5;
    EXPECT_EQ(w.ToArrayP(), (Bytes{0xAA, 0x55, 0x06, 0x00, 0x01, 0x00, 0x05, 0x00, 0x00, 0x00, 0x55, 0xAA}));
}

TEST(Frame, SubOpcodeFollowsOpcodeWithNoGap) {
    PacketWriter w(Packets::PING_PONG, PING_PONG_OPCODE::PING);
    EXPECT_EQ(w.ToArray(), (Bytes{0xFE, 0x01, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(w.Opcode(), Packets::PING_PONG);
}

TEST(Frame, ToArrayPIsCachedAfterFirstCall) {
    PacketWriter w(7);
    const Bytes first = w.ToArrayP();
    w.WriteInt(99);
    EXPECT_EQ(w.ToArrayP(), first);
    EXPECT_EQ(first.size(), 2u + Packet::kFrameOverhead);
    EXPECT_EQ(w.Lenght(), 6u);  // the buffer itself did grow
}

TEST(Frame, PayloadSizeLimitIsTheLengthField) {
    PacketWriter fits;
    fits.WriteBytes(Bytes(Packet::kMaxPayload, 0x11));
    const Bytes& frame = fits.ToArrayP();
    ASSERT_EQ(frame.size(), Packet::kMaxPayload + 6);
    EXPECT_EQ(frame[2], 0xFF);
    EXPECT_EQ(frame[3], 0xFF);

    PacketWriter tooLong;
    tooLong.WriteBytes(Bytes(Packet::kMaxPayload + 1, 0x11));
    EXPECT_THROW(tooLong.ToArrayP(), PacketOverflow);
}

TEST(Writer, StringLimitIsTheSignedCount) {
    PacketWriter w;
    EXPECT_NO_THROW(w.WriteString(std::string(PacketWriter::kMaxStringUnits, 'a')));
    const std::size_t before = w.Lenght();
    EXPECT_THROW(w.WriteString(std::string(PacketWriter::kMaxStringUnits + 1, 'a')), PacketOverflow);
    EXPECT_EQ(w.Lenght(), before) << "a refused string must write nothing";
}

TEST(Writer, ResetOverwritesFromPosition) {
    PacketWriter w(1);
    w.WriteInt(0x11111111);
    w.Reset(2);
    w.WriteShort(0x2222);
    EXPECT_EQ(w.ToArray(), (Bytes{0x01, 0x00, 0x22, 0x22, 0x11, 0x11}));
    EXPECT_EQ(w.Position(), 4u);
}

TEST(Writer, UnsupportedKindWritesNothingAndSaysSo) {
    ConsoleCapture console;
    PacketWriter w;
    w.WriteByte(1);
    w.WriteObject(2.5);
    w.WriteByte(2);
    EXPECT_EQ(w.ToArray(), (Bytes{1, 2}));
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_EQ(console.lines[0], "(WriteObject) Undefined type =double");
}

TEST(Writer, NarrowEnumIsAnInvalidCast) {
    enum class Narrow : uint8_t { X = 1 };
    PacketWriter w;
    EXPECT_THROW(w.WriteObject(Narrow::X), InvalidCast);
    EXPECT_EQ(w.Lenght(), 0u);
}

TEST(Reader, OpcodeOnlyPayload) {
    const Bytes data{0x15, 0x00};
    PacketReader r(data, true);
    EXPECT_EQ(r.Opcode(), 0x15);
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_EQ(r.Read<int32_t>(), 0);
    EXPECT_EQ(r.Position(), 2u);
    EXPECT_THROW(r.ReadInt(), EndOfData);
}

TEST(Reader, EndOfDataCarriesContext) {
    const Bytes data{0x15, 0x00, 0x01};
    PacketReader r(data, true);
    try {
        r.ReadInt();
        FAIL() << "expected EndOfData";
    } catch (const EndOfData& e) {
        EXPECT_EQ(e.Needed(), 4u);
        EXPECT_EQ(e.Offset(), 2u);
        EXPECT_EQ(e.Length(), 3u);
        EXPECT_EQ(e.Opcode(), 0x15);
    }
    EXPECT_EQ(r.Position(), 2u) << "a failed read consumes nothing";
}

TEST(Reader, ConstructorWithoutOpcodeBytesFails) {
    const Bytes one{0x01};
    EXPECT_THROW(PacketReader(one, true), EndOfData);
    PacketReader reused;
    EXPECT_EQ(reused.Initialize(one, true).Opcode(), 0) << "Initialize reads the opcode guarded";
}

TEST(Reader, MincountPadsWithZeros) {
    const Bytes data{1, 2, 3};
    PacketReader r(data, false, 10);
    EXPECT_EQ(r.GetAllBytes(), (Bytes{1, 2, 3, 0, 0, 0, 0, 0, 0, 0}));
    PacketReader longer(data, false, 2);
    EXPECT_EQ(longer.Lenght(), 3u);
}

TEST(Reader, InitializeReusesReader) {
    PacketReader r;
    const Bytes a{0x01, 0x00, 0x05, 0x00, 0x00, 0x00};
    const Bytes b{0x02, 0x00};
    EXPECT_EQ(r.Initialize(a, true).ReadInt(), 5);
    r.Initialize(b, true);
    EXPECT_EQ(r.Opcode(), 2);
    EXPECT_EQ(r.Position(), 2u);
    EXPECT_EQ(r.Lenght(), 2u);
}

struct GuardedStringCase {
    const char* name;
    Bytes data;
    bool readable;
    std::string text;
};

class GuardedString : public ::testing::TestWithParam<GuardedStringCase> {};

TEST_P(GuardedString, ReadsOnlyWhenWholeStringIsThere) {
    const auto& c = GetParam();
    PacketReader r(c.data, false);
    EXPECT_EQ(r.CanRead<std::string>(), c.readable);
    const auto value = r.Read<std::string>();
    if (c.readable) {
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.text);
    } else {
        EXPECT_FALSE(value.has_value());
        EXPECT_EQ(r.Position(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Codec, GuardedString,
    ::testing::Values(GuardedStringCase{"SevenBytesForThree", {3, 0, 'a', 0, 'b', 0, 'c'}, false, ""},
                      GuardedStringCase{"EightBytesForThree", {3, 0, 'a', 0, 'b', 0, 'c', 0}, true, "abc"},
                      GuardedStringCase{"CountCutShort", {3}, false, ""},
                      GuardedStringCase{"NegativeCountIsEmpty", {0xFF, 0xFF}, true, ""},
                      GuardedStringCase{"Empty", {0, 0}, true, ""}),
    [](const auto& p) { return std::string(p.param.name); });

struct GuardedSizeCase {
    PacketReader::ReadType type;
    std::size_t size;
};

TEST(Reader, GuardedReadsNeedTheirSize) {
    const GuardedSizeCase cases[] = {
        {PacketReader::ReadType::Byte, 1},     {PacketReader::ReadType::Bool, 1},
        {PacketReader::ReadType::Short, 2},    {PacketReader::ReadType::UShort, 2},
        {PacketReader::ReadType::Int, 4},      {PacketReader::ReadType::Float, 4},
        {PacketReader::ReadType::Long, 8},     {PacketReader::ReadType::Vector2, 8},
        {PacketReader::ReadType::Vector3, 12}, {PacketReader::ReadType::Quaternion, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The default of every kind is what zero bytes decode to.
        const Bytes zeros(c.size, 0x00);
        PacketReader zeroReader(zeros, false);
        const PacketReader::Value defaultValue = zeroReader.Read(c.type);

        const Bytes shortData(c.size - 1, 0x01);
        PacketReader shortReader(shortData, false);
        EXPECT_FALSE(shortReader.CanRead(c.type));
        EXPECT_EQ(shortReader.Read(c.type), defaultValue);
        EXPECT_EQ(shortReader.Position(), 0u);

        const Bytes exact(c.size, 0x01);
        PacketReader exactReader(exact, false);
        EXPECT_TRUE(exactReader.CanRead(c.type));
        EXPECT_NE(exactReader.Read(c.type), defaultValue);
        EXPECT_EQ(exactReader.Position(), c.size);
    }
}

TEST(Reader, GuardedQuaternionWithTwelveBytesIsDefault) {
    PacketWriter w;
    w.WriteVector3({1, 2, 3});
    const Bytes data = w.ToArray();
    PacketReader r(data, false);
    EXPECT_EQ(r.Read<Quaternion>(), Quaternion{});
    EXPECT_EQ(r.Position(), 0u);
    EXPECT_EQ(r.Read<Vector3>(), (Vector3{1, 2, 3}));
}

TEST(Reader, GuardedBoolIsAnyNonZeroByte) {
    const Bytes data{0x00, 0x02};
    PacketReader r(data, false);
    EXPECT_FALSE(r.Read<bool>());
    EXPECT_TRUE(r.Read<bool>());
    EXPECT_FALSE(r.Read<bool>()) << "nothing left: the default";
}

struct N3Case {
    const char* name;
    int32_t count;
    std::size_t bytesAfterCount;
    bool throws;
    std::size_t expectedChars;
    std::size_t expectedPosition;
};

TEST(Reader, ReadN3StringLimits) {
    const N3Case cases[] = {
        {"AtLimit", 2000, 2000, false, 2000, 2004}, {"OverLimit", 2001, 2001, true, 0, 0},
        {"Negative", -5, 10, false, 0, 4},          {"Zero", 0, 0, false, 0, 4},
        {"CountBeyondData", 10, 3, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PacketWriter w;
        w.WriteInt(c.count);
        w.WriteBytes(Bytes(c.bytesAfterCount, 'z'));
        const Bytes data = w.ToArray();
        PacketReader r(data, false);
        if (c.throws) {
            EXPECT_THROW(r.ReadN3String(), ProtocolError);
            continue;
        }
        EXPECT_EQ(r.ReadN3String().size(), c.expectedChars);
        EXPECT_EQ(r.Position(), c.expectedPosition);
    }
}

TEST(Reader, ReadN3StringErrorTextAndHighBytes) {
    PacketWriter w;
    w.WriteInt(2001);
    const Bytes over = w.ToArray();
    PacketReader r(over, false);
    try {
        r.ReadN3String();
        FAIL();
    } catch (const ProtocolError& e) {
        EXPECT_STREQ(e.what(), "ReadN3String Bigger Than 2000 value=2001");
    }
    // Each byte is one character of that code: 0xE9 is U+00E9.
    const Bytes latin{2, 0, 0, 0, 'a', 0xE9};
    PacketReader l(latin, false);
    EXPECT_EQ(l.ReadN3String(), "a\xC3\xA9");
}

TEST(Reader, StringCountBeyondDataFailsWithoutReading) {
    const Bytes data{0xFF, 0x7F, 'a', 0};
    PacketReader r(data, false);
    EXPECT_THROW(r.ReadString(), EndOfData);
}

TEST(Reader, ReadBytesNeverFails) {
    const Bytes data{1, 2, 3};
    PacketReader r(data, false);
    EXPECT_EQ(r.ReadBytes(2), (Bytes{1, 2}));
    EXPECT_EQ(r.Read(5), (Bytes{3}));
    EXPECT_TRUE(r.ReadBytes(5).empty());
    EXPECT_TRUE(r.ReadBytes(-1).empty());
}

TEST(Reader, SkipAndReset) {
    const Bytes data{1, 2, 3, 4};
    PacketReader r(data, false);
    r.Skip(3);
    EXPECT_EQ(r.ReadByte(), 4);
    r.Reset(1);
    EXPECT_EQ(r.ReadByte(), 2);
    EXPECT_THROW(r.Skip(-3), ProtocolError);
    r.Reset(0);
    r.Skip(INT64_MAX);
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_THROW(r.ReadByte(), EndOfData);
    EXPECT_TRUE(r.ReadBytes(4).empty());
    EXPECT_FALSE(r.CanRead<std::string>());
    r.Reset(100);
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_THROW(r.ReadByte(), EndOfData);
}

TEST(Reader, ReadCharsChecksCountBeforeAllocating) {
    const Bytes data{0x41, 0, 0, 0};
    PacketReader r(data, false);
    EXPECT_THROW(r.ReadChars(1 << 30), EndOfData);
    EXPECT_EQ(r.ReadChars(1), U"A");
}

TEST(RoundTrip, EveryFieldKind) {
    PacketWriter w(0x1234);
    w.WriteByte(0xFE);
    w.WriteSByte(-3);
    w.WriteBool(true);
    w.WriteShort(-12345);
    w.WriteUShort(54321);
    w.WriteInt(-123456789);
    w.WriteUInt(4000000000u);
    w.WriteLong(-1234567890123ll);
    w.WriteULong(18000000000000000000ull);
    w.WriteFloat(-0.5f);
    w.WriteDecimal(Decimal::FromInt64(123456, 3));
    w.WriteString("h\xC3\xA9llo \xE4\xB8\x96");
    w.WriteVector2({1.5f, -2.5f});
    w.WriteVector3({3, 4, 5});
    w.WriteQuaternion({0, 0, 0, 1});
    w.WriteEndianShort(-2);
    w.WriteEndianInt(-70000);
    w.WriteChars(U"xy");
    const Bytes data = w.ToArray();

    PacketReader r(data, true);
    EXPECT_EQ(r.Opcode(), 0x1234);
    EXPECT_EQ(r.ReadByte(), 0xFE);
    EXPECT_EQ(r.ReadSByte(), -3);
    EXPECT_TRUE(r.ReadBool());
    EXPECT_EQ(r.ReadShort(), -12345);
    EXPECT_EQ(r.ReadUShort(), 54321);
    EXPECT_EQ(r.ReadInt(), -123456789);
    EXPECT_EQ(r.ReadUInt(), 4000000000u);
    EXPECT_EQ(r.ReadLong(), -1234567890123ll);
    EXPECT_EQ(r.ReadULong(), 18000000000000000000ull);
    EXPECT_EQ(r.ReadFloat(), -0.5f);
    EXPECT_EQ(r.ReadDecimal().ToString(), "123.456");
    EXPECT_EQ(r.ReadString(), "h\xC3\xA9llo \xE4\xB8\x96");
    EXPECT_EQ(r.ReadVector2(), (Vector2{1.5f, -2.5f}));
    EXPECT_EQ(r.ReadVector3(), (Vector3{3, 4, 5}));
    EXPECT_EQ(r.ReadQuaternion(), (Quaternion{0, 0, 0, 1}));
    EXPECT_EQ(r.ReadEndianShort(), -2);
    EXPECT_EQ(r.ReadEndianInt(), -70000);
    EXPECT_EQ(r.ReadChars(2), U"xy");
    EXPECT_EQ(r.Remaining(), 0u);
}

TEST(RoundTrip, ImplicitConversionsAreDirectReads) {
    PacketWriter w;
    w + 7 + std::string("s") + 2.5f;
    const Bytes data = w.ToArray();
    PacketReader r(data, false);
    int32_t i = r;
    std::string s = r;
    float f = r;
    EXPECT_EQ(i, 7);
    EXPECT_EQ(s, "s");
    EXPECT_EQ(f, 2.5f);
    EXPECT_THROW(static_cast<void>(static_cast<int32_t>(r)), EndOfData);
}

TEST(Reader, ArbitraryBytesOnlyEverFailAsProtocolErrors) {
    // Whatever a peer sends, every read either succeeds or throws one of the
    // reader's own errors; the sanitizers catch anything worse.
    const std::function<void(PacketReader&)> reads[] = {
        [](PacketReader& r) { r.ReadString(); },
        [](PacketReader& r) { r.ReadN3String(); },
        [](PacketReader& r) { r.ReadInt(); },
        [](PacketReader& r) { r.ReadChars(r.ReadShort()); },
        [](PacketReader& r) { r.ReadBytes(r.ReadShort()); },
        [](PacketReader& r) { r.Skip(r.ReadShort()); },
        [](PacketReader& r) { r.Read<std::string>(); },
        [](PacketReader& r) { r.ReadQuaternion(); },
        [](PacketReader& r) { r.ReadMaterial(); },
        [](PacketReader& r) { r.ReadDecimal().ToString(); },
        [](PacketReader& r) { r.ReadEndianInt(); },
    };
    std::mt19937 rng(12345);
    for (int round = 0; round < 3000; ++round) {
        Bytes data(rng() % 48);
        for (auto& b : data) {
            b = static_cast<uint8_t>(rng());
        }
        PacketReader r;
        r.Initialize(data, true);
        for (int step = 0; step < 8; ++step) {
            try {
                reads[rng() % std::size(reads)](r);
            } catch (const ProtocolError&) {
            }
        }
    }
}

TEST(Text, MalformedUtf16BecomesReplacement) {
    // A lone high surrogate from a peer must not produce invalid UTF-8.
    const Bytes data{1, 0, 0x00, 0xD8};
    PacketReader r(data, false);
    EXPECT_EQ(r.ReadString(), "\xEF\xBF\xBD");
}

TEST(Legacy, RecordSizes) {
    struct Case {
        const char* name;
        std::function<void(PacketReader&)> read;
        std::size_t size;
    };
    const Case cases[] = {
        {"D3DColor", [](PacketReader& r) { r.ReadD3DColor(); }, 16},
        {"D3DMaterial", [](PacketReader& r) { r.ReadD3DMaterial(); }, 68},
        {"Material", [](PacketReader& r) { r.ReadMaterial(); }, 92},
        {"VertexXyzNormal", [](PacketReader& r) { r.ReadVertexXyzNormal(); }, 24},
        {"VertexT1", [](PacketReader& r) { r.ReadVertexT1(); }, 32},
        {"VertexSkinned", [](PacketReader& r) { r.ReadVertexSkinned(); }, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes exact(c.size, 0);
        PacketReader r(exact, false);
        c.read(r);
        EXPECT_EQ(r.Position(), c.size);
        const Bytes shortData(c.size - 1, 0);
        PacketReader s(shortData, false);
        EXPECT_THROW(c.read(s), EndOfData);
    }
}

TEST(Legacy, MaterialWordsAreSignExtended) {
    PacketWriter w;
    w.WriteBytes(Bytes(68, 0));
    for (int i = 0; i < 6; ++i) {
        w.WriteInt(-1 - i);
    }
    const Bytes data = w.ToArray();
    PacketReader r(data, false);
    const Material m = r.ReadMaterial();
    EXPECT_EQ(m.dwColorOp, -1);
    EXPECT_EQ(m.nRenderFlags, -4);
    EXPECT_EQ(m.dwDestBlend, -6);
}

TEST(DecimalText, Forms) {
    struct Case {
        Decimal value;
        const char* text;
    };
    const Case cases[] = {
        {Decimal::FromInt64(0), "0"},
        {Decimal::FromInt64(-1250, 2), "-12.50"},
        {Decimal::FromInt64(5, 3), "0.005"},
        {Decimal::FromInt64(INT64_MIN), "-9223372036854775808"},
        {Decimal(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0), "79228162514264337593543950335"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToString(), c.text);
    }
    EXPECT_THROW(Decimal::FromInt64(1, 29), std::invalid_argument);
}

}  // namespace
}  // namespace vnet
