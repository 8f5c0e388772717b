/*
 * Builds the text key of a placement row and converts the placement records to and from JSON. Each
 * record has one field list, which its reader and its writer both expand, so a field added to the
 * list is handled in both directions. A row's position, rotation and scale are records with
 * converters of their own.
 */
#include "core/items/EquipmentPlacement.h"

#include <fmt/format.h>

#include "core/items/JsonFields.h"

namespace game {

// Class comes before race here, unlike in the struct: nation 1, race 3, class 2, parent "Hand" and
// prefab "Sword" give "1_2_3_Hand_Sword".
std::string UserEquipmentRotPos::Key() const {
    return fmt::format("{}_{}_{}_{}_{}", Nation, bClass, Race, WeaponParent, WeaponPrefab);
}

// clang-format off
#define SERIALIZED_VECTOR_FIELDS(X) \
    X(x) X(y) X(z)
// clang-format on
// clang-format off
#define SERIALIZED_QUATERNION_FIELDS(X) \
    X(x) X(y) X(z) X(w)
// clang-format on
// clang-format off
#define ROT_POS_FIELDS(X) \
    X(Nation) X(Race) X(bClass) X(WeaponPrefab) X(WeaponParent) X(LocalPosition) X(LocalRotation) \
    X(LocalScale)
// clang-format on
// clang-format off
#define MASK_FIELDS(X) \
    X(SourceKey) X(DestKey)
// clang-format on

void from_json(const nlohmann::json& j, SerializedVector& row) {
    // The macro is handed only the field name, so the parameters must keep the names j and row.
    SERIALIZED_VECTOR_FIELDS(VC_JSON_READ_FIELD)
}
void to_json(nlohmann::json& j, const SerializedVector& row) {
    // Starts from an empty object, dropping whatever j held before.
    j = nlohmann::json::object();
    SERIALIZED_VECTOR_FIELDS(VC_JSON_WRITE_FIELD)
}

void from_json(const nlohmann::json& j, SerializedQuaternion& row) {
    SERIALIZED_QUATERNION_FIELDS(VC_JSON_READ_FIELD)
}
void to_json(nlohmann::json& j, const SerializedQuaternion& row) {
    j = nlohmann::json::object();
    SERIALIZED_QUATERNION_FIELDS(VC_JSON_WRITE_FIELD)
}

void from_json(const nlohmann::json& j, UserEquipmentRotPos& row) {
    ROT_POS_FIELDS(VC_JSON_READ_FIELD)
}
void to_json(nlohmann::json& j, const UserEquipmentRotPos& row) {
    j = nlohmann::json::object();
    ROT_POS_FIELDS(VC_JSON_WRITE_FIELD)
}

void from_json(const nlohmann::json& j, EquipRotPosDataMask& row) {
    MASK_FIELDS(VC_JSON_READ_FIELD)
}
void to_json(nlohmann::json& j, const EquipRotPosDataMask& row) {
    j = nlohmann::json::object();
    MASK_FIELDS(VC_JSON_WRITE_FIELD)
}

}  // namespace game
