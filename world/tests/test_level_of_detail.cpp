// Levels of detail and the monster effects switch: equipment follows its
// player's level, other models choose theirs by distance and crowding, and
// monster effects hide and show with the setting.
#include <gtest/gtest.h>

#include "engine/Templates.h"
#include "engine/world/Renderer.h"
#include "world/looks/LodBehaviour.h"
#include "world/looks/MonsterFxBehaviour.h"
#include "world/tests/WorldFixture.h"
#include "world/units/UnitEffects.h"

namespace game::testing {
namespace {

// Checks three ways a model's look is switched: LodBehaviour shows the mesh for a level handed to
// it, OtherLodMainBehaviour works out its own level from distance and unit count, and
// MonsterFxBehaviour follows one static hide setting. The tests build small objects by hand, run
// frames with Step or Advance, and then read the renderer's mesh or the object's active flag.
class LodTest : public WorldTest {
protected:
    // The hide setting is static and outlives a test, so it is switched off here or the next test
    // would start with its monster effects hidden.
    void TearDown() override { MonsterFxBehaviour::SetHideMonsterFX(false); }

    static engine::MeshRenderer* Shape(engine::GameObject& parent, const char* mesh) {
        auto* renderer = engine::GameObject::Create("Shape", &parent)->AddComponent<engine::MeshRenderer>();
        renderer->mesh = mesh;
        return renderer;
    }
};

TEST_F(LodTest, ALevelIsKeptWithinTheMeshesThereAre) {
    engine::GameObject* model = engine::GameObject::Create("cap");
    engine::MeshRenderer* shape = Shape(*model, "sphere");
    auto* lod = model->AddComponent<LodBehaviour>();
    lod->_renderer.Capture(*model);
    lod->_lodMeshes = {"sphere", "capsule", "cube"};
    // Three meshes allow levels 0 to 2, so 7 ends on index 2, the cube, and -1 on index 0, the
    // sphere.
    const std::pair<int, const char*> cases[] = {{7, "cube"}, {-1, "sphere"}, {1, "capsule"}};
    for (const auto& [level, mesh] : cases) {
        lod->SetLod(level);
        EXPECT_EQ(shape->mesh, mesh) << level;
    }
    EXPECT_EQ(lod->_renderer.GetName(), "Shape");
    // With no meshes to choose from, SetLod leaves the renderer alone: the capsule set by the last
    // case stays.
    lod->_lodMeshes.clear();
    lod->SetLod(0);
    EXPECT_EQ(shape->mesh, "capsule");
}

TEST_F(LodTest, OtherModelsChooseByDistanceAndCrowdingNeverLevelZero) {
    struct Case {
        float distance;
        int units;
        int level;
    };
    // At distance 3 a crowd of 60 raises level 1 to 2, while at 45 both 10 and 60 units give 3.
    const Case cases[] = {{3.0f, 10, 1},  {3.0f, 60, 2},  {19.9f, 60, 2}, {25.0f, 60, 2},
                          {39.9f, 10, 2}, {45.0f, 10, 3}, {45.0f, 60, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(OtherLodMainBehaviour::LevelFor(c.distance, c.units), c.level)
            << c.distance << " " << c.units;
    }
}

TEST_F(LodTest, AModelLooksAgainEachSecondAndSwapsItsShapeWhenTheLevelChanges) {
    MainPlayer* me = AddLocalPlayer(1, {0.0f, 0.0f, 0.0f});
    engine::GameObject* model = engine::GameObject::Create("bat");
    model->transform().SetPosition({3.0f, 0.0f, 0.0f});
    engine::MeshRenderer* body = Shape(*model, "capsule");
    auto* lod = model->AddComponent<OtherLodMainBehaviour>();
    // Only index 3 differs, so a swap to the cube can come from level 3 alone.
    lod->_lodMeshes = {"capsule", "capsule", "capsule", "cube"};
    Step();
    EXPECT_EQ(lod->CurrentLevel(), 1);
    // LevelFor would now answer 3, but one Step is shorter than the one second wait between looks.
    model->transform().SetPosition({45.0f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(lod->CurrentLevel(), 1) << "checked again before a second had passed";
    Advance(1.1f);
    EXPECT_EQ(lod->CurrentLevel(), 3);
    EXPECT_EQ(body->mesh, "cube");
    (void)me;
}

TEST_F(LodTest, EquipmentFollowsItsPlayersLevelFromTheMomentItIsWorn) {
    PlayerBase* player = SpawnPlayer(7);
    ASSERT_NE(player, nullptr);
    // The level is set before the cap exists, so the cap has to fetch it from its player on its
    // first frame.
    player->CheckLOD(true, 3);
    engine::GameObject* cap = engine::GameObject::Create("cap", &player->gameObject());
    engine::MeshRenderer* shape = Shape(*cap, "sphere");
    auto* lod = cap->AddComponent<LodBehaviour>();
    lod->_renderer.Capture(*cap);
    lod->_lodMeshes = {"sphere", "sphere", "sphere", "cube"};
    Step();
    EXPECT_EQ(shape->mesh, "cube");
    player->CheckLOD(true, 1);
    EXPECT_EQ(shape->mesh, "sphere");
    // Taken off: the player's checks no longer reach it.
    cap->SetActive(false);
    player->CheckLOD(true, 3);
    EXPECT_EQ(shape->mesh, "sphere");
    // No expectation follows the last CheckLOD: the call itself is the test, as it must not reach
    // the destroyed cap.
    engine::Destroy(cap);
    Step();
    player->CheckLOD(true, 1);
}

TEST_F(LodTest, MonsterEffectsFollowTheSettingAndStartHiddenWhileItIsOn) {
    UnitEffects::RegisterTemplates();
    engine::GameObject* first = UnitEffects::Spawn(UnitEffects::kNpcHit, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->GetComponent<MonsterFxBehaviour>(), nullptr);
    Step();
    EXPECT_TRUE(first->activeSelf());
    MonsterFxBehaviour::SetHideMonsterFX(true);
    EXPECT_FALSE(first->activeSelf());
    engine::GameObject* second = UnitEffects::Spawn(UnitEffects::kNpcSleep, nullptr);
    // Nothing changes the setting after this spawn, so the new effect has to read it for itself.
    Step();
    EXPECT_FALSE(second->activeSelf());
    // The destroyed effect must leave the shared list, which is why one entry remains below.
    engine::Destroy(first);
    Step();
    MonsterFxBehaviour::SetHideMonsterFX(false);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(MonsterFxBehaviour::AllMonsterFxBehaviours.size(), 1u);
    // A player's effect is not a monster's.
    engine::GameObject* level = UnitEffects::Spawn(UnitEffects::kLevelUp, nullptr);
    EXPECT_EQ(level->GetComponent<MonsterFxBehaviour>(), nullptr);
}

}  // namespace
}  // namespace game::testing
