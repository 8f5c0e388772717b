// The drop search: the index built from the two drop tables (items, groups, the id that is
// neither), damaged tables refused, the monster and item searches, a monster's drops in their
// order, a group opened into its items, the rate texts, and the target bar's way in.
#include <gtest/gtest.h>

#include "combat/bars/UITargetBar.h"
#include "core/data/SerializeDeserialize.h"
#include "core/ui/window/UIWindow.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "items/drops/DropSearchLayout.h"
#include "items/drops/UIDropItemBase.h"
#include "items/drops/UIDropMonsterLine.h"
#include "items/drops/UIDropSearchController.h"
#include "items/tests/WindowFixture.h"

namespace game::testing {
namespace {

using namespace items;

// Drop rows carry a group id in the same field as an item id. Group 777 gets no row in Groups(),
// so it stands for a group that opens empty.
constexpr int32_t kBladeGroup = 501;
constexpr int32_t kEmptyGroup = 777;

// Each row is monster id, name, place, item or group id, and rate in hundredths of a percent, so
// 3000 means 30%. Row order matters: the tests expect the monsters, and Wolf's equal-rate potion
// and shield, in the order they stand here.
std::vector<DropListRow> Drops() {
    return {
        {2001, "Wolf", "Keep", kSword, 100},
        {2001, "Wolf", "Keep", kBladeGroup, 50},
        {2001, "Wolf", "Keep", kPotion, 3000},
        {2001, "Wolf", "Keep", 1000000, 9000},
        {2001, "Wolf", "Keep", kShield, 3000},
        {2005, "Dire wolf", "Plains", kEmptyGroup, 20},
        {2006, "Bat", "Keep", kBladeGroup, 5},
        {2006, "Bat", "Keep", kUnknown, 31},
        // Same id, another name: a monster of its own.
        {2001, "Wolf Cub", "Keep", kHelmet, 10},
    };
}

// The knight blade is listed twice on purpose: the index keeps all three rows, while the opened
// group shows two distinct items.
std::vector<DropGroupRow> Groups() {
    return {{kBladeGroup, kKnightBlade}, {kBladeGroup, kDagger}, {kBladeGroup, kKnightBlade}};
}

// Copies by range, so zero bytes inside the serialized table survive; building from a char pointer
// would stop at the first one.
std::string AsText(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Serves both drop tables from strings the test owns. A test changes dropList or groupList and
// calls Initialize(true) to have the window read them again.
class DropTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        dropList = AsText(SerializeDeserialize::Serialize(Drops()));
        groupList = AsText(SerializeDeserialize::Serialize(Groups()));
        // Starts from the source ItemsTest installed, so the sprite loader and the item tables
        // keep working and just the text lookup is wrapped.
        ItemContentSource source = ItemsController::ContentSource();
        // The old lookup is copied out first because source.Text is overwritten next; the new
        // lambda holds that copy for the names it does not handle.
        auto items = source.Text;
        source.Text = [this, items](const std::string& bundle,
                                    const std::string& asset) -> std::shared_ptr<engine::TextAsset> {
            // Both drop names must be caught here, since the item source answers any name other
            // than its base and extension tables with the set table.
            if (asset == UIDropSearchController::kDropList ||
                asset == UIDropSearchController::kDropGroupList) {
                EXPECT_EQ(bundle, "gameminidata");
                return std::make_shared<engine::TextAsset>(
                    engine::AssetKind::Text, asset,
                    asset == UIDropSearchController::kDropList ? dropList : groupList);
            }
            return items(bundle, asset);
        };
        // Installed before the window is built, so whenever the window asks for its tables it gets
        // these strings.
        ItemsController::SetContentSource(source);
        engine::GameObject* root = engine::GameObject::Create("DropInterface");
        {
            engine::Engine::BuildScope scope;
            engine::ui::MakeCanvas(*root, 12);
            drops = BuildDropSearch(*root);
        }
        Step();
    }
    void Show() {
        drops->Show();
        Frames(2);
    }
    std::vector<std::string> MonsterNames() const {
        std::vector<std::string> names;
        for (const auto& m : drops->ShownMonsters()) {
            names.push_back(m.NpcName);
        }
        return names;
    }
    // Reads through _drops, so call it after a monster, a group or an npc id has been chosen. The
    // copy stays valid when the window moves on to another list.
    std::vector<DropEntry> Shown() const { return *drops->_drops; }
    // Search takes just the text; whether it looks at monsters or items comes from the toggles, so
    // the toggle has to be set first.
    void SearchBy(bool monster, const std::string& text) {
        (monster ? drops->_toggleMonster : drops->_toggleItemName)->SetIsOn(true);
        drops->Search(text);
    }

