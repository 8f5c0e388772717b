// A volley of arrows that fly straight ahead on the physics step; each reports the first enemy
// it touches (for the local player's own volley) and is then hidden until the volley goes.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace game {

struct SkillData;
class UnitBase;

class MultipleArrowBehaviour : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> _arrows;
    float Speed = 50.0f;
    int _unitLayer = 0;
    std::string strSkillKey;
    float _minStep = 0.01f;

    void InitializeData(const SkillData& skill, UnitBase* caster);
    // Every arrow lands on that unit (a volley fired at point-blank range).
    void HittetAll(UnitBase& unit);
    bool Flying() const { return _flying; }
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    bool _flying = false;
    const SkillData* _skill = nullptr;
    engine::Handle<UnitBase> _caster;
};

}  // namespace game
