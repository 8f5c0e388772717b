/*
 * Builds twelve equipment models out of simple meshes and registers them as named templates.
 * Register hands a building function to the engine for each model; when it runs, it names the root
 * it is given, hangs coloured child shapes on it through AddShape, and then adds the behaviours
 * that model needs. Order matters inside those functions: the level of detail and the rebirth glow
 * look up shapes that must already be there. Positions are local to the root, so the same numbers
 * work wherever the model is attached.
 */
#include "world/looks/ItemModelShapes.h"

#include "world/looks/EquippedCapeBehaviour.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/world/Renderer.h"
#include "world/looks/LodBehaviour.h"
#include "world/looks/RebirthBehaviour.h"
#include "world/looks/WeaponFXBehaviour.h"

namespace game {

namespace {

const engine::Color kSteel{0.78f, 0.8f, 0.86f, 1.0f};
const engine::Color kWood{0.55f, 0.35f, 0.18f, 1.0f};
const engine::Color kLeather{0.5f, 0.33f, 0.2f, 1.0f};
const engine::Color kCloth{0.6f, 0.12f, 0.15f, 1.0f};
const engine::Color kFeather{0.92f, 0.92f, 0.85f, 1.0f};

void Piece(engine::GameObject& root, const char* name, const char* mesh, engine::Vector3 at,
           engine::Vector3 size, engine::Color color) {
    ItemModelShapes::AddShape(root, name, mesh, at, size, color);
}

// Round pieces turn to boxes at the farthest level.
void Detailed(engine::GameObject& root, const char* mesh) {
    // Call this after the pieces are added: Capture searches the root's children right away and
    // keeps what it finds. Levels 0 to 2 use the same mesh, so the shape changes at level 3, and a
    // higher level is clamped to that last entry.
    auto* lod = root.AddComponent<LodBehaviour>();
    lod->_renderer.Capture(root);
    lod->_lodMeshes = {mesh, mesh, mesh, "cube"};
}

// A model that can glow when its item is of a rebirth kind: the glow goes on `renderer`'s shape.
void Glowing(engine::GameObject& root, const char* shape) {
    // The glow component is added even when no child is called `shape`; its renderer is then left
    // unset. The name must match one given to Piece earlier in the same template.
    auto* rebirth = root.AddComponent<RebirthBehaviour>();
    rebirth->SetRebMaterial(RebirthBehaviour::GlowTemplate());
    if (engine::GameObject* part = root.Find(shape)) {
        rebirth->_renderer = part->GetComponent<engine::Renderer>();
    }
}

// A weapon held upright in the hand, its glows at the tip.
void Weapon(const char* name, float length, float width, engine::Color color, const char* mesh = "cube") {
    // The lambda copies the pointers, not the characters, so `name` and `mesh` must live as long
    // as the template. The constants and literals passed by Register do.
    engine::Templates::Register(name, [=](engine::GameObject& root) {
        root.SetName(name);
        Piece(root, "Grip", "cylinder", {0.0f, 0.0f, 0.0f}, {0.05f, 0.12f, 0.05f}, kWood);
        // The shape is placed by its centre, so it is raised by half its length plus 0.1 to clear
        // the grip. A length of 0.8 puts the centre at 0.5 and the glows below at 0.9, half a
        // length further up.
        Piece(root, "Blade", mesh, {0.0f, length * 0.5f + 0.1f, 0.0f}, {width, length, width * 0.5f}, color);
        WeaponFXBehaviour::AddGlows(root, {0.0f, length + 0.1f, 0.0f});
        Glowing(root, "Blade");
    });
}

}  // namespace

engine::SkinnedMeshRenderer* ItemModelShapes::AddShape(engine::GameObject& parent, const char* name,
                                                       const char* mesh, engine::Vector3 at,
                                                       engine::Vector3 size, engine::Color color) {
    // The new object is a child of `parent`, so the position and scale set next are relative to
    // it. The returned renderer belongs to that child and goes away with it.
    engine::GameObject* part = engine::GameObject::Create(name, &parent);
    part->transform().SetLocalPosition(at);
    part->transform().SetLocalScale(size);
    auto* renderer = part->AddComponent<engine::SkinnedMeshRenderer>();
    renderer->mesh = mesh;
    renderer->material().SetColor(color);
    // Alpha is written twice, inside the colour and as a material value of its own, so a change of
    // transparency has to update both.
    renderer->material().SetFloat("_Alpha", color.a);
    return renderer;
}

// The templates have to be registered under these constants before a model can be asked for by
// name. Four weapons share the Weapon helper; the axe is written out because its head sits to one
// side of the haft.
void ItemModelShapes::Register() {
    Weapon(kBlade, 0.8f, 0.09f, kSteel);
    Weapon(kGreatsword, 1.3f, 0.14f, kSteel);
    Weapon(kStaff, 1.4f, 0.07f, kWood, "cylinder");
    Weapon(kBow, 1.1f, 0.06f, kWood, "cylinder");
    engine::Templates::Register(kAxe, [](engine::GameObject& root) {
        root.SetName(kAxe);
        Piece(root, "Haft", "cylinder", {0.0f, 0.4f, 0.0f}, {0.06f, 0.45f, 0.06f}, kWood);
        Piece(root, "Head", "cube", {0.12f, 0.8f, 0.0f}, {0.3f, 0.25f, 0.05f}, kSteel);
        // The glows follow the head, 0.12 to the side and a little above its centre at 0.8,
        // instead of the top of the haft.
        WeaponFXBehaviour::AddGlows(root, {0.12f, 0.9f, 0.0f});
        Glowing(root, "Head");
    });
    engine::Templates::Register(kShield, [](engine::GameObject& root) {
        root.SetName(kShield);
        Piece(root, "Board", "cube", {0.0f, 0.0f, 0.0f}, {0.1f, 0.7f, 0.6f}, kWood);
        // The board is thin along x (0.1), so its face lies 0.05 from the centre. The boss at
        // -0.06 therefore stands out on the negative x side.
        Piece(root, "Boss", "sphere", {-0.06f, 0.0f, 0.0f}, {0.12f, 0.18f, 0.18f}, kSteel);
        Glowing(root, "Board");
    });
    // Armour hangs from the body's root, shaped for a body two units tall.
    engine::Templates::Register(kCap, [](engine::GameObject& root) {
        root.SetName(kCap);
        Piece(root, "Cap", "sphere", {0.0f, 1.98f, 0.0f}, {0.46f, 0.28f, 0.46f}, kLeather);
        Glowing(root, "Cap");
        Detailed(root, "sphere");
    });
    engine::Templates::Register(kPauldron, [](engine::GameObject& root) {
        root.SetName(kPauldron);
        Piece(root, "Left", "sphere", {-0.36f, 1.5f, 0.0f}, {0.3f, 0.22f, 0.34f}, kLeather);
        Piece(root, "Right", "sphere", {0.36f, 1.5f, 0.0f}, {0.3f, 0.22f, 0.34f}, kLeather);
        Detailed(root, "sphere");
    });
    engine::Templates::Register(kBoots, [](engine::GameObject& root) {
        root.SetName(kBoots);
        Piece(root, "Left", "cube", {-0.15f, 0.1f, 0.05f}, {0.18f, 0.2f, 0.3f}, kLeather);
        Piece(root, "Right", "cube", {0.15f, 0.1f, 0.05f}, {0.18f, 0.2f, 0.3f}, kLeather);
    });
    engine::Templates::Register(kGloves, [](engine::GameObject& root) {
        root.SetName(kGloves);
        Piece(root, "Left", "sphere", {-0.45f, 0.95f, 0.1f}, {0.16f, 0.16f, 0.16f}, kLeather);
        Piece(root, "Right", "sphere", {0.45f, 0.95f, 0.1f}, {0.16f, 0.16f, 0.16f}, kLeather);
    });
    // Back pieces hang from the cape and wing points between the shoulders.
    engine::Templates::Register(kCape, [](engine::GameObject& root) {
        root.SetName(kCape);
        Piece(root, "Cloth", "cube", {0.0f, -0.6f, -0.04f}, {0.62f, 1.2f, 0.04f}, kCloth);
        auto* cloth = root.AddComponent<EquippedCapeBehaviour>();
        // The wind and the simulation get an object each, apart from the visible "Cloth" shape, so
        // the behaviour can address them without touching the drawn cape.
        cloth->_cloth = engine::GameObject::Create("Cloth Simulation", &root);
        cloth->_clothWindZone = engine::GameObject::Create("Cloth Wind", &root);
    });
    engine::Templates::Register(kWings, [](engine::GameObject& root) {
        root.SetName(kWings);
        Piece(root, "Left", "cube", {-0.55f, 0.2f, -0.1f}, {0.9f, 0.5f, 0.04f}, kFeather);
        Piece(root, "Right", "cube", {0.55f, 0.2f, -0.1f}, {0.9f, 0.5f, 0.04f}, kFeather);
    });
}

}  // namespace game
