/*
 * Carries the authored settings of a game mode over to a level. Most rules override WriteRules and
 * assign their values to the ZBLevelRules record; the camera and die-behaviour rules override
 * ApplyRule instead and leave that record alone. Assignments replace what was there, so when a
 * mode lists two rules of one kind, the later one wins. LevelStartRoutine reads the record after
 * the rules have run and may still adjust it. The end-game rule also repairs its own data on load,
 * and the energy rule can be asked for its price without a level root.
 */
#include "level/ZBGameModeRules.h"

#include "engine/core/Log.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "level/ZBGameManager.h"
#include "level/ZBLevelFrameHooks.h"
#include "profile/ScriptableLevelData.h"

ZB_REGISTER_ASSET(ZBGameModeRuleApplySpellsOnRunConfigs);
ZB_REGISTER_ASSET(ZBGameModeRuleCameraConfig);
ZB_REGISTER_ASSET(ZBGameModeRuleChangeTileGroupOnTap);
ZB_REGISTER_ASSET(ZBGameModeRuleEndGame);
ZB_REGISTER_ASSET(ZBGameModeRuleEnergyCostPerRound);
ZB_REGISTER_ASSET(ZBGameModeRuleKillStreakPawnsAmount);
ZB_REGISTER_ASSET(ZBGameModeRuleOverrideStatsForPawns);
ZB_REGISTER_ASSET(ZBGameModeRulePawnDieBehaviour);
ZB_REGISTER_ASSET(ZBGameModeRulePawnMovements);
ZB_REGISTER_ASSET(ZBGameModeRuleScore);
ZB_REGISTER_ASSET(ZBGameModeRuleSendPawnsControlsType);
ZB_REGISTER_ASSET(ZBGameModeRuleSpawnType);
ZB_REGISTER_ASSET(ZBGameModeRuleSpellsAmountPerRound);

// --- Spells on run ---------------------------------------------------------------------------

void ZBGameModeRuleApplySpellsOnRunConfigs::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, canApplyOnRoundStart);
    ZB_FIELD(v, canApplyOnRun);
    ZB_FIELD(v, canApplyOnWayPoint);
}

void ZBGameModeRuleApplySpellsOnRunConfigs::WriteRules(ZBLevelRules& rules) const {
    rules.canApplySpellOnStart = canApplyOnRoundStart;
    // Not the final word: LevelStartRoutine turns this on after the rules when there is a player
    // manager and pawns may be sent anywhere.
    rules.canApplySpellOnRun = canApplyOnRun;
    rules.canApplySpellOnWayPoint = canApplyOnWayPoint;
}

// --- Camera ----------------------------------------------------------------------------------

void ZBGameModeRuleCameraConfig::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, movType);
    ZB_FIELD(v, enableAutoZoom);
    ZB_FIELD(v, enableManualPitch);
    ZB_FIELD(v, enableManualYaw);
    ZB_FIELD(v, enableManualZoom);
}

// Hands the whole rule to an installed hook, so this code needs no knowledge of the camera rig.
// With no hook installed the camera keeps its settings.
void ZBGameModeRuleCameraConfig::ApplyRule(ZBGameManager& root) {
    if (const auto apply = ZBLevelFrameHooks::Installed().applyCameraRule) apply(root, *this);
}

// --- Ghost tile groups -----------------------------------------------------------------------

void ZBGameModeRuleChangeTileGroupOnTap::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, canChangeTileGroupByGhost);
}

void ZBGameModeRuleChangeTileGroupOnTap::WriteRules(ZBLevelRules& rules) const {
    rules.canChangeTileGroupByGhost = canChangeTileGroupByGhost;
}

// --- End of game -----------------------------------------------------------------------------

void ZBGameModeRuleEndGame::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, pawnsNeededToWin);
    ZB_FIELD(v, extraStarsAmount);
    ZB_FIELD(v, winStarCondition);
    ZB_FIELD(v, drainGoal);
}

// extraStarsAmount is not copied; it reaches the record only through the length Validate gave the
// condition list.
void ZBGameModeRuleEndGame::WriteRules(ZBLevelRules& rules) const {
    bool automatic = false;
    // One condition is enough: flags of false, true, false give true, and an empty list gives
    // false.
    for (const ZBStarWinningCondition& condition : winStarCondition) automatic = automatic || condition.automaticEndGame;
    rules.automaticEndGame = automatic;
    rules.plodletsCountNeededToWin = pawnsNeededToWin;
    // The record holds its own list; nothing writes either copy after the rules ran.
    rules.winStarCondition = winStarCondition;
    rules.drainGoal = drainGoal;
}

