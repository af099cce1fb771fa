#include "world_map/UIStormCloudsMinigame.h"

#include <algorithm>
#include <utility>

#include "core/ZBTime.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/ui/UiSet.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIStore.h"
#include "menus/ZBUiPanel.h"
#include "profile/ZBPlayerInventory.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "profile/economy/ZBStorePurchaseDefinition.h"

ZB_REGISTER_COMPONENT(UICloudButton);
ZB_REGISTER_COMPONENT(UIStormCloudsMinigame);

namespace {

using engine::ui::SetText;

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

std::string RewardName(const ZBStormCloudReward* reward, int32_t amount) {
    const engine::DataAsset* item = reward ? reward->stormCloudReward.Get() : nullptr;
    if (!item) return {};
    if (const auto* chest = dynamic_cast<const ZBStorePurchaseDefinition*>(item)) return chest->purchaseName;
    const engine::loc::LocalizedString* name = ZBPlayerInventory::GetLocalizedName(item, amount > 1);
    return name ? name->GetLocalizedString() : item->name;
}

std::string RewardSprite(const ZBStormCloudReward* reward) {
    const engine::DataAsset* item = reward ? reward->stormCloudReward.Get() : nullptr;
    if (!item) return {};
    // A chest drawn without a picture of its own shows the chest icon.
    if (const auto* chest = dynamic_cast<const ZBStorePurchaseDefinition*>(item))
        return chest->image.empty() ? std::string("Models/IconChest.png") : chest->image;
    return ZBPlayerInventory::GetItemSprite(item);
}

// The store's one chest grant, without its opening show: the window presents the reward itself.
void GrantChest(const ZBStorePurchaseDefinition& chest) {
    ZBUIStore::GiveChest(const_cast<ZBStorePurchaseDefinition*>(&chest), ZBChest3DModel::Horns, false, nullptr,
                         false, true);
}

}  // namespace

void UICloudButton::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, cloudBtn);
    ZB_FIELD(v, cloudRewardImg);
    ZB_FIELD(v, txtQty);
    ZB_FIELD(v, cloudLook);
}

void UICloudButton::Repaint(const ScriptableStormCloudsMinigame& minigame) {
    const bool revealed = rewardOption.claimed;
    const ZBStormCloudReward* reward = minigame.RewardOf(rewardOption);
    if (ZBUIButton* button = cloudBtn.Get()) button->SetButtonInteractable(!revealed);
    SetActive(cloudLook, !revealed);
    if (engine::ui::Image* image = cloudRewardImg.Get()) {
        image->gameObject()->SetActive(revealed);
        if (revealed) image->spriteName = RewardSprite(reward);
    }
    if (engine::ui::Text* qty = txtQty.Get()) {
        // The drawn amount is not saved: a cloud revealed before a restart shows its reward only.
        const bool known = revealed && reward && reward->lastCalculatedAmount > 0;
        qty->gameObject()->SetActive(known);
        qty->SetText(known ? std::to_string(reward->lastCalculatedAmount) : "");
    }
}

void UIStormCloudsMinigame::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, zbUiPanel);
    ZB_FIELD(v, uiCloudButtons);
    ZB_FIELD(v, txtTitle);
    ZB_FIELD(v, txtHelp);
    ZB_FIELD(v, txtPlayerThunders);
    ZB_FIELD(v, gemsWarningContainer);
    ZB_FIELD(v, txtGemsWarning);
    ZB_FIELD(v, txtGemsWarningPrice);
    ZB_FIELD(v, txtRefreshTime);
    ZB_FIELD(v, gemsWarningBtn);
    ZB_FIELD(v, rewardPopup);
    ZB_FIELD(v, txtPopupReward);
    ZB_FIELD(v, popupRewardImg);
    ZB_FIELD(v, continueBtn);
    ZB_FIELD(v, closeBtn);
    ZB_FIELD(v, titleLocalized);
    ZB_FIELD(v, helpLocalized);
    ZB_FIELD(v, continueLocalized);
    ZB_FIELD(v, boltsLocalized);
    ZB_FIELD(v, getMoreBoltsLocalized);
    ZB_FIELD(v, refreshCloudsLocalized);
    ZB_FIELD(v, refreshInLocalized);
    ZB_FIELD(v, discountThunderTxtColor);
}

