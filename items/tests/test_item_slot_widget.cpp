// The slot widget: what it draws of a value, borrowing part of a stack from a bag widget and giving
// it back, the upgrade-grade text, and the older widget's tooltip by panel kind.
#include <gtest/gtest.h>

#include "core/ui/UIExtensions.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/tests/ItemsFixture.h"
#include "items/tooltip/ItemTypeColors.h"
#include "items/widgets/ItemSlotLayout.h"
#include "items/widgets/UIItemBase.h"
#include "items/widgets/UIItemBasev2.h"

namespace game::testing {
namespace {

using namespace items;

// Builds slot widgets on their own, sets values on them and reads back the count text, the icon,
// the marks and the item they report. In the borrowing test two widgets are linked, so units taken
// by one are missing from the other until they are given back. The older widget is handed a shared
// record instead, which the test can go on changing after the set.
class SlotWidgetTest : public ItemsTest {
protected:
    // Every call creates its own parent object, so two calls give two independent slots, as the
    // borrowing test needs.
    UIItemBasev2* Widget() {
        engine::Engine::BuildScope scope;
        return MakeItemSlot(*engine::GameObject::Create("Panel"), "Slot", 72.f);
    }
    static std::string Count(const UIItemBasev2& w) { return w._txtCount->text(); }
};

TEST_F(SlotWidgetTest, TheCountTextFollowsTheKindAndTheShortFormFromTenThousand) {
    struct Case {
        int32_t id;
        int32_t count;
        int32_t durability;
        const char* text;
    };
    // 9999 is still written out and 10000 is the first to be shortened; 1500000 becomes 1.5M. A
    // negative count reads as 0. Arrows show their durability, 120, and not their count of 1, and
    // the sword shows no number at all.
    const Case cases[] = {
        {kPotion, 9999, 0, "9999"}, {kPotion, 10000, 0, "10K"}, {kPotion, 1500000, 0, "1.5M"},
        {kPotion, -3, 0, "0"},      {kArrows, 1, 120, "120"},   {kArrows, 1, 0, "40"},
        {kSword, 1, 0, ""},
    };
    // One widget serves all cases, so text left over from the case before would be caught, as when
    // the sword follows the arrows' "40".
    UIItemBasev2* w = Widget();
    for (const Case& c : cases) {
        w->SetItemData(c.id, c.count, c.durability);
        EXPECT_EQ(Count(*w), c.text) << c.id << " x" << c.count;
    }
    w->SetItemData(kArrows, 1, 0);
    EXPECT_EQ(w->ItemDuration(), 40) << "an empty durability takes the item's duration";
}

TEST_F(SlotWidgetTest, AnUnknownOrEmptyValueDrawsAnEmptySlotAndMarksFollowTheValue) {
    UIItemBasev2* w = Widget();
    int drawn = 0;
    w->OnItemSettet.Add([&](UIItemBasev2&) { ++drawn; });
    w->SetItemData(kUnknown, 5, 0);
    EXPECT_FALSE(w->_imgIcon->enabled());
    EXPECT_EQ(Count(*w), "");
    EXPECT_TRUE(w->IsEmptySlot());
    // The two trailing arguments, absent from the call above, bring up the marks that Clear must
    // later take away again.
    w->SetItemData(kPotion, 2, 0, 1, 1700000000);
    EXPECT_TRUE(w->_imgIcon->enabled());
    EXPECT_TRUE(w->_imgItemFlagMask->gameObject().activeSelf());
    EXPECT_TRUE(w->_imgItemExtraIcon->gameObject().activeSelf());
    w->Clear();
    EXPECT_FALSE(w->_imgItemFlagMask->gameObject().activeSelf());
    EXPECT_FALSE(w->_imgItemExtraIcon->gameObject().activeSelf());
    EXPECT_EQ(drawn, 1) << "only a drawn item is told, not a clear";
}

TEST_F(SlotWidgetTest, ABorrowedUnitLeavesTheSourceAndComesBack) {
    UIItemBasev2* source = Widget();
    UIItemBasev2* borrower = Widget();
    source->SetItemData(kSword, 1, 0);
    // Lending its only unit leaves the source empty, so giving back has to restore the item id as
    // well as the count.
    borrower->SetFromSource(source, 1);
    EXPECT_EQ(borrower->ItemID(), kSword);
    EXPECT_EQ(borrower->ItemCount(), 1);
    EXPECT_TRUE(source->IsEmptySlot());
    borrower->GiveBackSource();
    EXPECT_EQ(source->ItemCount(), 1);
    EXPECT_EQ(source->ItemID(), kSword);
    EXPECT_TRUE(borrower->IsEmptySlot());
    // The link must end with the return; otherwise a later give-back could add the same unit
    // twice.
    EXPECT_EQ(borrower->SourceItemBase.get(), nullptr);

    source->SetItemData(kPotion, 10, 0);
    borrower->SetFromSource(source, 4);
    // 10 less the 4 borrowed leaves 6 on show, and giving them back makes 10 again.
    EXPECT_EQ(Count(*source), "6");
    borrower->GiveBackAndClear();
    EXPECT_EQ(source->ItemCount(), 10);
    borrower->SetFromSource(nullptr, 3);
    EXPECT_TRUE(borrower->IsEmptySlot());
}

TEST_F(SlotWidgetTest, TheUpgradeGradeNamesTheLastDigitInTheTypesColour) {
    // The digit added to the base id is the grade, so + 7 reads "+7"; the old blade at + 3 reads
    // "Old" and shows no number.
    EXPECT_EQ(UIItemBase::GetItemUpgradeGrade(Item(kUpgradeBlade + 7).get()),
              UIExtensions::Colorize("+7", ItemTypeColors::Normal));
    EXPECT_EQ(UIItemBase::GetItemUpgradeGrade(Item(kOldBlade + 3).get()),
              UIExtensions::Colorize("Old", ItemTypeColors::Normal));
    EXPECT_EQ(UIItemBase::GetItemUpgradeGrade(Item(kSword).get()), "") << "a regular item has no grade";
    EXPECT_EQ(UIItemBase::GetItemUpgradeGrade(nullptr), "");
}

TEST_F(SlotWidgetTest, TheOlderWidgetShowsTheTooltipOnlyForPanelsThatOnlyShowItems) {
    for (auto [kind, shows] : {std::pair{ItemContainerType::WAREHOUSE, false},
                               std::pair{ItemContainerType::OTHER_PLAYER_ITEMS, true}}) {
        // Both rounds use the same tooltip, so it is hidden first to keep one round's state out of
        // the next.
        tooltip->Hide();
        engine::GameObject* object = engine::GameObject::Create("Old");
        object->AddComponent<engine::ui::RectTransform>();
        auto* w = object->AddComponent<UIItemBase>();
        w->ItemSlotType = kind;
        auto record = std::make_shared<UserItemData>(3);
        record->ItemID = kSword;
        record->Count = 1;
        w->SetUserItem(record);
        w->OnClicked();
        EXPECT_EQ(tooltip->IsShown(), shows) << static_cast<int>(kind);
        // The shared record: an update shows without a new set.
        record->Count = 0;
        // Comparing pointers shows that the widget holds this very record and not a copy, so the
        // new count reaches it.
        EXPECT_EQ(w->UserItemData.get(), record.get());
    }
}

}  // namespace
}  // namespace game::testing
