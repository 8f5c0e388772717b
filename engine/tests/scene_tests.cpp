/*
 * Checks that scene loads and unloads, templates, tags and per-engine registries change the world
 * in the right order. Scenes and templates are builder functions stored under a name; loading or
 * instantiating runs the builder, and Marker components note in a journal when they awake and are
 * destroyed. LoadScene and UnloadScene return an operation that advances as the engine is stepped,
 * while LoadSceneImmediate finishes within the call unless a hook makes it during a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Tags.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/world/Renderer.h"

namespace engine {
namespace {

// sawJournal records whether the pointer was already set when Awake ran, which tells a test that
// Awake waited for the builder to finish. The hooks accept a null journal and then write nothing.
struct Marker : Component {
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    bool sawJournal = false;
    void Awake() override {
        sawJournal = journal != nullptr;
        if (journal) {
            journal->push_back(tag + ".Awake");
        }
    }
    void OnDestroy() override {
        if (journal) {
            journal->push_back(tag + ".OnDestroy");
        }
    }
};

class SceneTest : public ::testing::Test {
protected:
    // Scene names are registered with the current engine, so this has to run after the engine
    // member is built. The journal is declared before the engine because OnDestroy may still write
    // to it while the engine is torn down.
    void SetUp() override {
        SceneManager::Register("test.Alpha", [this](Scene&) { MakeMarked("alphaRoot", "alpha"); });
        SceneManager::Register("test.Beta", [this](Scene&) { MakeMarked("betaRoot", "beta"); });
    }
    // Meant to be called from a scene builder. Outside a build scope the new object is active, so
    // Awake would run in AddComponent and find no journal.
    Marker* MakeMarked(const char* name, const char* tag) {
        auto* m = GameObject::Create(name)->AddComponent<Marker>();
        m->journal = &journal;  // assigned after AddComponent: the build scope delays Awake
        m->tag = tag;
        return m;
    }
    void StepUntilDone(const std::shared_ptr<AsyncOperation>& op, std::vector<float>* progress = nullptr) {
        // The limit of 10 steps makes a load that never finishes fail the caller's checks instead
        // of hanging the test. Progress is sampled after each step, so the last sample is the
        // value at completion.
        for (int i = 0; i < 10 && !op->isDone(); ++i) {
            engine.Step(0.1f);
            if (progress) {
                progress->push_back(op->progress());
            }
        }
    }

    std::vector<std::string> journal;
    Engine engine;
    SceneManager& scenes = engine.scenes();
};

TEST_F(SceneTest, AdditiveLoadReportsProgressAcrossFramesThenCompletes) {
    int completions = 0;
    int loadedEvents = 0;
    scenes.sceneLoaded.Add([&](Scene& s, LoadSceneMode mode) {
        EXPECT_EQ(s.name(), "test.Alpha");
        EXPECT_EQ(mode, LoadSceneMode::Additive);
        ++loadedEvents;
    });
    auto op = scenes.LoadScene("test.Alpha", LoadSceneMode::Additive);
    op->OnCompleted([&](AsyncOperation& o) {
        EXPECT_TRUE(o.isDone());
        ++completions;
    });
    EXPECT_FALSE(op->isDone());
    std::vector<float> progress;
    StepUntilDone(op, &progress);
    ASSERT_TRUE(op->isDone());
    // At least two samples, the first below 1, show that the load is spread over frames. The sort
    // check lets progress pause but not go back.
    ASSERT_GE(progress.size(), 2u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_LT(progress.front(), 1.0f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(loadedEvents, 1);
    // The first scene, "Untitled", plus the one just loaded.
    EXPECT_EQ(scenes.sceneCount(), 2u);
    EXPECT_EQ(scenes.activeScene().name(), "Untitled") << "an additive load keeps the active scene";
    auto* m = FindFirstObjectOfType<Marker>();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->sawJournal);
    EXPECT_EQ(m->gameObject().scene()->name(), "test.Alpha");
}

TEST_F(SceneTest, SingleLoadUnloadsOthersButKeepsSurvivors) {
    scenes.LoadSceneImmediate("test.Alpha");
    GameObject* survivor = GameObject::Create("survivor");
    GameObject* survivorChild = GameObject::Create("child", survivor);
    DontDestroyOnLoad(*survivorChild);  // marks its whole tree
    Handle<GameObject> alphaRoot(FindFirstObjectOfType<Marker>()->gameObject());
    std::vector<std::string> unloaded;
    // Added after Alpha has replaced the first scene, so Alpha's unload is the only one it hears.
    scenes.sceneUnloaded.Add([&](Scene& s) { unloaded.push_back(s.name()); });

    StepUntilDone(scenes.LoadScene("test.Beta"));
    EXPECT_FALSE(alphaRoot);
    EXPECT_EQ(unloaded, (std::vector<std::string>{"test.Alpha"}));
    EXPECT_EQ(scenes.activeScene().name(), "test.Beta");
    // Only the child was passed to DontDestroyOnLoad, yet its root is kept and still has that
    // child.
    EXPECT_TRUE(Handle<GameObject>(survivor));
    EXPECT_TRUE(survivor->surviveSceneLoad());
    EXPECT_EQ(survivor->childCount(), 1u);
    // The old scene is destroyed before the new scene's objects awake, so the two never run side
    // by side.
    EXPECT_EQ(journal, (std::vector<std::string>{"alpha.Awake", "alpha.OnDestroy", "beta.Awake"}));
}

TEST_F(SceneTest, ActivationCanBeHeldBack) {
    auto op = scenes.LoadScene("test.Alpha", LoadSceneMode::Additive);
    // Set before the first step, so the load cannot activate. It then waits at 0.9, not done and
    // not found by name, until the flag is set again; one more step completes it.
    op->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i) {
        engine.Step(0.1f);
    }
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(scenes.GetSceneByName("test.Alpha"), nullptr);
    op->allowSceneActivation = true;
    engine.Step(0.1f);
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(scenes.GetSceneByName("test.Alpha"), nullptr);
}

TEST_F(SceneTest, UnknownSceneFailsAtOnceAndLastSceneStays) {
    auto op = scenes.LoadScene("test.Missing");
    // No step is needed: an unknown name gives an operation that is already done and failed.
    // Unloading the only scene is refused as well, which is checked after a step, so there is
    // still a scene for new objects.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    auto unload = scenes.UnloadScene("Untitled");
    engine.Step(0.1f);
    EXPECT_TRUE(unload->failed());
    EXPECT_EQ(scenes.sceneCount(), 1u);
}

TEST_F(SceneTest, UnloadingTheActiveSceneMovesActivityAndFiresEvent) {
    scenes.LoadSceneImmediate("test.Alpha");
    // Additive, so Alpha stays active and Beta is the scene left to take over once Alpha is
    // unloaded. New objects then land in Beta.
    scenes.LoadSceneImmediate("test.Beta", LoadSceneMode::Additive);
    auto op = scenes.UnloadScene("test.Alpha");
    engine.Step(0.1f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(scenes.activeScene().name(), "test.Beta");
    GameObject* fresh = GameObject::Create("fresh");
    EXPECT_EQ(fresh->scene()->name(), "test.Beta");
}

TEST_F(SceneTest, TemplatesBuildUnderParentAndAwakeAfterBuilder) {
    Templates::Register("test.Panel", [this](GameObject& root) {
        GameObject* button = GameObject::Create("Button", &root);
        auto* m = button->AddComponent<Marker>();
        // Set after AddComponent, which works because Instantiate holds back Awake until the
        // builder returns. The sawJournal check below depends on that.
        m->journal = &journal;
        m->tag = "button";
    });
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = Templates::Instantiate("test.Panel", canvas);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent(), canvas);
    EXPECT_EQ(panel->name(), "test.Panel");
    ASSERT_NE(panel->Find("Button"), nullptr);
    EXPECT_TRUE(panel->Find("Button")->GetComponent<Marker>()->sawJournal);
    GameObject* second = Templates::Instantiate("test.Panel", canvas);
    EXPECT_NE(second, panel) << "every instantiation builds a fresh tree";
    EXPECT_EQ(Templates::Instantiate("test.Nope"), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(SceneTest, ImmediateSingleLoadFromAHookIsQueued) {
    struct Loader : Component {
        // A non-null mark that is never dereferenced. It lets the test tell a call that returned
        // null from a call that was never made.
        Scene* result = reinterpret_cast<Scene*>(1);
        // A single load carried out here would destroy the object whose Update is running, so the
        // request is queued and null is returned.
        void Update() override { result = Engine::Get().scenes().LoadSceneImmediate("test.Beta"); }
    };
    auto* loader = GameObject::Create("loader")->AddComponent<Loader>();
    Handle<Loader> h(loader);
    engine.Step(0.1f);
    EXPECT_EQ(loader->result, nullptr);
    EXPECT_TRUE(h) << "the caller survives its own request";
    for (int i = 0; i < 4; ++i) {
        engine.Step(0.1f);
    }
    EXPECT_EQ(scenes.activeScene().name(), "test.Beta");
    // The loader belonged to the replaced scene, so only the handle may be used here; the raw
    // pointer is no longer valid.
    EXPECT_FALSE(h);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(TagsTest, FindsActiveTaggedObjectsInSceneOrder) {
    Engine engine;
    GameObject* a = GameObject::Create("a");
    GameObject* child = GameObject::Create("child", a);
    child->SetTag("MainPlayer");
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetTag("MainPlayer");
    hidden->SetActive(false);
    GameObject* kept = GameObject::Create("kept");
    kept->SetTag("MainPlayer");
    kept->SetSurviveSceneLoad(true);
    EXPECT_EQ(FindGameObjectWithTag("MainPlayer"), child);
    // The hidden object is skipped, and the one marked to survive scene loads is still found,
    // listed after the object from the scene.
    EXPECT_EQ(FindGameObjectsWithTag("MainPlayer"), (std::vector<GameObject*>{child, kept}));
    EXPECT_EQ(FindGameObjectWithTag("Nobody"), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// What one world registers is that world's: a fresh engine starts without it, and an engine
// made and ended meanwhile leaves the first one's in place.
TEST(EngineStateTest, RegistriesBelongToTheirEngine) {
    // Puts one entry in each registry under test: template, scene builder, global shader colour,
    // canvas layer and active layout group. The tag keeps the names of the two engines apart.
    auto registerAll = [](const std::string& tag) {
        Templates::Register("t." + tag, [](GameObject&) {});
        SceneManager::Register("s." + tag, [](Scene&) {});
        Shader::SetGlobalColor("c." + tag, Color{1, 0, 0, 1});
        GameObject* canvas = GameObject::Create("canvas " + tag);
        canvas->AddComponent<ui::RectTransform>();
        canvas->AddComponent<ui::Canvas>();
        GameObject::Create("list " + tag, canvas)->AddComponent<ui::VerticalLayoutGroup>();
    };
    auto expectRegistered = [](const std::string& tag, bool registered) {
        EXPECT_EQ(Templates::IsRegistered("t." + tag), registered) << tag;
        EXPECT_EQ(SceneManager::IsRegistered("s." + tag), registered) << tag;
        // Works as a presence test because a colour that was never set reads back as something
        // other than this red.
        EXPECT_EQ(Shader::GetGlobalColor("c." + tag) == Color(1, 0, 0, 1), registered) << tag;
    };
    Engine first;
    registerAll("first");
    {
        Engine second;
        expectRegistered("first", false);
        EXPECT_TRUE(ui::Canvas::Layers().empty());
        EXPECT_TRUE(ui::LayoutGroup::ActiveGroups().empty());
        registerAll("second");
        expectRegistered("second", true);
        EXPECT_EQ(ui::Canvas::Layers().size(), 1u);
    }
    expectRegistered("first", true);
    expectRegistered("second", false);
    // Stops the test here if the count is wrong, as the next line indexes the first layer. The
    // second engine's canvas must have left the list along with its engine.
    ASSERT_EQ(ui::Canvas::Layers().size(), 1u);
    EXPECT_EQ(ui::Canvas::Layers()[0]->gameObject().name(), "canvas first");
    EXPECT_EQ(ui::LayoutGroup::ActiveGroups().size(), 1u);
}

}  // namespace
}  // namespace engine
