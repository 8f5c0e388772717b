/*
 * Loads one zone at a time and runs what follows it: loading screen, scene load, view distance, a
 * short wait, the caller's action and the delayed sounds. LoadScene gives each load a generation
 * number, which the load and finish callbacks carry. A callback does nothing if its number is out
 * of date or loading_ is already false, so a replaced load cannot touch the state of its
 * successor. The in-game and view-distance functions are supplied through static setters and may
 * be absent.
 */
#include "boot/scene/SceneController.h"

#include <utility>

#include "boot/content/UILoadingScreenController.h"
#include "boot/content/VSceneManagement.h"
#include "core/sound/SoundController.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace game {

namespace {

// A function-local static is built on first use, so a source can be set even while other globals
// are still being initialised.
std::function<bool()>& InGameSource() {
    static std::function<bool()> source;
    return source;
}

struct ViewDistanceHooks {
    std::function<std::optional<float>()> current;
    std::function<void(float)> apply;
};

ViewDistanceHooks& ViewDistance() {
    static ViewDistanceHooks hooks;
    return hooks;
}

void ShowLoadingScreen(bool show) {
    if (auto* screen = UILoadingScreenController::instance()) {
        screen->gameObject().SetActive(show);
    }
}

void UpdateFill(float fill, const std::string& text) {
    if (auto* screen = UILoadingScreenController::instance()) {
        screen->UpdateFill(fill, text, 0.0f);
    }
}

}  // namespace

void SceneController::SetInGameSource(std::function<bool()> source) {
    InGameSource() = std::move(source);
}

void SceneController::SetViewDistanceHooks(std::function<std::optional<float>()> current,
                                           std::function<void(float)> apply) {
    ViewDistance() = {std::move(current), std::move(apply)};
}

bool SceneController::LocalPlayerInGame() {
    const auto& source = InGameSource();
    return source && source();
}

void SceneController::LoadScene(std::int32_t zoneid, bool hide, std::function<void()> action) {
    // Two loads finishing would run the one stored action twice; the latest call wins.
    Cancel();
    // These fields are set after Cancel, which clears the action and loading_ and raises the
    // generation; set earlier, they would be lost.
    onZoneLoaded = std::move(action);
    hideLoadingScreen = hide;
    zoneId_ = zoneid;
    loading_ = true;
    const std::uint64_t generation = ++generation_;

    if (auto* sound = SoundController::instance()) {
        sound->PlayBackgroudSounds(nullptr);
        if (LocalPlayerInGame()) {
            sound->PlayWarpStart();
        }
    }
    routine_ = StartCoroutine(LoadZoneRoutine(SceneKey(zoneid), generation));
}

engine::Coroutine SceneController::LoadZoneRoutine(std::string sceneKey, std::uint64_t generation) {
    ShowLoadingScreen(true);
    // Giving up the frame here lets the loading screen be drawn before the scene load starts.
    co_await engine::EndOfFrame{};
    UpdateFill(0.0f, "Loading Map Data");
    co_await engine::EndOfFrame{};
    UpdateFill(0.0f, "Loading Map Data");
    engine::Handle<SceneController> self(this);
    // LoadZoneRoutine ends right after starting this coroutine, so the handle is stored separately
    // for Cancel to stop. The callbacks use a handle to the controller because it may be gone when
    // the load reports back.
    sceneLoad_ = StartCoroutine(VSceneManagement::LoadSceneAsync(
        std::move(sceneKey),
        [self, generation] {
            if (auto* controller = self.get()) {
                controller->OnSceneLoaded(generation);
            }
        },
        [self, generation](const std::string& reason) {
            if (auto* controller = self.get()) {
                controller->OnSceneFailed(generation, reason);
            }
        }));
}

void SceneController::OnSceneLoaded(std::uint64_t generation) {
    if (generation != generation_ || !loading_) {
        return;
    }
    UpdateFill(1.0f, "Loading Scene Data");
    const auto& view = ViewDistance();
    // Both hooks are needed, and an empty value from the first leaves the view distance alone.
    if (view.current && view.apply) {
        if (auto value = view.current()) {
            view.apply(*value);
        }
    }
    waits_.push_back(engine::Tweens::DelayedCall(
        *this, kFinishDelay, [this, generation] { OnFinishWait(generation); }, true));
}

