// The attachment points of effects on a unit model (hips, hands, head, a
// random bone); a missing point falls back to the model's default point.
#pragma once

#include <map>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace game {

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

    // The point of that type, else the default point, else the model's own object.
    engine::GameObject& GetTransform(FXTransformType type) const {
        if (auto it = _fxTransfromDatas.find(type); it != _fxTransfromDatas.end() && it->second) {
            return *it->second;
        }
        return _defaultTransform ? *_defaultTransform : gameObject();
    }
};

}  // namespace game
