#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/ZBAttribute.h"
#include "core/ZBAttributeController.h"
#include "core/ZBStatsList.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "core/ZBRoundState.h"
#include "level_objects/ZBGoalWayPoint.h"
#include "player/ZBSpellManager.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"
#include "profile/ZBUpgradeProgress.h"
#include "pawns/PawnManagerFixture.h"
#include "pawns/ZBPawnKnockback.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/camera/ZBCameraController.h"
#include "support/LevelRules.h"
#include "support/OwnedUpgrades.h"
#include "support/TestStep.h"

namespace pawn_manager_test {

using engine::Vector3;

class PawnManager : public zbtest::PawnManagerFixture {};

TEST_F(PawnManager, PoolsGrowOnDemandAndNeverDestroyAPawn) {
    ZBPawnManager& m = Manager();
    ASSERT_EQ(m.numPawns, 0);

    // Past the registry's first block of 100, every pawn a new instance with its own slot.
    std::vector<engine::Ref<ZBPawn>> taken;
    for (int i = 0; i < 150; ++i) {
        ZBPawn* pawn = Spawn(ZBPawnType::PawnBasic);
        ASSERT_NE(pawn, nullptr);
        EXPECT_EQ(pawn->pawnIndex, i);
        EXPECT_NE(pawn->lifeController.Get(), nullptr) << "the copy's own parts, not the template's";
        EXPECT_NE(pawn->lifeController->gameObject(), (*templates_.loadedPawnTemplates)[ZBPawnType::PawnBasic]->gameObject());
        taken.emplace_back(pawn);
    }
    EXPECT_EQ(m.numPawns, 150);

    for (const auto& ref : taken) m.FreePawn(ref.Get());
    ExpectRegistryConsistent();
    // A second round of the same size is served from the pool: no new pawn, none destroyed.
    for (int i = 0; i < 150; ++i) ASSERT_NE(Spawn(ZBPawnType::PawnBasic), nullptr);
    EXPECT_EQ(m.numPawns, 150);
    for (const auto& ref : taken) {
        ASSERT_TRUE(ref) << "a pooled pawn was destroyed";
        EXPECT_TRUE(m.IsPawnInPlay(ref->pawnIndex));
    }
    ExpectRegistryConsistent();
}

TEST_F(PawnManager, PoolIsLastInFirstOutAndFreeingTwicePoolsOnce) {
    ZBPawnManager& m = Manager();
    std::vector<ZBPawn*> pawns;
    for (int i = 0; i < 8; ++i) pawns.push_back(Spawn(ZBPawnType::PawnBasic));
    m.FreePawn(pawns[3]);
    m.FreePawn(pawns[7]);
    m.FreePawn(pawns[7]);  // already out of play
    ASSERT_EQ(m.GetPawnPoolOfType(ZBPawnType::PawnBasic)->freeIndices, (std::vector<int>{3, 7}));
    EXPECT_FALSE(pawns[7]->pawnActive);
    EXPECT_FALSE(m.IsPawnInPlay(7));
    ExpectRegistryConsistent();

    EXPECT_EQ(m.GetPawn(ZBPawnType::PawnBasic), pawns[7]);
    EXPECT_EQ(m.GetPawn(ZBPawnType::PawnBasic), pawns[3]);
    // Taken but not yet initialised: out of play, and not pooled either.
    EXPECT_FALSE(m.IsPawnInPlay(3));
    EXPECT_TRUE(m.GetPawnPoolOfType(ZBPawnType::PawnBasic)->freeIndices.empty());
}

TEST_F(PawnManager, ReservedPawnsWaitInactiveInTheirPool) {
    ZBPawnManager& m = Manager();
    m.ReservePawns(ZBPawnType::PawnBomber, 3);
    ASSERT_EQ(m.numPawns, 3);
    EXPECT_EQ(m.GetPawnPoolOfType(ZBPawnType::PawnBomber)->freeIndices, (std::vector<int>{0, 1, 2}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(m.IsPawnInPlay(i));
        EXPECT_FALSE(m.GetPawnAt(i)->gameObject()->activeSelf());
    }
    ZBPawn* bomber = Spawn(ZBPawnType::PawnBomber);
    EXPECT_EQ(bomber->pawnIndex, 2);
    EXPECT_TRUE(bomber->gameObject()->activeSelf());
    EXPECT_EQ(m.numPawns, 3);
}

// Every initialisation used to append, into a list of 20: a bomber re-used all round stood
// many times over, and the 21st bomber had no room.
TEST_F(PawnManager, AbilityListsGrowAndHoldEachPawnOnce) {
    ZBPawnManager& m = Manager();
    std::vector<ZBPawn*> bombers;
    for (int i = 0; i < 25; ++i) bombers.push_back(Spawn(ZBPawnType::PawnBomber));
    EXPECT_EQ(m.pawnBomber.Count(), 25);

    for (int round = 0; round < 30; ++round) {
        m.FreePawn(bombers[0]);
        ASSERT_EQ(Spawn(ZBPawnType::PawnBomber), bombers[0]);
    }
    EXPECT_EQ(m.pawnBomber.Count(), 25);
    std::vector<int> sorted = m.pawnBomber.pawnIndices;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());

    std::vector<ZBPawn*> found;
    EXPECT_EQ(m.GetAllPawnsOfType(ZBPawnType::PawnBomber, found), 25);
    // Basic pawns have no ability list; the bombers' is not touched by them.
    Spawn(ZBPawnType::PawnBasic);
    EXPECT_EQ(m.pawnBomber.Count(), 25);
    EXPECT_EQ(m.GetAllPawnsOfType(ZBPawnType::PawnBasic, found), 1);
    {
        engine::LogCapture log;
        EXPECT_EQ(m.GetAllPawnsOfType(ZBPawnType::PawnGorgon, found), 0) << "unhandled type";
        EXPECT_EQ(found.size(), 1u) << "an unhandled type leaves the caller's array alone";
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "pawnsType is not handled yet"), 1);
    }

    RunRestart();
    EXPECT_EQ(m.pawnBomber.Count(), 0);
    EXPECT_EQ(m.numPawns, 26);
    for (int i = 0; i < m.numPawns; ++i) EXPECT_FALSE(m.IsPawnInPlay(i));
    ExpectRegistryConsistent();
}

