/*
 * Drives a ZBGiantGhostController by hand through sleeping, rising, hunting, biting, freezing and
 * restarting. The fixture wires a ghost to a config it owns, then each tick syncs physics and runs
 * one fixed step of 0.125 s, so the tests count steps rather than watch a clock. A bite and a
 * death are separate events: targetToKill marks the bitten prey, and its life controller reports
 * it dead only when the kill is carried out. Two further fixtures put pooled pawns in front of the
 * ghost and load a config file holding a bad value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ZBLayer.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "core/ZBRoundState.h"
#include "level_objects/ZBLevelContext.h"
#include "level_objects/ZBGiantGhostConfig.h"
#include "level_objects/ZBGiantGhostController.h"
#include "pawns/PawnManagerFixture.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBTarget.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/TestStep.h"

namespace giant_ghost_test {

using engine::GameObject;
using engine::Vector3;

// At speed 4 one step covers 0.5 units, also exact in binary, so positions and gaps can be
// compared at the very edge of the bite distance.
constexpr float kDt = 0.125f;  // exact in binary, so the timers land on whole steps

// A ghost at the origin in its house, asleep; its body carries its own target on the enemy layer.
struct GhostRig {
    ZBGiantGhostController* ghost;
    ZBTarget* target;
    GameObject* house;
};
// The ghost keeps the address of the config, not a copy, so a test may still change a value such
// as the cooldown after the rig is built.
GhostRig MakeGhost(ZBGiantGhostConfig& config) {
    GameObject* home = GameObject::Create("Ghost");
    GameObject* body = GameObject::Create("Body");
    body->layer = ZBLayer::Enemy;
    // The controller sits on the home object while the body is the part that moves, hides and
    // carries the collider. With the home at the origin, the body's world position starts at zero.
    body->transform()->SetParent(home->transform(), false);
    body->AddComponent<engine::SphereCollider>()->radius = 1.0f;
    auto* target = body->AddComponent<ZBTarget>();
    target->targetType = ZBTargetType::DangerousEnemy;
    GameObject* house = GameObject::Create("House");
    auto* ghost = home->AddComponent<ZBGiantGhostController>();
    // This link is the way back from the target to the controller; a freeze sent to the target
    // reaches the ghost through it.
    target->dangerousEnemy = ghost;
    ghost->configuration = &config;
    ghost->giantGhost = body->transform();
    ghost->houseMesh = house;
    ghost->ghostTarget = target;
    // Comes last because it acts on the fields wired above: it hides the body and shows the house,
    // which is the sleeping state the tests start from.
    ghost->Restart();
    return {ghost, target, house};
}

// The ghost of MakeGhost (reach 5, bite 1, speed 4, rising 0.5 s, prey removed 0.25 s after
// the bite, no cooldown) and prey on the pawn layer placed around, in a running round.
class GiantGhost : public zbtest::EngineFixture {
protected:
    GiantGhost() : EngineFixture(ZB_DATA_DIR) {}

    void SetUp() override {
        EngineFixture::SetUp();
        gm_ = zbtest::CreateDormantRoot();
        // The ghost moves only in a running round, so without this every hunting test would see it
        // stand still.
        gm_->gameState = ZBGameState::Running;
        config_.speed = 4.0f;
        config_.timeToConvertInGhost = 0.5f;
        config_.killTargetDelay = 0.25f;
        config_.OnValidate();

        const GhostRig rig = MakeGhost(config_);
        ghost_ = rig.ghost;
        ghostTarget_ = rig.target;
        house_ = rig.house;
    }

    // The collider and the life controller are in place before Init. No line here sets the
    // target's lifeController, yet Eaten reads it, so a change to this order has to keep that
    // field filled.
    static ZBTarget* Prey(const std::string& name, const Vector3& at) {
        GameObject* go = GameObject::Create(name);
        go->layer = ZBLayer::Pawn;
        go->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        go->AddComponent<ZBLifeController>();
        auto* target = go->AddComponent<ZBTarget>();
        target->configs.updateLife = true;
        target->Init();
        go->transform()->SetPosition(at);
        return target;
    }
    static bool Eaten(const ZBTarget& prey) { return prey.lifeController->IsDead(); }

    Vector3 Body() const { return ghost_->giantGhost->position(); }

    void Tick(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            // Tests create and move prey between steps through transforms; syncing first lets the
            // ghost's physics query see them where they now stand.
            engine::Physics::SyncTransforms();
            ghost_->FixedTick(zbtest::Step(kDt));
        }
    }
    // Returns void because ASSERT_EQ needs it. A failure here leaves only this helper, and the
    // calling test still runs on.
    void Awake() {
        ghost_->TargetFound();
        Tick(5);  // 0.5 s of rising, then the step that ends it
        ASSERT_EQ(ghost_->state, GiantGhostStates::following);
    }

    // Declared first, so it outlives the other members of the fixture when they are destroyed in
    // reverse order.
    ZBLevelContext::Scope level_;
    ZBGameManager* gm_ = nullptr;
    ZBGiantGhostConfig config_;
    GameObject* house_ = nullptr;
    ZBTarget* ghostTarget_ = nullptr;
    ZBGiantGhostController* ghost_ = nullptr;
};

TEST_F(GiantGhost, SleepsUntilWokenThenRisesOutOfItsHouseOnce) {
    // Two units away is well within the reach of 5, so only sleep can explain why the ten steps
    // below leave it alone.
    ZBTarget* prey = Prey("prey", {2, 0, 0});
    Tick(10);
    EXPECT_EQ(ghost_->state, GiantGhostStates::waiting);
    EXPECT_FALSE(ghost_->giantGhost->gameObject()->activeSelf());
    EXPECT_TRUE(house_->activeSelf());
    EXPECT_FALSE(ghostTarget_->gameObject()->activeSelf());

    ghost_->TargetFound();
    EXPECT_EQ(ghost_->state, GiantGhostStates::appear);
    EXPECT_TRUE(ghost_->giantGhost->gameObject()->activeSelf());
    // Four steps add up to exactly 0.5 s, the whole rising time, and the state still has not
    // changed; the fifth step makes the switch.
    Tick(4);
    EXPECT_EQ(ghost_->state, GiantGhostStates::appear);
    EXPECT_TRUE(house_->activeSelf()) << "the house stays while the ghost rises";
    Tick();
    EXPECT_EQ(ghost_->state, GiantGhostStates::following);
    EXPECT_FALSE(house_->activeSelf());
    EXPECT_TRUE(ghostTarget_->gameObject()->activeSelf());
    EXPECT_EQ(Body(), Vector3::zero) << "the step that ends the rising does not hunt yet";

    // Woken again once up: no second rising, only a fresh look for prey.
    ghost_->hadTarget = true;
    ghost_->TargetFound();
    EXPECT_EQ(ghost_->state, GiantGhostStates::following);
    // The flag was raised by hand just above so that its clearing can be seen. No step runs after
    // the call, so the prey is still alive.
    EXPECT_FALSE(ghost_->hadTarget);
    EXPECT_FALSE(Eaten(*prey));
}

// With the prey at 2.5, the body goes 0.5, 1.0, 1.5, 2.0 and the gap left after each step is 2.0,
// 1.5, 1.0, 0.5. The gap is measured after the move and must be strictly under 1, so the bite
// falls on the fourth step.
TEST_F(GiantGhost, GlidesAtItsPreyBitesWhenTheGapLeftIsUnderItsReachAndEatsAfterTheDelay) {
    Awake();
    ZBTarget* prey = Prey("prey", {2.5f, 0, 0});
    Tick();
    EXPECT_EQ(ghost_->target.Get(), prey);
    EXPECT_TRUE(ghost_->hadTarget);
    EXPECT_FLOAT_EQ(Body().x, 0.5f);  // 4 units a second, one step
    EXPECT_FLOAT_EQ(ghost_->distanceToTarget.x, 2.0f);
    Tick();
    EXPECT_FLOAT_EQ(ghost_->distanceToTarget.x, 1.5f);
    Tick();
    EXPECT_FLOAT_EQ(ghost_->distanceToTarget.x, 1.0f);
    EXPECT_FALSE(ghost_->targetToKill) << "a gap of exactly the bite distance is no bite";
    Tick();
    EXPECT_EQ(ghost_->targetToKill.Get(), prey);
    // The delay is still whole on the step that bites. It lasts two steps of 0.125 s, so the prey
    // lives through the next one and dies on the one after.
    EXPECT_FLOAT_EQ(ghost_->timeDelayKill, 0.25f);
    // It glides on past the bitten prey, which stays its prey until it is gone.
    Tick();
    EXPECT_FALSE(Eaten(*prey));
    Tick();
    EXPECT_TRUE(Eaten(*prey));
    EXPECT_FALSE(ghost_->targetToKill);
}

TEST_F(GiantGhost, TakesTheNearestPreyWithinItsReachAndIdlesWhereItStandsWithoutOne) {
    ZBTarget* far = Prey("far", {0, 0, 4});
    ZBTarget* near = Prey("near", {-3, 0, 0});
    Prey("out of reach", {6, 0, 0});
    // The ghost's own collider would now turn up in its pawn query as the closest hit of all, so
    // it has to be left out by identity and not by layer.
    ghostTarget_->gameObject()->layer = ZBLayer::Pawn;  // its own target is never prey
    Awake();
    Tick();
    EXPECT_EQ(ghost_->target.Get(), near);

    // The ghost has moved to x -0.5, from where the other prey is about 4.03 away, still inside
    // the reach of 5. A prey that leaves the reach is dropped for it within one step.
    near->transform()->SetPosition({-20, 0, 0});
    Tick();
    EXPECT_EQ(ghost_->target.Get(), far);

    far->transform()->SetPosition({0, 0, 20});
    // Taken before the steps, so even the first step without prey must not move the body.
    const Vector3 at = Body();
    Tick(3);
    EXPECT_FALSE(ghost_->target);
    EXPECT_FALSE(ghost_->hadTarget);
    EXPECT_EQ(Body(), at) << "no prey: it stays, it does not go home";
}

TEST_F(GiantGhost, APreyReachedWhileTheBittenOneWaitsIsBittenOnlyOnceThatOneIsGone) {
    Awake();
    ZBTarget* first = Prey("first", {0.75f, 0, 0});
    ZBTarget* second = Prey("second", {1.25f, 0, 0});
    Tick();
    // One step brings the body to 0.5, a gap of 0.25 to the first prey and 0.75 to the second.
    // Both are under the bite distance, yet only one bite can be pending.
    ASSERT_EQ(ghost_->targetToKill.Get(), first);
    Tick();
    EXPECT_EQ(ghost_->target.Get(), first) << "the waiting prey stays the prey";
    EXPECT_FALSE(Eaten(*second));
    // No cooldown: the step that removes the first starts the bite on the second.
    Tick();
    EXPECT_TRUE(Eaten(*first));
    EXPECT_EQ(ghost_->targetToKill.Get(), second);
}

TEST_F(GiantGhost, ACooldownHoldsTheNextBite) {
    // Long enough for four steps, where the fixture's config has no cooldown.
    config_.attackCooldown = 0.5f;
    Awake();
    ZBTarget* first = Prey("first", {0.5f, 0, 0});
    Tick();
    ASSERT_EQ(ghost_->targetToKill.Get(), first);
    Tick(2);
    ASSERT_TRUE(Eaten(*first));
    ZBTarget* second = Prey("second", {Body().x + 0.5f, 0, 0});
    int bittenAfter = 0;
    // The cap of 20 ends the loop if no bite ever comes, so a broken cooldown fails the checks
    // below instead of hanging the run.
    while (!ghost_->targetToKill && bittenAfter < 20) {
        Tick();
        ++bittenAfter;
    }
    EXPECT_EQ(ghost_->targetToKill.Get(), second);
    // The cooldown runs only while there is prey: one step of it passed while the first waited.
    EXPECT_EQ(bittenAfter, 4);
}

TEST_F(GiantGhost, AFrozenGhostHoldsStillAndFreezingMidBiteCompletesItAndClearsTheCooldown) {
    config_.attackCooldown = 2.0f;
    Awake();
    ZBTarget* prey = Prey("prey", {0.5f, 0, 0});
    Tick();
    ASSERT_EQ(ghost_->targetToKill.Get(), prey);
    // Makes the zero checked after the freeze meaningful: a cooldown really was running.
    ASSERT_GT(ghost_->time, 0.0f);

    ghostTarget_->Freeze();  // the ghost's target hands the freeze on
    EXPECT_TRUE(ghost_->isFrozen);
    // No step has run since the bite, so the 0.25 s delay has not passed; the freeze itself
    // finishes the kill.
    EXPECT_TRUE(Eaten(*prey));
    EXPECT_FALSE(ghost_->targetToKill);
    EXPECT_EQ(ghost_->time, 0.0f);

    // Puts prey within reach, so that standing still is due to the freeze and not to a lack of
    // something to hunt.
    Prey("next", {Body().x + 2.0f, 0, 0});
    const Vector3 at = Body();
    Tick(4);
    EXPECT_EQ(Body(), at);
    ghost_->Freeze(false);
    Tick();
    EXPECT_GT(Body().x, at.x);
}

TEST_F(GiantGhost, RestartPutsItBackToSleepInItsHouse) {
    Awake();
    ZBTarget* prey = Prey("prey", {3, 0, 0});
    // Three steps leave the body at 1.5 with a gap of 1.5, so the hunt is under way but nothing
    // has been bitten when the round stops.
    Tick(3);
    gm_->gameState = ZBGameState::Waiting;
    const Vector3 at = Body();
    Tick(3);
    EXPECT_EQ(Body(), at) << "only a running round moves it";

    ghost_->Restart();
    EXPECT_EQ(ghost_->state, GiantGhostStates::waiting);
    EXPECT_FALSE(ghost_->isVisible);
    EXPECT_EQ(Body(), Vector3::zero);
    EXPECT_FALSE(ghost_->giantGhost->gameObject()->activeSelf());
    EXPECT_TRUE(house_->activeSelf());
    EXPECT_FALSE(ghost_->target);
    // The round runs again and the prey stands 3 units from the house, yet only TargetFound may
    // wake the ghost.
    gm_->gameState = ZBGameState::Running;
    Tick(10);
    EXPECT_EQ(ghost_->state, GiantGhostStates::waiting);
    EXPECT_FALSE(Eaten(*prey));
}

// An eaten pawn goes back to its pool, out of the ghost's queries, and the ghost hunts the next.
class GiantGhostAndPawns : public zbtest::PawnManagerFixture {
protected:
    // Returns null when the spawn fails, so callers must check before use. The collider is added
    // only if the pawn lacks one, since the ghost finds prey by physics query.
    ZBPawn* InPlay(const Vector3& at) {
        ZBPawn* pawn = Spawn(ZBPawnType::PawnBasic, at);
        if (!pawn) return nullptr;
        pawn->gameObject()->layer = ZBLayer::Pawn;
        if (!pawn->GetComponent<engine::CapsuleCollider>()) pawn->gameObject()->AddComponent<engine::CapsuleCollider>();
        pawn->thisTarget->targetType = ZBTargetType::Pawn;
        pawn->thisTarget->pawn = pawn;
        pawn->SetPosition(at, true);
        return pawn;
    }
    ZBLevelContext::Scope level_;
};

TEST_F(GiantGhostAndPawns, AnEatenPawnGoesBackToItsPoolAndTheGhostTakesTheNext) {
    ZBGiantGhostConfig config;
    // Even with no delay, the bite and the removal take two steps, which is why targetToKill can
    // still be checked after the first.
    config.killTargetDelay = 0.0f;
    config.OnValidate();
    gm_->gameState = ZBGameState::Running;
    Manager();
    ZBPawn* first = InPlay({0.5f, 0, 0});
    ZBPawn* second = InPlay({-3, 0, 0});
    ASSERT_TRUE(first && second);
    const GhostRig rig = MakeGhost(config);
    rig.ghost->TargetFound();
    auto tick = [&] {
        engine::Physics::SyncTransforms();
        rig.ghost->FixedTick(zbtest::Step(kDt));
    };
    // Stops on the step that ends the rising, which does not hunt yet; the limit of 10 keeps a
    // ghost that never rises from looping forever.
    for (int i = 0; i < 10 && rig.ghost->state != GiantGhostStates::following; ++i) tick();
    tick();
    ASSERT_EQ(rig.ghost->targetToKill.Get(), first->thisTarget.Get());
    tick();
    // The pawn is read after it was eaten: it went back to the pool and was not destroyed, so its
    // index is still there.
    EXPECT_FALSE(Manager().IsPawnInPlay(first->pawnIndex));
    EXPECT_EQ(rig.ghost->target.Get(), second->thisTarget.Get());
    EXPECT_TRUE(Manager().IsPawnInPlay(second->pawnIndex));
}

class GiantGhostConfigFile : public zbtest::EngineFixture {
protected:
    // Points the engine at the test fixtures instead of the game data, so the bad asset is found
    // by its short path.
    GiantGhostConfigFile() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/level_objects") {}
};

// The refused -1.5 leaves the distance at 1, and the square must come from that kept value: 1, not
// 2.25. The asset still loads, and the error names the file, the field and the value.
TEST_F(GiantGhostConfigFile, ANegativeBiteDistanceIsRefusedByNameAndItsSquareFollows) {
    const engine::LogCapture log;
    const auto* config = engine::Resources::Load<ZBGiantGhostConfig>("GiantGhost/Negative");
    ASSERT_TRUE(config);
    const std::vector<std::string>& errors = engine::Resources::AssetErrors("GiantGhost/Negative");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("GiantGhost/Negative.asset.json: distanceToEat: must not be negative, got -1.5"),
              std::string::npos)
        << errors[0];
    EXPECT_FLOAT_EQ(config->distanceToEat, 1.0f);
    EXPECT_FLOAT_EQ(config->distanceToEatSQ, 1.0f);
    EXPECT_FLOAT_EQ(config->speed, 3.0f);
}

}  // namespace
