// Character seal window, sealed-character information and unseal slot choice.
#include <gtest/gtest.h>

#include <optional>

#include "account/tests/test_seal_fixture.h"
#include "engine/Log.h"

namespace game::testing {
namespace {

using Sub = vnet::CHARACTER_SEAL_OPCODES;
constexpr uint16_t kSeal = vnet::Packets::CHARACTER_SEAL;

// One line of the character list, with its fields in the order WriteLines puts them on the wire.
struct SealLineRecord {
    int32_t userId;
    std::string name;
    uint8_t level;
    uint8_t cls;
    bool disabled;
};

void WriteLines(vnet::PacketWriter& w, const std::vector<SealLineRecord>& lines) {
    // The count is a single byte, so a list built here can announce at most 255 characters.
    w.WriteByte(static_cast<uint8_t>(lines.size()));
    for (const auto& l : lines) {
        w.WriteInt(l.userId);
        w.WriteString(l.name);
        w.WriteByte(l.level);
        w.WriteByte(l.cls);
        w.WriteBool(l.disabled);
    }
}

class SealWindowTest : public SealTest {
protected:
    void ReceiveLines(const std::vector<SealLineRecord>& lines) {
        vnet::PacketWriter w(kSeal);
        w.WriteInt(static_cast<int32_t>(Sub::CHARACTER_LISTS));
        WriteLines(w, lines);
        Receive(w);
    }
    // Brings the window into the state where the character list is showing, the starting point for
    // tests that send lists.
    void Activated() { Receive(Sub::REQ_OPEN, true, true); }
};

TEST_F(SealWindowTest, OpenAnswerShowsOnePanelAndAsksForTheListOnlyWhenActivated) {
    // Sent packets are read back from the server, so tests that count requests start one first.
    StartServer("seal_refused.json");
    struct Case {
        bool activated;
        bool codeSent;
        bool list;
        bool mail;
        bool code;
    };
    // Activation outranks the code flag: with activated set, the list shows whatever codeSent
    // says. Without it, codeSent picks between the code entry (true) and the mail request (false).
    const Case cases[] = {
        {false, false, false, true, false},
        {false, true, false, false, true},
        {true, false, true, false, false},
        {true, true, true, false, false},
    };
    std::size_t listRequests = 0;
    for (const Case& c : cases) {
        // Hiding the window before each row means that the answer itself has to open it.
        seal->gameObject().SetActive(false);
        Receive(Sub::REQ_OPEN, c.activated, c.codeSent);
        SCOPED_TRACE(::testing::Message() << c.activated << "/" << c.codeSent);
        EXPECT_TRUE(seal->gameObject().activeSelf());
        EXPECT_EQ(Shown(seal->_charactersPanel), c.list);
        EXPECT_EQ(Shown(seal->_sendActivateCodePanel), c.mail);
        EXPECT_EQ(Shown(seal->_activatePanel), c.code);
        EXPECT_EQ(seal->IsActivated, c.activated);
        EXPECT_EQ(seal->CodeSended, c.codeSent);
        if (c.activated) {
            ++listRequests;
            // listRequests is a running total, so the wait is for the first request in the third
            // row and for the second in the fourth.
            ASSERT_TRUE(WaitSent(kSeal, static_cast<int32_t>(Sub::CHARACTER_LISTS), listRequests));
        }
    }
    // Two activated rows give a total of 2; a higher count would mean that a row without
    // activation asked too.
    EXPECT_EQ(SentCount(kSeal, static_cast<int32_t>(Sub::CHARACTER_LISTS)), listRequests);
}

TEST_F(SealWindowTest, ListColoursLinesAndHidesTheRest) {
    Activated();
    ReceiveLines({{1, "One", 10, 1, false}, {2, "Two", 20, 2, false}, {3, "Three", 30, 3, false}});
    ReceiveLines({{7, "Warden", 60, 1, false}, {8, "Clanlord", 45, 10, true}});
    struct Expect {
        bool shown;
        std::string name;
        std::optional<engine::Color> colour;
        bool interactable;
    };
    // A disabled character turns red and cannot be chosen; the others are green and can.
    const Expect expected[] = {{true, "Warden", kGreen, true}, {true, "Clanlord", kRed, false}};
    for (std::size_t i = 0; i < seal->_characterSealCharacterLines.size(); ++i) {
        UICharacterSealCharacterLine& line = SealLine(i);
        SCOPED_TRACE(i);
        if (i >= std::size(expected)) {
            EXPECT_FALSE(line.gameObject().activeSelf());
            continue;
        }
        EXPECT_TRUE(line.gameObject().activeSelf());
        EXPECT_EQ(line._txtCharacterName->text(), expected[i].name);
        EXPECT_EQ(line._txtCharacterName->color(), *expected[i].colour);
        EXPECT_EQ(line.Toggle()->interactable(), expected[i].interactable);
        EXPECT_FALSE(line.Toggle()->isOn());
    }
    EXPECT_EQ(SealLine(0).UserID, 7);
    EXPECT_EQ(SealLine(1).bClass, 10);
    EXPECT_EQ(SealLine(1).bLevel, 45);
}

TEST_F(SealWindowTest, MoreCharactersThanLinesFillEveryLineAndWarn) {
    Activated();
    std::vector<SealLineRecord> many;
    // Three characters more than there are lines. The ids run from 100, so line i must end up with
    // 100 + i: the first ones are kept in order and the surplus is left out.
    for (int i = 0; i < kSealCharacterLines + 3; ++i) {
        many.push_back({100 + i, "C" + std::to_string(i), 1, 1, false});
    }
    engine::ScopedLogCapture log;
    ReceiveLines(many);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Character seal list"));
    for (int i = 0; i < kSealCharacterLines; ++i) {
        EXPECT_TRUE(SealLine(static_cast<std::size_t>(i)).gameObject().activeSelf());
        EXPECT_EQ(SealLine(static_cast<std::size_t>(i)).UserID, 100 + i);
    }
}

TEST_F(SealWindowTest, CutOffListLeavesTheLinesAsTheyWere) {
    Activated();
    ReceiveLines({{7, "Warden", 60, 1, false}});
    vnet::PacketWriter w(kSeal);
    w.WriteInt(static_cast<int32_t>(Sub::CHARACTER_LISTS));
    w.WriteByte(3);
    w.WriteInt(9);
    w.WriteString("Lost");
    engine::ScopedLogCapture log;
    Receive(w);
    EXPECT_EQ(SealLine(0)._txtCharacterName->text(), "Warden");
    EXPECT_FALSE(SealLine(1).gameObject().activeSelf());
}

TEST_F(SealWindowTest, CodeIsSentOnlyWithSixCharacters) {
    StartServer("seal_refused.json");
    Receive(Sub::REQ_OPEN, false, true);
    struct Case {
        std::string code;
        bool sent;
    };
    // The length counts characters, not bytes: "äöü123" is accepted with 6 characters although it
    // takes 9 bytes in UTF-8. Blanks count as well and are not trimmed, so "  abcd" passes.
    const Case cases[] = {{"", false},      {"12345", false}, {"1234567", false},
                          {"A1b2C3", true}, {"äöü123", true}, {"  abcd", true}};
    std::size_t sends = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Cleared for each row, so that an accepted code can be checked for leaving no message and
        // a refused one for leaving exactly one.
        infoBar->ClearAllText();
        seal->_inputCode->SetText(c.code);
        seal->_btnActivate->Click();
        if (c.sent) {
            ++sends;
            // sends is a running total, so this waits for the packet of this row; back() then
            // picks it out from the earlier ones.
            ASSERT_TRUE(WaitSent(kSeal, static_cast<int32_t>(Sub::CODE_ACTIVATION), sends));
            auto sent = Sent(kSeal, static_cast<int32_t>(Sub::CODE_ACTIVATION));
            vnet::PacketReader r = sent.back();
            EXPECT_EQ(r.ReadInt(), static_cast<int32_t>(Sub::CODE_ACTIVATION));
            // The code travels unchanged, with its case, umlauts and leading blanks.
            EXPECT_EQ(r.ReadString(), c.code);
            EXPECT_TRUE(infoBar->Lines().empty());
        } else {
            EXPECT_EQ(infoBar->Lines(), std::vector<std::string>{"Check Your Activation Code."});
        }
    }
    // The refused codes never reached the server.
    EXPECT_EQ(SentCount(kSeal, static_cast<int32_t>(Sub::CODE_ACTIVATION)), sends);
}

TEST_F(SealWindowTest, ActivationAnswersSwitchThePanels) {
    StartServer("seal_refused.json");
    // Neither activated nor code sent, so the sequence starts at the mail request and moves on to
    // the code entry and then the list.
    Receive(Sub::REQ_OPEN, false, false);
    // A refused mail request changes nothing.
    Receive(Sub::REQ_CODE_ACTIVATION, false);
    EXPECT_TRUE(Shown(seal->_sendActivateCodePanel));
    EXPECT_FALSE(Shown(seal->_activatePanel));
    Receive(Sub::REQ_CODE_ACTIVATION, true);
    EXPECT_FALSE(Shown(seal->_sendActivateCodePanel));
    EXPECT_TRUE(Shown(seal->_activatePanel));
    // A refused code keeps the code entry.
    Receive(Sub::CODE_ACTIVATION, false);
    EXPECT_FALSE(Shown(seal->_charactersPanel));
    EXPECT_FALSE(Shown(seal->_sendActivateCodePanel));
    EXPECT_TRUE(Shown(seal->_activatePanel));
    Receive(Sub::CODE_ACTIVATION, true);
    EXPECT_TRUE(Shown(seal->_charactersPanel));
    EXPECT_FALSE(Shown(seal->_sendActivateCodePanel));
    EXPECT_FALSE(Shown(seal->_activatePanel));
    // An accepted code goes on to ask for the characters by itself, without a new open answer.
    EXPECT_TRUE(WaitSent(kSeal, static_cast<int32_t>(Sub::CHARACTER_LISTS)));
}

TEST_F(SealWindowTest, ClassTitles) {
    // Numbers without a title fall back to "Unkown->" and the number itself, which is text the
    // player sees, so its spelling is fixed here. The parameter is a signed 32-bit value although
    // a packet carries the class in one byte, so -3 can be tried as well.
    const std::pair<int32_t, std::string> cases[] = {
        {1, "Warrior"},        {2, "Rogue"},        {3, "Magician"},         {4, "Priest"},
        {6, "Master Warrior"}, {8, "Master Rogue"}, {10, "Master Magician"}, {12, "Master Priest"},
        {5, "Unkown->5"},      {0, "Unkown->0"},    {255, "Unkown->255"},    {-3, "Unkown->-3"},
    };
    for (const auto& [cls, title] : cases) {
        EXPECT_EQ(UICharacterSealController::GetClassTitle(cls), title) << cls;
    }
}

TEST_F(SealWindowTest, SealAsksAboutTheChosenLineAndSendsItsUserId) {
    StartServer("seal_refused.json");
    Activated();
    ReceiveLines({{7, "Warden", 60, 1, false}, {8, "Clanlord", 45, 10, false}});
    // Without a choice the button does nothing: no box and no request.
    seal->_btnSealCharacter->Click();
    EXPECT_TRUE(OpenBoxes().empty()) << "nothing chosen";

    SealLine(1).Toggle()->SetIsOn(true);
    seal->_btnSealCharacter->Click();
    auto boxes = OpenBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->_txtTittle->text(), "Character Seal");
    // The text comes from the chosen line: level 45, and class 10 turned into "Master Magician" by
    // GetClassTitle.
    EXPECT_EQ(boxes[0]->_txtMessage->text(),
              "Clanlord\nLevel:45\nClass:Master Magician\nDo you want to seal this character?");
    // A list arriving while the box is open does not change who is sealed.
    ReceiveLines({{9, "Other", 1, 2, false}, {10, "Else", 2, 3, false}});
    boxes[0]->_btnOK->Click();
    ASSERT_TRUE(WaitSent(kSeal, static_cast<int32_t>(Sub::SEAL)));
    vnet::PacketReader r = Sent(kSeal, static_cast<int32_t>(Sub::SEAL)).front();
    // Skips the sub-opcode; the user id follows it.
    r.ReadInt();
    EXPECT_EQ(r.ReadInt(), 8);
    EXPECT_FALSE(seal->gameObject().activeSelf());
}

