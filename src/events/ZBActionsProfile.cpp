/*
 * Builds the routines behind an event sequence's profile and store steps. The work happens when a
 * routine is advanced with a ZBEventContext, not when DoAction is called, and a routine that reads
 * its step's fields captures the step by pointer, so the step must outlive it. The context
 * supplies the player's profile, the level and the menu hooks, each of which can be null; a step
 * that lacks what it needs ends without changing anything. Most steps do their work in one
 * advance, while completing a quest and giving a chest keep a flag between advances.
 */
#include "events/ZBActionsProfile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "core/ZBAppContext.h"
#include "core/ZBSceneManager.h"
#include "engine/core/Log.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBLevelContext.h"
#include "level_ui/ZBUIGameplay.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBSpells.h"
#include "profile/ZBUpgradeData.h"
#include "profile/economy/RealLifeTimeManager.h"
#include "profile/economy/ZBUpgradesTimersController.h"

ZB_REGISTER_ASSET(ZBActionChangeCurrencyAmount);
ZB_REGISTER_ASSET(ZBActionChangeProfileUpgrade);
ZB_REGISTER_ASSET(ZBActionCompleteQuest);
ZB_REGISTER_ASSET(ZBActionGiveChest);
ZB_REGISTER_ASSET(ZBActionGiveSpell);
ZB_REGISTER_ASSET(ZBActionLockCurrencyTimers);
ZB_REGISTER_ASSET(ZBActionOverrideLevelProgress);
ZB_REGISTER_ASSET(ZBActionOverrideShopFreeChest);
ZB_REGISTER_ASSET(ZBActionShopForceTimerFinishedForChest);
ZB_REGISTER_ASSET(ZBActionFillStoreCurrency);

namespace {

// A level's stars are its three star conditions.
constexpr int32_t kMaxLevelStars = 3;

// The installed menu hooks, or an empty set that makes each step warn and finish.
const ZBMenuStepHooks& Hooks(const ZBEventContext& ctx) {
    // Static because the function returns a reference, which a local would leave dangling. An
    // installed set can hold null pointers too, so callers test the one hook they need before
    // calling it.
    static const ZBMenuStepHooks kNone;
    return ctx.menuHooks ? *ctx.menuHooks : kNone;
}

// Truncated toward zero; a product past the 64-bit range would be undefined to convert, and
// the inventory clamps to the currency's maximum anyway.
int64_t TruncatedAmount(float value) {
    // NaN has to go first: std::clamp would return it unchanged, since every comparison with it is
    // false, and converting it to an integer is undefined.
    if (std::isnan(value)) return 0;
    // Kept below the int64_t maximum of about 9.22e18, so the clamped float still converts. A
    // result of 1e20 becomes about 9.0e18, while 2.9 becomes 2 and -2.9 becomes -2.
    constexpr float kLimit = 9.0e18f;
    return static_cast<int64_t>(std::clamp(value, -kLimit, kLimit));
}

// The player's data a step writes; before it is loaded the step changes nothing and says so.
ZBPlayerProfile* Profile(const ZBEventContext& ctx, const char* step) {
    // Only logs; stopping is left to the caller, which must test the returned pointer.
    if (!ctx.profile)
        engine::Log::Error(std::string("The step ") + step + " needs the player's data, which is not loaded yet");
    return ctx.profile;
}

void WarnNoMenuHook(const char* step) {
    engine::Log::Warning(std::string("The step ") + step + " needs the main menu's screens, which are not installed");
}

}  // namespace

ZBMenuStepHooks& ZBMenuStepHooks::Get() {
    // Created on the first call, so a namespace-scope initialiser in another file can install its
    // hooks whatever order the files' statics are set up in.
    static ZBMenuStepHooks hooks;
    return hooks;
}

bool ZBMenuStepHooks::Install(const ZBMenuStepHooks& hooks) {
    // Replaces the whole set: a hook left null in a later install clears the one installed before.
    Get() = hooks;
    return true;
}

void ZBActionChangeCurrencyAmount::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, currencyToChange);
    ZB_FIELD(v, operation);
    ZB_FIELD(v, amount);
}

