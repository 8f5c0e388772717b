/*
 * Checks the observable value fields: when a change is raised, what is sent for it, and how values
 * are read from and written to packets. SetValue compares with the current value and, on a change,
 * either calls the local subscribers or, for a field built with a send function, hands over the
 * values to send. ReceivedValue takes the new value from a reader instead.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "net/OBFields.h"
#include "net/PacketReader.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"

namespace {

using vnet::PacketReader;
using vnet::PacketWriter;

TEST(OBField, FirstValueRaisesNothingAndKeepsCreationTime) {
    // The two clock readings enclose the construction, so the field's time can be checked without
    // knowing it exactly.
    const auto before = vnet::Int::Clock::now();
    vnet::Int field(5);
    const auto after = vnet::Int::Clock::now();
    int raised = 0;
    field.SubscribeValueChanged([&](int32_t, int32_t) { ++raised; });
    EXPECT_EQ(field.Value(), 5);
    EXPECT_EQ(raised, 0);
    EXPECT_GE(field.LastValueChangedTime(), before);
    EXPECT_LE(field.LastValueChangedTime(), after);
}

TEST(OBField, SameValueIsNoChangeNewValueRaisesBothEventsInOrder) {
    vnet::Int field(5);
    std::vector<std::pair<int32_t, int32_t>> changes;
    int plain = 0;
    const auto created = field.LastValueChangedTime();
    vnet::Int::Clock::time_point seenBySubscriber{};
    field.SubscribeValueChanged([&](int32_t o, int32_t n) {
        changes.emplace_back(o, n);
        // Read inside the callback, because the time is updated only after the subscribers have
        // run.
        seenBySubscriber = field.LastValueChangedTime();
    });
    field.SubscribeValueChangedWithoutParameters([&] { ++plain; });

    field.SetValue(5);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(field.LastValueChangedTime(), created);

    field.SetValue(7);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(5, 7));
    EXPECT_EQ(plain, 1);
    // Subscribers still see the time of the previous change.
    EXPECT_EQ(seenBySubscriber, created);
    EXPECT_GE(field.LastValueChangedTime(), created);
}

TEST(OBField, UnsubscribedHandlerIsNotCalled) {
    vnet::Short field(1);
    int calls = 0;
    const auto token = field.SubscribeValueChanged([&](int16_t, int16_t) { ++calls; });
    // The first removal succeeds, and the second returns false because the token is no longer
    // known.
    EXPECT_TRUE(field.UnsubscribeValueChanged(token));
    EXPECT_FALSE(field.UnsubscribeValueChanged(token));
    field.SetValue(2);
    EXPECT_EQ(calls, 0);
}

TEST(OBField, NaNAlwaysCountsAsAChange) {
    vnet::Float field(std::numeric_limits<float>::quiet_NaN());
    int calls = 0;
    field.SubscribeValueChanged([&](float, float) { ++calls; });
    // NaN compares unequal even to itself, so setting it again passes the test for a new value.
    // Two calls therefore raise two events.
    field.SetValue(std::numeric_limits<float>::quiet_NaN());
    field.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(calls, 2);
}

TEST(OBField, SendBindingSendsSocketSubcodeNewOldAndSkipsTheRelay) {
    struct Sent {
        uint16_t opcode;
        std::vector<uint8_t> bytes;
    };
    std::vector<Sent> sent;
    // Binds the field to an opcode, a field type, a send function and the number 42, which leads
    // the sent values. No starting value is given, so the old value is 0.
    vnet::Int field(
        vnet::Packets::FIELD_CHANGED, vnet::FieldTypes::COIN,
        [&](uint16_t opcode, const std::vector<vnet::OBWireValue>& values) {
            PacketWriter w(opcode);
            w.WriteObject(values);
            sent.push_back({opcode, w.ToArray()});
        },
        42);
    int plain = 0;
    field.SubscribeValueChangedWithoutParameters([&] { ++plain; });
    field.SetValue(3);

    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].opcode, vnet::Packets::FIELD_CHANGED);
    // With true, the reader steps over the two opcode bytes, so the first int is the 42. After the
    // field type comes the new value 3 and then the old value 0.
    PacketReader r(sent[0].bytes, true);
    EXPECT_EQ(r.ReadInt(), 42);
    EXPECT_EQ(r.ReadInt(), vnet::FieldTypes::COIN);
    EXPECT_EQ(r.ReadInt(), 3);
    EXPECT_EQ(r.ReadInt(), 0);
    EXPECT_EQ(r.Remaining(), 0u);
    // The change went to the send function, so the subscriber without parameters was not called.
    EXPECT_EQ(plain, 0);
}

TEST(OBField, ReceivedValueOnAShortPayloadAssignsTheDefault) {
    vnet::Int field(9);
    std::vector<std::pair<int32_t, int32_t>> changes;
    field.SubscribeValueChanged([&](int32_t o, int32_t n) { changes.emplace_back(o, n); });
    // Two bytes are too few for an int. The field becomes 0, not a number built from the bytes
    // present, and the change from 9 to 0 is raised like any other.
    const std::vector<uint8_t> twoBytes = {0x01, 0x02};
    PacketReader r(twoBytes, false);
    field.ReceivedValue(r);
    EXPECT_EQ(field.Value(), 0);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(9, 0));

    // This writer is made without an opcode, so the reader below is told not to skip one.
    PacketWriter w;
    w.WriteInt(-77);
    const auto bytes = w.ToArray();
    PacketReader full(bytes, false);
    field.ReceivedValue(full);
    EXPECT_EQ(field.Value(), -77);
}

// Each kind goes on the wire as its value, in its own width.
TEST(OBField, WrittenIntoPayloadsAsTheirValues) {
    vnet::Int i(-2);
    vnet::Float f(1.5f);
    // 200 does not fit a signed byte, and 1 << 40 below does not fit 32 bits, so a wrong type or
    // width on the wire would change what is read back.
    vnet::BYTE b(200);
    vnet::Short s(-3);
    vnet::Long l(1LL << 40);
    PacketWriter w(7);
    w.WriteObject(i);
    w.WriteObject(f);
    w.WriteObject(b);
    w.WriteObject(s);
    w.WriteObject(l);
    const auto bytes = w.ToArray();
    // Two opcode bytes and then the five values, 21 bytes in all, with nothing added between them.
    ASSERT_EQ(bytes.size(), 2u + 4 + 4 + 1 + 2 + 8);
    PacketReader r(bytes, true);
    EXPECT_EQ(r.ReadInt(), -2);
    EXPECT_EQ(r.ReadFloat(), 1.5f);
    EXPECT_EQ(r.ReadByte(), 200);
    EXPECT_EQ(r.ReadShort(), -3);
    EXPECT_EQ(r.ReadLong(), 1LL << 40);
}

TEST(OBField, ArraysOfFieldsAreWrittenElementByElement) {
    const std::array<vnet::Short, 2> fields{vnet::Short(1), vnet::Short(2)};
    PacketWriter w(7);
    w.WriteObject(fields);
    const auto bytes = w.ToArray();
    PacketReader r(bytes, true);
    EXPECT_EQ(r.ReadShort(), 1);
    EXPECT_EQ(r.ReadShort(), 2);
    // Nothing is left after two shorts, so the array is written without a trailing part, and the
    // reads above show that no length precedes it.
    EXPECT_EQ(r.Remaining(), 0u);
}

TEST(OBField, ToStringIsTheOrdinaryDecimalText) {
    EXPECT_EQ(vnet::BYTE(7).ToString(), "7");
    EXPECT_EQ(vnet::Long(-123456789012LL).ToString(), "-123456789012");
    EXPECT_EQ(vnet::Float(2.5f).ToString(), "2.5");
    // A whole float prints without a decimal point or trailing zeros.
    EXPECT_EQ(vnet::Float(3.0f).ToString(), "3");
}

}  // namespace