// The count is repaired before the list, because the list is resized to it; a negative count would
// otherwise become a huge size in the cast. An amount of 3 with three conditions becomes 2 and
// keeps the first two, while an amount of 4 with three conditions gains one default condition. The
// member's own default of 3 is also changed to 2, with the warning.
void ZBGameModeRuleEndGame::Validate() {
    if (extraStarsAmount != 2 && extraStarsAmount != 4) {
        engine::Log::Warning(kStarsWarning, this);
        extraStarsAmount = 2;
    }
    // An empty list means "no star conditions"; padding it would invent Time conditions.
    if (!winStarCondition.empty()) winStarCondition.resize(static_cast<size_t>(extraStarsAmount));
}

// --- Energy ----------------------------------------------------------------------------------

void ZBGameModeRuleEnergyCostPerRound::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, energyCost); }

// Has to run before LevelStartRoutine takes the visit's energy, since the charge is read from this
// field.
void ZBGameModeRuleEnergyCostPerRound::WriteRules(ZBLevelRules& rules) const { rules.energyCostPerRound = energyCost; }

// Picks the mode the way LevelStartRoutine does, the level's own and otherwise the default one.
// The two choices must stay alike, or the price shown before the visit would differ from the
// charge. A null level also gets the default mode.
int ZBGameModeRuleEnergyCostPerRound::CostOf(const ScriptableLevelData* level) {
    const ZBGameModeData* mode = level ? level->assignedGameMode.Get() : nullptr;
    if (!mode)
        if (const ZBGameModesList* modes = ZBGameModesList::Get()) mode = modes->defaultGameMode.Get();
    const auto* rule = mode ? mode->GetRuleByType<ZBGameModeRuleEnergyCostPerRound>() : nullptr;
    // A fresh ZBLevelRules supplies the fallback, so the default cost is kept in one place. A rule
    // with cost 0 returns 0 and not that default; the fallback is for a missing rule or mode.
    return rule ? rule->energyCost : ZBLevelRules{}.energyCostPerRound;
}

// --- Kill streak -----------------------------------------------------------------------------

void ZBGameModeRuleKillStreakPawnsAmount::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, killStreakPawnsAmount);
}

void ZBGameModeRuleKillStreakPawnsAmount::WriteRules(ZBLevelRules& rules) const {
    rules.killStreakPawnsAmount = killStreakPawnsAmount;
}

// --- Pawn stats ------------------------------------------------------------------------------

void ZBGameModeRuleOverrideStatsForPawns::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, statsPerPawnsOverride);
}

// Replaces the whole list and merges nothing: an empty list here clears overrides written by an
// earlier rule.
void ZBGameModeRuleOverrideStatsForPawns::WriteRules(ZBLevelRules& rules) const {
    rules.pawnStatsOverride = statsPerPawnsOverride;
}

// --- Die behaviour ---------------------------------------------------------------------------

void ZBGameModeRulePawnDieBehaviour::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, dieBehaviour); }

void ZBGameModeRulePawnDieBehaviour::ApplyRule(ZBGameManager&) {
    engine::Log::Info(kApplyingMessage, this);
}

// --- Pawn movements --------------------------------------------------------------------------

void ZBGameModeRulePawnMovements::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, defaultNavConsiderForEspecialPawns);
    ZB_FIELD(v, defaultPlodletsCollWithEspecialUnits);
    ZB_FIELD(v, collConfigsPerPawnType);
    ZB_FIELD(v, specialPawnIgnorePawnsCollision);
    ZB_FIELD(v, ignorePawnsPreventFalling);
    ZB_FIELD(v, hideUIPawns);
}

// Asset and record use different names for the same settings, so the pairs are matched by hand.
// Several are plain bools, and the compiler would accept two of them swapped.
void ZBGameModeRulePawnMovements::WriteRules(ZBLevelRules& rules) const {
    rules.specialPawnIgnorePawnsCollision = specialPawnIgnorePawnsCollision;
    rules.defaultNavObsTypeForEspecialUnits = defaultNavConsiderForEspecialPawns;
    rules.navObsTypesPerEspecialPawn = collConfigsPerPawnType;
    rules.defaultPlodletsCollideWithEspecialPawns = defaultPlodletsCollWithEspecialUnits;
    rules.ignorePawnsPreventFalling = ignorePawnsPreventFalling;
    rules.hideUIPawns = hideUIPawns;
}

// --- Score -----------------------------------------------------------------------------------

