// The opcode catalogue shared with the servers, and the sub-ids of the
// field-change message. Each table is written once, as an X-macro list, so
// names and values cannot drift apart and logs can name an opcode.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vnet {

// clang-format off
#define VNET_OPCODE_LIST(X) \
    X(LOGIN, 1) \
    X(SERVER_LIST, 2) \
    X(CHECK_APK_VERSION, 3) \
    X(DISCONNECT_OTHER_CONNECTION, 4) \
    X(OTP, 5) \
    X(NEED_CHANGE_PASSWORD, 6) \
    X(LOGIN_OTHER, 7) \
    X(DELETE_ACCOUNT, 8) \
    X(PATTERN, 9) \
    X(NATION_SELECT, 10) \
    X(CHARACTER_CREATE, 11) \
    X(CHARACTER_SELECT, 12) \
    X(CHARACTER_SELECT_INFOS, 13) \
    X(SERVER_BUNDLE_ID, 14) \
    X(SERVER_LIST_NEW, 15) \
    X(GAME_START, 20) \
    X(MYINFO, 21) \
    X(OTHER_INFO, 22) \
    X(UNIT_DESTROY, 23) \
    X(UNIT_DEAD, 24) \
    X(UNIT_DESTROY_ALL, 25) \
    X(MOVE, 30) \
    X(BASIC_ATTACK, 31) \
    X(USE_MAGIC, 32) \
    X(BUFF, 33) \
    X(BASIC_NPC_ATTACK, 34) \
    X(USE_SCROLL, 35) \
    X(SELECT_TARGET, 36) \
    X(TARGET_INFO, 37) \
    X(TARGET_PLAYER_INVENTORY, 38) \
    X(SELECT_TARGET_PARTY_LEADER, 39) \
    X(STAT_UPGRADE, 40) \
    X(STAT_RESET, 41) \
    X(SKILL_UPGRADE, 42) \
    X(SKILL_RESET, 43) \
    X(STAT_ALL_SET, 44) \
    X(SKILL_ALL_SET, 45) \
    X(INVENTORY_SLOT_UPDATE, 50) \
    X(INVENTORY_SLOT_ARRANGE, 51) \
    X(INVENTORY_SLOT_SWAP, 52) \
    X(WAREHOUSE, 53) \
    X(VIP_BAG, 54) \
    X(CLAN_WAREHOUSE, 55) \
    X(INVENTORY_ITEM_REMOVE, 56) \
    X(EQUIPMENT_VISUAL_UPDATE, 57) \
    X(COSPRE_VISUAL_TOGGLE, 58) \
    X(DROP_LOOT, 60) \
    X(DROP_LOOT_ITEM_LIST, 61) \
    X(DROP_LOOT_RECEIVE_ITEM, 62) \
    X(DROP_LOOT_ITEM_LIST_FAIRY, 63) \
    X(PARTY, 70) \
    X(FRIEND, 71) \
    X(SEEKING_PARTY, 72) \
    X(CHAT_NORMAL, 80) \
    X(CHAT_INFO, 81) \
    X(CHAT_NOTICE, 82) \
    X(CHAT_WHISPER, 83) \
    X(CHAT_WHISPER_BLOCK_STATE, 84) \
    X(CHAT_ERROR_MESSAGES, 85) \
    X(CLAN, 90) \
    X(CAPE, 91) \
    X(WARP, 100) \
    X(TELEPORT, 101) \
    X(RESPAWN, 102) \
    X(TRADE, 110) \
    X(MERCHANT_SELL, 111) \
    X(MERCHANT_BUY, 112) \
    X(SLAVE, 113) \
    X(SITDOWNUP, 120) \
    X(SKILL_SHORTCUTS, 130) \
    X(ITEM_UPGRADE, 140) \
    X(MAGIC_ANVIL, 141) \
    X(ITEM_UPGRADE_FAST, 142) \
    X(NPC_INTERACTION, 150) \
    X(NPC_TRADING, 151) \
    X(QUEST, 160) \
    X(PUS, 170) \
    X(PUS_V2, 171) \
    X(DAMAGE, 180) \
    X(PREMIUM, 190) \
    X(TOWN, 200) \
    X(ZONE_SETTIGS, 210) \
    X(EXCHANGE_ITEM, 220) \
    X(SHOJIN_EXCHANGE, 230) \
    X(CHAOTIC_EXCHANGE, 231) \
    X(ZONE_RANK, 240) \
    X(RIVAL, 241) \
    X(EVENT, 250) \
    X(EVENT_ONLY_TIMER, 251) \
    X(ZONE_EVENT_TIMER, 252) \
    X(VARROW_GATE_STATE, 260) \
    X(USER_STEALTH_STATE, 270) \
    X(OSSEL_KNIGHTS, 280) \
    X(CHICKEN_SYSTEM, 281) \
    X(CUSTOM_FIELDS, 290) \
    X(LUA_EVENTS, 300) \
    X(EVENT_TIMER_LIST, 310) \
    X(NTS, 320) \
    X(NCS, 321) \
    X(CLAN_NCS, 322) \
    X(LEVEL_GIFTS, 330) \
    X(LOG, 340) \
    X(NPC_CUSTOM_FIELD, 350) \
    X(HEALTHBAR_STATE, 360) \
    X(PLAYER_UPDATE, 370) \
    X(ITEM_BASE_UPDATE, 380) \
    X(MILITARY_CAMP, 390) \
    X(MONSTER_STONE, 400) \
    X(GENIE, 410) \
    X(MAINTANCE_MESSAGES, 420) \
    X(REFUNDABLE_ITEMS, 430) \
    X(ITEM_SEAL, 440) \
    X(MERCHANT_ITEM_SEARCH, 450) \
    X(LOGIN_QUEUE, 500) \
    X(PING_PONG, 510) \
    X(GAMBLE, 520) \
    X(ROBOT, 530) \
    X(DELETE_CHARACTER, 540) \
    X(COLLECTION_RACE, 550) \
    X(CLAN_NTS, 560) \
    X(GENDER, 570) \
    X(SPECIAL_GIFT, 580) \
    X(SAFE_DEVICE, 590) \
    X(DEVICE_INFO, 600) \
    X(MAP, 610) \
    X(CHARACTER_SEAL, 620) \
    X(BONUS_INFO, 630) \
    X(CROSS_EXCHANGE, 640) \
    X(UNLOCKED_SKILLS, 650) \
    X(INTERACTION, 660) \
    X(ITEM_DISMEMBER, 670) \
    X(DAILY_GIFTS, 680) \
    X(TICKETS, 690) \
    X(DEATH_NOTICE, 700) \
    X(PARTY_VOICE, 710) \
    X(EMAIL_VERIFY, 720) \
    X(LEVEL_FX, 730) \
    X(KILL_FX, 731) \
    X(TEAM_ID, 732) \
    X(POP_UP, 740) \
    X(MESSAGE_BOX, 15000) \
    X(FIELD_CHANGED, 20000) \
    X(GAMESERVER_INFO, 30000) \
    X(ACCOUNT_DISCONNECT, 30001) \
    X(GAMESERVER_UPDATE, 30002) \
    X(SUB_SERVER_CLAN_CHAT, 30100) \
    X(SUB_SERVER_NOTICE, 30110) \
    X(SUB_SERVER_CLAN, 30120) \
    X(SUB_SERVER_COMMANDS, 30130) \
    X(SUB_SERVER_GAMEUPDATE, 30140) \
    X(SUB_SERVER_GAMEUPDATE_HOURLY, 30150) \
    X(UNK_1, 31100) \
    X(UNK_2, 31200)