    std::string dropList;
    std::string groupList;
    UIDropSearchController* drops = nullptr;
};

TEST_F(DropTest, TheIndexJoinsTheTablesByMonsterInOrderOfFirstAppearance) {
    Show();
    // Nine rows make four monsters, because the key is id and name together: 2001 is both Wolf and
    // Wolf Cub.
    ASSERT_EQ(drops->_monsters.size(), 4u);
    const MonsterDropData& wolf = drops->_monsters[0];
    EXPECT_EQ(wolf.NpcName, "Wolf");
    // The index keeps table order, 100 before 3000; sorting by chance happens when the drops are
    // shown.
    EXPECT_EQ(wolf.ItemDrops, (std::vector<DropEntry>{{kSword, 100}, {kPotion, 3000}, {kShield, 3000}}));
    EXPECT_EQ(wolf.GroupDrops, (std::vector<DropEntry>{{kBladeGroup, 50}})) << "1000000 is neither";
    EXPECT_EQ(drops->_monsters[3].NpcName, "Wolf Cub");
    EXPECT_EQ(drops->_groups[kBladeGroup].size(), 3u);
    // Uses count because the subscript operator would add an empty entry for a missing id.
    EXPECT_EQ(drops->_itemNames.count(kUnknown), 0u) << "only items the table knows are named";
    EXPECT_NE(drops->_itemNames[kDagger].find("Dagger"), std::string::npos) << "group items are named too";
}

TEST_F(DropTest, DamagedTablesAreRefusedWithALine) {
    // Keeps the intact bytes, since each case overwrites dropList.
    const std::string good = dropList;
    struct Case {
        const char* what;
        std::string drops;
        std::size_t monsters;
    };
    // The zero byte is built from a count and a char because the literal "\0" would convert to an
    // empty string and merely shorten the table. The whole table comes last, so dropList is intact
    // again after the loop.
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() - 3), 0},
        {"trailing bytes", good + std::string("\x07\x07", 2), 0},
        {"no marker", std::string(1, '\0') + good.substr(1), 0},
        {"empty", "", 0},
        {"count too large", std::string("\x01\xff\xff\xff\x7f", 5), 0},
        {"negative count", std::string("\x01\xff\xff\xff\xff", 5), 0},
        {"whole", good, 4},
    };
    for (const Case& c : cases) {
        // A recorder per case, so a line logged for an earlier table cannot satisfy a later one.
        RecordedLogLines log;
        dropList = c.drops;
        drops->Initialize(true);
        EXPECT_EQ(drops->_monsters.size(), c.monsters) << c.what;
        // Holds both ways: each refused table must log the line, and the whole table must not.
        EXPECT_EQ(log.Count("Drop table dropList is damaged") > 0, c.monsters == 0) << c.what;
    }
    // A damaged group table leaves the monsters and their own items.
    groupList = groupList.substr(0, groupList.size() - 1);
    // Reloads with the whole drop table left by the last case, so what changes here comes from the
    // group table alone.
    drops->Initialize(true);
    EXPECT_EQ(drops->_monsters.size(), 4u);
    EXPECT_TRUE(drops->_groups.empty());
}

TEST_F(DropTest, MonstersAreFoundByNameOrByAnItemTheyDrop) {
    Show();
    struct Case {
        bool byMonster;
        std::string text;
        std::vector<std::string> monsters;
    };
    // Matching ignores case and looks anywhere in the name, so "wolf" also finds "Dire wolf". The
    // text is taken literally: ".*" finds nothing, while an empty text finds all four monsters.
    // Results keep index order.
    const Case cases[] = {
        {true, "wolf", {"Wolf", "Dire wolf", "Wolf Cub"}},
        {true, "WOLF c", {"Wolf Cub"}},
        {true, "", {"Wolf", "Dire wolf", "Bat", "Wolf Cub"}},
        {true, ".*", {}},
        {false, "shield", {"Wolf"}},
        // Only inside a group.
        {false, "dagger", {"Wolf", "Bat"}},
        {false, "knight", {"Wolf", "Bat"}},
        {false, "helmet", {"Wolf Cub"}},
        {false, "nothing like it", {}},
    };
    // The window stays open between cases, so each search has to replace the previous result,
    // including with an empty one.
    for (const Case& c : cases) {
        SearchBy(c.byMonster, c.text);
        EXPECT_EQ(MonsterNames(), c.monsters) << c.text;
    }
}

