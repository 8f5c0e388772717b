#include "combat/CombatInterface.h"

#include "combat/CombatReceivers.h"
#include "combat/skills/SkillController.h"
#include "combat/skills/SkillCooldownController.h"
#include "combat/skills/SkillFXTemplates.h"
#include "engine/GameObject.h"

namespace game {

void BuildCombatInterface(engine::GameObject& root) {
    SkillFXTemplates::Register();
    engine::GameObject* skills = engine::GameObject::Create("Skills", &root);
    skills->AddComponent<SkillCooldownController>();
    skills->AddComponent<SkillController>();
    skills->AddComponent<UICastingBar>();
}

}  // namespace game
