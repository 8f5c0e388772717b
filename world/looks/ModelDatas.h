// The data components unit models carry: NpcAllDataController on every NPC
// and monster model (head point, effect scale, hit effect, death sound) and
// PlayerClassDatas on every player body (which nation, class and race it is,
// its hand and head points and its name plate height).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace game {

class PlayerAnimationController;
class UnitFXTransformBehaviour;

class NpcAllDataController : public engine::Component {
public:
    engine::Handle<engine::GameObject> NamePlateTransform;
    engine::Handle<engine::GameObject> ShadowPlane;
    float ShadowPlaneScaleMultiplier = 1.0f;
    float FXScaleMultiplier = 1.0f;
    std::string HitFXName;
    engine::AudioClipPtr DeadSound;
};

class PlayerClassDatas : public engine::Component {
public:
    uint8_t Nation = 0;
    uint8_t bClass = 0;
    uint8_t bRace = 0;
    bool EquipmentablePlayerClassDatas = true;
    bool IsTransform = false;
    engine::Handle<engine::GameObject> BoneBase;
    engine::Handle<engine::GameObject> RootBone;
    engine::Handle<engine::GameObject> HeadBone;
    engine::Handle<engine::GameObject> RightHand;
    engine::Handle<engine::GameObject> LeftHand;
    engine::Handle<engine::GameObject> RightHandShield;
    engine::Handle<engine::GameObject> LeftHandShield;
    engine::Handle<engine::GameObject> CapeTransform;
    engine::Handle<engine::GameObject> ClanGradeArmTransform;
    // The body's own look (hair, default armour) by armour part (ArmorPartType's values).
    std::map<int, engine::Handle<engine::GameObject>> BaseArmors;
    // Where costume pieces hang, by their equipment slot.
    std::map<int, engine::Handle<engine::GameObject>> CospreArmorSpawnTransforms;
    engine::Handle<game::PlayerAnimationController> PlayerAnimationController;
    engine::Handle<game::UnitFXTransformBehaviour> UnitFXTransformBehaviour;
    engine::Vector3 NamePlatePosition{0.0f, 2.75f, 0.0f};
};

}  // namespace game
