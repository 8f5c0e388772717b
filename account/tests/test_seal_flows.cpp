// Seal and unseal against the local game server, operated through the event path.
#include <gtest/gtest.h>

#include "account/tests/test_seal_fixture.h"
#include "core/ui/window/UIWindow.h"
#include "engine/Log.h"

namespace game::testing {
namespace {

using Sub = vnet::CHARACTER_SEAL_OPCODES;
constexpr uint16_t kSeal = vnet::Packets::CHARACTER_SEAL;

// Adds the waits and typing that both flows share. Each step follows one pattern: press a control,
// wait for the panel or packet it should cause, then check that the other panels stayed hidden.
class SealFlowTest : public SealTest {
protected:
    bool WaitFor(const engine::Handle<engine::GameObject>& panel) {
        return PumpUntil([&] { return Shown(panel); });
    }
    void TypeCode(const std::string& code) {
        // The tap gives the field the focus, and the driver then types into it. Text already there
        // is kept: typing "12345" and later "6" leaves "123456".
        Tap(seal->_inputCode);
        driver.Type(code);
        engine.Step(0.02f);
    }
    UIMessageBox* WaitForBox() {
        // Stays null when no box opens before PumpUntil gives up, so callers check the result.
        // Only the first open box is returned.
        UIMessageBox* box = nullptr;
        PumpUntil([&] {
            auto boxes = OpenBoxes();
            box = boxes.empty() ? nullptr : boxes.front();
            return box != nullptr;
        });
        // Let the box finish growing in before pressing it.
        Advance(UIMessageBox::kScaleDuration * 2.f);
        return box;
    }
};

TEST_F(SealFlowTest, ActivatedAccountSealsACharacterAndTheItemUnsealsIntoAFreeSlot) {
    const std::string code = "Q7x9Pz";
    // Capturing starts before the connection, so the check at the end covers every line logged
    // during the whole exchange.
    engine::ScopedLogCapture log;
    StartServer("seal_activation.json");

    seal->Open();
    ASSERT_TRUE(WaitFor(seal->_sendActivateCodePanel));
    EXPECT_FALSE(Shown(seal->_activatePanel));
    EXPECT_FALSE(Shown(seal->_charactersPanel));

    Tap(seal->_btnSendMail);
    ASSERT_TRUE(WaitFor(seal->_activatePanel));
    EXPECT_FALSE(Shown(seal->_sendActivateCodePanel));

    TypeCode(code);
    Tap(seal->_btnActivate);
    ASSERT_TRUE(WaitFor(seal->_charactersPanel));
    // The panel can be visible before its rows are filled, so the test waits for the second line
    // before reading names.
    ASSERT_TRUE(PumpUntil([&] { return SealLine(1).gameObject().activeSelf(); }));
    EXPECT_EQ(SealLine(0)._txtCharacterName->text(), "Warden");
    EXPECT_EQ(SealLine(0)._txtCharacterName->color(), kGreen);
    EXPECT_EQ(SealLine(1)._txtCharacterName->color(), kRed);

    // The disabled character cannot be chosen; the other one can.
    Tap(SealLine(1).gameObject());
    EXPECT_FALSE(SealLine(1).Toggle()->isOn());
    Tap(SealLine(0).gameObject());
    EXPECT_TRUE(SealLine(0).Toggle()->isOn());
    Tap(seal->_btnSealCharacter);
    UIMessageBox* box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->_txtMessage->text(),
              "Warden\nLevel:60\nClass:Warrior\nDo you want to seal this character?");
    Tap(box->_btnOK);
    ASSERT_TRUE(WaitSent(kSeal, static_cast<int32_t>(Sub::SEAL)));
    // Confirming the box also closes the seal window.
    EXPECT_FALSE(seal->gameObject().activeSelf());

    auto activation = Sent(kSeal, static_cast<int32_t>(Sub::CODE_ACTIVATION));
    ASSERT_EQ(activation.size(), 1u);
    // Skips the sub-opcode, which Sent leaves unread.
    activation[0].ReadInt();
    EXPECT_EQ(activation[0].ReadString(), code);
    vnet::PacketReader sealed = Sent(kSeal, static_cast<int32_t>(Sub::SEAL)).front();
    sealed.ReadInt();
    EXPECT_EQ(sealed.ReadInt(), 1001);

