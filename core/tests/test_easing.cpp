/*
 * Checks the easing functions against fixed points, against their limits and against the engine's
 * own tween curves. Most tests get a curve from GetEasingFunction() or point to it directly, then
 * call it with start, end, progress and a fourth value d. Extreme() scans a curve for its highest
 * or lowest value, which separates the elastic curves from the ones that stay between their ends.
 */
#include <gtest/gtest.h>

#include "core/utils/Easing.h"
#include "engine/Ease.h"

namespace game {
namespace {

// Kept by hand: a new ease type is not covered by EasingCurve until it is added here.
constexpr EaseType AllTypes[] = {
    EaseType::EaseInCubic,   EaseType::EaseOutCubic,   EaseType::EaseInOutCubic, EaseType::EaseInOutElastic,
    EaseType::EaseInElastic, EaseType::EaseOutElastic, EaseType::EaseInExpo,     EaseType::EaseOutExpo,
    EaseType::EaseInOutExpo, EaseType::Linear,
};

class EasingCurve : public ::testing::TestWithParam<EaseType> {};

TEST_P(EasingCurve, StartsAtStartAndEndsAtEnd) {
    EasingFunction f = Easing::GetEasingFunction(GetParam());
    ASSERT_NE(f, nullptr);
    // Progress is a fraction and is not measured against d: even with d = 2 the end is reached at
    // 1. The ends must be hit precisely; an exponential curve using plain 2^-10 at progress 0
    // would be off by 8 / 1024, about 0.008.
    for (float d : {1.0f, 0.5f, 2.0f}) {
        EXPECT_FLOAT_EQ(f(3.0f, 11.0f, 0.0f, d), 3.0f) << "d=" << d;
        EXPECT_FLOAT_EQ(f(3.0f, 11.0f, 1.0f, d), 11.0f) << "d=" << d;
        EXPECT_FLOAT_EQ(f(5.0f, -5.0f, 0.0f, d), 5.0f) << "d=" << d;
        EXPECT_FLOAT_EQ(f(5.0f, -5.0f, 1.0f, d), -5.0f) << "d=" << d;
    }
}

INSTANTIATE_TEST_SUITE_P(AllEases, EasingCurve, ::testing::ValuesIn(AllTypes));

TEST(Easing, FactoryReturnsTheMatchingCurveAndNullOutsideTheRange) {
    EXPECT_EQ(Easing::GetEasingFunction(EaseType::Linear), &Easing::Linear);
    EXPECT_EQ(Easing::GetEasingFunction(EaseType::EaseOutElastic), &Easing::EaseOutElastic);
    // Values outside the enumeration give a null pointer, not a substitute curve, so a caller must
    // check before calling.
    EXPECT_EQ(Easing::GetEasingFunction(static_cast<EaseType>(10)), nullptr);
    EXPECT_EQ(Easing::GetEasingFunction(static_cast<EaseType>(-1)), nullptr);
}

TEST(Easing, MidpointValues) {
    struct Case {
        EaseType type;
        float t;
        float expected;
    };
    // Worked values: cubic in is 0.5^3 = 0.125 and cubic out 1 - 0.125; cubic in-out at 0.25 is 4
    // * 0.25^3 = 0.0625. Expo in at 0.5 is 2^-5 = 0.03125, and in-out at 0.25 is half of that.
    const Case cases[] = {
        {EaseType::EaseInCubic, 0.5f, 0.125f},       {EaseType::EaseOutCubic, 0.5f, 0.875f},
        {EaseType::EaseInOutCubic, 0.25f, 0.0625f},  {EaseType::EaseInOutCubic, 0.5f, 0.5f},
        {EaseType::EaseInOutCubic, 0.75f, 0.9375f},  {EaseType::EaseInExpo, 0.5f, 0.03125f},
        {EaseType::EaseOutExpo, 0.5f, 0.96875f},     {EaseType::EaseInOutExpo, 0.5f, 0.5f},
        {EaseType::EaseInOutExpo, 0.25f, 0.015625f}, {EaseType::Linear, 0.3f, 0.3f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Easing::GetEasingFunction(c.type)(0.0f, 1.0f, c.t, 1.0f), c.expected, 1e-5f)
            << static_cast<int>(c.type) << " t=" << c.t;
    }
}

TEST(Easing, LinearClampsTime) {
    // Unclamped, these calls would give 5 and 0.
    EXPECT_FLOAT_EQ(Easing::Linear(2.0f, 4.0f, 1.5f, 1.0f), 4.0f);
    EXPECT_FLOAT_EQ(Easing::Linear(2.0f, 4.0f, -1.0f, 1.0f), 2.0f);
}

// Samples 0.001 to 0.999, leaving out both ends, so the result describes the inside of the curve.
float Extreme(EasingFunction f, bool maximum) {
    float best = f(0.0f, 1.0f, 0.001f, 1.0f);
    for (int i = 1; i < 1000; ++i) {
        float v = f(0.0f, 1.0f, static_cast<float>(i) / 1000.0f, 1.0f);
        best = maximum ? std::max(best, v) : std::min(best, v);
    }
    return best;
}

TEST(Easing, ElasticCurvesOvershootTheirEnds) {
    EXPECT_GT(Extreme(&Easing::EaseOutElastic, true), 1.3f);
    EXPECT_GE(Extreme(&Easing::EaseOutElastic, false), 0.0f);
    EXPECT_LT(Extreme(&Easing::EaseInElastic, false), -0.3f);
    EXPECT_LE(Extreme(&Easing::EaseInElastic, true), 1.0f);
    EXPECT_GT(Extreme(&Easing::EaseInOutElastic, true), 1.05f);
    EXPECT_LT(Extreme(&Easing::EaseInOutElastic, false), -0.05f);
}

// One set of curves serves both the tweens and these functions.
TEST(Easing, CurvesAreTheTweenEnginesOwn) {
    struct Case {
        EasingFunction f;
        engine::Ease ease;
    };
    const Case cases[] = {
        {&Easing::EaseInCubic, engine::Ease::InCubic},
        {&Easing::EaseOutCubic, engine::Ease::OutCubic},
        {&Easing::EaseInOutCubic, engine::Ease::InOutCubic},
        {&Easing::EaseInExpo, engine::Ease::InExpo},
        {&Easing::EaseOutExpo, engine::Ease::OutExpo},
        {&Easing::EaseInOutExpo, engine::Ease::InOutExpo},
        {&Easing::Linear, engine::Ease::Linear},
        {&Easing::EaseInElastic, engine::Ease::InElastic},
        {&Easing::EaseOutElastic, engine::Ease::OutElastic},
    };
    for (const auto& c : cases) {
        for (float t : {0.1f, 0.35f, 0.5f, 0.8f, 0.95f}) {
            // The range 2 to 6 also tests the scaling by start and end, which a range of 0 to 1
            // would hide.
            EXPECT_NEAR(c.f(2.0f, 6.0f, t, 1.0f), 2.0f + 4.0f * engine::EvaluateEase(c.ease, t), 1e-4f)
                << engine::EaseName(c.ease) << " t=" << t;
        }
    }
}

TEST(Easing, NonElasticCurvesStayWithinTheirEnds) {
    for (EaseType type :
         {EaseType::EaseInCubic, EaseType::EaseOutCubic, EaseType::EaseInOutCubic, EaseType::EaseInExpo,
          EaseType::EaseOutExpo, EaseType::EaseInOutExpo, EaseType::Linear}) {
        EasingFunction f = Easing::GetEasingFunction(type);
        EXPECT_GE(Extreme(f, false), 0.0f) << static_cast<int>(type);
        EXPECT_LE(Extreme(f, true), 1.0f) << static_cast<int>(type);
    }
}

}  // namespace
}  // namespace game
