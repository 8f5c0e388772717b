// The templates the world builds units from: the registry object with its
// pools, other players and NPCs, the player bodies of the item pack and the
// NPC models of the "npcbase" bundle, as low-poly shapes (a body per unit,
// coloured by kind; no model files).
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "nlohmann/json.hpp"

namespace game {

struct UnitTemplates {
    static constexpr const char* kUnitController = "UnitController";
    static constexpr const char* kOtherPlayer = "OtherPlayer";
    static constexpr const char* kNpcUnit = "NpcUnit";
    static constexpr const char* kNpcModel = "npc_model";
    static constexpr const char* kDefaultBody = "PlayerBody_Default";

    // Registers every template of the world's units (idempotent).
    static void Register();
    // "PlayerBody_<nation>_<class>_<race>".
    static std::string BodyName(int nation, int bClass, int race);
    // Shapes and colours an NPC model from its table row ("Kind", "Model").
    static void ApplyNpcLook(engine::GameObject& model, const nlohmann::json& row);
};

}  // namespace game
