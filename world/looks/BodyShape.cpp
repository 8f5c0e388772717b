/*
 * Gives a unit a simple coloured body made of two shapes, a capsule and a face block, and hands
 * back the capsule's renderer.
 */
#include "world/looks/BodyShape.h"

#include "engine/GameObject.h"
#include "engine/world/Renderer.h"

namespace game {

engine::Color BodyShape::ColorOf(BodyKind kind) {
    switch (kind) {
        case BodyKind::LocalPlayer:
            return {0.30f, 0.85f, 0.40f, 1.0f};
        case BodyKind::Player:
            return {0.30f, 0.55f, 0.95f, 1.0f};
        case BodyKind::Monster:
            return {0.90f, 0.28f, 0.22f, 1.0f};
        case BodyKind::Npc:
            return {0.95f, 0.80f, 0.25f, 1.0f};
    }
    // Reached only by a value outside the enum, since every listed kind returns above.
    return engine::Color::white();
}

// The child's name is the mark that a unit is already dressed. A second call returns the existing
// renderer and ignores `kind`, so the colour stays that of the first call.
engine::SkinnedMeshRenderer* BodyShape::Dress(engine::GameObject& unit, BodyKind kind) {
    for (engine::GameObject* child : unit.children()) {
        if (child->name() == kBodyName) {
            return child->GetComponent<engine::SkinnedMeshRenderer>();
        }
    }
    const engine::Color color = ColorOf(kind);
    engine::GameObject* body = engine::GameObject::Create(kBodyName, &unit);
    // The capsule shape is two units tall: half the height puts its foot on the unit's origin.
    body->transform().SetLocalPosition({0.0f, kHeight * 0.5f, 0.0f});
    // With a height of 1.8 the scale is 0.9, and two units times 0.9 gives back 1.8.
    body->transform().SetLocalScale({kWidth, kHeight * 0.5f, kWidth});
    auto* renderer = body->AddComponent<engine::SkinnedMeshRenderer>();
    renderer->mesh = "capsule";
    renderer->material().SetColor(color);

    // Placed towards +z, the side the unit faces, at 0.78 of its height, and drawn at half the
    // body's colour so that it stands out.
    engine::GameObject* face = engine::GameObject::Create("Face", &unit);
    face->transform().SetLocalPosition({0.0f, kHeight * 0.78f, kWidth * 0.45f});
    face->transform().SetLocalScale({0.3f, 0.16f, 0.3f});
    auto* block = face->AddComponent<engine::SkinnedMeshRenderer>();
    block->mesh = "cube";
    block->material().SetColor({color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, 1.0f});
    return renderer;
}

}  // namespace game
