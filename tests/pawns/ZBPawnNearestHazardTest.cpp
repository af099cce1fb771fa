/*
 * Sets pawns and one registered hazard around a pawn at the origin, then takes the nearest threat
 * out step by step, so that later queries must settle on the next one out.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "level/ZBWorldManager.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "PawnManagerFixture.h"

namespace {

using engine::Vector3;

class NearestHazard : public zbtest::PawnManagerFixture {};

// Distances are between surfaces: every pawn and the log have radius 0.5.
TEST_F(NearestHazard, TheNearestLivingThreatWithinTheRadiusWins) {
    ZBPawn* self = Spawn(ZBPawnType::PawnBasic, Vector3::zero);
    // Its gap is 1.5 - 0.5 - 0.5 = 0.5, the smallest here, so it would win any query that ignored
    // teams.
    ZBPawn* ally = Spawn(ZBPawnType::PawnBasic, {1.5f, 0.0f, 0.0f});
    ZBPawn* nearEnemy = Spawn(ZBPawnType::PawnBasic, {3.0f, 0.0f, 0.0f});
    ZBPawn* farEnemy = Spawn(ZBPawnType::PawnBasic, {0.0f, 0.0f, 6.0f});
    ASSERT_TRUE(self && ally && nearEnemy && farEnemy);
    nearEnemy->teamIdx = farEnemy->teamIdx = 1;
    engine::GameObject* log = engine::GameObject::Create("Log");
    log->transform()->SetPosition({0.0f, 0.0f, -2.5f});
    ZBPhysicsHazard* hazard = log->AddComponent<ZBPhysicsHazard>();
    ZBWorldManager::RegisterNewPhysicHazzard(hazard);

    EXPECT_EQ(self->GetNearestHazzard(10.0f), log->transform());  // 1.5 away; the ally is no threat
    log->SetActive(false);
    EXPECT_EQ(self->GetNearestHazzard(10.0f), nearEnemy->transform());  // 2 away
    EXPECT_EQ(self->GetNearestHazzard(2.0f), nearEnemy->transform());   // the limit itself counts
    // The ally is still inside this radius, so null also shows that it is passed over.
    EXPECT_EQ(self->GetNearestHazzard(1.9f), nullptr);
    // The far enemy's gap is 6 - 1 = 5, so it wins only once the dead pawn stops counting.
    nearEnemy->lifeController->KillEntity(ZBDamageFrom::Undefined, nullptr, true, ZBDamageType::Normal);
    EXPECT_EQ(self->GetNearestHazzard(10.0f), farEnemy->transform());
}

}  // namespace
