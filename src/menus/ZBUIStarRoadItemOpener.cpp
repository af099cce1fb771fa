#include "menus/ZBUIStarRoadItemOpener.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/ZBDebug.h"
#include "core/ZBUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "menus/ZBMenuPuppet.h"
#include "menus/ZBUIFx.h"
#include "menus/ZBUIPawnStage.h"
#include "pawns/ZBPawnTemplatesData.h"
#include "presentation/animation/ZBAnimPlayerController.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "profile/ZBBoon.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBPlayerInventory.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBSpells.h"
#include "profile/ZBUpgradeData.h"

ZB_REGISTER_COMPONENT(ZBUIStarRoadItemOpener);

namespace {

engine::Ref<ZBUIStarRoadItemOpener> instance;

const ZBDebug& OpenerLog() {
    static const ZBDebug channel = ZBDebug::New("ZBUIStarRoadItemOpener");
    return channel;
}

// What the player holds of the item now, after the grant.
int RewardHeld(const engine::DataAsset* asset) {
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!profile || !asset) return 0;
    if (const auto* currency = dynamic_cast<const ZBCurrencyDefinition*>(asset))
        return profile->inventory.GetCurrencyAmount(currency->currencyType);
    if (const auto* boon = dynamic_cast<const ZBBoon*>(asset)) return profile->inventory.GetBoons(boon->type);
    if (const auto* card = dynamic_cast<const ZBUpgradeData*>(asset)) return profile->GetShardAmount(card);
    return 0;
}

std::string RewardName(const engine::DataAsset* asset) {
    if (const auto* currency = dynamic_cast<const ZBCurrencyDefinition*>(asset)) {
        if (!currency->pluralLocalizedName.IsEmpty()) return currency->pluralLocalizedName.GetLocalizedString();
        return currency->itemId;
    }
    if (const auto* card = dynamic_cast<const ZBUpgradeData*>(asset)) return card->upgradeName;
    return asset ? asset->resourceName() : std::string();
}

std::string RewardSprite(const engine::DataAsset* asset) {
    if (const auto* currency = dynamic_cast<const ZBCurrencyDefinition*>(asset)) return currency->iconLarge;
    if (const auto* boon = dynamic_cast<const ZBBoon*>(asset)) return boon->imageBoon;
    return {};
}

}  // namespace

void ZBUIStarRoadItemOpener::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, itemsContainer);
    ZB_FIELD(v, itemNameAndRewardAmount);
    ZB_FIELD(v, itemAmountCurrency);
    ZB_FIELD(v, itemRewardAmount);
    ZB_FIELD(v, itemImage);
    ZB_FIELD(v, itemNewLabel);
    ZB_FIELD(v, tapHint);
    ZB_FIELD(v, rewardFx);
    ZB_FIELD(v, endFx);
    ZB_FIELD(v, timeToStartShowingUpAmmount);
    ZB_FIELD(v, appearSeconds);
    ZB_FIELD(v, pawnTemplatesData);
    ZB_FIELD(v, newUpgradeContainer);
    ZB_FIELD(v, pawnStage);
    ZB_FIELD(v, newUpgradeName);
    ZB_FIELD(v, newUpgradeDescription);
}

ZBUIStarRoadItemOpener* ZBUIStarRoadItemOpener::Get() {
    ZBUIStarRoadItemOpener* opener = ZBUtils::GetInstance(instance, ASSET_PATH);
    if (opener && opener->itemsContainer && !opener->showing()) opener->itemsContainer->SetActive(false);
    return opener;
}

ZBUIStarRoadItemOpener* ZBUIStarRoadItemOpener::GetInstance(bool create) {
    if (create && !instance) Get();
    return instance.Get();
}

bool ZBUIStarRoadItemOpener::CheckForTap() { return engine::Input::GetMouseButtonUp(0); }

void ZBUIStarRoadItemOpener::PlayItemAnimation(const ZBStarRoadPrizeReward& reward, bool /*showButton*/,
                                               std::function<void()> endAction) {
    OpenerLog().Log("Playing Item animation");
    queue_.push_back({reward, std::move(endAction)});
    if (!showing()) routine_ = StartRoutine(Reveal());
}

