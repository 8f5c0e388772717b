// The composed item: a base row plus one extension row, with every value the
// item panels, tooltips, visuals and prices read. Made by ItemsController.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/items/ItemBase.h"
#include "core/items/ItemExt.h"
#include "core/items/SetItem.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Sprite.h"

namespace game {

// A model object of an item pack: the template of the equipment model.
using ItemModelPtr = std::shared_ptr<engine::TemplateAsset>;

class ItemData {
public:
    static constexpr std::int32_t WEAPON_DAGGER = 1;
    static constexpr std::int32_t WEAPON_SWORD = 2;
    static constexpr std::int32_t WEAPON_2H_SWORD = 22;
    static constexpr std::int32_t WEAPON_AXE = 3;
    static constexpr std::int32_t WEAPON_2H_AXE = 32;
    static constexpr std::int32_t WEAPON_MACE = 4;
    static constexpr std::int32_t WEAPON_2H_MACE = 42;
    static constexpr std::int32_t WEAPON_SPEAR = 5;
    static constexpr std::int32_t WEAPON_2H_SPEAR = 52;
    static constexpr std::int32_t WEAPON_SHIELD = 6;
    static constexpr std::int32_t WEAPON_BOW = 7;
    static constexpr std::int32_t WEAPON_LONGBOW = 8;
    static constexpr std::int32_t WEAPON_LAUNCHER = 10;
    static constexpr std::int32_t WEAPON_STAFF = 11;
    static constexpr std::int32_t WEAPON_ARROW = 12;
    static constexpr std::int32_t WEAPON_JAVELIN = 13;
    static constexpr std::int32_t WEAPON_MACE2 = 18;
    static constexpr std::int32_t WEAPON_WORRIOR_AC = 21;
    static constexpr std::int32_t WEAPON_LOG_AC = 22;
    static constexpr std::int32_t WEAPON_WIZARD_AC = 23;
    static constexpr std::int32_t WEAPON_PRIEST_AC = 24;
    static constexpr std::int32_t WEAPON_PICKAXE = 61;
    static constexpr std::int32_t WEAPON_FISHING = 63;
    static constexpr std::int32_t KIND_PET = 151;
    static constexpr std::int32_t KIND_CYPHERRING = 160;
    static constexpr std::int32_t ACCESSORY_EARRING = 91;
    static constexpr std::int32_t ACCESSORY_NECKLACE = 92;
    static constexpr std::int32_t ACCESSORY_RING = 93;
    static constexpr std::int32_t ACCESSORY_BELT = 94;
    static constexpr std::int32_t ITEM_KIND_COSPRE = 252;

    // Composes the derived values from the pair; icon, frame art and set bonuses
    // are attached by the item tables.
    ItemData(std::shared_ptr<game::ItemBase> base, std::shared_ptr<game::ItemExt> ext);

    std::shared_ptr<SET_ITEM> SetItemData;
    // Shared with the tables, so a price update shows at once.
    std::shared_ptr<game::ItemBase> ItemBase;
    std::shared_ptr<game::ItemExt> ItemExt;
    std::int32_t ID = 0;
    std::string Name;
    std::string Description;
    engine::ui::SpritePtr Icon;
    engine::ui::SpritePtr Frame;
    engine::ui::SpritePtr BG;
    std::string ModelID;
    std::int32_t ItemType = 0;
    std::int32_t Attack = 0;
    std::int32_t Defence = 0;
    std::int32_t Kind = 0;
    std::int32_t ItemGrade = 0;
    std::int32_t EquipSlot = 0;
    float Weight = 0.0f;
    float Range = 0.0f;
    float Duration = 0.0f;
    bool IsCountable = false;
    std::int32_t ReqClass = 0;
    std::int32_t ReqMinLevel = 0;
    std::int32_t ReqMaxLevel = 0;
    std::int32_t ReqStr = 0;
    std::int32_t ReqHp = 0;
    std::int32_t ReqDex = 0;
    std::int32_t ReqMp = 0;
    std::int32_t ReqIntel = 0;
    std::int32_t UpgradeType = 0;
    std::int32_t DefenseRateDagger = 0;
    std::int32_t DefenseRateSword = 0;
    std::int32_t DefenseRateClub = 0;
    std::int32_t DefenseRateAxe = 0;
    std::int32_t DefenseRateSpear = 0;
    std::int32_t DefenseRateArrow = 0;
    std::int32_t DamageFire = 0;
    std::int32_t DamageIce = 0;
    std::int32_t DamageLightning = 0;
    std::int32_t DamagePoison = 0;
    std::int32_t StillHP = 0;
    std::int32_t StillMP = 0;
    std::int32_t BonusStr = 0;
    std::int32_t BonusHp = 0;
    std::int32_t BonusDex = 0;
    std::int32_t BonusMp = 0;
    std::int32_t BonusIntel = 0;
    std::int32_t BonusHealth = 0;
    std::int32_t BonusMana = 0;
    std::int32_t FireResist = 0;
    std::int32_t IceResist = 0;
    std::int32_t LightningResist = 0;
    std::int32_t PoisonResist = 0;
    std::int32_t NeedUnsealItemCount = 0;

