// A destructor pawn ordered to break a wall: a tap on the wall picks its strike point, sends
// the pawn or arms the point, and a new send drops the order.
#include <gtest/gtest.h>

#include "level_objects/ZBPointOfInterestForPawns.h"
#include "level_objects/ZBLevelContext.h"
#include "level/ZBWorldManager.h"
#include "level_objects/ZBDestructibleObject.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBObjectDestructorBehaviour.h"
#include "player/TapTestRig.h"

namespace zbtest {
namespace {

// A wall on the lane's fourth cell (x 12 to 16) with a strike point on the cell before it and
// one on the cell after it, a unit above the cells' top (the wall looks for a tile under each);
// the selected bomber, on the first cell, is given a destructor.
class DestructorTap : public TapRig {
public:  // the refusal cases reach in through lambdas
    void SetUp() override {
        TapRig::SetUp();
        if (HasFatalFailure()) return;
        destructor_ = selected_->gameObject()->AddComponent<ZBObjectDestructorBehaviour>();
        destructor_->pawnOwner = selected_;
        selected_->thisTarget->destructorBehaviour = destructor_;

        engine::GameObject* go = Box("Wall", kWall, Vector3(2, 2, 2), ZBLayer::PhysicsObject, false);
        go->SetActive(false);
        life_ = go->AddComponent<ZBLifeController>();
        life_->initialLifeMin = life_->initialLifeMax = 10;
        wall_ = go->AddComponent<ZBDestructibleObject>();
        wall_->thisTarget = go->AddComponent<ZBTarget>();
        wall_->thisTarget->lifeController = life_;
        marker_ = engine::GameObject::Create("GoTo", go->transform());
        wall_->vfxGoToDestroy = marker_;
        before_ = StrikePoint(go, Vector3(10, 2, 2));
        after_ = StrikePoint(go, Vector3(18, 2, 2));
        go->SetActive(true);
        // Built after the level loaded: the registry ticks them only once listed.
        ZBLevelContext::Current().destructibleObjects.emplace_back(wall_);
        ZBLevelContext::Current().pointsOfInterest.emplace_back(before_);
        ZBLevelContext::Current().pointsOfInterest.emplace_back(after_);
        wall_->Init();
        pawns_->OnPawnSelectionChanged();
        Settle();
    }

    ZBPointOfInterestForPawns* StrikePoint(engine::GameObject* wall, const Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create("StrikePoint", wall->transform());
        go->transform()->SetPosition(at);
        auto* poi = go->AddComponent<ZBPointOfInterestForPawns>();
        ZBPOIActionsPerPawnType row;
        row.pawnTypes = {ZBPawnType::PawnBomber};
        row.actionToTrigger = ZBPOITriggerActionTypes::Kill;
        row.killType = ZBPOIKillingTypes::Hit;
        poi->ActionsPerPawnTypes.push_back(row);
        poi->canDoActionOnTap = true;
        poi->targetUsers.emplace_back(wall_->thisTarget);
        wall_->pointsOfInterest.emplace_back(poi);
        poi->Init();
        return poi;
    }

    void StandAt(const Vector3& feet) {
        selected_->SetPosition(feet + Vector3(0, selected_->halfHeightPawn, 0), true);
        selected_->movement->StopSimulation();
        selected_->movement->isMoving = false;
    }

