// The zone's solid shape from its description, read from the packed content's own zone files.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/world/Camera.h"
#include "engine/world/CharacterController.h"
#include "engine/world/Physics.h"
#include "engine/world/Renderer.h"
#include "world/camera/JoystickController.h"
#include "world/camera/SmoothLookAt.h"
#include "world/units/MainPlayer.h"
#include "world/zone/ZoneLayout.h"
#include "world/zone/ZoneScene.h"

namespace game {
namespace {

using engine::Vector3;

// Builds zones from JSON, either the content's own Zone_1.json or a small inline one, and examines
// the result through object names, ground queries, a walking character and the camera.
// ZoneLayout::Build makes the solid objects, while SpawnPoint and SkyColor answer from the
// description itself; ZoneScene::Build adds the player, the camera and the sticks. The shipped
// file is opened under VC_SOURCE_DIR, so the tests need the source tree, and a file that cannot be
// read ends in a parse exception.
nlohmann::json ZoneFile(const char* name) {
    std::ifstream in(std::string(VC_SOURCE_DIR) + "/content/zones/" + name);
    return nlohmann::json::parse(in);
}

class ZoneLayoutTest : public ::testing::Test {
protected:
    // GoogleTest constructs a new fixture for each test, so each starts with its own engine and no
    // objects from the one before.
    engine::Engine engine;
};

TEST_F(ZoneLayoutTest, TheRoadsZoneHasGroundWallsAndSpawnPoints) {
    const nlohmann::json zone = ZoneFile("Zone_1.json");
    ZoneLayout::Build(zone);
    const auto town = ZoneLayout::SpawnPoint(zone, "Town");
    // Asserted because SpawnPoint returns an optional, and reading an empty one is undefined.
    ASSERT_TRUE(town);
    EXPECT_TRUE(engine.FindGameObject("ZoneLayout/Spawn Town"));
    for (const char* name : {"Town", "Monster", "Player", "Npc"}) {
        const auto at = ZoneLayout::SpawnPoint(zone, name);
        ASSERT_TRUE(at) << name;
        // The mask 1 << 8 asks for layer 8 alone, so a wall, on layer 9, cannot pass for ground.
        const auto ground = engine::Physics::GroundHeight(at->x, at->z, 1 << 8);
        ASSERT_TRUE(ground) << name;
        EXPECT_NEAR(*ground, at->y, 1e-3f) << name << " stands on the ground";
    }
    // Walls and ground are on their layers and drawn, the ground first.
    auto* wall = engine.FindGameObject("ZoneLayout/NorthWall");
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->layer(), 9);
    auto* field = engine.FindGameObject("ZoneLayout/Field");
    ASSERT_TRUE(field);
    // The lower sorting order is drawn first, so the walls appear over the field.
    EXPECT_LT(field->GetComponent<engine::MeshRenderer>()->sortingOrder,
              wall->GetComponent<engine::MeshRenderer>()->sortingOrder);
    // A name the file does not list gives an empty optional.
    EXPECT_FALSE(ZoneLayout::SpawnPoint(zone, "Nowhere"));
    EXPECT_NEAR(ZoneLayout::SkyColor(zone).b, 0.45f, 1e-4f);
}

TEST_F(ZoneLayoutTest, AWalkerClimbsTheRampAndMeetsTheWall) {
    ZoneLayout::Build(ZoneFile("Zone_1.json"));
    auto* walker = engine::GameObject::Create("walker")->AddComponent<engine::CharacterController>();
    // Starts at x = 10 on the field, at a z that leads onto the ramp.
    walker->transform().SetPosition({10, 0, 3});
    auto walk = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            // Each step goes 0.05 along x and 0.16 down. The downward part keeps the walker on the
            // slope and lets it fall once the platform ends.
            walker->Move({0.05f, -0.16f, 0});
        }
        return walker->transform().position();
    };
    // Up the ramp onto the platform.
    Vector3 p = walk(360);
    // 360 steps of 0.05 make 18 units, so 10 + 18 = 28 shows that the ramp did not hold the walker
    // back.
    EXPECT_NEAR(p.x, 28.0f, 1e-2f);
    EXPECT_NEAR(p.y, 2.59f, 0.05f);
    EXPECT_TRUE(walker->isGrounded());
    // Off its far edge, down to the field and against the east wall, whose face is at x = 35.5.
    p = walk(200);
    // 200 more steps would lead to x = 38. The walker stops short of the wall's face by its radius
    // and its skin width.
    EXPECT_NEAR(p.x, 35.5f - walker->radius - walker->skinWidth, 1e-2f);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);
}

