/*
 * Checks that a live list of components, kept up to date as the scene changes, equals what a fresh
 * search of the live scenes finds, order included. One test applies a fixed script of changes and
 * another a long random run, and both compare the two label sequences after each change. The
 * remaining tests run whole frames and check that scripts start and update in that same order when
 * they are added, moved, enabled or destroyed on the way. The list and the update record are
 * static and outlive a test, so SetUp clears the record.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Probe.h"
#include "engine/core/LiveList.h"
#include "engine/serialize/SceneLoader.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

using engine::GameObject;
using engine::SceneManager;

// One list for the whole run, as the engine's own are: it must stay right across every test.
const engine::LiveListOf<Probe>& Listed() {
    // Never deleted, so it outlives the fixtures, and created once, so it takes up just one of the
    // limited number of lists.
    static const auto* list = new engine::LiveListOf<Probe>();
    return *list;
}

// Reads the list by index, so the labels come out in the list's own order.
std::vector<std::string> ListedLabels() {
    std::vector<std::string> out;
    for (size_t i = 0; i < Listed().size(); ++i) out.push_back(Listed()[i]->label);
    return out;
}

// The reference answer: it searches the scenes again on each call and keeps nothing between calls.
std::vector<std::string> WalkedLabels() {
    std::vector<Probe*> found;
    SceneManager::FindObjectsOfType(found);
    std::vector<std::string> out;
    for (const Probe* p : found) out.push_back(p->label);
    return out;
}

// Calls a hook from Update, and records the updates of every such script in order.
class Stepper : public engine::Script {
    ZB_TYPE(Stepper, engine::Script)
public:
    std::function<void()> onStart, onUpdate;
    // Shared by all Steppers, so one sequence shows the order between objects. A test clears it
    // before the frame it wants to look at.
    static std::vector<std::string>& Updates() {
        static std::vector<std::string> updates;
        return updates;
    }

protected:
    void Start() override {
        if (onStart) onStart();
    }
    void Update() override {
        Updates().push_back(gameObject()->name);
        if (onUpdate) onUpdate();
    }
};

// Only a Start and a LateUpdate: the frame stops asking for its Update after the first.
class LateOnly : public engine::Script {
    ZB_TYPE(LateOnly, engine::Script)
public:
    int starts = 0, lateUpdates = 0;

protected:
    void Start() override { ++starts; }
    void LateUpdate() override { ++lateUpdates; }
};

class LiveListTest : public EngineFixture {
protected:
    // Asking for the list here creates it before the first of these tests makes an object, so it
    // has to follow the changes instead of starting from a finished scene.
    void SetUp() override {
        EngineFixture::SetUp();
        (void)Listed();
        Stepper::Updates().clear();
    }

public:  // the steps' lambdas take the fixture
    // The name doubles as the Probe's label, so the label sequences compared below show which
    // object is where. A null parent makes a root.
    GameObject* Make(const char* name, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
        Label(go, name);
        return go;
    }
    Probe* Label(GameObject* go, const std::string& label) {
        auto* p = go->AddComponent<Probe>();
        p->label = label;
        return p;
    }
    // Looks in the active scene first and then in the persistent one, because B changes scenes
    // halfway through the steps. Gives what the second search gives if the first finds nothing.
    GameObject* Find(const char* path) {
        if (GameObject* go = SceneManager::ActiveScene().Find(path)) return go;
        return SceneManager::PersistentScene().Find(path);
    }
    // One frame by hand. Destroys asked for during the updates wait for the queue, which runs
    // after the in-frame mark is cleared, and a pending scene load is applied last.
    void Frame() {
        engine::Lifecycle::SetInFrame(true);
        engine::Lifecycle::RunStartsAndUpdates();
        engine::Lifecycle::RunLateUpdates();
        engine::Lifecycle::SetInFrame(false);
        engine::Lifecycle::ProcessDestroyQueue();
        SceneManager::ApplyPendingLoad();
    }
};

// After each change the list holds what a walk of the live scenes finds, in the same order.
TEST_F(LiveListTest, FollowsEveryChangeInWalkOrder) {
    // `what` appears in the failure message, so a mismatch names the change that caused it.
    struct Step {
        const char* what;
        std::function<void(LiveListTest&)> apply;
    };
    // The steps build on each other and cannot be reordered: "A/A3/A2", for example, exists only
    // after A3 was made under A and A2 was first moved to the root and then under A3.
    const std::vector<Step> steps = {
        {"roots and children",
         [](LiveListTest& t) {
             GameObject* a = t.Make("A");
             t.Make("A1", a);
             t.Make("A2", a);
             t.Make("B1", t.Make("B"));
         }},
        {"a component added after the children comes before them", [](LiveListTest& t) { t.Label(t.Find("A"), "A+"); }},
        {"a parent deactivated", [](LiveListTest& t) { t.Find("A")->SetActive(false); }},
        {"a child activated under an inactive parent",
         [](LiveListTest& t) {
             // A itself is inactive here, so switching A1 off and on changes its own flag but must
             // not bring it into the list.
             t.Find("A/A1")->SetActive(false);
             t.Find("A/A1")->SetActive(true);
         }},
        {"a component added to an inactive object", [](LiveListTest& t) { t.Label(t.Find("A/A2"), "A2+"); }},
        {"an object created under an inactive parent", [](LiveListTest& t) { t.Make("A3", t.Find("A")); }},
        {"the parent activated again", [](LiveListTest& t) { t.Find("A")->SetActive(true); }},
        {"re-parented, active to active",
         [](LiveListTest& t) { t.Find("B/B1")->transform()->SetParent(t.Find("A/A1")->transform()); }},
        {"re-parented to the root", [](LiveListTest& t) { t.Find("A/A2")->transform()->SetParent(nullptr); }},
        {"re-parented under an inactive object",
         [](LiveListTest& t) {
             // A3 is switched off while its parent A stays active, so A2 leaves the list because
             // of the new parent alone.
             t.Find("A/A3")->SetActive(false);
             t.Find("A2")->transform()->SetParent(t.Find("A/A3")->transform());
         }},
        {"re-parented from an inactive object to an active one",
         [](LiveListTest& t) { t.Find("A/A3/A2")->transform()->SetParent(t.Find("B")->transform()); }},
        {"kept across loads", [](LiveListTest& t) { SceneManager::DontDestroyOnLoad(t.Find("B")); }},
        {"a component removed", [](LiveListTest& t) { engine::DestroyImmediate(t.Find("A")->GetComponent<Probe>()); }},
        {"an object destroyed", [](LiveListTest& t) { engine::DestroyImmediate(t.Find("A/A1")); }},
        {"an inactive object destroyed", [](LiveListTest& t) { engine::DestroyImmediate(t.Find("A/A3")); }},
        {"a copy placed",
         [](LiveListTest& t) {
             // The second copy takes B together with the copy of A just placed under it, so labels
             // repeat from here on and only their sequence tells whether the list is right.
             engine::Instantiate(*t.Find("A"), t.Find("B")->transform(), true);
             engine::Instantiate(*t.Find("B"), nullptr, true);
         }},
        {"a scene loaded over the active one",
         [](LiveListTest& t) {
             // No frame is running, so the load happens at once: the old active scene goes, B
             // stays in the persistent one, and E joins the newly loaded objects.
             ASSERT_TRUE(SceneManager::LoadScene("scenes/Order").ok);
             t.Make("E");
         }},
        {"a persistent object moved into the active scene",
         [](LiveListTest& t) { t.Find("B")->transform()->SetParent(t.Find("D")->transform()); }},
        {"destroyed at the end of a frame",
         [](LiveListTest& t) {
             // Inside a frame Destroy only queues the object. The queue is emptied before the step
             // ends, so the comparison sees the object gone.
             engine::Lifecycle::SetInFrame(true);
             engine::Destroy(t.Find("A"));
             engine::Lifecycle::SetInFrame(false);
             engine::Lifecycle::ProcessDestroyQueue();
         }},
    };
    for (const Step& step : steps) {
        step.apply(*this);
        EXPECT_EQ(ListedLabels(), WalkedLabels()) << "after: " << step.what;
    }
    // Two empty sequences would also be equal, so this makes sure the steps left something to
    // compare.
    EXPECT_FALSE(WalkedLabels().empty());
    SceneManager::Reset();
    EXPECT_TRUE(ListedLabels().empty());
}

// Random changes of every kind, in both live scenes, checked against the walk after each.
TEST_F(LiveListTest, MatchesTheWalkAfterRandomChanges) {
    // The fixed seed repeats the same run of changes, so a failure at change i can be reproduced.
    std::mt19937 random(12345);
    // Handles rather than raw pointers: entries are not removed when their object is destroyed,
    // they just read as null.
    std::vector<engine::Ref<GameObject>> objects;
    // Draws up to eight times for an object that still lives. The result is null when there are no
    // entries yet or all eight draws hit dead ones, so the cases below check it.
    auto pick = [&]() -> GameObject* {
        for (int tries = 0; tries < 8 && !objects.empty(); ++tries)
            if (GameObject* go = objects[random() % objects.size()].Get()) return go;
        return nullptr;
    };
    // Counts up on each turn, whether or not the label is used, so two changes never hand out the
    // same new label; copies still repeat their source's.
    int made = 0;
    for (int i = 0; i < 400; ++i) {
        GameObject* go = pick();
        GameObject* other = pick();
        const std::string label = std::to_string(made++);
        switch (random() % 8) {
            // Two of the eight outcomes create objects, which keeps the scene growing against the
            // destroys. A third of them are meant as roots; the rest go under `go`, or become
            // roots too when it is null.
            case 0:
            case 1:
                objects.emplace_back(Make(label.c_str(), random() % 3 == 0 ? nullptr : go));
                break;
            case 2:
                if (go) Label(go, label);
                break;
            case 3:
                if (go) go->SetActive(!go->activeSelf());
                break;
            case 4:
                // An object is never made its own parent. With another object at hand, one draw in
                // four still moves it to the root, as does having no other object.
                if (go && go != other) go->transform()->SetParent(other && random() % 4 ? other->transform() : nullptr);
                break;
            case 5:
                // Tried on roots only; an object with a parent is left where it is.
                if (go && !go->parentObject()) SceneManager::DontDestroyOnLoad(go);
                break;
            case 6:
                // With a live object, half of the draws go for its Probe and a third of the other
                // half, one in six overall, destroy the whole object.
                if (go && random() % 2)
                    engine::DestroyImmediate(go->GetComponent<Probe>());
                else if (go && random() % 3 == 0)
                    engine::DestroyImmediate(go);
                break;
            case 7:
                if (go && random() % 4 == 0)
                    objects.emplace_back(engine::Instantiate(*go, other ? other->transform() : nullptr));
                break;
        }
        // Stops at the first difference, since the changes after it would only repeat the
        // mismatch.
        ASSERT_EQ(ListedLabels(), WalkedLabels()) << "after change " << i;
    }
    // Shows that the run did reach the persistent scene and ended with a list long enough for its
    // order to mean something.
    EXPECT_GT(SceneManager::PersistentScene().roots().size(), 3u);
    EXPECT_GT(ListedLabels().size(), 20u);
}

// Scripts run in the order the walk gives; changes made by an Update show the next frame,
// except that a destroyed or deactivated script is skipped at once.
TEST_F(LiveListTest, ScriptsAddedMovedOrDestroyedDuringUpdateKeepTheWalkOrder) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    GameObject* d = GameObject::Create("D");
    for (GameObject* go : {a, b, c, d}) go->AddComponent<Stepper>();
    engine::Ref<GameObject> dRef(d);
    bool changed = false;
    a->GetComponent<Stepper>()->onUpdate = [&] {
        // exchange returns the old value, so the body runs in the first Update alone and later
        // frames leave the scene as it is.
        if (std::exchange(changed, true)) return;
        engine::DestroyImmediate(dRef.Get());                                 // skipped this frame
        GameObject::Create("Late", a->transform())->AddComponent<Stepper>();  // waits a frame
        b->transform()->SetParent(c->transform());                            // runs after C next frame
    };
    Frame();
    // D was destroyed before its turn and is missing, Late is not called yet, and B keeps its
    // place ahead of C although it is already C's child.
    EXPECT_EQ(Stepper::Updates(), (std::vector<std::string>{"A", "B", "C"}));
    Stepper::Updates().clear();
    Frame();
    // The new walk order: Late follows its parent A, and B now follows its parent C.
    EXPECT_EQ(Stepper::Updates(), (std::vector<std::string>{"A", "Late", "C", "B"}));

    // A script added by another's Start, even ahead of it, waits for the next frame too.
    Stepper::Updates().clear();
    GameObject* e = GameObject::Create("E");
    // Early becomes A's last child, after Late but ahead of E in the walk. Its place has already
    // been passed when E starts.
    e->AddComponent<Stepper>()->onStart = [&] { GameObject::Create("Early", a->transform())->AddComponent<Stepper>(); };
    // B is C's child by now, so switching C off silences both.
    c->SetActive(false);
    Frame();
    EXPECT_EQ(Stepper::Updates(), (std::vector<std::string>{"A", "Late", "E"}));
    c->SetActive(true);
    Stepper::Updates().clear();
    Frame();
    EXPECT_EQ(Stepper::Updates(), (std::vector<std::string>{"A", "Late", "Early", "C", "B", "E"}));
}

// Both scripts sit on one object: over three frames the one without an Update starts once and gets
// three late updates, and its neighbour still gets its three updates.
TEST_F(LiveListTest, ScriptsWithoutAnUpdateStillStartAndLateUpdate) {
    GameObject* go = GameObject::Create("A");
    auto* late = go->AddComponent<LateOnly>();
    go->AddComponent<Stepper>();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(late->starts, 1);
    EXPECT_EQ(late->lateUpdates, 3);
    EXPECT_EQ(Stepper::Updates().size(), 3u);
}

// Enabling a script leaves the list as it is: the frames that follow still start it once and
// call it from then on, in its place.
TEST_F(LiveListTest, AScriptEnabledWhileTheListStandsStillStartsAndUpdatesInItsPlace) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* first = a->AddComponent<Stepper>();
    auto* second = b->AddComponent<Stepper>();
    int starts = 0;
    second->onStart = [&] { ++starts; };
    // Disabled before its first frame, so its Start has to be kept for later rather than used up.
    second->SetEnabled(false);
    Frame();
    Frame();
    EXPECT_EQ(Stepper::Updates(), (std::vector<std::string>{"A", "A"}));
    EXPECT_FALSE(second->HasStarted());

    Stepper::Updates().clear();
    second->SetEnabled(true);
    first->SetEnabled(false);
    Frame();
    first->SetEnabled(true);
    Frame();
    // The first frame has A off and gives B; the second has both and gives A, B. A is back ahead
    // of B although it was enabled later.
    EXPECT_EQ(Stepper::Updates(), (std::vector<std::string>{"B", "A", "B"}));
    EXPECT_EQ(starts, 1);
}

}  // namespace

// A list past the last free bit stops the program with the reason, in every build, instead of
// writing past the table.
TEST(LiveListDeathTest, OneListTooManyStopsNamingTheLimit) {
    // The loop includes kMaxLists itself, so it makes one list more than fit and passes the limit
    // even if none existed before. It runs in the child process, so the lists need no deleting.
    EXPECT_DEATH(
        {
            for (int i = 0; i <= engine::LiveList::kMaxLists; ++i)
                new engine::LiveList([](engine::Component&) { return false; });
        },
        "more than 8 live lists");
}

}  // namespace zbtest