TEST_F(DropTest, AMonstersDropsShowGroupsFirstThenItemsFromTheHighestChance) {
    Show();
    SearchBy(true, "wolf");
    UIDropMonsterLine& first = *drops->_monsterLines[0];
    EXPECT_EQ(first._txtMonsterName->text(), "Wolf (Keep)");
    first._toggle->SetIsOn(true);
    // The group leads although its rate of 50 is the lowest. Items follow by falling rate, and the
    // potion and shield, both at 3000, keep their table order.
    EXPECT_EQ(Shown(),
              (std::vector<DropEntry>{{kBladeGroup, 50}, {kPotion, 3000}, {kShield, 3000}, {kSword, 100}}));
    UIDropItemBase& group = *drops->_dropItemBases[0];
    EXPECT_EQ(group.GroupId, kBladeGroup);
    EXPECT_EQ(group._imgItemIcon->sprite(), drops->_spGroupIcon);
    UIDropItemBase& potion = *drops->_dropItemBases[1];
    EXPECT_EQ(potion.GroupId, 0);
    EXPECT_EQ(potion._txtPercent->text(), "<color=green>%30.0");
    // Wolf has four entries in widgets 0 to 3, so the fifth must be off.
    EXPECT_FALSE(drops->_dropItemBases[4]->gameObject().activeSelf());

    // A group opens into its distinct items at the group's chance.
    group._button->onClick.Invoke();
    EXPECT_EQ(Shown(), (std::vector<DropEntry>{{kKnightBlade, 50}, {kDagger, 50}}));
    // This widget showed the shield a moment ago; the widgets are reused, so a shorter list has to
    // switch off the rest.
    EXPECT_FALSE(drops->_dropItemBases[2]->gameObject().activeSelf());
    // A group without rows opens an empty list.
    drops->ShowDropGroup(kEmptyGroup, 20);
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(drops->_dropItemBases[0]->gameObject().activeSelf());
}

TEST_F(DropTest, RateTextsKeepTheirThresholds) {
    struct Case {
        int32_t rate;
        const char* text;
    };
    // The samples sit on both sides of each change: 5 is yellow with three decimals, 6 and 30 are
    // white with two, and 31 and above are green with one. The last form cuts detail, so 31, which
    // is 0.31%, reads 0.3.
    for (const Case& c : {Case{5, "<color=yellow>%0.050"}, Case{6, "<color=white>%0.06"},
                          Case{30, "<color=white>%0.30"}, Case{31, "<color=green>%0.3"},
                          Case{100, "<color=green>%1.0"}, Case{10000, "<color=green>%100.0"}}) {
        EXPECT_EQ(GetStrDropRate(c.rate), c.text) << c.rate;
    }
}

TEST_F(DropTest, TheTargetBarOpensTheWindowOnItsMonster) {
    ASSERT_TRUE(UITargetBar::ShowDropByNpcID);
    UITargetBar::ShowDropByNpcID(4242);
    EXPECT_FALSE(drops->gameObject().activeInHierarchy()) << "an id no row has changes nothing";
    // 2006 belongs to Bat alone, whereas 2001 would fit two monsters. Show() was not called
    // before, so the hook itself has to open the window.
    UITargetBar::ShowDropByNpcID(2006);
    EXPECT_TRUE(drops->gameObject().activeInHierarchy());
    // This way in fills the drops without running a search, so the monster list stays empty.
    EXPECT_TRUE(drops->ShownMonsters().empty());
    EXPECT_EQ(Shown(), (std::vector<DropEntry>{{kBladeGroup, 5}, {kUnknown, 31}}));
    // An item the table lacks shows the slot's own picture and no chance.
    UIDropItemBase& unknown = *drops->_dropItemBases[1];
    EXPECT_EQ(unknown._imgItemIcon->sprite(), unknown._defaultSprite);
    // The rate of 31 would read "%0.3" for a known item; the missing item is what blanks the text.
    EXPECT_EQ(unknown._txtPercent->text(), "");
}

}  // namespace
}  // namespace game::testing