// Restoring a scene pawn used to reset the recorded pawn and then take another from the
// pool: two pawns at the spot, and the recorded one in play with its index still pooled.
TEST_F(PawnManager, RestartBringsBackExactlyTheScenePawns) {
    ZBPawn* placed = PlacePawn("PlacedBomber", ZBPawnType::PawnBomber, Vector3(6.0f, 1.0f, 10.0f));
    placed->gameObject()->transform()->SetRotation(engine::Quaternion::Euler(Vector3(0.0f, 90.0f, 0.0f)));
    ZBPawnManager& m = Manager();
    ASSERT_EQ(m.startingPawnsInfo.size(), 1u);
    EXPECT_EQ(placed->pawnIndex, 0);

    for (int round = 0; round < 3; ++round) {
        RunRestart();
        int inPlay = 0;
        for (int i = 0; i < m.numPawns; ++i) inPlay += m.IsPawnInPlay(i) ? 1 : 0;
        EXPECT_EQ(inPlay, 1) << "round " << round;
        EXPECT_TRUE(m.IsPawnInPlay(placed->pawnIndex));
        EXPECT_EQ(placed->physicPosition(), Vector3(6.0f, 1.0f, 10.0f));
        EXPECT_EQ(placed->transform()->position(), Vector3(6.0f, 1.0f, 10.0f));
        EXPECT_NEAR(placed->transform()->eulerAngles().y, 90.0f, 1e-3f);
        EXPECT_EQ(m.pawnBomber.pawnIndices, (std::vector<int>{placed->pawnIndex}));
        ExpectRegistryConsistent();

        // The round's play: the placed bomber moves, dies and is freed after other bombers were,
        // so it is not the pool's most recent entry at the next restart.
        placed->SetPosition(Vector3(0.0f, 0.0f, 30.0f), true);
        ZBPawn* other = Spawn(ZBPawnType::PawnBomber);
        m.FreePawn(placed);
        m.FreePawn(other);
    }
    EXPECT_EQ(m.numPawns, 2) << "one spawned bomber, re-used each round";
}

