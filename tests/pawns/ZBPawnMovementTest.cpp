#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/ZBGround.h"
#include "board/ZBGroundDefinition.h"
#include "board/ZBTile.h"
#include "board/ZBTileGroup.h"
#include "core/ZBLayer.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/JsonFieldReader.h"
#include "engine/serialize/Validation.h"
#include "level/ZBDeathCounterItem.h"
#include "level/ZBDeathCounterManager.h"
#include "level/ZBWorldManager.h"
#include "engine/physics/Rigidbody.h"
#include "level_objects/ZBRopeBridge.h"
#include "level_objects/ZBWater.h"
#include "pawns/ZBKnockback.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnKnockback.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTarget.h"
#include "presentation/animation/ZBAnimController.h"
#include "ai/ZBPawnAI.h"
#include "engine/nav/NavMeshLink.h"
#include "pawns/PawnLaneFixture.h"
#include "support/LevelRules.h"

namespace zbtest {
namespace {

using PawnMovement = PawnLaneFixture;

TEST_F(PawnMovement, WalksTheLaneAtItsSpeedSteeringAtItsSteerRate) {
    ZBPawn* pawn = PlacePawn(Vector3(2.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    ZBPawnMovement& move = *pawn->movement;
    ASSERT_GT(move.speed, 0.0f);
    ASSERT_GT(move.steer, 0.0f);
    Steps(2);
    EXPECT_FALSE(move.falling);
    EXPECT_NE(move.currentGroundObject.Get(), nullptr);
    EXPECT_NE(move.currentFloor.Get(), nullptr);

    // Each step the velocity turns towards the wish by at most steer x step.
    move.desiredVelocity = Vector3(move.speed, 0.0f, 0.0f);
    Vector3 before = move.velocity;
    Steps(1);
    EXPECT_NEAR((move.velocity - before).magnitude(), move.steer * kStep, 1e-5f);
    Steps(60);
    EXPECT_NEAR(move.velocity.magnitude(), move.speed, 1e-4f);
    const float x0 = pawn->physicPosition().x;
    Steps(25);
    EXPECT_NEAR(pawn->physicPosition().x - x0, move.speed * 25 * kStep, 1e-3f);
    EXPECT_NEAR(pawn->physicPosition().y, 1.0f + pawn->halfHeightPawn, 1e-4f);  // on the lane's top

    // A turn to +z takes speed x sqrt(2) / steer seconds at the steer rate.
    move.desiredVelocity = Vector3(0.0f, 0.0f, move.speed);
    before = move.velocity;
    Steps(1);
    EXPECT_NEAR((move.velocity - before).magnitude(), move.steer * kStep, 1e-5f);
    EXPECT_FALSE(pawn->IsDead());
}

TEST_F(PawnMovement, StepsUpALowStepButNotAWall) {
    const float stepHeight = 0.08f;  // below the preset's step height of 0.1
    Box("Step", Vector3(10.0f, 1.0f + stepHeight * 0.5f, 1.0f), Vector3(4.0f, stepHeight, 2.0f), ZBLayer::Ground, true);
    Box("Wall", Vector3(10.0f, 2.0f, 3.0f), Vector3(0.5f, 2.0f, 2.0f), ZBLayer::Wall, false);
    ZBPawn* low = PlacePawn(Vector3(6.0f, 1.0f, 1.0f));
    ZBPawn* high = PlacePawn(Vector3(6.0f, 1.0f, 3.0f));
    ASSERT_TRUE(low && high);
    Settle();
    low->movement->desiredVelocity = Vector3(low->movement->speed, 0.0f, 0.0f);
    high->movement->desiredVelocity = Vector3(high->movement->speed, 0.0f, 0.0f);
    Steps(150);  // 3 s: 7.5 units at full speed
    EXPECT_GT(low->physicPosition().x, 10.0f);
    EXPECT_NEAR(low->physicPosition().y, 1.0f + stepHeight + low->halfHeightPawn, 1e-3f);
    // The wall's face is at x 9.75: the pawn's body stops against it.
    EXPECT_LT(high->physicPosition().x, 9.75f);
    EXPECT_GT(high->physicPosition().x, 8.5f);
}

// The walk's obstacle check stops only at a fence wall in its way, and sees one arrive and
// leave however long it found none around.
TEST_F(PawnMovement, TheWalksObstacleCheckSeesAFenceWallAsItComesAndGoes) {
    ZBPawn* pawn = PlacePawn(Vector3(6.0f, 1.0f, 1.0f));
    ASSERT_NE(pawn, nullptr);
    Settle();
    ZBPawnMovement& move = *pawn->movement;
    const Vector3 at = pawn->physicPosition();
    const Vector3 ahead(1.0f, 0.0f, 0.0f);
    EXPECT_FALSE(move.IsObstacleInMoveDirection(ahead));
    EXPECT_FALSE(move.IsObstacleInMoveDirection(ahead));  // the clear box kept

    // Its face a centimetre past the pawn's side: inside the check's short sweep.
    const float face = at.x + pawn->radius + 0.01f;
    engine::GameObject* fence = Box("Fence", Vector3(face + 0.1f, at.y, at.z), Vector3(0.2f, 2.0f, 2.0f),
                                    ZBLayer::Ground, true);
    ZBGround* ground = fence->GetComponent<ZBGround>();
    ground->typeGround = ZBTypeGround::Fence;
    EXPECT_TRUE(move.IsObstacleInMoveDirection(ahead));
    EXPECT_FALSE(move.IsObstacleInMoveDirection(-ahead));
    ground->wallForPlodletsAi = false;
    EXPECT_FALSE(move.IsObstacleInMoveDirection(ahead));
    ground->wallForPlodletsAi = true;

    // Moved off a little way, out of reach; then back.
    fence->transform()->SetPosition(Vector3(face + 1.1f, at.y, at.z));
    EXPECT_FALSE(move.IsObstacleInMoveDirection(ahead));
    fence->transform()->SetPosition(Vector3(face + 0.1f, at.y, at.z));
    EXPECT_TRUE(move.IsObstacleInMoveDirection(ahead));
    // Far away, then gone while the pawn's clear box is kept, then back beside it.
    fence->transform()->SetPosition(Vector3(face + 8.0f, at.y, at.z));
    EXPECT_FALSE(move.IsObstacleInMoveDirection(ahead));
    fence->SetActive(false);
    EXPECT_FALSE(move.IsObstacleInMoveDirection(ahead));
    fence->transform()->SetPosition(Vector3(face + 0.1f, at.y, at.z));
    fence->SetActive(true);
    EXPECT_TRUE(move.IsObstacleInMoveDirection(ahead));
}

TEST_F(PawnMovement, SlidesAlongAWallItWalksIntoAtAnAngle) {
    Box("Wall", Vector3(10.0f, 2.0f, 2.0f), Vector3(0.5f, 2.0f, 4.0f), ZBLayer::Wall, false);
    ZBPawn* pawn = PlacePawn(Vector3(8.0f, 1.0f, 1.0f));
    ASSERT_NE(pawn, nullptr);
    Settle();
    ZBPawnMovement& move = *pawn->movement;
    const float s = move.speed / std::sqrt(2.0f);
    move.desiredVelocity = Vector3(s, 0.0f, s);
    Steps(40);
    const Vector3 p = pawn->physicPosition();
    EXPECT_LT(p.x, 9.75f);
    EXPECT_GT(p.z, 2.0f);  // the part of its step into the wall went along it
}

TEST_F(PawnMovement, KeepsFromTheLanesEndUnlessTheLevelLetsPawnsFall) {
    ZBPawn* kept = PlacePawn(Vector3(17.0f, 1.0f, 2.0f));
    ASSERT_NE(kept, nullptr);
    Settle();
    kept->movement->desiredVelocity = Vector3(kept->movement->speed, 0.0f, 0.0f);
    Steps(100);
    EXPECT_FALSE(kept->IsDead());
    EXPECT_LT(kept->physicPosition().x, 20.5f);
    EXPECT_GT(kept->physicPosition().y, 1.9f);  // its foot sphere rests on the edge

    // With edge keeping off the pawn walks off into nothing and dies out of the world, with
    // a fall counter on the tile it walked off.
    zbtest::Rules(*gm_).ignorePawnsPreventFalling = true;
    Steps(60);
    ASSERT_TRUE(kept->IsDead());
    const ZBLifeController& life = *kept->lifeController;
    EXPECT_EQ(life.lastDamageTypeReceived, ZBDamageType::Fall);
    EXPECT_EQ(life.lastReceivedDamagedFromType, ZBDamageFrom::OutYZone);
    EXPECT_FALSE(kept->movement->simulateGravity);
    ASSERT_NE(gm_->deathCounterManager.Get(), nullptr);
    ZBTileGroup* from = life.pawnDeathData.tileGroupOfDeath.Get();
    ASSERT_NE(from, nullptr);
    EXPECT_NEAR(from->transform()->position().x, 18.0f, 1e-4f);
    const ZBDeathCounterItem* counter =
        gm_->deathCounterManager->FindCounter(from, life.pawnDeathData.groundOfDeath.Get());
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->deathCounterType, DeathCounterType::Fall);
    EXPECT_TRUE(counter->gameObject()->activeSelf());
    // Over the drop: 4 units on from the tile along the fall.
    EXPECT_NEAR(counter->transform()->position().x, 22.0f, 1e-3f);
}

TEST_F(PawnMovement, WalksOffAnEdgeWhereItsAIMeansToDropNearANavigationLink) {
    ZBPawn* pawn = PlacePawn(Vector3(17.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    ASSERT_NE(pawn->ai2.Get(), nullptr);
    Settle();
    ZBPawnBlackboard& bb = *pawn->ai2->blackboard;
    // A path that drops more than 1.6 units past the lane's end.
    bb.hasPath = true;
    bb.navDirection = Vector3(1.0f, 0.0f, 0.0f);
    bb.pathPoints = {pawn->physicPosition(), Vector3(22.0f, -2.0f, 2.0f)};
    bb.numPathPoints = 2;
    ZBPawnMovement& move = *pawn->movement;
    auto walk = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            move.desiredVelocity = Vector3(move.speed, 0.0f, 0.0f);
            Steps(1);
        }
    };
    walk(100);
    EXPECT_FALSE(pawn->IsDead());  // no link near: the edge holds it

    engine::GameObject* go = engine::GameObject::Create("Link");
    go->transform()->SetPosition(Vector3(19.0f, 1.0f, 2.0f));
    auto* link = go->AddComponent<engine::NavMeshLink>();
    link->endPoint = Vector3(3.0f, -3.0f, 0.0f);
    ZBLevelContext::Current().navMeshlinks.emplace_back(link);
    walk(60);
    EXPECT_TRUE(pawn->IsDead());
    EXPECT_EQ(pawn->lifeController->lastDamageTypeReceived, ZBDamageType::Fall);
}

// The AI's jump test runs only while a fall finds canJump clear, and the test sets it: landing
// clears it again for a pawn that may leap (a Leap spell), so each of its falls is tested once.
TEST_F(PawnMovement, LandingReadiesTheNextFallsJumpTestOnlyForAPawnThatMayLeap) {
    for (const float probability : {0.0f, 1.0f}) {
        SCOPED_TRACE(probability);
        ZBPawn* pawn = PlacePawn(Vector3(2.0f + 4.0f * probability, 1.0f, 2.0f));
        ASSERT_NE(pawn, nullptr);
        ZBPawnMovement& move = *pawn->movement;
        move.jumpProbability = probability;
        Steps(2);
        ASSERT_FALSE(move.falling);
        EXPECT_EQ(move.canJump, probability == 0.0f);
        move.ActiveJump(true, 0.0f);  // the test ran in a fall: no second one until it lands
        EXPECT_TRUE(move.canJump);
    }
}

// A replacement takes over the old pawn's ground, floor, ground slot and path.
TEST_F(PawnMovement, AReplacementTakesOverTheGroundAndThePath) {
    ZBPawn* old = PlacePawn(Vector3(6.0f, 1.0f, 2.0f));
    ASSERT_NE(old, nullptr);
    Settle();
    ZBGround* ground = old->movement->currentGroundObject.Get();
    ASSERT_NE(ground, nullptr);
    ZBPawnBlackboard& oldBB = *old->ai2->blackboard;
    oldBB.hasPath = true;
    oldBB.pathPoints = {Vector3(6, 2, 2), Vector3(10, 2, 2), Vector3(14, 2, 2)};
    oldBB.numPathPoints = 3;

    ZBPawn* pawn = ZBPawnManager::Instance()->ReplacePawn(old, 1);  // entry 1: the bomber
    ASSERT_NE(pawn, nullptr);
    ZBPawnMovement& move = *pawn->movement;
    EXPECT_EQ(move.currentGroundObject.Get(), ground);
    EXPECT_NE(move.currentFloor.Get(), nullptr);
    EXPECT_EQ(move.nextTargetGround.Get(), ground);
    EXPECT_EQ(old->movement->currentGroundObject.Get(), nullptr);
    EXPECT_EQ(ground->SlotOf(old->movement.Get()), -1);
    const ZBPawnBlackboard& bb = *pawn->ai2->blackboard;
    EXPECT_EQ(bb.numPathPoints, 3);
    EXPECT_EQ(bb.pathPoints[2], Vector3(14, 2, 2));
    EXPECT_TRUE(bb.groundPathDirty);
    EXPECT_TRUE(bb.alreadyReachedcurrGroundCenter);
}

TEST_F(PawnMovement, OverlappingPawnsSeparateBeforeTheirSpawnerSendsThem) {
    ZBPawn* a = PlacePawn(Vector3(10.0f, 1.0f, 2.0f));
    ZBPawn* b = PlacePawn(Vector3(10.3f, 1.0f, 2.0f));
    ASSERT_TRUE(a && b);
    ASSERT_FALSE(spawner_->alreadySendedUnits);
    Steps(30);
    const float gap = (a->physicPosition() - b->physicPosition()).magnitude();
    EXPECT_GE(gap, a->radius + b->radius - 0.01f);
    EXPECT_NEAR(a->physicPosition().y, 2.0f, 1e-3f);
}

TEST_F(PawnMovement, AHeavierWalkerPushesALighterPawnButNotTheOtherWayRound) {
    ZBPawn* walker = PlacePawn(Vector3(8.0f, 1.0f, 2.0f));
    ZBPawn* light = PlacePawn(Vector3(9.2f, 1.0f, 2.0f));
    ASSERT_TRUE(walker && light);
    spawner_->alreadySendedUnits = true;  // no resting separation: only pushes move the other
    light->mass = walker->mass * 0.5f;
    Settle();
    walker->movement->desiredVelocity = Vector3(walker->movement->speed, 0.0f, 0.0f);
    bool pushed = false;
    for (int i = 0; i < 40 && !pushed; ++i) {
        Steps(1);
        pushed = light->movement->currentPushCooldown > 0.0f;
    }
    EXPECT_TRUE(pushed);
    EXPECT_GT(light->movement->velocity.x, 0.0f);

    ZBPawn* heavy = PlacePawn(Vector3(14.0f, 1.0f, 2.0f));
    ZBPawn* small = PlacePawn(Vector3(12.8f, 1.0f, 2.0f));
    ASSERT_TRUE(heavy && small);
    heavy->mass = small->mass * 2.0f;
    Settle();
    small->movement->desiredVelocity = Vector3(small->movement->speed, 0.0f, 0.0f);
    Steps(40);
    EXPECT_FLOAT_EQ(heavy->movement->currentPushCooldown, 0.0f);
}

// A roller's victim keeps its body unless its animation drew a ragdoll for the crush.
TEST_F(PawnMovement, ACrushedPawnGoesRagdollOnlyWhenItsAnimationAsks) {
    struct Case {
        const char* name;
        bool hasAnimation, asks, ragdoll;
    };
    float x = 2.0f;
    for (const Case& c : {Case{"no animation", false, false, false}, Case{"asks", true, true, true},
                          Case{"declines", true, false, false}}) {
        ZBPawn* pawn = PlacePawn(Vector3(x, 1.0f, 2.0f));
        ASSERT_NE(pawn, nullptr) << c.name;
        x += 4.0f;
        if (c.hasAnimation) {
            auto* anim = pawn->gameObject()->AddComponent<ZBAnimController>();
            anim->goRagdollWhenCrushed = c.asks;
            pawn->animController = anim;
        }
        Steps(2);
        pawn->movement->allowRagdoll = true;
        pawn->lifeController->KillEntity(ZBDamageFrom::Roller, nullptr, true, ZBDamageType::Normal);
        Steps(1);
        EXPECT_EQ(pawn->movement->inRagdollState, c.ragdoll) << c.name;
        pawn->animController = nullptr;
    }
}

TEST_F(PawnMovement, AKnockGoesToTheRagdollAndBackThenGetsUpBeforeWalking) {
    ZBPawn* pawn = PlacePawn(Vector3(6.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    ZBPawnMovement& move = *pawn->movement;
    ZBPawnKnockback& knock = *pawn->knockback;
    Steps(2);
    ASSERT_FALSE(move.inRagdollState);
    knock.knockRecoverTime = 0.4f;
    pawn->thisTarget->knockback->ReceiveKnockback(nullptr, Vector3(1.0f, 0.0f, 0.0f), 50.0f, 0.5f + knock.ragdollResistance,
                                                  true, 1.0f);
    ASSERT_TRUE(knock.knocked);
    Steps(1);
    EXPECT_TRUE(move.inRagdollState);
    EXPECT_FALSE(pawn->capsule->enabled());
    int steps = 0;
    while (move.inRagdollState && steps < 200) {
        Steps(1);
        ++steps;
    }
    EXPECT_FALSE(move.inRagdollState);
    EXPECT_TRUE(pawn->capsule->enabled());
    EXPECT_FLOAT_EQ(move.knockbackTime, knock.knockRecoverTime);
    EXPECT_TRUE(move.wasKnocked);

    // Getting up: no walking for the recovery time, then the wish moves it again.
    move.desiredVelocity = Vector3(move.speed, 0.0f, 0.0f);
    const float x0 = pawn->physicPosition().x;
    const int recoverSteps = static_cast<int>(std::ceil(knock.knockRecoverTime / kStep));
    Steps(recoverSteps - 1);
    EXPECT_TRUE(move.wasKnocked);
    EXPECT_NEAR(pawn->physicPosition().x, x0, 1e-4f);
    Steps(30);
    EXPECT_FALSE(move.wasKnocked);
    EXPECT_GT(pawn->physicPosition().x, x0);
}

TEST_F(PawnMovement, ExternalForcesDecayAndAQueuedForceIsTakenOnce) {
    ZBPawn* pawn = PlacePawn(Vector3(6.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    ZBPawnMovement& move = *pawn->movement;
    move.ApplyForce(Vector3::zero, Vector3::zero, engine::ForceMode::Force);
    EXPECT_TRUE(move.currframeForces.empty());  // a zero force is ignored
    move.ApplyForce(Vector3(0.0f, 0.0f, 5.0f), Vector3::zero, engine::ForceMode::Force);
    move.velocity = Vector3(0.01f, 0.0f, 0.0f);
    move.desiredVelocity = Vector3(0.01f, 0.0f, 0.0f);
    Steps(1);
    EXPECT_TRUE(move.currframeForces.empty());
    EXPECT_FLOAT_EQ(move.additionalVelocityByForce.z, 5.0f);
    EXPECT_TRUE(move.HasBeingPushed());
    Steps(1);
    EXPECT_NEAR(move.additionalVelocityByForce.z, 5.0f - move.forcesDecreasePerSecond * kStep, 1e-5f);
    Steps(60);
    EXPECT_FALSE(move.HasBeingPushed());  // within 2 + decay it vanished at once
}

TEST_F(PawnMovement, EnteringWaterTellsTheLifeOnceAndTicksDamageByItsPeriod) {
    ZBPawn* pawn = PlacePawn(Vector3(6.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    engine::GameObject* pool = Box("Water", Vector3(6.0f, 1.5f, 2.0f), Vector3(3.0f, 1.0f, 3.0f), ZBLayer::Trigger, false);
    pool->GetComponent<engine::BoxCollider>()->isTrigger = true;
    pool->AddComponent<ZBWater>();
    ZBLifeController& life = *pawn->lifeController;
    const int start = life.currentLife;
    pawn->movement->waterTickTime = 0.1f;
    pawn->movement->waterTickDmg = 1;
    int hits = 0;
    life.OnHitWaterEvents.AddListener([&](const engine::EventArg&) { ++hits; });
    Steps(1);
    ASSERT_NE(pawn->movement->currentWater.Get(), nullptr);
    EXPECT_EQ(hits, 1) << "the life's water-hit events run as the pawn enters";
    Steps(50);  // one second in water
    EXPECT_EQ(hits, 1) << "and only then, not every step it stays";
    EXPECT_GE(start - life.currentLife, 9);
    EXPECT_LE(start - life.currentLife, 10);
}

TEST_F(PawnMovement, APawnStandingOnASeesawsEndTipsItThatWay) {
    // A plank over the lane, free to turn only about z; its top is within the pawn's ground
    // sweep, the lane below is not.
    auto plank = [](const std::string& name, float z) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        go->layer = ZBLayer::Ground;
        go->transform()->SetPosition(Vector3(10.0f, 1.6f, z));
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = Vector3(4.0f, 0.2f, 1.0f);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->mass = 10.0f;
        body->useGravity = false;
        body->constraints = engine::RigidbodyConstraints::FreezePosition | engine::RigidbodyConstraints::FreezeRotationX |
                            engine::RigidbodyConstraints::FreezeRotationY;
        auto* ground = go->AddComponent<ZBGround>();
        ground->groundCollider = box;
        ground->groundDefinition = engine::Resources::Load<ZBGroundDefinition>("Grounds/Normal");
        go->AddComponent<ZBSeesaw>()->rb = body;
        go->SetActive(true);
        return go->transform();
    };
    engine::Transform* loaded = plank("Loaded", 1.0f);
    engine::Transform* empty = plank("Empty", 3.0f);
    ZBPawn* pawn = PlacePawn(Vector3(11.5f, 1.7f, 1.0f));
    ASSERT_NE(pawn, nullptr);
    Steps(2);
    ASSERT_EQ(pawn->movement->currentGroundObject.Get(), loaded->gameObject()->GetComponent<ZBGround>());
    Steps(8);
    // The end the pawn stands on goes down; the plank nobody stands on stays level.
    EXPECT_LT(loaded->TransformPoint(Vector3(2.0f, 0.0f, 0.0f)).y, 1.6f - 0.05f);
    EXPECT_GT(loaded->TransformPoint(Vector3(-2.0f, 0.0f, 0.0f)).y, 1.6f + 0.05f);
    EXPECT_NEAR(empty->TransformPoint(Vector3(2.0f, 0.0f, 0.0f)).y, 1.6f, 1e-4f);
}

TEST_F(PawnMovement, SlipRollsReplayFromThePawnsSeed) {
    ZBPawn* a = PlacePawn(Vector3(6.0f, 1.0f, 2.0f));
    ASSERT_NE(a, nullptr);
    SeededRandom copy = a->movement->rng;
    std::vector<float> first;
    for (int i = 0; i < 4; ++i) first.push_back(a->movement->rng.NextFloat());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(copy.NextFloat(), first[static_cast<size_t>(i)]);

    // Equal slip angles leave no range: the test is skipped instead of dividing by zero.
    ZBPawnMovement& move = *a->movement;
    move.minDotSlipAngle = move.maxDotSlipAngle = 0.9f;
    move.amountSlipSimulation = move.amountStepsToSimulation;
    move.slipped = false;
    move.CheckSlip(0.5f);
    EXPECT_FALSE(move.slipped);
    EXPECT_TRUE(std::isfinite(move.probablityToFall));
}

// Data checks that would otherwise hang or divide by zero later.
TEST(PawnMovementData, AWaterPeriodBelowOneStepAndAZeroRadiusAreRefusedWhenRead) {
    struct Case {
        const char* json;
        const char* field;
    };
    const Case cases[] = {{R"({"waterTickTime": 0})", "waterTickTime"}, {R"({"waterTickTime": -1})", "waterTickTime"}};
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        ZBPawnMovement move;
        const engine::Json json = engine::Json::parse(c.json);
        engine::JsonFieldReader reader(json, "pawn.template.json", "components[5]", errors, nullptr);
        move.Fields(reader);
        engine::ValidationContext validation("pawn.template.json", "components[5]", errors, nullptr);
        move.Validate(validation);
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_NE(errors[0].find("pawn.template.json: components[5].waterTickTime: must be at least one fixed step"),
                  std::string::npos)
            << errors[0];
        EXPECT_GT(move.waterTickTime, 0.0f);
    }
    std::vector<std::string> errors;
    ZBPawn pawn;
    const engine::Json json = engine::Json::parse(R"({"radius": 0})");
    engine::JsonFieldReader reader(json, "pawn.template.json", "components[0]", errors, nullptr);
    pawn.Fields(reader);
    engine::ValidationContext validation("pawn.template.json", "components[0]", errors, nullptr);
    pawn.Validate(validation);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("components[0].radius: must be above 0"), std::string::npos) << errors[0];
    EXPECT_GT(pawn.radius, 0.0f);
}

}  // namespace
}  // namespace zbtest