TEST_F(SealWindowTest, CancelledOrUnchoosableSealSendsNothing) {
    StartServer("seal_refused.json");
    Activated();
    ReceiveLines({{7, "Warden", 60, 1, false}, {8, "Blocked", 45, 2, true}});
    // A disabled line cannot be the choice even with its toggle forced on.
    SealLine(1).Toggle()->SetIsOnWithoutNotify(true);
    // The choice therefore has to look at whether the line may be chosen, not only at whether its
    // toggle is on.
    seal->_btnSealCharacter->Click();
    EXPECT_TRUE(OpenBoxes().empty());

    SealLine(1).Toggle()->SetIsOnWithoutNotify(false);
    SealLine(0).Toggle()->SetIsOn(true);
    seal->_btnSealCharacter->Click();
    auto boxes = OpenBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    boxes[0]->_btnCancel->Click();
    // Gives the box time to close; the seal window behind it must stay open after a cancel.
    Advance(0.5f);
    EXPECT_TRUE(seal->gameObject().activeSelf());
    // Something later is sent, so a SEAL would have arrived before it.
    seal->RequestActivationMail();
    ASSERT_TRUE(WaitSent(kSeal, static_cast<int32_t>(Sub::REQ_CODE_ACTIVATION)));
    EXPECT_EQ(SentCount(kSeal, static_cast<int32_t>(Sub::SEAL)), 0u);
}

