/*
 * Swaps meshes by distance in two ways. An equipment piece finds the player above it and registers
 * there while it is enabled, so that the player can hand it a level through SetLod. A main body
 * instead measures its own distance to the local player in Update and applies the result itself.
 * Both clamp the level to their mesh list and write through LodRendererData, which prefers a
 * skinned renderer over a plain one.
 */
#include "world/looks/LodBehaviour.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/world/Renderer.h"
#include "world/units/MainPlayer.h"
#include "world/units/PlayerBase.h"
#include "world/units/UnitController.h"

namespace game {

namespace {

// The level kept within the meshes there are; none when there are no meshes.
const std::string* MeshAt(const std::vector<std::string>& meshes, int level) {
    // An empty list must leave here, because the clamp below would get an upper bound of -1. With
    // four meshes level 7 gives index 3 and level -1 gives index 0. The pointer is good until the
    // list changes.
    if (meshes.empty()) {
        return nullptr;
    }
    return &meshes[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(meshes.size()) - 1))];
}

}  // namespace

void LodRendererData::Capture(engine::GameObject& object) {
    _skinnedMeshRenderer = object.GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    _meshFilter = object.GetComponentInChildren<engine::MeshRenderer>(true);
}

std::string LodRendererData::GetMesh() const {
    if (const engine::SkinnedMeshRenderer* skinned = _skinnedMeshRenderer.get()) {
        return skinned->mesh;
    }
    if (const engine::MeshRenderer* plain = _meshFilter.get()) {
        return plain->mesh;
    }
    return {};
}

void LodRendererData::SetMesh(const std::string& mesh) {
    // The skinned renderer is tried first, as in GetMesh and GetName, so reading and writing reach
    // the same one. With neither present nothing happens.
    if (engine::SkinnedMeshRenderer* skinned = _skinnedMeshRenderer.get()) {
        skinned->mesh = mesh;
    } else if (engine::MeshRenderer* plain = _meshFilter.get()) {
        plain->mesh = mesh;
    }
}

std::string LodRendererData::GetName() const {
    if (const engine::SkinnedMeshRenderer* skinned = _skinnedMeshRenderer.get()) {
        return skinned->gameObject().name();
    }
    if (const engine::MeshRenderer* plain = _meshFilter.get()) {
        return plain->gameObject().name();
    }
    return {};
}

void LodBehaviour::SetLod(int level) {
    if (const std::string* mesh = MeshAt(_lodMeshes, level)) {
        _renderer.SetMesh(*mesh);
    }
}

void LodBehaviour::Register() {
    // The owner is looked up while the handle is empty and then kept, so Unregister reaches the
    // player that was registered with even if the piece has since been moved elsewhere.
    if (!owner_) {
        owner_ = engine::Handle<PlayerBase>(gameObject().GetComponentInParent<PlayerBase>(true));
    }
    if (PlayerBase* owner = owner_.get()) {
        owner->RegisterLod(this);
    }
}

void LodBehaviour::Unregister() {
    if (PlayerBase* owner = owner_.get()) {
        owner->UnregisterLod(this);
    }
}

void LodBehaviour::Start() {
    started_ = true;
    Register();
}

void LodBehaviour::OnEnable() {
    // Before the first start the model may still be on its way to its player.
    if (started_) {
        Register();
    }
}

void LodBehaviour::OnDisable() {
    Unregister();
}

void LodBehaviour::OnDestroy() {
    // A piece that was disabled before has already unregistered, so UnregisterLod can be called
    // again for the same piece.
    Unregister();
    owner_ = {};
}

int OtherLodMainBehaviour::LevelFor(float distance, int unitCount) {
    // Bands start at 0, 5, 20 and 40. At distance 3 with 10 units the band is 0 and the result 1;
    // with 51 units it is 2. At distance 60 it is 3, crowded or not.
    const int band = distance < 5.0f ? 0 : (distance < 20.0f ? 1 : (distance < 40.0f ? 2 : 3));
    if (unitCount > kCrowdedUnits && band <= 1) {
        return 2;
    }
    return std::max(band, 1);
}

void OtherLodMainBehaviour::SetLod(int level) {
    if (!_renderer._skinnedMeshRenderer && !_renderer._meshFilter) {
        _renderer.Capture(gameObject());
    }
    if (const std::string* mesh = MeshAt(_lodMeshes, level)) {
        _renderer.SetMesh(*mesh);
    }
}

void OtherLodMainBehaviour::OnEnable() {
    localPlayer_ = engine::Handle<MainPlayer>(MainPlayer::Instance());
}

void OtherLodMainBehaviour::Update() {
    const float now = engine::Time::time();
    if (now < nextCheck_) {
        return;
    }
    if (!localPlayer_) {
        localPlayer_ = engine::Handle<MainPlayer>(MainPlayer::Instance());
    }
    const MainPlayer* me = localPlayer_.get();
    if (me == nullptr) {
        return;
    }
    // The next check is set once a local player is known, so until then the search repeats on
    // every update instead of waiting a second.
    nextCheck_ = now + kCheckSeconds;
    const float d = engine::Vector3::Distance(me->transform().position(), transform().position());
    const UnitController* units = UnitController::instanceSafely();
    const int level = LevelFor(d, units != nullptr ? units->UnitCount : 0);
    // The stored level starts at 0, which LevelFor never returns, so the first check always
    // applies a mesh.
    if (level != currentLevel_) {
        currentLevel_ = level;
        SetLod(level);
    }
}

}  // namespace game