UIStormCloudsMinigame* UIStormCloudsMinigame::Create(engine::Transform* parent) {
    const engine::GameObject* source = engine::Resources::LoadTemplate(kTemplateName);
    const UIStormCloudsMinigame* model = source ? source->GetComponent<UIStormCloudsMinigame>() : nullptr;
    if (!model) {
        engine::Log::Error("UIStormCloudsMinigame: the resource \"" + std::string(kTemplateName) +
                           "\" has no UIStormCloudsMinigame");
        return nullptr;
    }
    UIStormCloudsMinigame* made = engine::Instantiate(*model, parent);
    if (!made) return nullptr;
    for (const auto& cloud : made->uiCloudButtons)
        if (UICloudButton* c = cloud.Get())
            if (ZBUIButton* b = c->cloudBtn.Get()) b->Init();
    for (const engine::Ref<ZBUIButton>& b : {made->gemsWarningBtn, made->continueBtn, made->closeBtn})
        if (ZBUIButton* button = b.Get()) button->Init();
    // Closed until a bridge opens it: an inactive window takes no taps.
    made->gameObject()->SetActive(true);
    if (ZBUiPanel* panel = made->zbUiPanel.Get()) panel->ClosePanel(true);
    made->gameObject()->SetActive(false);
    return made;
}

bool UIStormCloudsMinigame::IsOpen() const {
    const ZBUiPanel* panel = zbUiPanel.Get();
    return gameObject()->activeSelf() && (!panel || panel->isOpenAndVisible);
}

StormCloudRewardsOptions* UIStormCloudsMinigame::Board() {
    ScriptableStormCloudsMinigame* minigame = scriptableStormCloudsMinigame.Get();
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!minigame || !profile || bridgeId.empty()) return nullptr;
    return &minigame->GetPlayerProgressDataByBonusMap(*profile, bridgeId, ZBTime::NowMillis());
}

void UIStormCloudsMinigame::RunUIMinigame(const ScriptableBonus3DMapData& bridge) {
    if (!scriptableStormCloudsMinigame) scriptableStormCloudsMinigame = ScriptableStormCloudsMinigame::Get();
    bridgeId = bridge.bonusInMapId;
    canContinue = false;
    SetActive(rewardPopup, false);
    gameObject()->SetActive(true);
    if (ZBUiPanel* panel = zbUiPanel.Get()) panel->OpenPanel(true);
    RepaintWindow();
}

void UIStormCloudsMinigame::RepaintWindow() {
    ScriptableStormCloudsMinigame* minigame = scriptableStormCloudsMinigame.Get();
    StormCloudRewardsOptions* board = Board();
    if (!minigame || !board) return;
    const int64_t now = ZBTime::NowMillis();
    minigame->VerifyPlayerPoolOfRewards(*board, now);
    SetText(txtTitle, titleLocalized.GetLocalizedString());
    SetText(txtHelp, helpLocalized.GetLocalizedString());
    if (ZBUIButton* b = continueBtn.Get()) b->SetBtnText(continueLocalized.GetLocalizedString());
    SetText(txtPlayerThunders, boltsLocalized.GetLocalizedString(board->playerRemainingThunders));
    for (size_t i = 0; i < uiCloudButtons.size(); ++i) {
        UICloudButton* cloud = uiCloudButtons[i].Get();
        if (!cloud) continue;
        cloud->rewardOption = i < board->rewardOptions.size() ? board->rewardOptions[i] : RewardOption{};
        cloud->Repaint(*minigame);
    }
    // The offer: more bolts while clouds are hidden, a new board once all are revealed.
    const bool all = ScriptableStormCloudsMinigame::RevealedAllClouds(*board);
    const bool offer = all || board->playerRemainingThunders <= 0;
    SetActive(gemsWarningContainer, offer);
    if (!offer) return;
    const int32_t price = minigame->GemOfferPrice(*board);
    SetText(txtGemsWarning, all ? refreshCloudsLocalized.GetLocalizedString() : getMoreBoltsLocalized.GetLocalizedString());
    SetText(txtGemsWarningPrice, "x" + std::to_string(price));
    if (engine::ui::Text* t = txtGemsWarningPrice.Get()) {
        const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
        const bool canPay = profile && profile->inventory.GetCurrencyAmount(CurrencyTypes::Gems) >= price;
        t->color = canPay ? engine::Color::white : discountThunderTxtColor;
    }
    SetText(txtRefreshTime, refreshInLocalized.GetLocalizedString(
                                ZBTime::GetTimeSpanAsString(static_cast<double>(std::max<int64_t>(0, ScriptableStormCloudsMinigame::TimeLeftMillis(*board, now))) / 1000.0)));
}

