// The attachment points of effects on a unit model (hips, hands, head, a
// random bone); a missing point falls back to the model's default point.
#pragma once

#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace game {

class PlayerClassDatas;

enum class FXTransformType : int {
    DEFAULT = 0,
    MIDDLE = 1,
    UPPER = 2,
    RightHand = 3,
    LeftHand = 4,
    Hips = 5,
    Head = 6,
    RandomBones = 7,
    BothHand = 8
};

enum class WeaponFXType : int { NONE = 0, FIRE = 1, ICE = 2, LIGHTNING = 3, POISON = 4 };

class UnitFXTransformBehaviour : public engine::Component {
public:
    std::map<FXTransformType, engine::Handle<engine::GameObject>> _fxTransfromDatas;
    engine::Handle<engine::GameObject> _defaultTransform;
    // The skeleton random points are drawn from, and its root (a player's from its body data,
    // any other model's from its first skinned mesh, taken at start).
    std::vector<engine::Handle<engine::GameObject>> _bones;
    engine::Handle<engine::GameObject> _rootBone;
    bool _isPlayer = false;
    engine::Handle<game::PlayerClassDatas> _playerClassDatas;

    // Where an effect of that type goes: a random bone, the body's hands, root and head, else the
    // point of that type, else the default point, else the model's own object. A model without
    // bones has no random bone: its point of that type serves instead.
    engine::GameObject& ResolveTransform(FXTransformType type) const;
    // Skill, casting and mark effects: a model that is not a player's and has a middle point
    // takes them all there.
    engine::GameObject& GetFXTransform(FXTransformType type) const;
    // Hit effects: the resolved point, else the middle point.
    engine::GameObject& GetTransform(FXTransformType type) const;

protected:
    void Start() override;

private:
    engine::GameObject* Entry(FXTransformType type) const;
};

}  // namespace game
