/*
 * Checks where the shield cover task sends a pawn that shelters behind a shield giver. One tree
 * run is ticked against the same blackboard three times: before a zone exists, with a complete
 * zone, and with the pawn spooked. Only the middle tick may write a place and a speed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ai/BTRun.h"
#include "ai/ZBBTTasksCombat.h"
#include "ai/ZBPawnAI.h"
#include "ai/ZBPawnBlackboard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBShieldZone.h"
#include "pawns/ZBTarget.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"

namespace zbtest {
namespace {

using engine::GameObject;
using engine::Vector3;

using ShieldCoverTask = EngineFixture;

// Clients line up behind the giver along the line through the shield point, at its pace.
TEST_F(ShieldCoverTask, PlacesEachClientItsSpacingsBehindTheGiver) {
    ZBPawn* giver = MakeCompletePawn("Giver");
    giver->SetPhysicPosition({4, 0, 2});
    giver->movement->speed = 3.0f;
    ZBPawn* first = MakeCompletePawn("First");
    ZBPawn* second = MakeCompletePawn("Second");
    second->ai2->EarlyInit(*second);
    ZBPawnBlackboard& bb = *second->ai2->blackboard;

    BTRun cover(std::make_shared<ZBBTTask_GetShieldCoverPosition>());
    EXPECT_EQ(cover.Tick(bb), ZBBTNodeState::Failure) << "no zone";

    auto* zone = GameObject::Create("Zone")->AddComponent<ZBShieldZone>();
    GameObject* point = GameObject::Create("Point");
    // The point lies one unit from the giver towards -z, which makes -z the direction of the
    // queue.
    point->transform()->SetPosition({4, 0, 1});
    zone->shieldPointForOverride = point->transform();
    zone->shieldToGive.shieldGiver = giver->thisTarget;
    zone->shieldClients = {first->thisTarget, second->thisTarget};
    zone->amountSpaceToEachPawn = 1.0f;
    second->shieldZone = zone;
    ASSERT_EQ(cover.Tick(bb), ZBBTNodeState::Success);
    EXPECT_FLOAT_EQ(bb.targetPosition.x, 4.0f);
    // The second client has index 1, so it stands (1 + 1) * 1.0 = 2 units from the giver: z goes
    // from 2 to 0, and x stays 4.
    EXPECT_FLOAT_EQ(bb.targetPosition.z, 0.0f) << "client 1: two units behind the giver";
    EXPECT_EQ(bb.nextVelocity, Vector3(3, 3, 3));

    second->pawnState = ZBPawnsState::Spooked;
    EXPECT_EQ(cover.Tick(bb), ZBBTNodeState::Failure);
}

}  // namespace
}  // namespace zbtest
