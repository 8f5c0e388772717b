/*
 * Builds scene objects from coloured cubes and attaches the components that make them interactive.
 * Register stores builders under template names for the chests and the warp gate, AddToNpc extends
 * an NPC template's root, and BuildZoneInteractables creates objects directly from the zone's
 * JSON. In each case the trigger collider and the interactable share one object on the Trigger
 * layer, while visible boxes hang beside it. Handles then link the interactable to its anchor,
 * animator or landing point. Chest names must be registered before a chest drops, because dropping
 * instantiates them by name.
 */
#include "world/interact/InteractTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/world/Collider.h"
#include "engine/world/Renderer.h"
#include "world/interact/NpcDropChestInteractable.h"
#include "world/interact/WorldInteractables.h"
#include "world/units/Npc.h"
#include "world/warp/UIWarpController.h"
#include "world/zone/WorldLayers.h"
#include "world/zone/ZoneLayout.h"

namespace game {

namespace {

using nlohmann::json;

// The position is the box's centre in the parent's space, so a box standing on the ground sits at
// half its height: the anvil's block is 0.7 high and placed at 0.35.
engine::GameObject* Box(engine::GameObject& parent, const char* name, engine::Vector3 at,
                        engine::Vector3 size, engine::Color color) {
    engine::GameObject* box = engine::GameObject::Create(name, &parent);
    box->transform().SetLocalPosition(at);
    box->transform().SetLocalScale(size);
    auto* drawn = box->AddComponent<engine::MeshRenderer>();
    drawn->mesh = "cube";
    drawn->material().SetColor(color);
    return box;
}

// All parts scale with size. At 0.9 the body is 0.54 high and 0.63 deep, the hinge sits at height
// 0.54 and depth -0.315, and the lid's offset of +0.315 from the hinge brings it back over the
// body.
void BuildChest(engine::GameObject& root, float size, engine::Color wood, engine::Color trim) {
    Box(root, "Body", {0.0f, size * 0.3f, 0.0f}, {size, size * 0.6f, size * 0.7f}, wood);
    Box(root, "Band", {0.0f, size * 0.3f, size * 0.36f}, {size * 0.2f, size * 0.62f, 0.04f}, trim);
    // The lid turns about its back edge.
    engine::GameObject* hinge = engine::GameObject::Create("Hinge", &root);
    hinge->transform().SetLocalPosition({0.0f, size * 0.6f, -size * 0.35f});
    Box(*hinge, "Lid", {0.0f, size * 0.1f, size * 0.35f}, {size * 1.04f, size * 0.2f, size * 0.74f}, trim);
    // The names are a contract: DropChestLid looks for the state "Open", and
    // NpcDropChestInteractable::OpenChest finds this animator below the chest and fires the
    // trigger "Open". Renaming either one here leaves the lid shut.
    auto* animator = root.AddComponent<engine::Animator>();
    animator->AddState("Closed", 1.0f, true);
    animator->AddState("Open", 0.4f, false);
    engine::AnimatorTransition open;
    open.from = "Closed";
    open.to = "Open";
    open.conditions.push_back({engine::AnimatorCondition::Mode::If, "Open", 0.0f});
    open.duration = 0.1f;
    animator->AddTransition(open);
    // The component sits on the hinge because it rotates its own transform; the animator is on the
    // root, so it has to be handed over.
    auto* lid = hinge->AddComponent<DropChestLid>();
    lid->_animator = engine::Handle<engine::Animator>(animator);
}

void BuildWarpGate(engine::GameObject& root) {
    root.SetName(InteractTemplates::kWarpGate);
    const engine::Color stone{0.55f, 0.58f, 0.66f, 1.0f};
    Box(root, "PillarLeft", {-0.45f, 0.5f, 0.0f}, {0.12f, 1.0f, 0.12f}, stone);
    Box(root, "PillarRight", {0.45f, 0.5f, 0.0f}, {0.12f, 1.0f, 0.12f}, stone);
    Box(root, "Lintel", {0.0f, 1.02f, 0.0f}, {1.05f, 0.1f, 0.16f}, stone);
    Box(root, "Veil", {0.0f, 0.48f, 0.0f}, {0.78f, 0.92f, 0.02f}, engine::Color{0.35f, 0.65f, 1.0f, 0.6f});
    // The trigger is a child of its own, so the gate component receives the overlaps of this box
    // and not of the visible parts. Centre 0.5 with height 1.0 makes it reach from the ground to
    // 1.0.
    engine::GameObject* volume = engine::GameObject::Create("Volume", &root);
    volume->SetLayer(WorldLayers::Trigger);
    auto* trigger = volume->AddComponent<engine::BoxCollider>();
    trigger->isTrigger = true;
    trigger->center = {0.0f, 0.5f, 0.0f};
    trigger->size = {1.2f, 1.0f, 1.2f};
    auto* gate = volume->AddComponent<WarpListInteractable>();
    engine::GameObject* anchor = engine::GameObject::Create("ButtonPoint", &root);
    anchor->transform().SetLocalPosition({0.0f, 1.2f, 0.0f});
    gate->_targetTransform = engine::Handle<engine::GameObject>(anchor);
}

// Gives -1 for a missing key or a value that is not a JSON integer, 3.0 included.
// WarpQuicklyTeleportInteractable takes -1 as "not set" and sends nothing.
int32_t ReadId(const json& entry, const char* key) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_number_integer() ? it->get<int32_t>() : -1;
}

// Returns the object that holds the collider; callers add their interactable to it so that the
// trigger events reach that component.
engine::GameObject* Volume(engine::GameObject& root, float radius) {
    engine::GameObject* volume = engine::GameObject::Create("Volume", &root);
    volume->SetLayer(WorldLayers::Trigger);
    auto* sphere = volume->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = radius;
    return volume;
}

void BuildAnvil(engine::GameObject& root) {
    const engine::Color iron{0.25f, 0.26f, 0.3f, 1.0f};
    Box(root, "Block", {0.0f, 0.35f, 0.0f}, {0.5f, 0.7f, 0.5f}, engine::Color{0.4f, 0.3f, 0.2f, 1.0f});
    Box(root, "Anvil", {0.0f, 0.85f, 0.0f}, {1.1f, 0.3f, 0.45f}, iron);
    Box(root, "Horn", {0.7f, 0.88f, 0.0f}, {0.35f, 0.16f, 0.2f}, iron);
    engine::GameObject* smith = engine::GameObject::Create("Blacksmith", &root);
    auto* hammering = smith->AddComponent<BlacksmithBehaviour>();
    // The handle lets the anvil's volume switch the smith's PlaySound on when the player enters
    // and off when the player leaves.
    auto* anvil = Volume(root, 3.0f)->AddComponent<MagicAnvilInteractable>();
    anvil->BlacksmithBehaviour = engine::Handle<BlacksmithBehaviour>(hammering);
}

}  // namespace

