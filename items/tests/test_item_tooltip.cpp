// The item tooltip's texts for the player looking at them: stat, requirement and set lines, the
// type line of store items, the class line of master items, the coloured names, and the blocks
// the tooltip shows or hides.
#include <gtest/gtest.h>

#include "core/ui/UIExtensions.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/RichText.h"
#include "items/tests/ItemsFixture.h"
#include "items/tooltip/ItemTooltipText.h"

namespace game::testing {
namespace {

using namespace items;

// The plain tests give ItemTooltipText an item and a viewer and compare the composed strings, with
// no widget involved, while the ItemsTest cases show items through the tooltip widget and check
// which of its parts are active. Make returns an item of the wanted kind with its other fields
// left at their defaults, so a test sets just the fields it is about and expects lines for those
// alone. Colours depend on the viewer's stats, class and level.
ItemData Make(int kind, int itemType = 0) {
    auto base = std::make_shared<ItemBase>();
    base->ItemID = 120110000;
    base->Name = "Blade";
    base->Kind = kind;
    auto ext = std::make_shared<ItemExt>();
    ext->ItemType = itemType;
    return ItemData(base, ext);
}

// Keeps the texts in order and drops the colours, so one comparison catches a missing, extra or
// misplaced line.
std::vector<std::string> Lines(const ItemTooltipText& t) {
    std::vector<std::string> out;
    for (const TooltipLine& line : t.lines) {
        out.push_back(line.text);
    }
    return out;
}

TEST(ItemTooltipTextTest, RequirementsShowFromFortyAndTurnRedAboveThePlayersStat) {
    TooltipViewer viewer;
    viewer.stats = {45, 0, 0, 0, 0};
    // Both limits are tried from each side: 39 gives no line and 40 does, while 45 equals the
    // player's stat and is not yet red, as 50 is.
    for (int req : {39, 40, 45, 50}) {
        ItemData item = Make(21);
        item.ReqStr = req;
        const ItemTooltipText t = ItemTooltipText::Compose(item, viewer, {});
        // Stops the test on a wrong number of lines; the check below then skips the case with
        // none, where there is no first line to read.
        ASSERT_EQ(t.lines.size(), req >= 40 ? 1u : 0u) << req;
        if (!t.lines.empty()) {
            EXPECT_EQ(t.lines[0].text, "Required Strenght : " + std::to_string(req));
            EXPECT_EQ(t.lines[0].color == engine::Color(1.f, 0.f, 0.f, 1.f), req > 45) << req;
        }
    }
}

TEST(ItemTooltipTextTest, StatLinesComeInTheirOrderAndAStoreItemShowsOnlyItsSetLines) {
    ItemData weapon = Make(21);
    weapon.Attack = 30;
    // The fields are set in a different order from the expected lines, where the strength bonus
    // comes before the flame damage, so the order must come from Compose.
    weapon.DamageFire = 5;
    weapon.BonusStr = 2;
    weapon.DefenseRateArrow = 3;
    EXPECT_EQ(Lines(ItemTooltipText::Compose(weapon, {}, {})),
              (std::vector<std::string>{"Attack Power : 30", "Strenght Bonus : 2", "Flame Damage : 5",
                                        "(Bow) Defence : 3"}));
    ItemData costume = Make(252);
    // Set so that its absence from the result means something: on the weapon above the same value
    // gives a line.
    costume.Attack = 30;
    auto set = std::make_shared<SET_ITEM>();
    set->XPBonusPercent = 10;
    // The drop value counts in hundredths of a percent, so 250 reads 2.50%, while the experience
    // value of 10 is shown as 10% unchanged.
    set->DropPercent = 250;
    set->NPBonus = 3;
    costume.SetItemData = set;
    const ItemTooltipText t = ItemTooltipText::Compose(costume, {}, {});
    EXPECT_EQ(engine::ui::StripRichText(t.typeLine), "Store Item");
    EXPECT_EQ(Lines(t), (std::vector<std::string>{"Costume option : EXP+10%",
                                                  "Costume option : Drop Rate +2.50% increase",
                                                  "War Point Bonus     : 3"}));
}

TEST(ItemTooltipTextTest, AMasterItemIsForItsClassFromLevelSixty) {
    struct Case {
        int bClass;
        int level;
        bool usable;
    };
    // Each refusal has a single cause: class 1 at level 59 lacks one level, and class 2 at 70 has
    // the level but the wrong class.
    for (const Case& c : {Case{1, 59, false}, Case{1, 60, true}, Case{2, 70, false}}) {
        TooltipViewer viewer;
        viewer.bClass = c.bClass;
        viewer.level = c.level;
        ItemData item = Make(21);
        item.ReqClass = 6;
        const ItemTooltipText t = ItemTooltipText::Compose(item, viewer, {});
        const engine::Color colour = c.usable ? engine::Color::white() : engine::Color(1.f, 0.f, 0.f, 1.f);
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the description begins with the class line. The line break belongs inside the coloured
        // part.
        EXPECT_EQ(t.description.rfind(UIExtensions::Colorize("(Master Warrior Item)\n", colour), 0), 0u)
            << c.bClass << " at " << c.level;
    }
}

TEST(ItemTooltipTextTest, TitanAndFullGuardNamesColourOnlyThoseWords) {
    ItemData holy = Make(21);
    holy.Name = "Holy Titan Sword";
    const std::string red = UIExtensions::Colorize("Holy Titan", engine::Color(1.f, 0.f, 0.f, 1.f));
    // Looking for the coloured words followed by " Sword" proves that the colour ends before the
    // rest of the name. "Holy Titan" has to win over the plain "Titan" rule below, which would
    // make that word yellow.
    EXPECT_NE(ItemTooltipText::ItemName(holy, "Hero").find(red + " Sword"), std::string::npos);
    ItemData titan = Make(21);
    titan.Name = "Titan Axe";
    EXPECT_NE(ItemTooltipText::ItemName(titan, "Hero")
                  .find(UIExtensions::Colorize("Titan", engine::Color::yellow())),
              std::string::npos);
    ItemData own = Make(21);
    // The tag follows "of" without a space, yet the result reads "of [Hero] ", so the replacement
    // brings its own brackets and spaces.
    own.Name = "Ring of<selfname>";
    EXPECT_NE(engine::ui::StripRichText(ItemTooltipText::ItemName(own, "Hero")).find("Ring of [Hero] "),
              std::string::npos);
}

TEST(ItemTooltipTextTest, TheExpiryDateReadsDayMonthYearAndTheTwelveHourClock) {
    // Zero is midnight at the start of 1970 in UTC, and midnight reads 12:00 on this clock, not
    // 00:00.
    EXPECT_EQ(ItemTooltipText::ExpiryText(0), "01.01.70 12:00");
    // The large number is midnight UTC on 1 January 2030. Adding 15 hours and 5 minutes gives
    // 15:05, shown as 03:05 with nothing to mark the afternoon.
    EXPECT_EQ(ItemTooltipText::ExpiryText(1893456000 + 15 * 3600 + 5 * 60), "01.01.30 03:05");
}

TEST_F(ItemsTest, AnOwnerNamedForOneTooltipDoesNotFollowOntoTheNext) {
    MainPlayer* me = AddLocalPlayer();
    me->strName = "Hero";
    // Copied by value, so the new name stays in this test and the item behind the pointer keeps
    // its own.
    ItemData ring = *Item(kRing);
    ring.Name = "Ring of<selfname>";
    const auto shownName = [this] { return engine::ui::StripRichText(tooltip->_txtItemName->text()); };
    // Another player's equipment names its owner.
    tooltip->userName = "Aria";
    // The name set above counts for this call alone. The second call sets none and must fall back
    // to the local player, "Hero".
    tooltip->ShowTooltip(&ring, nullptr, 0, "");
    EXPECT_NE(shownName().find("[Aria]"), std::string::npos) << shownName();
    tooltip->ShowTooltip(&ring, nullptr, 0, "");
    EXPECT_NE(shownName().find("[Hero]"), std::string::npos) << shownName();
}

TEST_F(ItemsTest, AnItemWithoutStatLinesHidesTheStatBlockAndKeepsTheLastSeparator) {
    tooltip->ShowTooltip(Item(kPotion).get(), nullptr, 0, "");
    EXPECT_FALSE(tooltip->_statContainer->activeSelf());
    EXPECT_FALSE(tooltip->_imgLines[0]->gameObject().activeSelf());
    EXPECT_FALSE(tooltip->_imgLines[1]->gameObject().activeSelf());
    EXPECT_TRUE(tooltip->_imgLines[2]->gameObject().activeSelf());
    // The non-empty last argument is what brings up the custom message block checked below.
    tooltip->ShowTooltip(Item(kSword).get(), nullptr, 0, "Item Hour(s):5");
    EXPECT_TRUE(tooltip->_statContainer->activeSelf());
    EXPECT_TRUE(tooltip->_imgLines[0]->gameObject().activeSelf());
    EXPECT_EQ(tooltip->ShownLines(),
              (std::vector<std::string>{"Attack Power : 20", "Required Strenght : 50"}));
    EXPECT_TRUE(tooltip->_txtCustomMessage->gameObject().activeSelf());
    // Without an item the call must leave the tooltip alone, so the sword's two lines are still
    // there.
    tooltip->ShowTooltip(nullptr, nullptr, 0, "");
    EXPECT_EQ(tooltip->ShownLines().size(), 2u) << "nothing changes for no item";
}

TEST_F(ItemsTest, LinesBeyondThePoolAreDropped) {
    tooltip->ShowTooltip(Item(kSword).get(), nullptr, 0, "");
    // With the sword's own two lines this asks for 62 in all, so the check below needs a pool of
    // no more than 62 texts; a larger one would not be filled.
    for (int i = 0; i < 60; ++i) {
        tooltip->AddNewLine("line " + std::to_string(i));
    }
    EXPECT_EQ(tooltip->ShownLines().size(), tooltip->_txtStats.size());
}

}  // namespace
}  // namespace game::testing
