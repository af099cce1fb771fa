/*
 * Applies the rules listed in a ZBGameModeData to a ZBGameManager and checks what lands in its
 * ZBLevelRules and on its camera rig. The first group of tests calls ApplyRules by hand on a root
 * made by CreateDormantRoot, mostly with rules built in the test. The second writes small JSON
 * assets to a temporary folder and checks how an end-game rule is corrected on load. The third
 * loads a level, assigns a mode to its level data and runs one frame, so there the level's own
 * start applies the rules. A mode assigned to level data must be set before that frame and, when
 * it is a local of the test, taken off again before it goes out of scope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialize/TypeRegistry.h"
#include "level/ZBDeathCounterManager.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameModeRules.h"
#include "level/ZBGameModes.h"
#include "pawns/ZBPawnManager.h"
#include "player/ZBPlayerManager.h"
#include "player/ZBSpellManager.h"
#include "presentation/camera/ZBCameraController.h"
#include "profile/ScriptableLevelData.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/LevelRules.h"
#include "support/LevelFixture.h"

namespace game_mode_test {

using engine::LogLevel;
using T = ZBStarWinConditionTypes;
using Op = Comparisions;

// A kind derived from the end-game rule: GetRuleByType must not take it for one.
class DerivedEndGameRule : public ZBGameModeRuleEndGame {
    ZB_TYPE(DerivedEndGameRule, ZBGameModeRuleEndGame)
};

// What the rules write into the root, in one line, so a test can say "nothing changed".
std::string RootSettings(const ZBGameManager& gm) {
    // Only the fields streamed here are compared, so a new setting takes part in the "nothing
    // changed" check once it is added below. Lists go in by their size: two lists of equal length
    // read the same.
    const ZBLevelRules& r = gm.rules();
    std::ostringstream s;
    s << r.canApplySpellOnStart << r.canApplySpellOnRun << r.canApplySpellOnWayPoint << ' ' << r.automaticEndGame << ' '
      << r.plodletsCountNeededToWin << ' ' << r.winStarCondition.size() << ' ' << r.drainGoal.canDrainGoal << ' '
      << r.energyCostPerRound << ' ' << r.ignorePawnsPreventFalling << r.hideUIPawns << ' ' << r.activeScoreTypes.size()
      << ' ' << r.scorePerSecondToAdd << ' ' << r.validGameStatesForScorePerSeconds.size() << ' '
      << r.scorePerSecWaitStateOnlyOnWayPoint << r.pawnScoreNeedsUniquePawns << ' ' << static_cast<int>(r.spawnType)
      << ' ' << r.spawnTypeDelayBetweenPawns << ' ' << r.limitMaxPawnsAliveAtSameTime << ' '
      << r.maxPawnsAliveAtSameTime << ' ' << r.spellCastingPerTypeLimit;
    return s.str();
}

// Gives a test one root, gm_, and one empty mode, mode_. No frame runs in these tests: a rule has
// no effect on gm_ until the test calls mode_.ApplyRules, and it may do so repeatedly on the same
// root.
class GameModeTest : public zbtest::EngineFixture {
protected:
    // The shipped data folder, because EveryShippedModeLoadsWhole reads the real game modes from
    // it.
    GameModeTest() : EngineFixture(ZB_DATA_DIR) {}

    // The base sets up first, and only then is the root made. The pawn manager is remembered here
    // because a test may put its own into the level context, which outlives the test.
    void SetUp() override {
        EngineFixture::SetUp();
        gm_ = zbtest::CreateDormantRoot();
        savedPawnManager_ = ZBPawnManager::Instance();
    }
    // The context's pointers are put back before the base tears down, so that neither the root nor
    // a pawn manager added to it stays reachable through ZBLevelContext for the next test.
    void TearDown() override {
        ZBLevelContext::Current().gameManager = nullptr;
        ZBLevelContext::Current().pawnManager = savedPawnManager_;
        EngineFixture::TearDown();
    }

    // A rule owned by the test, listed in mode_.
    template <class R> R* Add() {
        // The rule lives on the heap and only its unique_ptr moves, so the returned pointer and
        // the one in mode_ stay valid when rules_ grows. The order of the Add calls is the order
        // of modeRules, which decides which of two rules of a kind wins.
        auto rule = std::make_unique<R>();
        R* raw = rule.get();
        rules_.push_back(std::move(rule));
        mode_.modeRules.emplace_back(raw);
        return raw;
    }

    ZBGameManager* gm_ = nullptr;
    ZBPawnManager* savedPawnManager_ = nullptr;
    // Refers to the rules without being their owner here; rules_ keeps them alive while the test
    // body runs.
    ZBGameModeData mode_;
    std::vector<std::unique_ptr<ZBGameModeRuleData>> rules_;
};

// Asks the root by type instead of looking into activeScoreTypes, so the tests do not depend on
// how that list is laid out.
bool ScoreActive(ZBGameManager& gm, ZBScoreType type) { return gm.CanScoreOfType(type); }

// The mode is not empty: it holds a spawn rule, which must leave scoring and the end of the game
// alone.
TEST_F(GameModeTest, WithoutScoreOrEndGameRulesNothingScoresAndTheFirstWinningGoalEnds) {
    Add<ZBGameModeRuleSpawnType>();
    mode_.ApplyRules(*gm_);
    // COUNT closes the enumeration, so a score type added before it is covered without a change
    // here.
    for (int t = 0; t < static_cast<int>(ZBScoreType::COUNT); ++t)
        EXPECT_FALSE(ScoreActive(*gm_, static_cast<ZBScoreType>(t))) << t;
    EXPECT_EQ(gm_->rules().plodletsCountNeededToWin, 0);
    EXPECT_TRUE(gm_->rules().winStarCondition.empty());
}

// The scoring flags and the per-second amount are checked apart: the flags stay fixed while the
// loop varies only the two per-second fields.
TEST_F(GameModeTest, ScoreRuleMapsEachFlagToItsTypeAndPerSecondNeedsAPositiveAmount) {
    ZBGameModeRuleScore* rule = Add<ZBGameModeRuleScore>();
    // Every flag apart from its neighbours, so a swapped index shows.
    rule->pawnEnterGoalCanScore = true;
    rule->especialPawnsCanScore = false;
    rule->spellsCastingCanScore = true;
    rule->endOfRoundCanScore = false;
    rule->validGameStatesForScorePerSecond = {ZBGameState::Running, ZBGameState::Waiting};
    rule->countWaitingStateOnlyOnWayPoints = false;
    rule->pawnsOnGoalNeedUniquePawns = false;

    struct Case {
        bool use;
        int amount;
        bool active;
    };
    // Per-second scoring needs both the switch and an amount above zero: on with 0 or -2 stays
    // inactive, off with 5 too, and only on with 5 is active.
    for (const Case& c : {Case{true, 0, false}, Case{true, -2, false}, Case{false, 5, false}, Case{true, 5, true}}) {
        rule->useScorePerSecond = c.use;
        rule->scorePerSecond = c.amount;
        mode_.ApplyRules(*gm_);
        EXPECT_EQ(ScoreActive(*gm_, ZBScoreType::perSecond), c.active) << c.use << ' ' << c.amount;
        // The amount is copied as given even when the type stays inactive, so -2 arrives as -2.
        EXPECT_EQ(gm_->rules().scorePerSecondToAdd, c.amount);
    }
    EXPECT_TRUE(ScoreActive(*gm_, ZBScoreType::PawnOnGoal));
    EXPECT_FALSE(ScoreActive(*gm_, ZBScoreType::EspecialPawnAction));
    EXPECT_TRUE(ScoreActive(*gm_, ZBScoreType::spellsCasting));
    EXPECT_FALSE(ScoreActive(*gm_, ZBScoreType::EndOfRoundBonus));
    EXPECT_EQ(gm_->rules().validGameStatesForScorePerSeconds, rule->validGameStatesForScorePerSecond);
    EXPECT_FALSE(gm_->rules().scorePerSecWaitStateOnlyOnWayPoint);
    EXPECT_FALSE(gm_->rules().pawnScoreNeedsUniquePawns);
}

// One condition asking for it is enough, wherever it stands in the list, and an empty list never
// ends the game by itself.
TEST_F(GameModeTest, EndGameIsAutomaticWhenAnyConditionAsksForIt) {
    ZBGameModeRuleEndGame* rule = Add<ZBGameModeRuleEndGame>();
    rule->pawnsNeededToWin = 7;
    rule->drainGoal.canDrainGoal = true;
    struct Case {
        std::vector<ZBStarWinningCondition> conditions;
        bool automatic;
    };
    // The bool in third place of a condition is what asks for the automatic end. The second and
    // third cases differ in that one value alone, false against true for Actions, so the changed
    // result can come from nothing else.
    const Case cases[] = {
        {{}, false},
        {{{T::Time, Op::Equals, false, 0.0f}, {T::Actions, Op::Equals, false, 0.0f}}, false},
        {{{T::Time, Op::Equals, false, 0.0f}, {T::Actions, Op::Equals, true, 0.0f}}, true},
        {{{T::PlodletDeath, Op::Equals, true, 0.0f}}, true},
    };
    for (const Case& c : cases) {
        // The flag starts at the opposite of the expected value, so a rule that writes nothing
        // fails. For the empty list it starts true and ApplyRules has to clear it.
        zbtest::Rules(*gm_).automaticEndGame = !c.automatic;
        rule->winStarCondition = c.conditions;
        mode_.ApplyRules(*gm_);
        EXPECT_EQ(gm_->rules().automaticEndGame, c.automatic) << c.conditions.size();
        // Fatal on a mismatch, because the loop below indexes both lists by the expected size.
        ASSERT_EQ(gm_->rules().winStarCondition.size(), c.conditions.size());
        for (size_t i = 0; i < c.conditions.size(); ++i)
            EXPECT_EQ(gm_->rules().winStarCondition[i].type, c.conditions[i].type);
    }
    EXPECT_EQ(gm_->rules().plodletsCountNeededToWin, 7);
    EXPECT_TRUE(gm_->rules().drainGoal.canDrainGoal);
}

// Two pairs of rules are interleaved. The second end-game rule turns 7 into 3, and the second
// spawn rule replaces the whole setting, not just what a test changed: PerSecond with a limit of 4
// becomes AtRoundStart with 0.
TEST_F(GameModeTest, ALaterRuleOfAKindOverwritesAnEarlierOne) {
    Add<ZBGameModeRuleEndGame>()->pawnsNeededToWin = 7;
    ZBGameModeRuleSpawnType* perSecond = Add<ZBGameModeRuleSpawnType>();
    perSecond->spawnType = SpawnTypes::PerSecond;
    perSecond->maxPawnsAliveAtSameTime = 4;
    Add<ZBGameModeRuleEndGame>()->pawnsNeededToWin = 3;
    Add<ZBGameModeRuleSpawnType>();  // AtRoundStart, no limit
    mode_.ApplyRules(*gm_);
    EXPECT_EQ(gm_->rules().plodletsCountNeededToWin, 3);
    EXPECT_EQ(gm_->rules().spawnType, SpawnTypes::AtRoundStart);
    EXPECT_EQ(gm_->rules().maxPawnsAliveAtSameTime, 0);
}

// At first the mode holds a score rule and the derived kind only, so asking for the end-game rule
// finds nothing, and neither does asking for the common base. With two real end-game rules added
// after them, the earlier one is returned, and the derived rule is still found under its own kind.
TEST_F(GameModeTest, GetRuleByTypeTakesTheFirstRuleOfTheExactKind) {
    Add<ZBGameModeRuleScore>();
    Add<DerivedEndGameRule>();
    EXPECT_EQ(mode_.GetRuleByType<ZBGameModeRuleEndGame>(), nullptr);
    EXPECT_EQ(mode_.GetRuleByType<ZBGameModeRuleData>(), nullptr);
    ZBGameModeRuleEndGame* first = Add<ZBGameModeRuleEndGame>();
    Add<ZBGameModeRuleEndGame>();
    EXPECT_EQ(mode_.GetRuleByType<ZBGameModeRuleEndGame>(), first);
    EXPECT_NE(mode_.GetRuleByType<DerivedEndGameRule>(), nullptr);
}

// The snapshot is taken after the rule is added but before it is applied, so any difference would
// come from ApplyRules. The log line is the proof that the rule ran at all.
TEST_F(GameModeTest, TheDieBehaviourRuleOnlyLogs) {
    Add<ZBGameModeRulePawnDieBehaviour>()->dieBehaviour = ZBPawnDieBehaviours::ReappearAtSpawner;
    const std::string before = RootSettings(*gm_);
    engine::LogCapture log;
    mode_.ApplyRules(*gm_);
    EXPECT_EQ(log.Count(LogLevel::Info, "Applying pawnDieBehaviourRule"), 1);
    EXPECT_EQ(RootSettings(*gm_), before);
}

// Puts the managers on the root and links them before the rules are applied, then reads the
// results back from the root's rules.
TEST_F(GameModeTest, RulesWriteIntoTheManagersTheRootLinks) {
    engine::GameObject* root = gm_->gameObject();
    ZBPlayerManager* player = root->AddComponent<ZBPlayerManager>();
    ZBSpellManager* spells = root->AddComponent<ZBSpellManager>();
    ZBDeathCounterManager* counters = root->AddComponent<ZBDeathCounterManager>();
    ZBPawnManager* pawns = root->AddComponent<ZBPawnManager>();
    gm_->playerManager = player;
    gm_->spellManager = spells;
    gm_->deathCounterManager = counters;
    // The pawn manager is reached through the level context and not through a field of the root;
    // TearDown puts the former one back.
    ZBLevelContext::Current().pawnManager = pawns;

    ZBGameModeRuleSendPawnsControlsType* send = Add<ZBGameModeRuleSendPawnsControlsType>();
    send->canSendNormalPawnsAnywhere = false;  // apart from the special flag
    send->forcePawnsSnapToTargetPosition = true;
    send->canChangePawnSelectionWhileEspecialPawnMoving = true;
    Add<ZBGameModeRuleChangeTileGroupOnTap>();
    Add<ZBGameModeRuleKillStreakPawnsAmount>()->killStreakPawnsAmount = 4;
    Add<ZBGameModeRuleOverrideStatsForPawns>()->statsPerPawnsOverride.resize(2);
    ZBGameModeRulePawnMovements* moves = Add<ZBGameModeRulePawnMovements>();
    moves->defaultNavConsiderForEspecialPawns = PlodlinsNavEntityConfig::splitPaths;
    moves->defaultPlodletsCollWithEspecialUnits = true;
    moves->collConfigsPerPawnType.resize(1);
    moves->collConfigsPerPawnType[0].pawnTypes = {ZBPawnType::Invalid};
    moves->collConfigsPerPawnType[0].navObsType = PlodlinsNavEntityConfig::Ignore;
    moves->hideUIPawns = true;
    mode_.ApplyRules(*gm_);

    EXPECT_FALSE(gm_->rules().canSendNormalPawnAnywhere);
    // Nothing above sets this flag: it keeps its default while its normal counterpart was turned
    // off, so a mix-up of the two shows. The tile group, spell and goal snap flags below rest on
    // defaults as well.
    EXPECT_TRUE(gm_->rules().canSendSpecialPawnAnywhere);
    EXPECT_TRUE(gm_->rules().snapSendAnywhereToTileCenter);
    EXPECT_TRUE(gm_->rules().canChangeTileGroupByGhost);
    EXPECT_TRUE(gm_->rules().considerSpellsAsNormalPawns);
    EXPECT_TRUE(gm_->rules().snapPawnsToGoalOnArrive);
    EXPECT_TRUE(gm_->rules().canChangePawnSelectionDuringEspecialPawnRun);
    EXPECT_EQ(gm_->rules().killStreakPawnsAmount, 4);
    EXPECT_EQ(gm_->rules().pawnStatsOverride.size(), 2u);
    EXPECT_EQ(gm_->rules().defaultNavObsTypeForEspecialUnits, PlodlinsNavEntityConfig::splitPaths);
    EXPECT_TRUE(gm_->rules().defaultPlodletsCollideWithEspecialPawns);
    // Fatal on a mismatch, because the next line reads the first element.
    ASSERT_EQ(gm_->rules().navObsTypesPerEspecialPawn.size(), 1u);
    EXPECT_EQ(gm_->rules().navObsTypesPerEspecialPawn[0].navObsType, PlodlinsNavEntityConfig::Ignore);
    EXPECT_TRUE(gm_->rules().hideUIPawns);
    EXPECT_FALSE(gm_->rules().ignorePawnsPreventFalling);
}

// The rules belong to one visit: the next level's root reads none of the last one's.
TEST_F(GameModeTest, ANewLevelRootStartsFromTheDefaultRules) {
    // The values set here differ from the defaults expected of the second root, so any one carried
    // over would show.
    ZBGameModeRulePawnMovements* moves = Add<ZBGameModeRulePawnMovements>();
    moves->specialPawnIgnorePawnsCollision = true;
    moves->defaultNavConsiderForEspecialPawns = PlodlinsNavEntityConfig::Ignore;
    moves->defaultPlodletsCollWithEspecialUnits = true;
    moves->collConfigsPerPawnType.resize(1);
    Add<ZBGameModeRuleOverrideStatsForPawns>()->statsPerPawnsOverride.resize(1);
    Add<ZBGameModeRuleKillStreakPawnsAmount>()->killStreakPawnsAmount = 3;
    mode_.ApplyRules(*gm_);
    // Shows that the first root really took the rules; without that, clean defaults on the second
    // root would prove nothing.
    ASSERT_TRUE(gm_->rules().specialPawnIgnorePawnsCollision);

    // The first root is still there, so the two rule objects can be told apart by address.
    const ZBGameManager* next = zbtest::CreateDormantRoot();
    const ZBLevelRules& rules = next->rules();
    EXPECT_NE(&rules, &gm_->rules());
    EXPECT_FALSE(rules.specialPawnIgnorePawnsCollision);
    EXPECT_EQ(rules.defaultNavObsTypeForEspecialUnits, PlodlinsNavEntityConfig::ConsiderAsNormalPawn);
    EXPECT_FALSE(rules.defaultPlodletsCollideWithEspecialPawns);
    EXPECT_TRUE(rules.navObsTypesPerEspecialPawn.empty());
    EXPECT_TRUE(rules.pawnStatsOverride.empty());
    // The default streak is 1, not 0.
    EXPECT_EQ(rules.killStreakPawnsAmount, 1);
}

// The movement type is taken in both cases, the four enable flags only in the second.
TEST_F(GameModeTest, CameraRuleSetsTheEnableFlagsOnlyForAMovementOtherThanDrag) {
    ZBCameraController* cam = gm_->gameObject()->AddComponent<ZBCameraController>();
    gm_->gameCamera = cam;
    ZBGameModeRuleCameraConfig* rule = Add<ZBGameModeRuleCameraConfig>();
    rule->enableAutoZoom = true;  // the rig's defaults inverted
    rule->enableManualPitch = rule->enableManualYaw = rule->enableManualZoom = false;
    struct Case {
        int movType;
        bool flagsTaken;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        // The rig is reset for each case to the opposite of what the rule holds, so a flag's value
        // tells who wrote it last. In case 1 auto zoom goes from false to true and the three
        // manual flags from true to false; in case 0 they stay as set here.
        cam->movType = ZBCameraMovTypes::Drag;
        cam->enableAutoZoom = false;
        cam->enableManualPitch = cam->enableManualYaw = cam->enableManualZoom = true;
        rule->movType = static_cast<ZBCameraMovTypes>(c.movType);
        mode_.ApplyRules(*gm_);
        EXPECT_EQ(static_cast<int>(cam->movType), c.movType);
        EXPECT_EQ(cam->enableAutoZoom, c.flagsTaken) << c.movType;
        EXPECT_EQ(cam->enableManualPitch, !c.flagsTaken) << c.movType;
        EXPECT_EQ(cam->enableManualYaw, !c.flagsTaken) << c.movType;
        EXPECT_EQ(cam->enableManualZoom, !c.flagsTaken) << c.movType;
    }
}

TEST_F(GameModeTest, EveryShippedModeLoadsWhole) {
    // Opened before the first load, so that messages from reading the list, its modes and their
    // rules are counted below.
    engine::LogCapture log;
    const ZBGameModesList* list = ZBGameModesList::Get();
    ASSERT_NE(list, nullptr);
    const ZBGameModeData* fallback = list->defaultGameMode.Get();
    ASSERT_NE(fallback, nullptr);
    const ZBGameModeData* tutorial = engine::Resources::Load<ZBGameModeData>("GameModes/Tutorial");
    ASSERT_NE(tutorial, nullptr);
    // The default mode goes in first, so it is checked even if the list of modes does not name it.
    std::vector<const ZBGameModeData*> modes = {fallback};
    for (const auto& ref : list->gameModes) modes.push_back(ref.Get());
    // Compares pointers: the mode loaded by its path must be the very object the list refers to.
    EXPECT_NE(std::find(modes.begin(), modes.end(), tutorial), modes.end());
    for (const ZBGameModeData* mode : modes) {
        ASSERT_NE(mode, nullptr);
        EXPECT_FALSE(mode->modeRules.empty()) << mode->resourceName();
        // A listed rule that could not be resolved shows as a null reference, which is why the
        // entries are checked as well as the list being non-empty.
        for (const auto& rule : mode->modeRules) EXPECT_NE(rule.Get(), nullptr) << mode->resourceName();
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    const ZBGameModeRuleEndGame* tutorialEnd = tutorial->GetRuleByType<ZBGameModeRuleEndGame>();
    ASSERT_NE(tutorialEnd, nullptr);
    // TheLevelStartAppliesItsModeOrTheDefaultOne expects the same 5 for this mode, so a change to
    // the asset has to reach both tests.
    EXPECT_EQ(tutorialEnd->pawnsNeededToWin, 5);
    EXPECT_EQ(tutorialEnd->extraStarsAmount, 2);

    fallback->ApplyRules(*gm_);
    EXPECT_GT(gm_->rules().plodletsCountNeededToWin, 0);
    EXPECT_EQ(gm_->rules().spawnType, SpawnTypes::AtRoundStart);
    EXPECT_TRUE(ScoreActive(*gm_, ZBScoreType::PawnOnGoal));
    EXPECT_FALSE(ScoreActive(*gm_, ZBScoreType::perSecond));
}

// The fix-up runs when an end-game rule loads from data.
class GameModeEndGameLoadTest : public zbtest::EngineFixture {
protected:
    GameModeEndGameLoadTest() : EngineFixture(Root().string()) {}

    // Static because the constructor calls it to make the base's argument, before any part of this
    // object is built.
    static std::filesystem::path Root() { return std::filesystem::path(testing::TempDir()) / "zb_game_mode_assets"; }

    // The folder is made before the base sets up, so the data root exists by the time it is used.
    void SetUp() override {
        std::filesystem::create_directories(Root() / "resources");
        EngineFixture::SetUp();
    }
    // The files go last, once the base has finished with the folder.
    void TearDown() override {
        EngineFixture::TearDown();
        std::filesystem::remove_all(Root());
    }

    ZBGameModeRuleEndGame* Load(const std::string& name, const std::string& json) {
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // load on the next line reads the whole file.
        std::ofstream(Root() / "resources" / (name + ".asset.json")) << json;
        return engine::Resources::Load<ZBGameModeRuleEndGame>(name);
    }
};

// The star count is corrected first, to 2 unless it is 2 or 4, and a list that is not empty is
// then brought to that length.
TEST_F(GameModeEndGameLoadTest, OnlyTwoOrFourStarsAndAGivenListFollowsTheCount) {
    const std::string three = R"([{"type": 0}, {"type": 2}, {"type": 4}])";
    struct Case {
        std::string name;
        int stars;
        std::string conditions;
        int starsAfter;
        size_t conditionsAfter;
        bool warned;
    };
    // The warning concerns the count alone. "Three" drops to 2 stars, cuts its list from 3 to 2
    // and warns; "Four" grows its list from 1 to 4 and "Two" cuts 3 to 2, both silently. The names
    // differ so that no case can be handed another's file or cached rule.
    const Case cases[] = {
        {"Three", 3, three, 2, 2, true},
        {"Four", 4, R"([{"type": 1}])", 4, 4, false},
        {"Zero", 0, "[]", 2, 0, true},  // an empty list stays empty
        {"Two", 2, three, 2, 2, false},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the warnings counted are that case's own.
        engine::LogCapture log;
        ZBGameModeRuleEndGame* rule =
            Load(c.name, R"({"type": "ZBGameModeRuleEndGame", "extraStarsAmount": )" + std::to_string(c.stars) +
                             R"(, "winStarCondition": )" + c.conditions + "}");
        ASSERT_NE(rule, nullptr) << c.name;
        EXPECT_EQ(rule->extraStarsAmount, c.starsAfter) << c.name;
        EXPECT_EQ(rule->winStarCondition.size(), c.conditionsAfter) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Warning, "stars can only be 2 of 4, fixing..."), c.warned ? 1 : 0) << c.name;
    }
}

// The level's start applies its mode, or the default one with a warning.
class GameModeLevelTest : public zbtest::LevelFixture {};

TEST_F(GameModeLevelTest, TheLevelStartAppliesItsModeOrTheDefaultOne) {
    struct Case {
        const char* mode;  // null: the level names none
        bool warned;
    };
    for (const Case& c : {Case{nullptr, true}, Case{"GameModes/Tutorial", false}}) {
        ZBGameManager* gm = Load();
        ASSERT_NE(gm, nullptr);
        ScriptableLevelData* level = gm->currentLevelData.Get();
        ASSERT_NE(level, nullptr);
        // Set between the load and the first frame, because the level's start, which runs in that
        // frame, reads the assigned mode.
        level->assignedGameMode = c.mode ? engine::Resources::Load<ZBGameModeData>(c.mode) : nullptr;
        // The default mode's figure is read from its own rule, so the test holds when that asset
        // is rebalanced; for the tutorial the number is fixed.
        const int needed = c.mode ? 5 : ZBGameModesList::Get()->defaultGameMode.Get()->GetRuleByType<ZBGameModeRuleEndGame>()->pawnsNeededToWin;
        engine::LogCapture log;
        engine::Application::RunFrame(kFrame);
        EXPECT_EQ(log.Count(LogLevel::Warning, "ERROR: No game mode found for level: " + level->lvlName +
                                                   " Applying Default game mode"),
                  c.warned ? 1 : 0);
        EXPECT_EQ(gm->rules().plodletsCountNeededToWin, needed);
        EXPECT_FALSE(gm->showSpawnToGoalPath);
        // The level is ended inside the loop, so that the next case loads and starts it afresh.
        engine::Application::End();
    }
}

// The counterpart of the check above that the preview stays off: here the only rule is a spawn
// rule set to PerSecond.
TEST_F(GameModeLevelTest, APerSecondModeShowsThePathPreview) {
    ZBGameManager* gm = Load();
    ASSERT_NE(gm, nullptr);
    ZBGameModeData mode;
    ZBGameModeRuleSpawnType rule;
    rule.spawnType = SpawnTypes::PerSecond;
    mode.modeRules.emplace_back(&rule);
    // From here to the reset the level asset points at a local. The checks between are EXPECT for
    // that reason: an ASSERT would return early and leave the asset pointing at a destroyed mode.
    gm->currentLevelData->assignedGameMode = &mode;
    engine::Application::RunFrame(kFrame);
    EXPECT_EQ(gm->rules().spawnType, SpawnTypes::PerSecond);
    EXPECT_TRUE(gm->showSpawnToGoalPath);
    // The level asset outlives this test's mode until the run ends.
    gm->currentLevelData->assignedGameMode = nullptr;
    engine::Application::End();
}

// A player who may send pawns anywhere may also cast on them while they run, whatever the
// spells rule said.
TEST_F(GameModeLevelTest, SendingAnywhereLetsSpellsApplyDuringTheRun) {
    struct Case {
        bool normal, special, onRun;
    };
    // Either send flag alone is enough: both off leaves casting during the run off, while normal
    // only or special only turns it on.
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        ZBGameManager* gm = Load();
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(gm->playerManager.Get(), nullptr);
        ZBGameModeData mode;
        ZBGameModeRuleApplySpellsOnRunConfigs spells;  // not on the run
        ZBGameModeRuleSendPawnsControlsType send;
        send.canSendNormalPawnsAnywhere = c.normal;
        send.canSendSpecialPawnsAnywhere = c.special;
        // Both rules are listed in each case and only the two send flags vary, so a change in
        // canApplySpellOnRun comes from them.
        mode.modeRules.emplace_back(&spells);
        mode.modeRules.emplace_back(&send);
        gm->currentLevelData->assignedGameMode = &mode;
        engine::Application::RunFrame(kFrame);
        EXPECT_EQ(gm->rules().canApplySpellOnRun, c.onRun) << c.normal << c.special;
        // The mode and its rules die at the end of each pass, so the level asset has to let go of
        // them here and not after the loop.
        gm->currentLevelData->assignedGameMode = nullptr;
        engine::Application::End();
    }
}

}  // namespace
