/*
 * Builds the world's units out of primitive shapes and named attachment points, and registers
 * those builders under template names. Units and their visible models are separate templates: the
 * other-player and NPC unit templates set up a capsule collider, while the body and NPC model
 * templates carry the shapes, animator and effect points. ApplyNpcLook reshapes an NPC model from
 * its table row, finding the parts by the names they were built with.
 */
#include "world/units/UnitTemplates.h"

#include <array>
#include <string>

#include "core/pool/ObjectPoolingBehaviour.h"
#include "engine/Templates.h"
#include "engine/world/Animator.h"
#include "engine/world/Collider.h"
#include "engine/world/Renderer.h"
#include "world/interact/InteractTemplates.h"
#include "world/looks/ItemModelShapes.h"
#include "world/looks/LodBehaviour.h"
#include "world/looks/ModelDatas.h"
#include "world/looks/UnitAnimationController.h"
#include "world/looks/UnitArmorBehaviour.h"
#include "world/looks/UnitFXTransformBehaviour.h"
#include "world/units/Npc.h"
#include "world/units/PlayerBase.h"
#include "world/units/PlayerTargetSelectBehaviour.h"
#include "world/units/TargetCircleController.h"
#include "world/units/UnitController.h"
#include "world/units/UnitEffects.h"
#include "world/zone/WorldLayers.h"

