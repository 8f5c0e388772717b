#include "combat/CombatInterface.h"

#include "combat/CombatReceivers.h"
#include "combat/skills/SkillController.h"
#include "combat/skills/SkillCooldownController.h"
#include "combat/skills/SkillFXTemplates.h"
#include "combat/skills/areas/DamageAreaController.h"
#include "engine/GameObject.h"

namespace game {

void BuildCombatInterface(engine::GameObject& root) {
    SkillFXTemplates::Register();
    engine::GameObject* skills = engine::GameObject::Create("Skills", &root);
    skills->AddComponent<SkillCooldownController>();
    skills->AddComponent<SkillController>();
    skills->AddComponent<UICastingBar>();
    // The zones shipped so far hold no damage areas; a zone with some lists them here.
    skills->AddComponent<DamageAreaController>();
}

}  // namespace game
