/*
 * Runs short alpha fades on a stepped engine and checks the value partway, at the end and after an
 * interruption. The fixture owns the engine, so each test starts a fade, moves time on with Step
 * and then reads the alpha or a callback count.
 */
#include <gtest/gtest.h>

#include "core/utils/MaterialFade.h"
#include "engine/Engine.h"

namespace game {
namespace {

class MaterialFadeTest : public ::testing::Test {
protected:
    engine::Engine engine;
};

TEST_F(MaterialFadeTest, FadesAlphaAndCallsBackOnCompletion) {
    engine::Material material("m", engine::Color(1, 1, 1, 1));
    int done = 0;
    MaterialFade::FadeTo(material, 0.0f, 1.0f, [&] { ++done; });
    // Halfway through, the test asks only for a value strictly between the ends, so it does not
    // depend on the easing curve.
    engine.Step(0.5f);
    EXPECT_GT(material.alpha(), 0.0f);
    EXPECT_LT(material.alpha(), 1.0f);
    engine.Step(0.6f);
    EXPECT_FLOAT_EQ(material.alpha(), 0.0f);
    EXPECT_EQ(done, 1);
    MaterialFade::FadeIn(material, 0.2f);
    engine.Step(0.3f);
    EXPECT_FLOAT_EQ(material.alpha(), 1.0f);
}

TEST_F(MaterialFadeTest, ASecondFadeStopsTheFirstWithoutItsCallback) {
    engine::Material material("m", engine::Color(1, 1, 1, 1));
    int first = 0;
    int second = 0;
    MaterialFade::FadeTo(material, 0.0f, 1.0f, [&] { ++first; });
    engine.Step(0.5f);
    MaterialFade::FadeTo(material, 0.8f, 0.5f, [&] { ++second; });
    engine.Step(1.0f);
    engine.Step(1.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(material.alpha(), 0.8f);
}

TEST_F(MaterialFadeTest, RendererMaterialByIndex) {
    auto* renderer = engine::GameObject::Create("r")->AddComponent<engine::MeshRenderer>();
    renderer->SetMaterials(
        {std::make_shared<engine::Material>("a"), std::make_shared<engine::Material>("b")});
    MaterialFade::FadeTo(*renderer, 1, 0.25f, 0.1f);
    engine.Step(0.2f);
    EXPECT_FLOAT_EQ(renderer->materialAt(1)->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(renderer->materialAt(0)->alpha(), 1.0f);
    // Index 5 lies past the two materials, and the false result is how the caller learns that no
    // fade started.
    EXPECT_FALSE(MaterialFade::FadeIn(*renderer, 5, 0.1f));
}

TEST_F(MaterialFadeTest, FadeOfAMaterialFreedMidwayStopsQuietly) {
    auto material = std::make_shared<engine::Material>("m");
    int done = 0;
    MaterialFade::FadeTo(*material, 0.0f, 1.0f, [&] { ++done; });
    engine.Step(0.3f);
    // This drops the only owner 0.3 s into the fade, so the next step meets a dead material.
    material.reset();
    engine.Step(1.0f);
    EXPECT_EQ(done, 0);
}

}  // namespace
}  // namespace game
