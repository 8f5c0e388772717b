// What the local player asks of the subsystems above it: skill use and casting, the auto-hunt
// companion, the anti-macro prompt, the inventory list, the HUD (state bar, skill bar, task bar,
// in-game root) and the party. Each slot is installed by the owning controller when it starts and
// cleared when it stops; an empty slot means the feature is not there, and the local player
// carries on without it (no cast runs, no companion, nobody in the party).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/items/UserItemData.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace game {

class PlayerBase;
class UnitBase;

// The skill a ranged weapon shoots as its basic attack (scene data of the local player).
struct ArcherySkill {
    int32_t SkillID = 0;
    float Range = 20.0f;
    float ReCastTime = 1.0f;
    float CastTime = 0.0f;
};

struct LocalPlayerServices {
    // Skills.
    static inline std::function<bool()> IsCasting;
    static inline std::function<void(bool notifyServer)> CancelIfCasting;
    static inline std::function<bool(const ArcherySkill&)> IsCoolingDown;
    static inline std::function<void(const ArcherySkill&, UnitBase& target)> UseSkill;
    // Switches the toggle state of a skill's cooldown off (the death of the local player).
    static inline std::function<void(int32_t skillId)> SwitchOffToggle;
    // The pointer is over the skill bar's area.
    static inline std::function<bool()> SkillBarAreaActive;
    // Clears the skill bar of skills that are no longer available.
    static inline std::function<void()> RemoveAllSkillIfNotAvailable;

    // The auto-hunt companion (its running flag is GameController::Links.companionRunning).
    static inline std::function<engine::Vector3()> GenieStartPosition;
    // Moves the hunting area (a teleport of the local player takes it along).
    static inline std::function<void(engine::Vector3)> SetGenieStartPosition;
    static inline std::function<float()> GenieAttackRange;
    static inline std::function<bool()> AttackToPartyLeaderTarget;
    static inline std::function<float()> PartyLeaderSelectedTargetTime;
    static inline std::function<void(float)> SetPartyLeaderSelectedTargetTime;
    static inline std::function<void(int16_t seconds)> UpdateGenieTime;

    // The anti-macro prompt is up.
    static inline std::function<bool()> RobotActive;

    // The inventory's owned-item list is replaced by the local player's info.
    static inline std::function<void(std::vector<UserItemData>)> SetUserItems;
    static inline std::function<void()> UpdateMagicBagTimer;

    // HUD.
    static inline std::function<void(bool)> ChangedExpLock;
    static inline std::function<void()> Town;
    // The local player sat down or stood up (the task bar's sit toggle follows).
    static inline std::function<void(bool seated)> SitStateChanged;
    // Where the respawn prompt hangs (the in-game root's corner for it).
    static inline std::function<engine::GameObject*()> DeadMessageBoxParent;
    // Attaches the name plate to the local player; called once per local player.
    static inline std::function<void(UnitBase&)> AttachNamePlate;

    // The plate pool's switches (the settings window sets them) and the friends list.
    static inline bool HideNamePlates = false;
    static inline bool HideFriendsNamePlates = false;
    static inline std::function<bool(const std::string& name)> IsFriend;

    // Party.
    static inline std::function<std::vector<PlayerBase*>()> GetPartyPlayerList;
    static inline std::function<UnitBase*()> GetPartyLeaderTarget;
    static inline std::function<bool()> PartyLeaderIsDead;
    static inline std::function<void(int32_t teamId)> TeamIDChanged;

    static void Clear() {
        IsCasting = nullptr;
        CancelIfCasting = nullptr;
        IsCoolingDown = nullptr;
        UseSkill = nullptr;
        SwitchOffToggle = nullptr;
        SkillBarAreaActive = nullptr;
        RemoveAllSkillIfNotAvailable = nullptr;
        GenieStartPosition = nullptr;
        SetGenieStartPosition = nullptr;
        GenieAttackRange = nullptr;
        AttackToPartyLeaderTarget = nullptr;
        PartyLeaderSelectedTargetTime = nullptr;
        SetPartyLeaderSelectedTargetTime = nullptr;
        UpdateGenieTime = nullptr;
        RobotActive = nullptr;
        SetUserItems = nullptr;
        UpdateMagicBagTimer = nullptr;
        ChangedExpLock = nullptr;
        Town = nullptr;
        SitStateChanged = nullptr;
        DeadMessageBoxParent = nullptr;
        AttachNamePlate = nullptr;
        IsFriend = nullptr;
        GetPartyPlayerList = nullptr;
        GetPartyLeaderTarget = nullptr;
        PartyLeaderIsDead = nullptr;
        TeamIDChanged = nullptr;
    }
};

}  // namespace game
