// The skill bar as a player uses it: its shortcut table and pages, presses on skill and item
// slots, aiming area skills with the cancel zone, its layout, and the attack panel's buttons.
#include <gtest/gtest.h>

#include "combat/bars/SkillBarLayout.h"
#include "combat/bars/UIBasicAttack.h"
#include "combat/bars/UISkillButton.h"
#include "combat/bars/UISkillCanceller.h"
#include "combat/bars/UISkillController.h"
#include "combat/skills/areas/SkillAreaController.h"
#include "combat/tests/SkillFixture.h"
#include "engine/Input.h"
#include "engine/Settings.h"
#include "engine/testing/TempDataFolder.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/UiDriver.h"

namespace game::testing {
namespace {

// Builds a canvas holding the skill bar, the attack panel and an area-skill controller on top of
// the shared skill fixture, then drives them with clicks, pointer events, key states and passing
// time. Results are read from the widgets and from what the fixture records as sent. Table()
// stands for a table that arrives from outside, fed to the bar as a packet, while SetSkillData()
// on a slot stands for a change by the player, which is later saved. Press() also runs a frame, so
// the bar has had an update before the next check.
class SkillBarTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        engine::GameObject* canvas = engine::GameObject::Create("GameInterface");
        {
            // The circles are assigned in the same scope that adds the area controller, and the
            // singletons are looked up once the scope has closed. Keep that order when adding
            // widgets.
            engine::Engine::BuildScope scope;
            engine::ui::MakeCanvas(*canvas, 10);
            engine::GameObject* areaObject = engine::GameObject::Create("SkillArea");
            area = areaObject->AddComponent<SkillAreaController>();
            area->_baseCircle = engine::GameObject::Create("Base", areaObject);
            area->_miniCircle = engine::GameObject::Create("Mini", areaObject);
            BuildSkillBar(*canvas);
        }
        bar = UISkillController::instance();
        panel = UIBasicAttack::instance();
        Step();
        // Cleared after the first frame, so packets from building the bar are not counted by
        // Saves().
        sent.clear();
    }

    void Table(std::vector<int32_t> ids) {
        vnet::PacketWriter w(vnet::Packets::SKILL_SHORTCUTS);
        // The packet carries exactly 100 ids. A test names the leading ones and the rest are 0:
        // {kStrike, kCast} becomes those two followed by 98 zeros.
        ids.resize(100, 0);
        for (int32_t id : ids) {
            w.WriteInt(id);
        }
        auto r = Read(w);
        bar->ReceivedSkillShortcuts(r);
    }
    // Slots count from 0 while the keys count from 1, so key 1 uses Slot(0).
    UISkillButton& Slot(int i) { return *bar->SkillButtons()[static_cast<std::size_t>(i)]; }
    void Press(const engine::GameObject& o) {
        driver.Click(o);
        Step();
    }
    // The incoming table has the same packet type, but Table() hands it straight to the bar, so it
    // does not count as a save.
    std::size_t Saves() const { return Sent(vnet::Packets::SKILL_SHORTCUTS).size(); }

    engine::testing::TempDataFolder data{"vc-skillbar"};
    // Order matters here: the driver takes the event system, and members are initialised in the
    // order they are declared.
    engine::ui::EventSystem events{engine};
    engine::ui::UiDriver driver{events};
    UISkillController* bar = nullptr;
    UIBasicAttack* panel = nullptr;
    SkillAreaController* area = nullptr;
};

