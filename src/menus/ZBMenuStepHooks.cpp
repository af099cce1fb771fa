// The main menu's side of the scripted steps that reach its screens (src/events cannot
// include them).

#include "engine/ui/Text.h"
#include "events/ZBActionsProfile.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIChestOpener.h"
#include "menus/ZBUIStore.h"
#include "menus/ZBUIStoreItem.h"
#include "menus/ZBUiMenuController.h"
#include "profile/economy/ZBStoreData.h"

namespace {

// Null when there is no menu controller instance or its shop screen is not set. The store hooks
// pass that on as false or null, so a step running outside the main menu gets an answer it can
// test.
ZBUIStore* MenuStore() {
    const ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    return menu ? menu->shopMenu.Get() : nullptr;
}

// The bounds cover both ends: with three timed items, 0 to 2 pass while -1 and 3 give null. A slot
// in range can still hold an empty reference, so callers test the result as well.
ZBUIStoreItem* TimedItem(int32_t index) {
    ZBUIStore* store = MenuStore();
    if (!store || index < 0 || static_cast<size_t>(index) >= store->timedItems.size()) return nullptr;
    return store->timedItems[static_cast<size_t>(index)].Get();
}

// Initialising this constant is what installs the hooks, so nothing has to call this file and
// nothing reads the value. The lambdas look the menu up on each call instead of keeping a pointer,
// since its screens need not exist at that point.
[[maybe_unused]] const bool kInstalled = ZBMenuStepHooks::Install({
    .giveChest =
        [](ZBStorePurchaseDefinition* chest, ZBChest3DModel model, bool showOpenButton) {
            ZBUIStore::GiveChest(chest, model, showOpenButton, nullptr, true, true);
        },
    .isShowingChest =
        [] {
            const ZBUIChestOpener* opener = ZBUIChestOpener::GetInstance(true);
            return opener && opener->isShowingChest;
        },
    .overrideFreeChest =
        [](int32_t index, ZBStorePurchaseDefinition* chest) {
            ZBUIStoreItem* item = TimedItem(index);
            ZBUIStoreTimedChest* record = item ? item->timedData.Get() : nullptr;
            if (!record) return false;
            // The chest goes into the timed record the item refers to, not into the item itself.
            record->chest = chest;
            return true;
        },
    .setFreeChestReady =
        [](int32_t index) {
            ZBUIStoreItem* item = TimedItem(index);
            if (!item) return false;
            item->SetReadyToClaim();
            return true;
        },
    .refreshWorld =
        [] {
            const ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
            if (ZB3DWorldMenuController* world = menu ? menu->world3DController.Get() : nullptr) world->Init();
        },
    .setStoreTimedObjectsVisible =
        [](bool visible) {
            ZBUIStore* store = MenuStore();
            if (!store) return false;
            store->SetVisibilityTimedObjects(visible);
            return true;
        },
    .storeTimedItemJustClaimed =
        [](int32_t index) {
            const ZBUIStoreItem* item = TimedItem(index);
            return item && item->justGotClaimed;
        },
    .storeTimedItem = [](int32_t index) -> engine::Transform* {
        ZBUIStoreItem* item = TimedItem(index);
        if (!item) return nullptr;
        // Only the card's Open button takes a tap: a hand on the card's middle would miss it.
        ZBUIButton* open = item->button.Get();
        // An item without a button falls back to its own transform, so null means only that no
        // such item was found.
        return open ? open->transform() : item->transform();
    },
});

}  // namespace
