/*
 * Decides whether a condition of an event sequence holds. Evaluate takes its subject either from a
 * connected asset or from the kind chosen in otherConditionObjectSelected, and the Eval method for
 * that subject answers in one of two ways: with a bool, or by putting a number in value1 for
 * Evaluate to compare with value2. The inverse flag is applied last and the result is kept in
 * lastEvaluatedResult. Separately, a condition can register itself with one trap and one planks
 * refill, whose callbacks raise flags on it; registering with a new one, or Restart, clears them.
 */
#include <algorithm>
#include <string>

#include "level_objects/ZBPlanksRefill.h"
#include "core/ZBStep.h"
#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "engine/serialize/Validation.h"
#include "profile/ZBConditionsGroup.h"
#include "events/ZBDialogPlayer.h"
#include "events/ZBEventSequence.h"
#include "level_objects/ZBTrapController.h"
#include "profile/ZBSpells.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"
#include "profile/ZBUpgradeProgress.h"
#include "profile/catalogue/ZBActiveIslandsScriptable.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "profile/economy/ZBStoreData.h"

namespace {

void Warn(std::string_view message) { engine::Log::Write(engine::LogLevel::Warning, message); }

// Stars are a number for the comparison step: they set value1 and never hold by themselves.
bool LevelRecordHolds(const ZBPlayerLevelProgression& record, ZBConditionOptionsForLevels option, float& value1) {
    switch (option) {
        case ZBConditionOptionsForLevels::unlocked:
            return record.unlocked;
        case ZBConditionOptionsForLevels::completed:
            return record.completed;
        case ZBConditionOptionsForLevels::stars:
            // The false returned here is dropped by Evaluate as soon as it sees a number: a record
            // with 2 stars sets value1 to 2, and the comparison of 2 with value2 becomes the
            // answer.
            value1 = static_cast<float>(record.stars);
            return false;
        case ZBConditionOptionsForLevels::completeInSecondPool:
            return record.completedInSecondPool;
    }
    return false;
}

}  // namespace

// Takes the condition out of the callback lists when its registration ends; otherwise the trap or
// the refill would keep calling an object that is gone. trapUser and planksUser are the same
// interface pointers the two Register methods added, so the lists can match them.
ZBConditionRegistration::~ZBConditionRegistration() {
    if (ZBTrapController* t = trap.Get()) t->RemoveCallbackUser(trapUser);
    if (ZBPlanksRefill* p = planks.Get()) p->RemoveCallbackUser(planksUser);
}

// Covers only what is set up in data. value1, lastEvaluatedResult, the callback flags and the
// registration are runtime state and are not visited.
void ZBCondition::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, connectedConditionObject);
    ZB_FIELD(v, connectedUpgradeData);
    ZB_FIELD(v, upgradeCondition);
    ZB_FIELD(v, connectedCurrencyDefinition);
    ZB_FIELD(v, connectedLevel);
    ZB_FIELD(v, connectedSecuence);
    ZB_FIELD(v, secuenceCondition);
    ZB_FIELD(v, connectedChest);
    ZB_FIELD(v, chestCondition);
    ZB_FIELD(v, connectedScriptableConditionsGroup);
    ZB_FIELD(v, currencyToCheck);
    ZB_FIELD(v, currencyAmountToCheck);
    ZB_FIELD(v, otherConditionObjectSelected);
    ZB_FIELD(v, sceneManagerConditions);
    ZB_FIELD(v, useEspecificLevelForSceneManager);
    ZB_FIELD(v, especificLevelType);
    ZB_FIELD(v, especificLevelActiveIndex);
    ZB_FIELD(v, especificLevelData);
    ZB_FIELD(v, gameManagerConditions);
    ZB_FIELD(v, pawnType);
    ZB_FIELD(v, gameStatsSpellToCompare);
    ZB_FIELD(v, targetId);
    ZB_FIELD(v, conditionsBoolCheck);
    ZB_FIELD(v, trapEventType);
    ZB_FIELD(v, fenceDirNeeded);
    ZB_FIELD(v, positionToCheck);
    ZB_FIELD(v, detectionRange);
    ZB_FIELD(v, inputConditions);
    ZB_FIELD(v, menuConditions);
    ZB_FIELD(v, useEspecificLevel);
    ZB_FIELD(v, levelForLoadout);
    ZB_FIELD(v, spellIsActiveOnLoadout);
    ZB_FIELD(v, useEspecificUpgrsStore);
    ZB_FIELD(v, shop_ChestToCheckIfClaimed);
    ZB_FIELD(v, storeConditions);
    ZB_FIELD(v, connectedBuildData);
    ZB_FIELD(v, islandActiveIndex);
    ZB_FIELD(v, subMenuType);
    ZB_FIELD(v, especificSpell);
    ZB_FIELD(v, inGameSpellRef);
    ZB_FIELD(v, playerProfileConditions);
    ZB_FIELD(v, ownedSpell);
    ZB_FIELD(v, questIdToCheck);
    ZB_FIELD(v, questCondition);
    ZB_FIELD(v, islandCondition);
    ZB_FIELD(v, upgradeData);
    ZB_FIELD(v, chestMapIndex);
    ZB_FIELD(v, miniGameIdx);
    ZB_FIELD(v, boonType);
    ZB_FIELD(v, miniGameStateNeeded);
    ZB_FIELD(v, starRoadIdx);
    ZB_FIELD(v, activeLevelIdx);
    ZB_FIELD(v, levelCondition);
    ZB_FIELD(v, operation);
    ZB_FIELD(v, value2);
    ZB_FIELD(v, inverse);
    ZB_FIELD(v, debugMode);
    ZB_FIELD(v, statueData);
    ZB_FIELD(v, neededStatueLevel);
    ZB_FIELD(v, barrierData);
    ZB_FIELD(v, chestDataInput);
    ZB_FIELD(v, useFilter);
    ZB_FIELD(v, conditionTypesFilter);
    ZB_FIELD(v, filterType);
    ZB_FIELD(v, dontResetFlags);
}

