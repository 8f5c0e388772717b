// Changes the world scene to a zone: shows the loading screen, silences the
// music, loads the zone's scene bundle and scene, applies the player's view
// distance, and after a fixed real-time wait hands control back to the caller
// and starts the zone's sounds. Place it on an object that survives scene loads.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Handle.h"
#include "engine/Tween.h"

namespace game {

// The marker a zone scene carries to say which zone it is. The world's scene
// behaviour derives from it.
class SceneBehaviourBase : public engine::Component {
public:
    std::int32_t ZoneID = -1;
};

class SceneController : public Singleton<SceneController> {
public:
    // Seconds of real time from the loaded scene to the caller's action, then to
    // the warp-end sound and to the zone sounds (counted from the action).
    static constexpr float kFinishDelay = 2.0f;
    static constexpr float kWarpEndDelay = 0.5f;
    static constexpr float kZoneSoundsDelay = 1.0f;
    // What a player is told when the zone's files cannot be loaded; OK ends the game, whose next
    // start downloads them again.
    static constexpr const char* kMissingZoneTitle = "Error";
    static constexpr const char* kMissingZoneMessage =
        "The map could not be loaded. Restart the game to download it again.";

    std::vector<engine::Handle<SceneBehaviourBase>> _sceneBehaviours;
    // Both belong to the latest LoadScene.
    bool hideLoadingScreen = true;
    std::function<void()> onZoneLoaded;

    // Loads "Zone_<zoneid>" behind the loading screen. A load still pending is
    // dropped first, so only the latest call's action runs, and runs once.
    void LoadScene(std::int32_t zoneid, bool hideLoadingScreen, std::function<void()> onZoneLoaded);

    // Drops the pending zone load (its routines, waits and the caller's action),
    // e.g. when the connection it was for is lost. The loading screen stays as it is.
    void Cancel();
    // True from LoadScene until the caller's action has run or the load was dropped.
    bool IsLoading() const { return loading_; }

    // The first listed scene behaviour of the zone; none, with an error line, when there is none.
    SceneBehaviourBase* GetSceneByID(std::int32_t zoneId) const;

    static std::string SceneKey(std::int32_t zoneid) { return "Zone_" + std::to_string(zoneid); }

    // Whether the local player is in the world (the world installs it; false without one).
    static void SetInGameSource(std::function<bool()> source);
    // The settings window's view-distance slider: its current value, and what
    // applies a value to the camera and fog. Without them the step is skipped.
    static void SetViewDistanceHooks(std::function<std::optional<float>()> current,
                                     std::function<void(float)> apply);

protected:
    void InitializeInstance() override {}
    void OnDestroy() override;

private:
    engine::Coroutine LoadZoneRoutine(std::string sceneKey, std::uint64_t generation);
    void OnSceneLoaded(std::uint64_t generation);
    void OnSceneFailed(std::uint64_t generation, const std::string& reason);
    void OnFinishWait(std::uint64_t generation);
    void KillWaits();
    static bool LocalPlayerInGame();

    std::uint64_t generation_ = 0;
    std::int32_t zoneId_ = 0;
    bool loading_ = false;
    engine::CoroutineId routine_;
    engine::CoroutineId sceneLoad_;
    std::vector<engine::TweenRef> waits_;
};

}  // namespace game
