/*
 * Plays coins and gems through pick-up, round restart and reload, and checks the places a pick-up
 * reaches: the object, the transaction state, the saved level record and the level root's totals.
 * Make builds a collectible and enters it in the level context's gem list, Special puts a bomber
 * on the lane, and Tick runs the steps that turn an overlap into a claim. Coins pay out through a
 * transaction and leave no id in the record, while gems are saved by id and stay hidden
 * afterwards. The transaction state is static, so it is reset around each test. A collectible
 * needs its Init before it is ticked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "core/ZBRoundState.h"
#include "level/ZBGameStats.h"
#include "level/ZBWorldManager.h"
#include "level_objects/ZBCoinTrails.h"
#include "level_objects/ZBCollectibleInGameCoin.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerLevelProgression.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/economy/ZBTransaction.h"
#include "support/LevelRules.h"
#include "support/TestStep.h"

namespace zbtest {
namespace {

using engine::GameObject;

// The pawns level mid-run, with the level's saved record, and collectibles standing on the lane
// (top at y 1) that the test ticks itself.
class Collectibles : public PawnLaneFixture {
protected:
    // The base SetUp comes first because gm_ is used straight after it. Record() reads through
    // profile_, so the profile is asserted before the record is asked for.
    void SetUp() override {
        PawnLaneFixture::SetUp();
        gm_->gameState = ZBGameState::Running;
        ZBTransaction::Reset();
        profile_ = ZBPlayerProfile::Get();
        ASSERT_NE(profile_, nullptr);
        ASSERT_NE(Record(), nullptr);
    }
    void TearDown() override {
        ZBTransaction::Reset();
        PawnLaneFixture::TearDown();
    }

    // Looked up again on each call, so the checks read the record as it stands at that moment. It
    // dereferences profile_ and cannot be used before SetUp has set it.
    ZBPlayerLevelProgression* Record() { return profile_->GetLevelProgress(gm_->currentLevelData->levelId, true); }

    // Builds a collectible from its parts, without calling Init, so a test can still change fields
    // such as canBeReseted first. A targetId of -1 stands for a gem without an id.
    ZBCollectibleInGameCoin* Make(const std::string& name, const Vector3& at, bool coin, int targetId = -1) {
        GameObject* go = GameObject::Create(name);
        // The object stays inactive until its components and fields are complete, so activation
        // never meets a half-built collectible.
        go->SetActive(false);
        go->transform()->SetPosition(at);
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->radius = 1.0f;
        sphere->isTrigger = true;
        go->AddComponent<ZBTargetsCollisionsController>();
        go->AddComponent<ZBLifeController>();
        auto* target = go->AddComponent<ZBTarget>();
        target->targetType = ZBTargetType::Collectible;
        target->targetId = targetId;
        target->configs.updateLife = true;
        auto* c = go->AddComponent<ZBCollectibleInGameCoin>();
        c->isCoin = coin;
        c->stepLevel = gm_;
        // The art is a child of its own: hiding it leaves the root active, which lets the tests
        // tell an unrevealed collectible from one taken out of the round.
        c->graphicsArt = GameObject::Create("Art", go->transform());
        go->SetActive(true);
        // Coins are entered in this list as well as gems; the level's gem count has to leave them
        // out itself.
        ZBLevelContext::Current().gems.emplace_back(c);
        return c;
    }

    // Takes the point under the pawn's feet and lifts the centre by half its height, so feet at y
    // 1 stand on the lane's top. The behaviour tree is dropped to keep the pawn from walking off
    // the collectible.
    ZBPawn* Special(const Vector3& feet) {
        ZBPawn* pawn = spawner_->CreatePawn(true, Vector3::zero, ZBPawnType::PawnBomber, 0);
        EXPECT_NE(pawn, nullptr);
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // above and null goes back for the caller to assert on.
        if (!pawn) return nullptr;
        pawn->SetPosition(feet + Vector3(0.0f, pawn->halfHeightPawn, 0.0f), true);
        pawn->movement->pawnStartPosition = pawn->physicPosition();  // placed, not moved by the step
        if (ZBPawnAI* ai = pawn->ai2.Get()) ai->behaviourTree.reset();
        return pawn;
    }

    // The next round, as the registry starts it: the level root has counted it.
    void NextRound(ZBCollectibleInGameCoin& c) {
        gm_->gameStats->numRounds += 1;
        c.Restart();
    }

    // The collectible's step, then the root's work after it: the claims reach the profile.
    void Tick(ZBCollectibleInGameCoin& c, int steps = 3) {
        for (int i = 0; i < steps; ++i) {
            Steps(1);
            c.FixedTick(zbtest::Step(kStep));
            gm_->ApplyStepEvents();
        }
    }

    ZBPlayerProfile* profile_ = nullptr;
};

// The same spot is tried with a basic pawn, then a bomber, then with a worthless coin while the
// round is stopped and running.
TEST_F(Collectibles, OnlyALiveSpecialPawnCollectsACoinAndItsCoinsComeInOneTransaction) {
    ZBCollectibleInGameCoin& coin = *Make("Coin", Vector3(6, 1.5f, 2), true);
    coin.amountCoinsToEarn = 10;
    coin.Init();
    PlacePawn(Vector3(6, 1, 2));
    Tick(coin);
    EXPECT_FALSE(coin.IsCollected()) << "a basic pawn walks through";
    EXPECT_FALSE(ZBTransaction::attempted());

    // The balance is compared as a difference, so the test does not depend on what the profile
    // already holds.
    const int before = profile_->inventory.GetCurrencyAmount(CurrencyTypes::Coins);
    ZBPawn* bomber = Special(Vector3(6, 1, 2));
    ASSERT_NE(bomber, nullptr);
    Tick(coin);
    ASSERT_TRUE(coin.IsCollected());
    EXPECT_FALSE(coin.isActive);
    // Collecting a coin also kills its target: the life controller ends up dead and keeps the
    // bomber's target as the source of the damage.
    const ZBLifeController& life = *coin.targetComp->lifeController;
    EXPECT_TRUE(life.IsDead());
    EXPECT_EQ(life.lastReceivedDamagedFromType, ZBDamageFrom::CollisionPawn);
    EXPECT_EQ(life.lastDamageReceivedFromObject.Get(), bomber->thisTarget.Get());
    EXPECT_EQ(ZBTransaction::contextType(), ZBTransaction::kCollectCurrencyInGame);
    // Tick ran three steps with the bomber still standing on the coin, yet there is a single entry
    // of 10: a collected coin does not pay again on later steps.
    ASSERT_EQ(ZBTransaction::giveCurrencies().size(), 1u);
    EXPECT_EQ(ZBTransaction::giveCurrencies()[0].amount, 10);
    EXPECT_EQ(profile_->inventory.GetCurrencyAmount(CurrencyTypes::Coins), before + 10);
    EXPECT_TRUE(Record()->targetIdsGems.empty()) << "a coin is never saved";

    // A coin worth nothing commits nothing; a round that is not running collects nothing.
    ZBTransaction::Reset();
    ZBCollectibleInGameCoin& free = *Make("FreeCoin", Vector3(6, 1.5f, 2), true);
    free.Init();
    // The bomber has not left the spot, so the game state is the one thing that differs between
    // the next two Ticks.
    gm_->gameState = ZBGameState::Waiting;
    Tick(free);
    EXPECT_FALSE(free.IsCollected());
    gm_->gameState = ZBGameState::Running;
    Tick(free);
    EXPECT_TRUE(free.IsCollected());
    EXPECT_FALSE(ZBTransaction::attempted());
}

// Both coins lie on the same spot and are taken by the same bomber; they differ in canBeReseted
// alone, which stays at its default for the second.
TEST_F(Collectibles, ACoinComesBackNextRoundOnlyWhenItCanBeReset) {
    ZBCollectibleInGameCoin& back = *Make("Back", Vector3(6, 1.5f, 2), true);
    back.canBeReseted = true;
    ZBCollectibleInGameCoin& gone = *Make("Gone", Vector3(6, 1.5f, 2), true);
    back.Init();
    gone.Init();
    ASSERT_NE(Special(Vector3(6, 1, 2)), nullptr);
    Tick(back, 2);
    // The bomber already overlaps both coins after the steps above, so one FixedTick is enough
    // here. IsCollected turns true within that call, before the root applies its events.
    gone.FixedTick(zbtest::Step(kStep));
    ASSERT_TRUE(back.IsCollected() && gone.IsCollected());

    back.transform()->SetPosition(Vector3(10, 5, 2));  // a pick-up animation may move it
    NextRound(back);
    NextRound(gone);
    EXPECT_FALSE(back.IsCollected());
    EXPECT_TRUE(back.isActive);
    EXPECT_TRUE(back.gameObject()->activeSelf());
    // Restart puts the coin back at its starting spot, not at (10, 5, 2) where it was moved after
    // the pick-up.
    EXPECT_EQ(back.transform()->position(), Vector3(6, 1.5f, 2));
    EXPECT_FALSE(back.targetComp->lifeController->IsDead());
    EXPECT_FALSE(gone.gameObject()->activeSelf());
}

// Follows gem 7 through its first claim, the next round, a repeated save and a second object with
// the same id.
TEST_F(Collectibles, AGemIsSavedOnceAndStaysHiddenInLaterRoundsAndLoads) {
    engine::LogCapture log;
    ZBCollectibleInGameCoin& gem = *Make("Gem", Vector3(6, 1.5f, 2), false, 7);
    gem.Init();
    const int gemsBefore = Record()->gems;
    const int allBefore = gm_->collectedGemsInAllGame;
    ASSERT_NE(Special(Vector3(6, 1, 2)), nullptr);
    Tick(gem);
    ASSERT_TRUE(gem.IsCollected());
    EXPECT_EQ(Record()->targetIdsGems, std::vector<int32_t>{7});
    EXPECT_EQ(Record()->gems, gemsBefore + 1);
    // One claim raises two counters, the level record's and the root's total for the whole game,
    // and both are checked against their earlier values.
    EXPECT_EQ(gm_->collectedGemsInAllGame, allBefore + 1);
    EXPECT_TRUE(gem.AlreadyProgressCollected());
    // The save is left to the profile's countdown: an upload would read the wall clock mid-step.
    EXPECT_FALSE(log.Contains("wall clock"));
    EXPECT_GT(profile_->uploadTimeout, 0.0f);

    NextRound(gem);
    EXPECT_FALSE(gem.gameObject()->activeSelf());
    gem.AddProgressCollected();  // a second save of the same gem changes nothing
    EXPECT_EQ(Record()->targetIdsGems.size(), 1u);

    // A new load of the level hides it at once.
    ZBCollectibleInGameCoin& reloaded = *Make("GemAgain", Vector3(6, 1.5f, 2), false, 7);
    // This is another object under another name, but it carries id 7. Init finds that id in the
    // record, so the match is by id and not by object.
    reloaded.Init();
    EXPECT_FALSE(reloaded.gameObject()->activeSelf());
}

// Both gems carry -1. Saving the first writes -1 into the record, and from then on the second
// counts as claimed too, although no pawn has touched it at x 14.
TEST_F(Collectibles, GemsWithoutAnIdShareTheUnassignedOne) {
    ZBCollectibleInGameCoin& first = *Make("GemA", Vector3(6, 1.5f, 2), false);
    ZBCollectibleInGameCoin& second = *Make("GemB", Vector3(14, 1.5f, 2), false);
    {
        engine::LogCapture log;  // each gem without an id is named as it starts
        first.Init();
        second.Init();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "gem object without target id:GemA"), 1);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "gem object without target id:GemB"), 1);
    }
    ASSERT_NE(Special(Vector3(6, 1, 2)), nullptr);
    Tick(first);
    ASSERT_TRUE(first.IsCollected());
    EXPECT_EQ(Record()->targetIdsGems, std::vector<int32_t>{-1});
    EXPECT_TRUE(second.gameObject()->activeSelf()) << "this round it is still there";
    // The record is consulted again on restart, which is why the second gem vanishes now and not
    // at the moment the first was taken.
    NextRound(second);
    EXPECT_FALSE(second.gameObject()->activeSelf());
}

// Covers three cases of Show: art visible from the start, art revealed without delay through a
// target, and art revealed after a delay.
TEST_F(Collectibles, AHiddenCollectibleIsRevealedOnceARound) {
    ZBCollectibleInGameCoin& shown = *Make("Shown", Vector3(6, 1.5f, 2), true);
    shown.Init();
    // The art is switched off by hand so that a wrong reveal by Show would be seen.
    shown.graphicsArt->SetActive(false);
    shown.Show();
    EXPECT_FALSE(shown.graphicsArt->activeSelf()) << "visible from the start: nothing to reveal";

    // A destructible's target reveals what it hides.
    ZBCollectibleInGameCoin& hidden = *Make("Hidden", Vector3(6, 1.5f, 2), true);
    hidden.isVisibleBeforeCollect = false;
    hidden.delayBeforeAppear = 0.0f;
    hidden.Init();
    EXPECT_FALSE(hidden.graphicsArt->activeSelf());
    GameObject* wall = GameObject::Create("Wall");
    auto* wallTarget = wall->AddComponent<ZBTarget>();
    // ShowStar reaches the collectible through this pointer; the wall itself has no other tie to
    // it.
    wallTarget->collectibleInGame = &hidden;
    wallTarget->ShowStar();
    EXPECT_TRUE(hidden.graphicsArt->activeSelf());
    // Hidden by hand again: if the second ShowStar still worked within the round, the art would
    // come back.
    hidden.graphicsArt->SetActive(false);
    wallTarget->ShowStar();
    EXPECT_FALSE(hidden.graphicsArt->activeSelf()) << "once a round";
    hidden.canBeReseted = true;
    NextRound(hidden);
    EXPECT_FALSE(hidden.graphicsArt->activeSelf());
    wallTarget->ShowStar();
    EXPECT_TRUE(hidden.graphicsArt->activeSelf());

    // With a delay the art comes after it, in frame time.
    ZBCollectibleInGameCoin& late = *Make("Late", Vector3(6, 1.5f, 2), true);
    late.isVisibleBeforeCollect = false;
    late.delayBeforeAppear = 0.3f;
    late.Init();
    late.Show();
    // Five steps of 0.02 s make 0.1 s, short of the 0.3 s delay; the next twenty bring it to 0.5
    // s. FixedTick is not called on the collectible, so the delay runs without it.
    Steps(5);
    EXPECT_FALSE(late.graphicsArt->activeSelf());
    Steps(20);
    EXPECT_TRUE(late.graphicsArt->activeSelf());
}

TEST_F(Collectibles, ATrailShowsItsCoinsOneAtATimeOnceSwitchedOn) {
    GameObject* trailObject = GameObject::Create("Trail");
    std::vector<ZBCollectibleInGameCoin*> coins;
    for (int i = 0; i < 5; ++i) {
        coins.push_back(Make("TrailCoin" + std::to_string(i), Vector3(2.0f + 4.0f * i, 1.5f, 2), true));
        // The coins must hang under the trail object before the trail component is added, because
        // its coin list is expected to be filled right after AddComponent.
        coins.back()->transform()->SetParent(trailObject->transform());
    }
    auto* trail = trailObject->AddComponent<ZBCoinTrails>();
    ASSERT_EQ(trail->coins.size(), 5u);
    for (ZBCollectibleInGameCoin* c : coins) c->Init();
    // The trail starts after its coins, and its Init leaves all five hidden whatever their own
    // Init did.
    trail->Init();
    auto shown = [&] {
        int n = 0;
        for (const ZBCollectibleInGameCoin* c : coins) n += c->gameObject()->activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(), 0);
    // A hundred steps are 2 s, longer than the wait for one coin, so a trail that ran while
    // switched off would show up here.
    for (int i = 0; i < 100; ++i) trail->FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(shown(), 0) << "not before it is switched on";

    trail->ActiveCoins();
    std::vector<int> revealedAt;
    // The 400 steps cover 8 s, more than the five waits of just over a second need.
    for (int step = 1; step <= 400; ++step) {
        const int before = shown();
        trail->FixedTick(zbtest::Step(kStep));
        if (shown() > before) revealedAt.push_back(step);
    }
    ASSERT_EQ(revealedAt.size(), 5u);
    // Each once more than a second has passed (51 steps of 0.02 s, give or take the float sum).
    EXPECT_GE(revealedAt[0], 50);
    EXPECT_LE(revealedAt[0], 52);
    // The gaps must equal the first wait exactly. With a wait of 51 steps the coins appear at 51,
    // 102, 153, 204 and 255; a remainder carried from one wait to the next would shorten the later
    // gaps.
    for (size_t i = 1; i < revealedAt.size(); ++i) EXPECT_EQ(revealedAt[i] - revealedAt[i - 1], revealedAt[0]) << i;
    for (size_t i = 0; i < coins.size(); ++i) EXPECT_TRUE(coins[i]->gameObject()->activeSelf()) << i;

    // A restart hides the coins and also switches the trail off, so ActiveCoins has to be called
    // again before they reappear.
    trail->Restart();
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(trail->isActive);
}

TEST_F(Collectibles, AWonRoundCountsTheLevelsGemsAndTheClaimedOnes) {
    ZBCollectibleInGameCoin& taken = *Make("Taken", Vector3(6, 1.5f, 2), false, 3);
    ZBCollectibleInGameCoin& left = *Make("Left", Vector3(14, 1.5f, 2), false, 4);
    ZBCollectibleInGameCoin& coin = *Make("Coin", Vector3(6, 1.5f, 2), true);
    for (ZBCollectibleInGameCoin* c : {&taken, &left, &coin}) c->Init();
    // Three collectibles are registered and one is a coin, which leaves 2 as the level's maximum.
    gm_->SetAllInGameGemsOnLevelData();
    EXPECT_EQ(gm_->currentLevelData->maxGems, 2) << "coins are no gems";

    ASSERT_NE(Special(Vector3(6, 1, 2)), nullptr);
    Tick(taken);
    coin.FixedTick(zbtest::Step(kStep));
    ASSERT_TRUE(taken.IsCollected() && coin.IsCollected());
    // With no plodlets needed, the round counts as won as soon as the stats are saved.
    Rules(*gm_).plodletsCountNeededToWin = 0;
    Record()->attempts = 1;  // the round's start counts it; this one was set up by hand
    gm_->SaveEndGameStats();
    ASSERT_TRUE(gm_->gameStats->victory);
    EXPECT_EQ(Record()->maxGems, 2);
    EXPECT_EQ(Record()->gems, 1);

    // A later visit finds the saved gem hidden, and still counts it.
    ZBLevelContext::Current().gems.clear();
    ZBCollectibleInGameCoin& takenBefore = *Make("TakenBefore", Vector3(6, 1.5f, 2), false, 3);
    Make("LeftAgain", Vector3(14, 1.5f, 2), false, 4)->Init();
    takenBefore.Init();
    // Nobody has collected this object in this visit; it is hidden because id 3 is in the record.
    // The count of 1 below therefore comes from the saved claim, and saving a second time does not
    // raise it to 2.
    EXPECT_FALSE(takenBefore.IsCollected());
    EXPECT_FALSE(takenBefore.gameObject()->activeSelf());
    gm_->SaveEndGameStats();
    EXPECT_EQ(Record()->maxGems, 2);
    EXPECT_EQ(Record()->gems, 1);
}

}  // namespace
}  // namespace zbtest