TEST_F(SkillBarTest, PagingAndAReceivedTableSendNothingAndChangesAreSentAMinuteAfterTheLast) {
    Table({kStrike, kCast});
    EXPECT_EQ(Slot(0).GetSkillData(), &Skill(kStrike));
    bar->PageDown();
    bar->PageUp();
    // Eight more steps up end on index 5, so paging stops at the last page. Wrapping round six
    // pages would have ended on 2.
    for (int i = 0; i < 8; ++i) {
        bar->PageUp();
    }
    EXPECT_EQ(bar->CurrentPage, 5) << "six pages";
    bar->PageDown();
    // Longer than the minute a save waits, so one set off by paging or by the received table would
    // be out by now.
    Advance(70.0f, 0.5f);
    EXPECT_EQ(Saves(), 0u);

    // Back to the first page, because the saved table is read below with the two new ids at
    // entries 2 and 3, which belong to that page.
    bar->CurrentPage = 0;
    bar->UpdatePage();
    Advance(10.0f, 0.5f);
    Slot(2).SetSkillData(&Skill(kArea));
    // The wait restarts with each change. The second comes 40 s after the first, so 59 s later the
    // first is 99 s old and still nothing is sent; another 1.5 s makes 60.5 s since the second,
    // and one packet carries both.
    Advance(40.0f, 0.5f);
    Slot(3).SetSkillData(&Skill(kBlink));
    Advance(59.0f, 0.5f);
    EXPECT_EQ(Saves(), 0u);
    Advance(1.5f, 0.5f);
    ASSERT_EQ(Saves(), 1u);
    // The body starts directly with the ids in table order, with no count ahead of them.
    vnet::PacketReader r = Sent(vnet::Packets::SKILL_SHORTCUTS)[0].Reader();
    EXPECT_EQ(r.ReadInt(), kStrike);
    EXPECT_EQ(r.ReadInt(), kCast);
    EXPECT_EQ(r.ReadInt(), kArea);
    EXPECT_EQ(r.ReadInt(), kBlink);
    EXPECT_TRUE(info.Has("Skill Bar Saved"));
}

TEST_F(SkillBarTest, ATableThatArrivesBeforeTheSkillsIsKeptUntilTheyAreKnown) {
    // The frame after Destroy lets the old controller go, so that the new one can become the
    // instance, which the assertion below confirms.
    engine::Destroy(skills);
    Step();
    skills = engine::GameObject::Create("FreshSkills")->AddComponent<SkillController>();
    ASSERT_EQ(SkillController::instance(), skills);
    Table({kStrike, 424242});
    EXPECT_EQ(bar->SkillIDArray[0], kStrike) << "not wiped while no skill is known";
    // Nothing is called on the bar here: adding the records must by itself fill the waiting slots
    // and clear the ids that match no skill.
    skills->AddSkillDatas(Records());
    EXPECT_EQ(Slot(0).GetSkillData(), skills->GetSkill(kStrike));
    EXPECT_EQ(bar->SkillIDArray[1], 0) << "an id no skill has is emptied once the skills are known";
    Advance(70.0f, 0.5f);
    EXPECT_EQ(Saves(), 0u) << "filling the slots is no change of the player's";
}

TEST_F(SkillBarTest, PressingASlotUsesItsSkillOnceAndOnlyWhenReady) {
    Table({kStrike});
    MonsterIn(30, {0, 0, 2});
    Press(Slot(0).gameObject());
    Press(Slot(0).gameObject());
    EXPECT_EQ(Magic().size(), 1u) << "the second press falls in the cooldown";
    Step();
    EXPECT_TRUE(Slot(0).CoolingDown());
    EXPECT_FALSE(Slot(0)._txtCooldown->text().empty());
    SpriteAnimationController& flash = *Slot(0)._fxAnimationController;
    // The flash belongs to the last moment of the cooldown: absent after about 1.8 s, playing
    // after about 1.95 s, and gone together with the cooldown text after about 2.5 s.
    Advance(1.8f);
    EXPECT_EQ(flash.currentClip(), nullptr) << "no flash while the cooldown has time left";
    Advance(0.15f, 0.05f);
    ASSERT_NE(flash.currentClip(), nullptr) << "the ready flash plays as the cooldown runs out";
    EXPECT_EQ(flash.currentClip()->ClipName, "FX1");
    Advance(0.55f);
    EXPECT_FALSE(Slot(0).CoolingDown());
    EXPECT_TRUE(Slot(0)._txtCooldown->text().empty());
    EXPECT_EQ(flash.currentClip(), nullptr) << "played once, not looped";

    // The cooldown is over at this point, so the companion is the one thing left that can stop
    // this press.
    GenieController::GenieStarted = true;
    Press(Slot(0).gameObject());
    EXPECT_EQ(Magic().size(), 1u) << "nothing while the companion runs";
}

