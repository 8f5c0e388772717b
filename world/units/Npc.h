// A non-player unit: monsters (type 0) and the town and service NPCs. It
// loads its model by model id, measures it for the target circle, turns
// toward and strikes its victims, flashes when hit, sleeps and wakes, and on
// death lies still, fades out and removes itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/world/Renderer.h"
#include "net/PacketReader.h"
#include "world/looks/ModelDatas.h"
#include "world/looks/UnitAnimationController.h"
#include "world/units/UnitBase.h"

namespace game {

class NpcDropChestInteractable;

class Npc : public UnitBase {
public:
    static constexpr float kStrikeFxDelay = 0.4f;
    static constexpr float kHitFxSeconds = 2.0f;
    static constexpr float kDeadSoundDistance = 10.0f;
    static constexpr float kClearTargetDelay = 1.0f;
    static constexpr float kFadeStartDelay = 2.0f;
    static constexpr float kFadeDelay = 2.0f;
    static constexpr float kFadeSeconds = 3.0f;
    static constexpr float kFlashSeconds = 0.1f;

    int NpcType = 0;
    int Spid = -1;
    int OwnerClanID = -1;
    int ProtoID = 0;
    // The chest it leaves when the server drops loot for it.
    engine::Handle<game::NpcDropChestInteractable> NpcDropChestInteractable;
    engine::Handle<game::NpcAnimationController> NpcAnimationController;
    engine::Handle<game::NpcAllDataController> NpcAllDataController;
    std::string NpcHitFx;
    engine::AudioClipPtr DeadSound;
    // The talk zone of a friendly NPC (shown only for those).
    engine::Handle<engine::GameObject> _npcInteraction;
    std::shared_ptr<engine::Material> _npcDeadMaterial;
    engine::Vector3 SkinnedMeshesCenterPosition{};
    engine::Vector3 SkinnedMeshesSize{1.0f, 1.0f, 1.0f};
    engine::Handle<UnitBase> _hitTarget;
    std::vector<engine::Handle<engine::SkinnedMeshRenderer>> _skinnedMeshes;
    engine::Handle<engine::GameObject> _sleepFx;
    bool IsSleeping = false;

    bool IsNPC() const override { return true; }
    bool IsMonster() const override { return NpcType == 0; }
    float FXScaleMultiplier() const;

    // The NPC info record of OTHER_INFO after the kind and socket id.
    void ReadInfo(vnet::PacketReader& reader);
    void Hit(UnitBase* target);
    void SpawnHitFx();
    void PlayHitShaderFX();
    void SleepStateChanged(bool sleeping);

    void Awake() override;
    void OnMovingStateChanged() override;
    void UpdateSkins() override;
    void ReceivedInfo(vnet::PacketReader&) override {}
    void OnDead() override;
    // The server has reported it dead: it fades out and leaves.
    bool IsDying() const { return dying_; }

private:
    void OnHealthChanged(int32_t oldValue, int32_t newValue);
    void MeasureModel();
    void StartDeathFade();
    void OnFadeComplete();
    bool dying_ = false;
};

}  // namespace game