// Expanded twice: in FieldTypes below for the constants, and in Packets.cpp for the name table, so
// a new sub-id needs one line here and nothing elsewhere. Each line but the last must end in a
// backslash, or the macro stops early. Names become member identifiers, so a repeated name fails
// to compile, whereas a repeated value compiles and makes NameOf report the entry listed first.
#define VNET_FIELD_TYPE_LIST(X) \
    X(LOYALTY, 1) \
    X(LOYALTY_MONTHLY, 2) \
    X(MOVE_SPEED, 3) \
    X(CURRENT_EXP, 4) \
    X(MAX_EXP, 5) \
    X(CURRENT_HEALTH, 6) \
    X(MAX_HEALTH, 7) \
    X(CURRENT_MANA, 8) \
    X(MAX_MANA, 9) \
    X(ATTACK, 10) \
    X(DEFENCE, 11) \
    X(ELEMENTAL_DAGAMES, 12) \
    X(ELEMENTAL_RESISTANCES, 13) \
    X(STAT_POINTS, 14) \
    X(SKILL_POINTS, 15) \
    X(MANNER, 16) \
    X(LEVEL, 17) \
    X(COIN, 18) \
    X(ACCOUNT_CASH, 19) \
    X(CURRENT_WEIGHT, 20) \
    X(MAX_WEIGHT, 21) \
    X(SCALE, 22) \
    X(STAMD, 23) \
    X(LOCK_EXP, 24)
// clang-format on

struct OpcodeName {
    // In the catalogue this views a string literal made by the # operator, which lives as long as
    // the program, so names can be handed out without copying.
    std::string_view name;
    // Limits opcodes to 0..65535. The table in Packets.cpp fills this with brace initialisation,
    // which rejects a larger constant at compile time as a narrowing conversion.
    uint16_t value;
};

// Holds no state: the constants and both functions are static, so callers write Packets::MOVE or
// Packets::NameOf(30) without an object.
struct Packets {
// Turns X(MOVE, 30) into "static constexpr uint16_t MOVE = 30;". Such members are implicitly
// inline, so they need no separate definition in a source file and can serve as case labels or
// template arguments.
#define VNET_OPCODE_CONSTANT(name, value) static constexpr uint16_t name = value;
    // No semicolon follows because each expanded entry brings its own. The helper macro is
    // undefined right after use, so it does not leak into files that include this header.
    VNET_OPCODE_LIST(VNET_OPCODE_CONSTANT)
#undef VNET_OPCODE_CONSTANT

    // Every opcode in catalogue order.
    static std::span<const OpcodeName> All();
    // The opcode's name, or an empty view for a number outside the catalogue.
    static std::string_view NameOf(uint16_t opcode);
};

// Same shape as OpcodeName but with a signed 32-bit value, matching the type of the FieldTypes
// constants and of the NameOf argument, so lookups compare without any conversion.
struct FieldNameValue {
    std::string_view name;
    int32_t value;
};

// Sub-ids of FIELD_CHANGED: which stat of the local player changed.
struct FieldTypes {
// X(LEVEL, 17) becomes "static constexpr int32_t LEVEL = 17;". These constants share their number
// range with opcodes, so 17 means LEVEL only as a field type and must not be passed to
// Packets::NameOf.
#define VNET_FIELD_TYPE_CONSTANT(name, value) static constexpr int32_t name = value;
    VNET_FIELD_TYPE_LIST(VNET_FIELD_TYPE_CONSTANT)
#undef VNET_FIELD_TYPE_CONSTANT

    static std::span<const FieldNameValue> All();
    // Gives an empty view for a number not in the list, including zero and negatives, so a caller
    // that logs the result should print the number as well.
    static std::string_view NameOf(int32_t fieldType);
};

}  // namespace vnet