TEST_F(SkillBarTest, ItemSlotsEquipOnceInTheirCooldownAndEmptyWithTheBagOpen) {
    bag.Put(14, 120010000, 1);
    auto item = std::make_shared<ItemData>(std::make_shared<ItemBase>(), std::make_shared<ItemExt>());
    item->ID = 120010000;
    Slot(1).SetItemData(item);
    Press(Slot(1).gameObject());
    Press(Slot(1).gameObject());
    // The bag records the position that was equipped, 14, and not the item's id. One entry after
    // two presses shows the second was held back.
    EXPECT_EQ(bag.equipped, std::vector<int32_t>{14});

    auto gone = std::make_shared<ItemData>(std::make_shared<ItemBase>(), std::make_shared<ItemExt>());
    gone->ID = 120020000;
    Slot(2).SetItemData(gone);
    Press(Slot(2).gameObject());
    EXPECT_EQ(bag.equipped, std::vector<int32_t>{14}) << "an item no longer in the bag";

    // A skill that needs an item shows the bag's count and follows its slot updates.
    Skill(kStrike).NeedItemID = 379;
    Slot(3).SetSkillData(&Skill(kStrike));
    EXPECT_EQ(Slot(3)._txtItemCount->text(), "0");
    // No call reaches the slot between the two counts, so the change in the bag alone has to
    // update its text.
    bag.Put(20, 379, 7);
    EXPECT_EQ(Slot(3)._txtItemCount->text(), "7");

    // With the bag open a press clears the slot instead of using it. Both the item and the table
    // entry must go, or the emptied slot would come back from the table.
    CombatServices::InventoryOpen = [] { return true; };
    Press(Slot(2).gameObject());
    EXPECT_EQ(Slot(2).CurrentItemBase(), nullptr);
    EXPECT_EQ(bar->SkillIDArray[2], 0);
}

TEST_F(SkillBarTest, AnAreaSkillIsAimedByDragAndReleasedOverTheCancelZoneUsesNothing) {
    Table({kArea});
    MonsterIn(30, {0, 0, 4});
    UISkillButton& slot = Slot(0);
    engine::ui::PointerEventData e;
    // The handlers are called directly instead of through the driver, so the press stays held
    // across frames and the release can come after the pointer has entered the cancel zone.
    slot.OnPointerDown(e);
    EXPECT_TRUE(slot.Aiming());
    EXPECT_EQ(bar->UIActiveSkill.get(), &slot);
    EXPECT_TRUE(bar->_skillCanceller->gameObject().activeSelf());
    EXPECT_EQ(area->ShownSkill(), &Skill(kArea));

    // Dragged far: the handle stays on the circle's rim.
    for (int i = 0; i < 40; ++i) {
        e.delta = {10.f, 0.f};
        slot.OnDrag(e);
        Step(0.05f);
    }
    const auto* handle = engine::ui::RectTransform::Of(slot._imgAreaHandle->gameObject());
    const auto* base = engine::ui::RectTransform::Of(slot._imgAreaBase->gameObject());
    // The reach is the length of the vector (rx, ry), not rx alone. With a square base 200 wide
    // and a handle 80 wide, rx and ry are both 60 and the handle stops about 84.9 from the centre.
    const float rx = base->sizeDelta().x * 0.5f - handle->sizeDelta().x * 0.5f;
    const float ry = base->sizeDelta().y * 0.5f - handle->sizeDelta().y * 0.5f;
    EXPECT_NEAR(handle->anchoredPosition().magnitude(), std::sqrt(rx * rx + ry * ry), 0.5f);

    engine::ui::PointerEventData over;
    bar->_skillCanceller->OnPointerEnter(over);
    EXPECT_EQ(bar->_skillCanceller->_background->color(), engine::Color::red());
    slot.OnPointerUp(e);
    EXPECT_TRUE(Magic().empty()) << "released over the cancel zone";
    EXPECT_FALSE(bar->_skillCanceller->gameObject().activeSelf());
    EXPECT_EQ(bar->_skillCanceller->_background->color(), engine::Color::white());

    // No exit event is sent between the two aims, so the first release must itself clear the
    // cancel zone's state. Otherwise this second release would be cancelled too.
    slot.OnPointerDown(e);
    slot.OnPointerUp(e);
    Advance(0.6f);
    // Further uses may follow the cast within 0.6 s, so the check asks for at least one and looks
    // at the first.
    ASSERT_FALSE(Magic().empty());
    EXPECT_EQ(Magic()[0].op, static_cast<int32_t>(vnet::MagicOpCodes::MAGIC_CASTING));
    EXPECT_EQ(area->ShownSkill(), nullptr);
}