void DropChestLid::LateUpdate() {
    engine::Animator* animator = _animator.get();
    if (animator == nullptr) {
        return;
    }
    // While "Open" is only the next state, k is 0 and the lid stays at 0 degrees; it moves once
    // "Open" is the current state. Halfway through, at normalized time 0.5, the angle is -35
    // degrees, and the clamp to 1 holds it at -70 afterwards.
    const bool opening = animator->currentStateName() == "Open" || animator->nextStateName() == "Open";
    const float k =
        animator->currentStateName() == "Open" ? std::min(1.0f, animator->normalizedTime()) : 0.0f;
    transform().SetLocalEulerAngles({opening ? kOpenDegrees * k : 0.0f, 0.0f, 0.0f});
}

void InteractTemplates::Register() {
    // Sizes, trims and kChests are parallel arrays indexed by chest type. AddToNpc copies kChests
    // in the same order and ShowDropChest picks by that index, so reordering one array alone mixes
    // up the chests.
    const float sizes[] = {0.7f, 0.9f, 1.1f};
    const engine::Color trims[] = {
        {0.55f, 0.4f, 0.2f, 1.0f}, {0.75f, 0.75f, 0.8f, 1.0f}, {0.95f, 0.78f, 0.2f, 1.0f}};
    for (int i = 0; i < 3; ++i) {
        const float size = sizes[i];
        const engine::Color trim = trims[i];
        const char* name = kChests[i];
        // Captured by value, because the builder runs after Register has returned and its locals
        // are gone.
        engine::Templates::Register(name, [name, size, trim](engine::GameObject& root) {
            root.SetName(name);
            BuildChest(root, size, engine::Color{0.42f, 0.26f, 0.12f, 1.0f}, trim);
        });
    }
    engine::Templates::Register(kWarpGate, BuildWarpGate);
}

