/*
 * Pins down which packets each of the two connections accepts. The opcodes found in the
 * registration tables are gathered into sets and compared with lists written by hand, and a
 * separate row count catches what a set would hide. Further tests check that the rows carry
 * opcodes and targets that have names, that chosen rows lead to the expected target, and that
 * creating the login controller turns encryption on. The controllers are created as components but
 * never connected, so no server is needed.
 */
#include <gtest/gtest.h>

#include <set>

#include "net/Packets.h"
#include "netclient/GameClientController.h"
#include "netclient/LoginClientController.h"
#include "netclient/tests/ControllerFixture.h"

namespace game::testing {
namespace {

// The opcodes each connection handles, written out by number so that a row
// added, lost or moved in the registration tables shows up here.
const std::set<uint16_t> kGameOpcodes = {
    1,   10,  11,  12,  13,  14,  20,  21,  22,  23,  24,  25,  30,  31,    32,   33,  34,  36,  37,
    38,  39,  50,  53,  54,  55,  57,  58,  60,  61,  63,  70,  71,  72,    80,   81,  82,  83,  85,
    90,  91,  100, 101, 110, 111, 113, 130, 140, 141, 142, 150, 151, 160,   170,  171, 180, 190, 210,
    220, 230, 231, 240, 250, 251, 252, 260, 270, 280, 281, 290, 300, 310,   320,  321, 322, 330, 350,
    360, 380, 390, 410, 420, 430, 440, 450, 500, 510, 520, 530, 540, 550,   560,  580, 590, 610, 620,
    630, 640, 650, 670, 680, 690, 700, 710, 720, 730, 731, 732, 740, 15000, 20000};
// Opcodes 1, 740 and 15000 are in the game list as well, so a change to one of those rows may
// concern both tables.
const std::set<uint16_t> kLoginOpcodes = {1, 5, 6, 8, 9, 15, 740, 15000};

// Returning a set makes the comparison independent of row order, but it also folds duplicate rows
// together; that is why the tests compare the number of rows separately.
std::set<uint16_t> OpcodesOf(std::span<const ClientController::ReceiveRow> table) {
    std::set<uint16_t> opcodes;
    for (const auto& row : table) {
        opcodes.insert(row.opcode);
    }
    return opcodes;
}

class ReceiveTableTest : public ControllerTest {};

TEST_F(ReceiveTableTest, GameMapHoldsExactlyTheGameConnectionOpcodes) {
    // The set comes from the instance's table() and the row count from the static ReceiveTable(),
    // so both ways of reaching the rows are covered.
    auto* game = engine::GameObject::Create("game")->AddComponent<GameClientController>();
    // Checks the handwritten list itself: a number typed twice would collapse in the set and leave
    // 109 entries.
    EXPECT_EQ(kGameOpcodes.size(), 110u);
    EXPECT_EQ(OpcodesOf(game->table()), kGameOpcodes);
    // One row per opcode: a duplicate would silently shadow a handler.
    EXPECT_EQ(GameClientController::ReceiveTable().size(), kGameOpcodes.size());
}

TEST_F(ReceiveTableTest, LoginMapHoldsExactlyTheLoginConnectionOpcodes) {
    auto* login = engine::GameObject::Create("login")->AddComponent<LoginClientController>();
    EXPECT_EQ(OpcodesOf(login->table()), kLoginOpcodes);
    EXPECT_EQ(LoginClientController::ReceiveTable().size(), kLoginOpcodes.size());
}

// A row passes only if its opcode has a name in the packet catalogue; for the game table the
// target needs a name too. The opcode is streamed so that a failure tells which row it was.
TEST_F(ReceiveTableTest, EveryTableOpcodeIsACatalogueOpcode) {
    for (const auto& row : GameClientController::ReceiveTable()) {
        EXPECT_FALSE(vnet::Packets::NameOf(row.opcode).empty()) << row.opcode;
        EXPECT_FALSE(NameOf(row.target).empty()) << row.opcode;
    }
    for (const auto& row : LoginClientController::ReceiveTable()) {
        EXPECT_FALSE(vnet::Packets::NameOf(row.opcode).empty()) << row.opcode;
    }
}

TEST_F(ReceiveTableTest, TargetsAreNamedAsTheTablesNameThem) {
    // A few rows of each kind: forwarding, static, on the local player, reading its own fields.
    const std::pair<uint16_t, std::string_view> rows[] = {
        {vnet::Packets::LOGIN, "UILoginController.GameServerConnected"},
        {vnet::Packets::NATION_SELECT, "UINationSelectController"},
        {vnet::Packets::MYINFO, "MainPlayer.ReceivedMyInfo"},
        {vnet::Packets::ZONE_SETTIGS, "ZoneSettings.ReceivedZoneSettings"},
        {vnet::Packets::CLAN_WAREHOUSE, "UIClanWarehouseController.ReceivedWarehousePackets"},
        {vnet::Packets::FIELD_CHANGED, "FIELD_CHANGED"},
    };
    for (const auto& [opcode, name] : rows) {
        const auto table = GameClientController::ReceiveTable();
        const auto row =
            std::find_if(table.begin(), table.end(), [&](const auto& r) { return r.opcode == opcode; });
        // Must be a fatal assertion, because the next line dereferences the iterator.
        ASSERT_NE(row, table.end()) << opcode;
        EXPECT_EQ(NameOf(row->target), name) << opcode;
    }
    // Both connections hand POP_UP and MESSAGE_BOX to the same targets.
    EXPECT_EQ(NameOf(LoginClientController::ReceiveTable().back().target),
              "UIMessageBoxController.CreateMessageBox");
}

TEST_F(ReceiveTableTest, CreatingTheLoginControllerSwitchesEncryptionOn) {
    // The flag is static and may still be set from an earlier test, so it is cleared first;
    // otherwise the check below could pass without the controller doing anything.
    vnet::CClient::CryptActive = false;
    engine::GameObject::Create("login")->AddComponent<LoginClientController>();
    EXPECT_TRUE(vnet::CClient::CryptActive.load());
}

}  // namespace
}  // namespace game::testing
