// A player character of the world: the other players the unit registry makes
// and, as the base of MainPlayer, the local player. It reads the player info
// record of MYINFO and OTHER_INFO, keeps the clan data and equipped items,
// picks the body the equipment is built on, and handles stealth, sitting,
// teams, target selection, basic attacks seen from others, casting effects,
// the level-up effect, distance culling and level of detail.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "net/PacketReader.h"
#include "world/looks/UnitAnimationController.h"
#include "world/looks/UnitArmorBehaviour.h"
#include "world/units/PlayerTargetSelectBehaviour.h"
#include "world/units/UnitBase.h"

namespace game {

class MainPlayer;
class CastingFXBehaviour;
class DamageAreaBehaviour;

class LodBehaviour;

class PlayerBase : public UnitBase {
public:
    static constexpr const char* kGameMasterTitle = "<Game Master>";
    static constexpr float kLodCheckSeconds = 3.0f;
    static constexpr float kCullingSeconds = 1.0f;
    static constexpr float kCullingDistance = 15.0f;
    static constexpr float kPlateHideDistance = 35.0f;
    static constexpr float kPlateShowDistance = 30.0f;
    static constexpr float kLevelFxDistance = 20.0f;
    static constexpr float kStealthAlpha = 0.2f;
    // The inventory slots that count as equipment.
    static constexpr int EquippedItemsSlotIndexes[] = {1, 4, 6, 8, 10, 12, 13, 5, 42, 43, 44, 45, 46, 47, 48};

    static inline bool HideAllCospre = false;
    static inline int UnitCountForLod2 = 20;

    PlayerBase();
    ~PlayerBase() override;

    engine::Event<UnitBase*> TargetSelected;
    std::vector<engine::Handle<CastingFXBehaviour>> CastingFXs;
    engine::Handle<DamageAreaBehaviour> CurrentDamageAreaBehaviour;
    // Area type of the damage area the player stands in (0: none); set with the area.
    int CurrentDamageAreaType = 0;
    uint8_t bRace = 0;
    uint8_t bClass = 0;
    bool IsInClan = false;
    int32_t ClanID = 0;
    std::string ClanName;
    int32_t ClanGrade = 0;
    int32_t CapeID = 0;
    int32_t CapeFrameID = 0;
    int32_t CapeColor = 0;
    int32_t ClanSymboldID = 0;
    bool IsTop5Clan = false;
    uint8_t Fame = 0;
    bool IsSitdown = false;
    bool IsSeekingParty = false;
    bool ChickenActive = false;
    bool SpecialClanUser = false;
    std::string SpecialClanName;
    int16_t Rank = 0;
    int16_t Rank2 = 0;
    bool IsPartyLeader = false;
    std::string strTitle;
    engine::Color titleColor = engine::Color::white();
    bool IsAdmin = false;
    bool GenieActive = false;
    float SkillCastTime = 0.0f;
    int32_t TeamID = 0;
    game::UnitArmorBehaviour UnitArmorBehaviour;
    std::map<int, int> EquippedItems;
    // The local player's basic attack toggle.
    bool BasicAttacStarted = false;
    // The mark hung over an enemy player (from the registry's pool).
    engine::Handle<PlayerTargetSelectBehaviour> PlayerTargetObject;
    bool _basicAttackAnimating = false;
    float _basicAttackEndTime = 0.0f;
    engine::Handle<engine::GameObject> _genieFx;
    int _currentLod = 1;
    float _nextLodCheck = 0.0f;
    float _nextAnimationSpeedCheck = 0.0f;
    float _nextDamageAreaCheck = 0.0f;
    float _nextCullingCheck = 0.0f;

    bool IsPlayer() const override { return true; }
    bool isMainPlayer() const override { return isMainPlayer_; }
    // Set at creation: this object is the local player.
    bool IsMainPlayer() const { return isMainPlayer_; }
    bool IsFirstNation() const { return bNation == 1; }
    bool IsHuman() const { return bNation == 2; }

    UnitBase* SelectedTarget() const { return _selectedTarget.get(); }
    // Refused for a Game Master target unless this is a Game Master local player.
    virtual void SetSelectedTarget(UnitBase* target);

    // The record after the socket id of MYINFO and OTHER_INFO.
    void ReceivedPlayerInfo(vnet::PacketReader& reader, int32_t socketId);
    void ReadClanData(vnet::PacketReader& reader);
    void ReEquipment();
    // Switches to another body keeping the weapons, relic, cape and costumes.
    void Transform(const PlayerBodyTemplate& body);
    void BasicAttackReceived();
    void SitToggle(bool sitDown);
    // The animation's sit-down state only (field 23 of other players).
    void SetSitDownAnimation(bool sitDown);
    void ChangeSeekingPartyState(bool seeking);
    void GenieActiveStateChanged(bool active);
    void AddCastingFX(engine::GameObject* effect);
    void RemoveCastingFX(CastingFXBehaviour* behaviour);
    void DestroyAllCastingFX();
    static void ToggleAllCospre();
    void CheckLOD(bool force, int level);
    void RegisterLod(LodBehaviour* lod);
    void UnregisterLod(LodBehaviour* lod);
    int CurrentLod() const { return _currentLod; }
    game::PlayerAnimationController* PlayerAnimationController() const;
    void ToggleCharacterController(bool on);
    // The stealth rule: the alpha this player is drawn at, as the local player sees it.
    float StealthAlpha(bool groundDistance) const;
    void ApplyStealthAlpha(bool groundDistance);

    // USER_STEALTH_STATE and LEVEL_FX.
    static void RecievedStealthState(vnet::PacketReader& reader);
    static void ReceivedLevelUPFX(vnet::PacketReader& reader);

    // --- the virtual steps ---
    void Awake() override;
    void Start() override;
    void UpdateManuel() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnMovingStateChanged() override;
    void OnDestroy() override;
    void CheckNamePlateVisibility() override;
    void OnMoveStarted() override;
    void UpdateSkins() override;
    void ReceivedInfo(vnet::PacketReader&) override {}
    void OnRevived() override;
    void OnDead() override;
    virtual void OnTeamIDChanged() {}

protected:
    bool isMainPlayer_ = false;
    engine::Handle<UnitBase> _selectedTarget;
    MainPlayer* LocalPlayer() const;
    // The speed factor of the run animation follows the walking speed.
    void RefreshAnimationSpeed();
    void AttachEnemyMark();

private:
    void CullByDistance();
    void CheckDamageArea();
    std::vector<LodBehaviour*> _lodBehaviours;
    vnet::Float::Token moveSpeedToken_ = 0;
};

}  // namespace game