TEST_F(ZoneLayoutTest, EntriesThatCannotBeReadAreLoggedAndLeftOut) {
    std::vector<std::string> warnings;
    const auto listener =
        engine::Log::AddListener([&](std::string_view m, std::string_view, engine::LogLevel l) {
            // Only warnings are collected, so other log lines cannot upset the count below.
            if (l == engine::LogLevel::Warning) {
                warnings.emplace_back(m);
            }
        });
    // Each entry fails in its own way: no thickness, a string for a coordinate, a size of 1e9, a
    // bare number for an entry, an object in place of the wall list, and a spawn point without a
    // position.
    const auto zone = nlohmann::json::parse(R"({
        "Ground": [{"Name": "ok", "Center": [0, -0.5, 0], "Size": [10, 1, 10]},
                   {"Name": "flat", "Center": [0, 0, 0], "Size": [10, 0, 10]},
                   {"Name": "nan", "Center": [0, "x", 0], "Size": [1, 1, 1]},
                   {"Name": "huge", "Center": [0, 0, 0], "Size": [1e9, 1, 1]},
                   7],
        "Walls": {"not": "a list"},
        "SpawnPoints": [{"Name": "Town"}, {"Name": "Gate", "Position": [1, 0, 2]}]
    })");
    engine::GameObject* root = ZoneLayout::Build(zone);
    // Removed before the later calls, so that warnings from SpawnPoint and the second Build are
    // not counted. The listener also refers to a local vector.
    engine::Log::RemoveListener(listener);
    std::vector<std::string> made;
    for (const engine::GameObject* child : root->children()) {
        made.push_back(child->name());
    }
    EXPECT_EQ(made, (std::vector<std::string>{"ok", "Spawn Gate"}));
    // Four come from the ground list (flat, nan, huge and the bare 7), one from Walls and one from
    // the Town entry.
    EXPECT_EQ(warnings.size(), 6u);
    EXPECT_FALSE(ZoneLayout::SpawnPoint(zone, "Town"));
    ZoneLayout::Build(nlohmann::json::array());  // not an object: an empty zone, no crash
}

TEST_F(ZoneLayoutTest, TheZoneSceneOrbitsTheLocalPlayerAtTheTownUnderItsSky) {
    const nlohmann::json zone = ZoneFile("Zone_1.json");
    ZoneScene::Build(zone);
    // The first step runs MainPlayer::Start, which switches the player's object off.
    engine.Step(0.02f);
    // Out of sight until the game-start reply brings the character in.
    engine::GameObject* me = engine.FindGameObject("LocalPlayer", true);
    ASSERT_TRUE(me);
    EXPECT_FALSE(me->activeSelf());
    // Does by hand what the game-start reply does; OnEnable then hands the player to SmoothLookAt
    // before the next step.
    me->SetActive(true);
    engine.Step(0.02f);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->gameObject().tag(), "MainCamera");
    EXPECT_EQ(camera->backgroundColor, ZoneLayout::SkyColor(zone));
    auto* look = camera->GetComponent<SmoothLookAt>();
    ASSERT_TRUE(look && look->target);
    EXPECT_EQ(look->target->name(), "LocalPlayer");
    // Layers 8 and 9, the ground and the walls of the built zone, stop the camera.
    EXPECT_EQ(look->collisionLayers, (1 << 8) | (1 << 9));
    // Compared exactly: neither step may have moved the player off its spawn point.
    EXPECT_EQ(look->target->transform().position(), *ZoneLayout::SpawnPoint(zone, "Town"));
    ASSERT_TRUE(JoystickController::instance());
    // The camera and the player each read their own stick from the same controller, and a mix-up
    // would show here or in the last check.
    EXPECT_EQ(look->m_joystick.get(), JoystickController::instance()->CameraJoystick());
    EXPECT_TRUE(look->target->GetComponent<engine::CharacterController>());
    EXPECT_EQ(look->target->GetComponent<MainPlayer>()->_joystick.get(),
              JoystickController::instance()->MovementJoystick());
}

}  // namespace
}  // namespace game
