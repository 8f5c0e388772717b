// The skill tree window: the one rule on locked skills, the list by class and category with its
// pages, the points and their buttons, unlocks asked, priced and granted, and dragging skills from
// the rows onto the skill bar and between its slots.
#include <gtest/gtest.h>

#include "combat/bars/SkillBarLayout.h"
#include "combat/bars/UISkillButton.h"
#include "combat/bars/UISkillController.h"
#include "combat/genie/GenieController.h"
#include "combat/genie/GenieLayout.h"
#include "combat/genie/UIGenieDetail.h"
#include "combat/tests/SkillFixture.h"
#include "combat/tree/SkillTreeLayout.h"
#include "combat/tree/UISkillInfo.h"
#include "combat/tree/UISkillTreeController.h"
#include "combat/tree/UISkillUnlockController.h"
#include "combat/tree/UISkillUnlockItemBase.h"
#include "core/ui/window/UIWindow.h"
#include "core/ui/window/UIWindowsBehaviour.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/UiDriver.h"
#include "net/SubOpcodes.h"

namespace game::testing {
namespace {

using Op = vnet::UNLOCKED_SKILLS_OPCODES;

// Opens the skill tree over a live skill bar and follows skills through it: which are locked,
// which rows a category shows, how points and unlocks are requested, and where a dragged row
// lands. The tree and the bar share the skill table and the player's points and unlocks, so one
// change can affect both. Unlocks() feeds an answer to the tree, and Sent() shows what the tree
// asked for. Rows can be read or dragged only after Open() and SelectCategory(), because each
// showing starts on category 0.
class SkillTreeTest : public SkillTest {
protected:
    static constexpr int32_t kLevelSkill = 101000;
    static constexpr int32_t kDefence = 102000;
    static constexpr int32_t kRune = 102100;
    static constexpr int32_t kPassive = 102200;

    void SetUp() override {
        SkillTest::SetUp();
        // Class 1 matches the records added below. Level 20 is under the 25 that kLevelSkill
        // needs, so that skill starts locked.
        me->bClass = 1;
        me->bLevel = 20;
        canvas = engine::GameObject::Create("GameInterface");
        {
            engine::Engine::BuildScope scope;
            engine::ui::MakeCanvas(*canvas, 10);
            BuildSkillBar(*canvas);
            window = BuildSkillTree(*canvas);
            // As on the game screen: the bar steps aside while the tree is open.
            auto* rightSide =
                engine::GameObject::Create("RightSideWindows", canvas)->AddComponent<UIWindowsBehaviour>();
            rightSide->_windows.emplace_back(window);
            UISkillController::instance()->_rightSideWindowsBehaviour = rightSide;
        }
        // Looked up only after the build scope has closed and both windows are in place.
        tree = UISkillTreeController::instance();
        bar = UISkillController::instance();
        Step();
        sent.clear();
    }

    // Skills of class 1 in category 1 (the road's), plus a level skill, a defence skill, a rune-locked
    // one and a passive one.
    void AddTreeSkills(int categoryOneCount) {
        AddAttackSkills(0, categoryOneCount);
        AddOtherSkills();
    }
    // Adds the half-open range from..to, so a test can grow the list without repeating an id: (5,
    // 12) adds ids 101105 to 101111, named Attack 6 to Attack 12.
    void AddAttackSkills(int from, int to) {
        std::vector<SkillData> records;
        for (int i = from; i < to; ++i) {
            SkillData s;
            s.SkillID = 101100 + i;
            s.Name = "Attack " + std::to_string(i + 1);
            s.ClassID = 1;
            s.CategoryID = 1;
            s.NeedLevel = 1;
            records.push_back(s);
        }
        skills->AddSkillDatas(records);
    }
    void AddOtherSkills() {
        std::vector<SkillData> records;
        SkillData level;
        level.SkillID = kLevelSkill;
        level.Name = "Basic";
        level.ClassID = 1;
        level.CategoryID = 0;
        // Category 0 is the one measured against the character's level, so this 25 is a level; in
        // the other categories NeedLevel is a number of points.
        level.NeedLevel = 25;
        records.push_back(level);
        SkillData defence;
        defence.SkillID = kDefence;
        defence.Name = "Guard";
        defence.ClassID = 1;
        defence.CategoryID = 2;
        defence.NeedLevel = 10;
        defence.NeedMana = 12;
        defence.Description = "Stand firm.";
        records.push_back(defence);
        // Copied from the defence skill, so it shares category 2, the mana and the description. It
        // needs one point and also unlock 501.
        SkillData rune = defence;
        rune.SkillID = kRune;
        rune.Name = "Rune";
        rune.NeedLevel = 1;
        rune.NeedUnlockID = 501;
        records.push_back(rune);
        // Keeps the copied name, which is why category 2 lists "Guard" twice.
        SkillData passive = defence;
        passive.SkillID = kPassive;
        passive.NeedLevel = 1;
        passive.IsPassive = true;
        records.push_back(passive);
        // The same category but class 2, so it must not appear in a class 1 list.
        SkillData other = defence;
        other.SkillID = 202000;
        other.ClassID = 2;
        records.push_back(other);
        skills->AddSkillDatas(records);
    }

