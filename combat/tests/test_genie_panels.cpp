// The companion's widget and detail panel as the game screen builds them: starting with and without
// minutes or the companion item, the minutes shown, dropping skills on the slots by their kind,
// emptying a slot, the sliders' values and the options read back from storage.
#include <gtest/gtest.h>

#include "combat/genie/GenieController.h"
#include "combat/genie/GenieLayout.h"
#include "combat/genie/UIGenieDetail.h"
#include "combat/genie/UIGenieRightTop.h"
#include "combat/tests/SkillFixture.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/ui/LayoutKit.h"
#include "net/SubOpcodes.h"

namespace game::testing {
namespace {

using vnet::GENIE_OPCODES;
using vnet::Packets;

// Builds the companion, its widget and its detail panel on one canvas with a character named Hero.
// Tests act on the panels as a player would and check the result in up to three places: the panel
// itself, the companion's own fields and the settings store, which have to agree.
class GeniePanelTest : public SkillTest {
protected:
    static constexpr int32_t kAttack = 110001;
    static constexpr int32_t kHeal = 410100;
    static constexpr int32_t kHpPot = 490010;
    static constexpr int32_t kMpPot = 490011;
    static constexpr int32_t kPlain = 110099;

    void SetUp() override {
        SkillTest::SetUp();
        // Options and slots outlive a test in the shared store; leftovers would fill the panel
        // when it opens.
        engine::Settings::Default().DeleteAll();
        me->strName = "Hero";
        skills->AddSkillDatas(Records());
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        engine::ui::MakeCanvas(*canvas, 0);
        {
            // The inner braces end the build scope before the instances are fetched and the first
            // frame runs.
            engine::Engine::BuildScope scope;
            genie = canvas->AddComponent<GenieController>();
            BuildGenieRightTop(*canvas);
            BuildGenieDetail(*canvas);
        }
        widget = UIGenieRightTop::instance();
        detail = UIGenieDetail::instance();
        // One frame to settle, then a clean packet list, so that tests see only what their own
        // actions send.
        Step();
        sent.clear();
    }
    void TearDown() override {
        GenieController::GenieStarted = false;
        GenieController::BasicAttackActive = false;
        SkillTest::TearDown();
    }

    static std::vector<SkillData> Records() {
        auto record = [](int32_t id, SkillGenieState state) {
            SkillData s;
            s.SkillID = id;
            s.Name = "Skill " + std::to_string(id);
            s.SkillGenieState = state;
            return s;
        };
        // One record for each role that a slot can take, and kPlain with no role, which no slot
        // may accept.
        return {record(kAttack, SkillGenieState::ATTACK), record(kHeal, SkillGenieState::RECOVERY_HEAL),
                record(kHpPot, SkillGenieState::HP_POTION), record(kMpPot, SkillGenieState::MANA_POTION),
                record(kPlain, SkillGenieState::NONE)};
    }

    std::vector<int32_t> GenieSubOps() const {
        std::vector<int32_t> out;
        for (const auto& p : Sent(Packets::GENIE)) {
            vnet::PacketReader r = p.Reader();
            out.push_back(r.ReadInt());
        }
        return out;
    }
    UIGenieSkillArea& AttackSlot(int k) { return *detail->_attackSkillAreas[k].get(); }
    UIGenieSkillArea& RecoverySlot(int k) { return *detail->_recoverySkillAreas[k].get(); }
    UIGenieSkillArea& PotionSlot(int k) { return *detail->_hpMpSkillAreas[k].get(); }
    // The fallback of -2 differs from the stored empty mark -1, so a slot never written can be
    // told from one written as empty.
    int32_t Stored(const char* kind, int k) const {
        return engine::Settings::Default().GetInt(GenieController::SlotKey(kind, k), -2);
    }