// Tells whether the fixed step can evaluate this condition with the little it is handed. Evaluate
// asks this before reading anything, so the answer has to follow the same choice of subject that
// Evaluate and EvalAsset make.
bool ZBCondition::ReadableInStep() const {
    // A group of conditions, when no asset before it in Evaluate's order decides, reads what
    // its own conditions read.
    const bool decidedEarlier =
        connectedUpgradeData || connectedCurrencyDefinition || connectedLevel || connectedSecuence || connectedChest;
    // decidedEarlier lists the assets EvalAsset tests before the group. If the order of its
    // branches changes, this list must change with it, or a group would be judged by conditions
    // that are never evaluated.
    if (const ZBScriptableConditionGroup* group = connectedScriptableConditionsGroup.Get(); group && !decidedEarlier) {
        // One unreadable condition makes the whole group unreadable, at any depth, since an inner
        // condition can hold a group of its own. A group without conditions counts as readable.
        for (const ZBConditionsGroup& inner : group->conditionGroups)
            for (const ZBCondition& c : inner.conditions)
                if (!c.ReadableInStep()) return false;
        return true;
    }
    // Past the group case, only the game manager's options are left to the step; every other kind,
    // the scene options included, is refused.
    if (HasSubjectAsset() || otherConditionObjectSelected != ZBConditionOtherObjects::gameManager) return false;
    using O = ZBConditionOptionsForGameManager;
    switch (gameManagerConditions) {
        // The interface, the camera and the boon screen belong to the frame.
        case O::areShowingSpells:
        case O::BoonsSelectionIsOpen:
        case O::SelectedBoon:
        case O::UsedBoonOfType:
        case O::IsOnCinematicCamMode:
            return false;
        // An option added to the game manager's list counts as readable unless it is named above,
        // so one that reads frame state must be added there.
        default:
            return true;
    }
}

// True only for the two questions about which scene is on. Any connected asset makes it false,
// because Evaluate would then go to EvalAsset and never look at the scene option.
bool ZBCondition::ReadsOnlyTheScene() const {
    if (HasSubjectAsset() || otherConditionObjectSelected != ZBConditionOtherObjects::sceneManager) return false;
    return sceneManagerConditions == ZBConditionOptionsForSceneManager::isOnGameScene ||
           sceneManagerConditions == ZBConditionOptionsForSceneManager::isOnMainMenu;
}

// One asset is enough to send Evaluate to EvalAsset, and otherConditionObjectSelected is then
// ignored. A new kind of connected asset has to be added here as well as there, or its branch is
// never reached.
bool ZBCondition::HasSubjectAsset() const {
    return connectedConditionObject || connectedUpgradeData || connectedCurrencyDefinition || connectedLevel ||
           connectedSecuence || connectedChest || connectedScriptableConditionsGroup || connectedBuildData;
}

