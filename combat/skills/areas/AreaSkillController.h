// Named ground indicators that grow to a size over a time and then vanish.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace game {

class AreaSkillController : public Singleton<AreaSkillController> {
public:
    // Template names; each is found by its lower-case name.
    std::vector<std::string> SkillFXs;

    // Nothing for a name it does not hold.
    engine::GameObject* SpawnIndicator(const std::string& name, engine::Vector3 position, float scale,
                                       float seconds);

protected:
    void InitializeInstance() override;

private:
    std::map<std::string, std::string> _fxByName;
};

}  // namespace game
