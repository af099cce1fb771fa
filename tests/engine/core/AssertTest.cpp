/*
 * Checks what happens when a dead or empty handle is dereferenced and what a failed assertion
 * reports. The fixture's recorder collects the failure messages while the test runs on, so a test
 * can provoke several and read them back in order. The death test restores the default handler
 * instead and looks for the same text in the output of a dying child process. Tests that need a
 * failure skip themselves when assertions are off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Probe.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "support/AssertRecorder.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

class AssertTest : public EngineFixture {
protected:
    const std::vector<std::string>& Failures() const { return asserts_.Failures(); }
    int LastLine() const { return asserts_.LastLine(); }
    AssertRecorder asserts_;
};

TEST_F(AssertTest, DeadRefsAssertWithTheirTypeThroughArrowAndStar) {
    if (!engine::kAssertsEnabled) GTEST_SKIP() << "assertions are off in this build";
    engine::GameObject* go = engine::GameObject::Create("Holder");
    // The handle is taken while the component lives and turns stale when its object is destroyed
    // below; `empty` never pointed at anything, which is why the two messages differ.
    engine::Ref<Probe> stale(go->AddComponent<Probe>());
    engine::Ref<engine::GameObject> empty;
    engine::DestroyImmediate(go);

    EXPECT_EQ(stale.Get(), nullptr);  // Get stays the quiet presence test
    EXPECT_FALSE(stale);
    EXPECT_TRUE(Failures().empty());

    // The release fallback after the handler: null, as Get() gives.
    EXPECT_EQ(stale.operator->(), nullptr);
    EXPECT_EQ(empty.operator->(), nullptr);
    ASSERT_EQ(Failures().size(), 2u);
    EXPECT_EQ(Failures()[0], "stale Ref<zbtest::Probe> dereferenced");
    EXPECT_EQ(Failures()[1], "empty Ref<engine::GameObject> dereferenced");
}

TEST_F(AssertTest, LiveRefsDereferenceQuietly) {
    engine::GameObject* go = engine::GameObject::Create("Holder");
    engine::Ref<engine::GameObject> ref(go);
    EXPECT_EQ(ref->name, "Holder");
    // Comparing addresses shows that the star yields the object itself, not a copy.
    EXPECT_EQ(&*ref, go);
    ZB_ASSERT(ref, "a live handle");
    EXPECT_TRUE(Failures().empty());
}

TEST_F(AssertTest, FailedAssertionNamesItsConditionAndPlace) {
    if (!engine::kAssertsEnabled) GTEST_SKIP() << "assertions are off in this build";
    // Must stay directly above the assertion: the + 1 makes it the number of the next line.
    const int line = __LINE__ + 1;
    ZB_ASSERT(1 + 1 == 3, "arithmetic holds");
    ASSERT_EQ(Failures().size(), 1u);
    EXPECT_EQ(Failures()[0], "arithmetic holds [1 + 1 == 3]");
    EXPECT_EQ(LastLine(), line);
}

using AssertDeathTest = AssertTest;

TEST_F(AssertDeathTest, DeadRefsAbortNamingTheType) {
    if (!engine::kAssertsEnabled) GTEST_SKIP() << "assertions are off in this build";
    engine::SetAssertHandler(nullptr);  // the default handler aborts
    // In this style the child runs the test binary anew, so the setup above is repeated there
    // before the dereference.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine::GameObject* go = engine::GameObject::Create("Holder");
    engine::Ref<Probe> stale(go->AddComponent<Probe>());
    engine::DestroyImmediate(go);
    EXPECT_DEATH((void)stale->label.size(), "stale Ref<zbtest::Probe> dereferenced");
    engine::Ref<Probe> empty;
    EXPECT_DEATH((void)(*empty).label.size(), "empty Ref<zbtest::Probe> dereferenced");
}

}  // namespace
}  // namespace zbtest
