// One item pack: the equipment models of a look, the character body templates
// the unit registry builds from, and the placements of the models on bodies.
// Packs are stored as a table asset of their bundle.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/items/EquipmentPlacement.h"
#include "engine/assets/Asset.h"

namespace game {

struct ItemPacks {
    std::string PackName;
    // Model objects, looked up by their names.
    std::vector<std::shared_ptr<engine::TemplateAsset>> Items;
    std::vector<std::shared_ptr<engine::TemplateAsset>> PlayerClassDatasPrefabs;
    std::shared_ptr<engine::TemplateAsset> DefaultPlayerClassDatasPrefab;
    nlohmann::json PlayerTransformData = nlohmann::json::array();
    // The JSON list of UserEquipmentRotPos rows, as text.
    std::string EquipmentRotPosDatas = "[]";
    std::vector<EquipRotPosDataMask> EquipmentRotPosDataMasks;

    // The pack table: "Items" and the body templates are objects {"name", "template",
    // "fields"}; "EquipmentRotPosDatas" is the placement list itself or its JSON text.
    // Throws nlohmann::json exceptions for a malformed pack.
    static ItemPacks FromJson(const nlohmann::json& pack);
};

}  // namespace game
