// The opcode catalogue: sampled names and values, uniqueness, and the
// sub-opcode enumerations with their owning opcodes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "net/GameEnums.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"

namespace vnet {
namespace {

TEST(Catalogue, SampledOpcodes) {
    struct Case {
        std::string_view name;
        uint16_t value;
    };
    const Case cases[] = {
        {"LOGIN", 1},
        {"CHECK_APK_VERSION", 3},
        {"PATTERN", 9},
        {"SERVER_LIST_NEW", 15},
        {"GAME_START", 20},
        {"USE_MAGIC", 32},
        {"COSPRE_VISUAL_TOGGLE", 58},
        {"CHAT_ERROR_MESSAGES", 85},
        {"PUS_V2", 171},
        {"ZONE_SETTIGS", 210},
        {"LOG", 340},
        {"PING_PONG", 510},
        {"TEAM_ID", 732},
        {"POP_UP", 740},
        {"MESSAGE_BOX", 15000},
        {"FIELD_CHANGED", 20000},
        {"GAMESERVER_INFO", 30000},
        {"SUB_SERVER_GAMEUPDATE_HOURLY", 30150},
        {"UNK_1", 31100},
        {"UNK_2", 31200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(Packets::NameOf(c.value), c.name);
    }
    EXPECT_EQ(Packets::ITEM_UPGRADE, 140);
    EXPECT_EQ(Packets::EMAIL_VERIFY, 720);
    EXPECT_EQ(Packets::SUB_SERVER_CLAN, 30120);
}

TEST(Catalogue, HasEveryOpcodeOnceWithDistinctValues) {
    const auto all = Packets::All();
    EXPECT_EQ(all.size(), 153u);
    std::set<uint16_t> values;
    std::set<std::string_view> names;
    for (const auto& e : all) {
        EXPECT_TRUE(values.insert(e.value).second) << "value shared: " << e.value;
        EXPECT_TRUE(names.insert(e.name).second) << "name repeated: " << e.name;
        EXPECT_EQ(Packets::NameOf(e.value), e.name);
    }
}

TEST(Catalogue, UnknownOpcodeHasNoName) {
    EXPECT_TRUE(Packets::NameOf(0).empty());
    EXPECT_TRUE(Packets::NameOf(65535).empty());
    EXPECT_TRUE(Packets::NameOf(16).empty());
}

TEST(Catalogue, FieldTypesAreOneToTwentyFour) {
    const auto all = FieldTypes::All();
    ASSERT_EQ(all.size(), 24u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].value, static_cast<int32_t>(i + 1));
    }
    EXPECT_EQ(FieldTypes::NameOf(FieldTypes::ELEMENTAL_DAGAMES), "ELEMENTAL_DAGAMES");
    EXPECT_EQ(FieldTypes::LOCK_EXP, 24);
    EXPECT_EQ(FieldTypes::COIN, 18);
}

TEST(SubOpcodes, SampledMembers) {
    EXPECT_EQ(static_cast<int32_t>(ChatNormalOpcodes::Notice), 20);
    EXPECT_EQ(static_cast<int32_t>(ChatNormalOpcodes::Notice_all), 21);
    EXPECT_EQ(static_cast<int32_t>(ChatNormalOpcodes::PrivateMessage), 30);
    EXPECT_EQ(static_cast<int32_t>(MERCHANT_OPCODES::MERCHANT_ITEM_REMOVE), 14);
    EXPECT_EQ(static_cast<int32_t>(PUS_V2_OPCODES::REFUND), 8);
    EXPECT_EQ(static_cast<int32_t>(SUB_SERVER_CLAN::DESTROY_CLAN), 6);
    EXPECT_EQ(static_cast<int32_t>(EMAIL_VERIFY_OPCODES::VERYFY_CODE), 2);
    EXPECT_EQ(NameOf(GAMBLE_OPCODES::BUY_TICKET_WITH_CASH), "BUY_TICKET_WITH_CASH");
    EXPECT_EQ(OpcodeOf(MERCHANT_OPCODES{}), Packets::MERCHANT_SELL);
    EXPECT_EQ(OpcodeOf(HEALTHBAR_STATES{}), Packets::HEALTHBAR_STATE);
    EXPECT_EQ(OpcodeOf(CHICKEN_OPCODES{}), Packets::CHICKEN_SYSTEM);
    EXPECT_EQ(OpcodeOf(VIPSTORAGE_OPCODES{}), Packets::VIP_BAG);
}

// Members count up from 0 in declaration order, except the chat channels.
template <class E>
void ExpectCountsUp(const char* name) {
    SCOPED_TRACE(name);
    const auto members = Members(E{});
    ASSERT_FALSE(members.empty());
    std::set<int32_t> seen;
    for (std::size_t i = 0; i < members.size(); ++i) {
        EXPECT_TRUE(seen.insert(members[i].value).second) << members[i].name;
        if (std::string_view(name) != "ChatNormalOpcodes") {
            EXPECT_EQ(members[i].value, static_cast<int32_t>(i)) << members[i].name;
        }
        EXPECT_EQ(NameOf(static_cast<E>(members[i].value)), members[i].name);
    }
    EXPECT_FALSE(Packets::NameOf(OpcodeOf(E{})).empty());
}

TEST(SubOpcodes, EveryEnumerationIsConsistent) {
    int enumerations = 0;
#define VNET_CHECK_ENUM(NAME)    \
    ExpectCountsUp<NAME>(#NAME); \
    ++enumerations;
    VNET_SUBOPCODE_ENUMS(VNET_CHECK_ENUM)
#undef VNET_CHECK_ENUM
    EXPECT_EQ(enumerations, 69);
}

TEST(GameEnums, SampledMembers) {
    EXPECT_EQ(static_cast<int32_t>(BuffTypes::NONE), -1);
    EXPECT_EQ(static_cast<int32_t>(BuffTypes::BUFF_DURATION_MULTIPLIER), 34);
    EXPECT_EQ(static_cast<int32_t>(BuffTypes::HP_RESTORE1), 101);
    EXPECT_EQ(static_cast<int32_t>(BuffTypes::MANA_ABSORB), 107);
    EXPECT_EQ(static_cast<int32_t>(TargetType::TargetFriendArea), 15);
    EXPECT_EQ(static_cast<int32_t>(ItemGroupTypes::OnlyBow), 4);
    EXPECT_EQ(NameOf(BuffTypes::SCALE), "SCALE");
    EXPECT_EQ(Members(TargetType{}).size(), 16u);
    EXPECT_EQ(Members(BuffTypes{}).size(), 43u);
}

}  // namespace
}  // namespace vnet
