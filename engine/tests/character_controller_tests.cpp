#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/world/CharacterController.h"
#include "engine/world/Physics.h"

namespace engine {
namespace {

class CharacterControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Level ground with its top at y = 0.
        Box("ground", {0, -0.5f, 0}, {200, 1, 200});
    }
    BoxCollider* Box(const char* name, Vector3 center, Vector3 size, Vector3 euler = {}) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(center);
        go->transform().SetLocalEulerAngles(euler);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        return box;
    }
    CharacterController* Walker(Vector3 at, const char* name = "walker") {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        return go->AddComponent<CharacterController>();
    }
    // Walks in small steps, as frames do, with gravity each step.
    static void Walk(CharacterController& c, Vector3 direction, float distance, float step = 0.05f) {
        const int steps = static_cast<int>(std::ceil(distance / step));
        for (int i = 0; i < steps; ++i) {
            c.Move(direction.normalized() * step + Vector3{0, -0.16f, 0});
        }
    }
    Engine engine;
};

TEST_F(CharacterControllerTest, StopsAtWallsAndSlidesAlongThem) {
    // A wall whose near face is the plane z = 5.
    Box("wall", {0, 2, 5.5f}, {20, 4, 1});
    auto* c = Walker({0, 0, 0});
    int flags = c->Move({0, 0, 10});
    EXPECT_TRUE(flags & CollidedSides);
    EXPECT_NEAR(c->transform().position().z, 5.0f - c->radius - c->skinWidth, 1e-3f);

    // Into the wall at 45 degrees: the part along the wall is kept.
    c->transform().SetPosition({0, 0, 4});
    c->Move({3, 0, 3});
    EXPECT_NEAR(c->transform().position().x, 3.0f, 1e-3f);
    EXPECT_LT(c->transform().position().z, 5.0f - c->radius);
}

TEST_F(CharacterControllerTest, SlopesAndStepsByTheirLimits) {
    struct Case {
        const char* what;
        float slopeDegrees;  // 0: a step of `stepHeight`
        float stepHeight;
        bool climbs;
    };
    const Case cases[] = {
        {"gentle ramp", 20.0f, 0.0f, true},
        {"steep ramp", 60.0f, 0.0f, false},
        {"low kerb", 0.0f, 0.2f, true},
        {"high ledge", 0.0f, 0.5f, false},
    };
    float x = -60.0f;  // each case on its own strip of the ground
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        x += 20.0f;
        if (k.slopeDegrees > 0.0f) {
            // Its low edge meets the ground at z = 2; it rises toward +z.
            const float len = 10.0f;
            const float a = k.slopeDegrees * Mathf::Deg2Rad;
            Box("ramp", {x, std::sin(a) * len * 0.5f - 0.05f, 2 + std::cos(a) * len * 0.5f}, {6, 0.1f, len},
                {-k.slopeDegrees, 0, 0});
        } else {
            Box("step", {x, k.stepHeight * 0.5f, 4}, {6, k.stepHeight, 4});
        }
        auto* c = Walker({x, 0, 0});
        Walk(*c, {0, 0, 1}, 5.0f);
        const Vector3 p = c->transform().position();
        if (k.climbs) {
            EXPECT_GT(p.y, 0.15f);
            EXPECT_GT(p.z, 4.0f);
            EXPECT_TRUE(c->isGrounded());
            // Back down again it keeps to the surface instead of stepping off into the air.
            for (int i = 0; i < 60; ++i) {
                c->Move(Vector3{0, 0, -0.05f} + Vector3{0, -0.16f, 0});
                ASSERT_TRUE(c->isGrounded()) << "step " << i;
            }
            EXPECT_NEAR(c->transform().position().y, 0.0f, 0.02f);
        } else {
            EXPECT_NEAR(p.y, 0.0f, 0.02f);
            EXPECT_LT(p.z, 2.5f);
        }
    }
}

TEST_F(CharacterControllerTest, FallsToTheGroundOrForeverWithoutOne) {
    auto* c = Walker({0, 3, 0});
    EXPECT_FALSE(c->isGrounded());
    for (int i = 0; i < 30; ++i) {
        c->Move({0, -0.16f, 0});
    }
    EXPECT_NEAR(c->transform().position().y, 0.0f, 1e-3f);
    EXPECT_TRUE(c->isGrounded());

    // With nothing below, gravity takes it down without end.
    auto* lost = Walker({500, 0, 500}, "lost");
    lost->Move({0, -0.16f, 0});
    EXPECT_NEAR(lost->transform().position().y, -0.16f, 1e-4f);
    EXPECT_FALSE(lost->isGrounded());
}

TEST_F(CharacterControllerTest, OtherWalkersBlockUnlessIgnoredAndTriggersNever) {
    auto* me = Walker({0, 0, 0}, "me");
    auto* other = Walker({0, 0, 3}, "other");
    GameObject* zone = GameObject::Create("zone");
    zone->transform().SetPosition({3, 1, 0});
    zone->AddComponent<BoxCollider>()->isTrigger = true;

    me->Move({0, 0, 3});
    EXPECT_NEAR(me->transform().position().z, 3.0f - 1.0f - me->skinWidth, 1e-3f);
    EXPECT_NEAR(me->transform().position().y, 0.0f, 1e-3f) << "a walker is never ground";

    Physics::IgnoreCollision(*me, *other);
    EXPECT_TRUE(Physics::GetIgnoreCollision(*other, *me));
    me->Move({0, 0, 6});
    EXPECT_NEAR(me->transform().position().z, 7.98f, 1e-3f);

    me->transform().SetPosition({0, 0, 0});
    me->Move({6, 0, 0});
    EXPECT_NEAR(me->transform().position().x, 6.0f, 1e-3f) << "a trigger volume does not block";

    // A layer left out of the mask does not block either.
    Box("glass", {0, 2, 10.5f}, {4, 4, 1})->gameObject().SetLayer(4);
    me->transform().SetPosition({0, 0, 8});
    me->collisionMask = kAllLayers & ~(1 << 4);
    me->Move({0, 0, 4});
    EXPECT_NEAR(me->transform().position().z, 12.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, DisabledControllerMovesWithoutTests) {
    Box("wall", {0, 2, 5.5f}, {20, 4, 1});
    auto* c = Walker({0, 0, 0});
    c->SetEnabled(false);
    c->Move({0, 0, 10});
    EXPECT_NEAR(c->transform().position().z, 10.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