    GenieController* genie = nullptr;
    UIGenieRightTop* widget = nullptr;
    UIGenieDetail* detail = nullptr;
};

TEST_F(GeniePanelTest, TheWidgetShowsOnlyWhereTheZoneAllowsTheCompanion) {
    EXPECT_FALSE(widget->Shown());
    // The zone setting is a static flag, and the widget follows it when the change event is
    // raised, so both steps are needed.
    ZoneSettings::MapGenieActive = true;
    ZoneSettings::OnZoneSettingsChanged.Invoke();
    EXPECT_TRUE(widget->Shown());
}

TEST_F(GeniePanelTest, TheMinutesLeftAreWrittenAndFillTheBarUpToTwoHours) {
    struct Case {
        int16_t minutes;
        float fill;
    };
    // A full bar stands for 120 minutes: 60 gives 0.5, 180 would give 1.5 and is held at 1, and -5
    // is held at 0. The text is not limited and shows -5 as it came.
    for (const Case& c : {Case{60, 0.5f}, Case{180, 1.0f}, Case{0, 0.0f}, Case{-5, 0.0f}}) {
        genie->UpdateGenieTime(c.minutes);
        EXPECT_EQ(widget->_txtGenieRemaining->text(),
                  "Time Left : " + std::to_string(c.minutes) + " Minute(s)");
        EXPECT_FLOAT_EQ(widget->_imgFill->fillAmount(), c.fill) << c.minutes;
    }
}

TEST_F(GeniePanelTest, StartAsksForTimeOrForTheCompanionItem) {
    // Sitting: only the red line.
    me->IsSitdown = true;
    widget->GenieStart();
    EXPECT_TRUE(info.Has(UIGenieRightTop::kSittingLine));
    EXPECT_TRUE(GenieSubOps().empty());
    me->IsSitdown = false;

    // No minutes and no item: only the line.
    widget->UpdateGenieTime(0);
    widget->GenieStart();
    EXPECT_TRUE(info.Has(UIGenieRightTop::kNoItemLine));
    EXPECT_TRUE(GenieSubOps().empty());

    // The item in the bag: asked first, its bag slot sent on OK.
    bag.Put(23, UIGenieRightTop::kGenieItemID, 1);
    widget->GenieStart();
    EXPECT_TRUE(GenieSubOps().empty());
    UIMessageBox* box = nullptr;
    // GenieStart hands back no box, so it is looked up among the existing ones; the loop keeps the
    // last one found, and the assertion below covers finding none.
    for (UIMessageBox* b : engine::FindObjectsOfType<UIMessageBox>(true)) {
        box = b;
    }
    ASSERT_NE(box, nullptr);
    box->OnOkClicked();
    ASSERT_EQ(GenieSubOps(), (std::vector<int32_t>{static_cast<int32_t>(GENIE_OPCODES::USE_GENIE_ITEM)}));
    vnet::PacketReader r = Sent(Packets::GENIE)[0].Reader();
    // Skips the sub-opcode checked above. The bag slot follows as a single byte and must be 23,
    // where the item was put.
    r.ReadInt();
    EXPECT_EQ(r.ReadByte(), 23);

    // Minutes left: the start request.
    sent.clear();
    // The item is still in the bag, yet with minutes left the start request goes out directly and
    // the item is not asked for or used.
    widget->UpdateGenieTime(30);
    widget->GenieStart();
    EXPECT_EQ(GenieSubOps(), (std::vector<int32_t>{static_cast<int32_t>(GENIE_OPCODES::START)}));
}

TEST_F(GeniePanelTest, ADroppedSkillLandsOnlyOnASlotOfItsKindAndOnlyOnce) {
    detail->Open();
    struct Case {
        const char* what;
        // Returns a reference, and the lambdas below spell out that return type: a lambda left to
        // deduce it would return the area by value, and the test would no longer act on the
        // panel's own slot.
        std::function<UIGenieSkillArea&()> slot;
        int32_t skill;
        bool lands;
    };
    // The cases share one panel and build on each other, so their order matters. The attack must
    // already sit in attack slot 0 when it is dropped again, and the HP slot must refuse the MP
    // potion before it takes its own.
    const Case cases[] = {
        {"an attack on an attack slot", [&]() -> UIGenieSkillArea& { return AttackSlot(0); }, kAttack, true},
        {"the same attack on a recovery slot", [&]() -> UIGenieSkillArea& { return RecoverySlot(0); },
         kAttack, false},
        {"a heal on an attack slot", [&]() -> UIGenieSkillArea& { return AttackSlot(1); }, kHeal, false},
        {"a heal on a recovery slot", [&]() -> UIGenieSkillArea& { return RecoverySlot(2); }, kHeal, true},
        {"the MP potion on the HP slot", [&]() -> UIGenieSkillArea& { return PotionSlot(0); }, kMpPot, false},
        {"the MP potion on the MP slot", [&]() -> UIGenieSkillArea& { return PotionSlot(1); }, kMpPot, true},
        {"the HP potion on the HP slot", [&]() -> UIGenieSkillArea& { return PotionSlot(0); }, kHpPot, true},
        {"a skill of no role", [&]() -> UIGenieSkillArea& { return AttackSlot(3); }, kPlain, false},
    };
    for (const Case& c : cases) {
        UIGenieSkillArea& slot = c.slot();
        // A refused drop has to leave the slot as it was, filled or empty, so the earlier content
        // is kept for comparison.
        const SkillDataPtr before = slot.CurrentSkillData;
        detail->OnPointerUp(slot, GenieController::FindSkill(c.skill));
        if (c.lands) {
            ASSERT_NE(slot.CurrentSkillData, nullptr) << c.what;
            EXPECT_EQ(slot.CurrentSkillData->SkillID, c.skill) << c.what;
        } else {
            EXPECT_EQ(slot.CurrentSkillData, before) << c.what;
        }
    }
    // The second case is the only one that drops a skill already placed, so the line is due to
    // that attack.
    EXPECT_TRUE(info.Has(UIGenieDetail::kAlreadyAddedLine));
    // Every change reached the companion and the store at once.
    ASSERT_NE(genie->AttackSkills[0], nullptr);
    EXPECT_EQ(genie->AttackSkills[0]->SkillID, kAttack);
    EXPECT_EQ(Stored(GenieController::kAttackKey, 0), kAttack);
    // The refused heal left this slot empty, and it reads as the empty mark rather than the -2 of
    // a slot never written.
    EXPECT_EQ(Stored(GenieController::kAttackKey, 1), -1);
    EXPECT_EQ(Stored(GenieController::kRecoveryKey, 2), kHeal);
    EXPECT_EQ(Stored(GenieController::kPotionKey, 0), kHpPot);
    EXPECT_EQ(Stored(GenieController::kPotionKey, 1), kMpPot);

    // Pressing a filled slot empties it and stores the empty mark.
    engine::ui::PointerEventData press;
    AttackSlot(0).OnPointerDown(press);
    EXPECT_EQ(AttackSlot(0).CurrentSkillData, nullptr);
    EXPECT_EQ(genie->AttackSkills[0], nullptr);
    EXPECT_EQ(Stored(GenieController::kAttackKey, 0), -1);
}

TEST_F(GeniePanelTest, TheSlotUnderThePointerTakesWhatTheSkillTreeDrops) {
    detail->Open();
    engine::ui::PointerEventData over;
    // With the pointer over no slot the drop is turned down, and the caller learns it from the
    // return value. Entering slot 4 makes it the target; leaving it ends that, as the last check
    // shows.
    EXPECT_FALSE(detail->DropOnHoveredSlot(GenieController::FindSkill(kAttack)));
    AttackSlot(4).OnPointerEnter(over);
    EXPECT_TRUE(detail->DropOnHoveredSlot(GenieController::FindSkill(kAttack)));
    EXPECT_EQ(Stored(GenieController::kAttackKey, 4), kAttack);
    AttackSlot(4).OnPointerExit(over);
    EXPECT_FALSE(detail->DropOnHoveredSlot(GenieController::FindSkill(kHeal)));
}

TEST_F(GeniePanelTest, SlidersShowTheirValueAndTakeOnlyUsableStoredOnes) {
    engine::Settings& settings = engine::Settings::Default();
    // These values are stored before Open, which reads them into the panel and passes them to the
    // companion. A share of 0.5 is usable and shown as %50; -3 and 5000 are not, so those two
    // sliders keep their own defaults, 40 for the range.
    settings.SetFloat("Hero_HealPercent", 0.5f);
    settings.SetFloat("Hero_HpPotionPercent", -3.0f);
    settings.SetFloat("Hero_AttackRange", 5000.0f);
    settings.SetInt("Hero_BasicAttack", 1);
    settings.SetInt("Hero_UseInOrder", 0);
    detail->Open();
    EXPECT_EQ(detail->RecoverySkillSlider->_txtValue->text(), "%50");
    EXPECT_FLOAT_EQ(genie->HealUsePercent(), 0.5f);
    EXPECT_FLOAT_EQ(genie->HpPotUsePercent(), detail->HpPotionConsumeSlider->_defaultValue);
    EXPECT_FLOAT_EQ(genie->AttackRange(), detail->AttackRangeSlider->_defaultValue);
    EXPECT_EQ(detail->AttackRangeSlider->_txtValue->text(), "40");
    EXPECT_TRUE(detail->BasicAttackToggle->isOn());
    EXPECT_TRUE(GenieController::BasicAttackActive);
    EXPECT_TRUE(detail->AutoUseGenieSprit->isOn()) << "on unless stored off";
    EXPECT_FALSE(detail->UseInOrder->isOn());

    // Moving a slider stores it at once and hands it to the companion.
    detail->AttackRangeSlider->_slider->SetValue(25.0f);
    // One move of the slider has to reach both the companion and the store, with no separate step
    // to save or close the panel.
    EXPECT_FLOAT_EQ(genie->AttackRange(), 25.0f);
    EXPECT_FLOAT_EQ(settings.GetFloat("Hero_AttackRange"), 25.0f);
    detail->UseInOrder->SetIsOn(true);
    EXPECT_TRUE(genie->UseInOrder);
    EXPECT_EQ(settings.GetInt("Hero_UseInOrder"), 1);
}

TEST_F(GeniePanelTest, TheOwnInformationHidesTheDetailPanel) {
    detail->Open();
    // The panel must be seen open first, or the check that it is hidden would prove nothing.
    ASSERT_TRUE(detail->IsShown());
    MyInfo(MyInfoRecord{});
    EXPECT_FALSE(detail->IsShown());
}

}  // namespace
}  // namespace game::testing