    void Open() {
        window->Open();
        Step();
    }
    // Writes the operation, then the values. ALL_SKILLS puts a count byte before them, which
    // limits a list to 255, and UNLOCK_DATA puts the success flag after them: {kRune, 501} with
    // true becomes the operation, the skill, the unlock and 1.
    void Unlocks(Op op, std::vector<int32_t> values, bool flag = false) {
        vnet::PacketWriter w(vnet::Packets::UNLOCKED_SKILLS);
        w.WriteInt(static_cast<int32_t>(op));
        if (op == Op::ALL_SKILLS) {
            w.WriteByte(static_cast<uint8_t>(values.size()));
        }
        for (int32_t v : values) {
            w.WriteInt(v);
        }
        if (op == Op::UNLOCK_DATA) {
            w.WriteBool(flag);
        }
        auto r = Read(w);
        tree->ReceivedUnlockedSkills(r);
    }
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (const auto& row : tree->_skillInfos) {
            // Rows are reused from page to page and the spare ones hidden, so text in a hidden row
            // says nothing about the current page.
            if (row->gameObject().activeSelf()) {
                names.push_back(row->_txtSkillName->text());
            }
        }
        return names;
    }
    void Click(const engine::GameObject& o) {
        driver.Click(o);
        Step();
    }
    // The driver drags by an offset and not to a target, so the distance between the two centres
    // is passed. Both objects must already be where they will be at the drop.
    void DragTo(const engine::GameObject& from, const engine::GameObject& to) {
        driver.Drag(from, engine::ui::UiDriver::CenterOf(to) - engine::ui::UiDriver::CenterOf(from));
        Step();
    }
    UISkillInfo& Row(int i) { return *tree->_skillInfos[static_cast<std::size_t>(i)]; }
    UISkillButton& Slot(int i) { return *bar->SkillButtons()[static_cast<std::size_t>(i)]; }