    std::int32_t RebirthItemGrade() const { return ItemExt->RebirthItemGrade; }

    bool IsWeapon() const;
    bool IsAccessory() const;
    bool IsArmor() const { return Kind >= 210 && Kind <= 240; }
    bool IsDagger() const { return Kind >= 10 && Kind <= 19; }
    bool IsSword() const { return Kind >= 20 && Kind <= 29; }
    bool IsTwoHandSword() const { return Kind == 22; }
    bool IsAxe() const { return Kind >= 30 && Kind <= 39; }
    bool IsTwoHandAxe() const { return Kind == 32; }
    bool IsClub() const { return (Kind >= 40 && Kind <= 49) || (Kind >= 180 && Kind <= 189); }
    bool IsTwoHandClub() const { return (Kind >= 180 && Kind <= 189) || Kind == 42; }
    bool IsSpear() const { return Kind >= 50 && Kind <= 59; }
    bool IsTwoHandSpear() const { return Kind == 52; }
    bool IsShield() const { return Kind >= 60 && Kind <= 69; }
    bool IsBow() const { return Kind == 70; }
    bool IsLongBow() const { return Kind == 71; }
    bool IsUpgradeScroll() const { return Kind == 98 && (EquipSlot == 15 || EquipSlot == 17); }
    bool IsAccessoryScroll() const { return ID == 379159000; }
    bool IsExtraScroll() const { return ID == 700009000; }
    bool IsUpgradeExtra() const;
    bool IsUpgradeable() const;
    bool IsRebirth() const { return ItemType == 11 || ItemType == 12; }
    bool IsUnique() const { return ItemType == 4 || ItemType == 33; }
    bool IsRebirthUnique() const { return ItemType == 35 || ItemType == 12; }
    bool IsPotion() const;

    // 1 low, 2 middle, 3 high; other grades come back as they are.
    std::int32_t GetGradeClass() const;
    bool IsLowClass() const { return GetGradeClass() == 1; }
    bool IsMiddleClass() const { return GetGradeClass() == 2; }
    bool IsHighClass() const { return GetGradeClass() == 3; }
    std::string GetGradeClassText() const;
    std::string GetWeaponTypeText() const;

    // What an NPC pays for the item; the premium state comes from PremiumSource.
    std::int32_t GetSellPrice() const;
    std::int32_t GetSellPrice(bool hasPremium) const;

    // The equipment model for a nation and race from the item tables' models, or none.
    ItemModelPtr GetModelObject(std::int32_t nation, std::int32_t race) const;
    // The model name the equipment visuals look up; "" when ModelID is shorter
    // than the eight characters the name is built from.
    std::string GetModelName(std::int32_t nation, std::int32_t race) const;
    // The name GetModelObject looks up, or "" when the item has no race model.
    std::string GetRaceModelName(std::int32_t nation, std::int32_t race) const;

    // Whether the local player has premium (the premium panel installs it; false without one).
    static void SetPremiumSource(std::function<bool()> source);
    static bool HasPremium();

    // The split of a full id into its base and extension parts.
    static std::int32_t ExtensionPart(std::int32_t id);
    static std::int32_t BasePart(std::int32_t id) { return id - ExtensionPart(id); }

    // The table's colour tags in the UI's rich-text form.
    static std::string ConvertColorTags(std::string text);
};

using ItemDataPtr = std::shared_ptr<ItemData>;

}  // namespace game