// Pawns per round and the base score are the profile's upgraded stats; a player without the
// upgrade keeps the defaults, and a per-second level always releases 35.
TEST_F(PawnManager, TeamZeroPawnsPerRoundAndBaseScoreComeFromTheProfile) {
    ZBStatsId* perRound = engine::Resources::Load<ZBStatsId>("StatsId/PROFILE_PAWNS_PER_ROUND");
    ZBStatsId* score = engine::Resources::Load<ZBStatsId>("StatsId/PROFILE_PAWNS_SCORE_VALUE");
    ASSERT_TRUE(perRound && score);
    ZBUpgradeData card;
    card.name = "BiggerTribe";
    card.upgradableStats.push_back(zbtest::PawnStat(perRound, AttributeOperation::Set, {15.0f, 20.7f}));
    card.upgradableStats.push_back(zbtest::PawnStat(score, AttributeOperation::Set, {2.0f, 3.9f}));
    ZBPlayerProfile profile;
    gm_->handedProfile = &profile;

    struct Case {
        SpawnTypes spawnType;
        int cardLevel;  // below 0: no card
        int pawns;
        int baseScore;
    };
    const Case cases[] = {
        {SpawnTypes::AtRoundStart, -1, 12, 1}, {SpawnTypes::PerSecond, -1, 35, 1},
        {SpawnTypes::AtRoundStart, 1, 20, 3},  {SpawnTypes::PerSecond, 1, 35, 3},
        {SpawnTypes::AtRoundStart, 0, 15, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.spawnType)) + " level " + std::to_string(c.cardLevel));
        profile.upgrades.clear();
        if (c.cardLevel >= 0) {
            ZBUpgradeProgress& entry = profile.upgrades.emplace_back();
            entry.upgradeData = &card;
            entry.currentLevel = c.cardLevel;
        }
        zbtest::Rules(*gm_).spawnType = c.spawnType;
        manager_ = nullptr;
        engine::GameObject* go = engine::GameObject::Create("PawnManager");
        manager_ = go->AddComponent<ZBPawnManager>();
        manager_->physics = go->AddComponent<ZBPawnPhysics>();
        manager_->pawnTemplatesData = &templates_;
        manager_->pawnPerRoundStatId = perRound;
        manager_->pawnScoreValueStatId = score;
        ZBLevelContext::Current().pawnManager = manager_;
        manager_->Init(gm_);
        EXPECT_EQ(manager_->teams[0].maxPawns, c.pawns);
        EXPECT_EQ(manager_->pawnsScoreBaseValue, c.baseScore);
    }
}

// On a per-second level a special pawn joins the player's selection as it comes out; pawns
// released at round start wait for the player to pick them.
TEST_F(PawnManager, APerSecondSpecialPawnJoinsTheSelectionAsItAppears) {
    engine::GameObject* spellsObject = engine::GameObject::Create("Spells");
    spellsObject->SetActive(false);
    ZBSpellManager* spells = spellsObject->AddComponent<ZBSpellManager>();
    spells->SetSpellPawnsSelected(ZBPawnType::PawnBomber);
    spells->LinkRoot(gm_);
    gm_->spellManager = spells;
    gm_->gameState = ZBGameState::Running;
    for (SpawnTypes type : {SpawnTypes::AtRoundStart, SpawnTypes::PerSecond}) {
        SCOPED_TRACE(static_cast<int>(type));
        zbtest::Rules(*gm_).spawnType = type;
        ZBPawnManager& m = Manager();
        m.customSelectedPawns.clear();
        ZBPawn* bomber = Spawn(ZBPawnType::PawnBomber);
        ZBPawn* basic = Spawn(ZBPawnType::PawnBasic);
        m.OnSpawnedPawn(basic);
        EXPECT_TRUE(m.customSelectedPawns.empty()) << "a basic pawn regathers nothing";
        m.OnSpawnedPawn(bomber);
        const bool selected = m.customSelectedPawns.size() == 1 && m.customSelectedPawns[0].Get() == bomber;
        EXPECT_EQ(selected, type == SpawnTypes::PerSecond);
        m.FreePawn(bomber);
        m.FreePawn(basic);
    }
}

TEST_F(PawnManager, QueriesOverThePawnsInPlay) {
    ZBPawnManager& m = Manager();
    EXPECT_FALSE(m.AnyPawnsAlive());
    EXPECT_EQ(m.GetLowestAvailableRunIdx(), 10000) << "no team-0 spawner";

    ZBPawn* a = Spawn(ZBPawnType::PawnBasic);
    ZBPawn* b = Spawn(ZBPawnType::PawnBasic);
    EXPECT_TRUE(m.AnyPawnsAlive());
    EXPECT_FALSE(m.IsTheLastPawn());
    b->inFinalGoal = true;
    EXPECT_TRUE(m.IsTheLastPawn()) << "two living basic pawns, one in the goal";
    b->win = true;
    a->lifeController->KillEntity(ZBDamageFrom::Hazard, nullptr, true, ZBDamageType::Normal);
    EXPECT_FALSE(m.AnyPawnsAlive()) << "one dead, one through the goal";
    EXPECT_FALSE(m.IsCurrPawnsAlive());
    EXPECT_FALSE(m.atLeastOneSpecialPawnAlive(ZBPawnType::PawnBomber));
    Spawn(ZBPawnType::PawnBomber);
    EXPECT_TRUE(m.atLeastOneSpecialPawnAlive(ZBPawnType::PawnBomber));
    EXPECT_FALSE(m.IsAtLeastOnePawnOnWayPoint(false));
    a->waitingOnWayPointGoal = true;
    EXPECT_TRUE(m.IsAtLeastOnePawnOnWayPoint(true));
}

}  // namespace

