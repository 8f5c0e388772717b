// The local player: the one player the client controls, reached through its static instance
// (none before it has started). Beside what every player has it keeps the own stats, money and
// points, reads the own-info packets, decides who is an enemy and whose plate shows, runs the
// death and respawn prompt, walks by the movement stick through its character controller and
// reports its moves, and picks and attacks targets. Its per-frame step is driven by the unit
// registry, in a fixed order (UpdateManuel).
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <vector>

#include "core/data/Subscription.h"
#include "core/services/LocalPlayer.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/world/Physics.h"
#include "netclient/ReceiveTargets.h"
#include "world/units/LocalPlayerServices.h"
#include "world/units/PlayerBase.h"

namespace engine {
class CharacterController;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class Joystick;
class UIMessageBox;

class MainPlayer : public PlayerBase, public LocalPlayerInfo {
public:
    static inline float LupViewRange = 25.0f;
    static inline bool TargetPriorityPlayer = true;
    static inline bool ZFix = true;
    static inline float MOVE_PACKET_SPEED = 0.35f;
    static inline int PartyLeaderTargetSelectWaitTimer = 60;

    static constexpr float kGravity = 9.81f;
    static constexpr float kAdminSpeed = 60.0f;
    static constexpr float kSharpTurnDegrees = 30.0f;
    static constexpr float kTargetReachDistance = 2.0f;
    static constexpr float kMeleeStrikeDistance = 2.0f;
    static constexpr float kStickStrikeDistance = 5.0f;
    static constexpr float kGroundCheckSeconds = 3.0f;
    static constexpr float kPlayerUpdateSeconds = 10.0f;
    static constexpr float kTapSlopPixels = 50.0f;
    static constexpr float kTapRayLength = 10000.0f;
    static constexpr float kTapNeighbourRadius = 2.0f;
    static constexpr int32_t kToggleSkillOnDeath = 108705;

    MainPlayer();

    // The stored instance, or null.
    static MainPlayer* Instance() { return instance_.get(); }
    // The stored instance, else the first MainPlayer of the loaded scenes (stored then).
    static MainPlayer* _Instance();

    // --- own stats (all start at 0) ---
    vnet::Int iCashAmount{0};
    vnet::Int iCoins{0};
    vnet::Int Attack{0};
    vnet::Int Defence{0};
    vnet::Int FireDamage{0};
    vnet::Int IceDamage{0};
    vnet::Int LightningDamage{0};
    vnet::Int PoisonDamage{0};
    vnet::Int FireResist{0};
    vnet::Int IceResist{0};
    vnet::Int LightningResist{0};
    vnet::Int PoisonResist{0};
    vnet::Int iLoyalty{0};
    vnet::Int iLoyaltyMonthly{0};
    vnet::Int iMannerPoint{0};
    vnet::Long iCurrentEXP{0};
    vnet::Long iMaxExp{0};
    vnet::Short FreeStatPoints{0};
    std::array<vnet::BYTE, 5> Stats;
    std::array<vnet::Short, 5> BonusStats;
    vnet::BYTE FreeSkillPoints{0};
    std::array<vnet::BYTE, 4> SkillPoints;

    // --- other state ---
    bool IsInGame = false;
    int32_t ZoneID = -1;
    bool ExpLock = false;
    float GameJoinTime = 0.0f;
    float LastHpChangedTime = 0.0f;
    // The stealth-detection effect is active.
    bool LupOn = false;
    engine::Handle<engine::ui::Image> _imgBlindImage;
    engine::Handle<UIMessageBox> respawnBox;
    float nextPlayerUpdateTime = 0.0f;
    engine::Handle<Joystick> _joystick;
    int _layerFingerInput = engine::kAllLayers;
    // What the predicted point of a move report stops at (obstacles without units and NPCs).
    int _moveObstacleLayers = engine::kAllLayers;

    // --- movement ---
    bool IsMovingByJoystick = false;
    bool moveToTarget = false;
    float nextMovePacketTime = 0.0f;
    float nextGroundCheckTime = 0.0f;
    bool IsJumping = false;
    float nextChestCheckTime = 0.0f;

    // --- targeting and the basic attack ---
    bool BasicAttackToIdle = true;
    std::vector<engine::Handle<UnitBase>> skippedTargets;
    ArcherySkill _archerySkill;
    bool chasing = false;
    float nextAttackTime = 0.0f;
    float nextSelectReportTime = 0.0f;
    int32_t lastReportedTargetID = -1;
    engine::Vector2 pressPosition;

    engine::Event<> MyInfoSettet;
    engine::Event<> OnVipMagicBagTimeChanged;