    engine::GameObject* canvas = nullptr;
    UIWindow* window = nullptr;
    UISkillTreeController* tree = nullptr;
    UISkillController* bar = nullptr;
    engine::ui::EventSystem events{engine};
    engine::ui::UiDriver driver{events};
};

TEST_F(SkillTreeTest, ASkillIsLockedUntilItsCategorysPointsOrTheLevelAndItsUnlockAreThere) {
    AddTreeSkills(1);
    struct Case {
        int32_t skill;
        uint8_t level;
        uint8_t defencePoints;
        std::vector<int32_t> unlocks;
        bool locked;
        bool unlockable;
    };
    // Category 2 keeps its points in SkillPoints[1]. Guard needs 10 of them: level 50 with 9
    // points is locked, level 1 with 10 is open. An unlock is offered only once the points are
    // there and the unlock alone is missing, as for Rune with one point and no 501.
    const Case cases[] = {
        {kDefence, 50, 9, {}, true, false},   // points, not the level, count for a category
        {kDefence, 1, 10, {}, false, false},  //
        {kLevelSkill, 24, 99, {}, true, false}, {kLevelSkill, 25, 0, {}, false, false},
        {kRune, 20, 0, {}, true, false},  // not learnt: no unlock offered yet
        {kRune, 20, 1, {}, true, true},         {kRune, 20, 1, {501}, false, false},
    };
    for (const Case& c : cases) {
        me->bLevel = c.level;
        me->SkillPoints[1] = c.defencePoints;
        Unlocks(Op::ALL_SKILLS, c.unlocks);
        // The answer is worked out at the call from the level, points and unlocks just set; no
        // frame is run in between.
        EXPECT_EQ(UISkillInfo::SkillLocked(skills->GetSkill(c.skill)), c.locked)
            << c.skill << " " << int(c.level);
        EXPECT_EQ(UISkillInfo::IsUnlockable(skills->GetSkill(c.skill)), c.unlockable) << c.skill;
    }
    EXPECT_TRUE(UISkillInfo::SkillLocked(nullptr));

    // The skill bar follows the same rule: a locked skill shows empty and writes 0.
    me->SkillPoints[1] = 0;
    Slot(0).SetSkillData(skills->GetSkill(kDefence));
    EXPECT_EQ(Slot(0).UserSkillCooldownData(), nullptr);
    EXPECT_EQ(bar->SkillIDArray[0], 0);
}

TEST_F(SkillTreeTest, TheListShowsTheClassesSkillsOfACategorySixToAPage) {
    struct Case {
        int count;
        int lastPage;
    };
    AddOtherSkills();
    int added = 0;
    for (const Case& c : {Case{5, 0}, Case{12, 2}, Case{13, 2}}) {
        // Only the missing records are added, so the category holds 5, then 12, then 13 skills in
        // total.
        AddAttackSkills(added, c.count);
        added = c.count;
        me->SkillPoints[0] = 1;
        Open();
        tree->SelectCategory(1);
        EXPECT_EQ(RowNames().size(), std::min(c.count, 6)) << c.count;
        // Pages count from 0 and the last is the number of skills divided by six, rounded down. So
        // 12 skills give last page 2, which shows 12 - 12 = 0 rows, and 13 skills give the same
        // page with one row.
        EXPECT_EQ(tree->LastPage(), c.lastPage) << c.count;
        // A page outside 0 to LastPage() is refused and the current one kept, not replaced by the
        // nearest valid page. The same holds for -1 below.
        tree->SetPage(c.lastPage + 1);
        EXPECT_EQ(tree->CurrentPage, 0) << "past the last page is refused";
        tree->SetPage(c.lastPage);
        EXPECT_EQ(RowNames().size(), static_cast<std::size_t>(c.count - c.lastPage * 6)) << c.count;
        // The index counts from 0 but the text from 1, so page 0 reads "1".
        EXPECT_EQ(tree->_txtPage->text(), std::to_string(c.lastPage + 1));
        tree->SetPage(-1);
        EXPECT_EQ(tree->CurrentPage, c.lastPage);
        window->Close();
        Step();
    }
    // The loop left category 1 selected, so category 0 here shows that reopening starts afresh.
    Open();
    EXPECT_EQ(tree->SelectedCategory, 0) << "showing starts on the first category";
    tree->SelectCategory(2);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Guard", "Rune", "Guard"})) << "class 1 only";
    EXPECT_EQ(tree->_txtCategoryNames[1]->text(), "Defence");
    EXPECT_EQ(tree->_txtCategoryNamesTitle[3]->text(), "Mastery");
}

TEST_F(SkillTreeTest, UpgradeButtonsShowOnlyWithFreePointsAndSendTheirCategory) {
    AddTreeSkills(1);
    me->FreeSkillPoints = 0;
    Open();
    EXPECT_FALSE(tree->_skillButtonsPanel->activeSelf());
    // No frame runs between setting the points and the checks, so the panel has to follow the
    // player's values at once and not at its next update.
    me->FreeSkillPoints = 2;
    me->SkillPoints[1] = 3;
    EXPECT_TRUE(tree->_skillButtonsPanel->activeSelf());
    EXPECT_TRUE(tree->_btnSkillUpgrade[1]->gameObject().activeSelf());
    EXPECT_EQ(tree->_txtFreeSkillPoints->text(), "2");
    EXPECT_EQ(tree->_txtSkillPoints[1]->text(), "3");
    // The button's index is what is sent: button 1 belongs to Defence, and the packet carries 1.
    Click(tree->_btnSkillUpgrade[1]->gameObject());
    Click(tree->_btnSkillReset->gameObject());
    const auto upgrade = Sent(vnet::Packets::SKILL_UPGRADE);
    ASSERT_EQ(upgrade.size(), 1u);
    EXPECT_EQ(upgrade[0].Reader().ReadInt(), 1);
    EXPECT_EQ(Sent(vnet::Packets::SKILL_RESET).size(), 1u);

    // Hiding and showing again never doubles a press.
    window->Close();
    Step();
    Open();
    sent.clear();
    Click(tree->_btnSkillUpgrade[0]->gameObject());
    EXPECT_EQ(Sent(vnet::Packets::SKILL_UPGRADE).size(), 1u);
}

TEST_F(SkillTreeTest, AnUnlockIsAskedPricedConfirmedAndGrantedOnlyOnSuccess) {
    AddTreeSkills(1);
    me->SkillPoints[1] = 1;
    Open();
    tree->SelectCategory(2);
    UISkillInfo* rune = nullptr;
    // Found by id and not by position, so the order of the rows does not matter to this test.
    for (const auto& row : tree->_skillInfos) {
        if (row->GetSkillData() != nullptr && row->GetSkillData()->SkillID == kRune) {
            rune = row.get();
        }
    }
    ASSERT_NE(rune, nullptr);
    ASSERT_TRUE(rune->_btnUnlock->gameObject().activeSelf());
    EXPECT_EQ(rune->_imgSkillIcon->sprite(), rune->_lockedImage);
    Step();
    Click(rune->_btnUnlock->gameObject());
    EXPECT_TRUE(tree->WaitingForUnlock());
    auto ask = Sent(vnet::Packets::UNLOCKED_SKILLS);
    ASSERT_EQ(ask.size(), 1u);
    // The request is operation 1, then the skill, then the unlock it needs.
    vnet::PacketReader a = ask[0].Reader();
    EXPECT_EQ(a.ReadInt(), 1);
    EXPECT_EQ(a.ReadInt(), kRune);
    EXPECT_EQ(a.ReadInt(), 501);
    Advance(5.5f, 0.25f);
    EXPECT_FALSE(tree->WaitingForUnlock()) << "no answer: the wait ends after 5 s";

    // The price: one row per item, "NULL" for an item the table lacks.
    vnet::PacketWriter price(vnet::Packets::UNLOCKED_SKILLS);
    // Written by hand because Unlocks() has no form for it: operation 1, skill, unlock, a byte
    // with the number of items, then an id and an amount for each item. It is accepted although
    // the wait has already ended.
    price.WriteInt(1);
    price.WriteInt(kRune);
    price.WriteInt(501);
    price.WriteByte(1);
    price.WriteInt(999999999);
    price.WriteInt(3);
    auto r = Read(price);
    tree->ReceivedUnlockedSkills(r);
    UISkillUnlockController* unlock = UISkillUnlockController::instance();
    ASSERT_TRUE(unlock->gameObject().activeSelf());
    ASSERT_EQ(unlock->_itemRows.size(), 1u);
    EXPECT_EQ(unlock->_itemRows[0]->_txtItemName->text(), "NULL");
    EXPECT_EQ(unlock->_txtSkillName->text(), "Rune");
    sent.clear();
    Step();
    // Confirming sends operation 2 with the same two ids and closes the dialog at once, without
    // waiting for the answer.
    Click(unlock->_btnUnlock->gameObject());
    auto confirm = Sent(vnet::Packets::UNLOCKED_SKILLS);
    ASSERT_EQ(confirm.size(), 1u);
    vnet::PacketReader c = confirm[0].Reader();
    EXPECT_EQ(c.ReadInt(), 2);
    EXPECT_EQ(c.ReadInt(), kRune);
    EXPECT_EQ(c.ReadInt(), 501);
    EXPECT_FALSE(unlock->gameObject().activeSelf());

    Unlocks(Op::UNLOCK_DATA, {kRune, 501}, false);
    EXPECT_TRUE(UISkillInfo::SkillLocked(skills->GetSkill(kRune))) << "a failed answer changes nothing";
    // The row pointer was taken before this answer and still names the same row, so the tree must
    // refill it in place, with no new category selected.
    Unlocks(Op::UNLOCK_DATA, {kRune, 501}, true);
    EXPECT_FALSE(UISkillInfo::SkillLocked(skills->GetSkill(kRune)));
    EXPECT_FALSE(rune->_btnUnlock->gameObject().activeSelf()) << "the row is filled again";
    EXPECT_NE(rune->_imgSkillIcon->sprite(), rune->_lockedImage);
}

TEST_F(SkillTreeTest, RowsAreDraggedOntoTheBarAndBarSkillsMoveBetweenSlotsWhileOpen) {
    AddTreeSkills(1);
    me->SkillPoints[0] = 1;
    // Ten points open Guard, which needs exactly 10. They also cover Rune's one point, yet Rune
    // stays locked for want of unlock 501.
    me->SkillPoints[1] = 10;
    Open();
    tree->SelectCategory(2);
    ASSERT_EQ(Row(0).GetSkillData()->SkillID, kDefence);
    DragTo(Row(0).gameObject(), Slot(2).gameObject());
    Step();
    EXPECT_EQ(Slot(2).GetSkillData(), skills->GetSkill(kDefence));
    EXPECT_EQ(bar->SkillIDArray[2], kDefence);
    // Dragging a row also selects it, so the description shows its text followed by its needs,
    // built from NeedLevel 10 and NeedMana 12.
    EXPECT_EQ(tree->_txtDescription->text(), "Stand firm.\n Req Level : 10\n Req Mana : 12");
    EXPECT_FALSE(tree->_imgMoving->gameObject().activeSelf());

    // A passive row and a locked row carry nothing.
    ASSERT_EQ(Row(2).GetSkillData()->SkillID, kPassive);
    // This drag and the next aim at the same slot, so the one check after them covers both.
    DragTo(Row(2).gameObject(), Slot(3).gameObject());
    ASSERT_EQ(Row(1).GetSkillData()->SkillID, kRune);
    DragTo(Row(1).gameObject(), Slot(3).gameObject());
    Step();
    EXPECT_EQ(Slot(3).GetSkillData(), nullptr);

    // Between slots: the skill moves and its first slot empties; pressing uses nothing.
    DragTo(Slot(2).gameObject(), Slot(4).gameObject());
    Step();
    EXPECT_EQ(Slot(4).GetSkillData(), skills->GetSkill(kDefence));
    EXPECT_EQ(Slot(2).GetSkillData(), nullptr);
    EXPECT_TRUE(Magic().empty());
}

TEST_F(SkillTreeTest, TheCompanionsPanelOpensTheTreeBesideItAndTakesItsRowsOnItsSlots) {
    // The companion's slots are kept in the settings, so values left there could fill slots that
    // the checks below expect empty.
    engine::Settings::Default().DeleteAll();
    me->strName = "Hero";
    SkillData strike;
    strike.SkillID = 101500;
    strike.Name = "Strike";
    strike.ClassID = 1;
    strike.CategoryID = 1;
    // This state decides which slots take the skill: ATTACK goes on an attack slot, RECOVERY_BUFF
    // on a recovery slot.
    strike.SkillGenieState = SkillGenieState::ATTACK;
    SkillData shout = strike;
    shout.SkillID = 101501;
    shout.Name = "Shout";
    shout.SkillGenieState = SkillGenieState::RECOVERY_BUFF;
    skills->AddSkillDatas({strike, shout});
    me->SkillPoints[0] = 1;
    {
        // The controller is added in the same scope as the panel and ahead of it, so both exist
        // when the panel is first used.
        engine::Engine::BuildScope scope;
        canvas->AddComponent<GenieController>();
        BuildGenieDetail(*canvas);
    }
    UIGenieDetail* detail = UIGenieDetail::instance();
    ASSERT_NE(detail, nullptr);
    Step();

    detail->Open();
    Step();
    ASSERT_TRUE(tree->IsOpen()) << "the tree opens beside the panel";
    tree->SelectCategory(1);
    ASSERT_EQ(Row(0).GetSkillData()->SkillID, strike.SkillID);
    ASSERT_EQ(Row(1).GetSkillData()->SkillID, shout.SkillID);
    UIGenieSkillArea& attack = *detail->_attackSkillAreas[3];
    UIGenieSkillArea& recovery = *detail->_recoverySkillAreas[0];
    DragTo(Row(0).gameObject(), attack.gameObject());
    // The slot must hold the very record that the companion's own lookup returns, not merely one
    // with an equal id.
    EXPECT_EQ(attack.CurrentSkillData, GenieController::FindSkill(strike.SkillID));
    // The fallback of -2 is no skill's id, so a setting that was never written cannot pass for a
    // saved one.
    EXPECT_EQ(
        engine::Settings::Default().GetInt(GenieController::SlotKey(GenieController::kAttackKey, 3), -2),
        strike.SkillID);
    // A buff is no attack: the attack slot refuses it, a recovery slot takes it.
    DragTo(Row(1).gameObject(), detail->_attackSkillAreas[4]->gameObject());
    EXPECT_EQ(detail->_attackSkillAreas[4]->CurrentSkillData, nullptr);
    DragTo(Row(1).gameObject(), recovery.gameObject());
    EXPECT_EQ(recovery.CurrentSkillData, GenieController::FindSkill(shout.SkillID));
    // Released away from every slot, the drag leaves the slots as they were.
    DragTo(Row(0).gameObject(), tree->_txtDescription->gameObject());
    EXPECT_EQ(detail->_attackSkillAreas[0]->CurrentSkillData, nullptr);

    detail->Hide();
    Step();
    EXPECT_FALSE(tree->IsOpen()) << "the tree the panel opened closes with it";
    // One the player opened stays open.
    Open();
    // The tree was open before the panel came up, so the panel did not open it and must leave it
    // alone when it hides.
    detail->Open();
    detail->Hide();
    Step();
    EXPECT_TRUE(tree->IsOpen());
}

}  // namespace
}  // namespace game::testing