void InteractTemplates::AddToNpc(engine::GameObject& npcRoot) {
    Npc* npc = npcRoot.GetComponent<Npc>();
    engine::GameObject* holder = engine::GameObject::Create("DropChest", &npcRoot);
    holder->SetLayer(WorldLayers::Trigger);
    auto* open = holder->AddComponent<engine::SphereCollider>();
    open->isTrigger = true;
    open->radius = kChestReach;
    // Stays off while the chest rides on its NPC; ShowDropChest enables it a second after the
    // drop.
    open->SetEnabled(false);
    auto* chest = holder->AddComponent<NpcDropChestInteractable>();
    chest->_chestModels.assign(std::begin(kChests), std::end(kChests));
    // The chest model will be placed at the NPC root's position, read at the moment of the drop.
    chest->_dropChestTransform = engine::Handle<engine::GameObject>(&npcRoot);
    chest->_dropOpenCollider = engine::Handle<engine::Collider>(open);

    engine::GameObject* talk = Volume(npcRoot, kTalkReach);
    talk->SetName("TalkZone");
    auto* zone = talk->AddComponent<NpcInteractionInteractable>();
    engine::GameObject* anchor = engine::GameObject::Create("ButtonPoint", &npcRoot);
    anchor->transform().SetLocalPosition({0.0f, 2.2f, 0.0f});
    zone->_targetTransform = engine::Handle<engine::GameObject>(anchor);
    // The talk zone starts inactive and is reached through the NPC's _npcInteraction handle.
    // Without an Npc component on the root, both objects are still built but nothing links to
    // them.
    talk->SetActive(false);
    if (npc != nullptr) {
        npc->NpcDropChestInteractable = engine::Handle<NpcDropChestInteractable>(chest);
        npc->_npcInteraction = engine::Handle<engine::GameObject>(talk);
    }
}

void InteractTemplates::BuildZoneInteractables(const json& description) {
    // A description that is not an object yields end() as well, so it leaves by the same silent
    // return as one without the list.
    const auto list = description.is_object() ? description.find("Interactables") : description.end();
    if (list == description.end()) {
        return;
    }
    if (!list->is_array()) {
        engine::Log::Warning("zone: \"Interactables\" is not a list; left out");
        return;
    }
    for (const json& entry : *list) {
        // The type checks come before the reads because a malformed entry must not throw and cost
        // the zone its remaining entries. An entry that is no object gets an empty kind and no
        // position, and is skipped below.
        const std::string kind = entry.is_object() && entry.contains("Kind") && entry["Kind"].is_string()
                                     ? entry["Kind"].get<std::string>()
                                     : "";
        const auto at = entry.is_object() ? ZoneLayout::ReadVector(entry, "Position") : std::nullopt;
        if (!at) {
            engine::Log::Warning("zone: interactable \"" + kind + "\" without a position; left out");
            continue;
        }
        engine::GameObject* root = engine::GameObject::Create(kind.empty() ? "Interactable" : kind);
        root->transform().SetPosition(*at);
        if (kind == "MagicAnvil") {
            BuildAnvil(*root);
        } else if (kind == "Jump") {
            const auto landing = ZoneLayout::ReadVector(entry, "Target");
            auto* jump = Volume(*root, 1.5f)->AddComponent<JumpInteractable>();
            // Without a readable "Target" the pad is still built, but its handle stays empty and
            // JumpInteractable ignores the player.
            if (landing) {
                engine::GameObject* point = engine::GameObject::Create("Landing");
                // Position is set before parenting, so "Target" is given in world space like
                // "Position", not relative to the pad.
                point->transform().SetPosition(*landing);
                point->SetParent(root, true);
                jump->_targetTransform = engine::Handle<engine::GameObject>(point);
            }
        } else if (kind == "Afk") {
            Volume(*root, 3.0f)->AddComponent<AfkInteractable>();
        } else if (kind == "QuickTeleport") {
            auto* quick = Volume(*root, 2.0f)->AddComponent<WarpQuicklyTeleportInteractable>();
            quick->CurrentWarpID = ReadId(entry, "CurrentWarpID");
            quick->WarpListID = ReadId(entry, "WarpListID");
        } else {
            engine::Log::Warning("zone: interactable kind \"" + kind + "\" is unknown; left out");
            // The root was created before the kind was known, so an unknown kind has to take it
            // away again.
            engine::Destroy(root);
        }
    }
}

}  // namespace game
