/*
 * Turns one zone description into the scene's objects: layout and gate first, then the HUD with
 * its sticks, the camera, interactables, sky and music, and last the local player. The two
 * joysticks tie the parts together, one steering the camera and the other the player, so the HUD
 * is built before either. The player step has two endings: a player carried over from the previous
 * scene is handed the new movement stick, otherwise a new one is assembled at the town spawn.
 * Optional settings that are absent or unusable fall back to defaults.
 */
#include "world/zone/ZoneScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/LayoutKit.h"
#include "engine/world/Camera.h"
#include "engine/world/CharacterController.h"
#include "engine/world/Physics.h"
#include "engine/world/RenderSettings.h"
#include "world/camera/Joystick.h"
#include "world/camera/JoystickController.h"
#include "world/camera/KeyboardSticks.h"
#include "world/camera/SmoothLookAt.h"
#include "world/interact/FairyController.h"
#include "world/interact/InteractTemplates.h"
#include "world/looks/NamePlatesController.h"
#include "world/units/MainPlayer.h"
#include "world/zone/CSWGateController.h"
#include "world/zone/RotatingSkybox.h"
#include "world/zone/SceneSoundsBehaviour.h"
#include "world/zone/UIMilitaryCampController.h"
#include "world/zone/WorldLayers.h"
#include "world/zone/ZoneLayout.h"

namespace game {

namespace {

// "Music": one clip name, or a list of names or of {"Name", "Seconds"}; a clip without its length
// is taken as kDefaultMusicSeconds long.
std::vector<engine::AudioClipPtr> ReadMusic(const nlohmann::json& description) {
    // Stays empty when the description is not an object or has no "Music" key, so a zone without
    // music is valid and logs nothing.
    std::vector<engine::AudioClipPtr> clips;
    const auto music = description.is_object() ? description.find("Music") : description.end();
    if (music == description.end()) {
        return clips;
    }
    // Handles both entry forms. An empty string fails the first test, is no object either, and so
    // ends in the warning below; a bad entry costs only itself, and the rest of the list still
    // loads.
    auto add = [&](const nlohmann::json& entry) {
        if (entry.is_string() && !entry.get<std::string>().empty()) {
            clips.push_back(engine::MakeAudioClip(entry.get<std::string>(), ZoneScene::kDefaultMusicSeconds));
            return;
        }
        const auto name = entry.is_object() ? entry.find("Name") : entry.end();
        if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
            engine::Log::Warning("zone music entry without a name dropped");
            return;
        }
        const auto seconds = entry.find("Seconds");
        // Zero marks a missing or non-numeric length. The check below turns it, like a negative or
        // non-finite value, into the default: 95.5 is kept, while 0, -5 or "95" give 120.
        const float length = seconds != entry.end() && seconds->is_number() ? seconds->get<float>() : 0.0f;
        clips.push_back(engine::MakeAudioClip(
            name->get<std::string>(),
            std::isfinite(length) && length > 0.0f ? length : ZoneScene::kDefaultMusicSeconds));
    };
    if (music->is_array()) {
        for (const nlohmann::json& entry : *music) {
            add(entry);
        }
    } else {
        add(*music);
    }
    return clips;
}

float ReadSkyRotationSpeed(const nlohmann::json& description) {
    const auto speed = description.is_object() ? description.find("SkyRotationSpeed") : description.end();
    if (speed != description.end() && speed->is_number()) {
        const float value = speed->get<float>();
        // Zero and negative speeds pass, since only non-finite values are refused.
        if (std::isfinite(value)) {
            return value;
        }
    }
    // The fallback is read from a default-constructed component, so the default is kept in one
    // place, in RotatingSkybox.
    return RotatingSkybox{}.rotationSpeed;
}

void BuildSkyAndSounds(const nlohmann::json& description) {
    engine::GameObject* sky = engine::GameObject::Create("Sky");
    auto material = std::make_shared<engine::Material>("Sky", ZoneLayout::SkyColor(description));
    // The skybox is set on the shared render settings, not on the Sky object, which carries only
    // the rotation.
    engine::RenderSettings::SetSkybox(material);
    sky->AddComponent<RotatingSkybox>()->rotationSpeed = ReadSkyRotationSpeed(description);
    engine::GameObject* sounds = engine::GameObject::Create("SceneSounds");
    sounds->AddComponent<SceneSoundsBehaviour>()->_clips = ReadMusic(description);
}

}  // namespace

void ZoneScene::Build(const nlohmann::json& description) {
    WorldLayers::Register();
    ZoneLayout::Build(description);
    CSWGateController::Build(description);

    engine::GameObject* hud = engine::GameObject::Create("WorldHud");
    // This pointer is used again for the camera and for either kind of player, so the sticks must
    // exist before those steps.
    JoystickController* sticks = JoystickController::Build(*hud);
    hud->AddComponent<KeyboardSticks>();
    NamePlatesController::Build(*hud);
    // The zone's own controls over the world, under the game interface.
    engine::GameObject* controls = engine::GameObject::Create("ZoneControls", hud);
    engine::ui::MakeCanvas(*controls, kControlsCanvasOrder);
    BuildMilitaryCampControl(*controls);

    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = kFieldOfView;
    camera->farClipPlane = kFarPlane;
    // Same colour source as the sky material, so background and skybox agree.
    camera->backgroundColor = ZoneLayout::SkyColor(description);
    auto* look = cameraObject->AddComponent<SmoothLookAt>();
    // Only the zone's solid shape blocks the view; units standing between do not.
    look->collisionLayers = WorldLayers::ObstacleMask;
    look->m_joystick = sticks->CameraJoystick();

    InteractTemplates::BuildZoneInteractables(description);
    BuildSkyAndSounds(description);

    // A player warping in walks on as it is, with this zone's sticks; its info here places it.
    if (MainPlayer* kept = MainPlayer::Instance();
        kept != nullptr && kept->IsInGame && kept->gameObject().surviveSceneLoad()) {
        // Clears the mark so that it covers this one load; it has to be set again before the
        // player can be carried into another zone.
        kept->gameObject().SetSurviveSceneLoad(false);
        kept->EnterNextZone(sticks->MovementJoystick());
        // Leaving here keeps a second LocalPlayer from being created beside the one carried over.
        return;
    }

    // The local player stands at the zone's town spawn until its own info places it; its body
    // comes with that info.
    engine::GameObject* me = engine::GameObject::Create("LocalPlayer");
    me->SetTag(SmoothLookAt::kTargetTag);
    me->SetLayer(WorldLayers::LocalPlayer);
    // Without a "Town" spawn the player starts at the origin.
    me->transform().SetPosition(ZoneLayout::SpawnPoint(description, "Town").value_or(engine::Vector3{}));
    auto* walker = me->AddComponent<engine::CharacterController>();
    walker->radius = 0.4f;
    walker->height = 1.8f;
    // The centre sits at half the height: 0.9 - 1.8 / 2 = 0, so the shape's bottom is at the
    // object's own position. Change height and centre together, or the body floats or sinks.
    walker->center = {0.0f, 0.9f, 0.0f};
    walker->collisionMask = WorldLayers::ObstaclesWithUnitsMask;
    auto* player = me->AddComponent<MainPlayer>();
    player->_characterController = walker;
    player->_joystick = sticks->MovementJoystick();
    player->_layerFingerInput = WorldLayers::TapMask;
    // Unlike the controller's own mask above, this one leaves units out.
    player->_moveObstacleLayers = WorldLayers::ObstaclesWithoutUnitsMask;
    me->AddComponent<FairyController>()->Initialize();
}

}  // namespace game
