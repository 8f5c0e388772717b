// The item seal window: the seal code prompt until the server accepts a code, which bag items the
// seal slot takes, which request the seal button sends, the server's answers (a refusal shown as
// one), a bag slot that changed before the request, and a request the server never answers.
#include <gtest/gtest.h>

#include <array>

#include "core/testing/RecordedSystemLines.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/window/UIWindow.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "items/seal/SealLayout.h"
#include "items/seal/UIItemSealController.h"
#include "items/tests/WindowFixture.h"
#include "items/widgets/UIMoveArea.h"

namespace game::testing {
namespace {

using namespace items;
using C = UIInventoryController;
using S = UIItemSealController;

class SealTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        engine::GameObject* root = engine::GameObject::Create("SealInterface");
        {
            engine::Engine::BuildScope scope;
            engine::ui::MakeCanvas(*root, 12);
            seal = BuildItemSeal(*root);
        }
        Step();
    }
    void Show(const std::vector<std::pair<int32_t, int32_t>>& slots) {
        GiveItems(slots);
        seal->gameObject().GetComponent<UIWindow>()->Open();
        Frames(2);
    }
    // Shows the window with the code already accepted.
    void ShowAccepted(const std::vector<std::pair<int32_t, int32_t>>& slots) {
        Show(slots);
        Handle(vnet::Packets::ITEM_SEAL, int32_t{1}, true);
        Frames(15);
        sent.clear();
    }
    UIItemBasev2& Bag(int32_t slot) { return *seal->_inventoryItems[slot - C::kBagFirst]; }
    UIItemBasev2& SealSlot() { return *seal->_sealableItem; }
    UIMessageBox* OpenBox(const std::string& title) {
        UIMessageBox* found = nullptr;
        for (UIMessageBox* b : engine::FindObjectsOfType<UIMessageBox>()) {
            if (b->_txtTittle && b->_txtTittle->text() == title && !b->isClosing()) {
                found = b;
            }
        }
        return found;
    }
    int OpenBoxes(const std::string& title) {
        int n = 0;
        for (UIMessageBox* b : engine::FindObjectsOfType<UIMessageBox>()) {
            n += b->_txtTittle && b->_txtTittle->text() == title && !b->isClosing();
        }
        return n;
    }
    // Drops bag slot `slot` on the seal slot as a drag released over the seal area does.
    void DropOnSeal(int32_t slot) {
        engine::ui::PointerEventData e;
        seal->DraggingItem(Bag(slot), e);
        seal->_itemSealArea->IsHover = true;
        seal->PointerUp(Bag(slot));
        seal->_itemSealArea->IsHover = false;
    }
    // Presses seal and confirms the fee.
    void SealAndConfirm() {
        seal->_btnSeal->onClick.Invoke();
        UIMessageBox* box = OpenBox(S::kConfirmTitle);
        ASSERT_NE(box, nullptr);
        box->OnOkClicked();
        Step();
    }
    // The (sub-opcode, item id, bag slot) of every seal request sent.
    std::vector<std::array<int32_t, 3>> SealRequests() const {
        std::vector<std::array<int32_t, 3>> out;
        for (const Sent& s : sent) {
            if (s.opcode != vnet::Packets::ITEM_SEAL) {
                continue;
            }
            auto r = s.Reader();
            const int32_t sub = r.ReadInt();
            if (sub == 2 || sub == 3) {
                const int32_t id = r.ReadInt();
                out.push_back({sub, id, r.ReadInt()});
            }
        }
        return out;
    }

    S* seal = nullptr;
    RecordedInfoBar infoBar;
};

TEST_F(SealTest, TheCodeIsAskedForUntilTheServerAcceptsOne) {
    Show({{15, kShield}});
    EXPECT_TRUE(seal->_itemSealPasswordPanel->activeSelf());
    UIMessageBox* box = OpenBox(S::kPasswordTitle);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->GetInputField(), nullptr);
    EXPECT_EQ(box->GetInputField()->contentType(), engine::ui::InputField::ContentType::Password);
    EXPECT_NE(box->_txtMessage->text().find(" Website and update your code."), std::string::npos);

    box->GetInputField()->SetText("111111");
    box->OnOkClicked();
    Step();
    ASSERT_EQ(sent.size(), 1u);
    auto r = sent[0].Reader();
    EXPECT_EQ(r.ReadInt(), 0);
    EXPECT_EQ(r.ReadString(), "111111");

    // A refused code asks again; the old box is gone.
    Handle(vnet::Packets::ITEM_SEAL, int32_t{1}, false);
    Frames(15);
    EXPECT_EQ(OpenBoxes(S::kPasswordTitle), 1);
    EXPECT_TRUE(seal->_itemSealPasswordPanel->activeSelf());

    Handle(vnet::Packets::ITEM_SEAL, int32_t{1}, true);
    EXPECT_FALSE(seal->_itemSealPasswordPanel->activeSelf());
    // Shown again later in the run: no prompt.
    seal->gameObject().GetComponent<UIWindow>()->Close();
    Frames(15);
    seal->gameObject().GetComponent<UIWindow>()->Open();
    Frames(2);
    EXPECT_FALSE(seal->_itemSealPasswordPanel->activeSelf());
}