void SceneController::OnSceneFailed(std::uint64_t generation, const std::string& reason) {
    if (generation != generation_ || !loading_) {
        return;
    }
    // The load can go no further: the screen must not stay blank with no word of why.
    loading_ = false;
    // The waiting action is dropped without being run, so code that relies on it is not told of
    // the failure.
    onZoneLoaded = nullptr;
    engine::Log::Error("Zone " + std::to_string(zoneId_) + " could not be loaded: " + reason);
    if (auto* screen = UILoadingScreenController::instance(); screen && screen->_txtLoading) {
        // The message goes on the loading screen as well, so it can be read even if no box could
        // be made.
        screen->_txtLoading->SetText(kMissingZoneMessage);
    }
    if (UIMessageBox* box = UIMessageBoxController::Instance().CreateMessageBox(
            kMissingZoneTitle, kMissingZoneMessage, MessageBoxType::Ok)) {
        box->ToggleRaycastTarget(true, false).ActionOK([] { engine::Application::Quit(1); });
    }
}

void SceneController::OnFinishWait(std::uint64_t generation) {
    if (generation != generation_ || !loading_) {
        return;
    }
    loading_ = false;
    // The wait that brought us here is over; only the sounds below stay pending.
    waits_.clear();
    if (hideLoadingScreen) {
        ShowLoadingScreen(false);
    }
    // The action may start the next load; what follows belongs to this one.
    auto action = std::move(onZoneLoaded);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    onZoneLoaded = nullptr;
    const std::int32_t zone = zoneId_;
    const bool inGame = LocalPlayerInGame();
    if (inGame) {
        waits_.push_back(engine::Tweens::DelayedCall(
            *this, kWarpEndDelay,
            [] {
                if (auto* sound = SoundController::instance()) {
                    sound->PlayWarpEnd();
                }
            },
            true));
    }
    // Both sound waits are queued before the action runs. If the action calls LoadScene, its
    // Cancel then kills them; queued afterwards, they would play this zone's sounds during the
    // next load.
    waits_.push_back(engine::Tweens::DelayedCall(
        *this, kZoneSoundsDelay,
        [zone] {
            if (auto* sound = SoundController::instance()) {
                sound->SetZoneSounds(zone);
            }
        },
        true));
    if (action) {
        action();
    }
}

// Sound waits that have already fired stay in the list until the next finish or cancel, so Kill is
// also called on finished ones.
void SceneController::KillWaits() {
    for (auto& wait : waits_) {
        wait.Kill(false);
    }
    waits_.clear();
}

void SceneController::Cancel() {
    // Raised first, so a callback that still arrives from the stopped load is seen as out of date.
    ++generation_;
    loading_ = false;
    onZoneLoaded = nullptr;
    // The handles are not reset when a coroutine ends by itself, so a finished one may be stopped
    // here as well.
    if (routine_) {
        StopCoroutine(routine_);
        routine_ = {};
    }
    if (sceneLoad_) {
        StopCoroutine(sceneLoad_);
        sceneLoad_ = {};
    }
    KillWaits();
}

// The finish wait captures a plain pointer to this controller, so it must not fire after
// destruction.
void SceneController::OnDestroy() {
    ++generation_;
    KillWaits();
}

// Empty entries are skipped and the first match wins. An unknown zone is logged and gives null,
// which callers must check for.
SceneBehaviourBase* SceneController::GetSceneByID(std::int32_t zoneId) const {
    for (const auto& entry : _sceneBehaviours) {
        if (auto* behaviour = entry.get(); behaviour && behaviour->ZoneID == zoneId) {
            return behaviour;
        }
    }
    engine::Log::Error("Scene Missing : " + std::to_string(zoneId));
    return nullptr;
}

}  // namespace game
