// The world view's triangles: what is drawn, in which order, in which colour, and how the view
// cuts what crosses its edges.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "app/presenter/WorldView.h"
#include "engine/Engine.h"
#include "engine/ui/Screen.h"
#include "engine/world/Camera.h"
#include "engine/world/RenderSettings.h"
#include "engine/world/Renderer.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

class WorldViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ui::Screen::SetSize(320, 240);
        camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
    }
    engine::MeshRenderer* Shape(const char* name, const std::string& mesh, Vector3 at,
                                Vector3 scale = {1, 1, 1}, Color color = Color::white()) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        go->transform().SetLocalScale(scale);
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->mesh = mesh;
        r->material().SetColor(color);
        return r;
    }
    std::map<const engine::Renderer*, int> CountByRenderer(const std::vector<WorldTriangle>& tris) {
        std::map<const engine::Renderer*, int> out;
        for (const auto& t : tris) {
            ++out[t.renderer];
        }
        return out;
    }
    engine::Engine engine;
    engine::Camera* camera = nullptr;
    WorldView view;
};

TEST_F(WorldViewTest, FarBeforeNearWithinAnOrderAndLowerOrdersFirst) {
    auto* far = Shape("far", "cube", {0, 0, 20}, {2, 2, 2}, Color::red());
    auto* near = Shape("near", "sphere", {0, 0, 8}, {2, 2, 2}, Color::blue());
    // The ground is nearer than the far cube but goes first all the same.
    auto* ground = Shape("ground", "plane", {0, -1, 6}, {10, 1, 10}, Color::green());
    ground->sortingOrder = -100;
    const auto& tris = view.Build();
    ASSERT_FALSE(tris.empty());
    EXPECT_EQ(tris.front().renderer, ground);
    EXPECT_EQ(tris.back().renderer, near);
    bool seenFar = false;
    for (const auto& t : tris) {
        seenFar = seenFar || t.renderer == far;
        if (t.renderer == near) {
            EXPECT_TRUE(seenFar) << "the near sphere is painted over the far cube";
        }
    }
    for (std::size_t i = 1; i < tris.size(); ++i) {
        if (tris[i].order == tris[i - 1].order) {
            EXPECT_LE(tris[i].depth, tris[i - 1].depth + 1e-4f);
        }
    }
}

TEST_F(WorldViewTest, ShapesByNameWithBackFacesLeftOut) {
    struct Case {
        const char* mesh;
        int front;  // triangles facing a camera that looks at the shape head-on
    };
    const Case cases[] = {
        {"cube", 2},           // one face; the sides are seen edge-on
        {"no-such-shape", 2},  // unknown names draw the cube
        {"ring", 48},          // flat shapes show both sides
        {"plane", 2},
    };
    float x = -40.0f;
    std::map<std::string, engine::MeshRenderer*> made;
    for (const Case& c : cases) {
        camera->transform().SetPosition({x, 0, 0});
        // Flat shapes lie in the ground plane: look down on them.
        const bool flat = std::string(c.mesh) == "ring" || std::string(c.mesh) == "plane";
        camera->transform().SetRotation(engine::Quaternion::Euler(flat ? 90.0f : 0.0f, 0, 0));
        auto* r = Shape(c.mesh, c.mesh, flat ? Vector3{x, -10, 0} : Vector3{x, 0, 10});
        const auto counts = CountByRenderer(view.Build());
        EXPECT_EQ(counts.count(r) ? counts.at(r) : 0, c.front) << c.mesh;
        r->gameObject().SetActive(false);
        x += 20.0f;
    }
    // Round bodies show about half their faces.
    camera->transform().SetPosition({0, 0, 0});
    camera->transform().SetRotation(engine::Quaternion::identity());
    auto* body = Shape("body", "capsule", {0, 0, 10});
    const auto counts = CountByRenderer(view.Build());
    ASSERT_TRUE(counts.count(body));
    EXPECT_GT(counts.at(body), 10);
    EXPECT_LT(counts.at(body), 60);
}

