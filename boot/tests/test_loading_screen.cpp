/*
 * Checks how the loading screen shows progress, tips and a background picture. The fixture builds
 * the panel from its parts and leaves it inactive, because showing it is what loads the tips and
 * picks one. The fill tests call UpdateFill on the active panel and compare the bar with the text,
 * while the tip tests write a small bundle and read back what was split from it or shown. The tips
 * are static and outlive the engine, so they are reset before and after each test.
 */
#include <gtest/gtest.h>

#include <set>

#include "boot/content/NewBundleLoader.h"
#include "boot/content/UILoadingScreenController.h"
#include "boot/tests/test_bundle_support.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

using engine::AssetKind;
using game::UILoadingScreenController;

class LoadingScreenTest : public content_test::ContentFolderFixture {
protected:
    void SetUp() override {
        ContentFolderFixture::SetUp();
        UILoadingScreenController::ResetTips();
        engine = std::make_unique<engine::Engine>();
        // The tips come out of a bundle, so a loader has to be in the scene before the panel is
        // shown.
        engine::GameObject::Create("loader")->AddComponent<game::NewBundleLoader>();
        panel = engine::GameObject::Create("loading screen");
        // The panel is switched off before the component is added. Otherwise the screen could be
        // shown before its text, image and sprite fields are filled in below.
        panel->SetActive(false);
        screen = panel->AddComponent<UILoadingScreenController>();
        screen->_imgFill = engine::GameObject::Create("fill", panel)->AddComponent<engine::ui::Image>();
        screen->_txtLoading = engine::GameObject::Create("progress", panel)->AddComponent<engine::ui::Text>();
        screen->_txtTips = engine::GameObject::Create("tips", panel)->AddComponent<engine::ui::Text>();
        screen->_imgBg = engine::GameObject::Create("bg", panel)->AddComponent<engine::ui::Image>();
        Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                     'R',  0,   0,   0,   4,    0,    0,    0,    4, 8, 6, 0,  0,   0};
        // Both sprites use the same bytes, so only their names tell them apart in the background
        // check.
        screen->_bgSprites = {engine::ui::Sprite::FromPng("bg_a", png),
                              engine::ui::Sprite::FromPng("bg_b", png)};
    }
    void TearDown() override {
        engine.reset();
        UILoadingScreenController::ResetTips();
        ContentFolderFixture::TearDown();
    }
    using Bytes = content_test::Bytes;

    // Writes the bundle the screen reads its tips from, with one tip per line of the text. A test
    // that wants the bundle to be missing simply does not call this.
    void WriteTips(const std::string& text) {
        engine::BundleWriter w;
        w.AddText(AssetKind::Text, "Tips", text);
        WriteBundle("default_minidata", w);
    }

    std::string ProgressText() const { return screen->_txtLoading->text(); }
    float Fill() const { return screen->_imgFill->fillAmount(); }

    std::unique_ptr<engine::Engine> engine;
    engine::GameObject* panel = nullptr;
    UILoadingScreenController* screen = nullptr;
};

TEST_F(LoadingScreenTest, ImmediateFillWritesTheBracketedPercentage) {
    panel->SetActive(true);
    // An empty text falls back to "Loading". The percentage is cut, not rounded: 0.257 gives 25.7
    // and shows as 25. A duration of zero applies the fill within the call, so no engine step is
    // needed.
    struct {
        float fill;
        const char* text;
        const char* shown;
    } cases[] = {
        {0.5f, "Loading Map Data", "Loading Map Data [%50]"},
        {1.0f, "", "Loading [%100]"},
        {0.0f, "", "Loading [%0]"},
        {0.257f, "Loading Map Objects", "Loading Map Objects [%25]"},
    };
    for (const auto& c : cases) {
        screen->UpdateFill(c.fill, c.text, 0.0f);
        EXPECT_EQ(ProgressText(), c.shown);
        EXPECT_FLOAT_EQ(Fill(), c.fill);
    }
}

TEST_F(LoadingScreenTest, TimedFillTweensAndANewFillStopsTheRunningOne) {
    panel->SetActive(true);
    screen->UpdateFill(0.0f, "", 0.0f);
    screen->UpdateFill(1.0f, "Loading Scene Data", 1.0f);
    // Half of a one-second fill must lie strictly between the two ends. The next step brings the
    // time to 1.1 s, past the end, and the bar must stop at exactly 1.
    engine->Step(0.5f);
    EXPECT_GT(Fill(), 0.0f);
    EXPECT_LT(Fill(), 1.0f);
    // rfind with position 0 tests for a prefix, which leaves the number in the middle of the tween
    // open. Timed fills write the percentage without the brackets that immediate ones use.
    EXPECT_EQ(ProgressText().rfind("Loading Scene Data %", 0), 0u) << ProgressText();
    engine->Step(0.6f);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_EQ(ProgressText(), "Loading Scene Data %100");

    // This two-second fill is still running when the immediate one replaces it. If it were not
    // stopped, the extra second of stepping would move the bar away from 0.3.
    screen->UpdateFill(0.0f, "", 2.0f);
    engine->Step(0.1f);
    screen->UpdateFill(0.3f, "Loading Map Data", 0.0f);
    engine->Step(1.0f);
    EXPECT_FLOAT_EQ(Fill(), 0.3f);
    EXPECT_EQ(ProgressText(), "Loading Map Data [%30]");
}

TEST_F(LoadingScreenTest, ShowingLoadsTipsOnceAndPicksATipAndBackground) {
    WriteTips("one\ntwo\nthree");
    panel->SetActive(true);
    EXPECT_TRUE(UILoadingScreenController::tipsLoaded);
    EXPECT_EQ(UILoadingScreenController::Tips, (std::vector<std::string>{"one", "two", "three"}));
    // The choice may differ from run to run, so the test accepts any of the tips, and either
    // background, without fixing which.
    std::set<std::string> tips = {"one", "two", "three"};
    EXPECT_TRUE(tips.count(screen->_txtTips->text())) << screen->_txtTips->text();
    ASSERT_TRUE(screen->_imgBg->sprite());
    EXPECT_TRUE(screen->_imgBg->sprite()->name() == "bg_a" || screen->_imgBg->sprite()->name() == "bg_b");
}

TEST_F(LoadingScreenTest, TipsKeepEmptyEntries) {
    // Splitting at each line break gives four entries: the blank line is one, and the break at the
    // end adds another empty one. LoadTips is static, so the panel can stay hidden.
    WriteTips("only tip\n\nlast\n");
    UILoadingScreenController::LoadTips();
    EXPECT_EQ(UILoadingScreenController::Tips, (std::vector<std::string>{"only tip", "", "last", ""}));
}

TEST_F(LoadingScreenTest, MissingTipsKeepTheBuiltInTipAndRetryLater) {
    engine::ScopedLogCapture capture;
    panel->SetActive(true);
    EXPECT_FALSE(UILoadingScreenController::tipsLoaded);
    EXPECT_EQ(screen->_txtTips->text(), "Velka Online World!");
    EXPECT_TRUE(capture.Contains("File Missing:default_minidata"));

    WriteTips("fresh tip");
    // The failed load left tipsLoaded false, so the next showing tries again. The panel has to be
    // switched off first, because setting an active panel active would not show it anew.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(screen->_txtTips->text(), "fresh tip");
}

}  // namespace