TEST_F(SkillBarTest, OnlyCastersGetTheLockedModeAndItsControls) {
    struct Case {
        uint8_t bClass;
        int stored;
        bool locked;
    };
    // The stored mode counts for classes from 3 up only: 1 is ignored for classes 1 and 2, locks
    // class 3, and class 4 with 0 stays unlocked.
    for (const Case& c : {Case{1, 1, false}, Case{2, 1, false}, Case{3, 1, true}, Case{4, 0, false}}) {
        engine::Settings::Default().SetInt(UISkillController::kLockedSetting, c.stored);
        me->bClass = c.bClass;
        // The class and the setting take effect when the bar is shown, so each case hides it and
        // shows it again.
        bar->gameObject().SetActive(false);
        bar->gameObject().SetActive(true);
        EXPECT_EQ(bar->SkillAreaLocked, c.locked) << int(c.bClass);
        const bool caster = c.bClass >= 3;
        // The buttons show the action on offer, not the state: a locked bar offers unlocking and
        // an unlocked one locking. Other classes see neither, nor the range slider.
        EXPECT_EQ(bar->_btnUnLock->gameObject().activeSelf(), caster && c.locked) << int(c.bClass);
        EXPECT_EQ(bar->_btnLock->gameObject().activeSelf(), caster && !c.locked) << int(c.bClass);
        EXPECT_EQ(bar->_skillRangeSlider->gameObject().activeSelf(), caster && c.locked) << int(c.bClass);
    }
}

TEST_F(SkillBarTest, TheAttackPanelForwardsPressesOnceEachAndFollowsTheTarget) {
    Npc* wolf = MonsterIn(30, {0, 0, 6});
    EXPECT_FALSE(panel->_btnCancelTarget->gameObject().activeSelf());
    // If each showing added a handler that hiding did not remove, one click afterwards would run
    // its action several times.
    for (int i = 0; i < 3; ++i) {
        panel->gameObject().SetActive(false);
        panel->gameObject().SetActive(true);
    }
    Press(panel->_btnChangeTargetMonster->gameObject());
    EXPECT_EQ(me->SelectedTarget(), wolf);
    EXPECT_TRUE(panel->_btnCancelTarget->gameObject().activeSelf());
    Press(panel->_btnCancelTarget->gameObject());
    EXPECT_EQ(me->SelectedTarget(), nullptr);
    EXPECT_FALSE(panel->_btnCancelTarget->gameObject().activeSelf());

    // Swapped, the first button changes the target and the second attacks.
    const auto attackFace = panel->_basicAttackImage->sprite();
    panel->ChangeBasicAttackSlot(true);
    Press(panel->_btnBasicAttack->gameObject());
    EXPECT_EQ(me->SelectedTarget(), wolf);
    EXPECT_FALSE(me->BasicAttacStarted);
    Press(panel->_btnChangeTarget->gameObject());
    EXPECT_TRUE(me->BasicAttacStarted);
    panel->ChangeBasicAttackSlot(false);
    EXPECT_EQ(panel->_basicAttackImage->sprite(), attackFace);

    // The attack and the target left from above are cleared first; otherwise the last check could
    // not tell a refused press from an old selection.
    me->BasicAttackToggle(false);
    me->SetSelectedTarget(nullptr);
    GenieController::GenieStarted = true;
    Press(panel->_btnChangeTargetMonster->gameObject());
    Press(panel->_btnBasicAttack->gameObject());
    EXPECT_EQ(me->SelectedTarget(), nullptr) << "nothing while the companion runs";
}

