#pragma once

#include <cstdint>
#include <memory>

#include "core/AttributeOperation.h"
#include "core/CurrencyTypes.h"
#include "engine/core/Object.h"
#include "engine/serialize/TypeName.h"
#include "events/ZBAction.h"
#include "profile/ZBQuestTypes.h"
#include "profile/economy/ZBStorePurchaseDefinition.h"

namespace engine {
class Transform;
}
class ScriptableLevelData;
class ZBCurrencyDefinition;
class ZBSpells;
class ZBUpgradeData;

// Steps that set up the profile or the store for a tutorial. They write the profile directly,
// not through a transaction: no quest progress, no economy analytics, and a save only where
// the profile's own call schedules one. Amounts never leave their range.

// What the steps ask of the main menu's screens, which this folder cannot include: installed
// by src/menus from its own file. A missing hook leaves the step to warn and finish.
struct ZBMenuStepHooks {
    // Grants the chest's rewards and shows it in the chest opener.
    void (*giveChest)(ZBStorePurchaseDefinition* chest, ZBChest3DModel model, bool showOpenButton) = nullptr;
    // True while the chest opener shows a chest (until its summary is closed).
    bool (*isShowingChest)() = nullptr;
    // The store's free timed chest at that index; false without a store or outside its items.
    bool (*overrideFreeChest)(int32_t index, ZBStorePurchaseDefinition* chest) = nullptr;
    bool (*setFreeChestReady)(int32_t index) = nullptr;
    // Rebuilds the main menu's 3D world after an upgrade changed; nothing without the menu.
    void (*refreshWorld)() = nullptr;
    // The store's free timed chests, for the interface, the conditions and the targets (a
    // chest's Open button, what a tap claims it with): false or null without a store, or
    // outside its items.
    bool (*setStoreTimedObjectsVisible)(bool visible) = nullptr;
    bool (*storeTimedItemJustClaimed)(int32_t index) = nullptr;
    engine::Transform* (*storeTimedItem)(int32_t index) = nullptr;

    static ZBMenuStepHooks& Get();
    // Returns true, so a file can install from a namespace-scope initialiser.
    static bool Install(const ZBMenuStepHooks& hooks);
};

class ZBActionChangeCurrencyAmount : public ZBAction {
    ZB_TYPE(ZBActionChangeCurrencyAmount, ZBAction)
public:
    CurrencyTypes currencyToChange = CurrencyTypes::NONE;
    AttributeOperation operation = AttributeOperation::Sum;
    int32_t amount = 0;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

// Starts the upgrade's level, and in the main menu ends its wait at once.
class ZBActionChangeProfileUpgrade : public ZBAction {
    ZB_TYPE(ZBActionChangeProfileUpgrade, ZBAction)
public:
    engine::Ref<ZBUpgradeData> upgradeData;
    int32_t newLevel = 0;
    bool forceEndPendingUpgrade = false;  // apply even a level that waits to be claimed

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

// Fills the challenge kind on every god's board; finishes on the advance after.
class ZBActionCompleteQuest : public ZBAction {
    ZB_TYPE(ZBActionCompleteQuest, ZBAction)
public:
    QuestChallenge quest = static_cast<QuestChallenge>(0);

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

class ZBActionGiveChest : public ZBAction {
    ZB_TYPE(ZBActionGiveChest, ZBAction)
public:
    bool useOpenChestInitialBtn = false;
    bool waitUntilFinish = true;  // hold the sequence until the opener's summary is closed
    ZBChest3DModel chestModel = ZBChest3DModel::Horns;
    engine::Ref<ZBStorePurchaseDefinition> chestToGive;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

class ZBActionGiveSpell : public ZBAction {
    ZB_TYPE(ZBActionGiveSpell, ZBAction)
public:
    engine::Ref<ZBSpells> spellToGive;
    bool giveUpgradeShard = false;
    int32_t shardsAmount = 0;
    engine::Ref<ZBUpgradeData> spellUpgrade;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

// The energy timer's lock; only in the main menu.
class ZBActionLockCurrencyTimers : public ZBAction {
    ZB_TYPE(ZBActionLockCurrencyTimers, ZBAction)
public:
    bool lockState = false;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

// Rewrites a level's saved record; a level the player has no record of is left alone.
class ZBActionOverrideLevelProgress : public ZBAction {
    ZB_TYPE(ZBActionOverrideLevelProgress, ZBAction)
public:
    bool useIndex = true;  // the active list's entry, else levelData
    int32_t levelIndex = 0;
    engine::Ref<ScriptableLevelData> levelData;
    bool overrideUnlocked = false;
    bool unlocked = false;
    bool overrideCompleted = false;
    bool completed = false;
    bool overrideStars = false;
    int32_t stars = 0;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

// The free chest's record is a data asset: the new purchase stays for the rest of the run.
class ZBActionOverrideShopFreeChest : public ZBAction {
    ZB_TYPE(ZBActionOverrideShopFreeChest, ZBAction)
public:
    int32_t chestIdxToOverride = 0;
    engine::Ref<ZBStorePurchaseDefinition> chestForOverride;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

class ZBActionShopForceTimerFinishedForChest : public ZBAction {
    ZB_TYPE(ZBActionShopForceTimerFinishedForChest, ZBAction)
public:
    int32_t chestIdx = 0;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};

// Carried by the sequence data but has no behaviour yet.
class ZBActionFillStoreCurrency : public ZBAction {
    ZB_TYPE(ZBActionFillStoreCurrency, ZBAction)
public:
    engine::Ref<ZBCurrencyDefinition> currencyToFillOnStore;
    AttributeOperation operation = AttributeOperation::Sum;
    int32_t currencyAmountToFill = 0;

    void Fields(engine::FieldVisitor& v) override;
    std::unique_ptr<ZBStepRoutine> DoAction() override;
};