    // The sealed item in the inventory: its information, then its unseal button.
    GameClientController::Send(kSeal, Sub::CHARACTER_INFO, uint64_t{9007199254740993ull});
    ASSERT_TRUE(PumpUntil([&] { return info->gameObject().activeInHierarchy(); }));
    EXPECT_EQ(info->_txtName->text(), "Warden");
    EXPECT_NE(info->_txtStats->text().find("War Point    : 1,200/300\r\n"), std::string::npos);
    EXPECT_NE(info->_txtStats->text().find("Coins : 1,000\r\n"), std::string::npos);
    EXPECT_EQ(info->_items.at(1)->Item()->ItemID, 120310002);
    Tap(info->gameObject().GetComponent<UIWindow>()->_btnClose);
    // Gives the window time to finish closing.
    Advance(0.5f);
    EXPECT_FALSE(info->gameObject().activeInHierarchy());

    // The item number is 2^53 + 1, which a double cannot hold: it would round to 9007199254740992.
    // The exact comparison further down therefore also shows that all 64 bits survive the way
    // through the window and back.
    GameClientController::Send(kSeal, Sub::CHARACTER_LIST_FOR_UNSEAL, uint8_t{14},
                               uint64_t{9007199254740993ull});
    ASSERT_TRUE(PumpUntil([&] { return unseal->gameObject().activeInHierarchy(); }));
    EXPECT_EQ(SlotLine(1)._txtName->text(), "Warden");
    // Slot 1 already holds "Warden", so tapping it must not select it. Slot 2 is free, and its
    // index is the last byte of the unseal request.
    Tap(SlotLine(1).gameObject());
    EXPECT_FALSE(SlotLine(1).Toggle()->isOn());
    Tap(SlotLine(2).gameObject());
    Tap(unseal->_btnOK);
    ASSERT_TRUE(WaitSent(kSeal, static_cast<int32_t>(Sub::UNSEAL)));
    EXPECT_FALSE(unseal->gameObject().activeSelf());
    auto unsealed = Sent(kSeal, static_cast<int32_t>(Sub::UNSEAL));
    ASSERT_EQ(unsealed.size(), 1u);
    unsealed[0].ReadInt();
    EXPECT_EQ(unsealed[0].ReadByte(), 14);
    EXPECT_EQ(unsealed[0].ReadULong(), 9007199254740993ull);
    EXPECT_EQ(unsealed[0].ReadByte(), 2);

    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(code), std::string::npos) << "the activation code was logged: " << line.text;
    }
}

TEST_F(SealFlowTest, RefusedCodeKeepsTheCodeEntry) {
    StartServer("seal_refused.json");
    seal->Open();
    // With this scenario the window goes straight to the code entry, without the step that sends
    // the mail.
    ASSERT_TRUE(WaitFor(seal->_activatePanel));
    EXPECT_FALSE(Shown(seal->_sendActivateCodePanel));

    TypeCode("12345");
    Tap(seal->_btnActivate);
    // Five characters are refused by the client itself. The later check for exactly one activation
    // packet proves that this press sent nothing.
    EXPECT_EQ(infoBar->Lines(), std::vector<std::string>{"Check Your Activation Code."});

    TypeCode("6");
    Tap(seal->_btnActivate);
    ASSERT_TRUE(WaitSent(kSeal, static_cast<int32_t>(Sub::CODE_ACTIVATION)));
    ASSERT_TRUE(PumpUntil([&] { return !seal->IsActivated && server->Received("game").size() >= 2; }));
    // A few more frames in which a wrongly handled refusal would have time to switch the panels.
    Advance(0.1f);
    EXPECT_TRUE(Shown(seal->_activatePanel));
    EXPECT_FALSE(Shown(seal->_charactersPanel));
    auto sent = Sent(kSeal, static_cast<int32_t>(Sub::CODE_ACTIVATION));
    ASSERT_EQ(sent.size(), 1u);
    sent[0].ReadInt();
    EXPECT_EQ(sent[0].ReadString(), "123456");
    // The character list may be requested only after an accepted code.
    EXPECT_EQ(SentCount(kSeal, static_cast<int32_t>(Sub::CHARACTER_LISTS)), 0u);
}

}  // namespace
}  // namespace game::testing
