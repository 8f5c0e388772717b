/*
 * Drives the consent panel through its button, its stored setting and the start-up patcher. The
 * fixture builds the panel in a fresh scene, and a test hands CheckPrivacy a step: it runs at once
 * when the stored PrivacyAgree is 1, otherwise it waits until the player agrees. Restart replaces
 * engine and panel while the settings on disk survive, which lets a test look at the second
 * launch. The last test sets the patcher going behind the same panel and follows a first start
 * down to the files in the data folder.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "account/privacy/PrivacyLayout.h"
#include "account/privacy/UIPrivacyController.h"
#include "boot/tests/test_patcher_support.h"
#include "engine/StaticResets.h"
#include "engine/ui/controls/Button.h"

namespace {

using game::UIPrivacyController;
using game::VPatcherController;
using patcher_test::PackedContent;
namespace fs = std::filesystem;

class PrivacyTest : public patcher_test::PatcherFixture {
protected:
    void SetUp() override {
        PatcherFixture::SetUp();
        MakePanel();
    }

    void MakePanel() {
        engine::GameObject* root = nullptr;
        {
            // The scope ends before the component is looked up, which is why root is declared
            // outside it.
            engine::Engine::BuildScope scope;
            root = engine::GameObject::Create("PrivacyPanel");
            game::BuildPrivacyPanel(*root);
        }
        panelObject = root;
        panel = root->GetComponent<UIPrivacyController>();
    }

    // A new start of the app: settings read back from disk, a fresh scene.
    void Restart() {
        // Order matters here: the old engine is gone before the static state is reset, and both
        // happen before the new engine exists. MakePanel comes last and replaces panel and
        // panelObject, which still point into the destroyed scene.
        engine::Settings::CloseDefault();
        engine_.reset();
        engine::MainThread::Clear();
        engine::StaticResets::ResetAll();
        engine_ = std::make_unique<engine::Engine>();
        MakePanel();
    }

    bool Shown() const { return panelObject->activeSelf(); }

    engine::GameObject* panelObject = nullptr;
    UIPrivacyController* panel = nullptr;
};

TEST_F(PrivacyTest, FreshInstallShowsThePanelAndRunsTheStepOnlyAfterAgree) {
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Shown());
    int ran = 0;
    panel->CheckPrivacy([&] { ++ran; });
    EXPECT_TRUE(Shown());
    // A frame passing must not run the step; the click alone does.
    engine_->Step(0.016f);
    EXPECT_EQ(ran, 0);
    ASSERT_TRUE(panel->_btnAgree);
    panel->_btnAgree->Click();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(engine::Settings::Default().GetInt("PrivacyAgree"), 1);

    Restart();
    int again = 0;
    panel->CheckPrivacy([&] { ++again; });
    EXPECT_EQ(again, 1);
    EXPECT_FALSE(Shown());
}

TEST_F(PrivacyTest, OnlyAStoredOneCountsAsAgreed) {
    struct {
        std::optional<std::int32_t> stored;
        // 2 and -1 are there because the check is for exactly 1, not for any non-zero value;
        // nullopt stands for a key that was never written.
        bool agreed;
    } cases[] = {{std::nullopt, false}, {0, false}, {2, false}, {-1, false}, {1, true}};
    for (const auto& c : cases) {
        // The key is removed first so that the nullopt row does not see the previous row's value.
        // The panel is hidden below for the same reason, since a row without consent leaves it
        // open.
        engine::Settings::Default().DeleteKey("PrivacyAgree");
        if (c.stored)
            engine::Settings::Default().SetInt("PrivacyAgree", *c.stored);
        panelObject->SetActive(false);
        int ran = 0;
        panel->CheckPrivacy([&] { ++ran; });
        EXPECT_EQ(ran, c.agreed ? 1 : 0) << (c.stored ? *c.stored : -99);
        EXPECT_EQ(Shown(), !c.agreed) << (c.stored ? *c.stored : -99);
    }
}

TEST_F(PrivacyTest, ALaterStepReplacesTheWaitingOne) {
    std::vector<int> ran;
    panel->CheckPrivacy([&] { ran.push_back(1); });
    panel->CheckPrivacy([&] { ran.push_back(2); });
    panel->Agree();
    // Waiting steps are not queued: the second CheckPrivacy overwrites the first, so one Agree
    // yields {2} and not {1, 2}.
    EXPECT_EQ(ran, std::vector<int>{2});
    panel->Agree();  // nothing is left waiting
    EXPECT_EQ(ran, std::vector<int>{2});
}

TEST_F(PrivacyTest, PanelTextLinksThePolicyPage) {
    panelObject->SetActive(true);
    engine_->Step(0.016f);
    ASSERT_TRUE(panel->_txtPrivacy);
    EXPECT_EQ(
        panel->_txtPrivacy->text(),
        "Please read our <u><color=yellow><link=\"" + UIPrivacyController::PrivacyPolicyUrl +
            "\">Privacy policy</link></color></u>.\r\nAgree to all terms and policies before continuing.");
    // 15 is the length of "/privacy-policy", so this compares exactly the tail of the address.
    EXPECT_EQ(UIPrivacyController::PrivacyPolicyUrl.substr(UIPrivacyController::PrivacyPolicyUrl.size() - 15),
              "/privacy-policy");
}

TEST_F(PrivacyTest, AnAgreedPanelHidesItselfWhenActivated) {
    engine::Settings::Default().SetInt("PrivacyAgree", 1);
    // No frame is stepped before the check, so the panel has to hide within the activation itself.
    panelObject->SetActive(true);
    EXPECT_FALSE(Shown());
}

// The start-up road from an empty data folder: consent first, then the
// download question, then every served file recorded with its hash.
TEST_F(PrivacyTest, FirstStartAsksConsentThenDownloadsEverything) {
    auto* patcher = engine::GameObject::Create("patcher")->AddComponent<VPatcherController>();
    int complete = 0, failed = 0, noNeed = 0;
    patcher->OnDownloadingComplete.Add([&] { ++complete; });
    patcher->OnDownloadingFailed.Add([&](const std::vector<std::string>&) { ++failed; });
    patcher->NoNeedUpdate.Add([&] { ++noNeed; });
    VPatcherController::DownloadType = 5;
    // Requests left by earlier work would spoil the check below that nothing is fetched before
    // consent.
    patcher_test::ContentServer().ClearRequests();
    patcher->OnFetchCompleted();
    patcher->CheckUpdates({PackedContent::Get().manifestText, PackedContent::Get().cipherPairs});

    EXPECT_TRUE(Shown());
    EXPECT_EQ(FindBox("Need Download"), nullptr);
    engine_->Step(0.016f);
    EXPECT_TRUE(patcher_test::ContentServer().Requests().empty());
    panel->_btnAgree->Click();
    game::UIMessageBox* question = FindBox("Need Download");
    ASSERT_NE(question, nullptr);
    question->OnOkClicked();
    // Waiting for either outcome lets a failed download end the wait and show up in the counts.
    ASSERT_TRUE(PumpUntil([&] { return complete + failed > 0; }));
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(failed, 0);

    const auto local = game::ReadManifestFile(content_ / "version.json");
    for (const auto& served : PackedContent::Get().manifest.VersionDatas) {
        if (served.IsChunked)
            continue;
        auto it = std::find_if(local.VersionDatas.begin(), local.VersionDatas.end(),
                               [&](const game::VersionDatas& e) { return e.FileName == served.FileName; });
        ASSERT_NE(it, local.VersionDatas.end()) << served.FileName;
        EXPECT_EQ(it->Hash, served.Hash);
        EXPECT_EQ(patcher_test::ReadText(content_ / served.FileName), ServedBytes(served.FileName));
    }

    // The next start: no panel, no question.
    Restart();
    // Restart destroyed the first patcher with its scene, so the pointer and the handler are set
    // up anew. noNeed keeps counting across both starts, so a stray event from the first one would
    // make it 2.
    patcher = engine::GameObject::Create("patcher")->AddComponent<VPatcherController>();
    patcher->NoNeedUpdate.Add([&] { ++noNeed; });
    patcher->OnFetchCompleted();
    patcher->CheckUpdates({PackedContent::Get().manifestText, PackedContent::Get().cipherPairs});
    EXPECT_EQ(noNeed, 1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(FindBox("Need Download"), nullptr);
}

}  // namespace
