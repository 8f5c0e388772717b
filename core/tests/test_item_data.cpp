// Rules that derive an item's values from its base and extension rows, the
// frame-art filters and the owned-item record's wire form.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/items/ItemData.h"
#include "core/items/ItemFrameFilter.h"
#include "core/items/ItemsController.h"
#include "core/items/UserItemData.h"

namespace {

using game::ItemData;

// Holds both rows by value, so a test can change single fields before an item is built from them.
struct Rows {
    game::ItemBase base;
    game::ItemExt ext;
};

// The id ends in three zeros, which leaves room for the extension: 120110000 with ExtID 7 becomes
// 120110007. Fields not set here keep the defaults of their row types.
Rows Plain(std::int32_t kind = 0) {
    Rows r;
    r.base.ItemID = 120110000;
    r.base.Name = "Sword";
    r.base.Kind = kind;
    return r;
}

// Copies both rows into shared pointers of their own, so changing `r` afterwards does not reach an
// item already made.
ItemData Make(const Rows& r) {
    return ItemData(std::make_shared<game::ItemBase>(r.base), std::make_shared<game::ItemExt>(r.ext));
}

// Sums take one number from each row, for example Attack 10 + 5 = 15 and Defence 4 + 6 = 10;
// weight, range, slot and countability come from the base alone, the resistances from the
// extension. The base requirements differ from each other, so two swapped columns would show up as
// wrong sums.
TEST(ItemDataCompose, SumsAndCopiesFollowTheirRows) {
    Rows r = Plain(21);
    r.base.Attack = 10;
    r.base.Defance = 4;
    r.base.Duration = 20;
    r.base.UpgradeType = 2;
    r.base.ItemGrade = 9;
    r.base.ReqStr = 50;
    r.base.ReqHp = 1;
    r.base.ReqDex = 2;
    r.base.ReqMp = 3;
    r.base.ReqIntel = 4;
    r.base.Weight = 4.5f;
    r.base.Range = 1.5f;
    r.base.EquipSlot = 6;
    r.base.IsCountable = true;
    r.ext.ExtID = 7;
    r.ext.Damage = 5;
    r.ext.AC = 6;
    r.ext.Duration = 3;
    // Feeds two fields of the item: both ItemType and UpgradeType are expected to be 5, whereas
    // the base's UpgradeType of 2 ends up in ItemGrade.
    r.ext.ItemType = 5;
    r.ext.ReqStr = 10;
    r.ext.ReqHp = 10;
    r.ext.ReqDex = 10;
    r.ext.ReqMp = 10;
    r.ext.ReqIntel = 10;
    r.ext.FireResist = 17;
    r.ext.PoisonResist = 19;
    r.ext.NeedUnsealItemCount = 2;
    r.ext.RebirthItemGrade = 3;
    ItemData item = Make(r);
    EXPECT_EQ(item.ID, 120110007);
    EXPECT_EQ(item.Attack, 15);
    EXPECT_EQ(item.Defence, 10);
    EXPECT_FLOAT_EQ(item.Duration, 23.0f);
    EXPECT_EQ(item.ItemGrade, 2) << "the grade comes from the base's upgrade type, not its own grade";
    EXPECT_EQ(item.ItemType, 5);
    EXPECT_EQ(item.UpgradeType, 5);
    EXPECT_EQ(item.ReqStr, 60);
    EXPECT_EQ(item.ReqHp, 11);
    EXPECT_EQ(item.ReqDex, 12);
    EXPECT_EQ(item.ReqMp, 13);
    EXPECT_EQ(item.ReqIntel, 14);
    EXPECT_FLOAT_EQ(item.Weight, 4.5f);
    EXPECT_FLOAT_EQ(item.Range, 1.5f);
    EXPECT_EQ(item.EquipSlot, 6);
    EXPECT_TRUE(item.IsCountable);
    EXPECT_EQ(item.FireResist, 17);
    EXPECT_EQ(item.PoisonResist, 19);
    EXPECT_EQ(item.NeedUnsealItemCount, 2);
    EXPECT_EQ(item.RebirthItemGrade(), 3);
}

// 2147483000 + 1000 is 2147484000, beyond the largest 32-bit value, so Attack stops at 2147483647;
// Defence stops at the lowest value in the same way. Duration is a float, and 2147483647 + 1 has
// to come out as 2147483648 instead of wrapping to a negative number.
TEST(ItemDataCompose, SumsPastTheIntegerRangeAreHeldAtItsEnds) {
    Rows r = Plain();
    r.base.Attack = 2147483000;
    r.ext.Damage = 1000;
    r.base.Defance = -2147483000;
    r.ext.AC = -1000;
    r.base.Duration = 2147483647;
    r.ext.Duration = 1;
    ItemData item = Make(r);
    EXPECT_EQ(item.Attack, 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot
    // be spelled as one negated int literal.
    EXPECT_EQ(item.Defence, -2147483647 - 1);
    EXPECT_FLOAT_EQ(item.Duration, 2147483648.0f);
}

TEST(ItemDataCompose, DescriptionTagsAndModelOverride) {
    // An extension model that is empty or "0" leaves the base model in place; other text replaces
    // it whole, even when the base has none.
    struct Case {
        std::string baseModel, extModel, model;
    } cases[] = {
        {"1_1011_01_0", "", "1_1011_01_0"},
        {"1_1011_01_0", "0", "1_1011_01_0"},
        {"1_1011_01_0", "22", "22"},
        {"", "5_1011_01_0", "5_1011_01_0"},
    };
    for (const auto& c : cases) {
        Rows r = Plain();
        r.base.ModelID = c.baseModel;
        r.ext.ModelID = c.extModel;
        EXPECT_EQ(Make(r).ModelID, c.model) << "ext model \"" << c.extModel << "\"";
    }
    Rows r = Plain();
    // Two replacements are at work: the opening `<font color=@` becomes `<color=`, and `@>`
    // becomes `>`. The last `@>` belongs to no tag and is still changed, so the second replacement
    // covers the whole text.
    r.base.Description = "A <font color=@#C0C0C0@>grey<font color=@#FFFFFF@> blade @> x";
    EXPECT_EQ(Make(r).Description, "A <color=#C0C0C0>grey<color=#FFFFFF> blade > x");
}

TEST(ItemDataCompose, NameRules) {
    // Type 12 or a non-zero BaseItemID gives strName as it stands. Otherwise type 11 appends the
    // rebirth grade to the base name, as in Sword(+4). Weapons, armour and accessories append the
    // last digit of ExtID, so 7 and 1017 both give (+7), and a zero is still written as (+0).
    // Other kinds, such as 90, 98 and 241, keep the bare base name.
    struct Case {
        std::int32_t itemType, kind, baseItemId, extId, rebirthGrade;
        std::string strName, expected;
    } cases[] = {
        {12, 0, 0, 3, 0, "Hero Blade", "Hero Blade"},
        {12, 21, 1, 3, 0, "Hero Blade", "Hero Blade"},
        {11, 21, 0, 3, 4, "Ignored", "Sword(+4)"},
        {11, 21, 5, 3, 4, "Reborn Sword", "Reborn Sword"},
        {5, 21, 0, 7, 0, "Ignored", "Sword(+7)"},
        {5, 21, 0, 1017, 0, "", "Sword(+7)"},
        {0, 215, 0, 2, 0, "", "Sword(+2)"},
        {0, 93, 0, 1, 0, "", "Sword(+1)"},
        {0, 110, 0, 9, 0, "", "Sword(+9)"},
        {0, 185, 0, 0, 0, "", "Sword(+0)"},
        {0, 21, 9, 7, 0, "Named Sword", "Named Sword"},
        {0, 98, 0, 7, 0, "Ignored", "Sword"},
        {0, 90, 0, 7, 0, "", "Sword"},
        {0, 241, 0, 7, 0, "", "Sword"},
        {0, 98, 3, 7, 0, "Scroll of X", "Scroll of X"},
    };
    for (const auto& c : cases) {
        Rows r = Plain(c.kind);
        r.ext.ItemType = c.itemType;
        r.ext.BaseItemID = c.baseItemId;
        r.ext.ExtID = c.extId;
        r.ext.RebirthItemGrade = c.rebirthGrade;
        r.ext.strName = c.strName;
        EXPECT_EQ(Make(r).Name, c.expected)
            << "type " << c.itemType << " kind " << c.kind << " ext " << c.extId;
    }
}

using Predicate = std::function<bool(const ItemData&)>;

TEST(ItemDataPredicates, KindRanges) {
    // The lists probe the edges of each range: the kinds just inside must pass and their
    // neighbours must fail. Kinds 180 to 189 count as weapon, club and two-handed club at once,
    // while 42 is the two-handed kind within 40 to 49. IsBow takes 70 but not 71, which belongs to
    // IsLongBow.
    struct Check {
        const char* name;
        // std::function calls the stored member pointer on the item it is given, so the listed
        // predicates must stay const and callable without further arguments.
        Predicate test;
        std::vector<std::int32_t> yes, no;
    } checks[] = {
        {"IsWeapon",
         &ItemData::IsWeapon,
         {10, 19, 50, 70, 89, 110, 119, 180, 189},
         {9, 90, 91, 109, 120, 179, 190, 210}},
        {"IsAccessory", &ItemData::IsAccessory, {91, 92, 93, 94}, {90, 95, 98}},
        {"IsArmor", &ItemData::IsArmor, {210, 225, 240}, {209, 241, 252}},
        {"IsSword", &ItemData::IsSword, {20, 22, 29}, {19, 30}},
        {"IsTwoHandSword", &ItemData::IsTwoHandSword, {22}, {21, 23}},
        {"IsAxe", &ItemData::IsAxe, {30, 39}, {29, 40}},
        {"IsTwoHandAxe", &ItemData::IsTwoHandAxe, {32}, {31, 33}},
        {"IsClub", &ItemData::IsClub, {40, 49, 180, 189}, {39, 50, 179, 190}},
        {"IsTwoHandClub", &ItemData::IsTwoHandClub, {42, 180, 189}, {41, 43, 179, 190}},
        {"IsSpear", &ItemData::IsSpear, {50, 59}, {49, 60}},
        {"IsTwoHandSpear", &ItemData::IsTwoHandSpear, {52}, {51, 53}},
        {"IsShield", &ItemData::IsShield, {60, 69}, {59, 70}},
        {"IsBow", &ItemData::IsBow, {70}, {71, 69}},
        {"IsLongBow", &ItemData::IsLongBow, {71}, {70, 72}},
    };
    for (const auto& check : checks) {
        for (std::int32_t kind : check.yes) {
            EXPECT_TRUE(check.test(Make(Plain(kind)))) << check.name << " kind " << kind;
        }
        for (std::int32_t kind : check.no) {
            EXPECT_FALSE(check.test(Make(Plain(kind)))) << check.name << " kind " << kind;
        }
    }
}

TEST(ItemDataPredicates, ItemTypesIdsAndSkills) {
    // The groups overlap. Type 12 is upgradeable, rebirth and rebirth unique, yet not unique; type
    // 4 is upgradeable and unique; types 33 and 35 are not upgradeable.
    struct Check {
        const char* name;
        Predicate test;
        std::vector<std::int32_t> yes, no;
    } byType[] = {
        {"IsUpgradeable", &ItemData::IsUpgradeable, {4, 5, 11, 12}, {0, 1, 2, 3, 6, 33, 35}},
        {"IsRebirth", &ItemData::IsRebirth, {11, 12}, {4, 5, 35}},
        {"IsUnique", &ItemData::IsUnique, {4, 33}, {5, 12, 35}},
        {"IsRebirthUnique", &ItemData::IsRebirthUnique, {35, 12}, {4, 11, 33}},
    };
    for (const auto& check : byType) {
        for (std::int32_t type : check.yes) {
            Rows r = Plain();
            r.ext.ItemType = type;
            EXPECT_TRUE(check.test(Make(r))) << check.name << " type " << type;
        }
        for (std::int32_t type : check.no) {
            Rows r = Plain();
            r.ext.ItemType = type;
            EXPECT_FALSE(check.test(Make(r))) << check.name << " type " << type;
        }
    }

    // These predicates look at the full id: 379159000 is an accessory scroll, 379159001 is not.
    // 700009000 passes both as an extra scroll and as an upgrade extra, whereas the accessory
    // scroll is no upgrade extra.
    struct ById {
        const char* name;
        Predicate test;
        std::vector<std::int32_t> yes, no;
    } byId[] = {
        {"IsAccessoryScroll", &ItemData::IsAccessoryScroll, {379159000}, {379159001, 379258000}},
        {"IsExtraScroll", &ItemData::IsExtraScroll, {700009000}, {700002000}},
        {"IsUpgradeExtra",
         &ItemData::IsUpgradeExtra,
         {700002000, 810670000, 700009000, 379258000},
         {379159000, 700002001}},
    };
    for (const auto& check : byId) {
        for (bool expected : {true, false}) {
            for (std::int32_t id : expected ? check.yes : check.no) {
                Rows r = Plain();
                // The item adds its id up from two rows, so the wanted id is split first:
                // 700002001 becomes base 700002000 and extension 1, which Make joins again.
                r.base.ItemID = id - ItemData::ExtensionPart(id);
                r.ext.ExtID = ItemData::ExtensionPart(id);
                EXPECT_EQ(check.test(Make(r)), expected) << check.name << " id " << id;
            }
        }
    }

    // Both ends of the range 490010 to 490020 count as potions; the skills on either side of it,
    // and 0, do not.
    for (std::int32_t skill : {490009, 490010, 490015, 490020, 490021, 0}) {
        Rows r = Plain();
        r.base.SkillID = skill;
        EXPECT_EQ(Make(r).IsPotion(), skill >= 490010 && skill <= 490020) << "skill " << skill;
    }

    // Kind and slot must both fit: kind 98 passes in slots 15 and 17 but not in 16, and kind 97
    // fails even in slot 15.
    struct Scroll {
        std::int32_t kind, slot;
        bool expected;
    } scrolls[] = {{98, 15, true}, {98, 17, true}, {98, 16, false}, {97, 15, false}};
    for (const auto& s : scrolls) {
        Rows r = Plain(s.kind);
        r.base.EquipSlot = s.slot;
        EXPECT_EQ(Make(r).IsUpgradeScroll(), s.expected) << "kind " << s.kind << " slot " << s.slot;
    }
}

TEST(ItemDataGrades, ClassAndText) {
    // Item types 4, 11 and 12 are high class whatever their grade. For other types the grade and
    // ExtID decide, with the step at 7: grade 1 is low at 6 and middle at 7, while grade 2 is
    // middle at 6 and high at 7. Grades 0, 6, 33 and 35 come back unchanged as the class.
    struct Case {
        std::int32_t itemType, grade, extId, expected;
        const char* text;
    } cases[] = {
        {4, 0, 0, 3, "Item Grade : High Class"},
        {11, 1, 0, 3, "Item Grade : High Class"},
        {12, 9, 0, 3, "Item Grade : High Class"},
        {0, 1, 7, 2, "Item Grade : Middle Class"},
        {0, 1, 6, 1, "Item Grade : Low Class"},
        {0, 1, 9, 2, "Item Grade : Middle Class"},
        {0, 2, 7, 3, "Item Grade : High Class"},
        {0, 5, 8, 3, "Item Grade : High Class"},
        {0, 7, 7, 3, "Item Grade : High Class"},
        {0, 2, 6, 2, "Item Grade : Middle Class"},
        {0, 5, 0, 2, "Item Grade : Middle Class"},
        {0, 7, 3, 2, "Item Grade : Middle Class"},
        {0, 3, 9, 3, "Item Grade : High Class"},
        {0, 0, 9, 0, ""},
        {0, 33, 9, 33, "Item Grade : High Class"},
        {0, 35, 1, 35, "Item Grade : High Class"},
        {0, 6, 1, 6, ""},
    };
    for (const auto& c : cases) {
        Rows r = Plain();
        r.ext.ItemType = c.itemType;
        r.base.UpgradeType = c.grade;
        r.ext.ExtID = c.extId;
        ItemData item = Make(r);
        EXPECT_EQ(item.GetGradeClass(), c.expected)
            << "type " << c.itemType << " grade " << c.grade << " ext " << c.extId;
        EXPECT_EQ(item.GetGradeClassText(), c.text) << "grade " << c.grade;
        // The three flags compare with exactly 1, 2 and 3. Classes 33 and 35 therefore read "High
        // Class" in the text although IsHighClass() is false for them.
        EXPECT_EQ(item.IsLowClass(), c.expected == 1);
        EXPECT_EQ(item.IsMiddleClass(), c.expected == 2);
        EXPECT_EQ(item.IsHighClass(), c.expected == 3);
    }
}

TEST(ItemDataText, WeaponTypes) {
    // The text groups kinds more widely than some predicates: 89 reads "Bow" here, though IsBow
    // takes 70 and refuses 71. Kinds outside the weapon ranges, such as 9, 90, 179 and 210, give
    // an empty text.
    struct Case {
        std::int32_t kind;
        const char* text;
    } cases[] = {{10, "Dagger"}, {19, "Dagger"}, {20, "Sword"}, {39, "Axe"}, {40, "Club"},   {185, "Club"},
                 {59, "Spear"},  {60, "Shield"}, {70, "Bow"},   {89, "Bow"}, {110, "Staff"}, {90, ""},
                 {100, ""},      {179, ""},      {210, ""},     {9, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(Make(Plain(c.kind)).GetWeaponTypeText(), c.text) << "kind " << c.kind;
    }
}

TEST(ItemDataPrices, SellPriceByRuleCode) {
    // The SellPrice column holds a rule code, not an amount. With a buying price of 12, code 0
    // pays a sixth (2), or a quarter (3) for premium; code 147 pays half, code 2 a quarter, and
    // codes 1 and 5 the full price. Fractions are cut towards zero: 13 under code 147 gives 6, and
    // -13 under code 2 gives -3, not -4.
    struct Case {
        std::int32_t buy, code;
        bool premium;
        std::int32_t expected;
    } cases[] = {
        {12, 0, false, 2},  {12, 0, true, 3},    {12, 147, false, 6}, {12, 2, false, 3}, {12, 5, false, 12},
        {13, 147, true, 6}, {-13, 2, false, -3}, {0, 0, true, 0},     {12, 1, true, 12},
    };
    for (const auto& c : cases) {
        Rows r = Plain();
        r.base.BuyPrice = c.buy;
        r.base.SellPrice = c.code;
        EXPECT_EQ(Make(r).GetSellPrice(c.premium), c.expected)
            << "buy " << c.buy << " code " << c.code << " premium " << c.premium;
    }
}

// Without an argument the premium state is asked for on each call, so the same item sells for 2,
// then 3, then 2 again as the source changes.
TEST(ItemDataPrices, SellPriceReadsTheInstalledPremiumState) {
    Rows r = Plain();
    r.base.BuyPrice = 12;
    ItemData item = Make(r);
    EXPECT_EQ(item.GetSellPrice(), 2);
    ItemData::SetPremiumSource([] { return true; });
    EXPECT_EQ(item.GetSellPrice(), 3);
    // An empty source counts as not premium. The source is static, so it also has to be cleared
    // here to keep premium prices out of later tests.
    ItemData::SetPremiumSource({});
    EXPECT_EQ(item.GetSellPrice(), 2);
}

TEST(ItemDataModels, RaceModelNames) {
    // The placeholder becomes two digits. A race below 10 gets a leading 1 for nation 2 and a
    // leading 0 for nation 1, so race 3 gives 13 or 03; races 10 and 12 are used as they are. A
    // name in the underscore form without the placeholder is returned unchanged.
    struct Case {
        std::string model;
        std::int32_t nation, race;
        std::string expected;
    } cases[] = {
        {"2_{raceID}01_01_1", 2, 3, "2_1301_01_1"},
        {"2_{raceID}01_01_1", 1, 3, "2_0301_01_1"},
        {"2_{raceID}01_01_1", 2, 12, "2_1201_01_1"},
        {"2_{raceID}01_01_1", 2, 9, "2_1901_01_1"},
        {"2_{raceID}01_01_1", 2, 10, "2_1001_01_1"},
        {"1_1011_01_0", 2, 3, "1_1011_01_0"},
        {"1234567", 1, 1, ""},
        {"", 1, 1, ""},
    };
    for (const auto& c : cases) {
        Rows r = Plain();
        r.base.ModelID = c.model;
        EXPECT_EQ(Make(r).GetRaceModelName(c.nation, c.race), c.expected)
            << c.model << " nation " << c.nation << " race " << c.race;
    }
}

TEST(ItemDataModels, EquipModelNames) {
    // The first eight characters are cut into 1, 4, 2 and 1 and joined by underscores: 11011010
    // becomes 1_1011_01_0. For armour the second group is a number to which the race is added,
    // plus 10 for nation 2: 0101 with nation 2 and race 3 gives 101 + 10 + 3 = 114. The unreadable
    // abcd counts as -1, so race 1 gives 0 or 10. Seven characters are too few and give an empty
    // name; extra ones are ignored.
    struct Case {
        std::string model;
        std::int32_t kind, nation, race;
        std::string expected;
    } cases[] = {
        {"11011010", 11, 1, 1, "1_1011_01_0"},    {"11011010", 11, 2, 5, "1_1011_01_0"},
        {"20101011", 210, 1, 1, "2_102_01_1"},    {"20101011", 220, 2, 3, "2_114_01_1"},
        {"2abcd011", 230, 1, 1, "2_0_01_1"},      {"2abcd011", 230, 2, 1, "2_10_01_1"},
        {"20101011xyz", 240, 1, 2, "2_103_01_1"}, {"2010101", 210, 1, 1, ""},
    };
    for (const auto& c : cases) {
        Rows r = Plain(c.kind);
        r.base.ModelID = c.model;
        EXPECT_EQ(Make(r).GetModelName(c.nation, c.race), c.expected)
            << c.model << " kind " << c.kind << " nation " << c.nation;
    }
}

TEST(ItemIds, SplitIntoBaseAndExtension) {
    // The two parts add up to the id in each row. Normally the extension is the last three digits,
    // but the ids above 1000000000 here carry 1000 more in it: 1000000001 splits into 999999000
    // and 1001, while 1000000000 itself has extension 0.
    struct Case {
        std::int32_t id, base, ext;
    } cases[] = {
        {1000000001, 999999000, 1001}, {999999999, 999999000, 999},    {1000000000, 1000000000, 0},
        {120110007, 120110000, 7},     {2000000123, 1999999000, 1123}, {7, 0, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ItemData::ExtensionPart(c.id), c.ext) << c.id;
        EXPECT_EQ(ItemData::BasePart(c.id), c.base) << c.id;
    }
}

TEST(ItemFrameFilters, FirstFailingTestRejects) {
    using game::FilterEquipType;
    using game::FilterItemGrade;
    using game::FilterItemType;
    // NONE and an empty name leave their test out, so an untouched filter accepts the item. The
    // numbers at the end of a row are kind, item type, upgrade type, slot and skill. The grade is
    // matched against the computed class: upgrade type 5 with no extension is class 2, so MIDDLE
    // takes it and HIGH does not. UNIQUE reaches further than IsUnique(), since it also takes type
    // 12.
    struct Case {
        const char* what;
        FilterEquipType equip;
        FilterItemType type;
        FilterItemGrade grade;
        std::string name;
        std::int32_t kind, itemType, upgradeType, slot, skill;
        bool expected;
    } cases[] = {
        {"empty filter", FilterEquipType::NONE, FilterItemType::NONE, FilterItemGrade::NONE, "", 0, 0, 0, 0,
         0, true},
        {"type match", FilterEquipType::NONE, FilterItemType::RAREITEM, FilterItemGrade::NONE, "", 0, 2, 0, 0,
         0, true},
        {"type mismatch", FilterEquipType::NONE, FilterItemType::RAREITEM, FilterItemGrade::NONE, "", 0, 1, 0,
         0, 0, false},
        {"unique takes rebirth unique", FilterEquipType::NONE, FilterItemType::UNIQUE, FilterItemGrade::NONE,
         "", 0, 12, 0, 0, 0, true},
        {"rebirth unique does not take unique", FilterEquipType::NONE, FilterItemType::REBIRTHUNIQUEITEM,
         FilterItemGrade::NONE, "", 0, 4, 0, 0, 0, false},
        {"regular is not none", FilterEquipType::NONE, FilterItemType::REGULARITEM, FilterItemGrade::NONE, "",
         0, 1, 0, 0, 0, false},
        {"grade match", FilterEquipType::NONE, FilterItemType::NONE, FilterItemGrade::MIDDLE, "", 0, 0, 5, 0,
         0, true},
        {"grade mismatch", FilterEquipType::NONE, FilterItemType::NONE, FilterItemGrade::HIGH, "", 0, 0, 5, 0,
         0, false},
        {"weapon", FilterEquipType::WEAPON, FilterItemType::NONE, FilterItemGrade::NONE, "", 185, 0, 0, 0, 0,
         true},
        {"not weapon", FilterEquipType::WEAPON, FilterItemType::NONE, FilterItemGrade::NONE, "", 91, 0, 0, 0,
         0, false},
        {"accessory", FilterEquipType::ACCESSORY, FilterItemType::NONE, FilterItemGrade::NONE, "", 94, 0, 0,
         0, 0, true},
        {"armour", FilterEquipType::ARMOR, FilterItemType::NONE, FilterItemGrade::NONE, "", 240, 0, 0, 0, 0,
         true},
        {"not armour", FilterEquipType::ARMOR, FilterItemType::NONE, FilterItemGrade::NONE, "", 252, 0, 0, 0,
         0, false},
        {"power-up goods", FilterEquipType::POWER_UP_STORE, FilterItemType::NONE, FilterItemGrade::NONE, "",
         255, 0, 0, 0, 0, true},
        {"not power-up goods", FilterEquipType::POWER_UP_STORE, FilterItemType::NONE, FilterItemGrade::NONE,
         "", 252, 0, 0, 0, 0, false},
        {"potion", FilterEquipType::POTIONS, FilterItemType::NONE, FilterItemGrade::NONE, "", 0, 0, 0, 0,
         490020, true},
        {"not potion", FilterEquipType::POTIONS, FilterItemType::NONE, FilterItemGrade::NONE, "", 0, 0, 0, 0,
         490021, false},
        {"scroll filter leaves scrolls out", FilterEquipType::UPGRADE_SCROLLS, FilterItemType::NONE,
         FilterItemGrade::NONE, "", 98, 0, 0, 15, 0, false},
        {"scroll filter takes the rest", FilterEquipType::UPGRADE_SCROLLS, FilterItemType::NONE,
         FilterItemGrade::NONE, "", 21, 0, 0, 6, 0, true},
        {"scroll filter takes kind 98 elsewhere", FilterEquipType::UPGRADE_SCROLLS, FilterItemType::NONE,
         FilterItemGrade::NONE, "", 98, 0, 0, 16, 0, true},
        {"name contained", FilterEquipType::NONE, FilterItemType::NONE, FilterItemGrade::NONE, "wor", 0, 0, 0,
         0, 0, true},
        {"name is case-sensitive", FilterEquipType::NONE, FilterItemType::NONE, FilterItemGrade::NONE, "Wor",
         0, 0, 0, 0, 0, false},
        {"all tests together", FilterEquipType::WEAPON, FilterItemType::RAREITEM, FilterItemGrade::LOW, "Sw",
         21, 2, 1, 0, 0, true},
        {"one failing test of many", FilterEquipType::WEAPON, FilterItemType::RAREITEM, FilterItemGrade::LOW,
         "Axe", 21, 2, 1, 0, 0, false},
    };
    for (const auto& c : cases) {
        Rows r = Plain(c.kind);
        r.base.Name = "Sword";
        r.base.UpgradeType = c.upgradeType;
        r.base.EquipSlot = c.slot;
        r.base.SkillID = c.skill;
        r.ext.ItemType = c.itemType;
        // A non-zero BaseItemID makes the name exactly strName. Without it weapon and armour kinds
        // would be called Sword(+0), and type 12 would have the empty strName as its name.
        r.ext.BaseItemID = 1;
        r.ext.strName = "Sword";
        game::ItemFrameFilter filter;
        filter._filterEquipType = c.equip;
        filter._filterItemType = c.type;
        filter._filterItemGrade = c.grade;
        filter._filterItemName = c.name;
        EXPECT_EQ(filter.Matches(Make(r)), c.expected) << c.what;
    }
}

// Builds the record by hand, so the reader is checked against a layout that does not come from its
// own code. The fields take 4 + 2 + 2 + 1 + 4 + 8 = 21 bytes and follow each other without
// padding.
std::vector<std::uint8_t> Record(std::int32_t id, std::int16_t count, std::int16_t durability,
                                 std::uint8_t flag, std::int32_t expire, std::uint64_t serial) {
    std::vector<std::uint8_t> out;
    // Writes the lowest byte first. The signed values are cast to unsigned of the same width
    // beforehand, which keeps their bits: a count of -2 goes out as FE FF.
    auto put = [&](std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    };
    put(static_cast<std::uint32_t>(id), 4);
    put(static_cast<std::uint16_t>(count), 2);
    put(static_cast<std::uint16_t>(durability), 2);
    put(flag, 1);
    put(static_cast<std::uint32_t>(expire), 4);
    put(serial, 8);
    return out;
}

TEST(UserItemRecord, ReadsTwentyOneBytesAndStopsThere) {
    auto bytes = Record(120110007, -2, 900, 3, 1700000000, 0x0102030405060708ull);
    // Fatal on purpose, since with another record size the checks below would say nothing about
    // the reader.
    ASSERT_EQ(bytes.size(), game::UserItemData::kWireSize);
    // One byte too many, which the reader must leave alone; it is the single byte still remaining
    // at the end.
    bytes.push_back(0xEE);
    vnet::PacketReader reader(bytes, false);
    game::UserItemData item(4);
    item.ReadFrom(reader);
    // The slot is not part of the record: it comes from the constructor and has to survive the
    // read.
    EXPECT_EQ(item.SlotIndex, 4);
    EXPECT_EQ(item.ItemID, 120110007);
    EXPECT_EQ(item.Count, -2) << "the count is sign-extended";
    EXPECT_EQ(item.Durability, 900);
    EXPECT_EQ(item.Flag, 3);
    EXPECT_EQ(item.iExpireTime, 1700000000);
    EXPECT_EQ(item.iSerial, 0x0102030405060708ull);
    EXPECT_EQ(reader.Remaining(), 1u);
}

TEST(UserItemRecord, CutShortRecordReadsZerosForMissingFields) {
    // The id ends at byte 4, the count at 6 and the durability at 8, so those lengths cut cleanly
    // between fields. At 20 bytes just the last byte of the serial is missing. The 99 sits in the
    // serial's first byte, so a partial read would still return 99; the expected 0 shows that an
    // incomplete field is dropped whole.
    struct Case {
        std::size_t keep;
        std::int32_t id;
        std::int32_t count;
        std::int16_t durability;
        std::uint64_t serial;
    } cases[] = {
        {0, 0, 0, 0, 0}, {4, 7, 0, 0, 0}, {6, 7, 5, 0, 0}, {8, 7, 5, 6, 0}, {20, 7, 5, 6, 0},
    };
    for (const auto& c : cases) {
        auto bytes = Record(7, 5, 6, 1, 2, 99);
        bytes.resize(c.keep);
        vnet::PacketReader reader(bytes, false);
        game::UserItemData item(0);
        // Filled in beforehand so that the empty record proves something: the read must overwrite
        // the old id with 0, not leave it standing.
        item.ItemID = 123;
        item.ReadFrom(reader);
        EXPECT_EQ(item.ItemID, c.id) << c.keep << " bytes";
        EXPECT_EQ(item.Count, c.count) << c.keep << " bytes";
        EXPECT_EQ(item.Durability, c.durability) << c.keep << " bytes";
        EXPECT_EQ(item.iSerial, c.serial) << c.keep << " bytes";
    }
}

TEST(ItemExport, BaseRowsFromTheExportedText) {
    // The columns start out as "0", so the test names just those it needs. They are joined by
    // underscores below, which means that no value may contain one.
    std::vector<std::string> columns(37, "0");
    columns[0] = "120110000";
    columns[1] = "1";
    columns[2] = "Sword";
    columns[3] = "Desc";
    columns[6] = "11201010";
    columns[7] = "iconsword";
    columns[10] = "21";
    columns[23] = "1";
    columns[25] = "25";
    columns[36] = "2";
    // Column 15 feeds Attack. Text that is not a number does not reject the row; the field becomes
    // -1 and the rest is still read.
    columns[15] = "x";
    std::string line;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        line += (i ? "_" : "") + columns[i];
    }
    // Three columns are too few for a row. The line is skipped without disturbing the one after
    // it, and the closing line break adds no empty row, so one row is left.
    std::string shortLine = "1_2_3";
    auto rows = game::ItemsController::ExportItemOrgFrom(shortLine + "\n" + line + "\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].ItemID, 120110000);
    EXPECT_EQ(rows[0].Name, "Sword");
    EXPECT_EQ(rows[0].IconID, "iconsword");
    EXPECT_EQ(rows[0].Kind, 21);
    EXPECT_TRUE(rows[0].IsCountable);
    // Column 25 holds 25 and comes out as 2, with the fraction lost before the value becomes a
    // float.
    EXPECT_FLOAT_EQ(rows[0].Weight, 2.0f) << "the weight is divided in integers";
    EXPECT_EQ(rows[0].UpgradeType, 2);
    EXPECT_EQ(rows[0].Attack, -1) << "a column that is not a number reads as -1";
}

}  // namespace