bool ZBCondition::Evaluate(const ZBEventContext& ctx, bool highlight) {
    ZBPlayerProfile* profile = ctx.profile;
    // Cleared on each call: a number left from the previous evaluation would otherwise be compared
    // below and replace a plain bool answer.
    value1 = kNoValue;
    bool b = false;
    if (ctx.step && !ReadableInStep()) {
        // The step hands down its level and nothing else: a condition reading more is a fault
        // of the level's data, told once per level, and holds nothing there, inverted or not.
        ZBStepLevel::LogOnce(ctx.step->level, engine::LogLevel::Warning,
                             "A condition evaluated in the fixed step reads " + GetConditionLabel() +
                                 ", which the step does not hand down; it does not hold there");
        // Returns ahead of the inverse flag on purpose; passing through it would make an inverted
        // condition hold on something the step cannot read.
        lastEvaluatedResult = false;
        return false;
    }
    if (HasSubjectAsset()) {
        b = EvalAsset(ctx);
    } else {
        switch (otherConditionObjectSelected) {
            case ZBConditionOtherObjects::sceneManager:
                b = EvalSceneManager(ctx);
                break;
            case ZBConditionOtherObjects::gameManager:
                b = EvalGameManager(ctx, highlight);
                break;
            case ZBConditionOtherObjects::playerProfile:
                // Without a profile the answer is false before inversion, so an inverted profile
                // condition holds until the player's data is there.
                b = profile && EvalPlayerProfile(*profile);
                break;
            case ZBConditionOtherObjects::inputs:
                b = EvalInputs(ctx);
                break;
            case ZBConditionOtherObjects::menuController:
                b = EvalMenuController(ctx);
                break;
            case ZBConditionOtherObjects::activeLevelsProgress:
                b = profile && EvalActiveLevelsProgress(*profile);
                break;
            default:
                break;
        }
    }
    // A number, once set, outranks the bool. With 250 coins held and value2 at 300, EvalAsset
    // returns false and sets value1 to 250, and only the comparison of 250 with 300 counts.
    if (value1 != kNoValue) b = ZBUtils::Compare(operation, value1, value2);
    // Inversion comes after the comparison, so it turns numeric answers round as well, and also
    // the false that stands for a subject that could not be found.
    lastEvaluatedResult = inverse ? !b : b;
    return lastEvaluatedResult;
}

// The first asset set, in the order of the branches, decides alone: each branch returns, so the
// assets after it are not read. Falling through to the end gives false.
bool ZBCondition::EvalAsset(const ZBEventContext& ctx) {
    ZBPlayerProfile* profile = ctx.profile;
    if (const ZBUpgradeData* upgrade = connectedUpgradeData.Get()) {
        const ZBUpgradeProgress* record = profile ? profile->GetUpgradeProgress(upgrade) : nullptr;
        // value1 is still unset here, so an upgrade without a record gives a plain false instead
        // of being compared as level or cost 0.
        if (!record) return false;
        switch (upgradeCondition) {
            case ZBConditionOptionsForUpgrades::cost:
                // The cost is looked up with the record's current level, so it changes as the
                // upgrade rises.
                value1 = static_cast<float>(upgrade->GetUpgradeGoldCost(record->currentLevel));
                return false;
            case ZBConditionOptionsForUpgrades::level:
                value1 = static_cast<float>(record->currentLevel);
                return false;
            case ZBConditionOptionsForUpgrades::hasPendingUpgrade:
                return record->hasPendingUpgrade;
            case ZBConditionOptionsForUpgrades::hasTimedUpgradeInProgress:
                return record->IsCurrentlyUpgrading();
        }
        return false;
    }
    if (const ZBCurrencyDefinition* currency = connectedCurrencyDefinition.Get()) {
        // Without a profile no number is set and no comparison is made, which keeps an unloaded
        // purse apart from one that holds 0.
        if (profile) value1 = static_cast<float>(profile->inventory.GetCurrencyAmount(currency->currencyType));
        return false;
    }
    if (const ScriptableLevelData* level = connectedLevel.Get()) {
        // Looking a level up never makes its record.
        const ZBPlayerLevelProgression* record = profile ? profile->GetLevelProgress(level->levelId, false) : nullptr;
        if (!record) return false;
        return LevelRecordHolds(*record, levelCondition, value1);
    }
    if (const ZBEventSequence* sequence = connectedSecuence.Get()) {
        // Needs no profile: the answer comes from the sequence's own runtime state. Other options
        // log an error on every evaluation and give false.
        if (secuenceCondition == ZBConditionOptionsForEventSequence::completed) return sequence->runtimeInfo.isDone;
        engine::Log::Write(engine::LogLevel::Error, "Unimplemented eventsequence condition: " +
                                                        std::string(ZBConditionOptionName(secuenceCondition)));
        return false;
    }
    if (const ZBChestInMapDefinition* chest = connectedChest.Get()) {
        return profile && chestCondition == ZBConditionOptionsForEventChest::claimed &&
               profile->GetChestInMapProgressCopy(*chest).claimed;
    }
    // The group's answer returns as a bool and still passes through this condition's own inverse
    // flag.
    if (ZBScriptableConditionGroup* group = connectedScriptableConditionsGroup.Get()) return group->Evaluate(ctx);
    if (connectedBuildData) Warn("Invalid condition");
    return false;
}

