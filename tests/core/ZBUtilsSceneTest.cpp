/*
 * Checks the scene-facing helpers of ZBUtils and the label writers of ZBTime against small
 * hierarchies built by hand. Component searches read a cached list of roots, so a test builds its
 * objects, refreshes that list and then searches; an optional index of the same roots must give
 * equal answers until the hierarchy changes. The base fixture's teardown empties the cached roots,
 * the resource cache and the scenes, so tests may leave their objects behind. A derived fixture
 * runs the application around each test, because GetInstance refuses to work without a running
 * game, and resets the Awake counter that shows how many managers came to life.
 */
#include "core/ZBUtils.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/ZBSceneIndex.h"
#include "core/ZBTime.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::SceneManager;

struct Target : engine::Behaviour {};
// Derives from Target, so a search for Target has to match by base type, while a search for
// SubTarget must leave plain Targets out.
struct SubTarget : Target {};
// Unrelated to Target, so an object that carries only this gives TryGetComponent a starting point
// that does not itself satisfy a search for Target.
struct Holder : engine::Behaviour {};

class CoreTestManager : public engine::Script {
    ZB_TYPE(CoreTestManager, engine::Script)

public:
    // Static, so the count outlives a destroyed instance and can be read without one. It also
    // carries over between tests, hence the reset in the instance fixture's SetUp.
    static inline int awakeCount = 0;

protected:
    void Awake() override { ++awakeCount; }
};

}  // namespace

ZB_REGISTER_COMPONENT(CoreTestManager);

namespace {

class ZBUtilsSceneTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The cached roots go before the scenes are reset, so no entry is left referring to an
        // object of the finished test.
        ZBUtils::SceneObjects().clear();
        engine::Resources::ClearCache();
        SceneManager::Reset();
    }
};

GameObject* WithTarget(const char* name, engine::Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<Target>();
    return go;
}

// Keeps order and duplicates, so comparing the names also checks the order in which the search
// found the components.
std::vector<std::string> OwnerNames(const std::vector<Target*>& found) {
    std::vector<std::string> names;
    for (const Target* t : found) names.push_back(t->gameObject()->name);
    return names;
}

// Walked each time, or read from one walk of the scene (a ZBSceneIndex), the answers are the
// same lists in the same order; two concrete kinds of Target interleave in scene order.
TEST_F(ZBUtilsSceneTest, FindAllComponentsSkipsAnInactiveRootThatCarriesTheComponent) {
    WithTarget("ActiveRoot");
    // An inactive root that itself carries the component is left out even when inactive objects
    // are asked for; only the whole-scene search lists it.
    WithTarget("InactiveRootWithTarget")->SetActive(false);
    GameObject* inactiveRoot = GameObject::Create("InactiveRoot");
    // This root is inactive too but carries no Target, so its child is still found when inactive
    // objects are included. The child's own flag stays on; it is the parent that hides it from the
    // active-only search.
    GameObject::Create("UnderInactiveRoot", inactiveRoot->transform())->AddComponent<SubTarget>();
    inactiveRoot->SetActive(false);
    GameObject* activeRoot = GameObject::Create("ActiveParent");
    WithTarget("InactiveChild", activeRoot->transform())->SetActive(false);
    GameObject::Create("ActiveChild", activeRoot->transform())->AddComponent<SubTarget>();
    WithTarget("LastChild", activeRoot->transform());

    // Has to follow the creation of the roots: the searches go through the cached list, and a root
    // made later would be missed.
    ZBUtils::RefreshRootObjects();
    for (const bool indexed : {false, true}) {
        SCOPED_TRACE(indexed ? "one walk" : "a walk each");
        std::optional<ZBSceneIndex::Scope> walk;
        // Held in an optional declared outside the condition, so the index stays in force for the
        // searches below and ends with this pass of the loop.
        if (indexed) walk.emplace(ZBUtils::SceneObjects());
        EXPECT_EQ(OwnerNames(ZBUtils::FindAllComponents<Target>(false)),
                  (std::vector<std::string>{"ActiveRoot", "ActiveChild", "LastChild"}));
        EXPECT_EQ(OwnerNames(ZBUtils::FindAllComponents<Target>(true)),
                  (std::vector<std::string>{"ActiveRoot", "UnderInactiveRoot", "InactiveChild", "ActiveChild",
                                            "LastChild"}));
        // The whole scene, read afresh, counts every one.
        EXPECT_EQ(OwnerNames(ZBUtils::FindAllComponentsInScene<Target>()),
                  (std::vector<std::string>{"ActiveRoot", "InactiveRootWithTarget", "UnderInactiveRoot",
                                            "InactiveChild", "ActiveChild", "LastChild"}));
        // The two are UnderInactiveRoot and ActiveChild; the plain Targets do not count as
        // SubTarget.
        EXPECT_EQ(ZBUtils::FindAllComponents<SubTarget>(true).size(), 2u);
    }
}

