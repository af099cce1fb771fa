#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/ZBGround.h"
#include "board/ZBTileGroup.h"
#include "core/SeededRandom.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/JsonFieldReader.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/serialize/Validation.h"
#include "level_objects/ZBLevelContext.h"
#include "level_objects/ZBCannon2.h"
#include "level_objects/ZBDetectionArea.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBTarget.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/PawnRig.h"
#include "support/TestStep.h"

namespace cannon2_test {

using engine::GameObject;
using engine::Vector3;

// A quarter second is exact in binary, so timer sums hit their marks exactly.
constexpr float kStep = 0.25f;
constexpr int kTiles = 4;

// A cannon at the origin facing +z over a lane of tiles at z = 1..4, with a ball template
// that floats (no gravity) and no detection volumes of its own.
class Cannon : public zbtest::EngineFixture {
protected:
    Cannon() : EngineFixture(ZB_DATA_DIR) {}
    void SetUp() override {
        EngineFixture::SetUp();
        ZBGameManager* root = zbtest::CreateDormantRoot();
        ZBLevelContext::Current().rng.SetState(12345u);

        GameObject* model = GameObject::Create("Ball");
        model->AddComponent<engine::Rigidbody>()->useGravity = false;
        model->AddComponent<ZBPhysicsHazard>()->body = model->GetComponent<engine::Rigidbody>();
        model->SetActive(false);

        cannon_ = GameObject::Create("Cannon")->AddComponent<ZBCannon2>();
        cannon_->templateHazard = model;
        cannon_->stepLevel = root;
        cannon_->rangeRandomTime = engine::Vector2(0.5f, 0.5f);
        cannon_->timeStart = 0.5f;
        auto* area = GameObject::Create("Area")->AddComponent<ZBDetectionArea>();
        for (int i = 0; i < kTiles; ++i) {
            GameObject* go = GameObject::Create("Tile" + std::to_string(i));
            go->transform()->SetPosition(Vector3(0.0f, 0.0f, 1.0f + static_cast<float>(i)));
            tiles_.push_back(go->AddComponent<ZBTileGroup>());
            GameObject* ground = GameObject::Create("Ground", go->transform());
            grounds_.push_back(ground->AddComponent<ZBGround>());
            area->tileGroupsInside.emplace_back(tiles_.back());
        }
        cannon_->detectionArea = area;
    }
    void TearDown() override {
        ZBLevelContext::Current().gameManager = nullptr;
        EngineFixture::TearDown();
    }

    ZBTarget* PawnOn(int tile, const std::string& name = "Pawn") {
        ZBPawn* pawn = zbtest::MakeCompletePawn(name);
        pawn->movement->currentGroundObject = grounds_[static_cast<size_t>(tile)];
        return pawn->thisTarget.Get();
    }

    // Which tiles are dangerous and registered to the cannon, as a string of 0s and 1s.
    std::string DangerLine() const {
        std::string line;
        for (const ZBTileGroup* t : tiles_) {
            const bool danger = t->typeZone == ZBTileGroup::TypeZone::DANGEROUS;
            const bool listed = std::any_of(cannon_->dangerTiles.begin(), cannon_->dangerTiles.end(),
                                            [&](const engine::Ref<ZBTileGroup>& r) { return r.Get() == t; });
            // A switched-off cannon clears the tiles but keeps its list for the next switch-on.
            if (cannon_->isActive) {
                EXPECT_EQ(danger, listed) << "a tile's zone and the cannon's list disagree";
            }
            line += danger ? '1' : '0';
        }
        return line;
    }