namespace pawn_manager_test {

float Speed(const ZBPawn& pawn) {
    return pawn.attributesController->GetAttribute(ZBStatsList::PAWN_SPEED_LEVEL)->GetValue();
}

TEST_F(PawnManager, FullEfficiencyBonusIsAddedOnceAndTakenBack) {
    ZBPawnManager& m = Manager();
    ZBPawn* basic = Spawn(ZBPawnType::PawnBasic);
    ZBPawn* bomber = Spawn(ZBPawnType::PawnBomber);
    for (ZBPawn* pawn : {basic, bomber})
        pawn->attributesController->CreateOrUpdateAttribute(ZBStatsList::PAWN_SPEED_LEVEL, 2.0f, false);

    m.OnFullEfficiencyPathStart();
    m.OnFullEfficiencyPathStart();
    EXPECT_FLOAT_EQ(Speed(*basic), 12.0f) << "one bonus however often the path reaches full efficiency";
    EXPECT_TRUE(basic->celebrating);
    EXPECT_FLOAT_EQ(Speed(*bomber), 2.0f) << "basic pawns only";

    // A pawn released while the bonus is on gets it at once.
    ZBPawn* late = Spawn(ZBPawnType::PawnBasic);
    late->attributesController->CreateOrUpdateAttribute(ZBStatsList::PAWN_SPEED_LEVEL, 2.0f, false);
    m.OnSpawnedPawn(late);
    EXPECT_FLOAT_EQ(Speed(*late), 12.0f);

    m.OnFullEfficiencyPathEnds();
    EXPECT_FLOAT_EQ(Speed(*basic), 2.0f);
    EXPECT_FLOAT_EQ(Speed(*late), 2.0f);
    EXPECT_FALSE(basic->celebrating);
}

// The set's change mark lives in the pawn from its registration; the manager's step reads it
// there and has the pawn re-read a changed set once.
TEST_F(PawnManager, TheStepReReadsAChangedAttributeSetOnce) {
    ZBPawnManager& m = Manager();
    ZBPawn* pawn = Spawn(ZBPawnType::PawnBasic);
    ZBAttributeController& set = *pawn->attributesController;
    int reads = 0;
    set.Init(pawn, [&reads](ZBAttributeController&) { ++reads; });
    m.FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(reads, 0);

    set.CreateOrUpdateAttribute(ZBStatsList::PAWN_SPEED_LEVEL, 7.5f, true);
    EXPECT_TRUE(pawn->attributesChanged);
    m.FixedTick(zbtest::Step(0.02f));
    m.FixedTick(zbtest::Step(0.02f));
    EXPECT_EQ(reads, 1);
    EXPECT_FALSE(set.hasChanges);
    EXPECT_FALSE(pawn->attributesChanged);
}

// The knockback's knocked flag lives in the pawn from its registration, beside the flags a
// neighbour's steering reads; both ends see one value.
TEST_F(PawnManager, ARegisteredPawnHoldsItsKnockbacksKnockedFlag) {
    ZBPawn* pawn = Spawn(ZBPawnType::PawnBasic);
    ASSERT_GE(pawn->pawnIndex, 0);
    pawn->knockback->knocked = true;
    EXPECT_TRUE(pawn->knocked);
    EXPECT_TRUE(pawn->IsKnocked());
    pawn->knockback->knocked = false;
    EXPECT_FALSE(pawn->knocked);
    EXPECT_FALSE(pawn->IsKnocked());
}

// The celebration is heard from the frame side: the step only writes to its sounds that the
// manager's player starts, or stops; a manager without one writes nothing.
TEST_F(PawnManager, TheCelebrationSoundIsAStepCueToStartAndToStop) {
    ZBPawnManager& m = Manager();
    m.OnFullEfficiencyPathStart();
    EXPECT_TRUE(gm_->StepEvents().sounds.empty());
    m.OnFullEfficiencyPathEnds();

    engine::GameObject* go = engine::GameObject::Create("Celebration");
    m.pawnsCelebrationAudio = go->AddComponent<ZBAudioController>();
    std::vector<bool> heard;
    auto cues = [&] {
        heard.clear();
        for (const ZBStepSound& sound : gm_->StepEvents().sounds) {
            EXPECT_EQ(sound.kind, ZBStepSound::Kind::Held);
            EXPECT_EQ(sound.player.Get(), m.pawnsCelebrationAudio.Get());
            heard.push_back(sound.on);
        }
        gm_->StepEvents().sounds.clear();
        return heard;
    };
    m.OnFullEfficiencyPathStart();
    EXPECT_EQ(cues(), (std::vector<bool>{true}));
    EXPECT_FALSE(m.pawnsCelebrationAudio->IsPlaying()) << "the step plays nothing";
    m.OnFullEfficiencyPathEnds();
    EXPECT_EQ(cues(), (std::vector<bool>{false}));
}

}  // namespace

