// The world effects units spawn (hit sparks, death puffs, the level-up glow,
// sleep and companion marks), as template names: an effect is a fresh copy
// of its template, placed by the caller and destroyed by a timer.
#pragma once

#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "world/looks/UnitFXTransformBehaviour.h"

namespace game {

struct UnitEffects {
    static constexpr float kHitSeconds = 2.0f;
    static constexpr const char* kMobDead = "fx_mob_dead";
    static constexpr const char* kPlayerDead = "fx_player_dead";
    static constexpr const char* kEnemyPlayerSpawn = "fx_enemy_player_spawn";
    static constexpr const char* kLevelUp = "fx_level_up";
    static constexpr const char* kNpcSleep = "fx_npc_sleep";
    static constexpr const char* kNpcHit = "fx_npc_hit";
    static constexpr const char* kGenie = "fx_genie";
    static constexpr const char* kChickenCompleted = "fx_chicken_completed";

    // The hit effect of a weapon's element.
    static std::string WeaponHit(WeaponFXType type);
    // A copy of the effect under `parent` (null: a root of the scene), or null
    // when no such template is registered (the effects are content; a build
    // without them still plays).
    static engine::GameObject* Spawn(std::string_view effect, engine::GameObject* parent);
    // Registers the stand-in templates of every effect above (small shapes).
    static void RegisterTemplates();
    // Registers one stand-in: a sphere of that colour and size.
    static void RegisterShape(const std::string& name, engine::Color color, float size);
};

}  // namespace game