    std::time_t MagicBagExpireTime() const { return magicBagExpire_; }
    std::time_t VipHouseExpireTime() const { return vipHouseExpire_; }
    void SetMagicBagExpireTime(std::time_t t);
    void SetVipHouseExpireTime(std::time_t t);
    // Expiry values are seconds after 1970-01-01 00:00:00 read as the device's local time.
    bool HasMagicBag() const;
    bool HasVipHouse() const;
    static std::time_t ToDateTime(int32_t seconds);

    // LocalPlayerInfo: what the account screens ask of the player.
    uint8_t Nation() const override { return bNation; }
    uint8_t Class() const override { return bClass; }
    void SetZoneID(int32_t zoneId) override { ZoneID = zoneId; }

    bool HasCoins(int32_t amount) const { return iCoins.Value() >= amount; }
    // The enemy rule: monsters, players and NPCs, by clan, team, damage area, zone rules and nation.
    bool IsEnemy(const UnitBase* unit) const;
    bool IsInParty() const;
    bool CanShowNamePlate(const UnitBase* unit) const;
    void LupState(bool on);
    void SetBlindState(bool on, float duration);
    virtual void ShowRespawnMessageBox();
    void OnTeamIDChanged() override;
    // Clears the selection after the delay when it still is that unit.
    void ClearTargetIfSelected(UnitBase* unit, float delaySeconds);

    void ReceivedMyInfo(vnet::PacketReader& reader);
    // FIELD_CHANGED after the unit id.
    void ReceivedFieldValueChanged(vnet::PacketReader& reader);
    void ReceiveCustomFieldChanged(vnet::PacketReader& reader);
    void ReceivedKillFX(vnet::PacketReader& reader);
    // GAME_START: with result 1 the player enters the world.
    void ReceivedGameStart(vnet::PacketReader& reader);

    // --- movement (the stick, the walk to a target, the move reports) ---
    void Move() override;
    void StopMove();
    void SetMoveToTarget(bool on) { moveToTarget = on; }
    void SendMovePacket(bool force);
    // The player walks on into the next zone it warped to: that zone's stick and plates.
    void EnterNextZone(Joystick* stick);

    // --- targeting and the basic attack ---
    void BasicAttack();
    void BasicAttackToggle(bool on);
    void ChangeTarget() { FindClosestEnemy(); }
    void FindClosestEnemy();
    void FindClosestEnemyByPosition(engine::Vector3 centre);
    void FindClosestMonster();
    void ChangePartyTarget();
    void RemoveTarget();
    bool IsRangeWeapon() const;
    // Sends TARGET_INFO for the selected target (forced, or once a second).
    virtual void CheckReqTargetInfo(bool force);

    // --- the per-frame step and the lifecycle ---
    void UpdateManuel() override;
    // Becomes the local player and installs its receivers; leaving the world hides it.
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    float nextTargetInfoTime = 0.0f;

private:
    engine::CharacterController* Walker() const;
    bool Casting() const;
    void CancelCast() const;
    bool AnimationInSkillClip() const;
    void SetAnimation(UnitAnimationState state) const;
    void PlayClip(const char* clip) const;
    // A unit the player may pick: not a stealthed player out of its stealth view.
    bool Visible(const UnitBase& unit) const;
    bool Skipped(const UnitBase* unit) const;
    std::vector<UnitBase*> RegisteredUnits() const;

    void OnHealthChanged(int32_t oldValue, int32_t newValue);
    void OnManaChanged(int32_t oldValue, int32_t newValue);
    void WriteInfoLine(const std::string& text) const;
    void ApplyExpiry(int32_t magicBag, int32_t vipHouse);

    void GroundCheck();
    void WalkToTarget();
    void AttackStep();
    void MeleeStep(UnitBase& target);
    void RangedStep(UnitBase& target);
    void TurnTo(const UnitBase& target);
    void TapInput();
    void SelectedTargetReport();
    void PlayerUpdateRequest();
    void NearestChestCheck();
    void BindStick(Joystick* stick);

    std::time_t magicBagExpire_ = 0;
    std::time_t vipHouseExpire_ = 0;
    bool plateAttached_ = false;
    vnet::Int::Token healthToken_ = 0;
    vnet::Int::Token manaToken_ = 0;
    std::size_t stickDownToken_ = 0;
    std::size_t stickDragToken_ = 0;
    engine::Handle<Joystick> subscribedStick_;

    static inline engine::Handle<MainPlayer> instance_;
    ReceiverSet receivers_;
    Subscription leftWorld_;
};

}  // namespace game
