#include "core/ZBStepEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/HashChain.h"
#include "core/ZBAppContext.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameStats.h"
#include "level_objects/ZBPawnCounter.h"
#include "level/ZBRoundScores.h"
#include "level/ZBWorldManager.h"
#include "core/ZBStepSounds.h"
#include "level_ui/ZBUIGame.h"
#include "level_ui/ZBUIGameplay.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/audio/ZBPawnAudio.h"
#include "presentation/camera/ZBCameraController.h"
#include "core/CurrencyTypes.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/economy/ZBTransaction.h"
#include "support/LevelRules.h"
#include "support/TestStep.h"

namespace {

using engine::Vector3;
using zbtest::PawnLaneFixture;

TEST(StepEvents, AppendKeepsEachListsOrderAndFoldLeavesTheClaimsOut) {
    ZBStepEvents a, b;
    a.claims.push_back({ZBStepClaim::Kind::Currency, 3, 10, 1});
    b.claims.push_back({ZBStepClaim::Kind::Gem, 0, 1, 7});
    b.spellReselects.push_back({7});
    a.Append(b);
    ASSERT_EQ(a.claims.size(), 2u);
    EXPECT_EQ(a.claims[0].amount, 10);
    EXPECT_EQ(a.claims[1].targetId, 7);
    ASSERT_EQ(a.spellReselects.size(), 1u);

    // The run hash follows what the round did, not what the player already held: claims are
    // left out, a pawn's hit is not.
    HashChain withClaims, without, withHit;
    a.Fold(withClaims);
    ZBStepEvents noClaims = a;
    noClaims.claims.clear();
    noClaims.Fold(without);
    noClaims.hits.push_back(ZBStepHit::OnLife(nullptr, nullptr, 90.0f, 100.0f, 10.0f, false, true));
    noClaims.Fold(withHit);
    EXPECT_EQ(HashChain::FirstMismatch(withClaims, without), -1);
    EXPECT_NE(HashChain::FirstMismatch(without, withHit), -1);

    // Footsteps are held back by the frame clock, so they are left out; other sounds count.
    HashChain withStep, withCue;
    ZBStepEvents steps = noClaims;
    steps.sounds.push_back(ZBStepSound::GroundOf(1, Vector3::zero, 0.1f));
    steps.Fold(withStep);
    steps.sounds.push_back(ZBStepSound::CueOf(nullptr));
    steps.Fold(withCue);
    EXPECT_EQ(HashChain::FirstMismatch(withHit, withStep), -1);
    EXPECT_NE(HashChain::FirstMismatch(withStep, withCue), -1);

    // A target's freeze is in the chain through the target, so its look is left out; a ray is not.
    HashChain withFreezeLook, withRay;
    ZBStepEvents looks = steps;
    looks.looks.push_back(ZBStepLook::FrozenOf(nullptr, true));
    looks.Fold(withFreezeLook);
    looks.looks.push_back(ZBStepLook::FreezeRayOf(nullptr, nullptr, 4.0f));
    looks.Fold(withRay);
    EXPECT_EQ(HashChain::FirstMismatch(withCue, withFreezeLook), -1);
    EXPECT_NE(HashChain::FirstMismatch(withFreezeLook, withRay), -1);

    // A medal counts in the step that earned it, and only there.
    HashChain withMedal;
    ZBStepEvents medals;
    medals.medals.push_back({nullptr, 1, Vector3::zero});
    steps.Append(medals);
    steps.Fold(withMedal);
    EXPECT_NE(HashChain::FirstMismatch(withCue, withMedal), -1);

    a.Append(medals);
    EXPECT_FALSE(a.Empty());
    a.Clear();
    EXPECT_TRUE(a.Empty());
}

class StepEventsInLevel : public PawnLaneFixture {
protected:
    void SetUp() override {
        PawnLaneFixture::SetUp();
        ZBTransaction::Reset();
    }
    void TearDown() override {
        ZBTransaction::Reset();
        PawnLaneFixture::TearDown();
    }
};

// A level object's sound, inside a step or between two, is an event that plays when the frame
// reads its events, once; with no root to read it, it plays at once.
TEST_F(StepEventsInLevel, ALevelObjectsSoundPlaysOnceWhenTheFrameReadsIt) {
    auto* audio = engine::GameObject::Create("Sfx")->AddComponent<ZBAudioController>();
    ZBStepSounds::Play(gm_, engine::Ref<ZBAudioController>(audio));
    EXPECT_EQ(audio->oneShotsRequested, 0);
    ASSERT_EQ(gm_->StepEvents().sounds.size(), 1u);
    gm_->ReadFrameEvents();
    EXPECT_EQ(audio->oneShotsRequested, 1);
    gm_->ReadFrameEvents();
    EXPECT_EQ(audio->oneShotsRequested, 1) << "read once";

    auto* other = engine::GameObject::Create("Sfx2")->AddComponent<ZBAudioController>();
    ZBStepSounds::Play(nullptr, engine::Ref<ZBAudioController>(other));
    EXPECT_EQ(other->oneShotsRequested, 1);
}

TEST_F(StepEventsInLevel, TheRootGivesAStepsCurrencyClaimsInOneTransaction) {
    ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    ASSERT_NE(profile, nullptr);
    const int coins = profile->inventory.GetCurrencyAmount(CurrencyTypes::Coins);
    const auto coinId = static_cast<int32_t>(CurrencyTypes::Coins);
    gm_->StepEvents().claims.push_back({ZBStepClaim::Kind::Currency, coinId, 10, 1});
    gm_->StepEvents().claims.push_back({ZBStepClaim::Kind::Currency, coinId, 0, 2});  // worth nothing
    gm_->StepEvents().claims.push_back({ZBStepClaim::Kind::Currency, coinId, 5, 3});

    gm_->ApplyStepEvents();
    EXPECT_EQ(ZBTransaction::contextType(), ZBTransaction::kCollectCurrencyInGame);
    EXPECT_EQ(ZBTransaction::giveCurrencies().size(), 2u);
    EXPECT_EQ(profile->inventory.GetCurrencyAmount(CurrencyTypes::Coins), coins + 15);
    EXPECT_TRUE(gm_->StepEvents().Empty());
    EXPECT_EQ(gm_->FrameEvents().claims.size(), 3u) << "the frame side still sees them";
    gm_->ReadFrameEvents();
    EXPECT_TRUE(gm_->FrameEvents().Empty());
}

// A hit inside the step holds the steps at once, and the frame side flashes the HUD and shakes
// the game camera.
TEST_F(StepEventsInLevel, AHitThatHoldsTheGamePausesTheStepsThenFlashesAndShakesOnTheFrame) {
    ZBUIGameplay* hud = gm_->uiGame ? gm_->uiGame->uiGameplay.Get() : nullptr;
    ASSERT_NE(hud, nullptr);
    ZBCameraController* camera = gm_->gameCamera.Get();
    ASSERT_NE(camera, nullptr);
    ZBPawn* pawn = PlacePawn(Vector3(6.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    gm_->pauseGameOnHit = true;
    hud->needToShowFlashImage = false;
    camera->needToShake = false;

    pawn->lifeController->justReceivedDamageByHit = true;
    pawn->FixedTick(zbtest::Step(zbtest::kStep));
    ASSERT_EQ(gm_->StepEvents().hitPauses.size(), 1u);
    EXPECT_FALSE(hud->needToShowFlashImage) << "nothing outside the step moves inside it";
    EXPECT_FALSE(camera->needToShake);

    gm_->ApplyStepEvents();
    EXPECT_FLOAT_EQ(gm_->currentPauseTime, gm_->pauseEffectDuration);
    gm_->ReadFrameEvents();
    EXPECT_TRUE(hud->needToShowFlashImage);
    EXPECT_FLOAT_EQ(hud->flashDuration, gm_->flashImageEffectDuration);
    EXPECT_TRUE(camera->needToShake);
}

// A bomber's blast holds the game camera: the step only writes the hold down, and the camera
// takes it when the frame reads the step's events.
TEST_F(StepEventsInLevel, ABlastsCameraHoldReachesTheCameraOnlyWhenTheFrameReadsIt) {
    ZBCameraController* camera = gm_->gameCamera.Get();
    ASSERT_NE(camera, nullptr);
    camera->delayMoveAfterPawnDies = -1.0f;
    gm_->StepEvents().cameraHolds.push_back({1.5f});
    gm_->ApplyStepEvents();
    EXPECT_FLOAT_EQ(camera->delayMoveAfterPawnDies, -1.0f);
    gm_->ReadFrameEvents();
    EXPECT_FLOAT_EQ(camera->delayMoveAfterPawnDies, 1.5f);
}

// A pawn's cry is written down by the step and played when the frame reads its events, in the
// order the cries were asked for.
TEST_F(StepEventsInLevel, APawnsCryWaitsForTheFrameAndKeepsItsOrder) {
    ZBPawn* pawn = PlacePawn(Vector3(6.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    ZBPawnAudio* cues = ZBPawnAudio::Of(*pawn);
    ASSERT_NE(cues, nullptr);
    ZBAudioController* scream = cues->Cue(cues->screamScaredAudios);  // the pawn's own, made ahead
    ASSERT_NE(scream, nullptr);
    gm_->ReadFrameEvents();

    pawn->Cry(ZBStepSound::Voice::ScaredScream);
    ASSERT_EQ(gm_->StepEvents().sounds.size(), 1u);
    EXPECT_FALSE(scream->IsPlaying());
    gm_->ReadFrameEvents();
    EXPECT_TRUE(scream->IsPlaying());

    // Asked for again while it sounds and then stopped, within one frame: it ends.
    pawn->Cry(ZBStepSound::Voice::ScaredScream);
    pawn->Cry(ZBStepSound::Voice::ScaredScreamStop);
    EXPECT_TRUE(scream->IsPlaying());
    gm_->ReadFrameEvents();
    EXPECT_FALSE(scream->IsPlaying());
}

// Inside a step a run's start and the round's end are records: the level record and the
// profile change when the root applies the step, and the HUD and analytics hear of them when
// the frame reads it.
TEST_F(StepEventsInLevel, ARunsStartAndTheRoundsEndReachTheProfileAfterTheStepAndTheFrameAfterThat) {
    using K = ZBStepRoundRecord::Kind;
    ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    ASSERT_NE(profile, nullptr);
    const std::string levelId = gm_->currentLevelData->levelId;
    auto record = [&] { return profile->GetLevelProgress(levelId, true); };
    const int attempts = record()->attempts;
    const int atGoal = record()->cumulativePawnsAtGoal;
    ZBUIGameplay* hud = gm_->uiGame ? gm_->uiGame->uiGameplay.Get() : nullptr;
    ASSERT_NE(hud, nullptr);
    hud->SetEndGameButtonVisibility(false, true);
    ZBAppContext::Current().needToSendAnalyticsAtStart = true;
    ZBAppContext::Current().lastPlayedLevelWasComplete = false;
    gm_->lastMissionStatusName.clear();
    zbtest::Rules(*gm_).plodletsCountNeededToWin = 1;

    // What the step wrote, and the record as the step left it, before the root applies it.
    std::vector<K> kinds;
    int attemptsInStep = -1, atGoalInStep = -1;
    bool startRun = false;
    gm_->afterStep = [&](const ZBGameManager&, const ZBStep& step) {
        // A send command would start it here, inside the step.
        if (std::exchange(startRun, false)) gm_->StartRun(-1, 0, true);
        kinds.clear();
        for (const ZBStepRoundRecord& r : step.events.round) kinds.push_back(r.kind);
        attemptsInStep = record()->attempts;
        atGoalInStep = record()->cumulativePawnsAtGoal;
    };

    startRun = true;
    gm_->FixedTick(zbtest::kStep);
    EXPECT_EQ(kinds, std::vector<K>{K::RunStarted});
    EXPECT_EQ(attemptsInStep, attempts);
    EXPECT_EQ(record()->attempts, attempts + 1);
    EXPECT_EQ(gm_->lastMissionStatusName, "") << "analytics hears it on the frame";
    gm_->ReadFrameEvents();
    EXPECT_EQ(gm_->lastMissionStatus, MissionStatus::Start);
    ASSERT_EQ(gm_->gameState, ZBGameState::Running);

    // A pawn in a winning pool ends the round at the next step.
    auto* goal = engine::GameObject::Create("Goal")->AddComponent<ZBPawnCounter>();
    ZBLevelContext::Current().goals.emplace_back(goal);
    ZBPawn* pawn = PlacePawn(Vector3(18.0f, 1.0f, 2.0f));
    ASSERT_NE(pawn, nullptr);
    pawn->inFinalGoal = pawn->win = true;
    pawn->timesScoredOnGoal = 1;
    goal->pawnCount = 1.0f;
    goal->goalIsWin = true;
    gm_->FixedTick(zbtest::kStep);
    EXPECT_EQ(kinds, (std::vector<K>{K::GoalWinning, K::RoundEnded}));
    EXPECT_EQ(atGoalInStep, atGoal);
    EXPECT_TRUE(gm_->gameStats->victory);
    EXPECT_EQ(record()->cumulativePawnsAtGoal, atGoal + 1);
    EXPECT_TRUE(record()->completed);
    EXPECT_EQ(record()->stars, 1);
    EXPECT_TRUE(ZBAppContext::Current().lastPlayedLevelWasComplete);
    EXPECT_FALSE(hud->endGameButtonVisible) << "the HUD moves on the frame";
    EXPECT_EQ(gm_->lastMissionStatus, MissionStatus::Start);
    gm_->afterStep = nullptr;
    gm_->ReadFrameEvents();
    EXPECT_TRUE(hud->endGameButtonVisible);
    EXPECT_EQ(gm_->lastMissionStatus, MissionStatus::Exit);
    EXPECT_EQ(gm_->lastMissionStatusName, "victory");
}

}  // namespace
