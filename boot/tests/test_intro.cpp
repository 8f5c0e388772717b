// The intro scene: the clip plays for its length, then the start-up scene
// loads on top while the spinner turns, and the intro goes; the required
// files routine fetches only what is missing from the local HTTP server.
#include <gtest/gtest.h>

#include <fstream>

#include "boot/content/BundleName.h"
#include "boot/content/ContentFolder.h"
#include "boot/startup/IntroLayout.h"
#include "boot/startup/UIIntroController.h"
#include "boot/startup/UIRequireFilesChecker.h"
#include "boot/tests/test_start_screen_support.h"
#include "engine/SceneManager.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "testserver/http/HttpRole.h"

namespace game::testing {
namespace {

// Clip length in seconds. The tests step in tenths of a second, so the clip lasts ten frames.
constexpr float kClip = 1.0f;

class IntroTest : public StartupTest {
protected:
    // Both scenes are registered as builder functions under the names the controller uses, so
    // loading a scene by name runs the builder. The start-up scene is reduced to one marker
    // object, which is enough to prove that it was loaded.
    void SetUp() override {
        StartupTest::SetUp();
        engine::SceneManager::Register(UIIntroController::IntroSceneName, [](engine::Scene& scene) {
            BuildIntroScene(scene, {"intro", kClip});
        });
        engine::SceneManager::Register(UIIntroController::StartUpSceneName,
                                       [](engine::Scene&) { engine::GameObject::Create("StartUpMarker"); });
        // The base fixture has to be set up first, because folder() belongs to it. The content
        // folder is global state, and TearDown clears it again so that no later test reads from
        // this one's folder.
        ContentFolder::Set(folder() / "data");
    }
    void TearDown() override {
        ContentFolder::Set({});
        StartupTest::TearDown();
    }
    bool StartUpLoaded() {
        return engine.scenes().GetSceneByName(UIIntroController::StartUpSceneName) != nullptr;
    }
    bool IntroLoaded() {
        return engine.scenes().GetSceneByName(UIIntroController::IntroSceneName) != nullptr;
    }
};

TEST_F(IntroTest, ClipThenStartUpSceneOnTopThenTheIntroGoes) {
    engine.scenes().LoadSceneImmediate(UIIntroController::IntroSceneName);
    UIIntroController* intro = UIIntroController::instance();
    ASSERT_NE(intro, nullptr);
    // These are ASSERT checks because the lines below dereference the player and the spinner
    // object.
    ASSERT_TRUE(intro->videoPlayer);
    engine::GameObject* circle = intro->_circle.get();
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(intro->videoPlayer->isPlaying());

    // 1.0 / 0.1 - 2 gives 8 frames, so the check comes at 0.8 s, two frames short of the clip's
    // end, and rounding in the summed frame times cannot tip it over.
    Frames(static_cast<int>(kClip / 0.1f) - 2, 0.1f);
    EXPECT_FALSE(StartUpLoaded()) << "the start-up scene waits for the end of the clip";
    EXPECT_FALSE(intro->loadingStartUp());
    const engine::Quaternion before = circle->transform().localRotation();

    // At most 40 frames, or 4 s, are allowed for the rest of the clip, the load and the removal.
    // The loop ends once the intro scene is gone. From then on the raw pointers intro and circle
    // must not be dereferenced.
    for (int i = 0; i < 40 && IntroLoaded(); ++i) {
        engine.Step(0.1f);
    }
    EXPECT_TRUE(StartUpLoaded());
    EXPECT_FALSE(IntroLoaded());
    EXPECT_NE(engine.FindGameObject("StartUpMarker"), nullptr);
    (void)before;
}

TEST_F(IntroTest, SpinnerTurnsWhileTheLoadRuns) {
    engine.scenes().LoadSceneImmediate(UIIntroController::IntroSceneName);
    UIIntroController* intro = UIIntroController::instance();
    // A Handle is kept here instead of a raw pointer because the object may disappear while the
    // loop runs. The handle is tested before each use in the loop.
    engine::Handle<engine::GameObject> circle = intro->_circle;
    const engine::Quaternion start = circle->transform().localRotation();
    bool turned = false;
    // Sixty frames are 6 s, well past the one-second clip. The flag stays set after the first
    // difference, so a spinner that comes back round to its starting rotation still counts as
    // turned.
    for (int i = 0; i < 60 && !StartUpLoaded(); ++i) {
        engine.Step(0.1f);
        if (circle && !(circle->transform().localRotation() == start)) {
            turned = true;
        }
    }
    EXPECT_TRUE(StartUpLoaded());
    EXPECT_TRUE(turned) << "a load over several frames turns the spinner";
}

TEST_F(IntroTest, UnknownStartUpSceneIsLoggedAndTheIntroStays) {
    engine.scenes().LoadSceneImmediate(UIIntroController::IntroSceneName);
    // The start-up scene is removed only after the intro has loaded, so the intro starts normally
    // and the failure comes when its clip ends. SetUp registers the name again for the next test.
    engine::SceneManager::Unregister(UIIntroController::StartUpSceneName);
    engine::ScopedLogCapture log;
    // 30 frames of 0.1 s make 3 s, which passes the end of the clip and leaves time for the failed
    // load to be logged.
    Frames(30, 0.1f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is not registered"));
    EXPECT_TRUE(IntroLoaded());
}

class RequireFilesTest : public IntroTest {
protected:
    // The checker of a loaded intro scene whose clip is held, so the scene
    // stays while downloads take real time.
    UIRequireFilesChecker* Checker() {
        engine.scenes().LoadSceneImmediate(UIIntroController::IntroSceneName);
        UIIntroController::instance()->videoPlayer->Stop();
        return engine::FindFirstObjectOfType<UIRequireFilesChecker>(true);
    }
};

TEST_F(RequireFilesTest, EveryFilePresentGoesStraightToTheIntro) {
    UIRequireFilesChecker* checker = Checker();
    ASSERT_NE(checker, nullptr);
    checker->RequireFiles = {"itemicons", "npcbase"};
    for (const auto& key : checker->RequireFiles) {
        // One byte of content is enough, because the check under test looks at whether the file is
        // there. The name goes through BundleFileName, as the raw key is not the file name. An
        // ofstream creates no folders, so the data folder must already exist.
        std::ofstream(folder() / "data" / BundleFileName(key)) << "x";
    }
    // The intro is switched off first, so finding it active below proves that the checker switched
    // it on.
    UIIntroController::instance()->gameObject().SetActive(false);
    checker->ConfigManager_FetchCompleted({});
    EXPECT_TRUE(checker->FilesToFetch().empty());
    EXPECT_TRUE(UIIntroController::instance()->gameObject().activeSelf());
    EXPECT_FALSE(checker->gameObject().activeSelf());
}

TEST_F(RequireFilesTest, MissingFilesAreFetchedOneByOneFromTheDownloadAddress) {
    const auto content = folder() / "served";
    // The folder is made by hand because an ofstream does not create missing folders, and the
    // write would fail without an error.
    std::filesystem::create_directories(content);
    std::ofstream(content / BundleFileName("npcbase")) << "npc bundle";
    testserver::HttpServerOptions options;
    options.contentDir = content;
    testserver::HttpRole http(options);
    http.Start("127.0.0.1");
    DeploymentSettings d;
    // Port() is read after Start, once the server is listening. The closing slash matters: the
    // checker's address is this text with "StandaloneWindows/" added directly to it.
    d.DownloadBaseURL = "http://127.0.0.1:" + std::to_string(http.Port()) + "/";
    DeploymentSettings::SetCurrent(d);

    UIRequireFilesChecker* checker = Checker();
    checker->RequireFiles = {"itemicons", "npcbase"};
    // With itemicons already in the data folder, only npcbase of the two required files is left to
    // fetch, so a FetchIndex of 1 means that the whole list is done.
    std::ofstream(folder() / "data" / BundleFileName("itemicons")) << "x";
    engine::ScopedLogCapture log;
    checker->ConfigManager_FetchCompleted({});
    ASSERT_EQ(checker->FilesToFetch(), std::vector<std::string>{BundleFileName("npcbase")});
    EXPECT_EQ(checker->DownloadURL(), d.DownloadBaseURL + "StandaloneWindows/");
    EXPECT_EQ(checker->DownloadType(), 4);
    // The transfer runs in real time, so Pump keeps the engine going until the condition holds or
    // its time runs out.
    ASSERT_TRUE(Pump([&] { return checker->FetchIndex() == 1; }));
    std::ifstream in(folder() / "data" / BundleFileName("npcbase"));
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(body, "npc bundle");
    EXPECT_TRUE(log.Contains("New Download System Completed.1"));
    EXPECT_FALSE(checker->gameObject().activeSelf());
    http.Stop();
}

TEST_F(RequireFilesTest, AFailingFileIsRequestedAgainUntilItArrives) {
    const auto content = folder() / "served";
    // The served folder starts empty, so the first request for npcbase has to fail.
    std::filesystem::create_directories(content);
    testserver::HttpServerOptions options;
    options.contentDir = content;
    testserver::HttpRole http(options);
    http.Start("127.0.0.1");
    DeploymentSettings d;
    d.DownloadBaseURL = "http://127.0.0.1:" + std::to_string(http.Port()) + "/";
    DeploymentSettings::SetCurrent(d);

    UIRequireFilesChecker* checker = Checker();
    checker->RequireFiles = {"npcbase"};
    // The capture starts before the fetch so that the message from the very first failed attempt
    // is not missed.
    engine::ScopedLogCapture log;
    checker->ConfigManager_FetchCompleted({});
    ASSERT_TRUE(Pump([&] { return log.Contains("trying again"); }));
    // A failed attempt does not move the index on. The same file stays current until it arrives,
    // and the index reaches 1 only after the file has been put on the server below.
    EXPECT_EQ(checker->FetchIndex(), 0u);
    std::ofstream(content / BundleFileName("npcbase")) << "late";
    ASSERT_TRUE(Pump([&] { return checker->FetchIndex() == 1; }, 8.0));
    http.Stop();
}

}  // namespace
}  // namespace game::testing
