/*
 * Runs the level registry's static Init, Restart and FixedTick against a small scene and checks
 * what the level context then holds and hands out: spawners, targets, goals and enemies. SetUp
 * loads the scene first, then makes a root and gives it the scene's player manager. Tests that
 * need the scene's objects collected call Init before Restart or a tick, since those work from
 * what was collected. Enemy calls land in one static list shared by the tests, which SetUp
 * empties.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/serialize/TypeRegistry.h"
#include "level/ZBGameEvents.h"
#include "level/ZBWorldManager.h"
#include "level_objects/ZBDangerousEnemy.h"
#include "level_objects/ZBExplosionBehaviour.h"
#include "level_objects/ZBLinearTrap.h"
#include "level_objects/ZBMovementHazard.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTargetVolume.h"
#include "level_objects/ZBGoalWayPoint.h"
#include "level_objects/ZBPawnCounter.h"
#include "player/ZBPlayerManager.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/LevelRules.h"
#include "support/TestStep.h"

namespace zbtest {
namespace {

// The recording enemies have no pointer to the fixture, so they write to this function-local
// static. It outlives a single test, so entries pile up until someone clears them.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Records the registry's calls, so the order can be checked.
class RecordingEnemy : public ZBDangerousEnemy {
    ZB_TYPE(RecordingEnemy, ZBDangerousEnemy)
public:
    // The base method is not called, so a recording enemy does nothing but leave an entry such as
    // "Restart:Enemy1".
    void Restart() override { Calls().push_back("Restart:" + gameObject()->name); }
    void FixedTick(ZBStep&) override { Calls().push_back("FixedTick:" + gameObject()->name); }
};
// No test creates these enemies; they come out of the loaded scene, so the type must be registered
// before SetUp loads it.
ZB_REGISTER_COMPONENT(RecordingEnemy);

// Keeps the order of the input, so comparing the result checks order as well as membership. Each
// pointer is dereferenced unchecked: the list must hold no null.
std::vector<std::string> Names(const std::vector<ZBSpawner*>& spawners) {
    std::vector<std::string> names;
    for (const ZBSpawner* s : spawners) names.push_back(s->gameObject()->name);
    return names;
}

class ZBWorldManagerTest : public EngineFixture {
protected:
    ZBWorldManagerTest() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/level") {}

    void SetUp() override {
        EngineFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so a scene that fails to load
        // is reported here rather than as a null dereference on "Player".
        ASSERT_TRUE(engine::SceneManager::LoadScene("scenes/Registry").ok);
        gm = CreateDormantRoot();
        gm->playerManager = engine::SceneManager::ActiveScene().Find("Player")->GetComponent<ZBPlayerManager>();
        // Cleared last, so that neither an earlier test nor the loading above can leave entries in
        // front of the ones a test expects.
        Calls().clear();
    }

    engine::GameObject* Find(const char* name) { return engine::SceneManager::ActiveScene().Find(name); }
    ZBGameManager* gm = nullptr;
};

TEST_F(ZBWorldManagerTest, FindsActiveSpawnersInSceneOrderAndSharesOutThePawns) {
    ZBWorldManager::Init(*gm->LevelContext(), gm);
    EXPECT_EQ(Names(ZBLevelContext::Current().GetAllSpawnersForTeam(0)),
              (std::vector<std::string>{"SpawnerA", "SpawnerB"}));
    {
        // No spawner of a team is an ordinary answer: told once a level, as information.
        engine::LogCapture log;
        EXPECT_TRUE(ZBLevelContext::Current().GetAllSpawnersForTeam(2).empty());  // empty, never null
        EXPECT_EQ(ZBLevelContext::Current().GetFirstSpawnerForTeam(2), nullptr);
        EXPECT_TRUE(ZBLevelContext::Current().GetAllActiveSpawnersForTeam(2).empty());
        EXPECT_EQ(ZBLevelContext::Current().GetFirstSpawnerForTeam(2), nullptr);
        // Four lookups come back empty inside this capture, yet exactly two lines are expected, so
        // not every empty answer writes one.
        EXPECT_EQ(log.Count(engine::LogLevel::Info, "Looking for a spawner for team: 2"), 2);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
    }
    ZBWorldManager::Restart(*gm->LevelContext(), gm);
    // The shares 7 and 2 are what the quota test below gets for weights 3 and 1 with 10 pawns: 7.5
    // and 2.5, both rounded down.
    EXPECT_EQ(Find("SpawnerA")->GetComponent<ZBSpawner>()->requestedPawns, 7);
    EXPECT_EQ(Find("SpawnerB")->GetComponent<ZBSpawner>()->requestedPawns, 2);
    EXPECT_EQ(Find("SpawnerEnemy")->GetComponent<ZBSpawner>()->requestedPawns, 9999999);
    EXPECT_EQ(Find("SpawnerOff")->GetComponent<ZBSpawner>()->requestedPawns, 0);  // never registered
}

// A level object's life and blast have no pawn to reach the level through: the registry
// hands them the root, whether the object stood in the scene at Init or is made during play.
TEST_F(ZBWorldManagerTest, LevelObjectsLivesAndBlastsAreHandedTheRoot) {
    auto make = [](const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // The life and the blast go on before the target, because the target's Awake runs inside
        // AddComponent and can link only what is already on the object.
        go->AddComponent<ZBLifeController>();
        go->AddComponent<ZBExplosionBehaviour>();
        return go->AddComponent<ZBTarget>();  // its Awake links the two and registers it
    };
    const ZBTarget* standing = make("Barrel");
    EXPECT_EQ(standing->lifeController->Root(), gm) << "the root is there: registered with it";
    // Registration has already handed over the root. Wiping both pointers means the checks after
    // Init can pass only if Init hands it over itself.
    standing->lifeController->stepLevel = nullptr;
    standing->explotions->stepLevel = nullptr;
    ZBWorldManager::Init(*gm->LevelContext(), gm);
    EXPECT_EQ(standing->lifeController->Root(), gm);
    EXPECT_EQ(standing->explotions->stepLevel, gm);

    ZBLevelContext::Current().gameManager = nullptr;
    const ZBTarget* orphan = make("Crate");  // no root yet: nothing to hand
    EXPECT_EQ(orphan->lifeController->Root(), nullptr);
    // With the root back in the context, registration alone must do the work for the next object:
    // Init is not run again.
    ZBLevelContext::Current().gameManager = gm;
    const ZBTarget* made = make("Cannonball");
    EXPECT_EQ(made->lifeController->Root(), gm);
    EXPECT_EQ(made->explotions->stepLevel, gm);
}

// The target list stays unique and in registration order, across the level's own search, a
// removal, and a dead target whose handle slot a new one takes.
TEST_F(ZBWorldManagerTest, TargetsRegisterOnceInOrder) {
    // Skips entries whose target is gone and keeps only names that begin with '#', so targets the
    // scene brings along cannot upset the expected lists.
    auto names = [] {
        std::vector<std::string> out;
        for (const engine::Ref<ZBTarget>& ref : ZBLevelContext::Current().allZBTargets)
            if (const ZBTarget* t = ref.Get(); t && t->gameObject()->name.front() == '#')
                out.push_back(t->gameObject()->name);
        return out;
    };
    auto make = [](const char* name) { return engine::GameObject::Create(name)->AddComponent<ZBTarget>(); };
    ZBTarget* a = make("#a");
    ZBTarget* b = make("#b");
    ZBWorldManager::Init(*gm->LevelContext(), gm);  // finds both again
    // This offers each target a third time, after its own Awake and Init's search. There must
    // still be one entry for each, in the first order.
    ZBLevelContext::Current().RegisterNewZBTarget(a);
    ZBLevelContext::Current().RegisterNewZBTarget(b);
    EXPECT_EQ(names(), (std::vector<std::string>{"#a", "#b"}));

    ZBTarget* c = make("#c");
    // Removing and registering again moves a target to the end: a, b, c becomes b, c and then b,
    // c, a. Registering c again, while it is still listed, must not move it.
    ZBLevelContext::Current().UnregisterNewZBTarget(a);
    ZBLevelContext::Current().RegisterNewZBTarget(a);
    ZBLevelContext::Current().RegisterNewZBTarget(c);
    EXPECT_EQ(names(), (std::vector<std::string>{"#b", "#c", "#a"}));

    // b is destroyed without being unregistered, so its dead entry may still be listed when d
    // arrives. A uniqueness check that looked at the slot alone could take d for b and drop it, or
    // show it in b's old place.
    engine::DestroyImmediate(b->gameObject());
    ZBTarget* d = make("#d");  // may take b's slot
    ZBLevelContext::Current().RegisterNewZBTarget(d);
    EXPECT_EQ(names(), (std::vector<std::string>{"#c", "#a", "#d"}));
}

// Each share is maxPawns times the weight over the sum of weights, rounded down at the end. For
// {3, 1} and 10 that gives 7 and 2, and the pawn left over goes to nobody; rounding 10 / 4 first
// would give 6 and 2. A zero sum must yield zeros, not a division by zero. No scene is needed,
// hence no fixture.
TEST(ZBWorldManagerQuota, SharesByWeightRoundingDown) {
    struct Case {
        std::vector<int> weights;
        int maxPawns;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{1, 1, 1}, 10, {3, 3, 3}},
        {{3, 1}, 10, {7, 2}},
        {{1}, 12, {12}},
        {{0, 0}, 10, {0, 0}},
        {{}, 10, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ZBWorldManager::SpawnerQuotas(c.weights, c.maxPawns), c.expected);
}

TEST_F(ZBWorldManagerTest, RestartsEveryObjectAndTicksOnlyActiveOnesInOrder) {
    ZBWorldManager::Init(*gm->LevelContext(), gm);
    int restarts = 0;
    // The listener holds a reference to the local counter, so the event must not fire after this
    // test body ends.
    Find("Events")->GetComponent<ZBGameEvents>()->onRestart.AddListener([&](const engine::EventArg&) { ++restarts; });
    ZBWorldManager::Restart(*gm->LevelContext(), gm);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Restart:Enemy1", "Restart:Enemy2", "Restart:Enemy3"}));
    EXPECT_EQ(restarts, 1);
    Calls().clear();
    // Two steps show that the order holds per step: both enemies tick once before either ticks
    // again. Enemy2 was restarted above but is missing here, being the inactive one.
    ZBWorldManager::FixedTick(zbtest::Step(0.02f));
    ZBWorldManager::FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"FixedTick:Enemy1", "FixedTick:Enemy3", "FixedTick:Enemy1",
                                                 "FixedTick:Enemy3"}));
}

// Linear traps and movement hazards move in play, on the step, and a round start puts them
// back so the new round replays the first; an inactive one stays where it is.
TEST_F(ZBWorldManagerTest, LinearTrapsAndMovementHazardsMoveEachStepAndReplayAfterARestart) {
    engine::GameObject* blade = engine::GameObject::Create("Blade");
    auto* trap = engine::GameObject::Create("Trap")->AddComponent<ZBLinearTrap>();
    trap->target = blade->transform();
    trap->targetPosition = {4.0f, 0.0f, 0.0f};  // out in 1 s
    // Wired just like the first trap, so being inactive is the only thing that can keep its blade
    // still.
    engine::GameObject* idle = engine::GameObject::Create("IdleTrap");
    engine::GameObject* idleBlade = engine::GameObject::Create("IdleBlade");
    idle->AddComponent<ZBLinearTrap>()->target = idleBlade->transform();
    idle->GetComponent<ZBLinearTrap>()->targetPosition = {4.0f, 0.0f, 0.0f};
    idle->SetActive(false);

    engine::GameObject* mover = engine::GameObject::Create("Mover");
    mover->transform()->SetPosition({0.0f, 0.0f, 2.0f});
    engine::GameObject* end = engine::GameObject::Create("End");
    end->transform()->SetPosition({0.0f, 0.0f, 6.0f});
    auto* hazard = mover->AddComponent<ZBMovementHazard>();
    hazard->Movements.resize(1);
    hazard->Movements[0].finalPoint = end->transform();
    // A straight curve from 0 to 1 over one second, so the share of time passed is also the share
    // of the way from z = 2 to z = 6.
    hazard->Movements[0].Movement = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    ZBWorldManager::Init(*gm->LevelContext(), gm);
    for (int round = 0; round < 2; ++round) {
        ZBWorldManager::Restart(*gm->LevelContext(), gm);
        // In the first round this holds from the setup. In the second the mover has been left at
        // about z = 4, so only Restart can have brought it back.
        EXPECT_FLOAT_EQ(mover->transform()->position().z, 2.0f) << round;
        // 25 steps of 0.02 s make half a second, half of either journey: the blade reaches x = 4 *
        // 0.5 = 2 and the mover z = 2 + 0.5 * 4 = 4. The checks allow a small error because 0.02
        // has no exact float value.
        for (int i = 0; i < 25; ++i) ZBWorldManager::FixedTick(zbtest::Step(0.02f));
        EXPECT_NEAR(blade->transform()->position().x, 2.0f, 1e-4f) << round;
        EXPECT_EQ(trap->state, ZBLinearTrapState::Running) << round;
        EXPECT_NEAR(mover->transform()->position().z, 4.0f, 1e-4f) << round;
        EXPECT_EQ(idleBlade->transform()->position(), engine::Vector3::zero) << round;
    }
}

TEST_F(ZBWorldManagerTest, WayPointGoalsFollowTheSendAnywhereRules) {
    // Read down the table, Init switches the waypoint off only when both kinds may be sent
    // anywhere, while Restart leaves it on only when normal pawns alone may.
    struct Case {
        bool normal, special;
        bool activeAfterInit, activeAfterRestart;
    };
    const Case cases[] = {
        {false, false, true, false},  // hidden at level start, deactivated every round
        {true, false, true, true},    // initialised at both
        {false, true, true, false},
        {true, true, false, false},
    };
    for (const Case& c : cases) {
        engine::GameObject* wayPoint = Find("Waypoint");
        // The rows share one scene, and the row before may have left the waypoint inactive. Find
        // must return it even so, and it starts each row switched on.
        wayPoint->SetActive(true);
        ZBLevelRules& rules = zbtest::Rules(*gm);
        // The rules are set before Init because its outcome already depends on them.
        rules.canSendNormalPawnAnywhere = c.normal;
        rules.canSendSpecialPawnAnywhere = c.special;
        ZBWorldManager::Init(*gm->LevelContext(), gm);
        EXPECT_EQ(wayPoint->activeSelf(), c.activeAfterInit) << c.normal << c.special;
        EXPECT_FALSE(wayPoint->GetComponent<ZBGoalWayPoint>()->isVisible);
        ZBWorldManager::Restart(*gm->LevelContext(), gm);
        EXPECT_EQ(wayPoint->activeSelf(), c.activeAfterRestart) << c.normal << c.special;
    }
}

TEST_F(ZBWorldManagerTest, FinalGoalIsTheFirstWinningOneElseTheFirst) {
    ZBWorldManager::Init(*gm->LevelContext(), gm);
    ZBTargetVolume* a = Find("GoalA")->GetComponent<ZBTargetVolume>();
    ZBTargetVolume* b = Find("GoalB")->GetComponent<ZBTargetVolume>();
    EXPECT_EQ(ZBLevelContext::Current().GetFinalGoal(), a);
    // The flag changes after Init and the answer changes with it, so the final goal has to be
    // worked out on each call, not stored at Init.
    Find("GoalB")->GetComponent<ZBPawnCounter>()->goalIsWin = true;
    EXPECT_EQ(ZBLevelContext::Current().GetFinalGoal(), b);
    EXPECT_EQ(ZBLevelContext::Current().FindTarget("goalB"), b);
    EXPECT_EQ(ZBLevelContext::Current().FindTarget(""), nullptr);
}

TEST_F(ZBWorldManagerTest, LeavingTheLevelEmptiesTheRegistry) {
    ZBWorldManager::Init(*gm->LevelContext(), gm);
    // Shows that the registry was filled; otherwise the emptiness checked after the load would
    // prove nothing.
    ASSERT_FALSE(ZBLevelContext::Current().spawners.empty());
    ASSERT_TRUE(engine::SceneManager::LoadScene("scenes/Empty").ok);
    EXPECT_TRUE(ZBLevelContext::Current().spawners.empty());
    EXPECT_TRUE(ZBLevelContext::Current().goals.empty());
    EXPECT_EQ(ZBLevelContext::Current().GetFinalGoal(), nullptr);  // no goals: nothing, not a crash
    EXPECT_FALSE(ZBLevelContext::Current().GetForSpawnersAlreadySpawned());
}

}  // namespace
}  // namespace zbtest
