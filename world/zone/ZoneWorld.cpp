/*
 * Registers the world's templates and puts the shared controllers into a zone scene. Each
 * controller is created only if it has no instance yet, so building again adds no duplicates.
 */
#include "world/zone/ZoneWorld.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "world/interact/InteractTemplates.h"
#include "world/merchant/SlaveController.h"
#include "world/units/ChickenController.h"
#include "world/units/PlayerTargetSelectBehaviour.h"
#include "world/units/TargetCircleController.h"
#include "world/units/UnitController.h"
#include "world/units/UnitTemplates.h"

namespace game {

void ZoneWorld::RegisterTemplates() {
    UnitTemplates::Register();
    CSlave::RegisterTemplate();
    InteractTemplates::Register();
}

bool ZoneWorld::IsZoneScene(const engine::Scene& scene) {
    // Searching backwards from position 0 can match only at the very start: "Zone_Moradon" passes,
    // "MyZone_1" does not. The match is case-sensitive.
    return scene.name().rfind("Zone_", 0) == 0;
}

void ZoneWorld::Build() {
    // One template stands for the whole set here. Registration has to precede the Instantiate
    // calls below, which look templates up by name.
    if (!engine::Templates::IsRegistered(UnitTemplates::kUnitController)) {
        RegisterTemplates();
    }
    PlayerTargetSelectBehaviour::LoadSettings();
    if (UnitController::instanceSafely() == nullptr) {
        engine::Templates::Instantiate(UnitTemplates::kUnitController, nullptr);
    }
    if (TargetCircleController::instanceSafely() == nullptr) {
        engine::Templates::Instantiate(TargetCircleController::kTemplate, nullptr);
    }
    if (SlaveController::instanceSafely() == nullptr) {
        engine::GameObject::Create("SlaveController")->AddComponent<SlaveController>();
    }
    if (ChickenController::instanceSafely() == nullptr) {
        engine::GameObject::Create("ChickenController")->AddComponent<ChickenController>();
    }
}

}  // namespace game
