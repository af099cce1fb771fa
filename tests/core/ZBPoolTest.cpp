/*
 * Checks object pools that copy a template, hand out instances by slot index and take them back
 * without destroying them, and the manager that finds pools by name. A pool keeps its instances in
 * slots and a list of free indices; Init fills it, GetFreeInstance takes a free slot or grows, and
 * the recycle calls return slots. The manager registers itself in ZBLevelCore::Current(), creates
 * pools on request and recycles them all together. Pools copy the inactive "Spark" object that the
 * fixture creates for each test.
 */
#include "core/ZBPool.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/ZBGeneralPoolManager.h"
#include "core/ZBLevelCore.h"
#include "core/ZBTransformsPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace {

// Has no data or behaviour of its own; it is there so that the generic pool can be tested with a
// component type other than Transform.
class PoolTestProbe : public engine::Script {
    ZB_TYPE(PoolTestProbe, engine::Script)
};

}  // namespace

ZB_REGISTER_COMPONENT(PoolTestProbe);

namespace {

using engine::GameObject;
using engine::Transform;

class ZBPoolTest : public zbtest::EngineFixture {
protected:
    ZBPoolTest() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/core") {}

    void SetUp() override {
        EngineFixture::SetUp();
        spark_ = GameObject::Create("Spark");
        spark_->SetActive(false);
    }

    // A pool of copies of the inactive "Spark", as a caller of GetOrCreate would set it up.
    ZBTransformsPool SparkPool(int startSize) {
        // The pool comes back without instances. Tests call Init themselves, so they can look at
        // the state before and after it.
        ZBTransformsPool pool("Sparks");
        pool.startPoolSize = startSize;
        pool.poolTemplate = spark_->transform();
        return pool;
    }

    // Indices of the handed-out instances, in order.
    static std::vector<int> TakeIndices(ZBTransformsPool& pool, int count) {
        std::vector<int> out;
        for (int i = 0; i < count; ++i) out.push_back(pool.GetPoolIdx(pool.GetFreeInstance()));
        return out;
    }

