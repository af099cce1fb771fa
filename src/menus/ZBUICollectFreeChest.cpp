/*
 * Drives the free-gift widget: each tick reads the shared store and draws either the ready state
 * or the countdown. Ticks do nothing until ActiveUI(true) has set the active flag, and a click on
 * the claim button reaches the store's ClaimGift only while canClaim is set.
 */
#include "menus/ZBUICollectFreeChest.h"

#include <cmath>

#include "engine/serialize/Register.h"

#include "core/ZBTime.h"

ZB_REGISTER_COMPONENT(ZBUICollectFreeChest);

void ZBUICollectFreeChest::Init() {
    if (ZBUIButton* claim = btnClaimReward.Get()) claim->Init();
}

// Tick tests this flag, not the object's own active state, so activating the object directly does
// not start the widget.
void ZBUICollectFreeChest::ActiveUI(bool active) {
    gameObject()->SetActive(active);
    _isActive = active;
}

void ZBUICollectFreeChest::Tick(float /*deltaTime*/) {
    ZBFreeGiftsStore* store = freeGiftStore.Get();
    if (!_isActive || !store) return;
    ZBUIButton* claim = btnClaimReward.Get();
    if (store->canClaim) {
        // The branch was picked before the claim, so this tick still draws the ready look; the
        // next one reads canClaim afresh.
        if (claim && claim->CheckIfClicked()) ClaimeReward();
        if (engine::GameObject* mark = markActive.Get()) mark->SetActive(true);
        if (engine::ui::Text* timer = timerText.Get()) timer->text.clear();
        if (ZBUIButton* skip = btnSkipTime.Get()) skip->gameObject()->SetActive(false);
        if (engine::ui::Image* fill = sliderRefrence.Get()) fill->fillAmount = 1.0f;
    } else {
        if (ZBUIButton* skip = btnSkipTime.Get()) skip->gameObject()->SetActive(true);
        // A press made while nothing could be claimed must not claim the next gift.
        if (claim) claim->CheckIfClicked();
        if (engine::GameObject* mark = markActive.Get()) mark->SetActive(false);
        if (engine::ui::Image* fill = sliderRefrence.Get()) fill->fillAmount = store->percentProgress;
        ZBTime::SetTextTimeRemaining(timerText.Get(), static_cast<int32_t>(store->secondsLeft));
    }
}

void ZBUICollectFreeChest::ClaimeReward() {
    if (ZBFreeGiftsStore* store = freeGiftStore.Get()) store->ClaimGift();
}