TEST_F(ZBUtilsSceneTest, ASceneIndexIsNotReadOnceTheHierarchyChanged) {
    GameObject* parent = GameObject::Create("Parent");
    WithTarget("First", parent->transform());
    ZBUtils::RefreshRootObjects();
    const ZBSceneIndex::Scope walk(ZBUtils::SceneObjects());
    // Confirms that the index is usable while nothing has changed, otherwise the null result
    // further down would prove nothing.
    ASSERT_NE(ZBUtils::FreshSceneIndex(), nullptr);

    // Adding a child makes the index stale although its scope is still alive. The search must then
    // walk the cached roots again, or "Second" would be missing.
    WithTarget("Second", parent->transform());
    EXPECT_EQ(ZBUtils::FreshSceneIndex(), nullptr);
    EXPECT_EQ(OwnerNames(ZBUtils::FindAllComponents<Target>(true)), (std::vector<std::string>{"First", "Second"}));
    // Child 0 is "First". Switching it off must show at once in the active-only search, leaving
    // "Second".
    parent->transform()->GetChild(0)->gameObject()->SetActive(false);
    EXPECT_EQ(OwnerNames(ZBUtils::FindAllComponents<Target>(false)), (std::vector<std::string>{"Second"}));
    // A root added since the walk is in the scene but not in the walk.
    WithTarget("NewRoot");
    // Counts "First", which is inactive by now, "Second" and "NewRoot".
    EXPECT_EQ(ZBUtils::FindAllComponentsInScene<Target>().size(), 3u);
}

TEST_F(ZBUtilsSceneTest, FindAllComponentsSearchesOnlyTheCachedRoots) {
    ZBUtils::RefreshRootObjects();
    // Created after the refresh, so it is not among the cached roots and stays unseen, though
    // active, until the next refresh.
    WithTarget("AddedAfterRefresh");
    EXPECT_TRUE(ZBUtils::FindAllComponents<Target>(true).empty());
    ZBUtils::RefreshRootObjects();
    EXPECT_EQ(ZBUtils::FindAllComponents<Target>(true).size(), 1u);
}

