// Points of interest on the pawns level's lane (top at y = 1, along x): which pawn a point serves,
// when its marker shows, and how often it acts.
#include <gtest/gtest.h>

#include <vector>

#include "support/HandBoard.h"
#include "level_objects/ZBPointOfInterestForPawns.h"
#include "level_objects/ZBPushableTileObject.h"
#include "level_objects/ZBDestructibleObject.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBLifeController.h"
#include "support/TestStep.h"

namespace zbtest {
namespace {

// On top of the lane. The x values in the tests are read against this 10: a pawn at x = 13 is 3
// units away.
const Vector3 kPoint(10.0f, 1.0f, 2.0f);

// Builds points, struck objects and motionless pawns on the lane. Tests either fill a point's
// selectedPawns by hand to query it, or go through Select and then tick it.
class PointOfInterest : public PawnLaneFixture {
protected:
    // Makes a point with a single row, so all the served types share one action and one killing
    // kind. The row and the marker are in place before Init, and the ground check follows it. Each
    // call makes another point at kPoint, and a test that wants it elsewhere moves it afterwards.
    ZBPointOfInterestForPawns* MakePoint(std::vector<ZBPawnType> served,
                                         ZBPOITriggerActionTypes action = ZBPOITriggerActionTypes::Kill,
                                         ZBPOIKillingTypes kind = ZBPOIKillingTypes::Hit) {
        engine::GameObject* go = engine::GameObject::Create("POI");
        go->transform()->SetPosition(kPoint);
        auto* poi = go->AddComponent<ZBPointOfInterestForPawns>();
        ZBPOIActionsPerPawnType row;
        row.pawnTypes = std::move(served);
        row.actionToTrigger = action;
        row.killType = kind;
        poi->ActionsPerPawnTypes.push_back(row);
        poi->mainGraphicParent = engine::GameObject::Create("Marker", go->transform());
        zbtest::HandBoard();
        poi->Init();
        poi->CheckGroundExist();
        return poi;
    }

    // A struck object with plenty of life; destructible or not.
    static ZBTarget* MakeUser(ZBPointOfInterestForPawns& poi, bool destructible) {
        engine::GameObject* go = engine::GameObject::Create("User");
        // Placed 4 units along and 2 above the point, so a strike has to reach it through
        // targetUsers and not by standing on the same spot.
        go->transform()->SetPosition(kPoint + Vector3(4.0f, 2.0f, 0.0f));
        auto* target = go->AddComponent<ZBTarget>();
        auto* life = go->AddComponent<ZBLifeController>();
        // LifeLost counts down from this same 1000, so the two numbers must change together.
        life->CacheAttributes(1000, 1000, 0.0f, -1.0f);
        target->lifeController = life;
        life->Init(target);
        // This component is the one difference between a barrel and a rock in the tap test.
        if (destructible) go->AddComponent<ZBDestructibleObject>()->thisTarget = target;
        poi.targetUsers.push_back(target);
        return target;
    }

    static int LifeLost(const ZBTarget& user) { return 1000 - user.lifeController->currentLife; }

    // Replaces the whole selection in the pawn manager, which is shared, and then tells this one
    // point about it. Other points keep what they last heard.
    static void Select(ZBPointOfInterestForPawns& poi, std::vector<ZBPawn*> pawns) {
        ZBPawnManager* manager = ZBPawnManager::Instance();
        manager->customSelectedPawns.clear();
        for (ZBPawn* p : pawns) manager->customSelectedPawns.push_back(p);
        poi.OnPawnSelectionChanged(manager->customSelectedPawns);
    }

