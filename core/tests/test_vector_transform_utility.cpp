/*
 * Checks small helpers for vectors, transforms and layer masks, many of which work on the ground
 * plane, where y is left out. Vector results are compared exactly where the sums are exact and
 * with a tolerance where roots or angles are involved. The transform tests share a fixture with an
 * engine and judge a rotation by the forward direction it produces.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/utils/LayerMaskUtility.h"
#include "core/utils/TransformUtility.h"
#include "core/utils/VectorUtility.h"
#include "engine/Engine.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

// Compares each component within 1e-4, for directions whose rounding would defeat an exact
// comparison.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(VectorUtility, ComponentReplacementAndOffsets) {
    Vector3 v{1, 2, 3};
    EXPECT_EQ(VectorUtility::WithX(v, 9), (Vector3{9, 2, 3}));
    EXPECT_EQ(VectorUtility::WithY(v, 9), (Vector3{1, 9, 3}));
    EXPECT_EQ(VectorUtility::WithZ(v, 9), (Vector3{1, 2, 9}));
    EXPECT_EQ(VectorUtility::AddX(v, 1), (Vector3{2, 2, 3}));
    EXPECT_EQ(VectorUtility::AddY(v, 1), (Vector3{1, 3, 3}));
    EXPECT_EQ(VectorUtility::AddZ(v, 1), (Vector3{1, 2, 4}));
    EXPECT_EQ(VectorUtility::WithX(Vector2{1, 2}, 5), (Vector2{5, 2}));
    EXPECT_EQ(VectorUtility::WithY(Vector2{1, 2}, 5), (Vector2{1, 5}));
    // A Vector2 has no z to replace, so this overload widens the result to a Vector3.
    EXPECT_EQ(VectorUtility::WithZ(Vector2{1, 2}, 5), (Vector3{1, 2, 5}));
    EXPECT_EQ(VectorUtility::AddX(Vector2{1, 2}, 5), (Vector2{6, 2}));
    EXPECT_EQ(VectorUtility::AddY(Vector2{1, 2}, 5), (Vector2{1, 7}));
}

TEST(VectorUtility, GroundPlaneOperations) {
    Vector3 a{4, 10, 6};
    Vector3 b{1, -3, 2};
    EXPECT_EQ(VectorUtility::Flatten(a), (Vector3{4, 0, 6}));
    // The delta is first minus second: {4 - 1, 0, 6 - 2} is {3, 0, 4}, with length 5 and direction
    // {0.6, 0, 0.8}. FlatDirection(a, b) therefore points from b towards a, the reverse of the
    // from, to order in FlatLookAngles.
    EXPECT_EQ(VectorUtility::FlatDelta(a, b), (Vector3{3, 0, 4}));
    EXPECT_FLOAT_EQ(VectorUtility::FlatDistance(a, b), 5.0f);
    ExpectNear(VectorUtility::FlatDirection(a, b), Vector3{0.6f, 0, 0.8f});
    EXPECT_EQ(VectorUtility::FlatMidpoint(a, b), (Vector3{2.5f, 0, 4}));
    // Points straight above each other have no flat direction. The result is the zero vector
    // instead of a division by zero, and the next line expects the same for a gap as small as
    // 0.000005.
    EXPECT_EQ(VectorUtility::FlatDirection(Vector3{1, 0, 1}, Vector3{1, 50, 1}), Vector3{});
    EXPECT_EQ(VectorUtility::FlatDirection(Vector3{0, 0, 0}, Vector3{0.000005f, 0, 0}), Vector3{});
}

TEST(VectorUtility, FlatLookAnglesGivesTheHeadingInDegrees) {
    struct Case {
        Vector3 from;
        Vector3 to;
        float heading;
    };
    // Headings run from +z at 0 through +x at 90. A target towards -x must come out as 270, not
    // -90, and a target straight overhead gives 0.
    const Case cases[] = {
        {{0, 0, 0}, {1, 5, 0}, 90.0f},   {{0, 0, 0}, {0, 0, 1}, 0.0f},   {{0, 0, 0}, {0, 0, -1}, 180.0f},
        {{0, 0, 0}, {-1, 0, 0}, 270.0f}, {{2, 0, 2}, {3, -7, 3}, 45.0f}, {{0, 0, 0}, {0, 9, 0}, 0.0f},
    };
    for (const auto& c : cases) {
        Vector3 angles = VectorUtility::FlatLookAngles(c.from, c.to);
        EXPECT_NEAR(angles.y, c.heading, 1e-3f);
        EXPECT_EQ(angles.x, 0.0f);
        EXPECT_EQ(angles.z, 0.0f);
        EXPECT_GE(angles.y, 0.0f);
        EXPECT_LT(angles.y, 360.0f);
    }
}

class TransformUtilityTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no object carries over from one test to
    // the next.
    engine::Engine engine;
};

TEST_F(TransformUtilityTest, GetAllChildrenIsDepthFirst) {
    auto* root = engine::GameObject::Create("root");
    auto* a = engine::GameObject::Create("A", root);
    engine::GameObject::Create("A1", a);
    engine::GameObject::Create("B", root);
    // Child 1 is B, as A was created first. B1 is inactive and must still be listed.
    engine::GameObject::Create("B1", root->GetChild(1))->SetActive(false);

    std::vector<std::string> names;
    for (engine::Transform* t : TransformUtility::GetAllChildren(root->transform())) {
        names.push_back(t->gameObject().name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "B", "B1"}));

    std::vector<engine::Transform*> list{&root->transform()};
    // The long expression goes from A down to A1 and back up, so it passes A itself. The overload
    // appends to the list, keeping the root entry already there.
    TransformUtility::GetAllChildren(*a->transform().gameObject().GetChild(0)->transform().parent(), list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->gameObject().name(), "A1");
}

TEST_F(TransformUtilityTest, LookAtFlatKeepsTheTransformLevel) {
    auto* viewer = engine::GameObject::Create("viewer");
    auto* target = engine::GameObject::Create("target");
    viewer->transform().SetPosition({0, 1, 0});
    target->transform().SetPosition({5, 20, 0});
    TransformUtility::LookAtFlat(&viewer->transform(), &target->transform());
    ExpectNear(viewer->transform().forward(), Vector3{1, 0, 0});
    EXPECT_NEAR(TransformUtility::FlatLookAngles(viewer->transform(), target->transform()).y, 90.0f, 1e-3f);

    // From {0, 1, 0} this point lies far below and 2 units towards -z. Only the z part counts, so
    // the viewer turns to -z without tilting.
    TransformUtility::LookAtFlat(&viewer->transform(), Vector3{0, -30, -2});
    ExpectNear(viewer->transform().forward(), Vector3{0, 0, -1});

    // With the viewer or the target missing nothing happens, and the facing from the previous call
    // remains.
    TransformUtility::LookAtFlat(&viewer->transform(), static_cast<const engine::Transform*>(nullptr));
    TransformUtility::LookAtFlat(nullptr, &target->transform());
    TransformUtility::LookAtFlat(nullptr, Vector3{1, 1, 1});
    ExpectNear(viewer->transform().forward(), Vector3{0, 0, -1});
}

TEST_F(TransformUtilityTest, LayerMaskMembership) {
    auto* object = engine::GameObject::Create("o");
    struct Case {
        int layer;
        std::int32_t mask;
        bool inside;
    };
    // Layer n matches bit n, so layer 5 needs 1 << 5. Layer 31 is the sign bit, the only one set
    // in INT32_MIN. Layers 32 and -1 must be refused even with all bits set, since shifting a
    // 32-bit value by such amounts is undefined.
    const Case cases[] = {
        {0, 1, true},   {0, 2, false}, {5, 1 << 5, true}, {5, ~(1 << 5), false}, {31, INT32_MIN, true},
        {31, -1, true}, {3, 0, false}, {32, -1, false},   {-1, -1, false},
    };
    for (const auto& c : cases) {
        object->SetLayer(c.layer);
        EXPECT_EQ(LayerMaskUtility::IsInLayerMask(object, c.mask), c.inside) << c.layer << " " << c.mask;
    }
    EXPECT_FALSE(LayerMaskUtility::IsInLayerMask(nullptr, -1));
}

}  // namespace
}  // namespace game