TEST_F(ZBUtilsSceneTest, TryGetComponentLooksAtSelfThenDirectChildrenThenParent) {
    GameObject* grandparent = WithTarget("Grandparent");
    GameObject* parent = GameObject::Create("Parent", grandparent->transform());
    GameObject* self = GameObject::Create("Self", parent->transform());
    Holder* holder = self->AddComponent<Holder>();
    GameObject::Create("FirstChild", self->transform());
    GameObject* second = WithTarget("SecondChild", self->transform());
    // Sits under the first child, so a depth-first search would meet this Target before the one on
    // SecondChild. Looking only at direct children has to pass it by.
    GameObject* grandchild = GameObject::Create("Grandchild", self->transform()->GetChild(0));
    grandchild->AddComponent<Target>();

    Target* found = nullptr;
    // With neither flag set only the holder's own object is searched. The third argument adds the
    // direct children, the fourth the parent.
    EXPECT_FALSE(ZBUtils::TryGetComponent(*holder, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(ZBUtils::TryGetComponent(*holder, found, true));
    EXPECT_EQ(found, second->GetComponent<Target>());  // not the grandchild under the first child
    // The parent has none and the grandparent is out of reach.
    EXPECT_FALSE(ZBUtils::TryGetComponent(*holder, found, false, true));
    // The pointer still held SecondChild's Target from the call before, so null here shows that a
    // failed search overwrites its output instead of leaving the old value.
    EXPECT_EQ(found, nullptr);

    parent->AddComponent<Target>();
    EXPECT_TRUE(ZBUtils::TryGetComponent(*holder, found, false, true));
    EXPECT_EQ(found, parent->GetComponent<Target>());
    Holder* own = nullptr;
    EXPECT_TRUE(ZBUtils::TryGetComponent(*holder, own));
    EXPECT_EQ(own, holder);
}

// The interface's shared writers: a fill bar moves only its upper anchor's x, a label gets the
// remaining-time texts; a missing bar or label is skipped.
TEST_F(ZBUtilsSceneTest, FillBarAndTimeLabelWritersTouchOnlyWhatTheyWrite) {
    auto* bar = GameObject::Create("Bar")->AddComponent<engine::ui::RectTransform>();
    // The two components differ from each other and from the new value, so a write to y would
    // show.
    bar->anchorMax = engine::Vector2(0.2f, 0.7f);
    ZBUtils::SetRightAnchor(bar, 0.65f);
    EXPECT_FLOAT_EQ(bar->anchorMax.x, 0.65f);
    EXPECT_FLOAT_EQ(bar->anchorMax.y, 0.7f);
    // Passes if it returns without touching the missing bar.
    ZBUtils::SetRightAnchor(nullptr, 1.0f);

    ZBTime::SetFormatTexts({"D{0}", "H{0}:{1}:{2}:{3}", "M{2}:{3}", "S{3}", "[{0}]"});
    auto* label = GameObject::Create("Label")->AddComponent<engine::ui::Text>();
    // 3661 seconds are 1 hour, 1 minute and 1 second with no whole day, so the hours text is
    // picked and its {0} becomes 0.
    ZBTime::SetTextTimeRemaining(label, 3661);
    EXPECT_EQ(label->GetText(), "H0:1:1:1");
    // The two whole minutes drop out of 125.26, and the remaining 5.26 is shown with one decimal
    // as 5.3.
    ZBTime::SetTextTimeRemainingOnlySeconds(label, 125.26f);
    EXPECT_EQ(label->GetText(), "[5.3]");
    ZBTime::SetTextTimeRemaining(nullptr, 5);
    ZBTime::SetTextTimeRemainingOnlySeconds(nullptr, 5.0f);
    // The format texts are shared state that the fixture's teardown does not clear, so they are
    // dropped here before another test can read them.
    ZBTime::ForgetFormatTexts();
}

TEST_F(ZBUtilsSceneTest, HierarchyHelpers) {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", root->transform());
    GameObject* leaf = GameObject::Create("Leaf", mid->transform());
    GameObject* off = GameObject::Create("Off", root->transform());
    off->SetActive(false);
    EXPECT_EQ(ZBUtils::GetObjectPath(leaf), "Root/Mid/Leaf");
    EXPECT_EQ(ZBUtils::GetObjectPath(root), "Root");

    ZBUtils::SetEditorFlagStatic(root, true, true);
    EXPECT_TRUE(root->isStatic);
    EXPECT_TRUE(leaf->isStatic);
    EXPECT_FALSE(off->isStatic);  // only active descendants
    // The last argument is false, so the flag is cleared on the root alone and Mid keeps the value
    // set by the call before.
    ZBUtils::SetEditorFlagStatic(root, false, false);
    EXPECT_FALSE(root->isStatic);
    EXPECT_TRUE(mid->isStatic);

    // Outside a frame the deferred destroy is immediate, which must not upset the loop.
    for (int i = 0; i < 3; ++i) GameObject::Create("Extra", mid->transform());
    // Mid has four children here, Leaf and the three extras, and the list shrinks while they are
    // removed. Leaf is destroyed with them, so its pointer must not be used from here on.
    ZBUtils::RemoveChildren(mid->transform());
    EXPECT_EQ(mid->transform()->childCount(), 0);
    // The children left are Mid and the inactive Off, and both have to go.
    ZBUtils::DestroyImmediateChildren(root->transform(), false);
    EXPECT_EQ(root->transform()->childCount(), 0);

    EXPECT_FALSE(ZBUtils::IsEditingTemplate(root));  // the active scene is not named "Root"
    EXPECT_FALSE(ZBUtils::IsEditingTemplate(nullptr));
}

// GetInstance needs a running game, a template store and a scene change to survive.
class ZBUtilsInstanceTest : public ZBUtilsSceneTest {
protected:
    void SetUp() override {
        // Read before Begin, which is given the fixtures folder as data root, so that TearDown can
        // put the old one back.
        previousRoot_ = engine::Resources::DataRoot();
        CoreTestManager::awakeCount = 0;
        engine::ApplicationSettings settings;
        settings.dataRoot = std::string(ZB_FIXTURES_DIR) + "/core";
        std::string error;
        // A failed assertion here skips the test body, but GoogleTest still runs TearDown.
        ASSERT_TRUE(engine::Application::Begin(settings, error)) << error;
    }
    void TearDown() override {
        // The application ends while its scenes still exist; the base teardown then resets them.
        engine::Application::End();
        ZBUtilsSceneTest::TearDown();
        engine::Resources::SetDataRoot(previousRoot_);
    }
    std::string previousRoot_;
};

TEST_F(ZBUtilsInstanceTest, GetInstanceMakesOneInstanceThatSurvivesASceneLoad) {
    engine::Ref<CoreTestManager> cache;
    CoreTestManager* first = ZBUtils::GetInstance(cache, "Managers/CoreTestManager");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ZBUtils::GetInstance(cache, "Managers/CoreTestManager"), first);
    // The second call was answered from the cache, so no further manager woke up.
    EXPECT_EQ(CoreTestManager::awakeCount, 1);
    // Living in the persistent scene is what lets the manager outlast the LoadScene below.
    EXPECT_EQ(first->gameObject()->scene(), &SceneManager::PersistentScene());

    ASSERT_TRUE(SceneManager::LoadScene("scenes/Other").ok);
    EXPECT_EQ(SceneManager::ActiveScene().name(), "Other");
    EXPECT_EQ(cache.Get(), first);
    EXPECT_EQ(ZBUtils::GetInstance(cache, "Managers/CoreTestManager"), first);
    EXPECT_EQ(CoreTestManager::awakeCount, 1);

    // A destroyed singleton reads as gone and is made again, not dereferenced.
    engine::DestroyImmediate(first->gameObject());
    CoreTestManager* again = ZBUtils::GetInstance(cache, "Managers/CoreTestManager");
    ASSERT_NE(again, nullptr);
    // The counter proves that a new instance was made; comparing pointers would not, since a new
    // object may be given the old address.
    EXPECT_EQ(CoreTestManager::awakeCount, 2);
}

TEST_F(ZBUtilsInstanceTest, GetInstanceLogsAMissingTemplateOrComponent) {
    LogCapture log;
    engine::Ref<CoreTestManager> cache;
    EXPECT_EQ(ZBUtils::GetInstance(cache, "Managers/Nothing"), nullptr);
    EXPECT_TRUE(log.Contains("Trying to load CoreTestManager 'Managers/Nothing' but couldn't find it"));
    // Here it is the component that is lacking, and the result is the same as for a missing
    // template: null and one error with the same wording.
    EXPECT_EQ(ZBUtils::GetInstance(cache, "Managers/WithoutManager"), nullptr);
    EXPECT_TRUE(log.Contains("Trying to load CoreTestManager 'Managers/WithoutManager' but couldn't find it"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(ZBUtilsInstanceTest, GetInstanceRefusesWhenTheGameIsNotRunning) {
    // TearDown calls End again after this, so End has to accept being called twice.
    engine::Application::End();
    LogCapture log;
    engine::Ref<CoreTestManager> cache;
    EXPECT_EQ(ZBUtils::GetInstance(cache, "Managers/CoreTestManager"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Trying to get component instance, but the game is not running"), 1);
    // The refusal comes before any manager is brought to life.
    EXPECT_EQ(CoreTestManager::awakeCount, 0);
}

}  // namespace
