/*
 * Answers lookups over the shared content and runs the timed and tap-driven chores from Update.
 * Each frame compares the clock with two deadlines, for freeing assets and for the device report,
 * then passes a pointer press on to the tap check. Start subscribes to the scene-loading event and
 * OnDestroy drops that subscription through the stored token. Whatever the controller needs from
 * other systems is asked through Links, and an unset link is tested before use.
 */
#include "core/game/GameController.h"

#include <cmath>

#include "core/services/StartScreenEvents.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Screen.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/world/Renderer.h"
#include "net/Packets.h"
#include "platform/DeviceInfo.h"

namespace game {

namespace {

// Calling an empty std::function throws, so an unset link is answered with false here.
bool Ask(const std::function<bool()>& link) {
    return link && link();
}

}  // namespace

// find keeps the map unchanged; an unknown name gets the default effect instead of a new empty
// entry.
EffectObject GameController::GetNpcHitFx(const std::string& name) const {
    auto it = NpcHitFXDatas.find(name);
    return it != NpcHitFXDatas.end() ? it->second : NpcHitFXDefault;
}

EffectObject GameController::GetWeaponFx(WeaponElement element) const {
    switch (element) {
        case WeaponElement::FIRE:
            return FireHitFX;
        case WeaponElement::ICE:
            return IceHitFX;
        case WeaponElement::LIGHTNING:
            return LightningHitFX;
        case WeaponElement::POISON:
            return PoisonHitFX;
        default:
            return HitFX;
    }
}

// The first entry whose range holds the value wins, so list order matters if ranges overlap. The
// first argument yields RankIcon, the second RankIcon2, and the higher rank is shown. With ranges
// 1-5 and 6-10, ranks 7 and 3 give RankIcon2 of the 1-5 entry; when both fall in one entry, its
// RankIcon is used.
engine::ui::SpritePtr GameController::GetRankSymbolData(int32_t rank, int32_t secondRank) const {
    auto holding = [this](int32_t value) -> const RankSymbolData* {
        for (const RankSymbolData& data : RankSymbolDatas) {
            if (value >= data.MinRank && value <= data.MaxRank) {
                return &data;
            }
        }
        return nullptr;
    };
    const RankSymbolData* a = holding(rank);
    const RankSymbolData* b = holding(secondRank);
    if (a == nullptr && b == nullptr) {
        return nullptr;
    }
    if (b == nullptr) {
        return a->RankIcon;
    }
    if (a == nullptr) {
        return b->RankIcon2;
    }
    return b->MinRank < a->MinRank ? b->RankIcon2 : a->RankIcon;
}

// Hidden means almost zero alpha, shown means exactly 1; RestoreTapCheck tells the two apart by
// comparing with 1.
void GameController::ToggleAllUIVisible(bool visible) {
    if (_canvasGroup) {
        _canvasGroup->SetAlpha(visible ? 1.f : kHiddenAlpha);
    }
}

bool GameController::InputFieldHover() {
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    if (selected == nullptr) {
        return false;
    }
    const auto* field = selected->GetComponent<engine::ui::InputField>();
    return field != nullptr && !field->readOnly && field->IsInteractable() && field->isActiveAndEnabled();
}

void GameController::Start() {
    engine::Shader::SetGlobalColor("Color_01", engine::Color{1.f, 0.f, 0.f, 1.f});
    engine::Shader::SetGlobalColor("Color_02", engine::Color{1.f, 0.f, 0.f, 1.f});
    engine::Application::SetScreenMaySleep(false);
    // The handler holds a handle and tests it for null, so it does not rely on the controller
    // still existing when the event fires.
    engine::Handle<GameController> self(this);
    sceneLoadingToken_ = StartScreenEvents::OnSampleSceneLoading().Add([self] {
        GameController* controller = self.get();
        if (controller != nullptr && Links.placeUnitController) {
            Links.placeUnitController(controller->gameObject().parent());
        }
    });
}

void GameController::OnDestroy() {
    // Zero means not subscribed, which makes this harmless when Start never ran.
    if (sceneLoadingToken_ != 0) {
        StartScreenEvents::OnSampleSceneLoading().Remove(sceneLoadingToken_);
        sceneLoadingToken_ = 0;
    }
}

void GameController::Update() {
    const float now = static_cast<float>(engine::Time::time());
    // The deadline moves only inside this branch, so an overdue clear waits for the companion. If
    // it starts at 2500 s, assets are freed at once and next at 4300 s with the default interval.
    if (now >= nextMemoryClearTime && Ask(Links.companionRunning)) {
        if (Links.unloadUnusedAssets) {
            Links.unloadUnusedAssets();
        }
        nextMemoryClearTime = now + static_cast<float>(MemoryClearTime);
    }
    if (now >= nextDeviceInfoTime) {
        // Moved before sending and whatever the outcome: a turn that comes while the player is not
        // in the game is skipped until the next one, 900 s later.
        nextDeviceInfoTime = now + kDeviceInfoSeconds;
        SendDeviceInfo();
    }
    engine::Vector2 pointer;
    if (Links.primaryPointerDown && Links.primaryPointerDown(pointer)) {
        RestoreTapCheck(pointer);
    }
}

DeviceReport GameController::GatherDeviceReport() {
    const platform::DeviceInfoData info = platform::DeviceInfo::Read();
    DeviceReport report;
    report.current = {static_cast<int32_t>(engine::ui::Screen::width()),
                      static_cast<int32_t>(engine::ui::Screen::height())};
    const std::vector<ScreenMode> modes = ReadScreenModes(SysRoot);
    // Without a display listing its modes the screen in use is the only one.
    report.firstResolution = modes.empty() ? report.current : modes.front();
    report.lastResolution = modes.empty() ? report.current : modes.back();
    report.graphicsQuality = Links.graphicsQuality ? Links.graphicsQuality() : 0.f;
    ReadBattery(SysRoot, report.batteryStatus, report.batteryLevel);
    report.operatingSystem = info.operatingSystem;
    report.processorCount = info.processorCount;
    report.processorFrequency = info.processorFrequencyMhz;
    report.processorType = info.processorType;
    report.supportsVibration = info.supportsVibration;
    report.supportsMultiview = false;
    return report;
}

void GameController::SendDeviceInfo() {
    // Tested first, so the /sys files are not read for a report that cannot go out.
    if (!Ask(Links.localPlayerInGame) || !Links.sendToGameServer) {
        return;
    }
    vnet::PacketWriter writer(vnet::Packets::DEVICE_INFO);
    GatherDeviceReport().Write(writer);
    Links.sendToGameServer(writer);
}

void GameController::RestoreTapCheck(engine::Vector2 pointer) {
    if (!Ask(Links.localPlayerInGame)) {
        return;
    }
    const float now = static_cast<float>(engine::Time::time());
    // The first press after the window has ended opens a new one of one second, even if that press
    // is not counted below. Five counted presses from 10.0 to 10.8 s bring the interface back; one
    // at 11.5 s starts again at 1.
    if (now > tapWindowEnd) {
        tapCount = 0;
        tapWindowEnd = now + 1.f;
    }
    if (!_canvasGroup || _canvasGroup->alpha() == 1.f) {
        return;
    }
    const int32_t width = static_cast<int32_t>(engine::ui::Screen::width());
    const int32_t height = static_cast<int32_t>(engine::ui::Screen::height());
    const float dx = pointer.x - static_cast<float>(width / 2);
    const float dy = pointer.y - static_cast<float>(height / 2);
    // Only presses near the centre count: on a 1920x1080 screen, less than 270 pixels from (960,
    // 540).
    if (std::sqrt(dx * dx + dy * dy) >= static_cast<float>(height / 4)) {
        return;
    }
    if (++tapCount >= kRestoreTaps) {
        // Alpha is known not to be 1 at this point, so this always shows the interface.
        ToggleAllUIVisible(_canvasGroup->alpha() != 1.f);
        tapCount = 0;
        tapWindowEnd = now + 1.f;
    }
}

}  // namespace game