namespace pawn_manager_test {

TEST_F(PawnManager, ReplacingAPawnFreesItAndPutsTheNewKindInItsPlace) {
    ZBPawnManager& m = Manager();
    ZBPawn* old = Spawn(ZBPawnType::PawnBasic, Vector3(4.0f, 1.0f, 8.0f));
    old->waitingOnWayPointGoal = true;
    // Template entry 1 is the bomber.
    ZBPawn* replacement = m.ReplacePawn(old, 1);
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->pawnType, ZBPawnType::PawnBomber);
    EXPECT_EQ(replacement->physicPosition(), Vector3(4.0f, 2.0f, 8.0f));
    EXPECT_TRUE(replacement->waitingOnWayPointGoal);
    EXPECT_FALSE(m.IsPawnInPlay(old->pawnIndex));
    EXPECT_TRUE(m.IsPawnInPlay(replacement->pawnIndex));
    EXPECT_EQ(m.pawnBomber.pawnIndices, (std::vector<int>{replacement->pawnIndex}));
    ExpectRegistryConsistent();
    EXPECT_EQ(m.ReplacePawn(replacement, -1), nullptr) << "a negative entry replaces nothing";
    EXPECT_TRUE(m.IsPawnInPlay(replacement->pawnIndex));
}

// A way-point clears its owner as the owner arrives, so a pawn replaced while it waits there
// would leave it taking no one in: the replacement becomes its owner. One that still waits
// for another pawn keeps that one.
TEST_F(PawnManager, AReplacementOwnsTheOwnerlessWayPointItsPawnWaitedOn) {
    ZBPawnManager& m = Manager();
    ZBPawn* elsewhere = Spawn(ZBPawnType::PawnBasic);
    const struct {
        const char* name;
        bool waiting;
        ZBPawn* owner;
        bool replacementOwns;
    } cases[] = {
        {"reached, no owner", true, nullptr, true},
        {"owned by another pawn", true, elsewhere, false},
        {"not waited on", false, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZBGoalWayPoint* wayPoint = engine::GameObject::Create(c.name)->AddComponent<ZBGoalWayPoint>();
        wayPoint->ownerPawn = c.owner;
        ZBPawn* old = Spawn(ZBPawnType::PawnBasic);
        old->currWayPointOwner = wayPoint;
        old->waitingOnWayPointGoal = c.waiting;
        ZBPawn* replacement = m.ReplacePawn(old, 1);
        ASSERT_NE(replacement, nullptr);
        EXPECT_EQ(replacement->currWayPointOwner.Get(), wayPoint);
        EXPECT_EQ(wayPoint->ownerPawn.Get(), c.replacementOwns ? replacement : c.owner);
    }
}

}  // namespace

namespace pawn_manager_test {

// A manager talks to the level root it was given at Init, never to whichever root is current.
TEST_F(PawnManager, ASelectionChangeReachesOnlyTheRootItWasGiven) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->SetActive(false);
    ZBCameraController* camera = cameraObject->AddComponent<ZBCameraController>();
    gm_->gameCamera = camera;

    engine::GameObject* go = engine::GameObject::Create("UnsetManager");
    go->SetActive(false);
    ZBPawnManager* unset = go->AddComponent<ZBPawnManager>();
    camera->playerWantsFreeCamMovement = true;
    unset->OnPawnSelectionChanged();
    gm_->ReadFrameEvents();
    EXPECT_TRUE(camera->playerWantsFreeCamMovement) << "a manager without a root reached the current one";

    // The step only writes the turn down; the camera takes it when the frame reads the events.
    Manager().OnPawnSelectionChanged();
    EXPECT_TRUE(camera->playerWantsFreeCamMovement);
    gm_->ReadFrameEvents();
    EXPECT_FALSE(camera->playerWantsFreeCamMovement);
    EXPECT_TRUE(camera->shouldCamFollowDemiGod);
}

}  // namespace