void UIStormCloudsMinigame::Tick(float deltaTime) {
    if (!IsOpen()) return;
    ScriptableStormCloudsMinigame* minigame = scriptableStormCloudsMinigame.Get();
    StormCloudRewardsOptions* board = Board();
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!minigame || !board || !profile) return;
    if (ScriptableStormCloudsMinigame::CountdownExpired(*board, ZBTime::NowMillis())) {
        engine::Log::Info("Refreshing player pool rewards from minigame window");
        minigame->RefreshPoolRewards(*board, ZBTime::NowMillis());
        profile->Save();
        RepaintWindow();
    }
    const engine::GameObject* popup = rewardPopup.Get();
    if (popup && popup->activeSelf()) {
        popupTime += deltaTime;
        if (!canContinue && popupTime >= minigame->delayPopUpToContinue) {
            canContinue = true;
            if (ZBUIButton* b = continueBtn.Get()) b->gameObject()->SetActive(true);
        }
        if (ZBUIButton* b = continueBtn.Get(); b && b->CheckIfClicked() && canContinue) OnPressContinue();
        // One reveal at a time: the clouds wait for the popup.
        for (const auto& cloud : uiCloudButtons)
            if (UICloudButton* c = cloud.Get())
                if (ZBUIButton* b = c->cloudBtn.Get()) b->CheckIfClicked();
        return;
    }
    for (size_t i = 0; i < uiCloudButtons.size(); ++i)
        if (UICloudButton* c = uiCloudButtons[i].Get())
            if (ZBUIButton* b = c->cloudBtn.Get(); b && b->CheckIfClicked()) {
                OnSelectCloud(static_cast<int>(i));
                return;
            }
    if (ZBUIButton* b = gemsWarningBtn.Get(); b && b->CheckIfClicked()) OnPressGemsWarningBtn();
    if (ZBUIButton* b = closeBtn.Get(); b && b->CheckIfClicked()) CloseMinigame();
}

void UIStormCloudsMinigame::OnSelectCloud(int position) {
    ScriptableStormCloudsMinigame* minigame = scriptableStormCloudsMinigame.Get();
    StormCloudRewardsOptions* board = Board();
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!minigame || !board || !profile) return;
    if (position < 0 || static_cast<size_t>(position) >= board->rewardOptions.size()) return;
    // A forced reward moves under the tapped cloud, in the window and in the saved board.
    if (overrideForNextReward >= 0 && overrideForNextReward != position &&
        static_cast<size_t>(overrideForNextReward) < board->rewardOptions.size() &&
        !board->rewardOptions[static_cast<size_t>(position)].claimed) {
        std::swap(board->rewardOptions[static_cast<size_t>(position)],
                  board->rewardOptions[static_cast<size_t>(overrideForNextReward)]);
        overrideForNextReward = -1;
    }
    const ScriptableStormCloudsMinigame::Reveal reveal = minigame->RevealCloud(*profile, *board, position, GrantChest);
    if (!reveal) return;
    ++reveals;
    RepaintWindow();
    ShowPopup(reveal);
}

void UIStormCloudsMinigame::ShowPopup(const ScriptableStormCloudsMinigame::Reveal& reveal) {
    ScriptableStormCloudsMinigame* minigame = scriptableStormCloudsMinigame.Get();
    const ZBStormCloudReward* reward =
        minigame && reveal.rewardIndex >= 0 && static_cast<size_t>(reveal.rewardIndex) < minigame->minigameRewards.size()
            ? &minigame->minigameRewards[static_cast<size_t>(reveal.rewardIndex)]
            : nullptr;
    SetText(txtPopupReward, std::to_string(reveal.amount) + " " + RewardName(reward, reveal.amount));
    if (engine::ui::Image* image = popupRewardImg.Get()) image->spriteName = RewardSprite(reward);
    canContinue = false;
    popupTime = 0.0f;
    if (ZBUIButton* b = continueBtn.Get()) b->gameObject()->SetActive(false);
    SetActive(rewardPopup, true);
}

void UIStormCloudsMinigame::OnPressContinue() {
    canContinue = true;
    SetActive(rewardPopup, false);
}

void UIStormCloudsMinigame::OnPressGemsWarningBtn() {
    ScriptableStormCloudsMinigame* minigame = scriptableStormCloudsMinigame.Get();
    StormCloudRewardsOptions* board = Board();
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!minigame || !board || !profile) return;
    if (minigame->BuyWithGems(*profile, *board) != ScriptableStormCloudsMinigame::Refusal::None) return;
    RepaintWindow();
}

void UIStormCloudsMinigame::CloseMinigame() {
    SetActive(rewardPopup, false);
    if (ZBUiPanel* panel = zbUiPanel.Get()) panel->ClosePanel(true);
    gameObject()->SetActive(false);
}

void UIStormCloudsMinigame::ForceRewardOnNextClick(engine::DataAsset* reward) {
    const std::string id = reward ? ZBPlayerInventory::GetItemId(reward) : std::string("None");
    ScriptableStormCloudsMinigame* minigame = scriptableStormCloudsMinigame.Get();
    StormCloudRewardsOptions* board = Board();
    if (minigame && board && reward)
        for (size_t i = 0; i < board->rewardOptions.size(); ++i) {
            const ZBStormCloudReward* r = minigame->RewardOf(board->rewardOptions[i]);
            if (r && r->stormCloudReward && ZBPlayerInventory::GetItemId(r->stormCloudReward.Get()) == id) {
                overrideForNextReward = static_cast<int>(i);
                engine::Log::Info("Setted override reward, idx: " + std::to_string(i));
                return;
            }
        }
    engine::Log::Warning("Trying to force a reward that is not available for this minigame: " + id);
}