bool ZBCondition::EvalPlayerProfile(ZBPlayerProfile& profile) {
    using O = ZBConditionOptionsForPlayerProfile;
    ZBPlayerInventory& inventory = profile.inventory;
    switch (playerProfileConditions) {
        case O::haveEnoughtShards:
            // Compared on the spot with value1 left unset, so Evaluate does not compare a second
            // time; the boon and currency options below do the same.
            return ZBUtils::Compare(operation, static_cast<float>(profile.GetShardAmount(upgradeData.Get())), value2);
        case O::OwnsSpell:
            return ownedSpell && inventory.CheckIfHasSpell(ownedSpell.Get());
        case O::starsForIsland: {
            const ZBActiveIslandsScriptable* islands = ZBActiveIslandsScriptable::Get();
            // An index outside the islands leaves value1 unset, so the condition is false instead
            // of being compared as 0 stars.
            if (islands && islandActiveIndex >= 0 && islandActiveIndex < static_cast<int32_t>(islands->biomes.size()))
                value1 =
                    static_cast<float>(islands->GetAllOwnedStarsForIslandActiveIndex(profile, islandActiveIndex, true));
            return false;
        }
        case O::isUpgradeCurrentlyLevelingUp: {
            const ZBUpgradeProgress* record = upgradeData ? profile.GetUpgradeProgress(upgradeData.Get()) : nullptr;
            return record && record->IsCurrentlyUpgrading();
        }
        case O::OwnsQuest:
            // Only isClaimed has an answer; any other quest option is false.
            return questCondition == ZBConditionsOptionsForQuest::isClaimed && profile.questInventory &&
                   profile.questInventory->CheckQuestRewardWasClaimed(questIdToCheck);
        case O::openSpecificChestMap:
            // The range is checked before the entry is read, so an index of -1 or one past the end
            // is false.
            return chestMapIndex >= 0 && chestMapIndex < static_cast<int32_t>(profile.chestInMapProgress.size()) &&
                   profile.chestInMapProgress[static_cast<size_t>(chestMapIndex)].claimed;
        case O::miniGameWasOpenedAtLeastOnce:
            return miniGameIdx >= 0 && miniGameIdx < static_cast<int32_t>(profile.bonus3DInMapProgress.size()) &&
                   profile.bonus3DInMapProgress[static_cast<size_t>(miniGameIdx)].showed;
        case O::HasEnoughBoons:
            return ZBUtils::Compare(operation, static_cast<float>(inventory.GetBoons(boonType)), value2);
        case O::StatueLevel:
        case O::StatueBuilding:
        case O::StatueWasLooked:
        case O::StatueIsNew: {
            // The four statue options share this lookup and split afterwards; no statue set, or no
            // progress for it, is false for all of them.
            const ZBStatuesInMapProgress* statue =
                statueData ? profile.GetStatueInMapProgressCopy(*statueData) : nullptr;
            if (!statue) return false;
            if (playerProfileConditions == O::StatueLevel) {
                value1 = static_cast<float>(statue->statueLevel);
                // For this option neededStatueLevel takes the place of value2, so Evaluate
                // compares the statue's level with it: level 2 against a needed 3, for instance.
                value2 = static_cast<float>(neededStatueLevel);
                return false;
            }
            if (playerProfileConditions == O::StatueBuilding) return statue->isBuilding;
            return playerProfileConditions == O::StatueWasLooked ? statue->wasLooked : statue->isNew;
        }
        case O::MiniGameState: {
            if (miniGameIdx < 0 || miniGameIdx >= static_cast<int32_t>(profile.bonus3DInMapProgress.size()))
                return false;
            const ZBBonus3DMapProgress& entry = profile.bonus3DInMapProgress[static_cast<size_t>(miniGameIdx)];
            // Only Built and Building can be asked for; any other state is false.
            if (miniGameStateNeeded == ZBMapMinigameProgressStates::Built) return entry.alreadyBuilt;
            if (miniGameStateNeeded == ZBMapMinigameProgressStates::Building) return entry.isBuilding;
            return false;
        }
        case O::Barrier_can_cross:
        case O::Barrier_isNew: {
            const ZBBarrierInMapProgress* barrier =
                barrierData ? profile.GetBarrierInMapProgressCopy(*barrierData) : nullptr;
            if (!barrier) return false;
            return playerProfileConditions == O::Barrier_can_cross ? barrier->isOpenToCross : barrier->isNew;
        }
        case O::HasEnoughtCurrency:
            // The threshold is value2, as in the other comparisons, not currencyAmountToCheck.
            return ZBUtils::Compare(operation, static_cast<float>(inventory.GetCurrencyAmount(currencyToCheck)),
                                    value2);
        case O::ClaimReward:
            return profile.starRoad.IsPrizeClaimed(starRoadIdx);
        case O::ShowedChest: {
            if (!chestDataInput) return false;
            const int idx = profile.GetChestInMapProgressIndex(*chestDataInput);
            // A negative index means the chest has no entry; it is tested before the cast, which
            // would turn it into a huge position.
            return idx >= 0 && profile.chestInMapProgress[static_cast<size_t>(idx)].showed;
        }
        case O::sourveyAlreadySent:
            return profile.sourveyAlreadySent;
    }
    return false;
}