    ZBCannon2* cannon_ = nullptr;
    std::vector<ZBTileGroup*> tiles_;
    std::vector<ZBGround*> grounds_;
};

// The cannon's stream is a child of the level's: the level's state hashed, advanced once.
TEST_F(Cannon, SeedsItsOwnStreamFromTheLevelsGenerator) {
    uint32_t n = 12345u + 61u;
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n = n ^ (n >> 4);
    n *= 0x27D4EB2Du;
    n = n ^ (n >> 15);
    n ^= n << 13;
    n ^= n >> 17;
    n ^= n << 5;
    cannon_->Init();
    EXPECT_EQ(cannon_->rng.state(), n);
    SeededRandom level(12345u);
    level.NextState();
    EXPECT_EQ(ZBLevelContext::Current().rng.state(), level.state());
}

// Shots land on the step where the time reaches the interval exactly; each shot draws its next
// interval, then pitch and yaw only for axes with a random spread; busy balls grow the pool,
// a parked one is reused.
TEST_F(Cannon, FiresOnItsTimerAndReusesParkedBalls) {
    cannon_->rangeRandomTime = engine::Vector2(0.25f, 1.0f);
    cannon_->launchSpeed = 3.0f;
    cannon_->launchAngle = engine::Vector2(0.0f, 90.0f);
    cannon_->Init();
    SeededRandom expected = cannon_->rng;
    auto interval = [&] { return 0.25f + 0.75f * expected.NextFloat(); };

    cannon_->FixedTick(zbtest::Step(kStep));
    EXPECT_TRUE(cannon_->poolInSelf.empty());
    cannon_->FixedTick(zbtest::Step(kStep));
    ASSERT_EQ(cannon_->poolInSelf.size(), 1u) << "0.25 + 0.25 reaches timeStart 0.5";
    EXPECT_FLOAT_EQ(cannon_->timeToGenerate, interval());
    GameObject* first = cannon_->poolInSelf[0].Get();
    EXPECT_TRUE(first->activeSelf());
    const Vector3 v = first->GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_NEAR(v.x, 3.0f, 1e-5f);
    EXPECT_NEAR(v.z, 0.0f, 1e-5f);

    cannon_->Shoot(zbtest::Step(kStep));
    ASSERT_EQ(cannon_->poolInSelf.size(), 2u) << "every ball is flying, so a new one is made";
    EXPECT_FLOAT_EQ(cannon_->timeToGenerate, interval());

    first->SetActive(false);
    cannon_->launchAngleRandom = engine::Vector2(10.0f, 0.0f);
    cannon_->useLaunchAngleRandomX = true;
    cannon_->Shoot(zbtest::Step(kStep));
    ASSERT_EQ(cannon_->poolInSelf.size(), 2u);
    EXPECT_EQ(cannon_->poolInSelf.front().Get(), first) << "the parked ball goes round again in its place";
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FLOAT_EQ(cannon_->timeToGenerate, interval());
    expected.NextFloat();  // the pitch
    cannon_->Shoot(zbtest::Step(kStep));
    EXPECT_FLOAT_EQ(cannon_->timeToGenerate, interval());

    // A new round parks every ball high up and starts the timer again.
    cannon_->Init();
    for (const auto& ref : cannon_->poolInSelf) {
        EXPECT_FALSE(ref->activeSelf());
        EXPECT_EQ(ref->transform()->position().y, 100.0f);
    }
    EXPECT_EQ(cannon_->timeToGenerate, 0.5f);
    EXPECT_EQ(cannon_->currTIme, 0.0f);
}

// A pending shot fires past an empty magazine; it is asked for only by a pawn on (or heading
// to) a danger tile, and the distance adds speed along the shot.
TEST_F(Cannon, PendingShotsAimAtPawnsOnDangerTilesWhateverTheCapacity) {
    cannon_->infinitelySpawn = false;
    cannon_->capacity = 0;
    cannon_->launchSpeed = 2.0f;
    cannon_->distSpeedMultiplier = 0.5f;
    cannon_->Init();
    EXPECT_EQ(DangerLine(), "1111");

    GameObject* stranger = GameObject::Create("Box");
    cannon_->SetPendingShoot(stranger->AddComponent<ZBTarget>());
    EXPECT_FALSE(cannon_->hasPendingShoots) << "only pawns are shot";

    ZBTarget* pawn = PawnOn(2);
    pawn->transform()->SetPosition(Vector3(1.0f, 0.0f, 3.0f));
    cannon_->SetPendingShoot(pawn);
    ASSERT_TRUE(cannon_->hasPendingShoots);
    cannon_->FixedTick(zbtest::Step(kStep));
    EXPECT_FALSE(cannon_->hasPendingShoots);
    ASSERT_EQ(cannon_->poolInSelf.size(), 1u);
    EXPECT_EQ(cannon_->currentCapacity, -1);
    const Vector3 v = cannon_->poolInSelf[0]->GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_NEAR(v.z, 2.0f + 0.5f * 10.0f, 1e-4f) << "the squared horizontal distance, 1 + 9";
    cannon_->FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(cannon_->poolInSelf.size(), 1u) << "an empty cannon fires nothing on its own";
    EXPECT_FALSE(cannon_->isWorking);

    ZBPawn* walker = zbtest::MakeCompletePawn("Walker");
    walker->movement->nextTargetGround = grounds_[0];
    EXPECT_TRUE(cannon_->ShouldShoot(walker->thisTarget.Get())) << "heading onto the lane";
    walker->movement->nextTargetGround.Reset();
    EXPECT_FALSE(cannon_->ShouldShoot(walker->thisTarget.Get()));
}

// The danger line stops at the nearest blocker; its tile stays dangerous unless the cannon
// spares the blocker's own tile, where a pawn is still shot.
TEST_F(Cannon, BlockersCutTheDangerLineAtTheNearestOne) {
    cannon_->Init();
    ZBTarget* far = PawnOn(2, "Far");
    ZBTarget* near = PawnOn(1, "Near");
    cannon_->SetDetectionBlocker(far, true);
    EXPECT_EQ(DangerLine(), "1110");
    cannon_->SetDetectionBlocker(near, true);
    cannon_->SetDetectionBlocker(near, true);
    EXPECT_EQ(cannon_->targetsBlockingFiringRange.size(), 2u);
    EXPECT_EQ(DangerLine(), "1100");
    cannon_->SetDetectionBlocker(near, false);
    EXPECT_EQ(DangerLine(), "1110");

    cannon_->blockCurrentGroundOfBlocker = true;
    cannon_->RefreshDetectionArea();
    EXPECT_EQ(DangerLine(), "1100");
    EXPECT_TRUE(cannon_->ShouldShoot(PawnOn(2, "Behind the shield")));
    EXPECT_FALSE(cannon_->ShouldShoot(PawnOn(3, "Past the line")));

    cannon_->DesactiveCannon();
    EXPECT_EQ(DangerLine(), "0000");
    cannon_->SetDetectionBlocker(near, true);
    EXPECT_EQ(cannon_->targetsBlockingFiringRange.size(), 1u) << "an inactive cannon ignores blockers";
    cannon_->ActiveCannon();
    EXPECT_EQ(DangerLine(), "1100");
}

// A frozen or switched-off cannon keeps its timer still.
TEST_F(Cannon, FrozenOrInactiveItHoldsFire) {
    cannon_->Init();
    cannon_->Freeze(true);
    for (int i = 0; i < 4; ++i) cannon_->FixedTick(zbtest::Step(kStep));
    EXPECT_TRUE(cannon_->poolInSelf.empty());
    cannon_->Freeze(false);
    cannon_->GeneratorAndAnimActive(false);
    for (int i = 0; i < 4; ++i) cannon_->FixedTick(zbtest::Step(kStep));
    EXPECT_TRUE(cannon_->poolInSelf.empty());
    cannon_->GeneratorAndAnimActive(true);
    cannon_->FixedTick(zbtest::Step(kStep));
    cannon_->FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(cannon_->poolInSelf.size(), 1u);
}

TEST_F(Cannon, AZeroIntervalIsRefusedWithItsFileAndField) {
    std::vector<std::string> errors;
    const engine::Json json = engine::Json::parse(R"({"rangeRandomTime": [0, 0]})");
    engine::JsonFieldReader reader(json, "lane.scene.json", "objects[2].components[0]", errors, nullptr);
    cannon_->Fields(reader);
    engine::ValidationContext validation("lane.scene.json", "objects[2].components[0]", errors, nullptr);
    cannon_->Validate(validation);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("lane.scene.json: objects[2].components[0].rangeRandomTime: a cannon that fires on its "
                             "timer needs an interval above 0"),
              std::string::npos)
        << errors[0];
    EXPECT_GT(cannon_->rangeRandomTime.x, 0.0f);
}