    // Lets the pawn come to rest before its simulation is stopped, so it stays where later
    // SetPosition calls put it. Those calls take the pawn's centre, which is why they add
    // halfHeightPawn to the height of the lane.
    ZBPawn* StillPawn(const Vector3& feet) {
        ZBPawn* pawn = PlacePawn(feet);
        Settle();
        pawn->movement->StopSimulation();
        pawn->movement->isMoving = false;
        return pawn;
    }
};

TEST_F(PointOfInterest, ChoosesTheClosestEligiblePawnByDistanceAndSide) {
    struct Case {
        const char* name;
        bool limitArea;
        float area;
        bool limitAngle;
        std::vector<float> xs;  // pawns along the lane, in list order
        int expected;           // index into xs, -1 for none
        bool onPoint;
    };
    // Distances are from x = 10. In the tie both pawns are 3 away; 11.5 and 8.5 are 1.5 away and
    // so on the point. With an area of 6, the pawn at 17 is 7 away and out, while 15 is 5 away and
    // in. With the side limited to +x, 14 wins at 4 units over 7, which is nearer at 3 but behind.
    // Standing on the point overrides the side, so 8.5 is taken.
    const Case cases[] = {
        {"nearest wins", false, 0.0f, false, {4.0f, 13.0f}, 1, false},
        {"a tie goes to the later pawn", false, 0.0f, false, {7.0f, 13.0f}, 1, false},
        {"one within 2 units stands on the point", false, 0.0f, false, {18.0f, 11.5f}, 1, true},
        {"outside the area: none", true, 6.0f, false, {17.0f}, -1, false},
        {"inside the area", true, 6.0f, false, {17.0f, 15.0f}, 1, false},
        // dirToCheck Right (+x), within 45 degrees: the one behind is skipped though nearer.
        {"wrong side skipped", false, 0.0f, true, {14.0f, 7.0f}, 0, false},
        {"wrong side but on the point", false, 0.0f, true, {14.0f, 8.5f}, 1, true},
    };
    ZBPointOfInterestForPawns* poi = MakePoint({ZBPawnType::PawnBasic});
    poi->dirToCheck = ZBTileDir::Right;
    poi->activationAngle = 45.0f;
    std::vector<ZBPawn*> pawns;
    // Two pawns serve all cases. A case with one position lists only the first, and the other is
    // then no candidate wherever it stands.
    for (int i = 0; i < 2; ++i) pawns.push_back(StillPawn(Vector3(2.0f, 1.0f, 2.0f)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        poi->limitActivationArea = c.limitArea;
        poi->areaToActivate = c.area;
        poi->limitActivationAngle = c.limitAngle;
        poi->selectedPawns.clear();
        for (size_t i = 0; i < c.xs.size(); ++i) {
            pawns[i]->SetPosition(Vector3(c.xs[i], 1.0f + pawns[i]->halfHeightPawn, 2.0f), true);
            poi->selectedPawns.push_back(pawns[i]);
        }
        bool onPoint = false;
        ZBPawn* chosen = poi->GetClosestAvailablePawn(onPoint);
        // The test for -1 comes before the cast, which would turn it into a huge index.
        EXPECT_EQ(chosen, c.expected < 0 ? nullptr : pawns[static_cast<size_t>(c.expected)]);
        EXPECT_EQ(onPoint, c.onPoint);
    }
}

TEST_F(PointOfInterest, ServesOnlyItsPawnTypesAndShowsWithinItsArea) {
    ZBPawn* pawn = StillPawn(Vector3(15.0f, 1.0f, 2.0f));
    ZBPointOfInterestForPawns* forBuilders = MakePoint({ZBPawnType::PawnBuilder});
    Select(*forBuilders, {pawn});
    forBuilders->FixedTick(zbtest::Step(kStep));
    EXPECT_FALSE(forBuilders->isRequiredPawnSelected);
    EXPECT_FALSE(forBuilders->isEnable);
    EXPECT_FALSE(forBuilders->mainGraphicParent->activeSelf());

    // The basic type is listed second, so the recorded type must come from the selected pawn and
    // not from the front of the row.
    ZBPointOfInterestForPawns* poi = MakePoint({ZBPawnType::PawnBuilder, ZBPawnType::PawnBasic});
    poi->limitActivationArea = true;
    poi->areaToActivate = 6.0f;
    Select(*poi, {pawn});
    EXPECT_TRUE(poi->isRequiredPawnSelected);
    EXPECT_EQ(poi->lastActivationByPawnType, ZBPawnType::PawnBasic);
    // With an area of 6 the distances are 5, 7 and 1.5. The last one shows again, so having been
    // out of range does not stick.
    for (const auto& [x, shows] : {std::pair{15.0f, true}, {17.0f, false}, {11.5f, true}}) {
        pawn->SetPosition(Vector3(x, 1.0f + pawn->halfHeightPawn, 2.0f), true);
        poi->selectedPawns = {pawn};
        EXPECT_EQ(poi->ShouldBeActive(), shows) << "pawn at x = " << x;
    }
    // ShouldBeActive only answers the question; the marker itself is checked after a FixedTick,
    // now with the area limit lifted.
    poi->limitActivationArea = false;
    pawn->SetPosition(Vector3(15.0f, 1.0f + pawn->halfHeightPawn, 2.0f), true);
    poi->FixedTick(zbtest::Step(kStep));
    EXPECT_TRUE(poi->isEnable);
    EXPECT_TRUE(poi->mainGraphicParent->activeSelf());
}

TEST_F(PointOfInterest, ATapOnlyPointActsOnceAfterATapAndOnlyOnDestructibles) {
    ZBPointOfInterestForPawns* poi = MakePoint({ZBPawnType::PawnBasic});
    poi->canDoActionOnTap = true;
    ZBTarget* barrel = MakeUser(*poi, true);
    ZBTarget* rock = MakeUser(*poi, false);
    ZBPawn* pawn = StillPawn(kPoint);
    Select(*poi, {pawn});

    // The pawn is selected and on the point already, so only the missing tap holds the strike
    // back.
    poi->FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(LifeLost(*barrel), 0) << "no tap yet";
    poi->OnTapDoAction();
    poi->FixedTick(zbtest::Step(kStep));
    // The size of a hit is measured, not assumed, so a change of damage does not break the test.
    const int oneHit = LifeLost(*barrel);
    EXPECT_GT(oneHit, 0);
    EXPECT_EQ(LifeLost(*rock), 0) << "a Hit strikes only destructibles";
    EXPECT_FALSE(poi->mustDoActionOnTap);
    poi->FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(LifeLost(*barrel), oneHit) << "once per tap";
    EXPECT_FALSE(pawn->barrelDestroy) << "a basic pawn strikes without turning";
}

TEST_F(PointOfInterest, AReEnterPointActsOncePerVisitAndKindNoneDoesNothing) {
    ZBPointOfInterestForPawns* poi = MakePoint({ZBPawnType::PawnBasic});
    poi->pawnNeedsReEnterToReactive = true;
    ZBTarget* barrel = MakeUser(*poi, true);
    ZBPawn* pawn = StillPawn(kPoint);
    Select(*poi, {pawn});

    // Three ticks in one stay must cost the barrel the same as one.
    for (int i = 0; i < 3; ++i) poi->FixedTick(zbtest::Step(kStep));
    const int oneHit = LifeLost(*barrel);
    EXPECT_GT(oneHit, 0);
    pawn->SetPosition(kPoint + Vector3(6.0f, pawn->halfHeightPawn, 0.0f), true);
    // This tick is needed while the pawn is away: it is when the point forgets its last pawn, and
    // without that the return would not count as a new visit.
    poi->FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(poi->lastPawnToTriggerPOI.Get(), nullptr) << "it left";
    pawn->SetPosition(kPoint + Vector3(0.0f, pawn->halfHeightPawn, 0.0f), true);
    for (int i = 0; i < 3; ++i) poi->FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(LifeLost(*barrel), 2 * oneHit);

    poi->ActionsPerPawnTypes.front().killType = ZBPOIKillingTypes::None;
    // With the re-enter rule lifted, the point could strike again on the next tick, so the
    // unchanged life is due to the kind None.
    poi->pawnNeedsReEnterToReactive = false;
    poi->FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(LifeLost(*barrel), 2 * oneHit);
    EXPECT_EQ(poi->GetActionTypeForPawn(nullptr), ZBPOITriggerActionTypes::Null);
}

}  // namespace
}  // namespace zbtest

namespace zbtest {
namespace {

TEST_F(PointOfInterest, AnOrderGoesToTheNearestActivePointAndOnlyBrutesPush) {
    ZBPawn* pawn = StillPawn(Vector3(2.0f, 1.0f, 2.0f));
    auto at = [&](float x) {
        ZBPointOfInterestForPawns* poi = MakePoint({ZBPawnType::pawnBrute});
        poi->transform()->SetPosition(Vector3(x, 1.0f, 2.0f));
        return poi;
    };
    // Only 4 units from the pawn and so the nearest of the three, but inactive. The others are 8
    // and 16 away, and the farther one is listed first so that list order cannot give the right
    // answer.
    ZBPointOfInterestForPawns* hidden = at(6.0f);
    hidden->gameObject()->SetActive(false);
    ZBPointOfInterestForPawns* far = at(18.0f);
    ZBPointOfInterestForPawns* near = at(10.0f);
    // Starts as true so that the false expected below must have been written by the call.
    bool sameSquare = true;
    EXPECT_EQ(pawn->GetBestPOIToMove({hidden, far, near}, sameSquare), near);
    EXPECT_FALSE(sameSquare);
    EXPECT_EQ(pawn->GetBestPOIToMove({hidden}, sameSquare), nullptr);

    ZBPushableTileObject block;
    block.pointsOfInterest = {near};
    EXPECT_FALSE(pawn->TryToPushObj(&block)) << "a basic pawn never pushes";
    EXPECT_EQ(pawn->currActionType, ZBPawnActionsTypes::NONE);
}

}  // namespace
}  // namespace zbtest
