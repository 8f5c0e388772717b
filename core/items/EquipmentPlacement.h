// Where an equipment model sits on a character body: placement rows of an
// item pack, the value records they are stored in, and the redirects that
// let one body type reuse another's placements.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"

namespace game {

struct SerializedVector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    SerializedVector() = default;
    explicit SerializedVector(engine::Vector3 v) { Set(v); }
    void Set(engine::Vector3 v) {
        x = v.x;
        y = v.y;
        z = v.z;
    }
    static SerializedVector Create(engine::Vector3 v) { return SerializedVector(v); }
    engine::Vector3 Get() const { return {x, y, z}; }
};

struct SerializedQuaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    SerializedQuaternion() = default;
    explicit SerializedQuaternion(engine::Quaternion q) { Set(q); }
    void Set(engine::Quaternion q) {
        x = q.x;
        y = q.y;
        z = q.z;
        w = q.w;
    }
    static SerializedQuaternion Create(engine::Quaternion q) { return SerializedQuaternion(q); }
    engine::Quaternion Get() const { return {x, y, z, w}; }
};

struct UserEquipmentRotPos {
    std::int32_t Nation = 0;
    std::int32_t Race = 0;
    std::int32_t bClass = 0;
    // Name of the model object and of the attachment point it hangs from.
    std::string WeaponPrefab;
    std::string WeaponParent;
    SerializedVector LocalPosition;
    SerializedQuaternion LocalRotation;
    SerializedVector LocalScale;

    // Nation, class, race, parent and object joined by "_".
    std::string Key() const;
};

struct EquipRotPosDataMask {
    std::string SourceKey;
    std::string DestKey;
};

void from_json(const nlohmann::json& j, SerializedVector& row);
void to_json(nlohmann::json& j, const SerializedVector& row);
void from_json(const nlohmann::json& j, SerializedQuaternion& row);
void to_json(nlohmann::json& j, const SerializedQuaternion& row);
void from_json(const nlohmann::json& j, UserEquipmentRotPos& row);
void to_json(nlohmann::json& j, const UserEquipmentRotPos& row);
void from_json(const nlohmann::json& j, EquipRotPosDataMask& row);
void to_json(nlohmann::json& j, const EquipRotPosDataMask& row);

}  // namespace game
