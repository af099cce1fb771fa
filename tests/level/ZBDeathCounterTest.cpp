/*
 * Puts a lane level's death counters through their life: handed out for a tile group and its
 * ground, raised by deaths on a path to a goal, shown once a streak is passed, hidden, and taken
 * back at a round start. Place gets a counter from the manager and Death builds the record that
 * CheckNewPawnDeath takes, so deaths can be fed in without killing a pawn; the last test lets a
 * pawn really fall. The manager's pool, the game manager's paths and the static worldToScreen hook
 * are shared state, so tests that loop over cases call Restart before each one. Hides and the edge
 * arrow move on as Steps advances the level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "ai/ZBPathFromPointToPoint.h"
#include "board/ZBGround.h"
#include "board/ZBTileGroup.h"
#include "core/ZBUtils.h"
#include "engine/input/Input.h"
#include "level/ZBDeathCounterItem.h"
#include "level/ZBDeathCounterManager.h"
#include "menus/ZBUIButton.h"
#include "presentation/camera/ZBCameraCinematicTrigger.h"
#include "presentation/camera/ZBCameraController.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBLifeController.h"
#include "support/LevelRules.h"

namespace zbtest {
namespace {

// The lane with a path walked along it; each test sets its own counters on its tiles.
class DeathCounter : public PawnLaneFixture {
protected:
    void SetUp() override {
        PawnLaneFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the lines below would use a level that was not built.
        if (HasFatalFailure()) return;
        deaths_ = gm_->deathCounterManager.Get();
        ASSERT_NE(deaths_, nullptr);
        // One path over the five tile groups these tests use, 4 apart in x; a death elsewhere is
        // off the path until a test changes this list.
        gm_->pathsToGoals = {PathOver({2.0f, 6.0f, 10.0f, 14.0f, 18.0f})};
    }

    void TearDown() override {
        // The hook is static and outlives the fixture. One test's lambda refers to a local
        // variable, so leaving it set would let a later test call into a dead stack frame.
        ZBDeathCounterItem::worldToScreen = nullptr;
        PawnLaneFixture::TearDown();
    }

    // A walked path over the lane's groups at these x.
    static ZBPathFromPointToPoint PathOver(std::initializer_list<float> xs) {
        // Points and tile groups are filled in step, one of each per x, so both lists keep the
        // walking order.
        ZBPathFromPointToPoint path;
        for (float x : xs) {
            path.points.emplace_back(x, 1.5f, 2.0f);
            path.tileGroups.push_back(GroupAt(x));
        }
        return path;
    }

    static ZBTileGroup* GroupAt(float x) {
        for (ZBTileGroup* g : ZBUtils::FindAllComponents<ZBTileGroup>(true)) {
            const Vector3 p = g->transform()->position();
            if (std::fabs(p.x - x) < 0.01f && std::fabs(p.z - 2.0f) < 0.01f) return g;
        }
        // ADD_FAILURE marks the test as failed but does not stop it, so callers still get null
        // here and check for it before using the group.
        ADD_FAILURE() << "no tile group at x " << x;
        return nullptr;
    }

    // Goes through the manager as the game would, then looks the counter up by the same group and
    // ground. On a spot that already has a counter the lookup gives that one back, with its old
    // kind and place. The group must not be null.
    ZBDeathCounterItem* Place(ZBTileGroup* g, DeathCounterType type, const Vector3& dir = Vector3(1, 0, 0)) {
        deaths_->CreateCounter(g, g->GetGround(), type, dir);
        ZBDeathCounterItem* c = deaths_->FindCounter(g, g->GetGround());
        EXPECT_NE(c, nullptr);
        return c;
    }

    // A death on the group, as a pawn's life controller records it.
    PawnDeathData Death(ZBTileGroup* g, ZBDamageFrom from, ZBPawnType type = ZBPawnType::PawnBasic) {
        // The lane level carries only basic pawns; the counter reads nothing but the type.
        ZBPawn* pawn = spawner_->CreatePawn(true, Vector3::zero, ZBPawnType::PawnBasic, 0);
        // An ASSERT cannot be used in a function that returns a value, hence the EXPECT followed
        // by a null check. The record is filled in even when no pawn came back.
        EXPECT_NE(pawn, nullptr);
        if (pawn) {
            Park(*pawn);
            pawn->pawnType = type;
        }
        PawnDeathData d;
        d.pawn = pawn;
        d.senderClass = from;
        d.tileGroupOfDeath = g;
        d.groundOfDeath = g->GetGround();
        return d;
    }

    // Looks at the whole hierarchy, so an indicator that is switched on under a hidden counter
    // still reads as not active. An empty reference reads as not active too.
    static bool Active(const engine::Ref<engine::GameObject>& go) { return go.Get() && go->activeInHierarchy(); }

    ZBDeathCounterManager* deaths_ = nullptr;
};

TEST_F(DeathCounter, ALevelStartsWithOneMoreCounterThanItsPoolAndAllFree) {
    ASSERT_EQ(deaths_->counterPool.size(), static_cast<size_t>(deaths_->amountPool + 1));
    for (size_t i = 0; i < deaths_->counterPool.size(); ++i) {
        EXPECT_FALSE(deaths_->activeCounterPool[i]);
        EXPECT_EQ(deaths_->counterPool[i]->idxCounter, static_cast<int>(i));
        EXPECT_FALSE(deaths_->counterPool[i]->gameObject()->activeSelf());
    }
    // The indices run from 0 to amountPool, so this value is one past the last counter made.
    EXPECT_EQ(deaths_->lastIndexCounter, deaths_->amountPool + 1);
}

TEST_F(DeathCounter, CountsOnlyTheDeathsItsKindTakes) {
    struct Case {
        DeathCounterType kind;
        ZBDamageFrom from;
        int counted;
    };
    // The pair that tells the kinds apart is Undefined: a Fall counter leaves it out, while a
    // DangerZone counter takes it as well as OutYZone.
    const Case cases[] = {
        {DeathCounterType::Fall, ZBDamageFrom::OutYZone, 1},
        {DeathCounterType::Fall, ZBDamageFrom::Undefined, 0},
        {DeathCounterType::DangerZone, ZBDamageFrom::OutYZone, 1},
        {DeathCounterType::DangerZone, ZBDamageFrom::Undefined, 1},
    };
    ZBTileGroup* g = GroupAt(10.0f);
    ASSERT_NE(g, nullptr);
    for (const Case& c : cases) {
        // Frees the spot before each case. Without it the group would keep the Fall counter of the
        // first case, and the DangerZone rows would test the wrong kind.
        deaths_->Restart();
        ZBDeathCounterItem* counter = Place(g, c.kind);
        ASSERT_NE(counter, nullptr);
        deaths_->CheckNewPawnDeath(Death(g, c.from), gm_->pathsToGoals);
        EXPECT_EQ(counter->cumulativeDeads, c.counted)
            << "kind " << static_cast<int>(c.kind) << " from " << static_cast<int>(c.from);
    }
}

TEST_F(DeathCounter, ShowsItsNumberOnceDeathsPassTheStreakAndSplitsByPawnKind) {
    ZBTileGroup* g = GroupAt(6.0f);
    ASSERT_NE(g, nullptr);
    ZBDeathCounterItem* c = Place(g, DeathCounterType::DangerZone);
    ASSERT_NE(c, nullptr);
    // The rest of the test rests on this value: with 1 required, the first death stays hidden and
    // the second, being more than 1, shows the number.
    ASSERT_EQ(c->requireDeadPawns, 1);

    // Kept in a variable so that the very same pawn can die a second time further down; each other
    // call to Death brings its own pawn.
    const PawnDeathData first = Death(g, ZBDamageFrom::Undefined);
    deaths_->CheckNewPawnDeath(first, gm_->pathsToGoals);
    EXPECT_EQ(c->cumulativeDeads, 1);
    // The text follows the count from the first death, even though the indicator that carries it
    // is not shown yet.
    EXPECT_EQ(c->textStaticCounter, "1");
    EXPECT_FALSE(Active(c->staticIndicator));
    EXPECT_FALSE(c->isCounterEnable);

    deaths_->CheckNewPawnDeath(Death(g, ZBDamageFrom::Undefined, ZBPawnType::PawnWarrior), gm_->pathsToGoals);
    EXPECT_EQ(c->textStaticCounter, "2");
    EXPECT_TRUE(Active(c->staticIndicator));
    EXPECT_TRUE(c->isCounterEnable);
    EXPECT_TRUE(c->wasActiveCounter);
    EXPECT_EQ(c->currentStateName, c->killstreakStateName);
    // The basic pawn goes to the plodlet count and the warrior to the special one, so the two add
    // up to the 2 on the text.
    EXPECT_EQ(c->cumulativeDeadPlodlets, 1);
    EXPECT_EQ(c->cumulativeDeadSpecialPawns, 1);
    EXPECT_EQ(c->pawnsDead.size(), 2u);
    // One trigger for each death, the first included, although nothing was on screen then.
    EXPECT_EQ(c->animTriggers, (std::vector<std::string>{"count", "count"}));

    // A pooled pawn back in play can die here again: it counts, but is listed once.
    deaths_->CheckNewPawnDeath(first, gm_->pathsToGoals);
    // Three deaths now, two plodlet and one special, from two different pawns.
    EXPECT_EQ(c->textStaticCounter, "3");
    EXPECT_EQ(c->cumulativeDeadPlodlets, 2);
    EXPECT_EQ(c->pawnsDead.size(), 2u);
}

TEST_F(DeathCounter, IgnoresDeathsOffThePathAndOnSpotsWithoutACounter) {
    ZBTileGroup* g = GroupAt(14.0f);
    ZBTileGroup* other = GroupAt(18.0f);
    ASSERT_TRUE(g && other);
    ZBDeathCounterItem* c = Place(g, DeathCounterType::DangerZone);
    ASSERT_NE(c, nullptr);
    // The group at 18 is on the path, so what drops this death is the lack of a counter there; it
    // must not land on the counter at 14 either.
    deaths_->CheckNewPawnDeath(Death(other, ZBDamageFrom::Undefined), gm_->pathsToGoals);  // no counter there

    // The new path ends at 6, which leaves the counter at 14 off it. The zero below covers both
    // deaths, each dropped for its own reason.
    gm_->pathsToGoals = {PathOver({2.0f, 6.0f})};
    deaths_->CheckNewPawnDeath(Death(g, ZBDamageFrom::Undefined), gm_->pathsToGoals);
    EXPECT_EQ(c->cumulativeDeads, 0);

    // A hidden counter of a spot on the path still counts.
    gm_->pathsToGoals[0].tileGroups.push_back(g);
    c->gameObject()->SetActive(false);
    deaths_->CheckNewPawnDeath(Death(g, ZBDamageFrom::Undefined), gm_->pathsToGoals);
    EXPECT_EQ(c->cumulativeDeads, 1);
}

TEST_F(DeathCounter, ASpotKeepsItsCounterAndThePoolGrowsOnlyWhenEmpty) {
    ZBTileGroup* g = GroupAt(10.0f);
    ASSERT_NE(g, nullptr);
    // The direction has length 3 on purpose: the counter lands 4 along z, not 12, so only the
    // direction's heading matters and not its length.
    ZBDeathCounterItem* first = Place(g, DeathCounterType::Fall, Vector3(0.0f, 0.0f, 3.0f));
    ASSERT_NE(first, nullptr);
    const Vector3 placed = first->transform()->position();
    // 6 above the tile, then 4 along the fall.
    EXPECT_NEAR(placed.x, g->transform()->position().x, 1e-4f);
    EXPECT_NEAR(placed.y, g->transform()->position().y + 6.0f, 1e-4f);
    EXPECT_NEAR(placed.z, g->transform()->position().z + 4.0f, 1e-4f);

    // A second request for a taken spot changes nothing: the same counter comes back, still of the
    // Fall kind and still where the first direction put it.
    EXPECT_EQ(Place(g, DeathCounterType::DangerZone, Vector3(-1.0f, 0.0f, 0.0f)), first);
    EXPECT_EQ(first->deathCounterType, DeathCounterType::Fall);
    EXPECT_EQ(first->transform()->position(), placed);

    const size_t made = deaths_->counterPool.size();
    std::vector<ZBDeathCounterItem*> handed{first};
    // Empties the pool and asks once more. With 4 counters made, first holds one, three requests
    // take the rest, and the fourth finds none free and adds the counter with index 4.
    for (size_t i = 1; i <= made; ++i) handed.push_back(deaths_->GetCounter());
    ASSERT_EQ(deaths_->counterPool.size(), made + 1);
    EXPECT_EQ(handed.back()->idxCounter, static_cast<int>(made));
    // The added counter is marked as handed out at once, so the next request cannot be given it as
    // well.
    EXPECT_TRUE(deaths_->activeCounterPool.back());

    // A round start takes every counter back; the next spots reuse them from the front.
    deaths_->Restart();
    EXPECT_EQ(Place(GroupAt(2.0f), DeathCounterType::DangerZone), deaths_->counterPool[0].Get());
    EXPECT_EQ(deaths_->counterPool.size(), made + 1);
}

TEST_F(DeathCounter, ARoundStartClearsEveryCounter) {
    ZBTileGroup* g = GroupAt(6.0f);
    ASSERT_NE(g, nullptr);
    ZBDeathCounterItem* c = Place(g, DeathCounterType::DangerZone);
    ASSERT_NE(c, nullptr);
    // Two deaths pass the streak of one, so the counter is showing and there is something to
    // clear.
    for (int i = 0; i < 2; ++i) deaths_->CheckNewPawnDeath(Death(g, ZBDamageFrom::Undefined), gm_->pathsToGoals);
    ASSERT_TRUE(Active(c->staticIndicator));
    // Leaves a hide under way when the round restarts, so that Restart has to drop the pending
    // hide along with the counts and the target.
    deaths_->HideCounter(g, g->GetGround());
    ASSERT_TRUE(c->IsHidePending());

    deaths_->Restart();
    EXPECT_FALSE(c->gameObject()->activeSelf());
    EXPECT_FALSE(c->initialized);
    EXPECT_EQ(c->targetTile.Get(), nullptr);
    EXPECT_EQ(c->targetGround.Get(), nullptr);
    EXPECT_EQ(c->cumulativeDeads + c->cumulativeDeadPlodlets + c->cumulativeDeadSpecialPawns, 0);
    EXPECT_TRUE(c->pawnsDead.empty());
    EXPECT_FALSE(c->IsHidePending());
    EXPECT_EQ(deaths_->FindCounter(g, g->GetGround()), nullptr);
    // The spot has no counter after the restart, so this death must not reach the old one through
    // a leftover link.
    deaths_->CheckNewPawnDeath(Death(g, ZBDamageFrom::Undefined), gm_->pathsToGoals);
    EXPECT_EQ(c->cumulativeDeads, 0);
}

TEST_F(DeathCounter, TheRoundsEndTakesEveryCounterDownForGood) {
    ZBTileGroup* g = GroupAt(10.0f);
    ASSERT_NE(g, nullptr);
    ZBDeathCounterItem* c = Place(g, DeathCounterType::DangerZone);
    ASSERT_NE(c, nullptr);
    for (int i = 0; i < 2; ++i) deaths_->CheckNewPawnDeath(Death(g, ZBDamageFrom::Undefined), gm_->pathsToGoals);
    ASSERT_TRUE(c->isCounterEnable);

    deaths_->DeactivateAllCounters();
    EXPECT_FALSE(c->gameObject()->activeSelf());
    EXPECT_FALSE(c->isCounterEnable);
    for (bool handedOut : deaths_->activeCounterPool) EXPECT_FALSE(handedOut);
    // Showing the interface again does not bring back a counter of an ended round.
    deaths_->ToggleVisible(true);
    EXPECT_FALSE(c->gameObject()->activeSelf());
}

TEST_F(DeathCounter, BreaksOnScreenHidesLaterAndCanBeHiddenAgainAfterACancelledHide) {
    for (const bool onScreen : {true, false}) {
        SCOPED_TRACE(onScreen ? "on screen" : "off screen");
        deaths_->Restart();
        // Stands in for the camera: x 100 lies on the screen and x -500 to the left of it. The
        // flag is captured by value, so the lambda stays valid after the loop.
        ZBDeathCounterItem::worldToScreen = [onScreen](const Vector3&) {
            return onScreen ? Vector3(100.0f, 100.0f, 0.0f) : Vector3(-500.0f, 100.0f, 0.0f);
        };
        ZBTileGroup* g = GroupAt(10.0f);
        ASSERT_NE(g, nullptr);
        ZBDeathCounterItem* c = Place(g, DeathCounterType::DangerZone);
        ASSERT_NE(c, nullptr);
        for (int i = 0; i < 2; ++i) deaths_->CheckNewPawnDeath(Death(g, ZBDamageFrom::Undefined), gm_->pathsToGoals);
        // Drops the two "count" triggers, so the list below holds just what the hide adds.
        c->animTriggers.clear();

        deaths_->HideCounter(g, g->GetGround());
        EXPECT_TRUE(c->IsHidePending());
        // On screen the counter is switched off at once and plays its break. Off screen there is
        // no break to see, so it stays enabled until the delay has run out. The hide is pending in
        // both cases.
        EXPECT_EQ(c->isCounterEnable, !onScreen);
        EXPECT_EQ(c->animTriggers, onScreen ? std::vector<std::string>{"break"} : std::vector<std::string>{});
        // Rounds the delay up to whole steps and adds two to spare: a delay of 2.5 steps runs 3 +
        // 2 = 5.
        Steps(static_cast<int>(std::ceil(c->disappearAnimation / kStep)) + 2);
        EXPECT_FALSE(c->IsHidePending());
        EXPECT_FALSE(Active(c->staticIndicator));
        EXPECT_FALSE(Active(c->dynamicIndicator));
        EXPECT_EQ(c->cumulativeDeads, 0);
        EXPECT_EQ(c->textStaticCounter, "2");  // the text keeps its last value
        EXPECT_EQ(deaths_->FindCounter(g, g->GetGround()), c);  // still handed out, same spot
    }

    // Hiding the interface mid-hide cancels it without leaving a pending mark.
    ZBTileGroup* g = GroupAt(14.0f);
    ZBDeathCounterItem* c = Place(g, DeathCounterType::DangerZone);
    ASSERT_NE(c, nullptr);
    for (int i = 0; i < 2; ++i) deaths_->CheckNewPawnDeath(Death(g, ZBDamageFrom::Undefined), gm_->pathsToGoals);
    deaths_->HideCounter(g, g->GetGround());
    ASSERT_TRUE(c->IsHidePending());
    // Deactivating the counter stops the hide halfway, so the pending mark must be cleared here;
    // nothing would be left running to clear it later.
    deaths_->ToggleVisible(false);
    EXPECT_FALSE(c->gameObject()->activeSelf());
    EXPECT_FALSE(c->IsHidePending());
    deaths_->ToggleVisible(true);
    ASSERT_TRUE(c->gameObject()->activeSelf());
    // The mark was seen cleared above, so finding it set after this call proves that a new hide
    // has begun.
    deaths_->HideCounter(g, g->GetGround());
    EXPECT_TRUE(c->IsHidePending());
}

TEST_F(DeathCounter, AnOffScreenSpotGetsAnEdgeArrowTurnedTowardIt) {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    Vector3 spot(-0.5f * w, 0.5f * h, 0.0f);  // left of the screen, half way up
    // Captures spot by reference, so assigning to it later in the test moves the counter's place
    // on screen without setting a new hook.
    ZBDeathCounterItem::worldToScreen = [&spot](const Vector3&) { return spot; };
    ZBTileGroup* g = GroupAt(6.0f);
    ASSERT_NE(g, nullptr);
    ZBDeathCounterItem* c = Place(g, DeathCounterType::DangerZone);
    ASSERT_NE(c, nullptr);
    // The arrow is kept inside a frame set as shares of the screen: 7% of the width at the left
    // and 80% of the height at the top. On a screen 1000 wide the left bound is 70.
    EXPECT_NEAR(c->xMinOffset, 0.07f * w, 1e-2f);
    EXPECT_NEAR(c->yMaxOffset, 0.8f * h, 1e-2f);
    for (int i = 0; i < 2; ++i) deaths_->CheckNewPawnDeath(Death(g, ZBDamageFrom::Undefined), gm_->pathsToGoals);

    Steps(2);
    EXPECT_TRUE(Active(c->dynamicIndicator));
    EXPECT_FALSE(c->isTargetVisible);
    EXPECT_TRUE(c->staticCanvasTakesInput);
    // The spot's x of -0.5 w is pulled in to the left bound, while its y of half the height
    // already lies within the frame and is kept.
    EXPECT_NEAR(c->dynamicIndicatorPosition.x, c->xMinOffset, 1e-3f);
    EXPECT_NEAR(c->dynamicIndicatorPosition.y, 0.5f * h, 1e-3f);
    // From the arrow's last place straight to the left: atan2(0, -dx) = 180, plus 90.
    EXPECT_NEAR(c->arrowAngle, 270.0f, 1e-3f);
    EXPECT_EQ(c->showHideTriggers, std::vector<std::string>{"Hide"});

    // Moves the spot to the middle of the screen; the arrow turns back to 0 and "Show" follows the
    // earlier "Hide", each sent once and not on every step.
    spot = Vector3(0.5f * w, 0.5f * h, 0.0f);
    Steps(3);
    EXPECT_TRUE(c->isTargetVisible);
    EXPECT_EQ(c->arrowAngle, 0.0f);
    EXPECT_FALSE(c->staticCanvasTakesInput);
    EXPECT_EQ(c->showHideTriggers, (std::vector<std::string>{"Hide", "Show"}));

    // The round's end hides the arrow from the next step on.
    gm_->gameState = ZBGameState::Ended;
    Steps(1);
    EXPECT_FALSE(Active(c->dynamicIndicator));
}

// A tap on a counter plays its cinematic again from the start; a tap while the round has ended
// is left on the button.
TEST_F(DeathCounter, ATapOnACounterReplaysItsCinematic) {
    ASSERT_NE(gm_->gameCamera.Get(), nullptr);
    auto* cinematic = engine::GameObject::Create("Replay")->AddComponent<ZBCameraCinematicTrigger>();
    // Adding the component already plays the cinematic, so the flag has to be cleared before it
    // can tell of a replay.
    ASSERT_TRUE(cinematic->alreadyPlayed) << "its first showing, as it is enabled";
    cinematic->alreadyPlayed = false;
    ZBTileGroup* g = GroupAt(6.0f);
    ASSERT_NE(g, nullptr);
    ZBDeathCounterItem* c = Place(g, DeathCounterType::DangerZone);
    ASSERT_NE(c, nullptr);
    c->cameraCinematic = cinematic;
    auto* button = engine::GameObject::Create("Tap", c->transform())->AddComponent<ZBUIButton>();
    c->tapButton = button;

    // Steps without a tap first, so that the replay below can come only from the click.
    Steps(2);
    EXPECT_FALSE(cinematic->alreadyPlayed) << "no tap, no replay";
    button->OnClick();
    // The click is only noted by the button; the counter picks it up during the next step.
    Steps(1);
    EXPECT_TRUE(cinematic->alreadyPlayed);

    cinematic->alreadyPlayed = false;
    gm_->gameState = ZBGameState::Ended;
    button->OnClick();
    Steps(1);
    EXPECT_FALSE(cinematic->alreadyPlayed);
    EXPECT_TRUE(button->CheckIfClicked()) << "the ended round leaves the click where it was";
}

TEST_F(DeathCounter, APathChangeHidesWhatTheNewPathLeavesOrWhatIsNotDangerous) {
    ZBTileGroup* safe = GroupAt(6.0f);
    ZBTileGroup* danger = GroupAt(10.0f);
    ZBTileGroup* left = GroupAt(14.0f);
    ASSERT_TRUE(safe && danger && left);
    // The group at 6 keeps the zone type the level gave it, which the hide below shows is not a
    // dangerous one.
    danger->typeZone = ZBTileGroup::TypeZone::DANGEROUS;
    left->typeZone = ZBTileGroup::TypeZone::DANGEROUS;
    std::vector<ZBDeathCounterItem*> counters;
    for (ZBTileGroup* g : {safe, danger, left}) {
        ZBDeathCounterItem* c = Place(g, DeathCounterType::DangerZone);
        ASSERT_NE(c, nullptr);
        for (int i = 0; i < 2; ++i) deaths_->CheckNewPawnDeath(Death(g, ZBDamageFrom::Undefined), gm_->pathsToGoals);
        counters.push_back(c);
    }
    // First the groups of the old path, then the new paths. The new one covers 6 and 10, so 14 is
    // dropped; a counter stays only if its group is both dangerous and still walked.
    deaths_->OnPathChanged({{safe, danger, left}}, {PathOver({6.0f, 10.0f})});
    EXPECT_TRUE(counters[0]->IsHidePending());   // on the path but not dangerous
    EXPECT_FALSE(counters[1]->IsHidePending());  // dangerous and still walked
    EXPECT_TRUE(counters[2]->IsHidePending());   // left behind
}

TEST_F(DeathCounter, APawnFallingOffThePathCountsOnceAtItsFallCounter) {
    ZBPawn* pawn = PlacePawn(Vector3(17.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    Settle();
    zbtest::Rules(*gm_).ignorePawnsPreventFalling = true;
    // Starts at x 17 and walks along +x at its own speed, past the last group at 18 and over the
    // end of the lane.
    pawn->movement->desiredVelocity = Vector3(pawn->movement->speed, 0.0f, 0.0f);
    Steps(100);
    ASSERT_TRUE(pawn->IsDead());
    ZBTileGroup* g = GroupAt(18.0f);
    ASSERT_NE(g, nullptr);
    // The test places no counter of its own, so the one found here was made by the fall itself, on
    // the group the pawn left, and it has to count that same death.
    const ZBDeathCounterItem* c = deaths_->FindCounter(g, g->GetGround());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->deathCounterType, DeathCounterType::Fall);
    EXPECT_EQ(c->cumulativeDeads, 1);
    ASSERT_EQ(c->pawnsDead.size(), 1u);
    EXPECT_EQ(c->pawnsDead[0].Get(), pawn);
}

}  // namespace
}  // namespace zbtest