TEST_F(SealWindowTest, ServerSubOpcodesWithoutMeaningAreIgnored) {
    Receive(Sub::REQ_OPEN, false, true);
    // The code entry is the known starting panel. Each packet has an extra integer behind the
    // sub-opcode, and neither value may move the window to another panel.
    for (int32_t sub : {1, 2, 8, 99, -1}) {
        vnet::PacketWriter w(kSeal);
        w.WriteInt(sub);
        w.WriteInt(12345);
        Receive(w);
        EXPECT_TRUE(Shown(seal->_activatePanel)) << sub;
        EXPECT_FALSE(Shown(seal->_charactersPanel)) << sub;
    }
}

// --- information window ---

struct InfoItem {
    // One item as InfoPacket writes it: 4 + 2 + 2 + 4 = 12 bytes, a size the cut-off test relies
    // on.
    int32_t id;
    int16_t count;
    int16_t durability;
    int32_t expiry;
};

// Builds a character information packet. The order of the writes is the format the window reads,
// so a field moved here shifts everything after it. Race 2, level 70, experience, stats and skill
// points are fixed, and the tests compare against these same values.
vnet::PacketWriter InfoPacket(const std::string& name, uint8_t cls, int32_t loyalty, int32_t monthly,
                              int32_t coins, const std::vector<InfoItem>& items) {
    vnet::PacketWriter w(kSeal);
    w.WriteInt(static_cast<int32_t>(Sub::CHARACTER_INFO));
    w.WriteString(name);
    w.WriteByte(cls);
    w.WriteByte(2);
    w.WriteByte(70);
    w.WriteInt(loyalty);
    w.WriteInt(monthly);
    w.WriteInt(coins);
    // Too large for 32 bits, so the later check on iExp fails if the value is narrowed on the way.
    w.WriteLong(987654321012);
    // Five different values in the order STR, HP, DEX, MP, INT, so two swapped stats show up in
    // the text.
    for (uint8_t stat : {90, 80, 70, 60, 50}) {
        w.WriteByte(stat);
    }
    for (uint8_t points : {1, 2, 3, 4}) {
        w.WriteByte(points);
    }
    w.WriteByte(static_cast<uint8_t>(items.size()));
    for (const auto& item : items) {
        w.WriteInt(item.id);
        w.WriteShort(item.count);
        w.WriteShort(item.durability);
        w.WriteInt(item.expiry);
    }
    return w;
}

