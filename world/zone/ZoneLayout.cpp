/*
 * Turns a zone's JSON description into scene objects and answers questions about it. Build creates
 * the root and fills it with ground, walls and spawn markers, checking each entry by itself so
 * that a bad one costs only that entry. SpawnPoint and SkyColor read the description directly and
 * do not need Build to have run. The vector and colour readers underlie all of this and report bad
 * input as an empty result, not an error.
 */
#include "world/zone/ZoneLayout.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/world/Collider.h"
#include "engine/world/Renderer.h"
#include "world/zone/WorldLayers.h"

namespace game {

namespace {

using nlohmann::json;

// Drawn before everything that stands on it.
constexpr int kGroundSortingOrder = -100;

}  // namespace

// The limit holds for whatever is read through here, angles and colours included: 10000 passes,
// 10001 does not. A missing key and a malformed value give the same empty result, so callers
// cannot tell them apart.
std::optional<engine::Vector3> ZoneLayout::ReadVector(const json& entry, const char* key) {
    const auto it = entry.find(key);
    if (it == entry.end() || !it->is_array() || it->size() != 3) {
        return std::nullopt;
    }
    float v[3];
    for (int i = 0; i < 3; ++i) {
        if (!(*it)[i].is_number()) {
            return std::nullopt;
        }
        v[i] = (*it)[i].get<float>();
        if (!std::isfinite(v[i]) || std::fabs(v[i]) > ZoneLayout::kMaxExtent) {
            return std::nullopt;
        }
    }
    return engine::Vector3{v[0], v[1], v[2]};
}

std::optional<engine::Color> ZoneLayout::ReadColor(const json& entry, const char* key) {
    const auto rgb = ReadVector(entry, key);
    if (!rgb) {
        return std::nullopt;
    }
    // Channels are fractions, not bytes: [255, 128, 0] becomes (1, 1, 0). Alpha is fixed at 1.
    return engine::Color{std::clamp(rgb->x, 0.0f, 1.0f), std::clamp(rgb->y, 0.0f, 1.0f),
                         std::clamp(rgb->z, 0.0f, 1.0f), 1.0f};
}

namespace {

std::string NameOf(const json& entry, const std::string& fallback) {
    const auto it = entry.find("Name");
    return it != entry.end() && it->is_string() ? it->get<std::string>() : fallback;
}

void AddBoxes(engine::GameObject& root, const json& description, const char* list, int layer,
              int sortingOrder) {
    const auto it = description.find(list);
    if (it == description.end()) {
        return;
    }
    if (!it->is_array()) {
        engine::Log::Warning(std::string("zone layout: \"") + list + "\" is not a list; left out");
        return;
    }
    int index = 0;
    for (const json& entry : *it) {
        // The index advances for every entry, named or rejected, so a fallback name gives the
        // place in the list: "Walls 2" is the third entry.
        const std::string name = NameOf(entry, std::string(list) + " " + std::to_string(index++));
        const auto center = entry.is_object() ? ZoneLayout::ReadVector(entry, "Center") : std::nullopt;
        const auto size = entry.is_object() ? ZoneLayout::ReadVector(entry, "Size") : std::nullopt;
        // Each axis must be above zero, so even flat ground needs some thickness.
        if (!center || !size || size->x <= 0.0f || size->y <= 0.0f || size->z <= 0.0f) {
            engine::Log::Warning("zone layout: " + std::string(list) + " entry \"" + name +
                                 "\" needs a centre and a positive size; left out");
            continue;
        }
        engine::GameObject* box = engine::GameObject::Create(name, &root);
        box->SetLayer(layer);
        box->transform().SetPosition(*center);
        // Optional: a missing or unreadable "Euler" leaves the box unrotated, without a warning.
        if (const auto euler = ZoneLayout::ReadVector(entry, "Euler")) {
            box->transform().SetRotation(engine::Quaternion::Euler(*euler));
        }
        // Collider and mesh share this object, so one scale sizes both. It is a local scale and
        // equals the given size as long as the root stays unscaled.
        box->transform().SetLocalScale(*size);
        box->AddComponent<engine::BoxCollider>();
        auto* drawn = box->AddComponent<engine::MeshRenderer>();
        drawn->mesh = "cube";
        drawn->sortingOrder = sortingOrder;
        drawn->material().SetColor(ZoneLayout::ReadColor(entry, "Color").value_or(engine::Color::gray()));
    }
}

}  // namespace

// The root is returned in every case, without children if the description is unusable, so callers
// need no null check.
engine::GameObject* ZoneLayout::Build(const json& description) {
    engine::GameObject* root = engine::GameObject::Create(kRootName);
    if (!description.is_object()) {
        engine::Log::Warning("zone layout: the scene description is not an object; the zone stays empty");
        return root;
    }
    AddBoxes(*root, description, "Ground", WorldLayers::Ground, kGroundSortingOrder);
    AddBoxes(*root, description, "Walls", WorldLayers::Wall, 0);
    // Unlike the box lists, a "SpawnPoints" value that is not a list is passed over without a
    // warning.
    if (const auto it = description.find("SpawnPoints"); it != description.end() && it->is_array()) {
        for (const json& entry : *it) {
            const auto at = entry.is_object() ? ReadVector(entry, "Position") : std::nullopt;
            if (!at) {
                engine::Log::Warning("zone layout: a spawn point without a position; left out");
                continue;
            }
            engine::GameObject::Create("Spawn " + NameOf(entry, "?"), root)->transform().SetPosition(*at);
        }
    }
    return root;
}

std::optional<engine::Vector3> ZoneLayout::SpawnPoint(const json& description, std::string_view name) {
    const auto it = description.is_object() ? description.find("SpawnPoints") : description.end();
    if (it == description.end() || !it->is_array()) {
        return std::nullopt;
    }
    for (const json& entry : *it) {
        if (entry.is_object() && NameOf(entry, "") == name) {
            // The first entry with the name decides: if its position cannot be read the result is
            // none, even when a later entry has the same name.
            return ReadVector(entry, "Position");
        }
    }
    return std::nullopt;
}

engine::Color ZoneLayout::SkyColor(const json& description) {
    const auto fog = description.is_object() ? description.find("Fog") : description.end();
    if (fog != description.end() && fog->is_object()) {
        if (const auto c = ReadColor(*fog, "Color")) {
            return *c;
        }
    }
    return engine::Color{0.35f, 0.42f, 0.55f, 1.0f};
}

}  // namespace game
