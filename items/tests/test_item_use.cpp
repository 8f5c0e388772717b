// Items used from the bag: the buttons a tap gives a scroll or a service item, the prompts they
// open, and the one request each sends (nothing on Cancel).
#include <gtest/gtest.h>

#include "core/ui/messagebox/UIMessageBox.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "items/tests/WindowFixture.h"
#include "world/units/MainPlayer.h"
#include "world/zone/ZoneSettings.h"

namespace game::testing {
namespace {

using namespace items;
using C = UIInventoryController;

// Opens the bag with chosen items, taps one and presses the tooltip's buttons, then reads the
// outcome from `sent`. The local player has id 7, which is the target id expected when an item is
// used on oneself, and belongs to nation 1, which decides who counts as friendly.
class ItemUseTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        me = AddLocalPlayer(7);
        me->bNation = 1;
    }
    // The newest box still up with that title.
    UIMessageBox* Box(const std::string& title) {
        UIMessageBox* found = nullptr;
        for (UIMessageBox* b : engine::FindObjectsOfType<UIMessageBox>()) {
            if (b->_txtTittle && b->_txtTittle->text() == title && !b->isClosing()) {
                found = b;
            }
        }
        return found;
    }
    // Looks at the button's own active flag, so it tells whether the tooltip offers the button,
    // not whether its parents are visible.
    bool Shown(const BtnActionData& button) { return button._btn->gameObject().activeSelf(); }
    MainPlayer* me = nullptr;
};

TEST_F(ItemUseTest, AScrollWithASkillIsUsedOnTheOwnCharacterAtOnce) {
    Open({{20, kHealScroll}});
    Tap(20);
    ASSERT_TRUE(Shown(tooltip->_btnUseSelf));
    ASSERT_TRUE(Shown(tooltip->_btnUseTarget));
    tooltip->_btnUseSelf._btn->onClick.Invoke();
    // Exactly one packet, sent by the press itself with no prompt. It holds an int 0, the skill,
    // the target's id, the item id and the bag slot as a byte.
    ASSERT_EQ(sent.size(), 1u);
    auto r = sent[0].Reader();
    EXPECT_EQ(r.Opcode(), vnet::Packets::USE_SCROLL);
    EXPECT_EQ(r.ReadInt(), 0);
    EXPECT_EQ(r.ReadInt(), 500100);
    EXPECT_EQ(r.ReadInt(), 7);
    EXPECT_EQ(r.ReadInt(), kHealScroll);
    EXPECT_EQ(r.ReadByte(), 20);
    EXPECT_EQ(r.Remaining(), 0u);
}

TEST_F(ItemUseTest, OnATargetOnlyAFriendlyPlayerIsAskedForAndOkSendsToTheTarget) {
    PlayerInfo friendInfo;
    friendInfo.name = "Aria";
    friendInfo.nation = 1;
    PlayerInfo foeInfo;
    foeInfo.name = "Grim";
    foeInfo.nation = 2;
    PlayerBase* mate = SpawnPlayer(30, friendInfo);
    PlayerBase* foe = SpawnPlayer(31, foeInfo);
    Npc* monster = SpawnNpc(40);
    ASSERT_NE(mate, nullptr);
    ASSERT_NE(foe, nullptr);
    ASSERT_NE(monster, nullptr);
    // With attacks on the other nation allowed, the nation 2 player is a foe and must be refused
    // just like the monster.
    ZoneSettings::CanAttackOtherNation = true;
    Open({{20, kHealScroll}});
    for (UnitBase* target : std::vector<UnitBase*>{monster, foe}) {
        me->SetSelectedTarget(target);
        // The last argument is false for use on the selected target instead of on oneself.
        bag->UseScrollItem(20, kHealScroll, 500100, false);
        EXPECT_EQ(Box("Item Use"), nullptr) << target->strName;
    }
    // Selecting a target may send packets of its own, so the check is for the scroll's opcode, not
    // for an empty list.
    EXPECT_TRUE(sent.empty() || sent.back().opcode != vnet::Packets::USE_SCROLL);
    me->SetSelectedTarget(mate);
    sent.clear();
    bag->UseScrollItem(20, kHealScroll, 500100, false);
    UIMessageBox* box = Box("Item Use");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->_txtMessage->text().find("Aria"), std::string::npos);
    box->OnOkClicked();
    std::vector<Sent> scrolls;
    for (const Sent& s : sent) {
        if (s.opcode == vnet::Packets::USE_SCROLL) {
            scrolls.push_back(s);
        }
    }
    ASSERT_EQ(scrolls.size(), 1u);
    auto r = scrolls[0].Reader();
    // Reads past the leading int and the skill to the target id, which must be 30, the selected
    // player, and not 7.
    r.ReadInt();
    r.ReadInt();
    EXPECT_EQ(r.ReadInt(), 30);
}