void ZBUIStarRoadItemOpener::SetupForReward(const ZBStarRoadPrizeReward& reward) {
    const engine::DataAsset* asset = reward.itemToGive.Get();
    rewardAmount = reward.amount;
    nextAmount = RewardHeld(asset);
    prevAmount = std::max(0, nextAmount - reward.amount);
    if (engine::ui::Text* t = itemNameAndRewardAmount.Get())
        t->SetText(RewardName(asset) + " x" + std::to_string(reward.amount));
    if (engine::ui::Image* image = itemImage.Get()) {
        const std::string sprite = RewardSprite(asset);
        if (!sprite.empty()) image->spriteName = sprite;
        image->gameObject()->SetActive(!sprite.empty());
    }
    const auto* card = dynamic_cast<const ZBUpgradeData*>(asset);
    if (engine::GameObject* label = itemNewLabel.Get()) label->SetActive(card && prevAmount == 0);
}

void ZBUIStarRoadItemOpener::ShowCounters() {
    if (engine::ui::Text* t = itemAmountCurrency.Get()) t->SetText(std::to_string(nextAmount));
    const float shown = std::nearbyint(static_cast<float>(rewardAmount) * std::min(animRewardProgress, 1.0f));
    if (engine::ui::Text* t = itemRewardAmount.Get()) t->SetText("+" + std::to_string(static_cast<int>(shown)));
}

engine::Routine ZBUIStarRoadItemOpener::Reveal() {
    while (!queue_.empty()) {
        Pending next = std::move(queue_.front());
        queue_.erase(queue_.begin());
        isOnExitSecuence = false;
        animRewardProgress = 0.0f;
        currentTimeToStartShowingUpAmmount = 0.0f;
        SetupForReward(next.reward);
        ZBUIFx::Play(rewardFx.Get());
        const auto* card = dynamic_cast<const ZBUpgradeData*>(next.reward.itemToGive.Get());
        if (card && prevAmount == 0 && StartPawnReveal(next.reward)) {
            for (float t = 0.0f; t < appearSeconds; t += engine::Time::UnscaledDeltaTime())
                co_await engine::NextFrame{};
            do {
                co_await engine::NextFrame{};
            } while (!CheckForTap());
            isOnExitSecuence = true;
            ZBUIFx::Play(endFx.Get());
            EndPawnReveal();
            if (next.endAction) next.endAction();
            isOnExitSecuence = false;
            continue;
        }
        if (engine::GameObject* c = itemsContainer.Get()) c->SetActive(true);
        counting_ = true;
        ShowCounters();
        // The tap that claimed is not the one that dismisses.
        for (float t = 0.0f; t < appearSeconds; t += engine::Time::UnscaledDeltaTime()) co_await engine::NextFrame{};
        while (animRewardProgress < 1.0f) {
            co_await engine::NextFrame{};
            if (CheckForTap()) animRewardProgress = 1.0f;
        }
        ShowCounters();
        do {
            co_await engine::NextFrame{};
        } while (!CheckForTap());
        counting_ = false;
        isOnExitSecuence = true;
        ZBUIFx::Play(endFx.Get());
        if (engine::GameObject* c = itemsContainer.Get()) c->SetActive(false);
        if (next.endAction) next.endAction();
        isOnExitSecuence = false;
    }
}

ZBPawnReveal ZBUIStarRoadItemOpener::PawnReveal() const {
    return {pawnStage.Get(), pawnTemplatesData.Get(), newUpgradeContainer.Get(), newUpgradeName.Get(),
            newUpgradeDescription.Get()};
}

bool ZBUIStarRoadItemOpener::StartPawnReveal(const ZBStarRoadPrizeReward& reward) {
    pawnPuppet = PawnReveal().Start(reward.itemToGive.Get());
    return pawnPuppet.Get() != nullptr;
}

void ZBUIStarRoadItemOpener::EndPawnReveal() {
    PawnReveal().End(pawnPuppet.Get());
    pawnPuppet = nullptr;
}

void ZBUIStarRoadItemOpener::OnDestroy() {
    if (ZBPawnPuppet* puppet = pawnPuppet.Get()) engine::Destroy(puppet->gameObject());
}

void ZBUIStarRoadItemOpener::Update() {
    if (!counting_) return;
    const float dt = engine::Time::UnscaledDeltaTime();
    if (currentTimeToStartShowingUpAmmount <= timeToStartShowingUpAmmount)
        currentTimeToStartShowingUpAmmount += dt;
    else
        animRewardProgress = std::min(1.0f, animRewardProgress + dt);
    ShowCounters();
}
