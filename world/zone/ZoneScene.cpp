#include "world/zone/ZoneScene.h"

#include "engine/GameObject.h"
#include "engine/world/Camera.h"
#include "engine/world/CharacterController.h"
#include "engine/world/Physics.h"
#include "world/camera/Joystick.h"
#include "world/camera/JoystickController.h"
#include "world/camera/KeyboardSticks.h"
#include "world/camera/SmoothLookAt.h"
#include "world/looks/BodyShape.h"
#include "world/units/MainPlayer.h"
#include "world/zone/ZoneLayout.h"

namespace game {

void ZoneScene::Build(const nlohmann::json& description) {
    ZoneLayout::Build(description);

    engine::GameObject* hud = engine::GameObject::Create("WorldHud");
    JoystickController* sticks = JoystickController::Build(*hud);
    hud->AddComponent<KeyboardSticks>();

    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = kFieldOfView;
    camera->farClipPlane = kFarPlane;
    camera->backgroundColor = ZoneLayout::SkyColor(description);
    auto* look = cameraObject->AddComponent<SmoothLookAt>();
    // Only the zone's solid shape blocks the view; units standing between do not.
    const int solid = engine::LayerMask::GetMask({"Ground", "Wall"});
    look->collisionLayers = solid != 0 ? solid : engine::kAllLayers;
    look->m_joystick = sticks->CameraJoystick();

    // The local player stands at the zone's town spawn until its own info places it.
    engine::GameObject* me = engine::GameObject::Create("LocalPlayer");
    me->SetTag(SmoothLookAt::kTargetTag);
    me->transform().SetPosition(ZoneLayout::SpawnPoint(description, "Town").value_or(engine::Vector3{}));
    me->AddComponent<engine::CharacterController>();
    BodyShape::Dress(*me, BodyKind::LocalPlayer);
    me->AddComponent<MainPlayer>();
}

}  // namespace game