TEST_F(ItemUseTest, TheMonsterStoneOffersBothWaysAndCancelSendsNothing) {
    // The price is a static value set by the test; the prompt has to show it with thousands
    // separators, 2500000 as 2,500,000.
    C::FAST_MS_PRICE = 2500000;
    Open({{20, kMonsterStone}});
    Tap(20);
    ASSERT_TRUE(Shown(tooltip->_btnExchange));
    ASSERT_TRUE(Shown(tooltip->_btnCustom));
    EXPECT_EQ(tooltip->_txtCustom->text(), "Fast");
    tooltip->_btnCustom._btn->onClick.Invoke();
    UIMessageBox* fast = Box("Monster Stone");
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(fast->_txtMessage->text(), "Do you want to fast exchange? (2,500,000 Coins)");
    // Cancel must leave `sent` empty, so the single packet counted at the end can come only from
    // the second prompt.
    fast->OnCancelClicked();
    EXPECT_TRUE(sent.empty());
    // Later than a double tap, which would put the tooltip away.
    Frames(40);
    Tap(20);
    Frames(30);
    ASSERT_TRUE(Shown(tooltip->_btnExchange));
    tooltip->_btnExchange._btn->onClick.Invoke();
    UIMessageBox* use = Box("Monster Stone");
    ASSERT_NE(use, nullptr);
    use->OnOkClicked();
    // The plain exchange is told by the leading 0 after the opcode.
    ASSERT_EQ(sent.size(), 1u);
    auto r = sent[0].Reader();
    EXPECT_EQ(r.Opcode(), vnet::Packets::MONSTER_STONE);
    EXPECT_EQ(r.ReadInt(), 0);
}

TEST_F(ItemUseTest, TheNameChangeSendsTheTypedNameAsItStands) {
    Open({{20, kNameScroll}});
    Tap(20);
    ASSERT_TRUE(Shown(tooltip->_btnExchange));
    tooltip->_btnExchange._btn->onClick.Invoke();
    UIMessageBox* box = Box("Name Change");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->GetInputField(), nullptr);
    // The blanks at both ends are deliberate: the request must carry them, so trimming the name on
    // the way would fail this test.
    box->GetInputField()->SetText(" New Hero ");
    box->OnOkClicked();
    ASSERT_EQ(sent.size(), 1u);
    auto r = sent[0].Reader();
    EXPECT_EQ(r.Opcode(), vnet::Packets::NCS);
    EXPECT_EQ(r.ReadInt(), 0);
    EXPECT_EQ(r.ReadString(), " New Hero ");
}

// The nation change does not displace the usual choices: since this scroll also has a skill, both
// use buttons and the equip button are shown beside the exchange button.
TEST_F(ItemUseTest, TheNationScrollWithASkillShowsTheNationChangeAndBothUseButtons) {
    Open({{20, kNationScroll}});
    Tap(20);
    EXPECT_TRUE(Shown(tooltip->_btnExchange));
    EXPECT_TRUE(Shown(tooltip->_btnUseSelf));
    EXPECT_TRUE(Shown(tooltip->_btnUseTarget));
    EXPECT_TRUE(Shown(tooltip->_btnEquip));
}

}  // namespace
}  // namespace game::testing
