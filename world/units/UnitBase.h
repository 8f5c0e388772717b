// A unit of the world: another player, the local player, an NPC or a monster.
// It holds the server's id, name and observable stats (bars and plates
// subscribe), walks toward the last position the server gave, turns smoothly,
// shows its name plate by distance, plays hit effects, applies the server's
// per-unit field changes and turns a tap into a target selection. The unit
// registry drives its per-frame step; the engine calls none of it directly.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/world/Collider.h"
#include "net/OBFields.h"
#include "net/PacketReader.h"
#include "net/Vectors.h"
#include "world/looks/NamePlate.h"
#include "world/looks/UnitFXTransformBehaviour.h"
#include "world/units/IClickable.h"

namespace game {

class UnitBase : public engine::Component, public IClickable {
public:
    static constexpr float kArrivalDistance = 0.5f;
    static constexpr float kPlateCheckSeconds = 0.5f;
    static constexpr float kPlateShowDistance = 30.0f;
    static constexpr float kPlateHideDistance = 50.0f;
    static constexpr float kHitFxDistance = 30.0f;

    UnitBase();
    ~UnitBase() override;

    // The unit's collider (a character controller for players); switched off while warping.
    engine::Handle<engine::Collider> _characterController;
    NamePlate NamePlateBehaviour;
    // Head point: followed by the plate, parent of overhead effects.
    engine::Handle<engine::GameObject> _namePlateTransform;
    bool IsTargetable = true;
    // 1 or 2 for players; NPCs carry their own value (3 is never hostile).
    uint8_t bNation = 0;
    vnet::BYTE bLevel{0};
    vnet::Float MoveSpeed{5.0f};
    float MoveDiffSpeed = 0.0f;
    // The zero vector stands for "no target".
    engine::Vector3 _targetPosition{};
    bool IsMoving = false;
    int32_t SocketID = 0;
    std::string strName;
    vnet::Int iCurrentHealth{0};
    vnet::Int iMaxHealth{0};
    vnet::Int iCurrentMana{0};
    vnet::Int iMaxMana{0};
    bool CurrentStealthState = false;
    float _rotationSpeed = 25.0f;
    // The zero vector stands for "no turning".
    engine::Vector3 _targetRotationForward{0.0f, 0.0f, 1.0f};
    engine::Handle<UnitFXTransformBehaviour> _fxTransformBehaviour;
    float _nextPlateCheck = 0.0f;
    float diff = 0.0f;

    // --- the virtual steps, in the order the unit classes override them ---
    void OnClicked() override;
    void Awake() override {}
    void Start() override {}
    // The per-frame step: turning, walking, the plate check.
    virtual void UpdateManuel();
    void OnEnable() override {}
    void OnDisable() override {}
    virtual void OnMovingStateChanged() {}
    void OnDestroy() override;
    virtual void CheckNamePlateVisibility();
    virtual void OnMoveStarted() {}
    virtual void Move();
    // Builds the unit's model once its record is read.
    virtual void UpdateSkins() = 0;
    virtual void ReceivedInfo(vnet::PacketReader& reader) = 0;
    virtual void OnRevived() {}
    virtual void OnDead();

    // Snaps p to the ground and puts the unit there with its collider off meanwhile.
    void Warp(engine::Vector3 p);
    void SetTargetPostion(engine::Vector3 p) { _targetPosition = p; }
    void SetTargetPostion(vnet::Vector3 p) { _targetPosition = {p.x, p.y, p.z}; }
    void SetTargetRotation(engine::Vector3 forward) { _targetRotationForward = forward; }
    void LookTarget(UnitBase* unit);
    void LookTarget(engine::Vector3 p, bool immediate);
    void UpdateRotation();

    // The position with y = 0.
    engine::Vector3 GetPosition() const;
    // Distances on the ground plane.
    float Distance(engine::Vector3 p) const;
    float Distance(const UnitBase& unit) const;

    bool IsDead() const { return iCurrentHealth.Value() <= 0; }
    bool IsAlive() const { return iCurrentHealth.Value() > 0; }
    virtual bool IsPlayer() const { return false; }
    virtual bool IsNPC() const { return false; }
    virtual bool IsMonster() const { return false; }
    uint8_t GetNation() const { return bNation; }
    // A player whose object is the local player.
    virtual bool isMainPlayer() const { return false; }

    // One field change of FIELD_CHANGED for a unit other than the local player.
    void ReceivedUnitStats(vnet::PacketReader& reader);
    void HitFX(WeaponFXType type);

    engine::GameObject* NamePlateTransform() const { return _namePlateTransform.get(); }
    void SetNamePlateTransform(engine::GameObject* anchor) { _namePlateTransform = anchor; }
    void SetFXTransformBehaviour(UnitFXTransformBehaviour* behaviour) { _fxTransformBehaviour = behaviour; }
    UnitFXTransformBehaviour* FXTransformBehaviour() const { return _fxTransformBehaviour.get(); }
    engine::Collider* CharacterController() const { return _characterController.get(); }

protected:
    // The scale tween of field 22 (players only).
    void TweenScale(float scale);
    // The field changes every unit reads alike (speed, maximum health, mana, level); false for others.
    bool ReadSharedStat(int32_t field, vnet::PacketReader& reader);

private:
    // Destroys the material instances of every renderer under the unit.
    void DestroyRendererMaterials();
};

}  // namespace game
