/*
 * Picks the object on a unit model that an effect is attached to. Start gathers the skeleton of
 * models that are not players, and ResolveTransform walks a chain of fallbacks ending at the
 * component's own object, so callers get a reference and need no null check. GetFXTransform and
 * GetTransform build on that chain and differ in when the MIDDLE entry wins.
 */
#include "world/looks/UnitFXTransformBehaviour.h"

#include "engine/Random.h"
#include "engine/world/Renderer.h"
#include "world/looks/ModelDatas.h"

namespace game {

void UnitFXTransformBehaviour::Start() {
    if (_isPlayer) {
        if (const game::PlayerClassDatas* body = _playerClassDatas.get(); body != nullptr && body->RootBone) {
            _rootBone = body->RootBone;
        }
        return;
    }
    // The search begins at the parent, when there is one, so a skinned mesh beside this object is
    // found too.
    const engine::GameObject* parent = gameObject().parent();
    const engine::GameObject& model = parent != nullptr ? *parent : gameObject();
    if (auto* skinned = model.GetComponentInChildren<engine::SkinnedMeshRenderer>(true)) {
        _bones = skinned->bones;
        _rootBone = skinned->rootBone;
    }
}

engine::GameObject* UnitFXTransformBehaviour::Entry(FXTransformType type) const {
    auto it = _fxTransfromDatas.find(type);
    return it != _fxTransfromDatas.end() ? it->second.get() : nullptr;
}

engine::GameObject& UnitFXTransformBehaviour::ResolveTransform(FXTransformType type) const {
    if (type == FXTransformType::RandomBones && !_bones.empty()) {
        const engine::Handle<engine::GameObject>& bone =
            _bones[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_bones.size())))];
        // An empty handle is not drawn again; the type falls through to the points below.
        if (engine::GameObject* picked = bone.get()) {
            return *picked;
        }
    }
    const game::PlayerClassDatas* body = _playerClassDatas.get();
    engine::GameObject* point = nullptr;
    if (body != nullptr) {
        switch (type) {
            case FXTransformType::RightHand:
                point = body->RightHand.get();
                break;
            case FXTransformType::LeftHand:
                point = body->LeftHand.get();
                break;
            case FXTransformType::Hips:
                point = body->RootBone.get();
                break;
            case FXTransformType::Head:
                point = body->HeadBone.get();
                break;
            default:
                break;
        }
    } else if (type == FXTransformType::Hips) {
        point = _rootBone.get();
    }
    // Also reached with a body for types it has no field for, such as UPPER. A Head whose HeadBone
    // is empty tries the Head entry, then the default point.
    if (point == nullptr) {
        point = Entry(type);
    }
    if (point == nullptr) {
        point = _defaultTransform.get();
    }
    return point != nullptr ? *point : gameObject();
}

// MIDDLE overrides even a valid hand or head point here, while GetTransform takes it only as a
// last resort.
engine::GameObject& UnitFXTransformBehaviour::GetFXTransform(FXTransformType type) const {
    engine::GameObject* middle = Entry(FXTransformType::MIDDLE);
    return _isPlayer || middle == nullptr ? ResolveTransform(type) : *middle;
}

engine::GameObject& UnitFXTransformBehaviour::GetTransform(FXTransformType type) const {
    engine::GameObject& resolved = ResolveTransform(type);
    engine::GameObject* middle = Entry(FXTransformType::MIDDLE);
    // Only a model left with its own object as the point gives way to its middle point.
    return &resolved == &gameObject() && middle != nullptr ? *middle : resolved;
}

}  // namespace game
