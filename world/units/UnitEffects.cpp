/*
 * Turns effect names into scene objects through the engine's template registry. RegisterTemplates
 * walks a table of names, colours and sizes and hands each row to RegisterShape, which stores a
 * builder under that name. Spawn later asks the registry for a copy, so it returns null for a name
 * that has not been registered yet. WeaponHit only picks a name and creates nothing.
 */
#include "world/units/UnitEffects.h"

#include <array>

#include "engine/Templates.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/Renderer.h"
#include "world/looks/MonsterFxBehaviour.h"

namespace game {

std::string UnitEffects::WeaponHit(WeaponFXType type) {
    static constexpr std::array<const char*, 5> kNames{"fx_hit", "fx_hit_fire", "fx_hit_ice",
                                                       "fx_hit_lightning", "fx_hit_poison"};
    // The enum's number is the index, so kNames has to follow the order of WeaponFXType. A number
    // past the end, such as 5, gives fx_hit; a negative one turns into a huge size_t and ends
    // there too.
    const auto index = static_cast<std::size_t>(type);
    return index < kNames.size() ? kNames[index] : kNames[0];
}

engine::GameObject* UnitEffects::Spawn(std::string_view effect, engine::GameObject* parent) {
    if (!engine::Templates::IsRegistered(effect)) {
        return nullptr;
    }
    return engine::Templates::Instantiate(effect, parent);
}

void UnitEffects::RegisterTemplates() {
    struct Look {
        const char* name;
        engine::Color color;
        float size;
    };
    static const std::array<Look, 13> kLooks{{
        {"fx_hit", {1.0f, 0.9f, 0.6f, 1.0f}, 0.4f},
        {"fx_hit_fire", {1.0f, 0.4f, 0.1f, 1.0f}, 0.4f},
        {"fx_hit_ice", {0.5f, 0.8f, 1.0f, 1.0f}, 0.4f},
        {"fx_hit_lightning", {0.9f, 0.9f, 0.3f, 1.0f}, 0.4f},
        {"fx_hit_poison", {0.4f, 0.9f, 0.3f, 1.0f}, 0.4f},
        {kMobDead, {0.6f, 0.6f, 0.6f, 0.8f}, 1.2f},
        {kPlayerDead, {0.8f, 0.1f, 0.1f, 0.8f}, 1.2f},
        {kEnemyPlayerSpawn, {0.9f, 0.2f, 0.2f, 0.6f}, 1.5f},
        {kLevelUp, {1.0f, 0.85f, 0.2f, 0.8f}, 1.5f},
        {kNpcSleep, {0.7f, 0.7f, 1.0f, 1.0f}, 0.3f},
        {kNpcHit, {1.0f, 0.2f, 0.2f, 1.0f}, 0.3f},
        {kGenie, {0.3f, 1.0f, 0.8f, 1.0f}, 0.3f},
        {kChickenCompleted, {1.0f, 0.95f, 0.5f, 0.85f}, 1.8f},
    }};
    for (const Look& look : kLooks) {
        RegisterShape(look.name, look.color, look.size);
    }
}

void UnitEffects::RegisterShape(const std::string& name, engine::Color color, float size) {
    // The builder captures copies because it is kept by the registry and can run after the name
    // passed in here is gone.
    engine::Templates::Register(name, [name, color, size](engine::GameObject& root) {
        root.SetName(name);
        root.AddComponent<engine::ParticleSystem>();
        auto* renderer = root.AddComponent<engine::ParticleSystemRenderer>();
        renderer->mesh = "sphere";
        renderer->material().SetColor(color);
        root.transform().SetLocalScale({size, size, size});
        // What monsters show can be switched off by the effects settings.
        if (name == kMobDead || name == kNpcSleep || name == kNpcHit) {
            root.AddComponent<MonsterFxBehaviour>();
        }
    });
}

}  // namespace game