void ZBGameModeRuleScore::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, pawnEnterGoalCanScore);
    ZB_FIELD(v, especialPawnsCanScore);
    ZB_FIELD(v, spellsCastingCanScore);
    ZB_FIELD(v, endOfRoundCanScore);
    ZB_FIELD(v, useScorePerSecond);
    ZB_FIELD(v, scorePerSecond);
    ZB_FIELD(v, validGameStatesForScorePerSecond);
    ZB_FIELD(v, countWaitingStateOnlyOnWayPoints);
    ZB_FIELD(v, pawnsOnGoalNeedUniquePawns);
}

void ZBGameModeRuleScore::WriteRules(ZBLevelRules& rules) const {
    auto& active = rules.activeScoreTypes;
    // Clears every slot first, so a score type not assigned below is off whatever the record held
    // before. Each slot is indexed by the enum's value, which must therefore stay within the
    // array.
    active.fill(false);
    active[static_cast<size_t>(ZBScoreType::PawnOnGoal)] = pawnEnterGoalCanScore;
    active[static_cast<size_t>(ZBScoreType::EspecialPawnAction)] = especialPawnsCanScore;
    active[static_cast<size_t>(ZBScoreType::spellsCasting)] = spellsCastingCanScore;
    // A per-second score of 0 would tick for nothing.
    active[static_cast<size_t>(ZBScoreType::perSecond)] = useScorePerSecond && scorePerSecond > 0;
    active[static_cast<size_t>(ZBScoreType::EndOfRoundBonus)] = endOfRoundCanScore;
    // Copied even when the per-second slot is off. With useScorePerSecond set, 5 turns the slot
    // on, while 0 or -5 leaves it off although the number is still stored.
    rules.scorePerSecondToAdd = scorePerSecond;
    rules.validGameStatesForScorePerSeconds = validGameStatesForScorePerSecond;
    rules.scorePerSecWaitStateOnlyOnWayPoint = countWaitingStateOnlyOnWayPoints;
    rules.pawnScoreNeedsUniquePawns = pawnsOnGoalNeedUniquePawns;
}

// --- Send controls ---------------------------------------------------------------------------

void ZBGameModeRuleSendPawnsControlsType::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, canSendNormalPawnsAnywhere);
    ZB_FIELD(v, canSendSpecialPawnsAnywhere);
    ZB_FIELD(v, considerSpellsAsNormalPawns);
    ZB_FIELD(v, snapSendToTilesCenter);
    ZB_FIELD(v, forcePawnsSnapToTargetPosition);
    ZB_FIELD(v, canChangePawnSelectionWhileEspecialPawnMoving);
}

// Either send-anywhere flag has a further effect: with a player manager present, LevelStartRoutine
// then allows spells on running pawns, even if the spells rule said no. Both flags are on by
// default, so an untouched asset of this kind does this.
void ZBGameModeRuleSendPawnsControlsType::WriteRules(ZBLevelRules& rules) const {
    rules.canSendSpecialPawnAnywhere = canSendSpecialPawnsAnywhere;
    rules.canSendNormalPawnAnywhere = canSendNormalPawnsAnywhere;
    rules.snapSendAnywhereToTileCenter = snapSendToTilesCenter;
    rules.considerSpellsAsNormalPawns = considerSpellsAsNormalPawns;
    rules.snapPawnsToGoalOnArrive = forcePawnsSnapToTargetPosition;
    rules.canChangePawnSelectionDuringEspecialPawnRun = canChangePawnSelectionWhileEspecialPawnMoving;
}

// --- Spawn type ------------------------------------------------------------------------------

void ZBGameModeRuleSpawnType::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, spawnType);
    ZB_FIELD(v, delayBetweenPawns);
    ZB_FIELD(v, limitPawnsAliveAtSameTime);
    ZB_FIELD(v, maxPawnsAliveAtSameTime);
}

void ZBGameModeRuleSpawnType::WriteRules(ZBLevelRules& rules) const {
    // PerSecond also makes LevelStartRoutine show the path from spawn to goal; it checks this
    // value once all rules have run.
    rules.spawnType = spawnType;
    rules.spawnTypeDelayBetweenPawns = delayBetweenPawns;
    // The flag and the maximum are stored separately and as authored, with no check of one against
    // the other.
    rules.limitMaxPawnsAliveAtSameTime = limitPawnsAliveAtSameTime;
    rules.maxPawnsAliveAtSameTime = maxPawnsAliveAtSameTime;
}

// --- Spells per round ------------------------------------------------------------------------

void ZBGameModeRuleSpellsAmountPerRound::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, spellsAmountPerRound);
}

void ZBGameModeRuleSpellsAmountPerRound::WriteRules(ZBLevelRules& rules) const {
    // The amount authored per round is stored as the record's limit per spell type, so it is one
    // number and not a list by type.
    rules.spellCastingPerTypeLimit = spellsAmountPerRound;
}
