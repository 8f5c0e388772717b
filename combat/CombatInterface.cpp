#include "combat/CombatInterface.h"

#include "combat/CombatReceivers.h"
#include "combat/bars/SkillBarLayout.h"
#include "combat/genie/GenieLayout.h"
#include "combat/robot/RobotLayout.h"
#include "combat/skills/SkillController.h"
#include "combat/skills/SkillCooldownController.h"
#include "combat/skills/SkillFXTemplates.h"
#include "combat/skills/areas/DamageAreaController.h"
#include "combat/skills/areas/SkillAreaController.h"
#include "engine/GameObject.h"
#include "engine/world/Renderer.h"

namespace game {

namespace {

// The aiming ring on the ground: the ring of the skill's reach around the player and the circle
// of its effect where it is aimed.
void BuildSkillArea(engine::GameObject& parent) {
    engine::GameObject* object = engine::GameObject::Create("SkillArea", &parent);
    auto* area = object->AddComponent<SkillAreaController>();
    auto ring = [object](const char* name, engine::Color color) {
        engine::GameObject* o = engine::GameObject::Create(name, object);
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->mesh = "ring";
        r->material().SetColor(color);
        r->localBounds = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.05f, 1.0f}};
        r->sortingOrder = 1;
        return o;
    };
    area->_baseCircle = ring("BaseCircle", {0.4f, 0.8f, 1.0f, 0.6f});
    area->_miniCircle = ring("MiniCircle", {1.0f, 0.5f, 0.2f, 0.8f});
    area->_rotationTransform = area->_miniCircle;
}

}  // namespace

void BuildCombatInterface(engine::GameObject& root) {
    SkillFXTemplates::Register();
    engine::GameObject* skills = engine::GameObject::Create("Skills", &root);
    skills->AddComponent<SkillCooldownController>();
    skills->AddComponent<SkillController>();
    // The zones shipped so far hold no damage areas; a zone with some lists them here.
    skills->AddComponent<DamageAreaController>();
    skills->AddComponent<GenieController>();
    BuildSkillArea(*skills);
    BuildSkillBar(root);
    BuildGenieRightTop(root);
    BuildGenieDetail(root);
    BuildRobotPanel(root);
}

}  // namespace game
