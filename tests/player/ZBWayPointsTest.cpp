/*
 * Tests how way-points, pawn counters and goal fill levels react to pawns, calling most of their
 * entry points directly instead of playing a level. Small rigs build an object with its graphics
 * and call Init, then the tests push pawns through OnVolumePawnEnter and read back flags, counts
 * and which graphics are active. Time moves in two ways: RunSeconds lets delayed hides and
 * finishes come due, while FixedTick is called by hand where the drain needs an exact number of
 * steps. A counter takes its game manager during Init, so a DrainingLevel has to exist before the
 * CounterRig that should drain. The last test uses real colliders and lets the overlap finder
 * discover the pawns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/JsonFieldReader.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameModeRules.h"
#include "level/ZBGameModes.h"
#include "ai/ZBPawnBlackboard.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "pawns/ZBPawn.h"
#include "level_objects/ZBGoalWayPoint.h"
#include "level_objects/ZBPawnCounter.h"
#include "level/ZBPawnGoal.h"
#include "player/GoalTestRig.h"
#include "profile/ScriptableLevelData.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/TestStep.h"

namespace way_points_test {

using engine::Application;
using engine::GameObject;
using engine::Vector3;
using zbtest::RunSeconds;

// Defaults to the kind of pawn a counter accepts, basic and friendly; tests of refusals override
// one of the two.
ZBPawn* MakePawn(const std::string& name, ZBPawnType type = ZBPawnType::PawnBasic,
                 ZBFaction faction = ZBFaction::Friendly) {
    return zbtest::MakeGoalPawn(name, type, faction);
}
GameObject* Child(const std::string& name, GameObject* parent) { return zbtest::HiddenChild(name, parent); }

using ZBWayPointsTest = zbtest::EngineFixture;

// --- Way-points ------------------------------------------------------------------------------

struct WayPointRig {
    // Member initialisers run in declaration order, so root has to stay first: the component and
    // the three children below are built on it.
    GameObject* root = GameObject::Create("WayPoint");
    ZBGoalWayPoint* wayPoint = root->AddComponent<ZBGoalWayPoint>();
    GameObject* graphic = Child("Graphic", root);
    GameObject* fx = Child("Fx", root);
    GameObject* fxObjective = Child("FxObjective", root);
    int arrivals = 0;

    WayPointRig() {
        // The graphics are wired before Init runs, so Init already finds them in place.
        wayPoint->graphicsMainObject = graphic;
        wayPoint->graphicsDisappearFx = fx;
        wayPoint->graphicsDisappearFxObjetive = fxObjective;
        // The listener captures this rig's address, so the rig must not be copied or moved while
        // arrivals can still be raised.
        wayPoint->onSinglePawnEnter.AddListener([this](const engine::EventArg&) { ++arrivals; });
        wayPoint->Init();
    }
    // Puts the way-point in the state of one with a pawn on its way. An arrival clears ownerPawn,
    // so each further trip needs another call.
    void SendTo(ZBPawn* pawn) {
        wayPoint->ownerPawn = pawn;
        wayPoint->SetVisible(true);
    }
};

TEST_F(ZBWayPointsTest, WayPointTakesInOnlyItsLivingOwnerOnceAndHidesASecondLater) {
    WayPointRig rig;
    // The Invalid type shows that arrival depends on ownership and not on the pawn being a basic
    // one, unlike the counters further down.
    ZBPawn* owner = MakePawn("Owner", ZBPawnType::Invalid);
    ZBPawn* other = MakePawn("Other", ZBPawnType::Invalid);
    rig.SendTo(owner);

    // Three refusals, each with a single cause: a pawn that is not the owner, an owner that has
    // already won, and a dead owner. Each flag is put back before the next attempt, so one cause
    // cannot mask another.
    rig.wayPoint->OnVolumePawnEnter(*other);
    owner->win = true;
    rig.wayPoint->OnVolumePawnEnter(*owner);
    owner->win = false;
    owner->lifeController->dead = true;
    rig.wayPoint->OnVolumePawnEnter(*owner);
    owner->lifeController->dead = false;
    EXPECT_EQ(rig.arrivals, 0);
    EXPECT_TRUE(rig.graphic->activeSelf());
    EXPECT_EQ(other->currWayPointOwner.Get(), nullptr);

    rig.wayPoint->OnVolumePawnEnter(*owner);
    EXPECT_EQ(rig.arrivals, 1);
    EXPECT_EQ(owner->currWayPointOwner.Get(), rig.wayPoint);
    EXPECT_EQ(rig.wayPoint->ownerPawn.Get(), nullptr);
    EXPECT_FALSE(rig.graphic->activeSelf());  // fading
    EXPECT_TRUE(rig.fx->activeSelf());
    EXPECT_FALSE(rig.fxObjective->activeSelf());
    // The graphic goes off at once but isVisible stays true until the delayed hide, so the two
    // must not be taken for the same state.
    EXPECT_TRUE(rig.wayPoint->isVisible);

    // Staying inside: the owner is gone, so nothing happens again.
    rig.wayPoint->OnVolumePawnEnter(*owner);
    EXPECT_EQ(rig.arrivals, 1);

    // The two waits bracket the one-second delay: still visible at 0.9 seconds, hidden by 1.1.
    RunSeconds(0.9f);
    EXPECT_TRUE(rig.wayPoint->isVisible);
    RunSeconds(0.2f);
    EXPECT_FALSE(rig.wayPoint->isVisible);
}

TEST_F(ZBWayPointsTest, ShowingDuringTheFadeHidesItsEffectsButTheHideStillComes) {
    WayPointRig rig;
    ZBPawn* owner = MakePawn("Owner", ZBPawnType::Invalid);
    rig.SendTo(owner);
    rig.wayPoint->OnVolumePawnEnter(*owner);
    RunSeconds(0.5f);

    // Sent again halfway through the fade: the graphic returns and the effect stops, but the
    // pending hide is not cancelled.
    rig.SendTo(owner);
    EXPECT_FALSE(rig.fx->activeSelf());
    EXPECT_TRUE(rig.graphic->activeSelf());
    // 0.5 + 0.6 = 1.1 seconds since the arrival but only 0.6 since the second showing, so the hide
    // seen here belongs to the first arrival.
    RunSeconds(0.6f);
    EXPECT_FALSE(rig.wayPoint->isVisible);
    EXPECT_FALSE(rig.graphic->activeSelf());
}

TEST_F(ZBWayPointsTest, ObjectiveFadesAsObjectiveOnceThenAsAPlainWayPoint) {
    WayPointRig rig;
    ZBPawn* owner = MakePawn("Owner", ZBPawnType::Invalid);
    rig.SendTo(owner);
    rig.wayPoint->isObjetive = true;
    rig.wayPoint->OnVolumePawnEnter(*owner);
    EXPECT_TRUE(rig.fxObjective->activeSelf());
    EXPECT_FALSE(rig.fx->activeSelf());
    // The arrival uses the objective flag up, which is why the second trip below fades with the
    // plain effect.
    EXPECT_FALSE(rig.wayPoint->isObjetive);
    // Runs past the one-second hide, so the second trip does not start inside the first fade.
    RunSeconds(1.1f);
    // Switched off by hand so that finding it inactive after the second arrival proves that
    // arrival did not light it.
    rig.fxObjective->SetActive(false);

    rig.SendTo(owner);
    rig.wayPoint->OnVolumePawnEnter(*owner);
    EXPECT_FALSE(rig.fxObjective->activeSelf());
    EXPECT_TRUE(rig.fx->activeSelf());
}

TEST_F(ZBWayPointsTest, ArrowColourFollowsWhetherItIsTheSentPawnsOwn) {
    WayPointRig rig;
    // Pure red and pure blue share no channel, so the checks below can tell a replaced colour from
    // a mixed one.
    rig.wayPoint->mainMovArrowColor = engine::Color(1.0f, 0.0f, 0.0f);
    rig.wayPoint->secondaryMovArrowColor = engine::Color(0.0f, 0.0f, 1.0f);
    rig.wayPoint->UpdateArrowColor(true);
    EXPECT_EQ(rig.wayPoint->arrowColor.r, 1.0f);
    rig.wayPoint->UpdateArrowColor(false);
    EXPECT_EQ(rig.wayPoint->arrowColor.b, 1.0f);
    EXPECT_EQ(rig.wayPoint->arrowColor.r, 0.0f);
}

// --- Pawn counters ---------------------------------------------------------------------------

struct CounterRig {
    GameObject* root = GameObject::Create("Goal");
    ZBPawnCounter* counter = root->AddComponent<ZBPawnCounter>();
    std::vector<GameObject*> progress;

    // A level's goal carries one progress graphic for each pawn it needs unless told.
    explicit CounterRig(int pawnsToWin, int graphics = -1) {
        // A negative count means one graphic per pawn needed; 0 is kept as a real request for
        // none.
        if (graphics < 0) graphics = pawnsToWin;
        // Away from the origin, so that a poolCenter left at zero would not pass for the goal's
        // position.
        root->transform()->SetPosition({18.0f, 1.0f, 2.0f});
        for (int i = 0; i < graphics; ++i) {
            progress.push_back(Child("Progress" + std::to_string(i), root));
            counter->vfxProgress.emplace_back(progress.back());
        }
        // The graphics are already listed at this point, and the game manager is whichever one
        // exists now; a level created after the rig would not be handed to this Init.
        counter->Init(ZBGameManager::Instance());  // the root a test made, as the registry hands it
        counter->pawnsToWin = pawnsToWin;  // without a root nothing copies it
    }
    // Makes a fresh pawn for each entry, because by default the counter refuses one it has already
    // taken in.
    void Enter(int n) {
        for (int i = 0; i < n; ++i) counter->OnVolumePawnEnter(*MakePawn("Pawn"));
    }
    // One character per progress graphic in creation order, 1 for active: "100" means only the
    // first of three is lit.
    std::string Lit() const {
        std::string s;
        for (GameObject* g : progress) s += g->activeSelf() ? '1' : '0';
        return s;
    }
};

TEST_F(ZBWayPointsTest, CounterTakesInBasicPawnsOfItsFactionUntilTheWin) {
    CounterRig rig(3);
    // Neither pawn may count: the first has the right faction but the wrong type, the second the
    // right type but the wrong faction.
    rig.counter->OnVolumePawnEnter(*MakePawn("Special", ZBPawnType::Invalid));
    ZBPawn* hostile = MakePawn("Hostile", ZBPawnType::PawnBasic, ZBFaction::Hostile);
    rig.counter->OnVolumePawnEnter(*hostile);
    EXPECT_EQ(rig.counter->pawnCount, 0.0f);
    EXPECT_FALSE(hostile->win);

    ZBPawn* first = MakePawn("First");
    // Only this pawn is given a score, so the sum is still 4 after three pawns have entered.
    first->pawnScoreValue = 4;
    rig.counter->OnVolumePawnEnter(*first);
    EXPECT_TRUE(first->win);
    rig.Enter(1);
    EXPECT_FALSE(rig.counter->goalIsWin);
    EXPECT_EQ(rig.counter->textInfoPawnsInGoal, "2/3");

    rig.Enter(1);
    EXPECT_TRUE(rig.counter->goalIsWin);
    EXPECT_EQ(rig.counter->pawnCount, 3.0f);
    EXPECT_EQ(rig.counter->pawnScoreSum, 4);
    EXPECT_EQ(rig.counter->pawnsEntered.size(), 3u);
    EXPECT_EQ(rig.counter->poolCenter, rig.root->transform()->position());

    // Past the win the counter keeps counting.
    rig.Enter(1);
    EXPECT_EQ(rig.counter->textInfoPawnsInGoal, "4/3");

    // A second Init stands for a new round: it must empty the list of entered pawns, the score and
    // the win flag, or the next round would start partly won.
    rig.counter->Init(ZBGameManager::Instance());
    EXPECT_EQ(rig.counter->pawnsEntered.size(), 0u);
    EXPECT_EQ(rig.counter->pawnScoreSum, 0);
    EXPECT_FALSE(rig.counter->goalIsWin);
}

TEST_F(ZBWayPointsTest, CounterRefusesTheSamePawnWhileUniquePawnsAreRequired) {
    CounterRig rig(10);
    ZBPawn* pawn = MakePawn("Pawn");
    rig.counter->OnVolumePawnEnter(*pawn);
    rig.counter->OnVolumePawnEnter(*pawn);  // no level root: unique pawns are the default
    EXPECT_EQ(rig.counter->pawnCount, 1.0f);
}

TEST_F(ZBWayPointsTest, ProgressGraphicsLightAtEvenSharesOfThePawnsToWin) {
    struct Case {
        int graphics;
        std::vector<std::string> litAfter;  // after 1, 2, ... 10 pawns
    };
    // A graphic's share is the whole part of pawns over graphics. With three graphics 10 / 3 gives
    // 3, so they light at 3, 6 and 9 pawns, the last one before the win; with two, 10 / 2 gives 5,
    // so they light at 5 and 10.
    const Case cases[] = {
        {3, {"000", "000", "100", "100", "100", "110", "110", "110", "111", "111"}},
        {2, {"00", "00", "00", "00", "10", "10", "10", "10", "10", "11"}},
    };
    for (const Case& c : cases) {
        CounterRig rig(10, c.graphics);
        rig.counter->isIncremental = true;
        for (int n = 1; n <= 10; ++n) {
            rig.Enter(1);
            EXPECT_EQ(rig.Lit(), c.litAfter[static_cast<size_t>(n - 1)]) << c.graphics << " graphics, " << n << " pawns";
        }
        EXPECT_FLOAT_EQ(rig.counter->fillPercentage, 1.0f);
    }
}

TEST_F(ZBWayPointsTest, CompletePoolShowsItsFinishOnceAndARoundStartHidesEverything) {
    CounterRig rig(2, 2);
    rig.counter->isIncremental = true;
    GameObject* vfx = Child("Vfx", rig.root);
    GameObject* fbx = Child("Fbx", rig.root);
    rig.counter->portalVfxFinish = vfx;
    rig.counter->portalFbxFinish = fbx;

    // The second pawn completes the pool: one finish graphic shows at once and the goal is
    // disabled, while the other waits for a delay that is over within 0.6 seconds.
    rig.Enter(2);
    EXPECT_TRUE(vfx->activeSelf());
    EXPECT_FALSE(fbx->activeSelf());
    EXPECT_FALSE(rig.counter->enableGoal);
    RunSeconds(0.6f);
    EXPECT_TRUE(fbx->activeSelf());

    rig.counter->Init(ZBGameManager::Instance());
    EXPECT_FALSE(vfx->activeSelf());
    EXPECT_FALSE(fbx->activeSelf());
    EXPECT_EQ(rig.Lit(), "00");
    EXPECT_TRUE(rig.counter->enableGoal);
    EXPECT_EQ(rig.counter->fillPercentage, 0.0f);
}

TEST_F(ZBWayPointsTest, FinishDelayDoesNotSurviveARoundStart) {
    CounterRig rig(1);
    GameObject* vfx = Child("Vfx", rig.root);
    GameObject* fbx = Child("Fbx", rig.root);
    rig.counter->portalVfxFinish = vfx;
    rig.counter->portalFbxFinish = fbx;
    rig.Enter(1);
    // The new round starts right after the winning pawn with no time run in between, so a delay
    // begun by the win would still be pending here.
    rig.counter->Init(ZBGameManager::Instance());
    RunSeconds(0.6f);
    EXPECT_FALSE(fbx->activeSelf());
}

// A level root whose game mode and level data are read from data, as a level's are: the
// drain follows the end-game rule's drainGoal and the level's amountDrain, nothing else.
class DrainingLevel {
public:
    // Splices the arguments into JSON text, so amountDrain must itself be a valid JSON value: "3"
    // gives {"amountDrain": 3}. The rule is read before ApplyRules hands it to the root, and the
    // mode and the root are given pointers to members of this object, so it must stay in place
    // while they are used.
    DrainingLevel(bool canDrain, const char* amountDrain, int pawnsNeeded) {
        gm_ = zbtest::CreateDormantRoot();
        Read(rule_, std::string(R"({"pawnsNeededToWin": )") + std::to_string(pawnsNeeded) +
                        R"(, "drainGoal": {"canDrainGoal": )" + (canDrain ? "true" : "false") + "}}");
        Read(level_, std::string(R"({"amountDrain": )") + amountDrain + "}");
        mode_.modeRules.emplace_back(&rule_);
        mode_.ApplyRules(*gm_);
        gm_->currentLevelData = &level_;
    }
    // Takes the root out of the level context, since its level data pointer leads into this
    // object, which is going away.
    ~DrainingLevel() { ZBLevelContext::Current().gameManager = nullptr; }

private:
    // Fills a data object through its own Fields method; a field that reports an error fails the
    // test and prints the text that was read.
    template <class T> static void Read(T& into, const std::string& text) {
        std::vector<std::string> errors;
        const engine::Json json = engine::Json::parse(text);
        engine::JsonFieldReader reader(json, "level.asset.json", "", errors, nullptr);
        into.Fields(reader);
        EXPECT_TRUE(errors.empty()) << text;
    }
    ZBGameManager* gm_ = nullptr;
    ZBGameModeRuleEndGame rule_;
    ZBGameModeData mode_;
    ScriptableLevelData level_;
};

TEST_F(ZBWayPointsTest, IncompletePoolDrainsOneStepOnceEveryDelay) {
    constexpr float kTick = 1.0f / 30.0f;
    DrainingLevel level(true, "3", 10);
    // The capture has to start before the rig is built, because the warning counted below comes
    // from the counter's set-up in the rig's constructor.
    engine::LogCapture log;
    CounterRig rig(10, 3);
    // Three graphics share ten pawns out; the goal's set-up says it has fewer than the pawns.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "more than the graphics available"), 1);
    rig.counter->isIncremental = true;
    rig.Enter(3);
    ASSERT_EQ(rig.Lit(), "100");

    auto tick = [&](int n) {
        for (int i = 0; i < n; ++i) rig.counter->FixedTick(zbtest::Step(kTick));
    };
    // The delay is one second, 30 ticks of 1/30: 29 ticks change nothing and the 30th takes 3 *
    // 1/30 = 0.1, leaving 2.9 of 3 pawns.
    tick(29);
    EXPECT_EQ(rig.counter->pawnCount, 3.0f);
    tick(1);
    EXPECT_FLOAT_EQ(rig.counter->pawnCount, 3.0f - 3.0f * kTick);
    EXPECT_EQ(rig.Lit(), "000");  // below the first share of 3
    EXPECT_FLOAT_EQ(rig.counter->fillPercentage, rig.counter->pawnCount / 10.0f);

    // A new pawn restarts the wait.
    tick(20);
    rig.Enter(1);
    const float afterEntry = rig.counter->pawnCount;
    tick(29);
    EXPECT_EQ(rig.counter->pawnCount, afterEntry);
    tick(1);
    EXPECT_LT(rig.counter->pawnCount, afterEntry);
}

TEST_F(ZBWayPointsTest, DrainLeavesEmptyAndCompletePoolsAlone) {
    // 30 per second over steps of 0.1 is 3 pawns a step, more than the two needed, so a drain
    // without limits would overshoot and show at once.
    DrainingLevel level(true, "30", 2);
    CounterRig rig(2);
    for (int i = 0; i < 100; ++i) rig.counter->FixedTick(zbtest::Step(0.1f));
    EXPECT_EQ(rig.counter->pawnCount, 0.0f);

    // One pawn more than needed: the surplus may drain away, but a full step would take 3 to 0, so
    // ending on 2 shows the stop at the win.
    rig.Enter(3);
    for (int i = 0; i < 100; ++i) rig.counter->FixedTick(zbtest::Step(0.1f));
    EXPECT_EQ(rig.counter->pawnCount, 2.0f);  // held at the win, never below it
    EXPECT_TRUE(rig.counter->goalIsWin);
    EXPECT_EQ(rig.counter->fillPercentage, 1.0f);
}

TEST_F(ZBWayPointsTest, WithoutTheDrainRuleThePoolKeepsItsPawns) {
    // Same rate as above and a pool that is neither empty nor complete, so the rule's flag is the
    // only thing holding the drain back.
    DrainingLevel level(false, "30", 10);
    CounterRig rig(10);
    rig.Enter(2);
    for (int i = 0; i < 100; ++i) rig.counter->FixedTick(zbtest::Step(0.1f));
    EXPECT_EQ(rig.counter->pawnCount, 2.0f);
}

// --- Fill levels -----------------------------------------------------------------------------

TEST_F(ZBWayPointsTest, FillLevelsFollowThePathEfficiency) {
    GameObject* root = GameObject::Create("Goal");
    auto* goal = root->AddComponent<ZBPawnGoal>();
    std::vector<GameObject*> levels;
    for (int i = 0; i < 4; ++i) {
        levels.push_back(GameObject::Create("Level" + std::to_string(i), root->transform()));
        goal->fillLevels.emplace_back(levels.back());
    }
    auto lit = [&] {
        std::string s;
        for (GameObject* g : levels) s += g->activeSelf() ? '1' : '0';
        return s;
    };
    // Init takes numFillLevels from the list, so the levels must be added before it, and it leaves
    // them all unlit.
    goal->Init();
    EXPECT_EQ(goal->numFillLevels, 4);
    EXPECT_EQ(lit(), "0000");

    struct Step {
        float from, to;
        const char* lit;
    };
    // The lit count is the whole part of efficiency times the four levels: 0.6 gives 2.4, so 2,
    // and 0.25 gives exactly 1. The steps run on one goal and each starts where the last ended,
    // covering rises as well as falls.
    const Step steps[] = {
        {0.2f, 0.6f, "1100"}, {0.6f, 0.3f, "1000"}, {0.3f, 1.0f, "1111"}, {1.0f, 0.0f, "0000"}, {0.0f, 0.25f, "1000"},
    };
    for (const Step& s : steps) {
        goal->OnEfficiencyChanged(s.from, s.to);
        EXPECT_EQ(lit(), s.lit) << s.from << " -> " << s.to;
    }
}

// --- A way-point on the pawns level --------------------------------------------------------

using WayPointOnLane = zbtest::PawnLaneFixture;

TEST_F(WayPointOnLane, OwnerStandingInsideArrivesThroughTheOverlapFinder) {
    GameObject* go = GameObject::Create("WayPoint");
    go->SetActive(false);  // sized while inactive
    go->transform()->SetPosition({10.0f, 2.0f, 2.0f});
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {4.0f, 3.0f, 4.0f};
    go->AddComponent<ZBTarget>();
    auto* finder = go->AddComponent<ZBTargetsCollisionsController>();
    finder->ignoreAllies = false;
    auto* wayPoint = go->AddComponent<ZBGoalWayPoint>();
    go->SetActive(true);
    // Validate is what links the way-point to the finder on the same object; without that link the
    // tick below would have no pawns to look at, hence the ASSERT.
    wayPoint->Validate();
    ASSERT_EQ(wayPoint->collisions.Get(), finder);

    // Both pawns stand at the same point inside the box, which spans 8 to 12 in x, 0.5 to 3.5 in y
    // and 0 to 4 in z, so only ownership can tell them apart.
    ZBPawn* stranger = PlacePawn(Vector3(10.0f, 1.0f, 2.0f));
    ZBPawn* owner = PlacePawn(Vector3(10.0f, 1.0f, 2.0f));
    ASSERT_TRUE(stranger && owner);
    Settle();
    // The owner is set after the pawns have settled inside, so the arrival must come from a pawn
    // already standing there and not from one crossing the edge.
    wayPoint->ownerPawn = owner;
    wayPoint->SetVisible(true);
    wayPoint->FixedTick(zbtest::Step(zbtest::kStep));
    EXPECT_EQ(owner->currWayPointOwner.Get(), wayPoint);
    EXPECT_EQ(stranger->currWayPointOwner.Get(), nullptr);
    EXPECT_EQ(wayPoint->ownerPawn.Get(), nullptr);
    // The arrival also leaves a forced update pending on the owner's blackboard.
    EXPECT_TRUE(owner->ai2->blackboard->pendingForceUpdate);
}

}  // namespace