    GameObject* spark_ = nullptr;
};

TEST_F(ZBPoolTest, InitHandsOutTheHighestSlotFirstThenGrows) {
    ZBTransformsPool pool = SparkPool(3);
    pool.Init(nullptr);
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_EQ(pool.FreeIndices(), (std::vector<int>{0, 1, 2}));

    // Free slots are taken from the end of the list, so {0, 1, 2} is handed out as 2, 1, 0. The
    // fourth request finds the list empty and adds slot 3.
    EXPECT_EQ(TakeIndices(pool, 4), (std::vector<int>{2, 1, 0, 3}));
    EXPECT_EQ(pool.Count(), 4);

    // Init again on a filled pool takes its free instances: nothing new is made.
    pool.RecycleAll();
    pool.Init(nullptr);
    EXPECT_EQ(pool.Count(), 4);
    EXPECT_EQ(pool.FreeIndices(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(ZBPoolTest, ReusedInstanceComesBackAsItWasLeft) {
    ZBTransformsPool pool = SparkPool(1);
    pool.Init(nullptr);
    Transform* first = pool.GetFreeInstance();
    first->gameObject()->SetActive(true);
    // Recycling hides the instance but does not reset its transform. Whoever takes it next gets
    // the old position and has to set its own.
    first->SetPosition({5.0f, 1.0f, 2.0f});
    pool.Recycle(first);
    EXPECT_FALSE(first->gameObject()->activeSelf());

    Transform* again = pool.GetFreeInstance();
    EXPECT_EQ(again, first);
    EXPECT_FALSE(again->gameObject()->activeSelf());  // the caller activates it
    EXPECT_EQ(again->position(), (engine::Vector3{5.0f, 1.0f, 2.0f}));
}

TEST_F(ZBPoolTest, RecyclingTwiceNeverHandsOneInstanceToTwoUsers) {
    ZBTransformsPool pool = SparkPool(2);
    pool.Init(nullptr);
    Transform* a = pool.GetFreeInstance();
    Transform* b = pool.GetFreeInstance();
    pool.Recycle(a);
    pool.RecycleAll();  // a is recycled again by the round start
    // A second entry for a would make this 3, and the two requests below could then both receive
    // a.
    EXPECT_EQ(pool.FreeIndices().size(), 2u);

    Transform* c = pool.GetFreeInstance();
    Transform* d = pool.GetFreeInstance();
    EXPECT_NE(c, d);
    EXPECT_EQ((std::set<Transform*>{c, d}), (std::set<Transform*>{a, b}));
    EXPECT_EQ(pool.Count(), 2);
}

TEST_F(ZBPoolTest, RecycleIfNeededFreesWithoutHiding) {
    ZBTransformsPool pool = SparkPool(2);
    pool.Init(nullptr);
    Transform* inUse = pool.GetFreeInstance();  // slot 1
    inUse->gameObject()->SetActive(true);
    const std::vector<int> before = pool.FreeIndices();

    // Slot 1 was handed out first, so slot 0 is still free here. Freeing it again must not add a
    // second entry to the list.
    pool.RecycleIfNeeded(pool.InstanceAt(0));  // already free: nothing changes
    EXPECT_EQ(pool.FreeIndices(), before);

    // The slot becomes free while its object stays visible. The pool may hand it out again at
    // once, so hiding it is up to the caller.
    pool.RecycleIfNeeded(inUse);
    EXPECT_TRUE(pool.IsIndexFree(1));
    EXPECT_TRUE(inUse->gameObject()->activeSelf());
    EXPECT_EQ(pool.FreeIndices(), (std::vector<int>{0, 1}));
}

TEST_F(ZBPoolTest, ForeignObjectIsOnlyHidden) {
    ZBTransformsPool pool = SparkPool(1);
    pool.Init(nullptr);
    GameObject* stranger = GameObject::Create("Stranger");
    EXPECT_EQ(pool.GetPoolIdx(stranger->transform()), -1);
    EXPECT_EQ(pool.GetPoolIdx(nullptr), -1);

    // An object from elsewhere has index -1. It is deactivated like a pooled one, but no index
    // goes into the free list, so the pool cannot hand it out later.
    pool.Recycle(stranger->transform());
    EXPECT_FALSE(stranger->activeSelf());
    EXPECT_EQ(pool.FreeIndices(), (std::vector<int>{0}));
    pool.RecycleIfNeeded(stranger->transform());
    pool.Recycle(nullptr);
    EXPECT_EQ(pool.FreeIndices(), (std::vector<int>{0}));
}

TEST_F(ZBPoolTest, GrowsOnDemandAndNeverDestroysAnInstance) {
    ZBTransformsPool pool = SparkPool(2);
    pool.Init(nullptr);
    // A Ref turns false once its object is destroyed, which is how the last loop notices a lost
    // instance. Plain pointers could not tell.
    std::vector<engine::Ref<Transform>> seen;
    for (int round = 0; round < 5; ++round) {
        // Each round wants one more than the last; the pool makes only the shortfall.
        for (int i = 0; i < 2 + round; ++i) seen.emplace_back(pool.GetFreeInstance());
        // The round counted r takes 2 + r instances, so the pool grows by one a round and ends at
        // 2 + 4 = 6.
        EXPECT_EQ(pool.Count(), 2 + round);
        pool.RecycleAll();
    }
    const size_t live = engine::Object::LiveCount();
    // Taking and returning one instance a hundred times must reuse a slot, so neither the number
    // of live objects nor the pool size may change.
    for (int i = 0; i < 100; ++i) pool.Recycle(pool.GetFreeInstance());
    EXPECT_EQ(engine::Object::LiveCount(), live);
    EXPECT_EQ(pool.Count(), 6);
    for (const engine::Ref<Transform>& r : seen) EXPECT_TRUE(r) << "a pooled instance was destroyed";
}

TEST_F(ZBPoolTest, EmptyTemplateMakesNothing) {
    ZBTransformsPool pool("Bare");
    pool.startPoolSize = 3;
    engine::LogCapture log;
    pool.Init(nullptr);
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(pool.GetFreeInstance(), nullptr);
    // The capture covers both Init, which wanted three instances, and the later request. Together
    // they give a single warning, not one for each attempt.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);

    // Indices never handed out are not listed as free.
    pool.FreeInstance(0);
    // -1 is what GetPoolIdx returns for an object the pool does not know, so this value can reach
    // FreeInstance and has to be ignored.
    pool.FreeInstance(-1);
    EXPECT_TRUE(pool.FreeIndices().empty());
}

TEST_F(ZBPoolTest, SlotDestroyedElsewhereIsRefilledInPlace) {
    ZBTransformsPool pool = SparkPool(2);
    pool.Init(nullptr);
    // The pool is not told about this. Slot 1 is still listed as free, but its reference now reads
    // as null.
    engine::DestroyImmediate(pool.InstanceAt(1)->gameObject());
    EXPECT_EQ(pool.InstanceAt(1), nullptr);

    Transform* refill = pool.GetFreeInstance();
    ASSERT_NE(refill, nullptr);
    // Slot 1 is next in line, and a new copy is put into it. Keeping the slot leaves the indices
    // of the other instances valid and the count at 2.
    EXPECT_EQ(pool.GetPoolIdx(refill), 1);
    EXPECT_EQ(pool.Count(), 2);
}

TEST_F(ZBPoolTest, GenericPoolOfComponents) {
    PoolTestProbe* tmpl = spark_->AddComponent<PoolTestProbe>();
    ZBPool<PoolTestProbe> pool;
    const auto made = pool.GetInstance(tmpl);
    ASSERT_NE(made.instance, nullptr);
    EXPECT_EQ(made.index, 0);
    // The template must stay untouched as the source for later copies, so the pool hands out a
    // copy on a new object, not the template itself.
    EXPECT_NE(made.instance, tmpl);
    EXPECT_NE(made.instance->gameObject(), spark_);

    pool.FreeInstance(0);
    pool.FreeInstance(0);
    EXPECT_EQ(pool.FreeIndices().size(), 1u);
    EXPECT_EQ(pool.GetInstance(tmpl).instance, made.instance);
    // Slot 0 was just taken again, so the pool would have to grow. Without a template it cannot,
    // and it reports index -1.
    EXPECT_EQ(pool.GetInstance(nullptr).index, -1);  // nothing free, nothing to copy
}

// --- The pool manager ------------------------------------------------------------------------

class ZBGeneralPoolManagerTest : public ZBPoolTest {
protected:
    void TearDown() override {
        ZBPoolTest::TearDown();
        // The level must not keep a pointer to a manager that is gone, so this is checked after
        // the base class has torn down.
        EXPECT_EQ(ZBLevelCore::Current().poolManager, nullptr);
    }
};

TEST_F(ZBGeneralPoolManagerTest, GetOrCreateFindsOrAppendsByName) {
    auto* manager = GameObject::Create("Pools")->AddComponent<ZBGeneralPoolManager>();
    // Adding the component is enough to register the manager with the level; no further call is
    // needed.
    ASSERT_EQ(ZBLevelCore::Current().poolManager, manager);
    EXPECT_EQ(manager->GetPool("ScoreSpell"), nullptr);

    ZBTransformsPool& score = manager->GetOrCreate("ScoreSpell");
    EXPECT_EQ(score.poolName, "ScoreSpell");
    EXPECT_EQ(score.startPoolSize, 0);
    EXPECT_FALSE(score.poolTemplate.IsAssigned());
    // Pools added later leave a pool already handed out in place.
    for (int i = 0; i < 50; ++i) manager->GetOrCreate("Hit" + std::to_string(i));
    // Callers keep the returned reference, so the manager's storage must not move pools when it
    // grows. Fifty additions would expose storage that relocates its elements. With the first pool
    // they make 51.
    EXPECT_EQ(&manager->GetOrCreate("ScoreSpell"), &score);
    EXPECT_EQ(manager->GetPool("ScoreSpell"), &score);
    EXPECT_EQ(manager->GetPool("scorespell"), nullptr);  // ordinal comparison
    EXPECT_EQ(manager->PoolCount(), 51);
}

TEST_F(ZBGeneralPoolManagerTest, AuthoredPoolsStartUnderTheManagerAndRoundStartRecyclesAll) {
    {
        // The inner block ends the capture right after the load, so the count covers only warnings
        // from filling the authored pools.
        engine::LogCapture log;
        ASSERT_TRUE(engine::SceneManager::LoadScene("scenes/Pools").ok);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "pool \"NoTemplate\" has no template"), 1);
    }
    ZBGeneralPoolManager* manager = ZBLevelCore::Current().poolManager;
    ASSERT_NE(manager, nullptr);
    ZBTransformsPool* sparks = manager->GetPool("Sparks");
    ASSERT_NE(sparks, nullptr);
    ASSERT_EQ(sparks->Count(), 3);
    for (const engine::Ref<Transform>& t : sparks->Instances()) {
        EXPECT_EQ(t->parent(), manager->transform());
        EXPECT_EQ(t->gameObject()->name, "Spark");
    }
    EXPECT_EQ(manager->GetPool("NoTemplate")->Count(), 0);

    // A made-on-demand pool is recycled with the authored ones.
    ZBTransformsPool& hits = manager->GetOrCreate("Hits");
    // This pool has a start size of 0, so its four instances are made on request and take slots 0
    // to 3 in order. The authored pool hands out 2, 1, 0 and then grows to 3.
    hits.poolTemplate = sparks->poolTemplate;
    std::vector<Transform*> shown;
    for (ZBTransformsPool* pool : {sparks, &hits})
        for (int i = 0; i < 4; ++i) {
            shown.push_back(pool->GetFreeInstance());
            shown.back()->gameObject()->SetActive(true);
        }
    // Exhausted: the fourth spark is made outside the manager.
    EXPECT_NE(sparks->InstanceAt(3)->parent(), manager->transform());

    manager->RecycleAll();
    for (Transform* t : shown) EXPECT_FALSE(t->gameObject()->activeSelf());
    // After a full recycle the free list is in slot order, whatever order the instances were
    // handed out in.
    EXPECT_EQ(sparks->FreeIndices(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(hits.FreeIndices(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(ZBGeneralPoolManagerTest, ASecondManagerReplacesTheFirst) {
    GameObject* firstObject = GameObject::Create("Pools");
    firstObject->AddComponent<ZBGeneralPoolManager>();
    engine::Ref<GameObject> first = firstObject;

    auto* second = GameObject::Create("Pools2")->AddComponent<ZBGeneralPoolManager>();
    EXPECT_EQ(ZBLevelCore::Current().poolManager, second);
    // The Ref was taken before the second manager existed. It reads false because registering the
    // second one destroyed the whole object of the first, not just its component.
    EXPECT_FALSE(first) << "the first manager's object should be destroyed";
}

}  // namespace
