// The run-long holder of shared content references (hit effects, rank
// symbols, default item art, layer masks, the build's version record) with a
// few lookups over them, and three pieces of per-frame housekeeping: freeing
// unreferenced assets while the auto-hunt companion runs, the device report
// to the game server every 900 s, and the five-tap gesture that brings the
// interface back after the player hid it.
//
// The game controller sits below the world, combat and connection code, so
// what it asks of them goes through Links, each filled by the subsystem that
// answers it when its controller starts.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/game/DeviceReport.h"
#include "core/game/GameVersionData.h"
#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Sprite.h"
#include "net/PacketWriter.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class CanvasGroup;
}

namespace game {

// A content effect object (a hit or level effect set on the controller).
using EffectObject = engine::Handle<engine::GameObject>;

struct RankSymbolData {
    engine::ui::SpritePtr RankIcon;
    engine::ui::SpritePtr RankIcon2;
    int32_t MinRank = 0;  // inclusive; a smaller MinRank is the higher rank
    int32_t MaxRank = 0;  // inclusive
};

struct ItemBaseDatas {
    engine::ui::SpritePtr ItemTimeIconSprite;
    engine::ui::SpritePtr DefaultFrame;
    engine::ui::SpritePtr DefaultBG;
};

enum class WeaponElement : int32_t { NONE = 0, FIRE = 1, ICE = 2, LIGHTNING = 3, POISON = 4 };

class GameController : public Singleton<GameController> {
public:
    static constexpr float kDeviceInfoSeconds = 900.f;
    static constexpr float kHiddenAlpha = 0.000001f;
    static constexpr int kRestoreTaps = 5;
    static constexpr const char* kUnitControllerKey = "unitcontroller";

    // What the controller asks of the layers above it; unset links read as
    // "no" and do nothing.
    struct LinkSet {
        std::function<bool()> companionRunning;
        // The local player exists and is in the game.
        std::function<bool()> localPlayerInGame;
        std::function<void(vnet::PacketWriter&)> sendToGameServer;
        std::function<float()> graphicsQuality;
        // The primary pointer went down this frame, and where.
        std::function<bool(engine::Vector2&)> primaryPointerDown;
        std::function<void()> unloadUnusedAssets;
        // Places one copy of the unit registry object under `parent` and
        // unloads its bundle (keeping the objects made from it).
        std::function<void(engine::GameObject* parent)> placeUnitController;
    };
    static inline LinkSet Links;

    std::map<std::string, EffectObject> NpcHitFXDatas;
    EffectObject NpcHitFXDefault;
    EffectObject LevelFX1;
    EffectObject LevelFX2;
    EffectObject HitFX;
    EffectObject PoisonHitFX;
    EffectObject FireHitFX;
    EffectObject LightningHitFX;
    EffectObject IceHitFX;
    std::vector<RankSymbolData> RankSymbolDatas;
    EffectObject NpcSleepFX;
    EffectObject GenieFX;
    int32_t UnitObstacleLayers = 0;
    int32_t UnitObstacleLayersWithoutUnitNpc = 0;
    game::GameVersionData GameVersionData;
    int32_t MemoryClearTime = 1800;
    game::ItemBaseDatas ItemBaseDatas;
    engine::Handle<engine::GameObject> FPSCounter;
    static inline int32_t ServerBundleID = 0;
    engine::Handle<engine::ui::CanvasGroup> _canvasGroup;

    EffectObject GetNpcHitFx(const std::string& name) const;
    EffectObject GetWeaponFx(WeaponElement element) const;
    engine::ui::SpritePtr GetRankSymbolData(int32_t rank, int32_t secondRank) const;
    void ToggleAllUIVisible(bool visible);
    // The selected object carries a text input that accepts typing.
    static bool InputFieldHover();

    // The device report as it goes out now (platform values, screen, battery).
    static DeviceReport GatherDeviceReport();
    // Prefix of /sys for the display modes and battery, for tests.
    static inline std::string SysRoot;

    // The check behind the five taps, with the pointer where it went down.
    void RestoreTapCheck(engine::Vector2 pointer);

    float nextMemoryClearTime = 0.f;
    float nextDeviceInfoTime = 0.f;
    float tapWindowEnd = 0.f;
    int32_t tapCount = 0;

protected:
    void InitializeInstance() override {}
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SendDeviceInfo();

    uint64_t sceneLoadingToken_ = 0;
};

}  // namespace game
