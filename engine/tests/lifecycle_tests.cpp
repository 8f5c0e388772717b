/*
 * Drives a real Engine one Step at a time and checks which component hooks run, in what order, and
 * when destroyed objects are really freed. Most tests share a fixture with a journal and an
 * engine: Probe components append a line per hook, and a test drains the journal between steps so
 * that each expectation sees only what happened since the last drain. Static calls such as
 * GameObject::Create work on whichever engine is current, so an engine has to exist before any
 * object is made. Later tests cover handles, nested engines, and resets registered by name.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/StaticResets.h"

namespace engine {
namespace {

// Records every hook into a shared journal as "<tag>.<Hook>".
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    // Moves the lines out and leaves an empty vector, so two calls in a row never return the same
    // line twice.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// Holds the journal by reference, so the journal must still exist when the last OnDisable and
// OnDestroy run. The tag tells several probes apart in one journal.
class Probe : public Component {
public:
    Probe(Journal& j, std::string tag) : journal_(j), tag_(std::move(tag)) {}
    void Awake() override { journal_.Add(tag_ + ".Awake"); }
    void OnEnable() override { journal_.Add(tag_ + ".OnEnable"); }
    void Start() override { journal_.Add(tag_ + ".Start"); }
    // Counted instead of journaled: one 0.1 s step can run several fixed updates, and their lines
    // would upset the exact lists that the tests compare.
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override { journal_.Add(tag_ + ".Update"); }
    void LateUpdate() override { journal_.Add(tag_ + ".LateUpdate"); }
    void OnDisable() override { journal_.Add(tag_ + ".OnDisable"); }
    void OnDestroy() override { journal_.Add(tag_ + ".OnDestroy"); }
    int fixedUpdates = 0;

private:
    Journal& journal_;
    std::string tag_;
};

using Lines = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so the journal starts empty and the engine starts
// with no objects. Members are destroyed in reverse order of declaration, so the order of these
// two matters.
class LifecycleTest : public ::testing::Test {
protected:
    Journal j;  // outlives the engine: hooks write to it during teardown
    Engine engine;
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>(j, "a");
    // The object is active, so Awake and OnEnable run inside AddComponent, while Start waits for
    // the first step and runs just once.
    EXPECT_EQ(j.Take(), (Lines{"a.Awake", "a.OnEnable"}));
    engine.Step(0.1f);
    EXPECT_EQ(j.Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));
    engine.Step(0.1f);
    EXPECT_EQ(j.Take(), (Lines{"a.Update", "a.LateUpdate"}));
    // Destroy only marks the object. The hooks run during the next step, which gives the object no
    // further Update or LateUpdate.
    Destroy(go);
    EXPECT_TRUE(j.Take().empty()) << "destruction waits for the end of the frame";
    engine.Step(0.1f);
    EXPECT_EQ(j.Take(), (Lines{"a.OnDisable", "a.OnDestroy"})) << "a doomed object is no longer updated";
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivationOnly) {
    GameObject* go = GameObject::Create("a");
    // Must come before AddComponent: on an active object the probe would awake at once. While the
    // object is inactive it gets no hooks at all, however often the engine steps.
    go->SetActive(false);
    go->AddComponent<Probe>(j, "a");
    engine.Step(0.1f);
    EXPECT_TRUE(j.Take().empty());
    go->SetActive(true);
    EXPECT_EQ(j.Take(), (Lines{"a.Awake", "a.OnEnable"}));
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(j.Take(), (Lines{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, ParentActivationReachesChildren) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent);
    GameObject* hiddenChild = GameObject::Create("h", parent);
    // The child's own flag is cleared as well as the parent's, so it has to stay hidden when the
    // parent comes back.
    hiddenChild->SetActive(false);
    parent->SetActive(false);
    parent->AddComponent<Probe>(j, "p");
    child->AddComponent<Probe>(j, "c");
    hiddenChild->AddComponent<Probe>(j, "h");
    EXPECT_TRUE(j.Take().empty());
    // activeSelf reads the object's own flag; activeInHierarchy also needs every ancestor to be
    // active. Here the child is on but its parent is off.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    // Activation goes down from the parent, and each object finishes both hooks before its child
    // begins. No "h" line appears because that child is switched off itself.
    EXPECT_EQ(j.Take(), (Lines{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    EXPECT_FALSE(hiddenChild->activeInHierarchy());
    parent->SetActive(false);
    EXPECT_EQ(j.Take(), (Lines{"p.OnDisable", "c.OnDisable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotRun) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>(j, "a");
    // Disabled before the object first becomes active, so no hook has run yet. Awake depends on
    // the object being active and not on the enabled flag, while OnEnable, Start and the updates
    // need both.
    p->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(j.Take(), (Lines{"a.Awake"}));
    engine.Step(0.1f);
    EXPECT_TRUE(j.Take().empty());
    p->SetEnabled(true);
    engine.Step(0.1f);
    // Start was not lost by the step taken while disabled; it still runs once, ahead of the first
    // Update.
    EXPECT_EQ(j.Take(), (Lines{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, BuildScopeDefersAwakeUntilFieldsAreSet) {
    struct NeedsField : Component {
        int* field = nullptr;
        bool sawField = false;
        void Awake() override { sawField = field != nullptr; }
    };
    int value = 7;
    NeedsField* comp = nullptr;
    {
        // Holds back Awake until the scope ends. Without it AddComponent would run Awake on the
        // active object straight away, before the field is assigned, and sawField would stay
        // false.
        Engine::BuildScope scope;
        GameObject* go = GameObject::Create("screen");
        comp = go->AddComponent<NeedsField>();
        comp->field = &value;
    }
    EXPECT_TRUE(comp->sawField);
}

TEST_F(LifecycleTest, DestroyedObjectHandleReadsEmptyAfterFrame) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent);
    auto* probe = child->AddComponent<Probe>(j, "c");
    Handle<GameObject> hp(parent), hc(child);
    Handle<Probe> hprobe(probe);
    // Only the parent is destroyed explicitly; the child and its probe go with it, which the three
    // handles and the object count of 0 confirm.
    Destroy(parent);
    EXPECT_TRUE(hp && hc && hprobe) << "objects live until the end of the frame";
    // The argument true includes inactive objects, so a null result comes from the pending
    // destruction and not from activity.
    EXPECT_EQ(engine.FindFirstObjectOfType<Probe>(true), nullptr) << "finds skip objects being destroyed";
    engine.Step(0.1f);
    EXPECT_FALSE(hp);
    EXPECT_TRUE(!hc);
    EXPECT_EQ(hprobe.get(), nullptr);
    EXPECT_EQ(engine.objectCount(), 0u);
    // A new object reusing the slot must not revive old handles.
    GameObject* fresh = GameObject::Create("fresh");
    EXPECT_FALSE(hp);
    EXPECT_TRUE(Handle<GameObject>(fresh));
}

TEST_F(LifecycleTest, DestroyComponentKeepsObject) {
    GameObject* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>(j, "a");
    auto* other = go->AddComponent<Probe>(j, "b");
    // Drops the Awake and OnEnable lines of both probes, leaving only what the destruction and the
    // step produce.
    j.Take();
    Destroy(p);
    engine.Step(0.1f);
    Lines lines = j.Take();
    // The surviving probe "b" still gets its Start, Update and LateUpdate in this step, so only
    // the last line is compared. It shows that the destruction finishes after the frame's updates.
    EXPECT_EQ(lines.back(), "a.OnDestroy");
    EXPECT_EQ(go->GetComponent<Probe>(), other);
    EXPECT_EQ(go->components().size(), 1u);
}

TEST_F(LifecycleTest, FindIncludesInactiveOnlyWhenAsked) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root);
    auto* p = child->AddComponent<Probe>(j, "c");
    // The child's own flag stays on, but it is now inactive through its parent, which is enough
    // for the plain searches to skip its probe.
    root->SetActive(false);
    EXPECT_EQ(FindFirstObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(FindFirstObjectOfType<Probe>(true), p);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), p);
    // The upward search begins at the object itself: the probe sits on the child, not on an
    // ancestor.
    EXPECT_EQ(child->GetComponentInParent<Probe>(true), p);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 1u);
}

TEST_F(LifecycleTest, FreshEngineSeesNoEarlierObjects) {
    GameObject::Create("left over")->AddComponent<Probe>(j, "x");
    {
        // Becomes the current engine when built and hands that role back when destroyed. Searches
        // go to the current engine, so the probe made above is out of reach even with inactive
        // objects included.
        Engine inner;
        EXPECT_EQ(FindFirstObjectOfType<Probe>(true), nullptr);
        EXPECT_EQ(Engine::Current(), &inner);
    }
    EXPECT_EQ(Engine::Current(), &engine);
}

TEST_F(LifecycleTest, ThrowingUpdateIsLoggedAndOthersRun) {
    struct Thrower : Component {
        // The exception has to be caught around the hook, logged with its text, and kept from
        // ending the frame: the other probe must still get Update and LateUpdate in the same step.
        void Update() override { throw std::runtime_error("boom"); }
    };
    ScopedLogCapture capture;
    GameObject::Create("bad")->AddComponent<Thrower>();
    GameObject::Create("good")->AddComponent<Probe>(j, "g");
    engine.Step(0.1f);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(j.Take(), (Lines{"g.Awake", "g.OnEnable", "g.Start", "g.Update", "g.LateUpdate"}));
}

TEST_F(LifecycleTest, TimeScalesDeltaButNotUnscaled) {
    Time::SetTimeScale(0.5f);
    engine.Step(0.2f);
    // A step of 0.2 at scale 0.5 gives a scaled delta of 0.1, while the unscaled delta stays 0.2.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.2f);
    Time::SetTimeScale(0.0f);
    engine.Step(0.2f);
    // The second step ran at scale 0, so scaled time stays at 0.1 while unscaled time reaches 0.2
    // + 0.2 = 0.4. Frames are counted even when scaled time stands still.
    EXPECT_NEAR(Time::time(), 0.1, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 0.4, 1e-6);
    EXPECT_EQ(Time::frameCount(), 2u);
    // Neither a negative scale nor NaN is stored as given. The scale reads 0 after each, the value
    // it already had.
    for (float bad : {-1.0f, std::nanf("")}) {
        Time::SetTimeScale(bad);
        EXPECT_EQ(Time::timeScale(), 0.0f);
    }
    // Adding NaN to a running total would make the total NaN for good, so the step must leave the
    // clock at 0.4.
    engine.Step(std::nanf(""));
    EXPECT_NEAR(Time::unscaledTime(), 0.4, 1e-6) << "a NaN step counts as no time";
}

TEST_F(LifecycleTest, FixedUpdatesFollowScaledTime) {
    GameObject* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>(j, "a");
    // A step of no length gets Start out of the way without adding time, so the count below comes
    // from the 0.1 s step alone.
    engine.Step(0.0f);  // Start
    engine.Step(0.1f);
    // Five runs in 0.1 s fits one fixed update per 0.02 s of scaled time. At scale 0 no scaled
    // time builds up, so the count then stays at 5.
    EXPECT_EQ(p->fixedUpdates, 5);
    Time::SetTimeScale(0.0f);
    engine.Step(0.1f);
    EXPECT_EQ(p->fixedUpdates, 5);
}

TEST_F(LifecycleTest, ReparentingRefusesCyclesAndKeepsWorldPosition) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a);
    a->transform().SetLocalPosition({1, 2, 3});
    b->transform().SetLocalPosition({1, 0, 0});
    // World position adds up through the parent: (1,2,3) + (1,0,0) = (2,2,3).
    EXPECT_EQ(b->transform().position(), (Vector3{2, 2, 3}));
    // b is already a child of a, so this would close a loop. The call is refused and a stays a
    // root.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    // Detaching keeps the world position and not the local one; otherwise b would jump to (1,0,0).
    // Both objects are roots afterwards.
    b->SetParent(nullptr);
    EXPECT_EQ(b->transform().position(), (Vector3{2, 2, 3}));
    EXPECT_EQ(engine.activeScene().rootCount(), 2u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(LifecycleTest, ImmediateFreesInsideHooksWaitForTheFrameEnd) {
    // Asks for immediate destruction of its own object and of another one while the engine is in
    // the middle of the update pass. Freeing at once would pull the running component out from
    // under its own Update.
    struct Killer : Component {
        GameObject* victim = nullptr;
        bool sawVictim = false;
        void Update() override {
            Engine::Get().DestroyImmediate(&gameObject());
            Engine::Get().DestroyImmediate(victim);
            sawVictim = victim->name() == "victim";  // still readable: freeing waits
        }
    };
    // Destroys a second object from inside its own OnDestroy, so one destruction sets off another.
    struct Sibling : Component {
        GameObject* other = nullptr;
        void OnDestroy() override { Engine::Get().DestroyImmediate(other); }
    };
    GameObject* victim = GameObject::Create("victim");
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    killer->victim = victim;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<Sibling>()->other = b;
    // The raw killer pointer must not be used after the step, so the handle is what tells whether
    // the component is gone.
    Handle<Killer> hk(killer);
    engine.Step(0.1f);
    EXPECT_FALSE(hk);
    engine.DestroyImmediate(a);  // outside a frame: at once, and its hook's free waits
    EXPECT_EQ(engine.FindGameObject("a", true), nullptr);
    // This step carries out the free of b that the OnDestroy hook asked for. The count of 0 below
    // also covers the victim and the killer.
    engine.Step(0.1f);
    EXPECT_EQ(engine.FindGameObject("b", true), nullptr);
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(LifecycleTest, FindGameObjectByNameOrPath) {
    GameObject* root = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", root);
    GameObject* button = GameObject::Create("Button", panel);
    // A bare name matches at any depth, while a name with slashes is followed one level at a time
    // from a root object.
    EXPECT_EQ(engine.FindGameObject("Button"), button);
    EXPECT_EQ(engine.FindGameObject("Canvas/Panel/Button"), button);
    EXPECT_EQ(engine.FindGameObject("Panel/Button"), nullptr) << "paths start at a root";
    panel->SetActive(false);
    EXPECT_EQ(engine.FindGameObject("Button"), nullptr);
    EXPECT_EQ(engine.FindGameObject("Button", true), button);
    // Hiding the panel hides the button through the hierarchy, so the path lookup fails too
    // although the button's own flag is still on.
    EXPECT_EQ(engine.FindGameObject("Canvas/Panel/Button"), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(LifecycleTest, HooksThatChangeActivityDoNotNest) {
    struct AddsInAwake : Component {
        Journal* j = nullptr;
        void Awake() override {
            j->Add("outer.Awake.begin");
            // The object is already active here, so the inner probe gets Awake and OnEnable inside
            // this call, before the outer component reaches its own OnEnable.
            gameObject().AddComponent<Probe>(*j, "inner");
            j->Add("outer.Awake.end");
        }
        void OnEnable() override { j->Add("outer.OnEnable"); }
    };
    struct HidesInOnEnable : Component {
        Journal* j = nullptr;
        void OnEnable() override {
            j->Add("hider.OnEnable");
            // Switches the object off while it is still being switched on. OnDisable must follow
            // exactly once, and the object must end up inactive although the call that started it
            // was SetActive(true).
            gameObject().SetActive(false);
        }
        void OnDisable() override { j->Add("hider.OnDisable"); }
    };
    GameObject* go = GameObject::Create("a");
    // Kept inactive while the journal pointer is set, since Awake and OnEnable use that pointer
    // without checking it.
    go->SetActive(false);
    go->AddComponent<AddsInAwake>()->j = &j;
    go->SetActive(true);
    EXPECT_EQ(j.Take(), (Lines{"outer.Awake.begin", "inner.Awake", "inner.OnEnable", "outer.Awake.end",
                               "outer.OnEnable"}));
    GameObject* h = GameObject::Create("h");
    h->SetActive(false);
    auto* hider = h->AddComponent<HidesInOnEnable>();
    hider->j = &j;
    h->SetActive(true);
    EXPECT_EQ(j.Take(), (Lines{"hider.OnEnable", "hider.OnDisable"}));
    EXPECT_FALSE(hider->isActiveAndEnabled());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(LifecycleTest, DelayedDestroyFollowsScaledTime) {
    Handle<GameObject> h(GameObject::Create("temp"));
    Destroy(h.get(), 1.0f);
    // Set after Destroy, so the delay has to be measured as time passes. Each 1.0 step adds 0.5
    // scaled seconds: 0.5 after the first, which is too early, and 1.0 after the second, when the
    // object goes.
    Time::SetTimeScale(0.5f);
    engine.Step(1.0f);
    EXPECT_TRUE(h);
    engine.Step(1.0f);
    EXPECT_FALSE(h);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Equal handles must hash alike, or an unordered set keyed by handles loses entries once their
// objects die.
TEST_F(LifecycleTest, HandlesAreEqualExactlyWhenTheyNameTheSameObject) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Handle<GameObject> liveA(a), liveA2(a), liveB(b);
    Handle<GameObject> deadA(GameObject::Create("doomed a"));
    Handle<GameObject> deadB(GameObject::Create("doomed b"));
    // From here the two handles name different objects that are both about to be gone. Comparing
    // only the pointers they resolve to would make them equal, as both would read null.
    Destroy(deadA.get());
    Destroy(deadB.get());
    engine.Step(0.1f);
    ASSERT_FALSE(deadA);
    ASSERT_FALSE(deadB);
    // Never named an object, so it differs from a dead handle, although both read as null.
    const Handle<GameObject> empty;
    const Handle<Object> upcastDead(deadA);
    struct Case {
        const char* name;
        Handle<GameObject> x, y;
        bool equal;
    };
    const Case cases[] = {
        {"one live object", liveA, liveA2, true},
        {"two live objects", liveA, liveB, false},
        {"two dead objects", deadA, deadB, false},
        {"a dead object and itself", deadA, Handle<GameObject>(deadA), true},
        {"a dead object and an empty handle", deadA, empty, false},
        {"two empty handles", empty, Handle<GameObject>(), true},
    };
    const std::hash<Handle<GameObject>> hash;
    for (const auto& c : cases) {
        EXPECT_EQ(c.x == c.y, c.equal) << c.name;
        // Equal handles must share a hash, but unequal ones may collide, so nothing is checked for
        // those.
        if (c.x == c.y) {
            EXPECT_EQ(hash(c.x), hash(c.y)) << c.name;
        }
    }
    EXPECT_EQ(upcastDead.id(), deadA.id()) << "a converted handle keeps naming its object";
    std::unordered_set<Handle<GameObject>> set{deadA, deadB, liveA};
    EXPECT_EQ(set.size(), 3u);
    EXPECT_EQ(set.count(deadB), 1u);
    // Reads still say whether the object is there.
    EXPECT_TRUE(deadA == nullptr);
    EXPECT_TRUE(liveA == a);
}

struct Stepper : Component {
    float dt = 0.1f;
    // Each inner step would update this component again, so without the refusal this would recurse
    // without end.
    void Update() override { Engine::Get().Step(dt); }
};

TEST_F(LifecycleTest, StepFromInsideAFrameIsRefused) {
    ScopedLogCapture capture;
    GameObject::Create("stepper")->AddComponent<Stepper>();
    engine.Step(0.1f);
    engine.Step(0.1f);
    // Two outer steps give 2 frames and 0.2 s, so the refused inner calls added neither a frame
    // nor time.
    EXPECT_EQ(engine.time().frameCount, 2u);
    EXPECT_NEAR(engine.time().time, 0.2, 1e-6);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Step"));
}

TEST(EngineCurrentTest, EnginesEndingOutOfOrderLeaveTheLiveOneCurrent) {
    auto first = std::make_unique<Engine>();
    auto second = std::make_unique<Engine>();
    EXPECT_EQ(Engine::Current(), second.get());
    // Ending an engine that is not the current one must leave the current one alone. When the
    // second ends, Current must not fall back to the first, which no longer exists.
    first.reset();
    EXPECT_EQ(Engine::Current(), second.get());
    second.reset();
    EXPECT_EQ(Engine::Current(), nullptr);

    auto outer = std::make_unique<Engine>();
    {
        Engine inner;
        EXPECT_EQ(Engine::Current(), &inner);
    }
    EXPECT_EQ(Engine::Current(), outer.get());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(StaticResetsTest, ResetAllRunsEachRegisteredResetOnce) {
    int first = 0, second = 0, replaced = 0;
    EXPECT_TRUE(StaticResets::Add("test.first", [&] { ++first; }));
    StaticResets::Add("test.second", [&] { ++second; });
    StaticResets::Add("test.second.replaced", [&] { ++replaced; });
    // Adds 10 where the earlier reset adds 1, so the total shows which ran: 10 for the latest
    // only, 1 for the first only, 11 for both.
    StaticResets::Add("test.second.replaced", [&] { replaced += 10; });
    StaticResets::ResetAll();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(replaced, 10) << "a name registered again runs its latest reset only";
    // Registered resets outlive this test; leave nothing that refers to its locals.
    for (const char* name : {"test.first", "test.second", "test.second.replaced"}) {
        StaticResets::Add(name, {});
    }
    // Calling an empty std::function throws, so this pass also checks that names registered with
    // an empty reset are passed over.
    StaticResets::ResetAll();
}

}  // namespace
}  // namespace engine
