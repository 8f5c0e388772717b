/*
 * Checks the two object pools: ObjectPooling, whose copies go back through the static
 * PoolDespawner, and the simpler ObjectPoolingBehaviour. A test builds a pool inside a BuildScope,
 * takes copies with Spawn or GetObject, returns them, and then looks at the stored list, the
 * parent and the active flag. Time passes only through engine_.Step, so delayed despawns and
 * destruction take effect when a test steps. The built counter tells a reused copy from a newly
 * made one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pool/ObjectPooling.h"
#include "core/pool/ObjectPoolingBehaviour.h"
#include "core/pool/PoolDespawner.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::ObjectData;
using game::ObjectPooling;
using game::PoolDespawner;
using game::PoolTemplate;

// A template whose root carries a scale of its own, so reuse can show that the
// template's placement comes back.
PoolTemplate MarkerTemplate(int* built = nullptr) {
    // The builder keeps the pointer, so the counter must outlive the template. Templates passed to
    // Spawn leave it null, since they serve to find the pool by name and the pool's own template
    // does the building.
    return PoolTemplate("Marker", [built](GameObject* parent) {
        GameObject* root = GameObject::Create("Marker", parent);
        root->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
        GameObject::Create("Ring", root);
        if (built)
            ++*built;
        return root;
    });
}

class PoolTest : public ::testing::Test {
protected:
    ObjectPooling* MakePooling(int count, game::PoolInitAction init = game::PoolInitAction::OnCreate,
                               GameObject* parent = nullptr, bool manuel = false) {
        // Holds back the component's start-up until the function returns. AddComponent comes
        // before the fields are filled, so without the scope the pools would be built from an
        // empty _objectDatas.
        engine::Engine::BuildScope scope;
        holder_ = GameObject::Create("Pools");
        auto* pooling = holder_->AddComponent<ObjectPooling>();
        pooling->_initAction = init;
        ObjectData data;
        data.ObjectPrefab = MarkerTemplate(&built_);
        data.Count = count;
        data.Parent = engine::Handle<GameObject>(parent);
        data._manuelSetParent = manuel;
        pooling->_objectDatas.push_back(data);
        return pooling;
    }

    engine::Engine engine_;
    GameObject* holder_ = nullptr;
    int built_ = 0;
};

TEST_F(PoolTest, PreparedCopiesAreHandedOutInCreationOrderThenNewOnes) {
    ObjectPooling* pooling = MakePooling(3);
    ASSERT_EQ(built_, 3);
    // Copied by value, because Spawn takes entries out of the pool's list and the original order
    // is needed for the comparison below.
    const std::vector<GameObject*> prepared = pooling->_objectDatas[0].pooledObjects();
    ASSERT_EQ(prepared.size(), 3u);
    for (GameObject* copy : prepared) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->parent(), holder_);
    }

    std::vector<GameObject*> out;
    for (int i = 0; i < 3; ++i)
        out.push_back(pooling->Spawn(MarkerTemplate()));
    EXPECT_EQ(out, prepared);
    EXPECT_EQ(built_, 3);
    // With the pool empty, Spawn builds a copy instead of failing. The counter reaches 4 although
    // this argument has no counter, which shows that the pool's stored template was used.
    GameObject* fourth = pooling->Spawn(MarkerTemplate());
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(built_, 4);
    EXPECT_TRUE(fourth->activeSelf());
    EXPECT_EQ(fourth->parent(), nullptr);

    // A returned copy is preferred to building, so the counter stays at 4.
    PoolDespawner::Despawn(*out[1]);
    EXPECT_EQ(pooling->Spawn(MarkerTemplate()), out[1]);
    EXPECT_EQ(built_, 4);
}

TEST_F(PoolTest, ReuseRestoresTheTemplatePlacementThenAppliesTheSpawnArguments) {
    ObjectPooling* pooling = MakePooling(1);
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({10.0f, 0.0f, 0.0f});

    GameObject* copy = pooling->Spawn(MarkerTemplate());
    EXPECT_EQ(copy->transform().localScale(), (Vector3{2.0f, 2.0f, 2.0f}));
    // Changes the scale during use. The next Spawn must put back the template's 2, or state from
    // one use would leak into the next.
    copy->transform().SetLocalScale({5.0f, 5.0f, 5.0f});
    PoolDespawner::Despawn(*copy);

    GameObject* again =
        pooling->Spawn(MarkerTemplate(), {1.0f, 2.0f, 3.0f}, engine::Quaternion::identity(), parent);
    ASSERT_EQ(again, copy);
    EXPECT_EQ(again->transform().localScale(), (Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(again->parent(), parent);
    // The position argument is in world space. Under a parent at x = 10 the copy must still end at
    // world x = 1, not at 11.
    const Vector3 world = again->transform().position();
    EXPECT_FLOAT_EQ(world.x, 1.0f);
    EXPECT_FLOAT_EQ(world.y, 2.0f);
    EXPECT_FLOAT_EQ(world.z, 3.0f);
}

TEST_F(PoolTest, StoredCopiesGoUnderTheirParentUnlessTheManualFlagIsSet) {
    GameObject* store = GameObject::Create("Store");
    for (bool manuel : {false, true}) {
        ObjectPooling* pooling = MakePooling(2, game::PoolInitAction::OnCreate, store, manuel);
        // With the flag set, the configured parent is ignored and the copies stay under the object
        // that holds the pool.
        GameObject* expected = manuel ? holder_ : store;
        for (GameObject* copy : pooling->_objectDatas[0].pooledObjects())
            EXPECT_EQ(copy->parent(), expected);
        engine::Destroy(holder_);
        // A zero-length step lets the engine finish the destruction before the next round creates
        // another holder.
        engine_.Step(0.0f);
    }
}

TEST_F(PoolTest, DespawnTwiceStoresOnceAndStopsTweensWithoutCompleting) {
    ObjectPooling* pooling = MakePooling(0);
    GameObject* copy = pooling->Spawn(MarkerTemplate());
    bool completed = false;
    GameObject* ring = copy->GetChild(0);
    // The tween runs on a child, so Despawn has to stop tweens below the root as well. The engine
    // is not stepped in this test, so the tween cannot have ended by itself.
    engine::Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 5.0f)
        .SetTarget(engine::TweenTarget(ring->transform()))
        .OnComplete([&] { completed = true; });

    PoolDespawner::Despawn(*copy);
    // A second entry for the same copy would let two later spawns receive one object, so the
    // repeated call must leave the list at one.
    PoolDespawner::Despawn(*copy);
    EXPECT_FALSE(engine::Tweens::IsTweening(engine::TweenTarget(ring->transform())));
    EXPECT_FALSE(completed);
    EXPECT_EQ(pooling->_objectDatas[0].pooledObjects(), std::vector<GameObject*>{copy});
    EXPECT_EQ(copy->parent(), holder_);
    EXPECT_FALSE(copy->activeSelf());
}

TEST_F(PoolTest, DespawnOfAForeignObjectIsLoggedAndLeftInactiveUnderThePools) {
    // The pool must exist although its copies are not used: its object becomes the parent of the
    // stranger.
    MakePooling(1);
    GameObject* stranger = GameObject::Create("Stranger");
    engine::ScopedLogCapture log;
    PoolDespawner::Despawn(*stranger);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Is Not Pool object. Check it. Stranger"));
    EXPECT_FALSE(stranger->activeSelf());
    EXPECT_EQ(stranger->parent(), holder_);
}

TEST_F(PoolTest, DelayedDespawnCountsRealTimeEvenAtTimeScaleZero) {
    ObjectPooling* pooling = MakePooling(0);
    GameObject* copy = pooling->Spawn(MarkerTemplate());
    engine::Time::SetTimeScale(0.0f);
    PoolDespawner::Despawn(*copy, 2.0f);
    // Nineteen steps of 0.1 reach 1.9 seconds, just short of the delay, and the step of 0.2 passes
    // it at 2.1. Staying clear of exactly 2.0 keeps float rounding out of the result.
    for (int i = 0; i < 19; ++i)
        engine_.Step(0.1f);
    EXPECT_TRUE(copy->activeSelf());
    engine_.Step(0.2f);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(pooling->_objectDatas[0].pooledObjects(), std::vector<GameObject*>{copy});
}

TEST_F(PoolTest, DelayedDespawnSurvivesAnInactivePoolObjectButNotTheNextHandOut) {
    ObjectPooling* pooling = MakePooling(0);
    GameObject* copy = pooling->Spawn(MarkerTemplate());
    PoolDespawner::Despawn(*copy, 1.0f);
    // The countdown must not depend on the pool's object being active. Twelve steps give 1.2
    // seconds against a delay of 1.
    holder_->SetActive(false);
    for (int i = 0; i < 12; ++i)
        engine_.Step(0.1f);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(pooling->_objectDatas[0].pooledObjects(), std::vector<GameObject*>{copy});

    // A despawn asked for one use of the copy does not end its next use.
    holder_->SetActive(true);
    ASSERT_EQ(pooling->Spawn(MarkerTemplate()), copy);
    // The delayed request is still pending when the copy is returned at once and handed out again.
    // When its second runs out, it must recognise that the copy is in a later use and leave it
    // active.
    PoolDespawner::Despawn(*copy, 1.0f);
    PoolDespawner::Despawn(*copy);
    ASSERT_EQ(pooling->Spawn(MarkerTemplate()), copy);
    for (int i = 0; i < 12; ++i)
        engine_.Step(0.1f);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_TRUE(pooling->_objectDatas[0].pooledObjects().empty());
}

TEST_F(PoolTest, DelayedDespawnOfAnObjectDestroyedMeanwhileDoesNothing) {
    ObjectPooling* pooling = MakePooling(0);
    GameObject* copy = pooling->Spawn(MarkerTemplate());
    PoolDespawner::Despawn(*copy, 1.0f);
    // The pending request outlives its object, so it must notice this when it falls due, store
    // nothing and log nothing.
    engine::Destroy(copy);
    engine::ScopedLogCapture log;
    for (int i = 0; i < 12; ++i)
        engine_.Step(0.1f);
    EXPECT_TRUE(pooling->_objectDatas[0].pooledObjects().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PoolTest, DestroyedCopiesAreNeverHandedOutAndLeaveTheOriginTable) {
    ObjectPooling* pooling = MakePooling(2);
    const auto prepared = pooling->_objectDatas[0].pooledObjects();
    // Destroys a copy while it is stored. Spawn must skip it and go on to the second one.
    engine::Destroy(prepared[0]);
    engine_.Step(0.0f);
    EXPECT_EQ(pooling->Spawn(MarkerTemplate()), prepared[1]);

    std::vector<GameObject*> handedOut;
    for (int i = 0; i < 5; ++i)
        handedOut.push_back(pooling->Spawn(MarkerTemplate()));
    // Six copies are out: the prepared one and five built on demand. Each has an entry in the
    // origin table, which destruction must remove, as the final count of zero checks.
    EXPECT_GE(ObjectPooling::UnPooledCount(), 6u);
    for (GameObject* copy : handedOut) {
        EXPECT_TRUE(ObjectPooling::IsUnPooled(*copy));
        engine::Destroy(copy);
    }
    engine::Destroy(prepared[1]);
    engine_.Step(0.0f);
    EXPECT_EQ(ObjectPooling::UnPooledCount(), 0u);
}

TEST_F(PoolTest, UnknownTemplateAndUnbuiltPoolsAnswerNothing) {
    struct Case {
        game::PoolInitAction init;
        const char* templateName;
    };
    // The first case has built pools but no matching name; the second has the right name but, in
    // Manuel mode, no pools built. Both must give null and log the name that was asked for.
    for (Case c :
         {Case{game::PoolInitAction::OnCreate, "Other"}, Case{game::PoolInitAction::Manuel, "Marker"}}) {
        ObjectPooling* pooling = MakePooling(1, c.init);
        engine::ScopedLogCapture log;
        PoolTemplate tpl = MarkerTemplate();
        tpl.name = c.templateName;
        EXPECT_EQ(pooling->Spawn(tpl), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 std::string("prefab is haven't in objects data [") + c.templateName + "]"));
        engine::Destroy(holder_);
        engine_.Step(0.0f);
    }
}

TEST_F(PoolTest, FirstFrameModeBuildsBeforeTheFirstUpdate) {
    ObjectPooling* pooling = MakePooling(2, game::PoolInitAction::OnFirstFrame);
    EXPECT_FALSE(pooling->poolsBuilt());
    // Even a step of zero length counts as the first frame, so the pools are ready after it.
    engine_.Step(0.0f);
    EXPECT_TRUE(pooling->poolsBuilt());
    EXPECT_EQ(built_, 2);
}

TEST(PoolTemplate, RegisteredTemplatesBuildThroughTheEngineRegistry) {
    engine::Engine eng;
    engine::Templates::Register("DeathIcon", [](GameObject& root) { GameObject::Create("Skull", &root); });
    GameObject* parent = GameObject::Create("Map");
    // The registered function only fills a root it is given. Creating that root and placing it
    // under the parent is the work of build.
    const PoolTemplate tpl = PoolTemplate::Registered("DeathIcon");
    GameObject* copy = tpl.build(parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_NE(copy->Find("Skull"), nullptr);
    engine::Templates::Unregister("DeathIcon");
}

TEST(ObjectPoolingBehaviour, MakesACopyWhenAllAreOut) {
    engine::Engine eng;
    game::ObjectPoolingBehaviour* pool = nullptr;
    int built = 0;
    {
        engine::Engine::BuildScope scope;
        GameObject* holder = GameObject::Create("Icons");
        pool = holder->AddComponent<game::ObjectPoolingBehaviour>();
        pool->_prefab = MarkerTemplate(&built);
        pool->InitializeCount = 2;
    }
    EXPECT_EQ(pool->InstantiateCount, 2);
    GameObject* a = pool->GetObject();
    GameObject* b = pool->GetObject();
    // Both prepared copies are out, so this call builds a third. InstantiateCount covers all
    // copies made, not those free, and therefore goes to 3.
    GameObject* c = pool->GetObject();
    EXPECT_EQ(pool->InstantiateCount, 3);
    for (GameObject* o : {a, b, c}) {
        EXPECT_TRUE(o->activeSelf());
        // Copies in use stay under the pool's own object here, whereas ObjectPooling's Spawn
        // without a parent leaves them at the top level.
        EXPECT_EQ(o->parent(), &pool->gameObject());
    }
    pool->ReturnPool(*b);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(pool->GetObject(), b);
    EXPECT_EQ(built, 3);
}

}  // namespace
