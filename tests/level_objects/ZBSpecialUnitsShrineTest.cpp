/*
 * Follows a special units shrine from the price of its altar to the unit it releases and the
 * replacement for a dead one. A shrine is configured first and then given to Init, which prices
 * the altar, sets up the round spawner and picks the art; units are later queued on that spawner
 * by a round restart, an activation or a death. Analytics and the spell bar hear of this only
 * through events, so tests apply the step's events and then read them as a frame would. The last
 * case feeds bad component data through the scene reader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "core/ZBStatsId.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/SceneLoader.h"
#include "core/ZBRoundState.h"
#include "level/ZBWorldManager.h"
#include "level_objects/ZBCollectibleInGameCoin.h"
#include "level_objects/ZBSpecialUnitsShrine.h"
#include "level_objects/ZBTrapController.h"
#include "level_ui/ZBUIButtonSpell.h"
#include "level_ui/ZBUIGameplay.h"
#include "level_ui/ZBUISpellsCreation.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetVolume.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"
#include "level/ZBAnalitycsEventTrigger.h"
#include "support/EngineFixture.h"
#include "support/LevelFixture.h"

namespace zbtest {
namespace {

using engine::GameObject;

// Cards of the shrine fixture data: for the gorgon's altar, AltarCheaper (-0.5, -0.2 by level,
// and a pawn entry of the same stat that must not apply) and AltarDearer (+0.1); OtherUnit is
// the brute's.
class ShrineCost : public EngineFixture {
protected:
    ShrineCost() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/shrine") {}

    // Adds a card to the profile at the given level. The assertion leaves only this helper, so
    // after a failed load the test goes on with an entry that has no card data.
    void Own(const char* card, int level) {
        ZBUpgradeProgress& entry = profile_.upgrades.emplace_back();
        entry.upgradeData = engine::Resources::Load<ZBUpgradeData>(std::string("Cards/") + card);
        ASSERT_TRUE(entry.upgradeData);
        // The level picks one of the card's values, and -1 stands for a card that is held but not
        // owned.
        entry.currentLevel = level;
    }

    ZBPlayerProfile profile_;
};

TEST_F(ShrineCost, TheAltarAsksForTheBaseCostWithTheUnitsCardsAppliedAndTruncated) {
    struct Case {
        std::vector<std::pair<const char*, int>> cards;
        float cost;
        int pawns;
    };
    // Card values are added to the base, and a level's value replaces the lower one: level 1 gives
    // 5 - 0.2 + 0.1 = 4.9, while summing both levels would give 4.4. The altar then takes whole
    // pawns, so 4.9 becomes 4.
    const Case cases[] = {
        {{}, 5.0f, 5},
        {{{"OtherUnit", 0}}, 5.0f, 5},
        {{{"AltarCheaper", -1}}, 5.0f, 5},  // held, not owned
        {{{"AltarCheaper", 0}}, 4.5f, 4},
        {{{"AltarCheaper", 1}, {"AltarDearer", 0}}, 4.9f, 4},  // one after another, not rounded
    };
    for (const Case& c : cases) {
        // One profile serves all the cases, so the cards of the previous one must go first.
        profile_.upgrades.clear();
        for (const auto& [card, level] : c.cards) Own(card, level);
        GameObject* go = GameObject::Create("Shrine");
        auto* shrine = go->AddComponent<ZBSpecialUnitsShrine>();
        shrine->unitType = ZBPawnType::PawnGorgon;
        shrine->spawnOnGameStart = false;
        shrine->shrineCostStat.floatValue = 5.0f;
        // Ties the cost to its stat, by which cards find it; the unit type above keeps the brute's
        // card from applying.
        shrine->shrineCostStat.conectedStat = engine::Resources::Load<ZBStatsId>("StatsId/AltarCost");
        shrine->incrementalTrap = GameObject::Create("Altar");
        auto* trap = shrine->incrementalTrap->AddComponent<ZBTrapController>();
        // The unit, base cost, stat and altar are all set before this call, because Init works out
        // the price and hands it to the trap. No main spawner is needed for that.
        shrine->Init(nullptr, &profile_);
        EXPECT_FLOAT_EQ(shrine->GetPawnCost(&profile_), c.cost) << c.cards.size();
        // The cost is worked out from the profile passed in, not remembered from Init, so a null
        // profile gives 5 even when cards lowered the altar's price.
        EXPECT_FLOAT_EQ(shrine->GetPawnCost(nullptr), 5.0f) << "no profile: the base cost";
        EXPECT_EQ(shrine->altarPawnCost, c.pawns) << c.cards.size();
        EXPECT_EQ(trap->pawnsToActive, c.pawns) << "the altar charges what it asks";
        EXPECT_TRUE(shrine->incrementalTrap->activeSelf());
    }
}

// The pawns level with its round spawner given to a shrine of bombers, and a main spawner of
// team 0 whose goal the shrine's unit takes.
class Shrine : public PawnLaneFixture {
protected:
    // Leaves the shrine configured but not initialised, because each test first chooses between a
    // start shrine and an altar shrine.
    void SetUp() override {
        PawnLaneFixture::SetUp();
        GameObject* mainObject = GameObject::Create("MainSpawner");
        mainObject->SetActive(false);
        auto* main = mainObject->AddComponent<ZBSpawner>();
        goal_ = GameObject::Create("MainGoal")->AddComponent<ZBTargetVolume>();
        main->targetsVolumes = {goal_};
        // Put at the front so that the search for team 0's first spawner meets this one before the
        // fixture's round spawner.
        ZBLevelContext::Current().spawners.insert(ZBLevelContext::Current().spawners.begin(), main);

        GameObject* go = GameObject::Create("Shrine");
        shrine_ = go->AddComponent<ZBSpecialUnitsShrine>();
        shrine_->stepLevel = gm_;
        shrine_->spawner = spawner_;
        shrine_->unitType = ZBPawnType::PawnBomber;
        altar_ = GameObject::Create("Altar");
        shrine_->incrementalTrap = altar_;
        shrine_->analitycTrigger = go->AddComponent<ZBAnalitycsEventTrigger>();
        art_ = GameObject::Create("BomberArt");
        fallbackArt_ = GameObject::Create("FallbackArt");
        // The order matters: the gorgon's entry comes first and so serves as the fallback, while
        // the bomber's art belongs to the configured unit.
        shrine_->specialSpawnArts = {{ZBPawnType::PawnGorgon, fallbackArt_, {}}, {ZBPawnType::PawnBomber, art_, {}}};
        // Drops what the fixture had queued, so the queue sizes checked later count the shrine's
        // units only.
        spawner_->spawnQueue.clear();
    }

    ZBSpecialUnitsShrine* shrine_ = nullptr;
    ZBTargetVolume* goal_ = nullptr;
    GameObject* altar_ = nullptr;
    GameObject* art_ = nullptr;
    GameObject* fallbackArt_ = nullptr;
};

TEST_F(Shrine, AStartShrineReleasesOneUnitWithTheRoundAndHidesItsAltar) {
    shrine_->spawnOnGameStart = true;
    shrine_->Init(ZBLevelContext::Current().GetFirstSpawnerForTeam(0), nullptr);
    const ZBSpawner& s = *spawner_;
    EXPECT_TRUE(s.isSpecialUnitShrine);
    EXPECT_EQ(s.unitSpawnLimit, 1);
    EXPECT_EQ(s.forceSpawnCount, 1);
    ASSERT_EQ(s.initialPawns.size(), 1u);
    EXPECT_EQ(s.initialPawns[0].unitType, ZBPawnType::PawnBomber);
    EXPECT_EQ(s.initialPawns[0].count, 1);
    ASSERT_FALSE(s.targetsVolumes.empty());
    // The goal is copied from the main spawner passed to Init, so the unit heads where that team's
    // pawns go.
    EXPECT_EQ(s.targetsVolumes[0].Get(), goal_);
    EXPECT_FALSE(altar_->activeSelf());
    EXPECT_TRUE(shrine_->canSpawn);
    EXPECT_TRUE(art_->activeSelf());
    EXPECT_FALSE(fallbackArt_->activeSelf());

    // Restart fills the queue from initialPawns: one bomber with a count of 1 gives one entry.
    spawner_->Restart(1);
    ASSERT_EQ(spawner_->spawnQueue.size(), 1u);
    EXPECT_EQ(spawner_->spawnQueue[0].type, ZBPawnType::PawnBomber);
}

TEST_F(Shrine, AnAltarShrineQueuesOneUnitPerActivation) {
    shrine_->spawnOnGameStart = false;
    shrine_->Init(ZBLevelContext::Current().GetFirstSpawnerForTeam(0), nullptr);
    EXPECT_TRUE(altar_->activeSelf());
    // The entry for the unit still exists but with a count of 0, so the restart below queues
    // nothing and units come from activations alone.
    EXPECT_EQ(spawner_->initialPawns[0].count, 0);
    EXPECT_EQ(spawner_->unitSpawnLimit, 0);
    EXPECT_FALSE(shrine_->canSpawn);
    spawner_->Restart(1);
    EXPECT_TRUE(spawner_->spawnQueue.empty());

    shrine_->SpawnSpecialUnitShrine();
    shrine_->SpawnSpecialUnitShrine();
    ASSERT_EQ(spawner_->spawnQueue.size(), 2u);
    for (const SpawnData& entry : spawner_->spawnQueue) EXPECT_EQ(entry.type, ZBPawnType::PawnBomber);
    // Init left the altar shrine closed; an activation opens both the shrine and its spawner.
    EXPECT_TRUE(shrine_->canSpawn && spawner_->canSpawn);
    EXPECT_TRUE(shrine_->analitycTrigger->statusName.empty()) << "analytics hears of it after the step";
    // Order matters here: the step's events are applied first, then the frame reads them and
    // analytics gets the unit's name.
    gm_->ApplyStepEvents();
    gm_->ReadFrameEvents();
    EXPECT_EQ(shrine_->analitycTrigger->statusName, "PawnBomber");

    // The setter passes the flag on to the spawner, so the two do not drift apart.
    shrine_->SetCanSpawn(false);
    EXPECT_FALSE(spawner_->canSpawn);

    // Authoring it as a start shrine again puts the spawner and the altar in step.
    shrine_->spawnOnGameStart = true;
    // Changing the flag alone moves nothing; this call carries it over to the spawner, both
    // canSpawn flags and the altar.
    shrine_->OnValidate();
    EXPECT_TRUE(spawner_->spawnOnGameStartShrine && spawner_->canSpawn && shrine_->canSpawn);
    EXPECT_FALSE(altar_->activeSelf());
}

TEST_F(Shrine, ABasicUnitIsRefusedAndAMissingArtFallsBackToTheFirst) {
    shrine_->unitType = ZBPawnType::PawnBasic;
    {
        engine::LogCapture log;
        shrine_->Init(ZBLevelContext::Current().GetFirstSpawnerForTeam(0), nullptr);
        // The capture lives only in this block, so the one warning counted is the one from Init.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "There is no a special unit selected"), 1);
    }
    // The refused type becomes Invalid in the shrine and the spawner alike. No art entry matches
    // Invalid, so the first entry's art is shown.
    EXPECT_EQ(shrine_->unitType, ZBPawnType::Invalid);
    EXPECT_EQ(spawner_->initialPawns[0].unitType, ZBPawnType::Invalid);
    EXPECT_TRUE(fallbackArt_->activeSelf());
    EXPECT_FALSE(art_->activeSelf());
    EXPECT_EQ(shrine_->vfxSpawn.Get(), nullptr);
}

TEST_F(Shrine, ARespawningShrineReplacesItsUnitWhenItDies) {
    shrine_->spawnOnGameStart = false;
    shrine_->willRespawnUnit = true;
    shrine_->Init(ZBLevelContext::Current().GetFirstSpawnerForTeam(0), nullptr);
    gm_->gameState = ZBGameState::Waiting;  // where a round spawner releases
    shrine_->SpawnSpecialUnitShrine();
    Steps(3);
    ASSERT_EQ(spawner_->pawns.size(), 1u);
    ZBPawn* unit = spawner_->pawns[0].Get();
    ASSERT_NE(unit, nullptr);
    // The unit's target keeps a link back to the shrine that made it.
    EXPECT_EQ(unit->thisTarget->fromShrine.Get(), shrine_);

    unit->lifeController->KillInmediatly(ZBDamageFrom::Undefined, nullptr, true, ZBDamageType::Normal);
    Steps(5);
    // The list still holds the dead unit beside its single replacement, hence 2.
    EXPECT_EQ(spawner_->pawns.size(), 2u) << "the death queued a new unit";

    // The flag is looked at when a unit dies, not stored at Init, so turning it off now stops
    // further replacements.
    shrine_->willRespawnUnit = false;
    const size_t queued = spawner_->spawnQueue.size();
    shrine_->SpawnUnitOnLastPawnDied();
    EXPECT_EQ(spawner_->spawnQueue.size(), queued);
}

// The Coins level's start shrine and the gorgon's card on its spell bar.
class ShrineSpellBar : public LevelFixture {};

TEST_F(ShrineSpellBar, OnlyAnAltarShrineShowsOrHidesItsUnitsCard) {
    ZBGameManager* gm = Load("scenes/Levels/Coins");
    ASSERT_NE(gm, nullptr);
    RunUntilSetUp(*gm);
    ASSERT_EQ(ZBLevelContext::Current().shrines.size(), 1u);
    ZBSpecialUnitsShrine& shrine = *ZBLevelContext::Current().shrines[0];
    const ZBUIGameplay* hud = ZBUIGameplay::Instance();
    ASSERT_NE(hud, nullptr);
    ZBUIButtonSpell* card = hud->SpellsSelector->GetBtnByPawnType(ZBPawnType::PawnGorgon);
    ASSERT_NE(card, nullptr);
    // Switched on first, so that a later hide shows as a change.
    card->gameObject()->SetActive(true);
    // The bar follows when the frame reads the shrine's events.
    auto frame = [gm] {
        gm->ApplyStepEvents();
        gm->ReadFrameEvents();
    };

    // The scene's shrine is a start shrine, so this request must have no effect even after a
    // frame.
    shrine.ActiveSpellButton(false);
    frame();
    EXPECT_TRUE(card->gameObject()->activeSelf()) << "a start shrine never touches the bar";
    // Turning the loaded shrine into an altar shrine takes effect at once, without another Init.
    shrine.spawnOnGameStart = false;
    shrine.ActiveSpellButton(false);
    EXPECT_TRUE(card->gameObject()->activeSelf()) << "not before the frame reads it";
    frame();
    EXPECT_FALSE(card->gameObject()->activeSelf());
    // An activation brings the hidden card back by itself; the test makes no call to show it.
    shrine.SpawnSpecialUnitShrine();
    frame();
    EXPECT_TRUE(card->gameObject()->activeSelf());
}

// Bad values are refused where they are read, naming the field, and the default stays.
class CollectibleAndShrineData : public EngineFixture {};

TEST_F(CollectibleAndShrineData, BadValuesNameTheirFieldAndKeepTheDefault) {
    struct Case {
        const char* component;
        std::string error;
    };
    // Each component carries exactly one bad value, since one error is expected per case. The
    // third gives an accepted unit type so that only its cost is refused.
    const Case cases[] = {
        {R"({"type": "ZBCollectibleInGameCoin", "amountCoinsToEarn": -5})",
         "amountCoinsToEarn: must not be negative, got -5"},
        {R"({"type": "ZBSpecialUnitsShrine", "unitType": 6})", "unitType: a shrine makes special units, got PawnBasic"},
        {R"({"type": "ZBSpecialUnitsShrine", "unitType": 14, "shrineCostStat": {"floatValue": -1}})",
         "shrineCostStat.floatValue: the altar's cost must not be negative"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        engine::ObjectTreeReader reader("level.scene.json", errors);
        // Wraps the component in a one-component object and reads it as if it stood at objects[2],
        // which gives the errors their path.
        auto go = reader.ReadObject(
            engine::Json::parse(std::string(R"({"name": "A", "components": [)") + c.component + "]}"), "objects[2]");
        reader.Finish();
        // A bad field does not cost the object: it is still built, with the component on it.
        ASSERT_TRUE(go) << c.component;
        ASSERT_EQ(errors.size(), 1u) << c.component;
        // The full text is compared, so file, object, component index and field must all be right,
        // as in "level.scene.json: objects[2].components[0].unitType: ...".
        EXPECT_EQ(errors.front(), "level.scene.json: objects[2].components[0]." + c.error);
        if (const auto* coin = go->GetComponent<ZBCollectibleInGameCoin>()) {
            EXPECT_EQ(coin->amountCoinsToEarn, 0);
        }
        // The two shrine cases share these checks; each holds for the refused field and for the
        // one that was left alone.
        if (const auto* shrine = go->GetComponent<ZBSpecialUnitsShrine>()) {
            EXPECT_NE(shrine->unitType, ZBPawnType::PawnBasic);
            EXPECT_GE(shrine->shrineCostStat.floatValue, 0.0f);
        }
    }
}

}  // namespace
}  // namespace zbtest
