/*
 * Composes the tooltip's content as plain data from an item record and the player looking at it.
 * Compose is the way in: it takes the background index and the name from their own functions, adds
 * the stat, requirement and set lines, and then builds the description. CanClassUse and the
 * viewer's stats decide between white and red. Nothing is kept between calls, and the item is only
 * read. ExpiryText stands apart, for the caller to add as an extra line.
 */
#include "items/tooltip/ItemTooltipText.h"

#include <fmt/format.h>

#include "account/character/seal/UICharacterSealController.h"
#include "core/ui/UIExtensions.h"
#include "core/utils/FormatUtility.h"
#include "items/tooltip/ItemTypeColors.h"

namespace game {

namespace {

const engine::Color kRed{1.f, 0.f, 0.f, 1.f};
const engine::Color kGreen{0.f, 1.f, 0.f, 1.f};

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty: an empty string matches everywhere and the loop would
// not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Colours the first occurrence of `word` in the text.
void Highlight(std::string& text, const std::string& word, const engine::Color& color) {
    if (const std::size_t at = text.find(word); at != std::string::npos) {
        text.replace(at, word.size(), UIExtensions::Colorize(word, color));
    }
}

// Both ends count as store kinds. Compose gives these items a fixed type line and leaves out their
// stats and requirements.
bool IsStoreKind(const ItemData& item) {
    return item.Kind >= 250 && item.Kind <= 255;
}

}  // namespace

std::string ItemTooltipText::GetClassName(std::int32_t bClass) {
    // The base and master classes have names; the numbers between them have none.
    const bool named = (bClass >= 1 && bClass <= 4) || (bClass >= 6 && bClass <= 12 && bClass % 2 == 0);
    return named ? UICharacterSealController::GetClassTitle(bClass) : std::string();
}

// Codes below 5 must equal the viewer's class, at whatever level. The even codes 6 to 12 need
// level 60 and the base class of half the distance from 4: code 8 gives (8 - 4) / 2 = 2, so a
// class 2 viewer may use it at level 60 but not at 59.
bool ItemTooltipText::CanClassUse(std::int32_t reqClass, const TooltipViewer& viewer) {
    if (reqClass < 5) {
        return reqClass == viewer.bClass;
    }
    if (viewer.level < 60 || reqClass < 6 || reqClass > 12) {
        return false;
    }
    switch (reqClass) {
        case 6:
            return viewer.bClass == 1;
        case 8:
            return viewer.bClass == 2;
        case 10:
            return viewer.bClass == 3;
        case 12:
            return viewer.bClass == 4;
        default:
            return false;
    }
}

// The first rule that matches wins, so the order matters: an item of kind 252 with type 4 gets 5
// and never reaches the type check that would give 3.
std::int32_t ItemTooltipText::BackgroundIndex(const ItemData& item) {
    if ((item.Kind >= 91 && item.Kind <= 94) || item.Kind == 252 || item.Kind == 255) {
        return 5;
    }
    if ((item.Kind == 98 && (item.EquipSlot == 15 || item.EquipSlot == 17)) || item.ID == 379159000) {
        return 4;
    }
    if (item.ItemType == 4 || item.ItemType == 12 || item.ItemType == 33 || item.ItemType == 35) {
        return 3;
    }
    // Grade class 3 gives picture 2, grade class 2 gives picture 1, and the rest share picture 0.
    const std::int32_t upgradeClass = item.GetGradeClass();
    if (upgradeClass == 3) {
        return 2;
    }
    return upgradeClass == 2 ? 1 : 0;
}

std::string ItemTooltipText::ItemName(const ItemData& item, const std::string& viewerName) {
    std::string name = item.Name;
    // The viewer's name goes in before the type colour is applied, so its yellow lies inside the
    // colour of the whole name.
    ReplaceAll(name, "<selfname>", " [" + UIExtensions::Colorize(viewerName, engine::Color::yellow()) + "] ");
    name = ItemTypeColors::Name(item.ItemType, name);
    // The longer phrase is tested first because it contains the shorter one; the other way round
    // "Holy Titan" would get only its second word coloured, in yellow. At most one phrase is
    // highlighted per name.
    if (name.find("Holy Titan") != std::string::npos) {
        Highlight(name, "Holy Titan", kRed);
    } else if (name.find("Titan") != std::string::npos) {
        Highlight(name, "Titan", engine::Color::yellow());
    } else if (name.find("Full Guard") != std::string::npos) {
        Highlight(name, "Full Guard", kGreen);
    }
    return name;
}

std::string ItemTooltipText::ExpiryText(std::int32_t seconds) {
    const DateTime t = FormatUtility::FromUnixTime(seconds);
    // Hours 0 and 12 both become 12, and 15 becomes 3.
    const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    return fmt::format("{:02}.{:02}.{:02} {:02}:{:02}", t.day, t.month, t.year % 100, hour12, t.minute);
}

// The order of the pushes is the order on screen. It also decides what is lost when there is no
// room, since the tooltip controller has a fixed number of text lines and drops the last ones.
ItemTooltipText ItemTooltipText::Compose(const ItemData& item, const TooltipViewer& viewer,
                                         const TooltipColors& colors) {
    ItemTooltipText out;
    out.backgroundIndex = BackgroundIndex(item);
    out.name = ItemName(item, viewer.name);
    out.typeLine = IsStoreKind(item) ? UIExtensions::Colorize("Store Item", engine::Color::yellow())
                                     : ItemTypeColors::TypeName(item.ItemType);

    // Zero means the item lacks the stat and gives no line, while a negative value is printed. The
    // format arrives as a parameter, so fmt cannot check it at compile time and needs the runtime
    // wrapper; a bad placeholder would throw when the line is built.
    auto add = [&out](std::int32_t value, const char* format, const engine::Color& color) {
        if (value != 0) {
            out.lines.push_back({fmt::format(fmt::runtime(format), value), color});
        }
    };
    if (!IsStoreKind(item)) {
        const engine::Color white = engine::Color::white();
        add(item.Attack, "Attack Power : {0}", white);
        add(item.Defence, "Defense Ability : {0}", white);
        add(item.BonusStr, "Strenght Bonus : {0}", colors.stats);
        add(item.BonusHp, "Health Bonus : {0}", colors.stats);
        add(item.BonusDex, "Dexterity Bonus : {0}", colors.stats);
        add(item.BonusMp, "Magic Power Bonus : {0}", colors.stats);
        add(item.BonusIntel, "Intelligence Bonus : {0}", colors.stats);
        add(item.BonusHealth, "Bonus HP : {0}", colors.stats);
        add(item.BonusMana, "Bonus MP : {0}", colors.stats);
        add(item.DamageFire, "Flame Damage : {0}", colors.elementalDamages);
        add(item.DamageIce, "Ice Damage : {0}", colors.elementalDamages);
        add(item.DamageLightning, "Lightining Damage : {0}", colors.elementalDamages);
        add(item.DamagePoison, "Poison Damage : {0}", colors.elementalDamages);
        add(item.FireResist, "Flame Resistance : {0}", colors.resistAnti);
        add(item.IceResist, "Ice Resistance : {0}", colors.resistAnti);
        add(item.LightningResist, "Lightning Resistance : {0}", colors.resistAnti);
        add(item.PoisonResist, "Poison Resistance : {0}", colors.resistAnti);
        add(item.DefenseRateDagger, "(Dagger) Defence : {0}", colors.resistAnti);
        add(item.DefenseRateSword, "(Sword) Defence : {0}", colors.resistAnti);
        add(item.DefenseRateClub, "(Club) Defence : {0}", colors.resistAnti);
        add(item.DefenseRateAxe, "(Axe) Defence : {0}", colors.resistAnti);
        add(item.DefenseRateSpear, "(Spear) Defence : {0}", colors.resistAnti);
        add(item.DefenseRateArrow, "(Bow) Defence : {0}", colors.resistAnti);
        // The order must stay that of TooltipViewer::stats, because the loop uses one index for
        // both.
        const std::pair<std::int32_t, const char*> requirements[] = {
            {item.ReqStr, "Required Strenght : {0}"},       {item.ReqHp, "Required Health : {0}"},
            {item.ReqDex, "Required Dexterity : {0}"},      {item.ReqMp, "Required Magic Power : {0}"},
            {item.ReqIntel, "Required Intelligence : {0}"},
        };
        for (std::size_t i = 0; i < std::size(requirements); ++i) {
            const auto& [value, format] = requirements[i];
            // Requirements up to 39 are not mentioned. One of 40 is shown in red to a viewer with
            // 39 in that stat and in white to one with 40.
            if (value > 39) {
                add(value, format, viewer.stats[i] < value ? kRed : white);
            }
        }
    }
    // Stands outside the store check, so store items list their set bonuses too. An item without
    // set data has a null pointer and gets none of these lines.
    if (const SET_ITEM* set = item.SetItemData.get()) {
        // Unlike `add`, this drops negative values as well as zero.
        auto bonus = [&](std::int32_t value, const char* format) {
            if (value > 0) {
                out.lines.push_back({fmt::format(fmt::runtime(format), value), colors.stats});
            }
        };
        bonus(set->XPBonusPercent, "Costume option : EXP+{0}%");
        bonus(set->HPBonus, "Costume option : HP+{0}");
        bonus(set->ACBonus, "Costume option : Defense +{0}");
        bonus(set->APBonusPercent, "Costume option : Damage +{0}% increase (Melee Attacks and Skills)");
        // The line needs both a base class from 1 to 4, which GetClassName can name, and a
        // positive percentage.
        if (set->APBonusClassType >= 1 && set->APBonusClassType <= 4 && set->APBonusClassPercent > 0) {
            out.lines.push_back({fmt::format("Costume option : Damage to {0} +{1}% increase",
                                             GetClassName(set->APBonusClassType), set->APBonusClassPercent),
                                 colors.stats});
        }
        if (set->ACBonusClassType >= 1 && set->ACBonusClassType <= 4 && set->ACBonusClassPercent > 0) {
            out.lines.push_back({fmt::format("Costume option : Damage from {0} -{1}% decrease",
                                             GetClassName(set->ACBonusClassType), set->ACBonusClassPercent),
                                 colors.stats});
        }
        bonus(set->MonsterDamagePercent, "Costume option : Damage to Monster +{0}% increase");
        // The value counts in ten-thousandths: 250 / 10000 * 100 is shown as 2.50%. The
        // floating-point divisor keeps the fraction, which integer division would cut to 0.
        if (set->DropPercent > 0) {
            out.lines.push_back({fmt::format("Costume option : Drop Rate +{:.2f}% increase",
                                             set->DropPercent / 10000.0 * 100.0),
                                 colors.stats});
        }
        bonus(set->StrengthBonus, "Strength Bonus : {0}");
        bonus(set->StaminaBonus, "Health Bonus : {0}");
        bonus(set->DexterityBonus, "Dexterity Bonus : {0}");
        bonus(set->IntelBonus, "Intelligence Bonus : {0}");
        bonus(set->CharismaBonus, "Magic Power Bonus : {0}");
        bonus(set->MPBonus, "MP Bonus : +{0}");
        // Tested against zero rather than through `bonus`, so a negative value is shown here.
        if (set->NPBonus != 0) {
            out.lines.push_back({fmt::format("War Point Bonus     : {0}", set->NPBonus), colors.stats});
        }
        bonus(set->CoinBonusPercent, "Coins +{0}%");
    }

    std::string classLine;
    if (item.ReqClass >= 1 && item.ReqClass <= 12) {
        classLine =
            UIExtensions::Colorize("(" + GetClassName(item.ReqClass) + " Item)\n",
                                   CanClassUse(item.ReqClass, viewer) ? engine::Color::white() : kRed);
    }
    // The brackets and line breaks belong to the weapon line, so an item with no weapon type
    // leaves no empty brackets behind.
    const std::string weaponType = item.GetWeaponTypeText();
    const std::string weaponLine = weaponType.empty() ? std::string() : "\n(" + weaponType + ")\n";
    const std::string gradeLine = UIExtensions::Colorize(item.GetGradeClassText(), colors.elementalDamages);
    std::string description = item.Description;
    // A bar in the item's description stands for a line break. The replacement works on a copy, as
    // the item record is shared and const.
    ReplaceAll(description, "|", "\n");
    out.description = classLine + weaponLine + gradeLine + "\n" + description;
    return out;
}

}  // namespace game