std::unique_ptr<ZBStepRoutine> ZBActionChangeCurrencyAmount::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        ZBPlayerProfile* profile = Profile(ctx, "ChangeCurrencyAmount");
        if (!profile) return;
        const ZBCurrencyDefinitionList* list = ZBCurrencyDefinitionList::Get();
        // Checked before the inventory is touched, so a currency the definition list has no index
        // for leaves every amount as it was.
        if (!list || list->GetCurrencyIndex(currencyToChange) < 0) {
            engine::Log::Warning("Trying to give invalid currency " + ToString(currencyToChange));
            return;
        }
        // The operation works on floats, and TruncatedAmount turns its result back into a whole
        // amount: 7.5 is stored as 7.
        const float held = static_cast<float>(profile->inventory.GetCurrencyAmount(currencyToChange));
        const float result = AttrUtils::Operate(operation, held, static_cast<float>(amount));
        profile->inventory.SetCurrency(currencyToChange, TruncatedAmount(result));

        const ZBGameManager* root = ctx.root.Get();
        ZBUIGameplay* hud = ctx.level ? ctx.level->uiGameplay : nullptr;
        // The amount is already stored at this point; these tests decide only whether the HUD is
        // redrawn, so the step also works away from the game scene.
        if (ctx.OnGameScene() && hud && root && root->setup) {
            engine::Log::Info("Updating currency count from action");
            hud->Refresh();
        }
    });
}

void ZBActionChangeProfileUpgrade::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, upgradeData);
    ZB_FIELD(v, newLevel);
    ZB_FIELD(v, forceEndPendingUpgrade);
}

std::unique_ptr<ZBStepRoutine> ZBActionChangeProfileUpgrade::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        ZBPlayerProfile* profile = Profile(ctx, "ChangeProfileUpgrade");
        const ZBUpgradeData* card = upgradeData.Get();
        // A step with no upgrade asset ends silently; a profile that is not loaded has already
        // been logged by Profile.
        if (!profile || !card) return;
        // The profile checks the top of the table; a level below 0 would be written as is.
        if (newLevel < 0) {
            engine::Log::Warning("Trying to set " + card->upgradeUniqueId + " to level " + std::to_string(newLevel));
            return;
        }
        // The level is started before the timers controller is asked to end its wait; the other
        // way round, this step's upgrade would not be there to end.
        profile->CommitStartUpgrade(card, newLevel);
        // Without a timers controller the upgrade keeps whatever wait the commit gave it, and the
        // menu's world is not rebuilt.
        if (ZBUpgradesTimersController* timers = ctx.upgradeTimers) {
            timers->ForceToEndTimedUpgrade(card, forceEndPendingUpgrade);
            if (Hooks(ctx).refreshWorld) Hooks(ctx).refreshWorld();
        }
    });
}

void ZBActionCompleteQuest::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, quest);
}

std::unique_ptr<ZBStepRoutine> ZBActionCompleteQuest::DoAction() {
    return std::make_unique<ZBStepRoutine>([this, acted = false](const ZBEventContext& ctx) mutable {
        if (acted) return ZBStepAnswer::Finished;
        // Set before the profile is looked up, so a step without a profile also finishes on its
        // second advance instead of logging the error again on each one. The flag lives in the
        // routine, so a new DoAction call acts afresh.
        acted = true;
        ZBPlayerProfile* profile = Profile(ctx, "CompleteQuest");
        if (profile && profile->questInventory) {
            // Enough to fill any challenge of that kind.
            profile->questInventory->AddProgress(quest, 999);
            // The tutorial's challenge needs this further call once its progress has been added;
            // other kinds stop at the progress.
            if (quest == QuestChallenge::CompleteTutorial) profile->questInventory->CompleteTutorialQuest(*profile);
        }
        return ZBStepAnswer::Continues;
    });
}

void ZBActionGiveChest::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, useOpenChestInitialBtn);
    ZB_FIELD(v, waitUntilFinish);
    ZB_FIELD(v, chestModel);
    ZB_FIELD(v, chestToGive);
}

std::unique_ptr<ZBStepRoutine> ZBActionGiveChest::DoAction() {
    return std::make_unique<ZBStepRoutine>([this, given = false](const ZBEventContext& ctx) mutable {
        const ZBMenuStepHooks& hooks = Hooks(ctx);
        if (given) {
            // A null isShowingChest counts as nothing shown, so the sequence moves on rather than
            // waiting for good.
            const bool showing = hooks.isShowingChest && hooks.isShowingChest();
            return showing ? ZBStepAnswer::Continues : ZBStepAnswer::Finished;
        }
        ZBStorePurchaseDefinition* chest = chestToGive.Get();
        if (!chest) {
            engine::Log::Warning("An event has a give chest flag, but no chest assigned");
            return ZBStepAnswer::Finished;
        }
        if (!hooks.giveChest) {
            WarnNoMenuHook("GiveChest");
            return ZBStepAnswer::Finished;
        }
        hooks.giveChest(chest, chestModel, useOpenChestInitialBtn);
        // Set only after the chest is handed over. With waitUntilFinish the next advance starts
        // asking the opener, so the step takes at least two advances.
        given = true;
        return waitUntilFinish ? ZBStepAnswer::Continues : ZBStepAnswer::Finished;
    });
}