TEST_F(SealTest, TheSealSlotTakesOneItemThatIsNotCountable) {
    ShowAccepted({{15, kShield}, {16, kPotion}, {17, kSword}});
    DropOnSeal(16);
    EXPECT_TRUE(SealSlot().IsEmptySlot()) << "a stack of potions is not sealed";
    DropOnSeal(15);
    EXPECT_EQ(SealSlot().ItemID(), kShield);
    EXPECT_EQ(SealSlot().SlotIndex, 15);
    EXPECT_EQ(Bag(15).ItemID(), kShield) << "the bag keeps showing it";
    DropOnSeal(17);
    EXPECT_EQ(SealSlot().ItemID(), kShield) << "an occupied seal slot is not replaced";
    // A drag released elsewhere places nothing.
    seal->_btnCancel->onClick.Invoke();
    EXPECT_TRUE(SealSlot().IsEmptySlot());
    engine::ui::PointerEventData e;
    seal->DraggingItem(Bag(17), e);
    seal->PointerUp(Bag(17));
    EXPECT_TRUE(SealSlot().IsEmptySlot());
}

TEST_F(SealTest, TheItemsSealStateChoosesSealOrUnseal) {
    struct Case {
        uint8_t flag;
        std::vector<std::array<int32_t, 3>> sent;
    };
    for (const Case& c : {Case{0, {{2, kShield, 15}}}, Case{1, {{3, kShield, 15}}}, Case{2, {}}}) {
        ShowAccepted({{15, kShield}});
        SlotUpdate(15, kShield, 1, 0, c.flag);
        DropOnSeal(15);
        seal->_btnSeal->onClick.Invoke();
        if (UIMessageBox* box = OpenBox(S::kConfirmTitle)) {
            box->OnOkClicked();
        }
        Step();
        EXPECT_EQ(SealRequests(), c.sent) << "flag " << int{c.flag};
        Handle(vnet::Packets::ITEM_SEAL, int32_t{2}, true);
        seal->gameObject().GetComponent<UIWindow>()->Close();
        Frames(15);
    }
}

TEST_F(SealTest, TheServersAnswerIsShownAsItIsAndEmptiesTheSlot) {
    struct Case {
        int32_t sub;
        bool ok;
        const char* line;
    };
    for (const Case& c : {Case{2, true, S::kSealed}, Case{2, false, S::kSealFailed},
                          Case{3, true, S::kUnsealed}, Case{3, false, S::kUnsealFailed}}) {
        ShowAccepted({{15, kShield}});
        SlotUpdate(15, kShield, 1, 0, c.sub == 3 ? 1 : 0);
        DropOnSeal(15);
        SealAndConfirm();
        EXPECT_FALSE(seal->_btnSeal->interactable()) << "the button waits for the answer";
        Handle(vnet::Packets::ITEM_SEAL, c.sub, c.ok);
        ASSERT_FALSE(infoBar.Lines().empty());
        EXPECT_EQ(infoBar.Lines().back(), c.line);
        EXPECT_TRUE(SealSlot().IsEmptySlot());
        EXPECT_TRUE(seal->_btnSeal->interactable());
        seal->gameObject().GetComponent<UIWindow>()->Close();
        Frames(15);
    }
}

TEST_F(SealTest, ABagSlotThatChangedSincePlacingIsNotSent) {
    ShowAccepted({{15, kShield}, {17, kSword}});
    DropOnSeal(15);
    // The server moved another item into the slot.
    SlotUpdate(15, kSword);
    SealAndConfirm();
    EXPECT_TRUE(SealRequests().empty());
    EXPECT_EQ(infoBar.Lines().back(), S::kStaleSlot);
    EXPECT_TRUE(SealSlot().IsEmptySlot());

    // The same item, sealed meanwhile by the server: not sent on its old state either.
    SlotUpdate(15, kShield);
    DropOnSeal(15);
    SlotUpdate(15, kShield, 1, 0, 1);
    SealAndConfirm();
    EXPECT_TRUE(SealRequests().empty());
}

TEST_F(SealTest, ARequestWithoutAnAnswerEndsWithALine) {
    ShowAccepted({{15, kShield}});
    DropOnSeal(15);
    SealAndConfirm();
    ASSERT_EQ(SealRequests().size(), 1u);
    // Pressed again while waiting: nothing more goes out.
    seal->SendSealRequest();
    EXPECT_EQ(SealRequests().size(), 1u);
    Frames(110, 0.1f);
    EXPECT_EQ(infoBar.Lines().back(), S::kNoReply);
    EXPECT_TRUE(seal->_btnSeal->interactable());

    // An unanswered code asks for it again.
    seal->_passwordActivated = false;
    seal->ShowPasswordPrompt();
    Frames(15);
    seal->SendSealPassword();
    Frames(110, 0.1f);
    EXPECT_EQ(infoBar.Lines().back(), S::kCodeNoReply);
    EXPECT_EQ(OpenBoxes(S::kPasswordTitle), 1);
}

}  // namespace
}  // namespace game::testing
