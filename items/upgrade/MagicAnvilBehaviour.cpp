/*
 * Walks a scene's object tree to give this component to objects bearing the anvil's name, and
 * spawns short-lived effect copies under them. Play shows nothing for an effect name that has no
 * registered template.
 */
#include "items/upgrade/MagicAnvilBehaviour.h"

#include <functional>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "world/units/UnitEffects.h"

namespace game {

void MagicAnvilBehaviour::RegisterTemplates() {
    UnitEffects::RegisterShape(kSuccessFX, {1.0f, 0.8f, 0.25f, 0.9f}, 1.4f);
    UnitEffects::RegisterShape(kFailFX, {0.45f, 0.42f, 0.4f, 0.8f}, 1.2f);
}

void MagicAnvilBehaviour::AttachToAnvils(engine::Scene& scene) {
    // The lambda calls itself through a reference to the local variable, so it must not be kept
    // beyond this call.
    std::function<void(engine::GameObject&)> visit = [&visit](engine::GameObject& object) {
        // Testing for the component first lets the same scene be visited twice without doubling
        // it.
        if (object.name() == kAnvilObjectName && object.GetComponent<MagicAnvilBehaviour>() == nullptr) {
            object.AddComponent<MagicAnvilBehaviour>();
        }
        for (engine::GameObject* child : object.children()) {
            if (child != nullptr) {
                visit(*child);
            }
        }
    };
    for (engine::GameObject* root : scene.rootObjects()) {
        if (root != nullptr) {
            visit(*root);
        }
    }
}

void MagicAnvilBehaviour::Play(const std::string& effect) {
    if (!engine::Templates::IsRegistered(effect)) {
        return;
    }
    if (engine::GameObject* copy = engine::Templates::Instantiate(effect, &gameObject())) {
        // Over the anvil's top.
        copy->transform().SetLocalPosition({0.f, 1.2f, 0.f});
        copy->SetActive(true);
        // The copy is destroyed after kFXSeconds, so repeated upgrades do not pile up effects.
        engine::Destroy(copy, kFXSeconds);
    }
}

}  // namespace game