TEST_F(WorldViewTest, ColourFollowsTheMaterialAndAlphaHidesIt) {
    auto* unit = Shape("unit", "cube", {0, 0, 10}, {1, 1, 1}, Color(1, 0.5f, 0, 0.2f));
    auto tris = view.Build();
    ASSERT_FALSE(tris.empty());
    for (const auto& t : tris) {
        EXPECT_EQ(t.corners[0].color.a, 51);
        EXPECT_GE(t.corners[0].color.r, t.corners[0].color.g);
        EXPECT_EQ(t.corners[0].color.b, 0);
    }
    // A body colour mixes in and keeps the material's alpha.
    view.bodyColor = [unit](const engine::Renderer& r) -> std::optional<Color> {
        return &r == unit ? std::optional<Color>(Color(0, 0, 1, 1)) : std::nullopt;
    };
    view.bodyColorShare = 1.0f;
    tris = view.Build();
    ASSERT_FALSE(tris.empty());
    EXPECT_EQ(tris[0].corners[0].color.r, 0);
    EXPECT_GT(tris[0].corners[0].color.b, 100);
    EXPECT_EQ(tris[0].corners[0].color.a, 51);
    view.bodyColor = nullptr;
    unit->material().SetAlpha(0.0f);
    EXPECT_TRUE(view.Build().empty());
    EXPECT_EQ(view.renderersCulled(), 1);
    unit->material().SetAlpha(1.0f);
    unit->visible = false;
    EXPECT_TRUE(view.Build().empty());
}

TEST_F(WorldViewTest, WhatCrossesTheViewIsCutToIt) {
    // A wide floor under and around the camera: everything kept lies in front of the near plane
    // and close to the screen.
    auto* floor = Shape("floor", "cube", {0, -2, 0}, {400, 1, 400});
    camera->transform().SetRotation(engine::Quaternion::Euler(20, 0, 0));
    const auto& tris = view.Build();
    ASSERT_FALSE(tris.empty());
    for (const auto& t : tris) {
        EXPECT_EQ(t.renderer, floor);
        EXPECT_GE(t.depth, -200.0f);
        for (const SDL_Vertex& v : t.corners) {
            ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
            EXPECT_GT(v.position.x, -320.0f * 2);
            EXPECT_LT(v.position.x, 320.0f * 3);
            EXPECT_GT(v.position.y, -240.0f * 2);
            EXPECT_LT(v.position.y, 240.0f * 3);
        }
    }
    // Nothing without a camera.
    camera->SetEnabled(false);
    EXPECT_TRUE(view.Build().empty());
}

class WorldSkyTest : public WorldViewTest {
protected:
    void SetUp() override {
        WorldViewTest::SetUp();
        sky = std::make_shared<engine::Material>("Sky", Color::FromBytes(90, 140, 200));
        engine::RenderSettings::SetSkybox(sky);
    }
    void TearDown() override { engine::RenderSettings::Reset(); }
    // The middle of the sky's triangles on screen, left to right.
    float SkyMiddleX() {
        const auto& tris = view.Build();
        float sum = 0.0f;
        int n = 0;
        for (const auto& t : tris) {
            if (t.renderer == nullptr) {
                sum += t.corners[0].position.x;
                ++n;
            }
        }
        return n > 0 ? sum / static_cast<float>(n) : -1.0f;
    }
    std::shared_ptr<engine::Material> sky;
};

TEST_F(WorldSkyTest, CloudsAboveTheHorizonComeFirstAndTurnWithTheSky) {
    Shape("ground", "plane", {0, -1, 6}, {10, 1, 10}, Color::green())->sortingOrder = -100;
    const auto& tris = view.Build();
    ASSERT_GT(view.skyTriangles(), 0);
    for (int i = 0; i < view.skyTriangles(); ++i) {
        EXPECT_EQ(tris[static_cast<std::size_t>(i)].renderer, nullptr)
            << "the sky is painted under everything";
        EXPECT_LT(tris[static_cast<std::size_t>(i)].corners[0].position.y, 120.0f) << "above the horizon";
    }
    EXPECT_NE(tris.back().renderer, nullptr);

    // A few degrees of turn move the clouds sideways; the same angle draws the same sky.
    const float before = SkyMiddleX();
    sky->SetFloat("_Rotation", 5.0f);
    const float turned = SkyMiddleX();
    EXPECT_GT(std::fabs(turned - before), 1.0f);
    sky->SetFloat("_Rotation", 365.0f);
    EXPECT_NEAR(SkyMiddleX(), turned, 0.5f);
}

TEST_F(WorldSkyTest, NoSkyNoCloudsAndNoneStraightBelow) {
    engine::RenderSettings::Reset();
    view.Build();
    EXPECT_EQ(view.skyTriangles(), 0);
    engine::RenderSettings::SetSkybox(sky);
    camera->transform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));  // looking down
    view.Build();
    EXPECT_EQ(view.skyTriangles(), 0);
}

}  // namespace
}  // namespace app
