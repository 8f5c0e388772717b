// The equipment models of the item pack as low-poly shapes: each template is one kind of piece
// (a blade, a greatsword, an axe, a shield, a bow, a staff; a cap, shoulder guards, boots and
// gloves; a cape and wings), in its material's colour, placed for the body's hand, head, back
// and spawn points. Weapon models carry their element glows; weapons, shields and caps can take
// the rebirth glow of their item.
#pragma once

#include "engine/Math.h"

namespace engine {
class GameObject;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {

struct ItemModelShapes {
    static constexpr const char* kBlade = "ItemShape_Blade";
    static constexpr const char* kGreatsword = "ItemShape_Greatsword";
    static constexpr const char* kAxe = "ItemShape_Axe";
    static constexpr const char* kShield = "ItemShape_Shield";
    static constexpr const char* kBow = "ItemShape_Bow";
    static constexpr const char* kStaff = "ItemShape_Staff";
    static constexpr const char* kCap = "ItemShape_Cap";
    static constexpr const char* kPauldron = "ItemShape_Pauldron";
    static constexpr const char* kBoots = "ItemShape_Boots";
    static constexpr const char* kGloves = "ItemShape_Gloves";
    static constexpr const char* kCape = "ItemShape_Cape";
    static constexpr const char* kWings = "ItemShape_Wings";

    static void Register();
    // One shape of a model: a child of `parent` drawn as `mesh`, placed, sized and coloured.
    static engine::SkinnedMeshRenderer* AddShape(engine::GameObject& parent, const char* name,
                                                 const char* mesh, engine::Vector3 at, engine::Vector3 size,
                                                 engine::Color color);
};

}  // namespace game
