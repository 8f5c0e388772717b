// The world camera: it orbits its target (the local player, found by the tag "MainPlayer") at a
// yaw and pitch that the camera stick turns and a distance that the mouse wheel zooms, pulls in at
// once when a wall stands between the target and the camera and eases back out, then turns every
// billboard the way it looks.
#pragma once

#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/world/Physics.h"

namespace engine {
class GameObject;
}

namespace game {

class Joystick;
class LookCam;
class MainPlayer;
class SizeByCameraDistance;

class SmoothLookAt : public Singleton<SmoothLookAt> {
public:
    static constexpr const char* kTargetTag = "MainPlayer";

    engine::Handle<engine::GameObject> target;
    float targetHeight = 1.7f;
    float distance = 12.0f;
    float offsetFromWall = 0.1f;
    float maxDistance = 20.0f;
    float minDistance = 0.6f;
    float xSpeed = 200.0f;
    float ySpeed = 200.0f;
    float yMinLimit = -80.0f;
    float yMaxLimit = 80.0f;
    float zoomRate = 40.0f;
    float rotationDampening = 3.0f;  // kept for configuration; not applied
    float zoomDampening = 5.0f;
    int collisionLayers = engine::kAllLayers;
    bool lockToRearOfTarget = false;  // kept for configuration; not applied
    bool allowMouseInputX = true;
    bool allowMouseInputY = true;
    float xDeg = 0.0f;
    float yDeg = 0.0f;
    float currentDistance = 0.0f;
    float desiredDistance = 0.0f;
    float correctedDistance = 0.0f;
    float maxBillboardDistance = 100.0f;  // kept for configuration; not applied
    float minBillboardDistance = 10.0f;   // kept for configuration; not applied
    engine::Handle<Joystick> m_joystick;
    bool rotating = false;

    // The local player while it is enabled (it registers itself).
    static inline engine::Handle<MainPlayer> mainPlayer;
    static inline std::vector<engine::Handle<LookCam>> m_LookCams;
    static inline std::vector<engine::Handle<SizeByCameraDistance>> m_SizeByCameraDistance;

    // Turns the yaw by `degrees` over half a second, unless such a turn is already running.
    void RotateAngleX(float degrees);
    void IncreaseXDeg(float speed);
    void IncreaseYDeg(float speed);
    void YToDefault(float ignored);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

protected:
    void InitializeInstance() override {}
};

}  // namespace game
