#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "core/SeededRandom.h"
#include "core/ZBAttributeController.h"
#include "core/ZBStatsList.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "level_objects/ZBLevelContext.h"
#include "level/ZBWorldManager.h"
#include "level_objects/ZBFireZone.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBTemperatureController.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/audio/ZBPawnAudio.h"
#include "PawnManagerFixture.h"
#include "support/TestStep.h"

namespace pawn_reactions_in_step_test {

using engine::Vector3;

class NearestHazard : public zbtest::PawnManagerFixture {};

// A fright's scream is the running game's sound: the application runs, and the basic pawn's
// template carries its sounds beside the puppet, as the bundled templates do.
class ReactionsInStep : public zbtest::PawnManagerFixture {
protected:
    void SetUp() override {
        engine::ApplicationSettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        std::string error;
        ASSERT_TRUE(engine::Application::Begin(settings, error)) << error;
        PawnManagerFixture::SetUp();
        engine::GameObject* basic = (*templates_.loadedPawnTemplates)[ZBPawnType::PawnBasic]->gameObject();
        engine::GameObject* sounds = engine::GameObject::Create("Sounds", basic->transform());
        sounds->AddComponent<ZBPawnAudio>()->screamScaredAudios =
            engine::GameObject::Create("Scream", sounds->transform())->AddComponent<ZBAudioController>();
    }
    void TearDown() override {
        PawnManagerFixture::TearDown();
        engine::Application::End();
    }
};

constexpr float kStep = 0.02f;

// The step runs the fright in the pawn's own tick and the temperature's reaction right after
// the controller's tick.
TEST_F(ReactionsInStep, TheStepFreezesAColdPawnAndEndsAFrightOnTime) {
    ZBPawn* cold = Spawn(ZBPawnType::PawnBasic, Vector3(2.0f, 1.0f, 2.0f));
    ZBPawn* scared = Spawn(ZBPawnType::PawnBasic, Vector3(6.0f, 1.0f, 2.0f));
    ASSERT_TRUE(cold && scared);
    ZBTemperatureController& t = *cold->tempController;
    t.frozedTreshold = 20.0f;
    t.coldTreshold = 60.0f;
    t.overheatedTreshold = 140.0f;
    t.ignitedTreshold = 180.0f;
    t.AddTemperature(-100.0f, ZBTargetType::Other);

    scared->percentSpookToApply = 1.0f;
    SeededRandom probe;
    for (uint32_t i = 1;; ++i) {  // a level draw that spares the pawn
        probe.SetState(i * 2654435761u);
        if (SeededRandom(probe).NextFloat() >= 0.4f) break;
    }
    gm_->rng = probe;
    scared->GetSpook(0.03f);
    ASSERT_EQ(scared->pawnState, ZBPawnsState::Spooked);

    Manager().FixedTick(zbtest::Step(kStep));
    EXPECT_TRUE(cold->IsDead());
    EXPECT_EQ(cold->lifeController->lastDamageTypeReceived, ZBDamageType::Froze);
    Manager().FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(scared->pawnState, ZBPawnsState::Spooked);  // its time ran out this step
    Manager().FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(scared->pawnState, ZBPawnsState::normal);
    // No floor in this fixture, so the fall may take it; the fright must not have.
    EXPECT_NE(scared->lifeController->lastDamageTypeReceived, ZBDamageType::Spooked);
}

// Distances are between surfaces: every pawn and the log have radius 0.5.
// The registry heats only while the round runs; the pawn step then enters the state and
// applies its reaction in the same fixed step.
TEST_F(ReactionsInStep, AFireZoneOverheatsAPawnOnlyOnceTheRoundRuns) {
    ZBPawn* pawn = Spawn(ZBPawnType::PawnBasic, Vector3(2.0f, 1.0f, 2.0f));
    ASSERT_TRUE(pawn);
    // The heat slows the pawn through the movement stats its template gives it.
    for (std::string_view stat : {ZBStatsList::PAWN_SPEED_LEVEL, ZBStatsList::PAWN_STEER_LEVEL})
        pawn->attributesController->CreateOrUpdateAttribute(stat, 1.0f, false);
    ZBTemperatureController& t = *pawn->tempController;
    ZBFireZone* zone = engine::GameObject::Create("Fire")->AddComponent<ZBFireZone>();
    zone->transform()->SetPosition(pawn->transform()->position());
    zone->layersToAffect = -1;
    zone->fireRadius = 2.0f;
    zone->nearHeat = zone->farHeat = 50.0f;
    zone->Init();
    ZBLevelContext::Current().fireZones.emplace_back(zone);

    gm_->gameState = ZBGameState::Waiting;
    ZBWorldManager::FixedTick(zbtest::Step(kStep));
    Manager().FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(t.currTemp, t.initialTemp);

    // Set after the pawn has taken its own from its attributes.
    t.coldTreshold = t.initialTemp - 40.0f;
    t.frozedTreshold = t.initialTemp - 80.0f;
    t.overheatedTreshold = t.initialTemp + 40.0f;
    t.ignitedTreshold = t.initialTemp + 80.0f;
    gm_->gameState = ZBGameState::Running;
    ZBWorldManager::FixedTick(zbtest::Step(kStep));
    Manager().FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(t.currTemp, t.initialTemp + 50.0f);
    EXPECT_EQ(t.tempState, ZBTemperatureState::overheated);
    EXPECT_TRUE(t.CheckIfJustGotOverheated());
}

TEST_F(NearestHazard, TheNearestLivingThreatWithinTheRadiusWins) {
    ZBPawn* self = Spawn(ZBPawnType::PawnBasic, Vector3::zero);
    ZBPawn* ally = Spawn(ZBPawnType::PawnBasic, {1.5f, 0.0f, 0.0f});
    ZBPawn* nearEnemy = Spawn(ZBPawnType::PawnBasic, {3.0f, 0.0f, 0.0f});
    ZBPawn* farEnemy = Spawn(ZBPawnType::PawnBasic, {0.0f, 0.0f, 6.0f});
    ASSERT_TRUE(self && ally && nearEnemy && farEnemy);
    nearEnemy->teamIdx = farEnemy->teamIdx = 1;
    engine::GameObject* log = engine::GameObject::Create("Log");
    log->transform()->SetPosition({0.0f, 0.0f, -2.5f});
    ZBPhysicsHazard* hazard = log->AddComponent<ZBPhysicsHazard>();
    ZBLevelContext::Current().RegisterNewPhysicHazzard(hazard, gm_);

    EXPECT_EQ(self->GetNearestHazzard(zbtest::Step(0.02f), 10.0f), log->transform());  // 1.5 away; the ally is no threat
    log->SetActive(false);
    EXPECT_EQ(self->GetNearestHazzard(zbtest::Step(0.02f), 10.0f), nearEnemy->transform());  // 2 away
    EXPECT_EQ(self->GetNearestHazzard(zbtest::Step(0.02f), 2.0f), nearEnemy->transform());   // the limit itself counts
    EXPECT_EQ(self->GetNearestHazzard(zbtest::Step(0.02f), 1.9f), nullptr);
    nearEnemy->lifeController->KillEntity(ZBDamageFrom::Undefined, nullptr, true, ZBDamageType::Normal);
    EXPECT_EQ(self->GetNearestHazzard(zbtest::Step(0.02f), 10.0f), farEnemy->transform());
}

}  // namespace