    using TapRig::selected_;
    static inline const Vector3 kWall{14, 2, 2};
    ZBObjectDestructorBehaviour* destructor_ = nullptr;
    ZBLifeController* life_ = nullptr;
    ZBDestructibleObject* wall_ = nullptr;
    engine::GameObject* marker_ = nullptr;
    ZBPointOfInterestForPawns* before_ = nullptr;
    ZBPointOfInterestForPawns* after_ = nullptr;
};

TEST_F(DestructorTap, ATapOnTheWallSendsThePawnToItsNearestPointWhereItStrikesOnce) {
    Tap(kWall + Vector3(0, 1, 0));
    EXPECT_EQ(player_->lastTapTrace, std::vector<ZBTapStep>{ZBTapStep::Destructible});
    EXPECT_EQ(destructor_->currentPOIAction.Get(), before_);
    EXPECT_TRUE(before_->mustDoActionOnTap);
    EXPECT_FALSE(after_->mustDoActionOnTap);
    EXPECT_GE(destructor_->tileList.size(), 2u);
    EXPECT_TRUE(marker_->activeSelf());
    EXPECT_EQ(selected_->currActionType, ZBPawnActionsTypes::DestroyObj);
    // The way-point stands on the point itself (the hit a unit below, raised by one).
    const Vector3 goal = wayPoint_->transform()->position();
    EXPECT_NEAR((goal - before_->transform()->position()).magnitude(), 0.0f, 1e-4f);

    StandAt(Vector3(10, 1, 2));
    Steps(2);
    EXPECT_EQ(life_->currentLife, 7);
    EXPECT_FALSE(before_->mustDoActionOnTap);
    EXPECT_FALSE(marker_->activeSelf());
    EXPECT_EQ(selected_->currActionType, ZBPawnActionsTypes::NONE);
    Steps(10);
    EXPECT_EQ(life_->currentLife, 7) << "one strike per tap";
}

TEST_F(DestructorTap, WithinReachATapOnlyArmsThePointAndTheCooldownRefusesASecondStrike) {
    StandAt(Vector3(10.5f, 1, 2.5f));
    const Vector3 wayPointBefore = wayPoint_->transform()->position();
    Tap(kWall + Vector3(0, 1, 0));
    EXPECT_EQ(wayPoint_->transform()->position(), wayPointBefore) << "not sent";
    EXPECT_EQ(destructor_->currentPOIAction.Get(), nullptr);
    Steps(2);
    EXPECT_EQ(life_->currentLife, 7);
    Tap(kWall + Vector3(0, 1, 0));  // armed again, but the wall is still cooling down
    Steps(2);
    EXPECT_EQ(life_->currentLife, 7);
    EXPECT_FALSE(before_->mustDoActionOnTap) << "the refused strike used the tap up";
}

TEST_F(DestructorTap, ANewSendDropsTheOrderAndItsMarker) {
    Tap(kWall + Vector3(0, 1, 0));
    ASSERT_TRUE(before_->mustDoActionOnTap);
    Tap(Vector3(6, 1, 2));
    EXPECT_EQ(player_->lastTapTrace.back(), ZBTapStep::Sent);
    EXPECT_FALSE(before_->mustDoActionOnTap);
    EXPECT_FALSE(marker_->activeSelf());
    EXPECT_EQ(destructor_->currentPOIAction.Get(), nullptr);
    StandAt(Vector3(10, 1, 2));
    Steps(2);
    EXPECT_EQ(life_->currentLife, 10);
}

TEST_F(DestructorTap, AnOrderItCannotCarryOut) {
    struct Case {
        const char* name;
        void (*spoil)(DestructorTap&);
        bool taken;       // OnShouldDamageObject's answer
        bool cannotSend;  // the marker shows
    };
    const Case cases[] = {
        {"a pawn without a destructor",
         [](DestructorTap& t) { t.selected_->thisTarget->destructorBehaviour = nullptr; }, false, false},
        {"no active point",
         [](DestructorTap& t) {
             t.before_->gameObject()->SetActive(false);
             t.after_->gameObject()->SetActive(false);
         },
         false, false},
        // On the point's own tile but out of reach: a path of one tile does not count.
        {"no path of two tiles",
         [](DestructorTap& t) {
             t.StandAt(Vector3(8.6f, 1, 3.6f));
             t.after_->gameObject()->SetActive(false);
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil(*this);
        selected_->currActionType = ZBPawnActionsTypes::NONE;
        EXPECT_EQ(selected_->thisTarget->OnShouldDamageObject(wall_), c.taken);
        EXPECT_EQ(ShownMarkers() > 0, c.cannotSend);
        EXPECT_EQ(selected_->currActionType, ZBPawnActionsTypes::NONE);
        EXPECT_FALSE(before_->mustDoActionOnTap);
        // Put the fixture back.
        selected_->thisTarget->destructorBehaviour = destructor_;
        before_->gameObject()->SetActive(true);
        after_->gameObject()->SetActive(true);
        StandAt(Vector3(2, 1, 2));
    }
}

}  // namespace
}  // namespace zbtest
