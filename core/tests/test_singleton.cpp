/*
 * Exercises a component base that keeps one live instance per type in a slot, a marker component
 * that keeps its object across scene loads, and a dictionary that mirrors its entries into two
 * lists for saving. The singleton tests build objects in a fresh engine and read the slot in two
 * ways: instance() may search for a component when the slot is empty, while instanceSafely()
 * reports just what the slot holds. Destruction is deferred, so these tests step the engine before
 * they check what is gone. The dictionary tests need no engine and call the save and load hooks by
 * hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/singleton/DontDestroyOnLoadObjects.h"
#include "core/singleton/SerializedDictionary.h"
#include "core/singleton/Singleton.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"

namespace game {
namespace {

// Counts how often its setup hook ran, and carries a tag so that copies can be told apart. Passing
// itself as the template argument gives this type a slot that OtherController does not compete
// for.
class CountingController : public Singleton<CountingController> {
public:
    explicit CountingController(std::string tag) : tag(std::move(tag)) {}
    std::string tag;
    int initializeCalls = 0;

protected:
    void InitializeInstance() override { ++initializeCalls; }
};

// A second singleton type with a slot of its own. It sits beside a duplicate CountingController to
// show that removing the duplicate leaves other components alone.
class OtherController : public Singleton<OtherController> {
protected:
    void InitializeInstance() override {}
};

class SingletonTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so each one gets its own engine. The tests
    // count on starting with an empty slot.
    engine::Engine engine;
};

TEST_F(SingletonTest, EmptyWhenNoComponentExists) {
    // A search that finds nothing yields null; reading the slot does not create a component.
    EXPECT_EQ(CountingController::instance(), nullptr);
    EXPECT_EQ(CountingController::instanceSafely(), nullptr);
}

TEST_F(SingletonTest, FirstActivationFillsTheSlotAndInitialisesOnce) {
    auto* object = engine::GameObject::Create("controller");
    auto* controller = object->AddComponent<CountingController>("a");
    EXPECT_EQ(CountingController::instanceSafely(), controller);
    EXPECT_EQ(controller->initializeCalls, 1);
    // Switching the object off and on activates the component a second time. Setup tied to every
    // activation would raise the count to 2.
    object->SetActive(false);
    object->SetActive(true);
    engine.Step(0.1f);
    EXPECT_EQ(controller->initializeCalls, 1);
}

TEST_F(SingletonTest, DuplicateInitialisesThenLeavesAtFrameEndWhileItsObjectStays) {
    auto* first = engine::GameObject::Create("first")->AddComponent<CountingController>("first");
    auto* secondObject = engine::GameObject::Create("second");
    auto* child = engine::GameObject::Create("child", secondObject);
    auto* sibling = secondObject->AddComponent<OtherController>();
    // Held by handle because the component is destroyed during the step below. A handle then tests
    // false, where a raw pointer would dangle.
    engine::Handle<CountingController> second = secondObject->AddComponent<CountingController>("second");

    ASSERT_TRUE(second);
    EXPECT_EQ(second->initializeCalls, 1) << "a duplicate still runs its own setup";
    EXPECT_EQ(CountingController::instance(), first);

    // The duplicate stays alive until this step, which is why its setup count could still be read
    // above.
    engine.Step(0.1f);
    EXPECT_FALSE(second) << "the duplicate component is removed at the end of the frame";
    engine::Handle<engine::GameObject> secondHandle(secondObject);
    ASSERT_TRUE(secondHandle);
    // The object, its other component and its child must come through unchanged, since they may
    // have nothing to do with the singleton.
    EXPECT_EQ(secondObject->GetComponent<OtherController>(), sibling);
    EXPECT_EQ(secondObject->GetChild(0), child);
    EXPECT_EQ(CountingController::instance(), first);
}

TEST_F(SingletonTest, SearchMayPickTheLaterCreatedCopy) {
    // Both exist before either activates; the one the search yields keeps the slot.
    auto* a = engine::GameObject::Create("a");
    auto* b = engine::GameObject::Create("b");
    // Both objects are switched off before they get their component. On an active object,
    // AddComponent would fill the slot at once and leave nothing to search for.
    a->SetActive(false);
    b->SetActive(false);
    auto* first = a->AddComponent<CountingController>("a");
    auto* second = b->AddComponent<CountingController>("b");
    // The slot is empty here, so this read searches. Which copy it finds is not fixed, so the test
    // accepts either and derives the other from the result.
    CountingController* searched = CountingController::instance();
    ASSERT_TRUE(searched == first || searched == second);
    CountingController* other = searched == first ? second : first;
    // The copy the search passed over is activated first, which gives it the chance to claim the
    // slot. If the search yields second, then other is first and object a goes active before b.
    // The searched copy must still win.
    engine::Handle<CountingController> otherHandle(other);

    (other == first ? a : b)->SetActive(true);
    (other == first ? b : a)->SetActive(true);
    engine.Step(0.1f);
    EXPECT_EQ(CountingController::instance(), searched);
    // The searched copy was in the slot before it was ever active, and its setup still has to run
    // exactly once.
    EXPECT_EQ(searched->initializeCalls, 1);
    EXPECT_FALSE(otherHandle);
}

TEST_F(SingletonTest, InstanceFindsAComponentOnAnInactiveObjectBeforeItInitialises) {
    auto* root = engine::GameObject::Create("root");
    auto* hidden = engine::GameObject::Create("hidden", root);
    // Inactive before the component is added, so the component lands in the slot through the
    // search and not through its own activation.
    hidden->SetActive(false);
    auto* controller = hidden->AddComponent<CountingController>("hidden");
    EXPECT_EQ(CountingController::instance(), controller);
    EXPECT_EQ(controller->initializeCalls, 0) << "setup waits for the first activation";
    // Activation now meets a slot that is already filled, by the component itself. Treating any
    // filled slot as a rival would remove the controller as its own duplicate.
    hidden->SetActive(true);
    EXPECT_EQ(controller->initializeCalls, 1);
    EXPECT_EQ(CountingController::instance(), controller) << "its creation step found itself in the slot";
}

TEST_F(SingletonTest, DestroyedInstanceEmptiesTheSlotAndTheNextReadSearchesAgain) {
    auto* object = engine::GameObject::Create("scene-root");
    object->AddComponent<CountingController>("old");
    ASSERT_NE(CountingController::instanceSafely(), nullptr);
    // Destroying the object takes its component along, but not before the next step.
    engine::Destroy(object);
    engine.Step(0.1f);
    EXPECT_EQ(CountingController::instanceSafely(), nullptr);

    auto* next = engine::GameObject::Create("next-scene-root");
    // Kept inactive so that adding the component does not fill the slot. The two reads below then
    // differ: instanceSafely() stays null and instance() searches and finds the replacement.
    next->SetActive(false);
    auto* replacement = next->AddComponent<CountingController>("new");
    EXPECT_EQ(CountingController::instanceSafely(), nullptr);
    EXPECT_EQ(CountingController::instance(), replacement);
}

TEST_F(SingletonTest, SceneUnloadEmptiesTheSlotAndTheNextSceneBringsItsOwnCopy) {
    // The builder runs when the scene is loaded, not here, so registering both zones creates no
    // controller yet.
    engine::SceneManager::Register("singleton-zone-a", [](engine::Scene&) {
        engine::GameObject::Create("zone controller")->AddComponent<CountingController>("zone-a");
    });
    engine::SceneManager::Register("singleton-zone-b", [](engine::Scene&) {
        engine::GameObject::Create("zone controller")->AddComponent<CountingController>("zone-b");
    });
    engine.scenes().LoadSceneImmediate("singleton-zone-a");
    // No step lies between the load and this read, so the slot must be filled by the time the load
    // call returns.
    ASSERT_NE(CountingController::instanceSafely(), nullptr);
    EXPECT_EQ(CountingController::instanceSafely()->tag, "zone-a");

    engine::SceneManager::Register("singleton-empty", [](engine::Scene&) {});
    // Loaded additively, so zone-a stays in place beside it and is removed by the explicit unload
    // that follows.
    engine.scenes().LoadSceneImmediate("singleton-empty", engine::LoadSceneMode::Additive);
    engine.scenes().UnloadScene("singleton-zone-a");
    // The unload is not expected to be complete when UnloadScene returns; its result is checked
    // after two frames.
    engine.Step(0.1f);
    engine.Step(0.1f);
    ASSERT_EQ(engine.scenes().GetSceneByName("singleton-zone-a"), nullptr);
    EXPECT_EQ(CountingController::instanceSafely(), nullptr) << "the unloaded scene took the instance along";
    EXPECT_EQ(CountingController::instance(), nullptr) << "a search that finds nothing";

    engine.scenes().LoadSceneImmediate("singleton-zone-b", engine::LoadSceneMode::Additive);
    ASSERT_NE(CountingController::instanceSafely(), nullptr);
    EXPECT_EQ(CountingController::instanceSafely()->tag, "zone-b");
    // Register is a static call that takes no engine, so the names are taken out by hand to keep
    // them from reaching later tests.
    engine::SceneManager::Unregister("singleton-empty");
    engine::SceneManager::Unregister("singleton-zone-a");
    engine::SceneManager::Unregister("singleton-zone-b");
}

TEST_F(SingletonTest, ACopyBeingDestroyedIsPassedOverForTheNextLiveOne) {
    auto* doomed = engine::GameObject::Create("doomed");
    doomed->SetActive(false);
    doomed->AddComponent<CountingController>("doomed");
    auto* kept = engine::GameObject::Create("kept");
    kept->SetActive(false);
    auto* survivor = kept->AddComponent<CountingController>("kept");
    // The object is marked for destruction but still exists until the step, so a search could
    // still come across its component. Picking it would leave the slot pointing at something about
    // to vanish.
    engine::Destroy(doomed);
    EXPECT_EQ(CountingController::instance(), survivor);
    engine.Step(0.1f);
    // The doomed copy is gone by now, and its removal must not clear a slot that belongs to the
    // survivor.
    EXPECT_EQ(CountingController::instance(), survivor);
}

TEST_F(SingletonTest, DontDestroyOnLoadObjectsMarksEveryCopysObject) {
    auto* first = engine::GameObject::Create("first");
    auto* second = engine::GameObject::Create("second");
    first->AddComponent<DontDestroyOnLoadObjects>();
    // The duplicate marks its own object during setup, before it is removed at the end of the
    // frame. The mark belongs to the object and therefore outlasts the component.
    engine::Handle<DontDestroyOnLoadObjects> duplicate = second->AddComponent<DontDestroyOnLoadObjects>();
    engine.Step(0.1f);
    EXPECT_TRUE(first->surviveSceneLoad());
    EXPECT_TRUE(second->surviveSceneLoad());
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(DontDestroyOnLoadObjects::instance(), first->GetComponent<DontDestroyOnLoadObjects>());

    engine::Handle<engine::GameObject> firstHandle(first);
    engine::Handle<engine::GameObject> secondHandle(second);
    engine::Handle<engine::GameObject> ordinary(engine::GameObject::Create("ordinary"));
    engine::SceneManager::Register("ddol-next", [](engine::Scene&) {});
    // Loaded without the additive mode, so this replaces what was there: the unmarked object goes
    // and both marked ones stay.
    engine.scenes().LoadSceneImmediate("ddol-next");
    engine.Step(0.1f);
    EXPECT_TRUE(firstHandle);
    EXPECT_TRUE(secondHandle);
    EXPECT_FALSE(ordinary);
    engine::SceneManager::Unregister("ddol-next");
}

// Adds nothing to the template; it names one concrete pairing of string keys with int values.
class NameTable : public SerializedDictionary<std::string, int> {};

TEST(SerializedDictionary, SaveWritesEntriesInInsertionOrder) {
    NameTable table;
    table.Set("zeta", 1);
    table.Set("alpha", 2);
    table["mid"] = 3;
    // Setting a key that exists replaces its value in place. The key zeta keeps the first position
    // and changes from 1 to 4, which gives the values 4, 2, 3.
    table.Set("zeta", 4);
    // Old list content must be overwritten on save. Appending to it would leave "stale" in front
    // of the real keys.
    table.keyData = {"stale"};
    table.OnBeforeSerialize();
    EXPECT_EQ(table.keyData, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(table.valueData, (std::vector<int>{4, 2, 3}));
}

TEST(SerializedDictionary, LoadPairsListsUpToTheShorterOne) {
    struct Case {
        std::vector<std::string> keys;
        std::vector<int> values;
        std::vector<std::pair<std::string, int>> expected;
    };
    // The pairs stop at the end of the shorter list, so in the first row "c" has no value and is
    // dropped. In the third row "a" appears twice: it keeps its first position and takes the later
    // value, giving a=3, b=2.
    const Case cases[] = {
        {{"a", "b", "c"}, {1, 2}, {{"a", 1}, {"b", 2}}},
        {{"a"}, {1, 2, 3}, {{"a", 1}}},
        {{"a", "b", "a"}, {1, 2, 3}, {{"a", 3}, {"b", 2}}},
        {{}, {1}, {}},
    };
    for (const auto& c : cases) {
        NameTable table;
        // An entry from before the load, which must be gone afterwards because loading replaces
        // the content.
        table.Set("left-over", 9);
        table.keyData = c.keys;
        table.valueData = c.values;
        table.OnAfterDeserialize();
        std::vector<std::pair<std::string, int>> loaded(table.begin(), table.end());
        EXPECT_EQ(loaded, c.expected);
    }
}

TEST(SerializedDictionary, RemoveKeepsLookupsConsistent) {
    NameTable table;
    table.Set("a", 1);
    table.Set("b", 2);
    table.Set("c", 3);
    EXPECT_TRUE(table.Remove("a"));
    EXPECT_FALSE(table.Remove("a"));
    // With "a" gone, "b" and "c" each move up one place in the order. A lookup that remembered the
    // old positions would miss "c" or return the wrong value.
    ASSERT_NE(table.Find("c"), nullptr);
    EXPECT_EQ(*table.Find("c"), 3);
    // Writes through a lookup made after the removal. It must update the existing entry and not
    // append a second "c", so the count stays at 2.
    table.Set("c", 30);
    table.OnBeforeSerialize();
    EXPECT_EQ(table.keyData, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(table.valueData, (std::vector<int>{2, 30}));
    EXPECT_EQ(table.Find("a"), nullptr);
    EXPECT_EQ(table.Count(), 2u);
}

}  // namespace
}  // namespace game
