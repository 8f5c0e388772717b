/*
 * Composes an item's values once, in the constructor, from a base row and an extension row, and
 * answers questions about kind, grade, price and model from them. Most values are copies, so later
 * changes to the rows don't reach them; the sell price and the potion test read the shared base
 * row at call time instead. The premium state comes from one callback shared by the whole process,
 * and model objects are looked up in ItemsController's current models.
 */
#include "core/items/ItemData.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "core/items/ItemsController.h"
#include "core/items/TextReplace.h"

namespace game {

using items_text::ReplaceAll;

namespace {

// A function-local static is built on first use, so the source can be installed during static
// initialisation in any order.
std::function<bool()>& PremiumSource() {
    static std::function<bool()> source;
    return source;
}

// Icon and model names of one character mean "use the base item's".
const std::string& Override(const std::string& ext, const std::string& base) {
    return ext.size() > 1 ? ext : base;
}

// Table values come from downloaded files; a sum past the int32 range is held at its end.
std::int32_t Sum(std::int32_t a, std::int32_t b) {
    // Added in 64 bits because signed 32-bit overflow is undefined; 2147483647 + 1 comes back as
    // 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// IsWeapon spans kinds 10 to 89, so shields (60 to 69) get the level suffix too.
bool IsUpgradeLevelSuffixKind(const ItemData& item) {
    return item.IsArmor() || item.IsAccessory() || item.IsWeapon();
}

}  // namespace

// Neither row may be null, as both are dereferenced at once. Inside the class ItemBase and ItemExt
// name the members, so the types have to be written with game::.
ItemData::ItemData(std::shared_ptr<game::ItemBase> base, std::shared_ptr<game::ItemExt> ext)
    : ItemBase(std::move(base)), ItemExt(std::move(ext)) {
    const auto& b = *ItemBase;
    const auto& e = *ItemExt;
    // Base id 110110000 with extension id 5 gives 110110005. The base row's own ExtID takes no
    // part here: it selects the extension group.
    ID = Sum(b.ItemID, e.ExtID);
    Description = ConvertColorTags(b.Description);
    ModelID = Override(e.ModelID, b.ModelID);
    ItemType = e.ItemType;
    Attack = Sum(b.Attack, e.Damage);
    Defence = Sum(b.Defance, e.AC);
    Kind = b.Kind;
    // The grade is taken from the base row's UpgradeType, while UpgradeType below holds the
    // extension's ItemType.
    ItemGrade = b.UpgradeType;
    EquipSlot = b.EquipSlot;
    Weight = b.Weight;
    Range = b.Range;
    // Summed in 64 bits so it can't overflow before the conversion; a float holds whole numbers
    // exactly only up to 16777216.
    Duration = static_cast<float>(static_cast<std::int64_t>(b.Duration) + e.Duration);
    IsCountable = b.IsCountable;
    ReqClass = b.ReqClass;
    ReqMinLevel = b.ReqMinLevel;
    ReqMaxLevel = b.ReqMaxLevel;
    ReqStr = Sum(b.ReqStr, e.ReqStr);
    ReqHp = Sum(b.ReqHp, e.ReqHp);
    ReqDex = Sum(b.ReqDex, e.ReqDex);
    ReqMp = Sum(b.ReqMp, e.ReqMp);
    ReqIntel = Sum(b.ReqIntel, e.ReqIntel);
    UpgradeType = e.ItemType;
    DefenseRateDagger = e.DefenseRateDagger;
    DefenseRateSword = e.DefenseRateSword;
    DefenseRateClub = e.DefenseRateClub;
    DefenseRateAxe = e.DefenseRateAxe;
    DefenseRateSpear = e.DefenseRateSpear;
    DefenseRateArrow = e.DefenseRateArrow;
    DamageFire = e.DamageFire;
    DamageIce = e.DamageIce;
    DamageLightning = e.DamageLightning;
    DamagePoison = e.DamagePoison;
    StillHP = e.StillHP;
    StillMP = e.StillMP;
    BonusStr = e.BonusStr;
    BonusHp = e.BonusHp;
    BonusDex = e.BonusDex;
    BonusMp = e.BonusMp;
    BonusIntel = e.BonusIntel;
    BonusHealth = e.BonusHealth;
    BonusMana = e.BonusMana;
    FireResist = e.FireResist;
    IceResist = e.IceResist;
    LightningResist = e.LightningResist;
    PoisonResist = e.PoisonResist;
    NeedUnsealItemCount = e.NeedUnsealItemCount;

    // The name needs the kind tests above, so it comes last.
    const bool ownName = e.BaseItemID != 0;
    // Type 12 takes the extension's name whatever BaseItemID says; the other branches do so only
    // when BaseItemID is not 0.
    if (ItemType == 12) {
        Name = e.strName;
    } else if (ItemType == 11) {
        Name = ownName ? e.strName : fmt::format("{}(+{})", b.Name, e.RebirthItemGrade);
    } else if (IsUpgradeLevelSuffixKind(*this)) {
        // The level is the last digit of the extension id: a base named "Sword" with ExtID 18
        // becomes "Sword(+8)".
        Name = ownName ? e.strName : fmt::format("{}(+{})", b.Name, e.ExtID % 10);
    } else {
        Name = ownName ? e.strName : b.Name;
    }
}

bool ItemData::IsWeapon() const {
    return (Kind >= 10 && Kind <= 89) || (Kind >= 110 && Kind <= 119) || (Kind >= 180 && Kind <= 189);
}

bool ItemData::IsAccessory() const {
    return Kind >= 91 && Kind <= 94;
}

bool ItemData::IsUpgradeExtra() const {
    return ID == 700002000 || ID == 810670000 || ID == 700009000 || ID == 379258000;
}

bool ItemData::IsUpgradeable() const {
    return ItemType == 4 || ItemType == 5 || ItemType == 11 || ItemType == 12;
}

bool ItemData::IsPotion() const {
    return ItemBase->SkillID >= 490010 && ItemBase->SkillID <= 490020;
}

// Types 4, 11 and 12 are high whatever their grade. For the others, an id ending in 7, 8 or 9
// lifts grade 1 to 2, and grades 2, 5 and 7 to 3. With a lower last digit 5 and 7 count as 2, so
// an id ending in 3 with grade 5 is middle.
std::int32_t ItemData::GetGradeClass() const {
    if (ItemType == 4 || ItemType == 11 || ItemType == 12) {
        return 3;
    }
    const std::int32_t g = ItemGrade;
    const bool gradeStep = g == 1 || g == 2 || g == 5 || g == 7;
    if (ID % 10 >= 7 && gradeStep) {
        return g == 1 ? 2 : 3;
    }
    if (g == 5 || g == 7) {
        return 2;
    }
    return g;
}

std::string ItemData::GetGradeClassText() const {
    switch (GetGradeClass()) {
        case 1:
            return "Item Grade : Low Class";
        case 2:
        case 5:
        case 7:
            return "Item Grade : Middle Class";
        case 3:
        case 33:
        case 35:
            return "Item Grade : High Class";
        default:
            return "";
    }
}

std::string ItemData::GetWeaponTypeText() const {
    if (Kind >= 10 && Kind <= 19)
        return "Dagger";
    if (Kind >= 20 && Kind <= 29)
        return "Sword";
    if (Kind >= 30 && Kind <= 39)
        return "Axe";
    if ((Kind >= 40 && Kind <= 49) || (Kind >= 180 && Kind <= 189))
        return "Club";
    if (Kind >= 50 && Kind <= 59)
        return "Spear";
    if (Kind >= 60 && Kind <= 69)
        return "Shield";
    // Wider than IsBow and IsLongBow, which accept only 70 and 71.
    if (Kind >= 70 && Kind <= 89)
        return "Bow";
    if (Kind >= 110 && Kind <= 119)
        return "Staff";
    return "";
}

std::int32_t ItemData::GetSellPrice() const {
    return GetSellPrice(HasPremium());
}

// The base row's SellPrice is a code that picks the rule, not an amount. With a BuyPrice of 6000,
// code 147 pays 3000, code 2 pays 1500, and code 0 pays 1500 with premium or 1000 without; other
// codes pay the full 6000. Integer division drops the remainder.
std::int32_t ItemData::GetSellPrice(bool hasPremium) const {
    const std::int32_t b = ItemBase->BuyPrice;
    switch (ItemBase->SellPrice) {
        case 147:
            return b / 2;
        case 2:
            return b / 4;
        case 0:
            return hasPremium ? b / 4 : b / 6;
        default:
            return b;
    }
}

std::string ItemData::GetRaceModelName(std::int32_t nation, std::int32_t race) const {
    if (ModelID.size() <= 7) {
        return "";
    }
    std::int32_t r = race;
    // Races up to 9 of nation 2 move up by 10, so race 3 becomes 13; in nation 1 it stays 3 and is
    // written "03".
    if (nation == 2 && race <= 9) {
        r = race + 10;
    }
    std::string name = ModelID;
    ReplaceAll(name, "{raceID}", fmt::format("{:02d}", r));
    return name;
}

ItemModelPtr ItemData::GetModelObject(std::int32_t nation, std::int32_t race) const {
    const std::string name = GetRaceModelName(nation, race);
    if (name.empty()) {
        return nullptr;
    }
    // Without a controller the map is empty, so the lookup ends in null rather than failing.
    const auto& models = ItemsController::ItemModels();
    auto it = models.find(name);
    return it == models.end() ? nullptr : it->second;
}

// Only the first eight characters count, cut as 1, 4, 2 and 1: "12345678" gives "1_2345_67_8". For
// armor the four-character part is a number to which race is added, and 10 more for nation 2, so
// race 2 of nation 2 gives "1_2357_67_8". Converting back to text drops leading zeros.
std::string ItemData::GetModelName(std::int32_t nation, std::int32_t race) const {
    // Shorter ids would be read past their end.
    if (ModelID.size() < 8) {
        return "";
    }
    const std::string c0 = ModelID.substr(0, 1);
    std::string d = ModelID.substr(1, 4);
    const std::string e = ModelID.substr(5, 2);
    const std::string c7 = ModelID.substr(7, 1);
    if (IsArmor()) {
        std::int32_t number = -1;
        // from_chars stops quietly at the first non-digit, so the end pointer is checked as well;
        // a part that isn't wholly a number counts as -1 before race is added.
        auto [end, ec] = std::from_chars(d.data(), d.data() + d.size(), number);
        if (ec != std::errc() || end != d.data() + d.size()) {
            number = -1;
        }
        number += race;
        if (nation == 2) {
            number += 10;
        }
        d = std::to_string(number);
    }
    return fmt::format("{}_{}_{}_{}", c0, d, e, c7);
}

void ItemData::SetPremiumSource(std::function<bool()> source) {
    PremiumSource() = std::move(source);
}

bool ItemData::HasPremium() {
    const auto& source = PremiumSource();
    // Calling an empty std::function throws, so an uninstalled source is tested for first.
    return source ? source() : false;
}

// 110110005 splits into extension 5 and base 110110000. From 1000000001 up the extension part is
// 1000 larger: 1000000005 gives 1005, which leaves base 999999000.
std::int32_t ItemData::ExtensionPart(std::int32_t id) {
    return id < 1000000001 ? id % 1000 : id % 1000 + 1000;
}

// "<font color=@red@>" becomes "<color=red>"; the first replacement handles the opening and the
// second the "@" before the bracket.
std::string ItemData::ConvertColorTags(std::string text) {
    ReplaceAll(text, "<font color=@", "<color=");
    ReplaceAll(text, "@>", ">");
    return text;
}

}  // namespace game
