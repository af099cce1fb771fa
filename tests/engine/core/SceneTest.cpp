/*
 * Loads small scene files and checks what comes out: object order, lookups, callbacks, references,
 * template copies, and the errors for bad input. The tests read results through Probe's fields and
 * its shared call log, which Load clears so that it starts with the load itself. Tests that expect
 * errors take a LogCapture first and call LoadScene directly, because Load insists on a result
 * without errors. Later tests step through parts of a frame by hand to check what is put off until
 * its end.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Log.h"
#include "engine/serialize/SceneLoader.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

using engine::GameObject;
using engine::SceneManager;

// Keeps the order of the input, so comparing labels checks the search order too.
std::vector<std::string> Labels(const std::vector<Probe*>& probes) {
    std::vector<std::string> out;
    for (const Probe* p : probes) out.push_back(p->label);
    return out;
}

class SceneTest : public EngineFixture {
protected:
    // For scenes that must load cleanly. The log is cleared first, so afterwards it holds the
    // calls made by this load. A failed ASSERT leaves only this helper, not the test that called
    // it.
    void Load(const char* path) {
        ProbeCalls().clear();
        auto result = SceneManager::LoadScene(path);
        ASSERT_TRUE(result.ok);
        ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    }
    // Takes a bare name such as "A2x", found at depth, or a path such as "A/A2/A2x".
    GameObject* Find(const char* name) { return SceneManager::ActiveScene().Find(name); }
};

TEST_F(SceneTest, LookupsFollowFileOrderAndInactiveRules) {
    Load("scenes/Order");
    std::vector<Probe*> active, all;
    // The last argument says whether inactive objects count: without them a1 and c drop out and
    // the others keep their order.
    SceneManager::ActiveScene().FindObjectsOfType(active, false);
    SceneManager::ActiveScene().FindObjectsOfType(all, true);
    EXPECT_EQ(Labels(active), (std::vector<std::string>{"a2", "b", "d"}));
    EXPECT_EQ(Labels(all), (std::vector<std::string>{"a1", "a2", "b", "c", "d"}));

    GameObject* a = Find("A");
    // A has no Probe of its own. The search through its children skips the inactive A1 and reaches
    // a2, unless inactive objects are asked for, when a1 comes first.
    EXPECT_EQ(a->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Probe>()->label, "a2");
    EXPECT_EQ(a->GetComponentInChildren<Probe>(true)->label, "a1");
    GameObject* a2x = Find("A/A2/A2x");
    ASSERT_NE(a2x, nullptr);
    // A2x carries no Probe either, so the search climbs to its parent A2.
    EXPECT_EQ(a2x->GetComponentInParent<Probe>()->label, "a2");
    EXPECT_EQ(a2x->layer, 9);
    EXPECT_EQ(SceneManager::ActiveScene().FindWithTag("Respawn"), a2x);
    // An inactive object's own component is still found on itself.
    EXPECT_EQ(Find("A1")->GetComponent<Probe>()->label, "a1");
    EXPECT_FALSE(Find("A1")->activeInHierarchy());
    EXPECT_EQ(a->transform()->Find("A2/A2x"), a2x->transform());
    EXPECT_EQ(a2x->transform()->GetSiblingIndex(), 0);
}

TEST_F(SceneTest, CallbacksRunInSceneOrderAndFollowActivation) {
    Load("scenes/Order");
    // Each object gets Awake and OnEnable as a pair before the next one wakes. A1 and C are
    // inactive and do not appear.
    EXPECT_EQ(ProbeCalls(), (std::vector<std::string>{"Awake:A2", "OnEnable:A2", "Awake:B", "OnEnable:B", "Awake:D",
                                                      "OnEnable:D"}));
    ProbeCalls().clear();
    engine::Lifecycle::SetInFrame(true);
    engine::Lifecycle::RunStartsAndUpdates();
    engine::Lifecycle::SetInFrame(false);
    // Updates ran too, but Probe only counts them, so the log shows nothing but the starts.
    EXPECT_EQ(ProbeCalls(), (std::vector<std::string>{"Start:A2", "Start:B", "Start:D"}));
    EXPECT_EQ(Find("B")->GetComponent<Probe>()->updates, 1);

    ProbeCalls().clear();
    // A has no Probe, so its deactivation shows on A2 alone; A1 was already inactive. C becomes
    // active for the first time and therefore wakes.
    Find("A")->SetActive(false);
    Find("C")->SetActive(true);
    EXPECT_EQ(ProbeCalls(), (std::vector<std::string>{"OnDisable:A2", "Awake:C", "OnEnable:C"}));

    ProbeCalls().clear();
    Find("A")->SetActive(true);  // Awake runs once per object's life
    // A2 has woken before and is only enabled again, whereas A1 is active for the first time and
    // gets both calls.
    Find("A1")->SetActive(true);
    EXPECT_EQ(ProbeCalls(), (std::vector<std::string>{"OnEnable:A2", "Awake:A1", "OnEnable:A1"}));

    // A component added to a live object wakes at once; one added to an inactive object waits.
    ProbeCalls().clear();
    // D now has two Probes, and only the new one is called. C is switched off before it gets its
    // second Probe, so that one adds nothing to the log.
    Find("D")->AddComponent<Probe>();
    Find("C")->SetActive(false);
    Find("C")->AddComponent<Probe>();
    EXPECT_EQ(ProbeCalls(), (std::vector<std::string>{"Awake:D", "OnEnable:D", "OnDisable:C"}));
}

// An unloaded scene goes last root first (what keeps a large scene's teardown linear); each
// awoken object still disables before it is destroyed.
TEST_F(SceneTest, AnUnloadedSceneTearsDownLastRootFirst) {
    Load("scenes/Order");
    ProbeCalls().clear();
    SceneManager::Reset();
    // C and A1 are absent because they never woke: without an Awake there is no OnDisable and no
    // OnDestroy.
    EXPECT_EQ(ProbeCalls(), (std::vector<std::string>{"OnDisable:D", "OnDestroy:D", "OnDisable:B", "OnDestroy:B",
                                                      "OnDisable:A2", "OnDestroy:A2"}));
    EXPECT_TRUE(SceneManager::ActiveScene().roots().empty());
}

TEST_F(SceneTest, HandlesToDestroyedObjectsReadAsNull) {
    Load("scenes/Order");
    engine::Ref<GameObject> a(Find("A"));
    // A grandchild and a component are held as well, to show that destroying A ends the handles to
    // everything beneath it.
    engine::Ref<GameObject> child(Find("A2x"));
    engine::Ref<Probe> probe(Find("A2")->GetComponent<Probe>());

    // Deferred during a frame: still there until the frame's end.
    engine::Lifecycle::SetInFrame(true);
    // Destroy only marks the object while a frame runs, so the handle stays usable until the queue
    // is processed.
    engine::Destroy(a.Get());
    EXPECT_TRUE(a);
    EXPECT_TRUE(a->IsDestroyPending());
    engine::Lifecycle::ProcessDestroyQueue();
    engine::Lifecycle::SetInFrame(false);
    EXPECT_FALSE(a);
    EXPECT_FALSE(child);
    EXPECT_FALSE(probe);
    EXPECT_EQ(Find("A"), nullptr);

    // A slot reused by a new object must not bring the old handle back.
    GameObject* fresh = GameObject::Create("Fresh");
    EXPECT_FALSE(a);
    EXPECT_FALSE(child);
    // A handle to the new object works like any other and ends with it, here at once, because
    // DestroyImmediate does not wait for the queue.
    engine::Ref<GameObject> freshRef(fresh);
    engine::DestroyImmediate(fresh);
    EXPECT_FALSE(freshRef);

    // A component alone can go too, and its callbacks run.
    ProbeCalls().clear();
    // Only the component goes; its object B is still found afterwards.
    engine::DestroyImmediate(Find("B")->GetComponent<Probe>());
    EXPECT_EQ(Find("B")->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(ProbeCalls(), (std::vector<std::string>{"OnDisable:B", "OnDestroy:B"}));
}

TEST_F(SceneTest, ReferencesAssetsAndEventListsResolveAtLoad) {
    Load("scenes/Order");
    Probe* a2 = Find("A2")->GetComponent<Probe>();
    Probe* b = Find("B")->GetComponent<Probe>();
    Probe* d = Find("D")->GetComponent<Probe>();
    // The three handles differ in type: a GameObject, a Probe on another object, and a Transform.
    EXPECT_EQ(a2->target.Get(), Find("B"));
    EXPECT_EQ(a2->buddy.Get(), b);  // an object id resolves to the wanted component on it
    EXPECT_EQ(b->anchor.Get(), Find("A")->transform());
    // Checked fatally first, as the next line dereferences the handle.
    ASSERT_TRUE(b->settings);
    EXPECT_FLOAT_EQ(b->settings->gravity, -20.0f);

    // The scene file wires b's event list to two effects: D's count goes from 0 to 3, and C,
    // inactive in this scene, is switched on.
    b->Poke();
    EXPECT_EQ(d->count, 3);
    EXPECT_TRUE(Find("C")->activeSelf());
}

TEST_F(SceneTest, EveryFieldKindReads) {
    Load("scenes/Kinds");
    const Probe* k = Find("K")->GetComponent<Probe>();
    EXPECT_FLOAT_EQ(k->speed, 2.5f);
    EXPECT_EQ(k->count, 7);
    EXPECT_TRUE(k->flag);
    EXPECT_EQ(k->offset, engine::Vector3(1, 0, -1));
    EXPECT_FLOAT_EQ(k->tint.r, 1.0f);
    // An alpha byte of 128 out of 255, about 0.502; hence the small tolerance.
    EXPECT_NEAR(k->tint.a, 128.0f / 255.0f, 1e-6);
    // Layers 8 and 9 as bits: 256 + 512 = 768.
    EXPECT_EQ(static_cast<int>(k->mask), (1 << 8) | (1 << 9));
    EXPECT_FLOAT_EQ(k->curve.Evaluate(0.5f), 0.5f);
    // Stored as 2, so this would fail if the loader took the name's position in the enum instead
    // of its value.
    EXPECT_EQ(k->mood, Mood::Angry);
    ASSERT_EQ(k->path.size(), 2u);
    EXPECT_EQ(k->path[0].tags, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(k->path[0].wait, 0.5f);
    EXPECT_EQ(k->path[1].position, engine::Vector3(3, 0, 4));
    ASSERT_TRUE(k->prefab);
    EXPECT_EQ(k->prefab->name, "Walker");
    EXPECT_FALSE(k->prefab->activeInHierarchy());  // templates never run
}

TEST_F(SceneTest, TemplateCopiesKeepTheirInnerReferences) {
    Load("scenes/Kinds");
    GameObject* placed = Find("PlacedWalker");
    ASSERT_NE(placed, nullptr);
    Probe* placedProbe = placed->GetComponent<Probe>();
    EXPECT_FLOAT_EQ(placedProbe->speed, 9.0f);  // overridden by the scene
    EXPECT_EQ(placedProbe->label, "walker");    // kept from the template
    // The position comes from the scene as well, so an override reaches the Transform and not just
    // the script.
    EXPECT_EQ(placed->transform()->position(), engine::Vector3(8, 0, 0));

    // The template is a loaded object in its own right, and copies can be made from it directly as
    // well as by a scene file.
    const GameObject* walker = engine::Resources::LoadTemplate("Templates/Walker");
    ASSERT_NE(walker, nullptr);
    GameObject* first = engine::Instantiate(*walker);
    GameObject* second = engine::Instantiate(*walker, engine::Vector3(0, 0, 5), engine::Quaternion::identity,
                                             placed->transform());
    for (GameObject* copy : {placed, first, second}) {
        Probe* p = copy->GetComponent<Probe>();
        // Each of the three copies must point at its own Feet and Head, not at the template's or
        // another copy's.
        EXPECT_EQ(p->buddy.Get(), copy->transform()->Find("Feet")->gameObject()->GetComponent<Probe>());
        EXPECT_EQ(p->anchor.Get(), copy->transform()->Find("Head"));
    }
    EXPECT_EQ(second->transform()->parent(), placed->transform());
    // The parent stands at (8, 0, 0) and the copy still reads (0, 0, 5): the position passed in is
    // not shifted by the parent.
    EXPECT_EQ(second->transform()->position(), engine::Vector3(0, 0, 5));
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->GetComponent<Probe>()->buddy->label, "feet");

    // A copy of a live, changed object carries the change and points at the same assets.
    first->GetComponent<Probe>()->speed = 42.0f;
    // Copying through a component returns the new object's Probe. The speed of 42 comes from the
    // live object, as the template was never changed.
    Probe* copyProbe = engine::Instantiate(*first->GetComponent<Probe>());
    EXPECT_FLOAT_EQ(copyProbe->speed, 42.0f);
    EXPECT_NE(copyProbe, first->GetComponent<Probe>());
}

TEST_F(SceneTest, OverridesChangeObjectsInsideATemplateCopy) {
    // Catches the errors this scene is meant to log; they would otherwise reach the test binary's
    // own sink, which fails the test.
    engine::LogCapture log;
    auto result = SceneManager::LoadScene("scenes/Overrides");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Overrides.scene.json: objects[0].overrides["), 2);
    ASSERT_TRUE(result.ok);
    const std::string file = engine::Resources::DataRoot() + "/scenes/Overrides.scene.json";
    // Overrides 1 and 2 are bad and are reported in file order with their exact place, yet the
    // load as a whole counts as good and the other overrides still apply.
    EXPECT_EQ(result.errors, (std::vector<std::string>{
                                 file + ": objects[0].overrides[1].path: no object 'Hands' in the template",
                                 file + ": objects[0].overrides[2].colour: unknown key"}));
    // Fetched by path because the copy is called Left here, while its child keeps the template's
    // name.
    GameObject* feet = Find("Left/Feet");
    ASSERT_NE(feet, nullptr);
    EXPECT_FALSE(feet->activeSelf());
    Probe* feetProbe = feet->GetComponent<Probe>();
    EXPECT_EQ(feetProbe->label, "left feet");
    EXPECT_EQ(Find("Left")->GetComponent<Probe>()->buddy.Get(), feetProbe);  // the template's own link survives
    EXPECT_EQ(Find("Watcher")->GetComponent<Probe>()->buddy.Get(), feetProbe);  // and the file can name it
    // An override may add children inside the copy, which the file can name too.
    GameObject* toe = Find("Left/Feet/Toe");
    ASSERT_NE(toe, nullptr);
    EXPECT_EQ(toe->GetComponent<Probe>()->buddy.Get(), feetProbe);
    // An added child links both ways: it can refer to an object of the copy, and an object outside
    // can refer to it.
    EXPECT_EQ(Find("ToeWatcher")->GetComponent<Probe>()->buddy.Get(), toe->GetComponent<Probe>());
    // The template itself is untouched.
    EXPECT_EQ(engine::Resources::LoadTemplate("Templates/Walker")->transform()->Find("Feet")->gameObject()
                  ->GetComponent<Probe>()->label,
              "feet");
}

// A reference may name an object inside a template: every copy holding it shares that one
// object, as the pawns' looks share their option meshes.
TEST_F(SceneTest, AReferenceIntoATemplateIsSharedByEveryCopy) {
    engine::LogCapture log;
    auto result = SceneManager::LoadScene("scenes/TemplatePaths");
    ASSERT_TRUE(result.ok);
    const std::string file = engine::Resources::DataRoot() + "/scenes/TemplatePaths.scene.json";
    // The message names both the field in the scene and the template that was searched, since the
    // mistake can lie in either.
    EXPECT_EQ(result.errors, (std::vector<std::string>{file + ": objects[1].components[0].buddy.path: no object "
                                                              "'Hands' in template 'Templates/Walker'"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no object 'Hands' in template"), 1);
    const GameObject* walker = engine::Resources::LoadTemplate("Templates/Walker");
    ASSERT_NE(walker, nullptr);
    Probe* watcher = Find("Watcher")->GetComponent<Probe>();
    // Equal to the template's own component, not to one in a copy: the reference leads into the
    // shared template.
    EXPECT_EQ(watcher->buddy.Get(), walker->transform()->Find("Feet")->gameObject()->GetComponent<Probe>());
    EXPECT_EQ(watcher->anchor.Get(), walker->transform()->Find("Head"));
    // A reference that cannot be resolved is left null, and its object loads all the same.
    EXPECT_EQ(Find("Lost")->GetComponent<Probe>()->buddy.Get(), nullptr);
    // The targets lie outside the object being copied, so the copy keeps the same pointers, unlike
    // references inside a template, which move to the copy's own parts.
    Probe* copy = engine::Instantiate(*watcher);
    EXPECT_EQ(copy->buddy.Get(), watcher->buddy.Get());
    EXPECT_EQ(copy->anchor.Get(), watcher->anchor.Get());
}

TEST_F(SceneTest, MalformedSceneReportsFileAndFieldPath) {
    engine::LogCapture log;
    auto result = SceneManager::LoadScene("scenes/Broken");
    ASSERT_TRUE(result.ok);  // the usable parts load
    const std::string file = engine::Resources::DataRoot() + "/scenes/Broken.scene.json";
    // Looks for the exact text at any position, so the checks do not depend on the order in which
    // the errors are found.
    auto has = [&](const std::string& text) {
        for (const auto& e : result.errors)
            if (e == text) return true;
        return false;
    };
    EXPECT_TRUE(has(file + ": objects[1].components[0].speed: expected a number"));
    EXPECT_TRUE(has(file + ": objects[1].components[0].path[0].wait: expected a number"));
    // A misspelt key is an error too and names the type that lacks it, instead of being ignored.
    EXPECT_TRUE(has(file + ": objects[1].components[0].spede: unknown field of Probe"));
    EXPECT_TRUE(has(file + ": objects[1].components[0].buddy: no object with id 'nobody'"));
    EXPECT_TRUE(has(file + ": objects[1].components[1].type: unknown component type 'NoSuchComponent'"));
    // Exactly the five above, so one mistake does not set off further errors, and each is logged
    // once.
    EXPECT_EQ(result.errors.size(), 5u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 5);
    // The bad field kept its default; the good object is intact.
    EXPECT_FLOAT_EQ(SceneManager::ActiveScene().Find("Bad")->GetComponent<Probe>()->speed, 1.0f);
    EXPECT_FLOAT_EQ(SceneManager::ActiveScene().Find("Fine")->GetComponent<Probe>()->speed, 3.0f);
}

TEST_F(SceneTest, UnusableSceneKeepsTheCurrentOne) {
    Load("scenes/Order");
    // Three ways to fail: a file that cannot be used, one that is not there, and a path that leads
    // out of the data folder.
    for (const char* path : {"scenes/Invalid", "scenes/Missing", "../outside"}) {
        auto result = SceneManager::LoadScene(path);
        EXPECT_FALSE(result.ok) << path;
        // The next line reads the first error, which needs a non-empty list.
        ASSERT_FALSE(result.errors.empty());
        // The path starting with a dot must be refused as a path. For the others, + 7 skips
        // "scenes/", so the error has to mention "Invalid" or "Missing".
        EXPECT_NE(result.errors.front().find(path[0] == '.' ? "invalid scene path" : path + 7), std::string::npos)
            << result.errors.front();
    }
    // Neither the path nor the objects of the earlier scene were touched by the three failures.
    EXPECT_EQ(SceneManager::ActiveScenePath(), "scenes/Order");
    EXPECT_NE(SceneManager::ActiveScene().Find("A"), nullptr);
}

TEST_F(SceneTest, PersistentObjectsSurviveSceneLoads) {
    Load("scenes/Order");
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Probe>()->label = "keeper";
    SceneManager::DontDestroyOnLoad(keeper);
    // Held across the load to show that the old scene's objects are really gone, while the keeper
    // stays.
    engine::Ref<GameObject> a(Find("A"));

    // A load asked for during a frame happens at the frame's end.
    engine::Lifecycle::SetInFrame(true);
    // Reports success at once although the old scene is still active; the switch itself waits for
    // ApplyPendingLoad.
    ASSERT_TRUE(SceneManager::LoadScene("scenes/Second").ok);
    EXPECT_EQ(SceneManager::ActiveScenePath(), "scenes/Order");
    engine::Lifecycle::SetInFrame(false);
    SceneManager::ApplyPendingLoad();

    EXPECT_EQ(SceneManager::ActiveScenePath(), "scenes/Second");
    EXPECT_EQ(SceneManager::LastScenePath(), "scenes/Order");
    EXPECT_FALSE(a);
    EXPECT_EQ(SceneManager::FindObjectOfType<Probe>()->label, "second");
    std::vector<Probe*> probes;
    SceneManager::FindObjectsOfType(probes);
    // The active scene's objects come before the persistent ones, although the keeper is older.
    EXPECT_EQ(Labels(probes), (std::vector<std::string>{"second", "keeper"}));
}

TEST_F(SceneTest, AssetsLoadOnceByName) {
    engine::LogCapture log;
    ProbeSettings* first = engine::Resources::Load<ProbeSettings>("Settings");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(first->resourceName(), "Settings");
    // The same pointer comes back, so all users of a name share one asset, and a change made
    // through one is seen by the others.
    EXPECT_EQ(engine::Resources::Load<ProbeSettings>("Settings"), first);
    EXPECT_EQ(engine::Resources::Load<ProbeSettings>("Nothing"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);  // a missing asset is the caller's to report
    // A path leading out of the folder is logged as an error, unlike a name that is merely
    // missing, so the count rises from 0 to 1.
    EXPECT_EQ(engine::Resources::LoadAsset("../Settings"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace zbtest