TEST_F(SkillBarTest, DigitKeysUseTheirSlotsAndAnAreaSkillOnRelease) {
    Table({kStrike, kArea});
    MonsterIn(30, {0, 0, 2});
    // Each key state is held for a frame, because the bar can notice a key going down or up only
    // when a frame runs.
    engine::Input::SetKey(engine::KeyCode::Alpha1, true);
    Step();
    engine::Input::SetKey(engine::KeyCode::Alpha1, false);
    Step();
    ASSERT_EQ(Magic().size(), 1u);
    EXPECT_EQ(Magic()[0].skill, kStrike);

    engine::Input::SetKey(engine::KeyCode::Alpha2, true);
    Step();
    EXPECT_EQ(area->ShownSkill(), &Skill(kArea)) << "aimed while the key is held";
    EXPECT_EQ(Magic().size(), 1u);
    engine::Input::SetKey(engine::KeyCode::Alpha2, false);
    Step();
    // Holding the key only aims, so the count stays at 1 until this release adds the second use.
    ASSERT_EQ(Magic().size(), 2u);
    EXPECT_EQ(Magic()[1].op, static_cast<int32_t>(vnet::MagicOpCodes::MAGIC_CASTING));
    EXPECT_NEAR(Magic()[1].position.z, Skill(kArea).Radius, 0.1f) << "straight ahead at full reach";
    EXPECT_EQ(area->ShownSkill(), nullptr);
}

TEST_F(SkillBarTest, ASwitchedOnToggleSkillRepeatsAsItsCooldownEndsWhileManaLasts) {
    SkillData aura = Skill(kStrike);
    // The copy needs an id of its own, since the skill table keeps the first record of an id and
    // would drop this one.
    aura.SkillID = 105090;
    aura.IsToggle = true;
    aura.ReCastTime = 1.0f;
    aura.Range = 0.0f;
    skills->AddSkillDatas({aura});
    Table({105090});
    MonsterIn(30, {0, 0, 2});
    Press(Slot(0).gameObject());
    ASSERT_TRUE(Slot(0).UserSkillCooldownData()->ToggleActive);
    Advance(3.2f);
    // With a cooldown of 1 s, 3.2 s leaves room for the first use and repeats near 1, 2 and 3 s.
    // Asking for three leaves slack for frame lengths.
    const std::size_t uses = Magic().size();
    EXPECT_GE(uses, 3u) << "once at the switch and again as each cooldown ends";
    me->iCurrentMana = 2;
    Advance(2.0f);
    EXPECT_EQ(Magic().size(), uses) << "not without mana";
    me->iCurrentMana = 100;
    // Lack of mana pauses the repeats but leaves the switch on, so this one press turns it off.
    // Mana is restored first, so the silence that follows can only come from the switch.
    Press(Slot(0).gameObject());
    EXPECT_FALSE(Slot(0).UserSkillCooldownData()->ToggleActive);
    const std::size_t off = Magic().size();
    Advance(2.0f);
    EXPECT_EQ(Magic().size(), off) << "switched off";
}

}  // namespace
}  // namespace game::testing
