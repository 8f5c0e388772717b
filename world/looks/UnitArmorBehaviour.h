// The visible body and equipment of a player, and the registry of every
// renderer spawned for it: a stealthed or returning player is faded as one
// (colour alpha and "_Alpha" of each material), particle effects are switched
// off while faded, and the recorded materials come back at full opacity.
// The equipment calls keep the models they are given; their placement rules
// grow with the equipment visuals.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Tween.h"
#include "engine/assets/Asset.h"
#include "engine/world/Renderer.h"
#include "world/looks/ModelDatas.h"

namespace game {

class PlayerBase;
class ItemData;

// A body model of the item pack: nation, class and race are its fields.
using PlayerBodyTemplate = std::shared_ptr<engine::TemplateAsset>;
using ItemModel = std::shared_ptr<engine::TemplateAsset>;

enum class ArmorPartType : int { HELMET = 0, PAULDRON = 1, PAD = 2, GAUNTLET = 3, BOOTS = 4 };
enum class HandType : int { RightHand = 0, LeftHand = 1 };

class UnitArmorBehaviour {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static inline bool HideAllCapes = false;

    explicit UnitArmorBehaviour(PlayerBase& owner) : owner_(&owner) {}
    UnitArmorBehaviour(const UnitArmorBehaviour&) = delete;
    UnitArmorBehaviour& operator=(const UnitArmorBehaviour&) = delete;

    bool HideCospreArmorPlayer = false;
    bool HideCospreHelmetPlayer = false;
    int CurrentRace = 0;
    int visibilityUpdates = 0;
    // The body in use, or none.
    engine::Handle<game::PlayerClassDatas> PlayerClassDatas;

    // --- body and equipment ---
    void ClearAllItemModels();
    // Replaces the body by a fresh copy of the template; the name plate point
    // and effect points follow it.
    void SetPlayerClassDatas(const PlayerBodyTemplate& body);
    void SetArmor(const ItemModel& model, ArmorPartType part, const ItemData* item);
    void EquipItem(HandType hand, const ItemModel& model, const ItemData* item);
    void EquipRelic(const ItemModel& model, const ItemData* item);
    void EquipCape(const ItemModel& model, const ItemData* item);
    void EquipCospre(int slot, const ItemModel& model, const ItemData* item, int nation, int race);
    // Beyond the culling distance the effect-heavy pieces are switched off.
    void EnableDisableObjects(bool hide);
    bool ObjectsHidden() const { return objectsHidden_; }
    void CheckWingState() {}
    void UpdateVisiblityArmors() { ++visibilityUpdates; }
    std::size_t ItemModelCount() const { return itemModels_.size(); }

    // --- renderer registry and fade ---
    void RegisterRenderers(engine::GameObject& part);
    void UnregisterRenderers(engine::GameObject& part);
    void UpdateMaterialsRenderers(engine::Renderer& renderer,
                                  std::vector<std::shared_ptr<engine::Material>> materials);
    // Fades the whole unit to alpha over half a second.
    void SetAllArmorAlpha(float alpha);
    float CurrentFadeValue() const { return currentFadeValue_; }
    void RestoreMaterials();
    std::size_t RegisteredRendererCount() const { return renderers_.size(); }
    bool IsParticleOff(const engine::Renderer& renderer) const;

private:
    struct Registered {
        engine::Handle<engine::Renderer> renderer;
        std::vector<std::shared_ptr<engine::Material>> materials;
    };

    void SpawnItem(const ItemModel& model, engine::GameObject* parent);
    void WriteAlpha(engine::Renderer& renderer, float alpha);
    void OnFadeComplete(float alpha);
    void SwitchParticles(bool on);
    Registered* Find(const engine::Renderer& renderer);

    PlayerBase* owner_;
    std::vector<Registered> renderers_;
    std::vector<engine::Handle<engine::Renderer>> particleRenderers_;
    std::vector<engine::Handle<engine::GameObject>> itemModels_;
    float currentFadeValue_ = 1.0f;
    bool objectsHidden_ = false;
};

}  // namespace game
