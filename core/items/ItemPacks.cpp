/*
 * Turns the parsed JSON of an item pack into an ItemPacks with shared templates. Template lists
 * that are absent or null stay empty. The placements are only carried along as text;
 * ItemsController::LoadItemModel parses and checks them.
 */
#include "core/items/ItemPacks.h"

#include "core/items/JsonFields.h"

namespace game {

namespace {

std::shared_ptr<engine::TemplateAsset> TemplateOf(const nlohmann::json& j) {
    if (j.is_string()) {
        return std::make_shared<engine::TemplateAsset>(j.get<std::string>(), nlohmann::json::object());
    }
    // at() throws when the object has no "name", which rejects the whole pack.
    return std::make_shared<engine::TemplateAsset>(j.at("name").get<std::string>(), j);
}

std::vector<std::shared_ptr<engine::TemplateAsset>> TemplatesOf(const nlohmann::json& pack, const char* key) {
    std::vector<std::shared_ptr<engine::TemplateAsset>> out;
    if (auto it = pack.find(key); it != pack.end() && !it->is_null()) {
        for (const auto& entry : *it) {
            out.push_back(TemplateOf(entry));
        }
    }
    return out;
}

}  // namespace

ItemPacks ItemPacks::FromJson(const nlohmann::json& pack) {
    // find() on a JSON value that isn't an object just reports no match, so without this test an
    // array would pass as an empty pack.
    if (!pack.is_object()) {
        throw nlohmann::json::type_error::create(302, "an item pack is an object", &pack);
    }
    ItemPacks out;
    json_fields::Read(pack, "PackName", out.PackName);
    out.Items = TemplatesOf(pack, "Items");
    out.PlayerClassDatasPrefabs = TemplatesOf(pack, "PlayerClassDatasPrefabs");
    if (auto it = pack.find("DefaultPlayerClassDatasPrefab"); it != pack.end() && !it->is_null()) {
        out.DefaultPlayerClassDatasPrefab = TemplateOf(*it);
    }
    if (auto it = pack.find("PlayerTransformData"); it != pack.end() && it->is_array()) {
        out.PlayerTransformData = *it;
    }
    if (auto it = pack.find("EquipmentRotPosDatas"); it != pack.end() && !it->is_null()) {
        // A list is turned back into text because the member is a string, so both forms reach the
        // same parser later.
        out.EquipmentRotPosDatas = it->is_string() ? it->get<std::string>() : it->dump();
    }
    json_fields::Read(pack, "EquipmentRotPosDataMasks", out.EquipmentRotPosDataMasks);
    return out;
}

}  // namespace game