bool ZBCondition::EvalActiveLevelsProgress(ZBPlayerProfile& profile) {
    // A negative index is reported as an error in the data, while an index without a record is
    // simply false.
    if (activeLevelIdx < 0) {
        engine::Log::Write(engine::LogLevel::Error, "Looking to negative index");
        return false;
    }
    const ZBPlayerLevelProgression* record = profile.GetLevelProgress(static_cast<int>(activeLevelIdx));
    if (!record) return false;
    return LevelRecordHolds(*record, levelCondition, value1);
}

// Forgets what the trap and the planks have reported but leaves the registration alone, so later
// callbacks raise the flags again.
void ZBCondition::Restart() { pickedUpPlankFlag = trapProgressFlag = trapRestartedFlag = trapActivatedFlag = false; }

void ZBCondition::OnPickUpPlanks() {
    // Stays raised until Restart or until the condition moves to another refill, so a pick-up
    // between two evaluations is not lost.
    pickedUpPlankFlag = true;
    engine::Log::Write(engine::LogLevel::Info, "Picked plank");
}

void ZBCondition::OnDialogWasPressedMethodReceiver(ZBDialogPlayer& player) {
    dialogWasPressedFlag = true;
    // Empties the player's callback slot after one press, so later presses do not come back here
    // unless the callback is set again.
    player.onPressedDialogCallback = nullptr;
}

void ZBCondition::RegisterOnTrapIfNecesary(ZBTrapController& trap) {
    // The list holds interface pointers, so the condition is converted first and the search
    // compares like with like.
    iTrapCallbackUser* self = this;
    // Already registered with this trap: returning here makes repeated calls harmless and keeps
    // the flags raised since the first one.
    if (std::find(trap.callbacksUsers.begin(), trap.callbacksUsers.end(), self) != trap.callbacksUsers.end()) return;
    // Leaves the previous trap first, so one trap at a time feeds the flags and the single
    // registration slot is enough to undo it all later.
    if (ZBTrapController* old = registration.trap.Get()) old->RemoveCallbackUser(self);
    trap.AddCallbackUser(self);
    registration.trap = &trap;
    registration.trapUser = self;
    // Flags raised by the previous trap say nothing about the new one.
    trapRestartedFlag = trapActivatedFlag = trapProgressFlag = false;
}

void ZBCondition::RegisterOnPlankRefillIfNeceary(ZBPlanksRefill& planksRefill) {
    iPlanksRefillUser* self = this;
    const auto& users = planksRefill.CallbacksUsers();
    // As with the trap, a repeated call changes nothing and keeps a plank already picked up.
    if (std::find(users.begin(), users.end(), self) != users.end()) return;
    if (ZBPlanksRefill* old = registration.planks.Get()) old->RemoveCallbackUser(self);
    planksRefill.AddCallbackUser(self);
    // Remembered so that a later move or the registration's destructor can take the condition off
    // this refill's list.
    registration.planks = &planksRefill;
    registration.planksUser = self;
    pickedUpPlankFlag = false;
    engine::Log::Write(engine::LogLevel::Info, "ADDED CALL BACK USER ON PLANK");
}
