// A player unit: class and nation, equipment, clan, team, target and the
// costume visibility the packet handlers switch.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "world/support/PacketInbox.h"
#include "world/units/UnitBase.h"

namespace game {

// The selection marker under a player.
struct PlayerTargetSelectBehaviour {
    bool shown = false;
    void ChangeSelectTarget(bool on) { shown = on; }
};

// The armour visuals of a player.
struct ArmorVisuals {
    bool HideCospreArmorPlayer = false;
    bool HideCospreHelmetPlayer = false;
    int visibilityUpdates = 0;
    float armorAlpha = 1.0f;

    void UpdateVisiblityArmors() { ++visibilityUpdates; }
    void SetAllArmorAlpha(float alpha) { armorAlpha = alpha; }
};

class PlayerBase : public UnitBase {
public:
    uint8_t bNation = 0;
    uint8_t bRace = 0;
    uint8_t bClass = 0;
    vnet::BYTE& bLevel = stats.bLevel;
    std::map<int, int> EquippedItems;
    int32_t ClanID = 0;
    std::string ClanName;
    int32_t TeamID = 0;
    std::optional<PlayerTargetSelectBehaviour> PlayerTargetObject;
    ArmorVisuals UnitArmorBehaviour;
    engine::Handle<UnitBase> selectedTarget;
    int basicAttacks = 0;
    int teamChanges = 0;

    bool IsPlayer() const override { return true; }
    bool IsMainPlayer() const { return isMainPlayer(); }

    void SetSelectedTarget(UnitBase* target) { selectedTarget = engine::Handle<UnitBase>(target); }
    void BasicAttackReceived() { ++basicAttacks; }
    virtual void OnTeamIDChanged() { ++teamChanges; }

    // USER_STEALTH_STATE and LEVEL_FX, kept until the effects exist.
    static PacketInbox& StealthStates() {
        static PacketInbox inbox;
        return inbox;
    }
    static PacketInbox& LevelUpEffects() {
        static PacketInbox inbox;
        return inbox;
    }
    static void RecievedStealthState(vnet::PacketReader& reader) { StealthStates().Keep(reader); }
    static void ReceivedLevelUPFX(vnet::PacketReader& reader) { LevelUpEffects().Keep(reader); }
};

}  // namespace game