TEST_F(SealWindowTest, InformationShowsStatsWithGroupedAmounts) {
    auto w = InfoPacket("Warden", 10, 1200, 300, 1000, {{110110001, 1, 5000, 0}, {120310002, 3, 4200, 77}});
    Receive(w);
    EXPECT_TRUE(info->gameObject().activeSelf());
    EXPECT_EQ(info->_txtName->text(), "Warden");
    EXPECT_EQ(info->_txtStats->text(),
              "\r\nSTR   : 90\r\nHP    : 80\r\nDEX   : 70\r\nMP    : 60\r\nINT   : 50\r\n\r\nJob   :  Master "
              "Magician\r\n\r\nLevel : 70\r\n\r\nWar Point    : 1,200/300\r\n\r\nCoins : 1,000\r\n");
    EXPECT_EQ(info->bRace, 2);
    EXPECT_EQ(info->iExp, 987654321012);
    EXPECT_EQ(info->bSkillPoints, (std::array<uint8_t, 4>{1, 2, 3, 4}));
    const auto& second = info->_items.at(1)->Item();
    // SlotIndex is not part of the packet; it follows from the item's position, here 1 for the
    // second item.
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->SlotIndex, 1);
    EXPECT_EQ(second->ItemID, 120310002);
    EXPECT_EQ(second->Count, 3);
    EXPECT_EQ(second->Durability, 4200);
    EXPECT_EQ(second->iExpireTime, 77);

    struct Amounts {
        int32_t loyalty, monthly, coins;
        std::string warLine, coinLine;
    };
    // The edges of the grouping: zero has no separator, the largest 32-bit value gets three, and a
    // minus sign stays in front, so -1500 becomes "-1,500".
    const Amounts amounts[] = {
        {0, 0, 0, "War Point    : 0/0", "Coins : 0"},
        {2147483647, 999, 1234567, "War Point    : 2,147,483,647/999", "Coins : 1,234,567"},
        {-1500, 12, -2000000, "War Point    : -1,500/12", "Coins : -2,000,000"},
    };
    for (const auto& a : amounts) {
        auto p = InfoPacket("X", 1, a.loyalty, a.monthly, a.coins, {});
        Receive(p);
        // The line end is part of the search so that the amount must stop there; without it "Coins
        // : 0" would also match a longer number beginning with 0.
        EXPECT_NE(info->_txtStats->text().find(a.warLine + "\r\n"), std::string::npos) << a.warLine;
        EXPECT_NE(info->_txtStats->text().find(a.coinLine + "\r\n"), std::string::npos) << a.coinLine;
    }
}