// A cannon with a life on its own target is destroyed as a level's data wires it: its death
// switches the cannon off by name. The cannon carries that target, so a new round makes it whole
// and firing again, and a deactivation still waiting from the last round does not reach it.
TEST_F(Cannon, ADestroyedCannonFallsSilentAndStandsWholeAgainNextRound) {
    for (const char* method : {"ActiveCannon", "DesactiveCannon", "JustAnimActive", "Freeze"})
        EXPECT_NE(engine::TypeRegistry::FindMethod("ZBCannon2", method), nullptr) << method;
    auto* target = cannon_->gameObject()->AddComponent<ZBTarget>();
    target->targetType = ZBTargetType::Cannon;
    target->configs.updateLife = true;
    auto* life = cannon_->gameObject()->AddComponent<ZBLifeController>();
    life->initialLifeMin = life->initialLifeMax = 1;
    target->lifeController = life;
    life->OnDieEvents.bindings.push_back(
        {cannon_, "DesactiveCannon", {}, *engine::TypeRegistry::FindMethod("ZBCannon2", "DesactiveCannon")});
    cannon_->delayDeactiveDA = 1.0f;

    cannon_->Init();
    ASSERT_FALSE(life->IsDead()) << "the cannon's Init sets its target's life up";
    const size_t routines = engine::RoutineScheduler::Count();
    target->Kill(false, nullptr, ZBDamageFrom::Undefined, ZBDamageType::Normal);
    EXPECT_TRUE(life->IsDead());
    EXPECT_EQ(engine::RoutineScheduler::Count(), routines + 1) << "its area goes off after a delay";
    EXPECT_FALSE(cannon_->isActive);
    EXPECT_EQ(DangerLine(), "0000");
    for (int i = 0; i < 4; ++i) cannon_->FixedTick(zbtest::Step(kStep));
    EXPECT_TRUE(cannon_->poolInSelf.empty()) << "a wrecked cannon holds fire";

    cannon_->Init();
    EXPECT_EQ(engine::RoutineScheduler::Count(), routines) << "the waiting switch-off is dropped";
    EXPECT_FALSE(life->IsDead());
    EXPECT_TRUE(cannon_->isActive);
    EXPECT_EQ(DangerLine(), "1111");
    for (int i = 0; i < 4; ++i) cannon_->FixedTick(zbtest::Step(kStep));
    EXPECT_FALSE(cannon_->poolInSelf.empty());
}

}  // namespace
