/*
 * Plays the same cannon round twice on a lane with real collisions and requires every sampled ball
 * position to match exactly. The first round fills the pool and the second must live off it, so
 * anything a used ball carries over, such as leftover motion, would show up as a difference.
 * PlayRound fixes the level's random state, starts the cannon and records the flying balls after
 * each step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "level_objects/ZBLevelContext.h"
#include "level_objects/ZBCannon2.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBTarget.h"

namespace zbtest {
namespace {

// A cannon over the lane lobbing balls with a random spread: they bounce and roll on the tiles.
class CannonOnTheLane : public PawnLaneFixture {
protected:
    ZBCannon2* MakeCannon() {
        engine::GameObject* model = engine::GameObject::Create("Ball");
        // The model is only a template for the balls; inactive, it takes no part in the round.
        model->SetActive(false);
        model->layer = ZBLayer::HazardCollision;
        auto* solid = model->AddComponent<engine::SphereCollider>();
        solid->radius = 0.4f;
        auto* rb = model->AddComponent<engine::Rigidbody>();
        auto* target = model->AddComponent<ZBTarget>();
        target->targetType = ZBTargetType::PhysicHazzard;
        target->lifeController = model->AddComponent<ZBLifeController>();
        auto* hazard = model->AddComponent<ZBPhysicsHazard>();
        hazard->thisTarget = target;
        hazard->hazzardLifeController = target->lifeController;
        hazard->body = rb;
        hazard->collid = solid;

        engine::GameObject* go = engine::GameObject::Create("Cannon");
        go->transform()->SetPosition(Vector3(2.0f, 3.0f, 2.0f));
        go->transform()->SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
        auto* cannon = go->AddComponent<ZBCannon2>();
        cannon->templateHazard = model;
        cannon->stepLevel = gm_;
        cannon->launchSpeed = 6.0f;
        cannon->launchAngle = engine::Vector2(-20.0f, 0.0f);
        cannon->launchAngleRandom = engine::Vector2(15.0f, 20.0f);
        cannon->rangeRandomTime = engine::Vector2(0.2f, 0.5f);
        // Nothing here ticks the cannon directly: being listed among the level's generators is how
        // the fixture's steps reach it.
        ZBLevelContext::Current().generators.emplace_back(cannon);
        return cannon;
    }

    // Every ball's position after each step of a round started from the same level state.
    std::vector<Vector3> PlayRound(ZBCannon2& cannon, int steps) {
        // The state must be set before Init, which seeds the cannon's own stream from the level's
        // generator and advances that generator. Otherwise the second round would draw other
        // shots.
        ZBLevelContext::Current().rng.SetState(777u);
        cannon.Init();
        std::vector<Vector3> trace;
        for (int i = 0; i < steps; ++i) {
            Steps(1);
            // Samples follow pool order and skip parked balls, so two traces match only if the
            // same places in the pool are flying at the same steps.
            for (const auto& ref : cannon.poolInSelf)
                if (const engine::GameObject* ball = ref.Get(); ball && ball->activeSelf())
                    trace.push_back(ball->transform()->position());
        }
        return trace;
    }
};

// The second round reuses the first round's balls from the pool instead of making them, and
// still replays it exactly.
TEST_F(CannonOnTheLane, ARoundFromThePoolReplaysTheRoundThatFilledIt) {
    ZBCannon2* cannon = MakeCannon();
    const std::vector<Vector3> first = PlayRound(*cannon, 150);
    const size_t made = cannon->poolInSelf.size();
    // Makes sure the first round built a pool worth reusing.
    ASSERT_GE(made, 4u);
    for (const auto& ref : cannon->poolInSelf) ref->SetActive(false);  // every ball spent
    const std::vector<Vector3> second = PlayRound(*cannon, 150);
    EXPECT_EQ(cannon->poolInSelf.size(), made) << "no ball is made while a parked one is free";
    // Must hold before the loop, which indexes both traces by the length of the first.
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // Compared for exact equality, since a tiny difference grows with each bounce. The
        // assertion stops at the first mismatch, the sample where the rounds part.
        ASSERT_EQ(first[i].x, second[i].x) << "sample " << i;
        ASSERT_EQ(first[i].y, second[i].y) << "sample " << i;
        ASSERT_EQ(first[i].z, second[i].z) << "sample " << i;
    }
}

}  // namespace
}  // namespace zbtest
