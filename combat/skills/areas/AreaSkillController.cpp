/*
 * Indexes the template names by lower case, then spawns the requested one at a place and lets it
 * grow. SkillFXs must be filled before InitializeInstance, as later names are not indexed.
 */
#include "combat/skills/areas/AreaSkillController.h"

#include <algorithm>
#include <cctype>

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/Tween.h"

namespace game {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

void AreaSkillController::InitializeInstance() {
    for (const std::string& name : SkillFXs) {
        // Of names that differ only in case, the first is kept.
        _fxByName.try_emplace(Lower(name), name);
    }
}

engine::GameObject* AreaSkillController::SpawnIndicator(const std::string& name, engine::Vector3 position,
                                                        float scale, float seconds) {
    auto it = _fxByName.find(Lower(name));
    if (it == _fxByName.end() || !engine::Templates::IsRegistered(it->second)) {
        return nullptr;
    }
    engine::GameObject* indicator = engine::Templates::Instantiate(it->second);
    indicator->transform().SetPosition(position);
    indicator->transform().SetRotation(engine::Quaternion::identity());
    // Starts at zero size so the tween grows it evenly to full scale.
    indicator->transform().SetLocalScale({});
    engine::Tweens::LocalScale(indicator->transform(), {scale, scale, scale}, seconds)
        .SetEase(engine::Ease::Linear);
    // The extra second keeps the full-size indicator visible before it goes.
    engine::Destroy(indicator, seconds + 1.0f);
    return indicator;
}

}  // namespace game
