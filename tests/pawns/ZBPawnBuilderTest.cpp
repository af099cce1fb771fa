/*
 * Checks how builder pawns spend, share and regain a stock of planks, using real game objects
 * built in memory and driven by hand. A test spawns a builder, makes a gap whose points stand
 * where the builder is, taps the gap through the pawn's target and then reports the arrival
 * itself. The planks in use are counted in the manager, so builds, take-ups and refills from
 * different pawns meet in that one number. The pile tests reuse the builder fixture and add a
 * refill object, which moves on only when the test ticks it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/ZBGround.h"
#include "level_objects/ZBPlanksRefill.h"
#include "level_objects/ZBPointOfInterestForPawns.h"
#include "board/ZBTileGroup.h"
#include "core/iPlanksRefillUser.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "core/ZBRoundState.h"
#include "pawns/PawnManagerFixture.h"
#include "pawns/ZBPawnBuilder.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "support/TestStep.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A builder gap with its planks, preview, notice and one build and one take-up point, both
// standing at `point` (where the test puts its builder, so no walk is needed).
struct Gap {
    ZBTileGroup* group = nullptr;
    ZBPointOfInterestForPawns* build = nullptr;
    ZBPointOfInterestForPawns* take = nullptr;
    ZBGround* plankGround = nullptr;
    ZBTarget* target = nullptr;  // what the points act on

    // Reads the active flag of the planks object itself, so a test can also fake a laid gap by
    // switching that object on.
    bool Laid() const { return group->planks->activeSelf(); }
};

class Builders : public zbtest::PawnManagerFixture {
protected:
    void SetUp() override {
        PawnManagerFixture::SetUp();
        GameObject* go = GameObject::Create("TemplateBuilder");
        // The template only serves as a pattern for spawning, so it is kept inactive and out of
        // play.
        go->SetActive(false);
        ZBPawn* pawn = zbtest::CompletePawn(*go);
        pawn->pawnType = ZBPawnType::PawnBuilder;
        pawn->statsPreset = &preset_;
        pawn->buildBheaviour = builderTemplate_ = go->AddComponent<ZBPawnBuilder>();
        builderTemplate_->limitObjectsAmount = true;
        // The template is entered both in the list and in the map of loaded templates, under the
        // same pawn type, so that a spawn finds it ready.
        templates_.pawnTemplates.push_back(PawnTemplateData{ZBPawnType::PawnBuilder, "in-memory"});
        (*templates_.loadedPawnTemplates)[ZBPawnType::PawnBuilder] = pawn;
    }

    // A builder in play with a stock of `budget` planks shared by every builder.
    ZBPawn* SpawnBuilder(const Vector3& at, int budget = 4) {
        // The budget is written to the manager, not to the pawn, so with several spawns the last
        // call sets the limit for all builders.
        ZBPawn* pawn = Spawn(ZBPawnType::PawnBuilder, at);
        pawn->SetPhysicPosition(at);
        Manager().maxBuilderPlanks = budget;
        return pawn;
    }

    static GameObject* Child(const char* name, GameObject* parent, bool active = true) {
        GameObject* go = GameObject::Create(name, parent->transform());
        go->SetActive(active);
        return go;
    }

    // Makes an open gap: planks and take-up points hidden, build points active. The points hang
    // below the two container objects, so switching a container shows or hides its points
    // together. Points are placed by position after parenting, which lets them stand at the
    // builder instead of at the gap.
    Gap MakeGap(const std::string& name, const Vector3& at, const Vector3& point) {
        Gap gap;
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        gap.group = go->AddComponent<ZBTileGroup>();
        gap.group->tileType = ZBTileType::GapCube;
        gap.group->isBuilderGapBlock = true;
        gap.target = go->AddComponent<ZBTarget>();
        // The preview shows only while a build point is offered (ZBBuilderPOIs); hidden here.
        gap.group->planksTransparent = Child("Preview", go, false);
        GameObject* planks = Child("Planks", go, false);
        gap.group->planks = planks;
        gap.plankGround = planks->AddComponent<ZBGround>();
        gap.plankGround->typeGround = ZBTypeGround::Plank;
        gap.group->noPlanksNotice = Child("Notice", go, false);
        gap.group->buildPOIs = Child("BuildPOIs", go);
        gap.group->recollectPOIs = Child("TakePOIs", go, false);
        gap.build = Child("BuildPoint", gap.group->buildPOIs.Get())->AddComponent<ZBPointOfInterestForPawns>();
        gap.take = Child("TakePoint", gap.group->recollectPOIs.Get())->AddComponent<ZBPointOfInterestForPawns>();
        gap.build->transform()->SetPosition(point);
        gap.take->transform()->SetPosition(point);
        gap.group->pointOfInterestForPawns = {gap.build, gap.take};
        return gap;
    }

    // A tap on the gap, then the builder arriving at its point, as the point would report it.
    static bool TapAndBuild(ZBPawn& builder, Gap& gap) {
        // A refused tap ends here with false, before any arrival is reported. An accepted tap
        // binds the builder to the gap, and the arrival call then depends on that binding.
        if (!builder.thisTarget->OnShouldBuildPlanks(gap.group)) return false;
        gap.target->OnBuildPlanks(&builder, gap.build);
        return gap.Laid();
    }

    // Kept so that a test can change the template's settings before it spawns a pawn from it.
    ZBPawnBuilder* builderTemplate_ = nullptr;
};

// Traces a stock of 4 where each build uses 2: the count goes 0, 2, 4, a third tap is refused,
// taking up the first planks brings it back to 2, and the third build then fits. The first and
// third gaps share the position of one builder, so it serves both without walking.
TEST_F(Builders, ShareOnePlankStockAndTakingPlanksUpFreesABuild) {
    const Vector3 hereA{0, 0, 0};
    const Vector3 hereB{8, 0, 0};
    ZBPawn* a = SpawnBuilder(hereA);
    ZBPawn* b = SpawnBuilder(hereB);
    Gap first = MakeGap("First", {0, 0, 4}, hereA);
    Gap second = MakeGap("Second", {8, 0, 4}, hereB);
    Gap third = MakeGap("Third", {0, 0, -4}, hereA);

    ASSERT_TRUE(TapAndBuild(*a, first));
    EXPECT_TRUE(first.Laid());
    EXPECT_TRUE(first.group->gapBlockSolid);
    EXPECT_FALSE(first.group->buildPOIs->activeSelf());
    EXPECT_TRUE(first.group->recollectPOIs->activeSelf());
    EXPECT_EQ(a->buildBheaviour->currentAction, BuilderActions::None);
    EXPECT_EQ(Manager().currBuildedPlanks, 2);

    // The other builder draws on the same stock, which is now spent for both.
    ASSERT_TRUE(TapAndBuild(*b, second));
    EXPECT_EQ(Manager().currBuildedPlanks, 4);
    // Asked of the first builder although the second one spent the last two planks: 4 allowed
    // minus 4 in use leaves 0 for both.
    EXPECT_FALSE(a->buildBheaviour->CheckEnoughPlanksToBuild());
    EXPECT_EQ(a->buildBheaviour->numAvailablePlanks, 0);
    EXPECT_FALSE(a->thisTarget->OnShouldBuildPlanks(third.group));
    EXPECT_TRUE(third.group->noPlanksNotice->activeSelf());
    EXPECT_FALSE(third.Laid());

    // Standing at the take-up point, the builder takes the planks up at once.
    ASSERT_TRUE(a->thisTarget->OnShouldRecollectPlanks(first.plankGround));
    EXPECT_FALSE(first.Laid());
    EXPECT_FALSE(first.group->gapBlockSolid);
    EXPECT_TRUE(first.group->buildPOIs->activeSelf());
    EXPECT_FALSE(first.group->recollectPOIs->activeSelf());
    EXPECT_EQ(Manager().currBuildedPlanks, 2);
    EXPECT_TRUE(TapAndBuild(*a, third));
    EXPECT_TRUE(third.Laid());
}

TEST_F(Builders, BuildIsRefusedUnlessBoundStillAndTheGapIsOpen) {
    // One way to break a build between the accepted tap and the arrival. The step is a plain
    // function pointer, so the lambdas below cannot capture anything and get all they need as
    // arguments.
    struct Case {
        const char* name;
        void (*spoil)(ZBPawn&, Gap&);
    };
    const Case cases[] = {
        {"another point", [](ZBPawn& p, Gap& g) { p.buildBheaviour->currentPOIAction = g.take; }},
        {"still walking", [](ZBPawn& p, Gap&) { p.movement->isMoving = true; }},
        {"planks already laid", [](ZBPawn&, Gap& g) { g.group->planks->SetActive(true); }},
        {"action cleared by a new send", [](ZBPawn& p, Gap&) { p.thisTarget->ClearBuilderAction(); }},
        {"builder at the goal", [](ZBPawn& p, Gap&) { p.win = true; }},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share one scene, so each gets its own spot 16 units along x. In the third case i
        // is 2, which puts the builder at x = 32 and its gap at (32, 0, 4). The counter moves on
        // only when the gap's name is made, after this position is taken.
        const Vector3 here{16.0f * static_cast<float>(i), 0, 0};
        ZBPawn* builder = SpawnBuilder(here);
        Gap gap = MakeGap("Gap" + std::to_string(i++), here + Vector3{0, 0, 4}, here);
        ASSERT_TRUE(builder->thisTarget->OnShouldBuildPlanks(gap.group));
        c.spoil(*builder, gap);
        // Taken after the spoiling step, because one case switches the planks on itself. The
        // arrival must leave this state unchanged, whether it is true or false.
        const bool laid = gap.Laid();
        gap.target->OnBuildPlanks(builder, gap.build);
        // The count is never reset between cases, so it stays at zero only if every arrival so far
        // was refused.
        EXPECT_EQ(Manager().currBuildedPlanks, 0);
        EXPECT_FALSE(gap.group->gapBlockSolid);
        EXPECT_EQ(gap.Laid(), laid);
    }
}

TEST_F(Builders, WithoutALimitTheStockNeverRunsOut) {
    // Must be set on the template before the spawn below. With a budget of 0, a limited builder
    // would have nothing to build with.
    builderTemplate_->limitObjectsAmount = false;
    ZBPawn* builder = SpawnBuilder({0, 0, 0}, 0);
    // An arbitrary mark: the build must leave it at 7, which shows that nothing is deducted from
    // an unlimited builder.
    builder->buildBheaviour->numAvailablePlanks = 7;
    Gap gap = MakeGap("Gap", {0, 0, 4}, {0, 0, 0});
    EXPECT_TRUE(TapAndBuild(*builder, gap));
    EXPECT_EQ(builder->buildBheaviour->numAvailablePlanks, 7);
}

TEST_F(Builders, NearestActivePointIsBoundAndTheLastOneShowsTheBuild) {
    ZBPawn* builder = SpawnBuilder({0, 0, 0});
    Gap gap = MakeGap("Gap", {0, 0, 4}, {0, 0, 0});
    // A farther build point listed first; the take-up point is hidden and never counts.
    ZBPointOfInterestForPawns* far =
        Child("FarPoint", gap.group->buildPOIs.Get())->AddComponent<ZBPointOfInterestForPawns>();
    far->transform()->SetPosition({0, 0, 8});
    gap.group->pointOfInterestForPawns = {far, gap.build, gap.take};
    gap.build->transform()->SetPosition({0, 0, 1.2247f});  // squared distance just below 1.5

    ASSERT_TRUE(builder->thisTarget->OnShouldBuildPlanks(gap.group));
    // Only the tap has happened so far, so the action and its point are still bound; a finished
    // build would have reset the action to None.
    const ZBPawnBuilder& b = *builder->buildBheaviour;
    EXPECT_EQ(b.currentAction, BuilderActions::BuildPlanksOnBuilderGap);
    EXPECT_EQ(b.currentPOIAction.Get(), gap.build);
    // The near build point is both the closest and the last active one in the list, since the
    // take-up point after it is hidden. Both fields therefore name it.
    EXPECT_EQ(b.currentPOIVFX.Get(), gap.build);
    EXPECT_EQ(builder->currActionType, ZBPawnActionsTypes::DemigodAction);
    // The two are the far and the near build point.
    ASSERT_EQ(builder->thisTarget->poisActive.size(), 2u);
}

// The pile touches whatever stands within a unit of it.
class PlanksRefill : public Builders, public iPlanksRefillUser {
protected:
    void OnPickUpPlanks() override { ++pickUps_; }

    // Builds a pile at the origin. The collider, collisions controller and life controller are
    // added before the target looks for its links, so that they are there to be found. Init comes
    // last, once the amount, effects, art and callbacks are in place.
    ZBPlanksRefill* MakeRefill(int planks) {
        GameObject* go = GameObject::Create("Refill");
        go->AddComponent<engine::SphereCollider>()->radius = 1.0f;
        go->AddComponent<ZBTargetsCollisionsController>();
        go->AddComponent<ZBLifeController>();
        auto* target = go->AddComponent<ZBTarget>();
        target->configs.updateLife = true;
        target->FindMissingLinks();
        target->collisionsController->Validate();
        auto* refill = go->AddComponent<ZBPlanksRefill>();
        refill->planksToGive = planks;
        refill->idleVfx = Child("Idle", go);
        refill->pickVfx = Child("Pick", go, false);
        refill->plankArt = {Child("Plank", go)};
        refill->AddCallbackUser(this);
        refill->AddCallbackUser(this);  // once only
        refill->Init();
        return refill;
    }

    void Step(ZBPlanksRefill& refill, int steps = 1) {
        // Time passes for the pile only through these calls, so a test decides exactly how long it
        // has run.
        for (int i = 0; i < steps; ++i) refill.FixedTick(zbtest::Step(kStep));
    }

    // Nine steps make about 0.9 seconds and twelve about 1.2. The tests stay clear of exactly ten,
    // since adding 0.1f repeatedly need not give exactly 1.
    static constexpr float kStep = 0.1f;
    int pickUps_ = 0;
};

TEST_F(PlanksRefill, FirstBuilderTakesItOnceAfterTheDelayAndItReturnsNextRound) {
    gm_->gameState = ZBGameState::Running;
    ZBPawn* one = SpawnBuilder({0.5f, 0, 0}, 4);
    ZBPawn* other = SpawnBuilder({-0.5f, 0, 0}, 4);
    // This pawn touches the pile as well, but must not be the one that takes it.
    Spawn(ZBPawnType::PawnBasic, {0, 0, 0.5f});
    // Marks the whole stock of 4 as used, so the gift of 3 shows up as a drop to 1.
    Manager().currBuildedPlanks = 4;
    ZBPlanksRefill& refill = *MakeRefill(3);

    Step(refill, 9);  // within the first second nothing is taken
    EXPECT_FALSE(refill.picked);
    Step(refill, 3);
    ASSERT_TRUE(refill.picked);
    // Both builders stand 0.5 from the pile, so either may be found first and the test accepts
    // both.
    EXPECT_TRUE(refill.thisTarget.Get() == one->thisTarget.Get() || refill.thisTarget.Get() == other->thisTarget.Get());
    EXPECT_EQ(Manager().currBuildedPlanks, 1);  // three given back, once
    EXPECT_EQ(pickUps_, 1);
    EXPECT_FALSE(refill.idleVfx->activeSelf());
    EXPECT_FALSE(refill.plankArt[0]->activeSelf());
    EXPECT_TRUE(refill.pickVfx->activeSelf());

    Step(refill, 12);  // the pick effect plays out, then the pile is gone
    EXPECT_TRUE(refill.lifeController->IsDead());
    EXPECT_FALSE(refill.gameObject()->activeSelf());
    // The builders have stayed within reach all this time, yet the pile gave its planks only once.
    EXPECT_EQ(Manager().currBuildedPlanks, 1);

    refill.Restart();
    EXPECT_TRUE(refill.gameObject()->activeSelf());
    EXPECT_FALSE(refill.picked);
    EXPECT_TRUE(refill.plankArt[0]->activeSelf());
    // The fixture registered itself twice but is held once, and it is still registered after the
    // restart.
    EXPECT_EQ(refill.CallbacksUsers().size(), 1u);
}

TEST_F(PlanksRefill, OnlyBuildersTakeItAndOnlyWhileTheRoundRuns) {
    Spawn(ZBPawnType::PawnBasic, {0.5f, 0, 0});
    ZBPlanksRefill& refill = *MakeRefill(3);
    gm_->gameState = ZBGameState::Waiting;
    Step(refill, 20);
    EXPECT_EQ(refill.timer, 0.0f);  // the delay counts running time only
    gm_->gameState = ZBGameState::Running;
    // Two seconds of running time, well past the delay, so the pawn's type is what keeps the pile
    // in place.
    Step(refill, 20);
    EXPECT_FALSE(refill.picked);
    EXPECT_EQ(pickUps_, 0);
}

}  // namespace
