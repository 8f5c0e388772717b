// Small helpers around the world camera: billboards it turns to face the way it looks, sprites
// it may scale by distance, and objects that stay glued to the local player.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace game {

// A billboard: the camera gives it its own rotation every frame.
class LookCam : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
};

class SizeByCameraDistance : public engine::Component {
public:
    float m_MinScaleBilboard = 0.0001f;
    float m_MaxScaleBilboard = 0.007f;
    void Start() override;
    void OnDestroy() override;
};

// Follows the local player's position in every late step.
class MainPlayerFollowerBehaviour : public engine::Component {
public:
    engine::Handle<engine::GameObject> mainPlayerObject;
    void Start() override;
    void LateUpdate() override;
};

}  // namespace game
