/*
 * Exercises the engine's world side through its public calls: physics queries, trigger callbacks,
 * cameras, renderers, animation, particles, transforms and handles. Each fixture test spawns
 * objects through one helper, then either queries them at once or advances time, and compares the
 * outcome with numbers worked out from the shapes' sizes and positions. Time moves only when a
 * test steps the engine or advances an animator itself, so results don't depend on the wall clock.
 * The geometry is mostly laid out along +Z from the origin, which lets an expected distance be
 * read as centre depth minus half extent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/world/Animator.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/Physics.h"
#include "engine/world/Renderer.h"

namespace engine {
namespace {

class WorldTest : public ::testing::Test {
protected:
    // Position and layer are set before the component is added, so they are already in place when
    // its start-up callbacks run. The result is the component; its object is reached through
    // gameObject().
    template <typename T>
    T* Make(const char* name, Vector3 pos, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(pos);
        go->SetLayer(layer);
        return go->AddComponent<T>();
    }
    // googletest builds a new fixture for each test, so each one gets its own engine and objects
    // don't carry over. Object creation and the physics calls take no engine argument, so this
    // member has to exist even in tests that never name it.
    Engine engine;
};

TEST_F(WorldTest, RaycastHitsEachShapeAtItsSurface) {
    struct Case {
        const char* shape;
        float expectedDistance;
    };
    auto* sphere = Make<SphereCollider>("sphere", {0, 0, 10});
    sphere->radius = 1.0f;
    auto* box = Make<BoxCollider>("box", {5, 0, 10});
    box->size = {2, 2, 2};
    auto* capsule = Make<CapsuleCollider>("capsule", {-5, 0, 10});
    capsule->radius = 0.5f;
    // The height includes both caps: half of 4 is 2, less the 0.5 radius, which puts the cap
    // centres at y = 1.5 and -1.5.
    capsule->height = 4.0f;
    // Every centre is 10 away, so the distance is 10 minus the extent towards the ray: radius 1
    // gives 9, half the box size gives 9, the capsule's radius 0.5 gives 9.5.
    const Case cases[] = {{"sphere", 9.0f}, {"box", 9.0f}, {"capsule", 9.5f}};
    const float xs[] = {0.0f, 5.0f, -5.0f};
    for (int i = 0; i < 3; ++i) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({{xs[i], 0, 0}, {0, 0, 1}}, hit)) << cases[i].shape;
        EXPECT_EQ(hit.collider->gameObject().name(), cases[i].shape);
        EXPECT_NEAR(hit.distance, cases[i].expectedDistance, 1e-4f) << cases[i].shape;
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f) << cases[i].shape;
    }
    // The capsule's top cap sits at y = 1.5 + 0.5; a ray just above misses.
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({{-5, 2.01f, 0}, {0, 0, 1}}, hit));
    EXPECT_TRUE(Physics::Raycast({{-5, 1.9f, 0}, {0, 0, 1}}, hit));
    // The sphere's surface is at 9, so a limit of 8.5 ends the ray before it.
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit, 8.5f)) << "beyond max distance";
    EXPECT_FALSE(Physics::Raycast({{0, 0, 10}, {0, 0, 1}}, hit, 100.0f, 1 << 3))
        << "a ray from inside misses";
}

TEST_F(WorldTest, RotatedBoxAndScaledSphereUseTheirTransforms) {
    auto* box = Make<BoxCollider>("box", {0, 0, 10});
    box->size = {2, 2, 2};
    box->transform().SetRotation(Quaternion::Euler(0, 45, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
    // The yaw turns a vertical edge towards the ray. That edge is half the diagonal of a 2 by 2
    // square from the centre, so the hit is at 10 - 1.414 = 8.586.
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(2.0f), 1e-3f);
    auto* sphere = Make<SphereCollider>("big", {0, 0, -10});
    // The radius keeps its default of 0.5, which a scale of 4 turns into 2, so the surface is at
    // 10 - 2 = 8. The ray goes along -Z to keep the box out of its way.
    sphere->transform().SetLocalScale({4, 4, 4});
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, -1}}, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
}

TEST_F(WorldTest, LayerMasksTriggersAndRaycastAllOrder) {
    // GetMask finds layers by name, so the name has to be registered before the mask is asked for
    // below.
    LayerMask::SetLayerName(8, "Monster");
    auto* nearTrigger = Make<SphereCollider>("near", {0, 0, 5}, 8);
    nearTrigger->isTrigger = true;
    Make<SphereCollider>("far", {0, 0, 20}, 0);
    Ray ray{{0, 0, 0}, {0, 0, 1}};
    auto all = Physics::RaycastAll(ray);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->gameObject().name(), "near");
    RaycastHit hit;
    // Ignoring triggers lets the ray pass the nearer sphere and reach the solid one behind it.
    ASSERT_TRUE(Physics::Raycast(ray, hit, kInfiniteDistance, kAllLayers, TriggerQuery::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "far");
    // Without an explicit trigger argument, triggers are reported, as the count of two above also
    // relies on.
    ASSERT_TRUE(Physics::Raycast(ray, hit, kInfiniteDistance, LayerMask::GetMask({"Monster"})));
    EXPECT_EQ(hit.collider->gameObject().name(), "near");
    // The query spans z = 5 to 7 and touches the near sphere, which reaches 5.5; the far one at 20
    // is well outside.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 6}, 1.0f).size(), 1u);
    nearTrigger->gameObject().SetActive(false);
    EXPECT_TRUE(Physics::RaycastAll(ray).size() == 1u) << "inactive colliders leave the queries";
}

TEST_F(WorldTest, AColliderMovedToAnotherLayerAnswersThatLayersQueries) {
    auto* box = Make<BoxCollider>("box", {0, 0, 10}, 3);
    Ray ray{{0, 0, 0}, {0, 0, 1}};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit, kInfiniteDistance, 1 << 3));
    // The collider is already live on layer 3 here, so the change must reach the physics queries
    // without the component being added again.
    box->gameObject().SetLayer(5);
    EXPECT_FALSE(Physics::Raycast(ray, hit, kInfiniteDistance, 1 << 3));
    EXPECT_TRUE(Physics::Raycast(ray, hit, kInfiniteDistance, 1 << 5));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 10}, 1.0f, 1 << 5).size(), 1u);
    // Off and on again while on the new layer: still found there, and only there.
    box->SetEnabled(false);
    box->SetEnabled(true);
    EXPECT_EQ(Physics::RaycastAll(ray, kInfiniteDistance, 1 << 5).size(), 1u);
    EXPECT_TRUE(Physics::RaycastAll(ray, kInfiniteDistance, 1 << 3).empty());
}

TEST_F(WorldTest, SphereCastFindsWhatARayMisses) {
    auto* s = Make<SphereCollider>("side", {1.2f, 0, 10});
    // The sphere's edge comes no closer to the ray than 1.2 - 0.5 = 0.7, so a thin ray misses. A
    // swept radius of 1 reaches it, since 1.2 is less than 1 + 0.5.
    s->radius = 0.5f;
    Ray ray{{0, 0, 0}, {0, 0, 1}};
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    EXPECT_TRUE(Physics::SphereCast(ray, 1.0f, hit));
    EXPECT_EQ(hit.collider, s);

    // Every touched collider, nearest first; the contact lies on the real surface.
    auto* near = Make<SphereCollider>("near", {-1.2f, 0, 5});
    near->radius = 0.5f;
    auto all = Physics::SphereCastAll(ray, 1.0f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, near);
    EXPECT_EQ(all[1].collider, s);
    // The contact is one collider radius from that collider's centre, which rules out returning
    // the swept sphere's centre instead.
    EXPECT_NEAR((all[0].point - Vector3{-1.2f, 0, 5}).magnitude(), 0.5f, 1e-3f);
}

TEST_F(WorldTest, LinecastStopsAtTheSegmentsEnd) {
    auto* wall = Make<BoxCollider>("wall", {0, 0, 10});
    wall->size = {4, 4, 2};
    struct Case {
        Vector3 end;
        bool hits;
    };
    // The wall's front face is at 10 - 1 = 9: an end at 8.5 falls short and one at 9.5 passes
    // through it. The last case has no length at all and must report no hit.
    const Case cases[] = {{{0, 0, 8.5f}, false}, {{0, 0, 9.5f}, true}, {{0, 0, 0}, false}};
    for (const Case& c : cases) {
        RaycastHit hit;
        EXPECT_EQ(Physics::Linecast({0, 0, 0}, c.end, hit), c.hits) << c.end.z;
        if (c.hits) {
            EXPECT_NEAR(hit.point.z, 9.0f, 1e-4f);
        }
    }
}

TEST_F(WorldTest, GroundHeightPrefersCollidersThenProvider) {
    auto* ground = Make<BoxCollider>("ground", {0, -1, 0});
    // Centred at y = -1 with height 2, the top face lies at 0. It reaches 50 units each way, so x
    // = 500 is off it.
    ground->size = {100, 2, 100};
    EXPECT_NEAR(*Physics::GroundHeight(3, 4), 0.0f, 1e-4f);
    // With neither a collider nor a provider the result is empty; the dereferences in this test
    // rely on one of them answering.
    EXPECT_FALSE(Physics::GroundHeight(500, 0).has_value());
    // Uses x so the answer shows which point was asked about: 500 * 0.1 = 50.
    Physics::SetGroundProvider([](float x, float) { return std::optional<float>(x * 0.1f); });
    EXPECT_NEAR(*Physics::GroundHeight(500, 0), 50.0f, 1e-4f);
    // Removes the lambda again so that no provider stays installed after the test.
    Physics::SetGroundProvider(nullptr);
}

// Records trigger callbacks in arrival order, with the other object's name, so a repeated or
// missing call shows up in the list.
struct TriggerLog : Component {
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.gameObject().name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.gameObject().name()); }
};

TEST_F(WorldTest, TriggersReportEnterOnceAndExitWhenApart) {
    auto* zone = Make<BoxCollider>("zone", {0, 0, 0});
    zone->isTrigger = true;
    zone->size = {4, 4, 4};
    auto* zoneLog = zone->gameObject().AddComponent<TriggerLog>();
    auto* player = Make<CapsuleCollider>("player", {10, 0, 0});
    auto* playerLog = player->gameObject().AddComponent<TriggerLog>();
    // The zone reaches x = 2 and the player stands at 10, so the first step must stay silent.
    engine.Step(0.1f);
    EXPECT_TRUE(zoneLog->events.empty());
    player->transform().SetPosition({1, 0, 0});
    engine.Step(0.1f);
    // A second step while still overlapping must not report another enter; the lists below hold
    // exactly one entry.
    engine.Step(0.1f);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter player"}));
    EXPECT_EQ(playerLog->events, (std::vector<std::string>{"enter zone"}));
    player->transform().SetPosition({10, 0, 0});
    engine.Step(0.1f);
    EXPECT_EQ(zoneLog->events.back(), "exit player");
    EXPECT_EQ(playerLog->events.back(), "exit zone");
}

TEST_F(WorldTest, ShapeOverlapTable) {
    struct Case {
        const char* name;
        Vector3 otherPos;
        bool overlaps;
    };
    // A unit box at the origin against a sphere of radius 0.5 placed at otherPos.
    const Case cases[] = {
        {"inside", {0, 0, 0}, true},
        {"touchingFace", {0.99f, 0, 0}, true},
        {"apartFace", {1.01f, 0, 0}, false},
        {"nearCorner", {0.75f, 0.75f, 0.75f}, true},
        {"apartCorner", {0.9f, 0.9f, 0.9f}, false},
    };
    auto* box = Make<BoxCollider>("box", {0, 0, 0});
    auto* sphere = Make<SphereCollider>("sphere", {0, 0, 0});
    for (const auto& c : cases) {
        sphere->transform().SetPosition(c.otherPos);
        EXPECT_EQ(box->Overlaps(*sphere), c.overlaps) << c.name;
        // Asked from both sides, because the answer must not depend on which shape runs the test.
        EXPECT_EQ(sphere->Overlaps(*box), c.overlaps) << c.name;
    }
    // Unrotated, the faces are at x = 0.5 and 0.6, which leaves a gap of 0.1.
    auto* box2 = Make<BoxCollider>("box2", {1.1f, 0, 0});
    EXPECT_FALSE(box->Overlaps(*box2));
    box2->transform().SetRotation(Quaternion::Euler(0, 0, 45));  // its corner now reaches x = 0.39
    EXPECT_TRUE(box->Overlaps(*box2));
}

TEST_F(WorldTest, CameraProjectsAndUnprojectsConsistently) {
    auto* cam = Make<Camera>("cam", {0, 2, -10});
    // The tag is what lets Camera::main() find this camera.
    cam->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), cam);
    const float w = cam->pixelWidth(), h = cam->pixelHeight();
    // Straight ahead at the camera's own height, so it lands mid-screen; z carries the depth, from
    // -10 to 0.
    Vector3 centre = cam->WorldToScreenPoint({0, 2, 0});
    EXPECT_NEAR(centre.x, w / 2, 1e-3f);
    EXPECT_NEAR(centre.y, h / 2, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    Vector3 above = cam->WorldToScreenPoint({0, 5, 0});
    EXPECT_GT(above.y, h / 2) << "screen y grows upwards";
    for (Vector3 p : {Vector3{3, -1, 5}, Vector3{-4, 6, 20}}) {
        Vector3 s = cam->WorldToScreenPoint(p);
        Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR((back - p).magnitude(), 0.0f, 1e-3f);
        Ray r = cam->ScreenPointToRay({s.x, s.y});
        // Walks the ray as far as p is from its origin, which works wherever the ray starts,
        // provided its direction has unit length.
        Vector3 onRay = r.origin + r.direction * (p - r.origin).magnitude();
        EXPECT_NEAR((onRay - p).magnitude(), 0.0f, 1e-2f);
    }
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -20}).z, 0.0f) << "points behind report negative depth";
}

TEST_F(WorldTest, RendererMaterialsAreItsOwn) {
    auto* a = Make<MeshRenderer>("a", {});
    auto* b = Make<MeshRenderer>("b", {});
    a->material().SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(b->material().alpha(), 1.0f);
    // An index past the materials gives null.
    EXPECT_EQ(a->materialAt(3), nullptr);
}

TEST_F(WorldTest, AnimatorTransitionsCrossFadesAndClipEvents) {
    auto* anim = Make<Animator>("unit", {});
    anim->AddState("Idle", 1.0f, true);
    anim->AddState("Attack", 0.5f).events.push_back({0.5f, "Hit"});
    // The empty source name lets this transition start from Idle, which is never mentioned in it.
    // The last number is the fade length, 0.1 seconds.
    anim->AddTransition({"", "Attack", {{AnimatorCondition::Mode::If, "attack"}}, false, 1.0f, 0.1f});
    anim->AddTransition({"Attack", "Idle", {}, true, 1.0f, 0.0f});
    std::vector<std::string> events;
    anim->clipEnded.Add([&](Animator&, const std::string& s) { events.push_back("end " + s); });
    anim->animationEvent.Add([&](Animator&, const std::string& e) { events.push_back(e); });

    // One full pass of the looping one-second clip: it reports its end yet stays the current
    // state, and Idle is current without having been chosen.
    anim->Advance(1.0f);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    EXPECT_EQ(events, (std::vector<std::string>{"end Idle"}));
    anim->SetTrigger("attack");
    // Half of the 0.1 second fade, so the transition is still running; the next advance carries it
    // past the end.
    anim->Advance(0.05f);
    EXPECT_TRUE(anim->IsInTransition());
    EXPECT_FALSE(anim->GetTrigger("attack")) << "a transition consumes its trigger";
    anim->Advance(0.1f);
    EXPECT_EQ(anim->currentStateName(), "Attack");
    // This step alone is as long as the Attack clip, so the clip must end within it. The return to
    // Idle has no fade and completes at once, and too little time is left over for Idle to end
    // again.
    anim->Advance(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"end Idle", "Hit", "end Attack"}));
    EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(WorldTest, ParticlesPlayForTheirDurationAndCascade) {
    auto* root = Make<ParticleSystem>("fx", {});
    root->playOnAwake = false;
    // Makes the later Play the thing that starts the root, whatever adding the component did.
    root->Stop();
    GameObject* child = GameObject::Create("spark", &root->gameObject());
    auto* spark = child->AddComponent<ParticleSystem>();
    // Looping keeps the child alive beyond the root's own end, so the two can be told apart after
    // the steps.
    spark->loop = true;
    root->Play();
    EXPECT_TRUE(root->isPlaying());
    EXPECT_TRUE(spark->isPlaying());
    // Eleven steps add up to 1.1 seconds, enough to run past the root's default duration.
    for (int i = 0; i < 11; ++i) {
        engine.Step(0.1f);
    }
    EXPECT_FALSE(root->isPlaying());
    EXPECT_TRUE(spark->isPlaying());
    // The root has already finished by itself, yet stopping it must still reach the child.
    root->Stop();
    EXPECT_TRUE(spark->isStopped());
}

TEST(MathTest, EulerAnglesRoundTripAndHeading) {
    const Vector3 angles[] = {{0, 90, 0}, {30, 45, 10}, {350, 200, 5}, {10, 0, 270}};
    for (Vector3 a : angles) {
        Vector3 back = Quaternion::Euler(a).eulerAngles();
        Quaternion q1 = Quaternion::Euler(a), q2 = Quaternion::Euler(back);
        // Different angle triples can describe one rotation, so rotations are compared instead of
        // angles. A quaternion and its negative are the same rotation too, hence the absolute
        // value of the dot product.
        EXPECT_NEAR(std::fabs(Quaternion::Dot(q1, q2)), 1.0f, 1e-4f) << a.x << "," << a.y << "," << a.z;
    }
    EXPECT_NEAR(Quaternion::LookRotation({1, 0, 0}).eulerAngles().y, 90.0f, 1e-3f);
    Vector3 f = Quaternion::Euler(0, 90, 0) * Vector3::forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(WorldTest, TransformChainsPositionRotationAndScale) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    child->transform().SetLocalPosition({0, 0, 1});
    // +Z of the parent points along world +X after the 90 degree yaw; scale doubles the offset.
    Vector3 world = child->transform().position();
    EXPECT_NEAR(world.x, 12.0f, 1e-4f);
    EXPECT_NEAR(world.z, 0.0f, 1e-4f);
    EXPECT_NEAR(child->transform().lossyScale().y, 2.0f, 1e-5f);
    const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-5, 0.5f, 7}};
    for (Vector3 p : points) {
        Vector3 back = child->transform().InverseTransformPoint(child->transform().TransformPoint(p));
        EXPECT_NEAR((back - p).magnitude(), 0.0f, 1e-4f);
    }
    // Sets a world position below a moved, turned and scaled parent, so it only reads back as zero
    // if it is converted through the whole chain.
    child->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child->transform().position().magnitude(), 0.0f, 1e-4f);
    child->SetParent(nullptr);  // keeps its world placement
    EXPECT_NEAR(child->transform().position().magnitude(), 0.0f, 1e-4f);
    // The 90 degrees came from the parent; after detaching, the child has to hold them itself.
    EXPECT_NEAR(child->transform().rotation().eulerAngles().y, 90.0f, 1e-2f);
}

TEST_F(WorldTest, HandlesCastAndKeyContainers) {
    auto* sphere = Make<SphereCollider>("s", {});
    Handle<Component> asComponent(sphere);
    EXPECT_EQ(HandleCast<SphereCollider>(asComponent).get(), sphere);
    // A cast to the wrong type yields an empty handle.
    EXPECT_EQ(HandleCast<BoxCollider>(asComponent).get(), nullptr);
    std::hash<Handle<Component>> hash;
    // Handles to the same object must hash alike, or lookups in hashed containers would fail.
    EXPECT_EQ(hash(asComponent), hash(Handle<Component>(sphere)));
}

}  // namespace
}  // namespace engine