void ZBActionGiveSpell::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, spellToGive);
    ZB_FIELD(v, giveUpgradeShard);
    ZB_FIELD(v, shardsAmount);
    ZB_FIELD(v, spellUpgrade);
}

std::unique_ptr<ZBStepRoutine> ZBActionGiveSpell::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        ZBPlayerProfile* profile = Profile(ctx, "GiveSpell");
        if (!profile) return;
        // The spell and the shards are separate gifts: a spell already owned is skipped, and the
        // shards below are still handled.
        if (const ZBSpells* spell = spellToGive.Get(); spell && !profile->inventory.CheckIfHasSpell(spell))
            profile->inventory.GiveSpell(spell);
        const ZBUpgradeData* card = spellUpgrade.Get();
        if (!giveUpgradeShard || !card) return;
        // A take never leaves the card below zero shards, a gift never past the int range.
        const int64_t held = profile->GetShardAmount(card);
        // The sum is made in 64 bits, so it cannot overflow before the clamp. Holding 3 with
        // shardsAmount -10 gives 0, and the call below passes -3; holding 2147483600 with 100
        // gives 2147483647, and it passes 47.
        const int64_t after = std::clamp<int64_t>(held + shardsAmount, 0, INT_MAX);
        profile->GiveShards(card->upgradeUniqueId, static_cast<int>(after - held));
    });
}

void ZBActionLockCurrencyTimers::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, lockState);
}

std::unique_ptr<ZBStepRoutine> ZBActionLockCurrencyTimers::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        // Away from the main menu the step finishes without a message and the lock stays as it
        // was.
        if (ctx.OnMainMenu()) RealLifeTimeManager::SetCurrencyLock(CurrencyTypes::Energy, lockState);
    });
}

void ZBActionOverrideLevelProgress::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, useIndex);
    ZB_FIELD(v, levelIndex);
    ZB_FIELD(v, levelData);
    ZB_FIELD(v, overrideUnlocked);
    ZB_FIELD(v, unlocked);
    ZB_FIELD(v, overrideCompleted);
    ZB_FIELD(v, completed);
    ZB_FIELD(v, overrideStars);
    ZB_FIELD(v, stars);
}

std::unique_ptr<ZBStepRoutine> ZBActionOverrideLevelProgress::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        const ScriptableLevelData* level = levelData.Get();
        if (useIndex) {
            const ScriptableActiveLevels* list = ScriptableActiveLevels::Get();
            // With useIndex the list decides alone: an index outside it, or an empty entry, ends
            // the step and never falls back to levelData.
            level = nullptr;
            if (list && levelIndex >= 0 && static_cast<size_t>(levelIndex) < list->levels.size())
                level = list->levels[static_cast<size_t>(levelIndex)].Get();
        }
        ZBPlayerProfile* profile = Profile(ctx, "OverrideLevelProgress");
        if (!level || !profile) return;
        ZBPlayerLevelProgression* record = profile->GetLevelProgress(level->levelId, false);
        if (!record) return;
        // Each value is written only under its own override flag, so false can be written on
        // purpose: overrideCompleted with completed false makes a finished level unfinished again.
        if (overrideUnlocked) record->unlocked = unlocked;
        if (overrideCompleted) record->completed = completed;
        // Stars outside the range are pulled to its ends: 5 is stored as 3 and -1 as 0.
        if (overrideStars) record->stars = std::clamp(stars, 0, kMaxLevelStars);
    });
}

void ZBActionOverrideShopFreeChest::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, chestIdxToOverride);
    ZB_FIELD(v, chestForOverride);
}

std::unique_ptr<ZBStepRoutine> ZBActionOverrideShopFreeChest::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        // The hook's bool answer is not read, so the step finishes the same way when the index
        // matches no free chest.
        if (!Hooks(ctx).overrideFreeChest) return WarnNoMenuHook("OverrideShopFreeChest");
        Hooks(ctx).overrideFreeChest(chestIdxToOverride, chestForOverride.Get());
    });
}

void ZBActionShopForceTimerFinishedForChest::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, chestIdx);
}

std::unique_ptr<ZBStepRoutine> ZBActionShopForceTimerFinishedForChest::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        if (!Hooks(ctx).setFreeChestReady) return WarnNoMenuHook("ShopForceTimerFinishedForChest");
        Hooks(ctx).setFreeChestReady(chestIdx);
    });
}

void ZBActionFillStoreCurrency::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, currencyToFillOnStore);
    ZB_FIELD(v, operation);
    ZB_FIELD(v, currencyAmountToFill);
}

std::unique_ptr<ZBStepRoutine> ZBActionFillStoreCurrency::DoAction() {
    return ZBStepRoutine::Once([](const ZBEventContext&) {});
}
