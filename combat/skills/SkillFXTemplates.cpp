/*
 * Registers by name the builders that SkillFXData later instantiates. Most are a single coloured
 * shape made through Simple; the arrow volley is a parent with three shapes below it. Register has
 * to run before effects are spawned, because a name that is not registered yields no effect and no
 * error.
 */
#include "combat/skills/SkillFXTemplates.h"

#include <string>

#include "combat/skills/areas/MultipleArrowBehaviour.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/world/Renderer.h"

namespace game {

namespace {

engine::MeshRenderer* Shape(engine::GameObject& o, const char* mesh, engine::Color color,
                            engine::Vector3 size) {
    auto* r = o.AddComponent<engine::MeshRenderer>();
    r->mesh = mesh;
    r->material().SetColor(color);
    r->localBounds = {{0.0f, 0.0f, 0.0f}, size};
    // Effects are drawn over the bodies they sit on.
    r->sortingOrder = 2;
    return r;
}

// The builder runs long after this call returns, so it holds copies. The mesh is copied as a bare
// pointer, so it must be a text that outlives the registration, such as a literal.
void Simple(const std::string& name, const char* mesh, engine::Color color, engine::Vector3 size) {
    engine::Templates::Register(name,
                                [mesh, color, size](engine::GameObject& o) { Shape(o, mesh, color, size); });
}

}  // namespace

void SkillFXTemplates::Register() {
    Simple("fx_hit_red", "sphere", {1.0f, 0.25f, 0.2f, 0.85f}, {0.8f, 0.8f, 0.8f});
    Simple("fx_hit_green", "sphere", {0.3f, 1.0f, 0.4f, 0.85f}, {0.8f, 0.8f, 0.8f});
    Simple("fx_hit_orange", "sphere", {1.0f, 0.6f, 0.1f, 0.85f}, {0.9f, 0.9f, 0.9f});
    Simple("fx_hit_gold", "sphere", {1.0f, 0.9f, 0.4f, 0.85f}, {0.9f, 0.9f, 0.9f});
    Simple("fx_flash", "sphere", {1.0f, 1.0f, 0.8f, 0.7f}, {0.5f, 0.5f, 0.5f});
    Simple("fx_cast", "ring", {0.4f, 0.7f, 1.0f, 0.8f}, {1.8f, 0.1f, 1.8f});
    Simple("fx_bolt", "sphere", {1.0f, 0.5f, 0.1f, 1.0f}, {0.4f, 0.4f, 0.4f});
    Simple("fx_trail", "sphere", {0.6f, 0.8f, 1.0f, 0.6f}, {0.25f, 0.25f, 0.25f});
    Simple("fx_ground", "ring", {1.0f, 0.4f, 0.1f, 0.8f}, {6.0f, 0.1f, 6.0f});
    engine::Templates::Register("fx_arrows", [](engine::GameObject& o) {
        // ReceivedFlying looks for this component when a skill has more than one projectile.
        auto* volley = o.AddComponent<MultipleArrowBehaviour>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* arrow = engine::GameObject::Create("Arrow" + std::to_string(i), &o);
            // Centres the row on the parent: i of 0, 1 and 2 gives -0.4, 0 and 0.4 along x.
            arrow->transform().SetLocalPosition({0.4f * static_cast<float>(i - 1), 0.0f, 0.0f});
            Shape(*arrow, "capsule", {0.9f, 0.85f, 0.7f, 1.0f}, {0.08f, 0.08f, 0.7f});
            volley->_arrows.emplace_back(arrow);
        }
    });
}

}  // namespace game
