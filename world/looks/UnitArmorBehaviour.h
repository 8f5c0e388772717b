// The visible body and equipment of a player, and the registry of every
// renderer spawned for it: armour parts over the body's default pieces,
// weapons in the hands (shields on their own points), the relic, costume
// pieces on their spawn points under the world-wide hide switches, and the
// item cape, the clan cape (hidden while an item cape is worn) and the clan
// grade arm piece. A stealthed or returning player is faded as one (colour alpha
// and "_Alpha" of each material), particle effects are switched off while
// faded, and the recorded materials come back at full opacity.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Tween.h"
#include "engine/assets/Asset.h"
#include "engine/world/Renderer.h"
#include "world/looks/ModelDatas.h"
#include "world/looks/UnitFXTransformBehaviour.h"

namespace game {

class PlayerBase;
class ItemData;
class CapeBehaviour;

// A body model of the item pack: nation, class and race are its fields.
using PlayerBodyTemplate = std::shared_ptr<engine::TemplateAsset>;
using ItemModel = std::shared_ptr<engine::TemplateAsset>;

enum class ArmorPartType : int {
    PAULDRON = 0,
    PAD = 1,
    HELMET = 2,
    GAUNTLET = 3,
    BOOTS = 4,
    FACE = 5,
    HAIR = 6
};
enum class HandType : int { LeftHand = 0, RightHand = 1 };
// The costume spawn points, numbered as the equipment slots of their items.
enum class CospreTransformType : int {
    WingTransfrom = 42,
    PathosLeftTransform = 44,
    PathosRightTransform = 45,
    FairyTransform = 47,
    TattoTransform = 48,
};

class UnitArmorBehaviour {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr int kFullBodyCostumeSlot = 46;
    // World-wide switches of the settings, read as pieces are spawned and re-applied to the
    // players already there.
    static inline bool HideAllWings = false;
    static inline bool HideAllPathos = false;
    static inline bool HideAllFairy = false;
    static inline bool HideAllPlayers = false;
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

    engine::Event<> OnWeaponChanged;
    engine::Event<engine::GameObject*, const ItemData*> OnItemEquipped;
    engine::Event<engine::GameObject*> OnItemUnEquipped;
    // The item in each hand (none when empty) and the element of the right-hand weapon's glow.
    std::shared_ptr<const ItemData> LeftHandWeaponData;
    std::shared_ptr<const ItemData> RightHandWeaponData;
    WeaponFXType CurrentWeaponFX = WeaponFXType::NONE;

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
    // Whether the wing point holds a shown wing, for the animation's wing flag.
    void CheckWingState();
    bool HasWing() const;
    // The player's costume choices changed: a player wearing a full-body costume is rebuilt on the
    // costume's body or its own, as the choices now say.
    void UpdateVisiblityArmors();
    // Shows or hides a costume spawn point; an administrator's pieces are never hidden.
    void CospreTransformHideToggle(int slot, bool show);
    // Other players' bodies follow the hide-all-players switch (never in a ranked zone).
    void ChangeVisibleState();
    void CheckCapeVisible();
    // Replaces the clan cape by a copy of the template (none removes it) and returns it; the
    // cape stays hidden while an item cape is worn.
    CapeBehaviour* SpawnCape(const ItemModel& capeTemplate);
    CapeBehaviour* currentCape() const { return currentCape_.get(); }
    // Replaces the clan grade arm piece (none, or an enemy of the local player, removes it); its
    // "clanaddon_fx" child shows only with `showEffect`.
    void SpawnClanGradeArm(const ItemModel& armTemplate, bool showEffect);
    engine::GameObject* ClanGradeArm() const { return clanGradeArm_.get(); }

    // What is spawned, for the look's readers (animation, glow, fairy) and tests.
    engine::GameObject* EquipedArmor(ArmorPartType part) const;
    engine::GameObject* HandWeapon(HandType hand) const;
    engine::GameObject* CospreObject(int slot) const;
    engine::GameObject* EquippedCape() const { return equippedCape_.get(); }
    engine::GameObject* EquippedRelicItem() const { return equippedRelic_.get(); }
    std::size_t ItemModelCount() const;

    static void HideAllPlayersToggle(bool value);
    static void HideAllWingsToggle(bool value);
    static void HideAllPathosToggle(bool value);
    static void HideAllFairyToggle(bool value);
    // Other players' costume armour and helmets: accepted; no piece depends on them yet.
    static void HideAllCospreArmorToggle(bool) {}
    static void HideAllCospreHelmetToggle(bool) {}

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

    engine::GameObject* Spawn(const ItemModel& model, engine::GameObject* parent);
    void Remove(engine::Handle<engine::GameObject>& piece);
    engine::GameObject* CospreSpawnPoint(int slot) const;
    bool OwnerIsLocalPlayer() const;
    void ShowClanCape(bool shown);
    void WriteAlpha(engine::Renderer& renderer, float alpha);
    void OnFadeComplete(float alpha);
    void SwitchParticles(bool on);
    Registered* Find(const engine::Renderer& renderer);

    PlayerBase* owner_;
    std::vector<Registered> renderers_;
    std::vector<engine::Handle<engine::Renderer>> particleRenderers_;
    std::map<ArmorPartType, engine::Handle<engine::GameObject>> equipedArmors_;
    engine::Handle<engine::GameObject> leftHandWeapon_;
    engine::Handle<engine::GameObject> rightHandWeapon_;
    std::map<int, engine::Handle<engine::GameObject>> cospreObjects_;
    engine::Handle<engine::GameObject> equippedCape_;
    engine::Handle<engine::GameObject> equippedRelic_;
    engine::Handle<CapeBehaviour> currentCape_;
    engine::Handle<engine::GameObject> clanGradeArm_;
    float currentFadeValue_ = 1.0f;
    // What the running fade (if any) has drawn last.
    float shownFadeValue_ = 1.0f;
    engine::TweenRef fadeTween_;
    bool objectsHidden_ = false;
};

}  // namespace game