TEST_F(SealWindowTest, InformationOfACharacterWithFewerItemsEmptiesTheOtherSlots) {
    auto first = InfoPacket("Many", 1, 1, 1, 1, {{1, 1, 1, 0}, {2, 1, 1, 0}, {3, 1, 1, 0}});
    Receive(first);
    // The first character filled slots 0 to 2. This one has a single item, so slots 1 and 2 must
    // be emptied and not keep the other character's items.
    auto second = InfoPacket("Few", 1, 1, 1, 1, {{9, 1, 1, 0}});
    Receive(second);
    EXPECT_EQ(info->_items.at(0)->Item()->ItemID, 9);
    EXPECT_FALSE(info->_items.at(1)->Item().has_value());
    EXPECT_FALSE(info->_items.at(2)->Item().has_value());
}

TEST_F(SealWindowTest, InformationWithMoreItemsThanSlotsOrCutOffIsHandled) {
    // Four items more than the window has slots. The surplus costs a warning only; the character
    // is still shown.
    std::vector<InfoItem> many(info->_items.size() + 4, InfoItem{5, 1, 1, 0});
    auto big = InfoPacket("Many", 1, 1, 1, 1, many);
    engine::ScopedLogCapture log;
    Receive(big);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Sealed character has"));
    EXPECT_EQ(info->_txtName->text(), "Many");

    auto cut = InfoPacket("Cut", 3, 1, 1, 1, {{1, 1, 1, 0}, {2, 1, 1, 0}});
    std::vector<uint8_t> bytes = cut.ToArray();
    // Half of the last 12-byte item is removed: its id and count remain, its durability and expiry
    // are gone. Everything before that point can still be read.
    bytes.resize(bytes.size() - 6);
    vnet::PacketReader reader(bytes, true);
    // The shortened bytes are handed over directly, because Receive takes a complete writer.
    game->HandlePacket(reader);
    // Name, id and class all still belong to "Many", class 1 and not 3. The window may take over
    // nothing until the whole packet has been read.
    EXPECT_EQ(info->_txtName->text(), "Many");
    EXPECT_EQ(info->strUserID, "Many");
    EXPECT_EQ(info->bClass, 1);
}

// --- unseal ---

vnet::PacketWriter UnsealList(uint8_t invSlot, uint64_t serial, const std::vector<std::string>& names) {
    // The packet has no count for the names; the reader expects one per line, kSealCharacterLines
    // in all. An empty name marks a free slot.
    vnet::PacketWriter w(kSeal);
    w.WriteInt(static_cast<int32_t>(Sub::CHARACTER_LIST_FOR_UNSEAL));
    w.WriteByte(invSlot);
    w.WriteULong(serial);
    for (const auto& n : names) {
        w.WriteString(n);
    }
    return w;
}

std::vector<std::string> Names(std::vector<std::string> names) {
    // Fills up with "Taken" to the number of names the packet needs, so a test spells out only the
    // slots it cares about.
    names.resize(kSealCharacterLines, "Taken");
    return names;
}

