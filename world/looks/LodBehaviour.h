// Levels of detail: a piece of player equipment (LodBehaviour) swaps its
// shape for the level its player's distance check chose, and the main body of
// another model (OtherLodMainBehaviour) picks its own level each second by its
// distance from the local player and how crowded the zone is.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class MeshRenderer;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {

class MainPlayer;
class PlayerBase;

// The renderer whose shape the levels swap: a skinned one when the model has it, else a plain one.
struct LodRendererData {
    engine::Handle<engine::SkinnedMeshRenderer> _skinnedMeshRenderer;
    engine::Handle<engine::MeshRenderer> _meshFilter;

    void Capture(engine::GameObject& object);
    std::string GetMesh() const;
    void SetMesh(const std::string& mesh);
    std::string GetName() const;
};

class LodBehaviour : public engine::Component {
public:
    LodRendererData _renderer;
    // Index = level.
    std::vector<std::string> _lodMeshes;

    // Kept within the levels the model has.
    void SetLod(int level);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Register();
    void Unregister();

    engine::Handle<PlayerBase> owner_;
    bool started_ = false;
};

class OtherLodMainBehaviour : public engine::Component {
public:
    static constexpr float kCheckSeconds = 1.0f;
    // More units than this in the registry make the near bands use level 2.
    static constexpr int kCrowdedUnits = 50;

    std::vector<std::string> _lodMeshes;
    // Taken from the model's first renderer when left empty.
    LodRendererData _renderer;

    // The level for a distance and a unit count; level 0 is never chosen.
    static int LevelFor(float distance, int unitCount);
    void SetLod(int level);
    int CurrentLevel() const { return currentLevel_; }

    void Update() override;

protected:
    void OnEnable() override;

private:
    engine::Handle<MainPlayer> localPlayer_;
    float nextCheck_ = 0.0f;
    int currentLevel_ = 0;
};

}  // namespace game