namespace game {

namespace {

constexpr const char* kCastState = "skill_cast";
constexpr const char* kStrikeState = "skill_strike";

engine::GameObject* Point(engine::GameObject& parent, const char* name, engine::Vector3 at) {
    engine::GameObject* point = engine::GameObject::Create(name, &parent);
    point->transform().SetLocalPosition(at);
    return point;
}

engine::SkinnedMeshRenderer* Shape(engine::GameObject& parent, const char* name, const char* mesh,
                                   engine::Vector3 at, engine::Vector3 size, engine::Color color) {
    return ItemModelShapes::AddShape(parent, name, mesh, at, size, color);
}

// Adds the animator with the states both kinds share, then those of an NPC or a player, and hands
// it to the controller. The event names pushed here are matched as strings by the animationEvent
// listeners in BuildBody and BuildNpcModel, so a rename has to be made on both sides.
void AddAnimator(engine::GameObject& root, UnitAnimationController& controller, bool npc) {
    auto* animator = root.AddComponent<engine::Animator>();
    animator->AddState("Idle", 1.0f, true);
    animator->AddState("run", 0.8f, true);
    animator->AddState("Dead", 1.2f, false);
    if (npc) {
        // Attack states get a larger length with their index: index 2 gives 0.8 + 0.05 * 2 = 0.9.
        // Each carries one Hit event, which becomes a StrikeEvent call.
        for (int index : NpcAnimationController::AttackIndexes) {
            animator
                ->AddState("attack" + std::to_string(index), 0.8f + 0.05f * static_cast<float>(index), false)
                .events.push_back({0.5f, "Hit"});
        }
        for (int talk = 0; talk < NpcAnimationController::kTalkStates; ++talk) {
            animator->AddState("talk" + std::to_string(talk), 1.5f, false);
        }
    } else {
        animator->AddState("BasicAttack", 0.8f, false).events.push_back({0.5f, "Strike0"});
        // A skill's cast pose, stretched to the skill's cast time while it plays, and the strike
        // of a skill without a cast; both go back to standing when they end.
        animator->AddState(kCastState, 0.8f, false);
        animator->AddState(kStrikeState, 0.6f, false);
        for (const char* skillState : {kCastState, kStrikeState}) {
            engine::AnimatorTransition back;
            back.from = skillState;
            back.to = "Idle";
            back.hasExitTime = true;
            back.exitTime = 1.0f;
            back.duration = 0.1f;
            animator->AddTransition(back);
        }
        // Only the cast state gets a CastAnimation entry; the strike state has none. The
        // dynamic_cast is needed because the parameter is the base controller type.
        if (auto* player = dynamic_cast<PlayerAnimationController*>(&controller)) {
            player->CastAnimations[kCastState] = CastAnimation{};
        }
    }
    animator->Play("Idle");
    controller._animator = animator;
}

// Any nation other than 1 gets the red colour.
engine::Color NationColor(int nation) {
    return nation == 1 ? engine::Color{0.25f, 0.45f, 0.9f, 1.0f} : engine::Color{0.85f, 0.3f, 0.25f, 1.0f};
}

// Fills root as a player body: class data, animation controller, animator, shapes and attachment
// points. The race is only stored in the class data; the shapes don't depend on it, and nation and
// class change only the body colour. The order matters, because later steps use objects made by
// earlier ones.
void BuildBody(engine::GameObject& root, int nation, int bClass, int race) {
    auto* data = root.AddComponent<PlayerClassDatas>();
    data->Nation = static_cast<uint8_t>(nation);
    data->bClass = static_cast<uint8_t>(bClass);
    data->bRace = static_cast<uint8_t>(race);
    auto* animation = root.AddComponent<PlayerAnimationController>();
    AddAnimator(root, *animation, false);
    data->PlayerAnimationController = animation;
    // A strike frame of an attack clip counts with the weight of the layer it plays on.
    engine::Handle<PlayerAnimationController> strikes(animation);
    root.GetComponent<engine::Animator>()->animationEvent.Add(
        [strikes](engine::Animator& a, const std::string& name) {
            // The listener holds a handle and tests it on each event, so an event that comes after
            // the controller is gone does nothing. The last argument of Strike is true for Strike0
            // and false for Strike1.
            if (PlayerAnimationController* c = strikes.get();
                c != nullptr && (name == "Strike0" || name == "Strike1")) {
                c->Strike(a.currentStateName(), c->LayerWeight(c->CurrentLayer()), name == "Strike0");
            }
        });
    auto* points = root.AddComponent<UnitFXTransformBehaviour>();
    data->UnitFXTransformBehaviour = points;
    // Classes tint the body a little so a party reads apart.
    const float tint = 0.08f * static_cast<float>(bClass);
    // Green is raised by 0.08 per class and capped at 1: class 4 of nation 1 goes from 0.45 to
    // 0.77, class 4 of nation 2 from 0.3 to 0.62.
    engine::Color body = NationColor(nation);
    body.g = std::min(1.0f, body.g + tint);
    Shape(root, "Body", "capsule", {0.0f, 0.9f, 0.0f}, {0.7f, 1.4f, 0.5f}, body)->localBounds = {{},
                                                                                                 {1, 1, 1}};
    Shape(root, "Head", "sphere", {0.0f, 1.85f, 0.0f}, {0.4f, 0.4f, 0.4f}, {0.95f, 0.8f, 0.65f, 1.0f});
    // The points are children of the root with fixed offsets, not of the shapes, so moving or
    // scaling a shape leaves them where they are. HeadBone sits at the position of the Head shape,
    // 1.85 up.
    data->BoneBase = Point(root, "Bones", {0.0f, 0.0f, 0.0f});
    data->HeadBone = Point(root, "HeadBone", {0.0f, 1.85f, 0.0f});
    data->RightHand = Point(root, "RightHand", {0.45f, 1.0f, 0.1f});
    data->LeftHand = Point(root, "LeftHand", {-0.45f, 1.0f, 0.1f});
    data->RightHandShield = Point(root, "RightHandShield", {0.5f, 1.0f, 0.15f});
    data->LeftHandShield = Point(root, "LeftHandShield", {-0.5f, 1.0f, 0.15f});
    data->CapeTransform = Point(root, "Cape", {0.0f, 1.5f, -0.25f});
    data->ClanGradeArmTransform = Point(root, "ClanGradeArm", {-0.4f, 1.35f, 0.0f});
    // The body's own hair, which a helmet hides.
    Shape(root, "Hair", "sphere", {0.0f, 2.0f, -0.03f}, {0.42f, 0.22f, 0.42f}, {0.3f, 0.2f, 0.12f, 1.0f});
    data->BaseArmors[static_cast<int>(ArmorPartType::HAIR)] = root.Find("Hair");
    data->CospreArmorSpawnTransforms[static_cast<int>(CospreTransformType::WingTransfrom)] =
        Point(root, "WingPoint", {0.0f, 1.45f, -0.3f});
    data->CospreArmorSpawnTransforms[static_cast<int>(CospreTransformType::PathosLeftTransform)] =
        Point(root, "PathosLeft", {-0.45f, 1.6f, -0.1f});
    data->CospreArmorSpawnTransforms[static_cast<int>(CospreTransformType::PathosRightTransform)] =
        Point(root, "PathosRight", {0.45f, 1.6f, -0.1f});
    data->CospreArmorSpawnTransforms[static_cast<int>(CospreTransformType::FairyTransform)] =
        Point(root, "FairyPoint", {0.5f, 2.1f, -0.2f});
    data->CospreArmorSpawnTransforms[static_cast<int>(CospreTransformType::TattoTransform)] =
        Point(root, "TattooPoint", {0.0f, 1.3f, 0.26f});
    points->_defaultTransform = Point(root, "FxDefault", {0.0f, 1.0f, 0.0f});
    // The skeleton's root is its hips.
    data->RootBone = Point(root, "Hips", {0.0f, 1.0f, 0.0f});
    points->_isPlayer = true;
    points->_playerClassDatas = data;
    // RootBone and the RandomBones entry are set before _bones is filled, because the list copies
    // the hips and the chest from them.
    points->_fxTransfromDatas[FXTransformType::Hips] = data->RootBone;
    points->_fxTransfromDatas[FXTransformType::RandomBones] = Point(root, "Chest", {0.0f, 1.3f, 0.1f});
    points->_bones = {data->RootBone, points->_fxTransfromDatas[FXTransformType::RandomBones], data->HeadBone,
                      data->RightHand, data->LeftHand};
    points->_fxTransfromDatas[FXTransformType::Head] = data->HeadBone;
    points->_fxTransfromDatas[FXTransformType::RightHand] = data->RightHand;
    points->_fxTransfromDatas[FXTransformType::LeftHand] = data->LeftHand;
}

// Fills root as a grey humanoid that ApplyNpcLook can restyle. That method relies on the child
// names Body and Head and on the NamePlateTransform set here, so the two must stay in step.
void BuildNpcModel(engine::GameObject& root) {
    auto* data = root.AddComponent<NpcAllDataController>();
    auto* animation = root.AddComponent<NpcAnimationController>();
    AddAnimator(root, *animation, true);
    engine::Handle<NpcAnimationController> strikes(animation);
    root.GetComponent<engine::Animator>()->animationEvent.Add(
        [strikes](engine::Animator&, const std::string& name) {
            if (NpcAnimationController* c = strikes.get(); c != nullptr && name == "Hit") {
                c->StrikeEvent();
            }
        });
    auto* points = root.AddComponent<UnitFXTransformBehaviour>();
    Shape(root, "Body", "capsule", {0.0f, 0.9f, 0.0f}, {0.8f, 1.6f, 0.6f}, {0.6f, 0.6f, 0.6f, 1.0f});
    Shape(root, "Head", "sphere", {0.0f, 1.9f, 0.0f}, {0.45f, 0.45f, 0.45f}, {0.9f, 0.8f, 0.7f, 1.0f});
    data->NamePlateTransform = Point(root, "NamePlatePoint", {0.0f, 2.5f, 0.0f});
    points->_defaultTransform = Point(root, "FxDefault", {0.0f, 1.0f, 0.0f});
    points->_fxTransfromDatas[FXTransformType::Hips] = points->_defaultTransform;
}

// The capsule's centre is half its height, 0.9 of 1.8, which puts its lower end at the root's
// origin. A change of height needs the centre moved with it.
void BuildOtherPlayer(engine::GameObject& root) {
    root.SetName(UnitTemplates::kOtherPlayer);
    root.SetLayer(WorldLayers::Unit);
    auto* player = root.AddComponent<PlayerBase>();
    auto* collider = root.AddComponent<engine::CapsuleCollider>();
    collider->radius = 0.4f;
    collider->height = 1.8f;
    collider->center = {0.0f, 0.9f, 0.0f};
    player->_characterController = collider;
}

void BuildNpcUnit(engine::GameObject& root) {
    root.SetName(UnitTemplates::kNpcUnit);
    root.SetLayer(WorldLayers::Npc);
    auto* npc = root.AddComponent<Npc>();
    auto* collider = root.AddComponent<engine::CapsuleCollider>();
    collider->radius = 0.5f;
    collider->height = 2.0f;
    collider->center = {0.0f, 1.0f, 0.0f};
    npc->_characterController = collider;
    npc->_npcDeadMaterial = std::make_shared<engine::Material>("NpcDead", engine::Color{1, 1, 1, 1});
    InteractTemplates::AddToNpc(root);
}

// Puts the pool on a child object of its own, so several pools can hang under one parent. The
// effect is given by template name; Register adds the effect and target templates before the unit
// controller's own.
ObjectPoolingBehaviour* Pool(engine::GameObject& parent, const char* name, const char* effect, int count) {
    engine::GameObject* holder = engine::GameObject::Create(name, &parent);
    auto* pool = holder->AddComponent<ObjectPoolingBehaviour>();
    pool->_prefab = PoolTemplate::Registered(effect);
    pool->InitializeCount = count;
    return pool;
}

// Prefabs are given as template names, not objects, so these strings must match the keys used in
// Register. Both zone layers get the same ground mask.
void BuildUnitController(engine::GameObject& root) {
    root.SetName(UnitTemplates::kUnitController);
    auto* units = root.AddComponent<UnitController>();
    units->_playerPrefab = UnitTemplates::kOtherPlayer;
    units->_npcPrefab = UnitTemplates::kNpcUnit;
    units->_zoneLayer = WorldLayers::GroundMask;
    units->_zoneLayer2 = WorldLayers::GroundMask;
    units->LevelUpFX = UnitEffects::kLevelUp;
    units->MobDeadFX = UnitEffects::kMobDead;
    units->PlayerTargetPooling = Pool(root, "PlayerTargetPooling", PlayerTargetSelectBehaviour::kTemplate, 4);
    units->_playerDeadFxPooling = Pool(root, "PlayerDeadFxPooling", UnitEffects::kPlayerDead, 2);
    units->_enemyPlayerSpawnFxPooling =
        Pool(root, "EnemyPlayerSpawnFxPooling", UnitEffects::kEnemyPlayerSpawn, 2);
}

}  // namespace

// Used both as the registry key and as the object's name; nation 2, class 4, race 3 gives
// PlayerBody_2_4_3.
std::string UnitTemplates::BodyName(int nation, int bClass, int race) {
    return "PlayerBody_" + std::to_string(nation) + "_" + std::to_string(bClass) + "_" + std::to_string(race);
}

// Works on a model already built by BuildNpcModel. A row that is not a JSON object leaves it
// untouched, and a missing Kind or Model reads as an empty string. Parts that can't be found are
// skipped, so a model without a head or name plate point is accepted too.
void UnitTemplates::ApplyNpcLook(engine::GameObject& model, const nlohmann::json& row) {
    if (!row.is_object()) {
        return;
    }
    const std::string kind = row.value("Kind", std::string());
    const std::string name = row.value("Model", std::string());
    struct Look {
        engine::Color body;
        engine::Vector3 size;
        float height;
    };
    // Starts as the same grey body and size BuildNpcModel makes, so a kind matched by no branch
    // keeps that look, at the same height of 0.9.
    Look look{{0.6f, 0.6f, 0.6f, 1.0f}, {0.8f, 1.6f, 0.6f}, 0.9f};
    if (kind == "Monster") {
        // Searching with rfind from position 0 can match only at the start, so this is a prefix
        // test: mob_wolf_02 counts as a wolf. Monsters with neither prefix get the long, low shape
        // of the last branch.
        if (name.rfind("mob_wolf", 0) == 0) {
            look = {{0.45f, 0.38f, 0.3f, 1.0f}, {0.7f, 0.7f, 1.5f}, 0.45f};
        } else if (name.rfind("mob_bat", 0) == 0) {
            look = {{0.3f, 0.15f, 0.35f, 1.0f}, {0.9f, 0.35f, 0.5f}, 1.8f};
        } else {
            look = {{0.55f, 0.2f, 0.6f, 1.0f}, {0.5f, 0.4f, 1.6f}, 0.2f};
        }
    } else if (kind == "Guard") {
        look.body = {0.55f, 0.6f, 0.7f, 1.0f};
    } else if (kind == "Merchant") {
        look.body = {0.85f, 0.7f, 0.25f, 1.0f};
    } else if (kind == "Anvil") {
        look.body = {0.7f, 0.4f, 0.15f, 1.0f};
    } else if (kind == "Warehouse") {
        look.body = {0.3f, 0.6f, 0.35f, 1.0f};
    }
    if (engine::GameObject* body = model.Find("Body")) {
        body->transform().SetLocalScale(look.size);
        body->transform().SetLocalPosition({0.0f, look.height, 0.0f});
        if (auto* renderer = body->GetComponent<engine::SkinnedMeshRenderer>()) {
            renderer->material().SetColor(look.body);
            // Far away the body is drawn as a plain box.
            if (model.GetComponent<OtherLodMainBehaviour>() == nullptr) {
                // Added once per model: a second call with a new row recolours the body but keeps
                // the existing component. The first three mesh slots hold the normal mesh and the
                // fourth the cube.
                auto* lod = model.AddComponent<OtherLodMainBehaviour>();
                lod->_renderer._skinnedMeshRenderer = renderer;
                lod->_lodMeshes = {renderer->mesh, renderer->mesh, renderer->mesh, "cube"};
            }
        }
    }
    if (kind == "Monster") {
        if (engine::GameObject* head = model.Find("Head")) {
            // The body's z size is its length, so half of it is the front end. A wolf is 0.7 high
            // and 1.5 long at height 0.45, which puts the head 0.75 forward and 0.45 + 0.7 * 0.3 =
            // 0.66 up.
            const float front = look.size.z * 0.5f;
            head->transform().SetLocalPosition({0.0f, look.height + look.size.y * 0.3f, front});
        }
        if (auto* data = model.GetComponent<NpcAllDataController>();
            data != nullptr && data->NamePlateTransform) {
            // A wolf's name plate drops from the humanoid 2.5 to 0.45 + 0.7 + 0.6 = 1.75, while a
            // bat, placed at 1.8, gets 1.8 + 0.35 + 0.6 = 2.75.
            data->NamePlateTransform->transform().SetLocalPosition(
                {0.0f, look.height + look.size.y + 0.6f, 0.0f});
        }
    }
}

void UnitTemplates::Register() {
    // The layers, shapes, effects and target templates that the builders refer to go in before the
    // builders themselves.
    WorldLayers::Register();
    UnitEffects::RegisterTemplates();
    ItemModelShapes::Register();
    PlayerTargetSelectBehaviour::RegisterTemplate();
    TargetCircleController::RegisterTemplate();
    engine::Templates::Register(kUnitController, BuildUnitController);
    engine::Templates::Register(kOtherPlayer, BuildOtherPlayer);
    engine::Templates::Register(kNpcUnit, BuildNpcUnit);
    engine::Templates::Register(kNpcModel, BuildNpcModel);
    // A fallback NPC model under its own name, for a model id the table does not know.
    engine::Templates::Register(UnitController::kFallbackNpcModel, [](engine::GameObject& root) {
        BuildNpcModel(root);
        ApplyNpcLook(root, {{"Kind", "Monster"}, {"Model", UnitController::kFallbackNpcModel}});
    });
    // The combinations of nation, class and race that get a body template, six for nation 1 and
    // nine for nation 2. A combination outside this table, such as 1, 1, 2, gets no template here;
    // a caller has kDefaultBody for that, under its own name.
    static constexpr std::array<std::array<int, 3>, 15> kBodies{{{1, 1, 1},
                                                                 {1, 2, 2},
                                                                 {1, 3, 3},
                                                                 {1, 3, 4},
                                                                 {1, 4, 4},
                                                                 {1, 4, 2},
                                                                 {2, 1, 1},
                                                                 {2, 1, 2},
                                                                 {2, 1, 3},
                                                                 {2, 2, 2},
                                                                 {2, 3, 2},
                                                                 {2, 4, 2},
                                                                 {2, 2, 3},
                                                                 {2, 3, 3},
                                                                 {2, 4, 3}}};
    for (const auto& b : kBodies) {
        // The triple is captured by value, so each builder keeps its own numbers after the loop
        // has moved on.
        engine::Templates::Register(BodyName(b[0], b[1], b[2]), [b](engine::GameObject& root) {
            root.SetName(BodyName(b[0], b[1], b[2]));
            BuildBody(root, b[0], b[1], b[2]);
        });
    }
    engine::Templates::Register(kDefaultBody, [](engine::GameObject& root) {
        root.SetName(kDefaultBody);
        // The same build as PlayerBody_1_1_1, so the default body has the blue of nation 1.
        BuildBody(root, 1, 1, 1);
    });
}

}  // namespace game
