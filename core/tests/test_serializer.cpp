/*
 * Pins down the byte format of SerializeDeserialize and how it behaves on cut or unsupported data.
 * Record types list their members in SerialFields and SerialProperties, and the order of those
 * tuples is the order in the bytes. A block is a marker byte, a four-byte count and then the
 * records, with no lengths or names between members. Writer and reader must therefore agree on the
 * size of each kind and on which kinds are skipped, or the members after it are read from the
 * wrong place.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/data/SerializeDeserialize.h"
#include "engine/Log.h"
#include "net/PacketErrors.h"
#include "net/log/Console.h"

namespace {

using game::SerializeDeserialize;
using game::SerialProperty;
using Bytes = std::vector<uint8_t>;

struct IdName {
    int32_t a = 0;
    std::string b;
    // Changing this order changes the format. The smallest record takes 6 bytes: four for the
    // number and two for the length of an empty string.
    static constexpr auto SerialFields = std::tuple{&IdName::a, &IdName::b};
    friend bool operator==(const IdName&, const IdName&) = default;
};

// The underlying type is fixed because it sets the size on the wire, four bytes.
enum class DropKind : int32_t { None = 0, Rare = 3 };

// Every kind a table row uses, plus a property that must come after the fields
// even though the record declares it first.
class Row {
public:
    int16_t GetLevel() const { return level_; }
    void SetLevel(int16_t v) { level_ = v; }

    bool flag = false;
    uint8_t grade = 0;
    float rate = 0;
    int64_t exp = 0;
    std::string name;
    DropKind kind = DropKind::None;
    vnet::Vector3 pos;

    static constexpr auto SerialFields =
        std::tuple{&Row::flag, &Row::grade, &Row::rate, &Row::exp, &Row::name, &Row::kind, &Row::pos};
    // The level is private, so it is read and written through its accessors instead of a member
    // pointer.
    static constexpr auto SerialProperties = std::tuple{SerialProperty{&Row::GetLevel, &Row::SetLevel}};
    friend bool operator==(const Row&, const Row&) = default;

private:
    int16_t level_ = 0;
};

// Kinds whose reads a plain guarded read would skip; the members after them
// must stay in step.
struct WideKinds {
    vnet::Decimal price;
    char32_t mark = 0;
    DropKind kind = DropKind::None;
    // Comes last to reveal drift: if any kind before it were read with the wrong size, this value
    // would be wrong.
    int32_t tail = 0;
    static constexpr auto SerialFields =
        std::tuple{&WideKinds::price, &WideKinds::mark, &WideKinds::kind, &WideKinds::tail};
    friend bool operator==(const WideKinds&, const WideKinds&) = default;
};

// Integer spellings other than the fixed-width ones, and a character kind the
// writer refuses.
struct OtherIntegers {
    // On platforms where int64_t is long, long long is a separate type of the same size, so a
    // serializer that matches exact types must handle it as well.
    long long big = 0;
    unsigned long long ubig = 0;
    char16_t unit = 0;
    unsigned short small = 0;
    static constexpr auto SerialFields =
        std::tuple{&OtherIntegers::big, &OtherIntegers::ubig, &OtherIntegers::unit, &OtherIntegers::small};
    friend bool operator==(const OtherIntegers&, const OtherIntegers&) = default;
};

// double has no wire kind: the writer skips it, the reader leaves it default.
struct WithDouble {
    int32_t before = 0;
    double ratio = 0;
    int32_t after = 0;
    static constexpr auto SerialFields =
        std::tuple{&WithDouble::before, &WithDouble::ratio, &WithDouble::after};
};

Row SampleRow() {
    Row r;
    r.flag = true;
    r.grade = 0xAB;
    r.rate = 1.0f;
    r.exp = -2;
    r.name = "ab";
    r.kind = DropKind::Rare;
    r.pos = {1.0f, 0.0f, -1.0f};
    // The two bytes differ, so the expected 02 01 shows that the low byte is written first.
    r.SetLevel(0x0102);
    return r;
}

TEST(SerializeDeserialize, GoldenBlocks) {
    // An empty list still yields the five header bytes, which the reader needs.
    EXPECT_EQ(SerializeDeserialize::Serialize(std::vector<IdName>{}), (Bytes{0x01, 0, 0, 0, 0}));
    EXPECT_EQ(SerializeDeserialize::Serialize(std::vector<IdName>{{7, ""}}),
              (Bytes{0x01, 0x01, 0, 0, 0, 0x07, 0, 0, 0, 0x00, 0x00}));
    // The string length counts characters, not bytes: "ab" is stored as 2 followed by four bytes,
    // two for each character.
    EXPECT_EQ(SerializeDeserialize::Serialize(std::vector<Row>{SampleRow()}),
              (Bytes{0x01, 0x01, 0,    0,    0,                                               // marker, count
                     0x01,                                                                    // flag
                     0xAB,                                                                    // grade
                     0x00, 0x00, 0x80, 0x3F,                                                  // rate 1.0f
                     0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,                          // exp -2
                     0x02, 0x00, 'a',  0x00, 'b',  0x00,                                      // name
                     0x03, 0x00, 0x00, 0x00,                                                  // kind
                     0x00, 0x00, 0x80, 0x3F, 0,    0,    0,    0,    0x00, 0x00, 0x80, 0xBF,  // pos
                     0x02, 0x01}));  // level property, after the fields
}

TEST(SerializeDeserialize, RoundTripKeepsEveryMember) {
    Row second = SampleRow();
    // The name holds a character that takes two bytes in UTF-8, while the format uses 16-bit
    // units. The conversion must return the same bytes.
    second.name = "Zweiter \xC3\xA4";
    second.kind = DropKind::None;
    second.SetLevel(-7);
    const std::vector<Row> rows{SampleRow(), second, Row{}};
    EXPECT_EQ(SerializeDeserialize::DeserializeList<Row>(SerializeDeserialize::Serialize(rows)), rows);
    EXPECT_TRUE(SerializeDeserialize::DeserializeList<IdName>(Bytes{0x01, 0, 0, 0, 0}).empty());

    const std::vector<WideKinds> wide{{vnet::Decimal::FromInt64(-1250, 2), U'\u00e4', DropKind::Rare, 42},
                                      {vnet::Decimal{}, U'x', DropKind::None, -1}};
    const Bytes block = SerializeDeserialize::Serialize(wide);
    // Each record takes 28 bytes, so the block is 5 + 56 = 61.
    EXPECT_EQ(block.size(), 5u + 2 * (16 + 4 + 4 + 4));
    EXPECT_EQ(SerializeDeserialize::DeserializeList<WideKinds>(block), wide);

    // Writing the refused char16_t member reports to the console, so the output is swallowed here
    // and the earlier sink put back afterwards.
    auto previous = vnet::Console::SetSink([](const std::string&) {});
    const Bytes ints = SerializeDeserialize::Serialize(std::vector<OtherIntegers>{{-5, 7, u'x', 9}});
    vnet::Console::SetSink(previous);
    // The 18 bytes after the header belong to big, ubig and small. Nothing is written for unit,
    // which is why it comes back as 0 while small keeps its 9.
    EXPECT_EQ(ints.size(), 5u + 8 + 8 + 2);
    EXPECT_EQ(SerializeDeserialize::DeserializeList<OtherIntegers>(ints),
              (std::vector<OtherIntegers>{{-5, 7, 0, 9}}));
}

TEST(SerializeDeserialize, UnsupportedMemberIsSkippedOnBothSides) {
    std::vector<std::string> console;
    auto previous = vnet::Console::SetSink([&](const std::string& line) { console.push_back(line); });
    const Bytes block = SerializeDeserialize::Serialize(std::vector<WithDouble>{{5, 2.5, 6}});
    vnet::Console::SetSink(previous);

    // The value after ratio follows directly on the one before it. A reader that took eight bytes
    // for the double would run out of data and lose the 6.
    EXPECT_EQ(block, (Bytes{0x01, 0x01, 0, 0, 0, 0x05, 0, 0, 0, 0x06, 0, 0, 0}));
    ASSERT_EQ(console.size(), 1u);
    EXPECT_NE(console[0].find("(WriteObject) Undefined type ="), std::string::npos);
    EXPECT_NE(console[0].find("double"), std::string::npos);

    const auto back = SerializeDeserialize::DeserializeList<WithDouble>(block);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].before, 5);
    EXPECT_EQ(back[0].ratio, 0.0);
    EXPECT_EQ(back[0].after, 6);
}

TEST(SerializeDeserialize, BlockWithoutMarkerAndCountIsEndOfData) {
    // The header needs five bytes, and the longest block here has four. A missing header throws,
    // while data that ends inside the records gives back what was read.
    for (const Bytes& block : {Bytes{}, Bytes{0x01}, Bytes{0x01, 0x02, 0, 0}}) {
        EXPECT_THROW(SerializeDeserialize::DeserializeList<IdName>(block), vnet::EndOfData) << block.size();
    }
}

// The expected list holds the records the reader should still return from a damaged block.
struct TruncatedCase {
    const char* name;
    Bytes block;
    std::vector<IdName> expected;
};

class TruncatedBlocks : public ::testing::TestWithParam<TruncatedCase> {};

TEST_P(TruncatedBlocks, StopAtTheEndOfTheData) {
    engine::ScopedLogCapture log;
    EXPECT_EQ(SerializeDeserialize::DeserializeList<IdName>(GetParam().block), GetParam().expected);
}

// A record that has begun is kept with defaults for what could not be read: three bytes of an int
// give {0, ""}. In StringCutShortKeepsDefault a length of 3 needs six bytes but two remain, so the
// string stays empty and no second record starts. In NoRecordReadFromTheRestOfACutRecord the bytes
// after the impossible length 0x7F would parse as {2, ""}, so reading must stop there. HugeCount
// announces 2147483647 records, so the count cannot be trusted as an amount to allocate. A count
// of -1 gives an empty list.
INSTANTIATE_TEST_SUITE_P(
    Cases, TruncatedBlocks,
    ::testing::Values(
        TruncatedCase{"CountLargerThanRecords", {0x01, 0x03, 0, 0, 0, 0x07, 0, 0, 0, 0x00, 0x00}, {{7, ""}}},
        TruncatedCase{
            "HugeCount", {0x01, 0xFF, 0xFF, 0xFF, 0x7F, 0x09, 0, 0, 0, 0x01, 0x00, 'x', 0x00}, {{9, "x"}}},
        TruncatedCase{"StringCutShortKeepsDefault",
                      {0x01, 0x02, 0, 0, 0, 0x07, 0, 0, 0, 0x03, 0x00, 'a', 0x00},
                      {{7, ""}}},
        TruncatedCase{"IntCutShortConsumesNothing", {0x01, 0x01, 0, 0, 0, 0x01, 0x00, 0x00}, {{0, ""}}},
        TruncatedCase{"NoRecordReadFromTheRestOfACutRecord",
                      {0x01, 0x05, 0, 0, 0, 0x01, 0, 0, 0, 0x7F, 0x00, 0x02, 0, 0, 0, 0x00, 0x00},
                      {{1, ""}}},
        TruncatedCase{"NegativeCount", {0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0, 0, 0}, {}},
        TruncatedCase{"ZeroCountWithTrailingBytes", {0x01, 0, 0, 0, 0, 0x07, 0, 0, 0}, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SerializeDeserialize, ShortBlockIsLogged) {
    engine::ScopedLogCapture log;
    // Three records are announced but the data ends after one. The warning has to name the
    // announced number.
    SerializeDeserialize::DeserializeList<IdName>(Bytes{0x01, 0x03, 0, 0, 0, 0x07, 0, 0, 0, 0x00, 0x00});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "announces 3 records"));
}

class SerializerFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name keeps tests apart. The same seed and name give the same path again, so
        // leftovers of an earlier run are removed before the directory is created.
        dir_ = std::filesystem::temp_directory_path() /
               ("vc_serializer_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(SerializerFiles, FileRoundTripReplacesTheOldFile) {
    const auto path = dir_ / "drops.bin";
    SerializeDeserialize::SerializeToFile(std::vector<IdName>{{1, "one"}, {2, "two"}}, path);
    // The second write must replace the first block, not append to it, and must leave no temporary
    // file beside the result.
    SerializeDeserialize::SerializeToFile(std::vector<IdName>{{3, "three"}}, path);
    EXPECT_EQ(SerializeDeserialize::DeserializeFromFile<IdName>(path), (std::vector<IdName>{{3, "three"}}));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "drops.bin.tmp"));
}

TEST_F(SerializerFiles, FileErrorsReachTheCaller) {
    EXPECT_THROW(SerializeDeserialize::DeserializeFromFile<IdName>(dir_ / "missing.bin"),
                 std::filesystem::filesystem_error);
    // The parent directories do not exist. The writer must report that instead of creating them,
    // even for an empty list.
    EXPECT_THROW(
        SerializeDeserialize::SerializeToFile(std::vector<IdName>{}, dir_ / "no" / "such" / "dir.bin"),
        std::filesystem::filesystem_error);
}

}  // namespace