TEST_F(SealWindowTest, UnsealMarksFreeSlotsAndSendsTheChosenOne) {
    StartServer("seal_refused.json");
    // The serial has its highest and lowest bits set, so it survives the round trip only if all 64
    // bits are kept.
    auto w = UnsealList(14, 0x8000000000000001ull, Names({"", "Warden", ""}));
    Receive(w);
    EXPECT_TRUE(unseal->gameObject().activeSelf());
    struct Expect {
        std::string name;
        engine::Color colour;
        bool interactable;
    };
    // The fourth entry comes from the padding in Names and counts as occupied, like "Warden".
    const Expect expected[] = {
        {"", kGreen, true}, {"Warden", kRed, false}, {"", kGreen, true}, {"Taken", kRed, false}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(SlotLine(i)._txtName->text(), expected[i].name);
        EXPECT_EQ(SlotLine(i)._txtName->color(), expected[i].colour);
        EXPECT_EQ(SlotLine(i).Toggle()->interactable(), expected[i].interactable);
        EXPECT_FALSE(SlotLine(i).Toggle()->isOn());
        EXPECT_EQ(SlotLine(i).SlotIndex, static_cast<int32_t>(i));
    }

    // With no slot chosen the request is refused and the window stays open for another try.
    unseal->RequestUnseal();
    EXPECT_TRUE(unseal->gameObject().activeSelf()) << "nothing chosen";
    SlotLine(2).Toggle()->SetIsOn(true);
    unseal->_btnOK->Click();
    EXPECT_FALSE(unseal->gameObject().activeSelf());
    // A second confirmation of the same window does not unseal the item twice.
    unseal->RequestUnseal();
    ASSERT_TRUE(WaitSent(kSeal, static_cast<int32_t>(Sub::UNSEAL)));
    // The mail request is sent last and serves as a marker: once it has arrived, a second UNSEAL
    // sent before it would have arrived too.
    seal->RequestActivationMail();
    ASSERT_TRUE(WaitSent(kSeal, static_cast<int32_t>(Sub::REQ_CODE_ACTIVATION)));
    auto sent = Sent(kSeal, static_cast<int32_t>(Sub::UNSEAL));
    ASSERT_EQ(sent.size(), 1u);
    vnet::PacketReader r = sent.front();
    r.ReadInt();
    // The inventory slot and the serial come back just as the list delivered them, followed by the
    // chosen character slot as one byte.
    EXPECT_EQ(r.ReadByte(), 14);
    EXPECT_EQ(r.ReadULong(), 0x8000000000000001ull);
    EXPECT_EQ(r.ReadByte(), 2);
}

TEST_F(SealWindowTest, UnsealNeverSendsATakenSlotAndCancelHides) {
    StartServer("seal_refused.json");
    auto w = UnsealList(3, 42, Names({"Warden"}));
    Receive(w);
    // Forces on a toggle the player could not use, since slot 0 holds "Warden". The request has to
    // check the slot itself and leave the window open.
    SlotLine(0).Toggle()->SetIsOnWithoutNotify(true);
    unseal->RequestUnseal();
    EXPECT_TRUE(unseal->gameObject().activeSelf());
    unseal->_btnCancel->Click();
    EXPECT_FALSE(unseal->gameObject().activeSelf());
    seal->RequestActivationMail();
    ASSERT_TRUE(WaitSent(kSeal, static_cast<int32_t>(Sub::REQ_CODE_ACTIVATION)));
    EXPECT_EQ(SentCount(kSeal, static_cast<int32_t>(Sub::UNSEAL)), 0u);
}

TEST_F(SealWindowTest, CutOffUnsealListKeepsTheStoredItem) {
    auto first = UnsealList(5, 500, Names({""}));
    Receive(first);
    // Built without Names, so it ends after two names and is too short for the window.
    auto cut = UnsealList(6, 600, {"", ""});
    engine::ScopedLogCapture log;
    Receive(cut);
    EXPECT_EQ(unseal->InvSlotIndex, 5);
    EXPECT_EQ(unseal->Serial, 500u);
    // The cut list has an empty name for this line; "Taken" shows that neither the names nor the
    // slot and serial above were partly replaced.
    EXPECT_EQ(SlotLine(1)._txtName->text(), "Taken");
}

TEST_F(SealWindowTest, WithoutTheWindowsThePayloadIsDroppedAtTheEdge) {
    engine::Destroy(&unseal->gameObject());
    engine::Destroy(&seal->gameObject());
    // A frame without elapsed time lets the destruction take effect before the packet comes in.
    engine.Step(0.f);
    // The capture starts after the windows are gone, so the lines it holds come from handling the
    // packet. Dropping it must leave a trace in the log and not crash.
    engine::ScopedLogCapture log;
    auto w = UnsealList(1, 2, Names({}));
    Receive(w);
    EXPECT_FALSE(log.Lines().empty());
}

}  // namespace
}  // namespace game::testing
