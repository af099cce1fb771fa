#include "menus/ZBUIStore.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/ZBDebug.h"
#include "core/ZBTime.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSet.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIChestOpener.h"
#include "menus/ZBUIInfoPanels.h"
#include "menus/ZBUIStoreItem.h"
#include "menus/ZBUiMenuController.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBPlayerInventory.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBSpellLevelUp.h"
#include "profile/catalogue/ZBActiveIslandsScriptable.h"
#include "profile/economy/ZBStorePurchases.h"
#include "services/GameNotificationsManager.h"

ZB_REGISTER_COMPONENT(ZBUIStoreHeader);
ZB_REGISTER_COMPONENT(ZBUIStore);

engine::Ref<ZBUIStore> ZBUIStore::instance;
engine::Ref<ZBUIChestOpener> ZBUIStore::chestOpener;

namespace {

using engine::ui::SetText;

ZBDebug& Log() {
    static ZBDebug log = ZBDebug::New("ZBUIStore");
    return log;
}

constexpr int kPacksPerRow = 3;

bool Clicked(const engine::Ref<ZBUIButton>& button) {
    ZBUIButton* b = button.Get();
    return b && b->CheckIfClicked();
}
void Show(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}
bool Shown(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* o = object.Get();
    return o && o->activeSelf();
}
std::string CurrencyIcon(CurrencyTypes type) {
    const ZBCurrencyDefinition* currency = type == CurrencyTypes::NONE ? nullptr : ZBCurrencyDefinition::FromCurrencyType(type);
    return currency ? currency->icon : std::string();
}

// Chest tables are rolled on a stream of their own: what a chest holds does not replay a level.
engine::RandomStream& ChestRandom() {
    static engine::RandomStream stream(0xC4E57);
    return stream;
}

}  // namespace

void ZBUIStore::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, biomeBundle);
    ZB_FIELD(v, biomeTxtTitle);
    ZB_FIELD(v, biomeTxtTime);
    ZB_FIELD(v, biomeTxtCost);
    ZB_FIELD(v, biomeChestReward);
    ZB_FIELD(v, biomeButton);
    ZB_FIELD(v, headerTemplate);
    ZB_FIELD(v, horizontalContainerTemplate);
    ZB_FIELD(v, timedContainerTemplate);
    ZB_FIELD(v, storePackItemTemplate);
    ZB_FIELD(v, timedStoreItemTemplate);
    ZB_FIELD(v, itemsContainer);
    ZB_FIELD(v, scrollRect);
    ZB_FIELD(v, sectionSpacing);
    ZB_FIELD(v, packSpacing);
    ZB_FIELD(v, viewHeight);
    ZB_FIELD(v, popUp);
    ZB_FIELD(v, popUpTitle);
    ZB_FIELD(v, popUpMessage);
    ZB_FIELD(v, popUpCloseButton);
    ZB_FIELD(v, popUpActionButton);
    ZB_FIELD(v, popUpActionValue);
    ZB_FIELD(v, popUpImage);
    ZB_FIELD(v, popUpActionIcon);
    ZB_FIELD(v, timeTitle);
    ZB_FIELD(v, timeMessage);
    ZB_FIELD(v, confirmBuyMessage);
    ZB_FIELD(v, biomePopUp);
    ZB_FIELD(v, biomePopUpActionButton);
    ZB_FIELD(v, biomePopUpCloseButton);
    ZB_FIELD(v, popupBiomeTxtTitle);
    ZB_FIELD(v, popupBiomeContents);
    ZB_FIELD(v, popupBiomeAmount);
    ZB_FIELD(v, popupBiomeTime);
    ZB_FIELD(v, objectsToHide);
}

void ZBUIStore::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void ZBUIStore::Init(ZBAppContext& app) {
    if (init) return;
    init = true;
    if (!instance) instance = this;
    data = ZBStoreData::Get();
    ZBStoreData* store = data.Get();
    if (!store) return;  // Get has logged the missing resource
    for (const engine::Ref<ZBUIButton>& b : {popUpCloseButton, popUpActionButton, biomeButton, biomePopUpActionButton,
                                             biomePopUpCloseButton})
        if (ZBUIButton* button = b.Get()) button->Init();
    float y = 0.0f;
    for (const ZBStoreData::SectionOrder& entry : store->order) {
        switch (entry.section) {
            case ZBStoreData::Section::CoinPacks:
                y = InitPacks(store->coinPacks, store->coinPacksName, entry.headerColor, coinPacks, y);
                break;
            case ZBStoreData::Section::TimedChests:
                y = InitTimedChests(entry.headerColor, y, app);
                break;
            case ZBStoreData::Section::GemPacks:
                gemsSectionY = -y;
                y = InitPacks(store->gemPacks, store->gemPacksName, entry.headerColor, gemPacks, y);
                break;
        }
    }
    contentHeight_ = -y;
    if (engine::ui::RectTransform* content = itemsContainer.Get()) {
        content->sizeDelta.y = contentHeight_;
        contentTop_ = content->anchoredPosition.y;
    }
    HidePopup();
    HideBiomePopup();
}

float ZBUIStore::AddHeader(const engine::loc::LocalizedString& title, const engine::Color& color, float y,
                           ZBUIStoreHeader** made) {
    const ZBUIStoreHeader* original = headerTemplate.Get();
    engine::ui::RectTransform* content = itemsContainer.Get();
    if (!original || !content) return y;
    ZBUIStoreHeader* header = engine::Instantiate(*original, content->transform());
    if (!header) return y;
    if (made) *made = header;
    if (engine::ui::Text* t = header->txtTitle.Get()) {
        t->color = color;
        t->SetText(title.GetLocalizedString());
    }
    engine::ui::RectTransform* rect = header->GetComponent<engine::ui::RectTransform>();
    if (!rect) return y;
    rect->anchoredPosition.y = y;
    return y - rect->sizeDelta.y;
}

float ZBUIStore::InitPacks(const std::vector<engine::Ref<ZBUIStoreCurrencyPack>>& packs,
                           const engine::loc::LocalizedString& name, const engine::Color& color,
                           std::vector<engine::Ref<ZBUIStoreItem>>& items, float y) {
    y = AddHeader(name, color, y, nullptr);
    items.clear();
    const engine::ui::RectTransform* rowTemplate = horizontalContainerTemplate.Get();
    const ZBUIStoreItem* itemTemplate = storePackItemTemplate.Get();
    engine::ui::RectTransform* content = itemsContainer.Get();
    if (!rowTemplate || !itemTemplate || !content) return y;
    engine::ui::RectTransform* row = nullptr;
    for (size_t i = 0; i < packs.size(); ++i) {
        ZBUIStoreCurrencyPack* pack = packs[i].Get();
        if (!pack) continue;
        if (i % kPacksPerRow == 0) {
            if (row) y -= row->sizeDelta.y + sectionSpacing;
            row = engine::Instantiate(*rowTemplate, content->transform());
            if (!row) return y;
            row->anchoredPosition.y = y;
        }
        ZBUIStoreItem* item = engine::Instantiate(*itemTemplate, row->transform());
        if (!item) continue;
        if (engine::ui::RectTransform* rect = item->GetComponent<engine::ui::RectTransform>()) {
            const float width = rect->sizeDelta.x + packSpacing;
            const float column = static_cast<float>(i % kPacksPerRow) - static_cast<float>(kPacksPerRow - 1) * 0.5f;
            rect->anchoredPosition.x = column * width;
        }
        item->Init(*pack);
        items.emplace_back(item);
    }
    if (row) y -= row->sizeDelta.y + sectionSpacing;
    return y;
}

float ZBUIStore::InitTimedChests(const engine::Color& color, float y, ZBAppContext& app) {
    ZBStoreData* store = data.Get();
    ZBUIStoreHeader* header = nullptr;
    y = AddHeader(store->timedChestName, color, y, &header);
    timedHeader = header;
    timedItems.clear();
    const engine::ui::RectTransform* containerTemplate = timedContainerTemplate.Get();
    const ZBUIStoreItem* itemTemplate = timedStoreItemTemplate.Get();
    engine::ui::RectTransform* content = itemsContainer.Get();
    if (!containerTemplate || !itemTemplate || !content) return y;
    engine::ui::RectTransform* container = engine::Instantiate(*containerTemplate, content->transform());
    if (!container) return y;
    container->anchoredPosition.y = y;
    timedContainer = container->gameObject();
    const auto count = static_cast<float>(store->timedChests.size());
    for (size_t i = 0; i < store->timedChests.size(); ++i) {
        ZBUIStoreTimedChest* chest = store->timedChests[i].Get();
        ZBUIStoreItem* item = chest ? engine::Instantiate(*itemTemplate, container->transform()) : nullptr;
        if (!item) continue;
        if (engine::ui::RectTransform* rect = item->GetComponent<engine::ui::RectTransform>())
            rect->anchoredPosition.x = (static_cast<float>(i) - (count - 1.0f) * 0.5f) * (rect->sizeDelta.x + packSpacing);
        item->Init(*chest, GameNotificationsManager::Of(app));
        timedItems.emplace_back(item);
    }
    return y - container->sizeDelta.y - sectionSpacing;
}

void ZBUIStore::PanelShow() {
    for (const auto& object : objectsToHide) Show(object, false);
    CheckForBiomeBundle();
    DropClicks();
}

void ZBUIStore::PanelHide() {
    for (const auto& object : objectsToHide) Show(object, true);
    HidePopup();
    HideBiomePopup();
}

// A click kept from before the store showed buys nothing later.
void ZBUIStore::DropClicks() {
    for (const auto* items : {&coinPacks, &gemPacks, &timedItems})
        for (const auto& item : *items)
            if (ZBUIStoreItem* i = item.Get()) Clicked(i->button);
    for (const auto& b : {popUpCloseButton, popUpActionButton, biomeButton, biomePopUpActionButton, biomePopUpCloseButton})
        Clicked(b);
}

// Scrolls the gem section's header to the top, as far as the content reaches: a store that
// fits on the screen does not move.
void ZBUIStore::GoToGemsSection() { ScrollTo(gemsSectionY); }

// The view follows the screen's height: on a short screen the sections outgrow it.
float ZBUIStore::MaxScroll() const {
    const engine::ui::RectTransform* view = scrollRect.Get();
    return std::max(0.0f, contentHeight_ - (view ? view->rect().height : viewHeight));
}

void ZBUIStore::ScrollTo(float offset) {
    scroll_ = std::clamp(offset, 0.0f, MaxScroll());
    if (engine::ui::RectTransform* content = itemsContainer.Get()) content->anchoredPosition.y = contentTop_ + scroll_;
}

// A drag moves no button: the event system gives no click to a press that became a drag.
void ZBUIStore::OnBeginDrag(engine::ui::PointerEventData& /*e*/) {}
void ZBUIStore::OnEndDrag(engine::ui::PointerEventData& /*e*/) {}

void ZBUIStore::OnDrag(engine::ui::PointerEventData& e) {
    // A popup covers the sections: a drag on it leaves them where they are.
    if (e.button != engine::ui::PointerButton::Left || IsPopupShown() || IsBiomePopupShown()) return;
    const auto* canvas = GetComponentInParent<engine::ui::Canvas>();
    const float scale = canvas ? canvas->EffectiveScaleFactor() : 1.0f;
    // A finger moving up pulls the lower sections into view.
    if (scale > 0.0f) ScrollTo(scroll_ + e.delta.y / scale);
    e.Use();
}

bool ZBUIStore::HasNotifications() {
    for (const auto& item : timedItems)
        if (const ZBUIStoreItem* i = item.Get(); i && i->HasNotifications()) return true;
    CheckForBiomeBundle();
    return hasTimer;
}

void ZBUIStore::SetVisibilityTimedObjects(bool active) {
    if (ZBUIStoreHeader* header = timedHeader.Get()) header->gameObject()->SetActive(active);
    Show(timedContainer, active);
}

ZBUIStoreItem* ZBUIStore::GetFirstReadyToClaimChest() const {
    for (const auto& item : timedItems)
        if (ZBUIStoreItem* i = item.Get(); i && i->isReadyToClaim) return i;
    return nullptr;
}

ZBUIStoreItem* ZBUIStore::GetFirstTimerInProgressChest() const {
    for (const auto& item : timedItems)
        if (ZBUIStoreItem* i = item.Get(); i && i->hasTimerInProgress) return i;
    return nullptr;
}

bool ZBUIStore::IsPopupShown() const { return Shown(popUp); }
bool ZBUIStore::IsBiomePopupShown() const { return Shown(biomePopUp); }

void ZBUIStore::ShowPopup() {
    Show(popUp, true);
    Clicked(popUpActionButton);
    Clicked(popUpCloseButton);
}
void ZBUIStore::HidePopup() { Show(popUp, false); }
void ZBUIStore::ShowBiomePopup() {
    Show(biomePopUp, true);
    Clicked(biomePopUpActionButton);
    Clicked(biomePopUpCloseButton);
}
void ZBUIStore::HideBiomePopup() { Show(biomePopUp, false); }

void ZBUIStore::UpdateTimer() {
    // The clocks only: a second Tick a frame would age a claim's flag past the frame that
    // should see it.
    for (const auto& item : timedItems)
        if (ZBUIStoreItem* i = item.Get()) i->UpdateTimer();
    ZBStoreBiomeBundle* deal = bundle.Get();
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!deal || !profile || !hasTimer || timerCompletion >= 1.0f) return;
    const int64_t now = ZBTime::NowMillis();
    const int64_t duration = deal->getDuration();
    timerCompletion = duration > 0 ? static_cast<float>(now - profile->biomeSaleStart) / static_cast<float>(duration) : 1.0f;
    const int64_t remaining = profile->biomeSaleStart + duration - now;
    if (remaining <= 0) {
        HideBiomeBundle();
        return;
    }
    const auto seconds = static_cast<int32_t>(remaining / 1000);
    ZBTime::SetTextTimeRemaining(biomeTxtTime.Get(), seconds);
    ZBTime::SetTextTimeRemaining(popupBiomeTime.Get(), seconds);
}

void ZBUIStore::PanelTick(float deltaTime) {
    if (!init) return;
    UpdateTimer();
    if (IsPopupShown()) {
        PopUpTick();
        return;
    }
    if (IsBiomePopupShown()) {
        BiomePopUpTick();
        return;
    }
    for (size_t i = 0; i < timedItems.size(); ++i) {
        ZBUIStoreItem* item = timedItems[i].Get();
        if (!item) continue;
        item->Tick(deltaTime);
        if (!gameObject()->activeInHierarchy() || !Clicked(item->button)) continue;
        ZBUIStoreTimedChest* chest = item->timedData.Get();
        if (!chest) continue;
        if (!item->hasTimerInProgress && item->playerDataIndex != ZBStorePurchases::kNoSlot) {
            // The clock restarts in the same frame as the grant: no frame lies between them
            // for a quit to fall into.
            item->Claimed();
            GiveChest(chest->chest.Get(), ZBChest3DModel::Horns, false, nullptr, true, true);
            return;
        }
        if (!item->hasTimerInProgress) continue;
        sectionToBuy = ZBStoreData::Section::TimedChests;
        indexToBuy = static_cast<int>(i);
        gemsToSpend = ZBStorePurchases::GemsToFinish(item->RemainingMillis(), data ? data->gemValueInMinutes : 0.0f);
        SetText(popUpTitle, timeTitle.GetLocalizedString());
        SetText(popUpMessage, timeMessage.GetLocalizedString());
        if (engine::ui::Image* icon = popUpActionIcon.Get()) {
            icon->gameObject()->SetActive(true);
            icon->spriteName = CurrencyIcon(CurrencyTypes::Gems);
        }
        if (engine::ui::Image* image = popUpImage.Get()) image->spriteName = chest->image;
        SetText(popUpActionValue, std::to_string(gemsToSpend));
        ShowPopup();
        return;
    }
    if (!gameObject()->activeInHierarchy()) return;
    if (biomeButton && Shown(biomeBundle) && Clicked(biomeButton)) ShowBiomePopup();
    for (size_t i = 0; i < coinPacks.size(); ++i)
        if (ZBUIStoreItem* item = coinPacks[i].Get(); item && Clicked(item->button))
            return OfferPack(ZBStoreData::Section::CoinPacks, static_cast<int>(i));
    for (size_t i = 0; i < gemPacks.size(); ++i)
        if (ZBUIStoreItem* item = gemPacks[i].Get(); item && Clicked(item->button))
            return OfferPack(ZBStoreData::Section::GemPacks, static_cast<int>(i));
}

void ZBUIStore::OfferPack(ZBStoreData::Section section, int index) {
    const auto& items = section == ZBStoreData::Section::CoinPacks ? coinPacks : gemPacks;
    const ZBUIStoreItem* item = items[static_cast<size_t>(index)].Get();
    const ZBUIStoreCurrencyPack* pack = item ? item->packData.Get() : nullptr;
    if (!pack) return;
    sectionToBuy = section;
    indexToBuy = index;
    SetText(popUpTitle, pack->localizedName.GetLocalizedString());
    SetText(popUpMessage, confirmBuyMessage.GetLocalizedString(pack->reward));
    if (engine::ui::Image* image = popUpImage.Get()) image->spriteName = pack->image;
    const std::string icon = CurrencyIcon(pack->costType);
    if (engine::ui::Image* actionIcon = popUpActionIcon.Get()) {
        actionIcon->gameObject()->SetActive(!icon.empty());
        actionIcon->spriteName = icon;
    }
    SetText(popUpActionValue, std::to_string(static_cast<int>(pack->cost)));
    ShowPopup();
}

void ZBUIStore::PopUpTick() {
    if (Clicked(popUpCloseButton)) {
        HidePopup();
        return;
    }
    if (!Clicked(popUpActionButton)) return;
    // Hidden before the purchase: a second tap of the same button finds no popup to buy from.
    HidePopup();
    switch (sectionToBuy) {
        case ZBStoreData::Section::CoinPacks:
        case ZBStoreData::Section::GemPacks: {
            const auto& items = sectionToBuy == ZBStoreData::Section::CoinPacks ? coinPacks : gemPacks;
            const ZBUIStoreItem* item =
                indexToBuy >= 0 && indexToBuy < static_cast<int>(items.size()) ? items[static_cast<size_t>(indexToBuy)].Get()
                                                                               : nullptr;
            if (const ZBUIStoreCurrencyPack* pack = item ? item->packData.Get() : nullptr) BuyPack(*pack);
            break;
        }
        case ZBStoreData::Section::TimedChests:
            BuyTimedChest();
            break;
    }
}

void ZBUIStore::BuyPack(const ZBUIStoreCurrencyPack& pack) {
    const ZBStorePurchases::Result result = ZBStorePurchases::BuyPack(pack);
    if (result != ZBStorePurchases::Result::CannotAfford) return;
    ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    if (pack.costType == CurrencyTypes::Coins) {
        ZBUINotEnoughGoldPanel* panel = menu ? menu->notEnoughGoldPanel.Get() : nullptr;
        const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
        if (!panel || !profile) return;
        const int missing = static_cast<int>(pack.cost) - profile->inventory.GetCurrencyAmount(CurrencyTypes::Coins);
        // The one price of missing coins, as every screen that sells them quotes it.
        const int gems = ZBSpellLevelUp::GemsForMissingCoins(missing, data ? data->gemValueInGold : 0.0f);
        if (gems != std::numeric_limits<int32_t>::max()) {
            panel->OpenPanel(missing, gems, [missing, gems] { ZBStorePurchases::BuyMissingCoins(missing, gems); });
            return;
        }
    }
    if (ZBUINotEnoughGems* panel = menu ? menu->notEnoughGemsPanel.Get() : nullptr) panel->OpenPanel(nullptr);
}

void ZBUIStore::BuyTimedChest() {
    if (indexToBuy < 0 || indexToBuy >= static_cast<int>(timedItems.size())) return;
    ZBUIStoreItem* item = timedItems[static_cast<size_t>(indexToBuy)].Get();
    const ZBUIStoreTimedChest* chest = item ? item->timedData.Get() : nullptr;
    if (!chest) return;
    if (ZBStorePurchases::FinishTimedChest(*chest, gemsToSpend) == ZBStorePurchases::Result::Bought)
        item->SetReadyToClaim();
}

void ZBUIStore::BiomePopUpTick() {
    if (Clicked(biomePopUpCloseButton)) {
        HideBiomePopup();
        return;
    }
    if (!Clicked(biomePopUpActionButton)) return;
    HideBiomePopup();
    BuyBiomeDeal();
}

void ZBUIStore::BuyBiomeDeal() {
    ZBStoreBiomeBundle* deal = bundle.Get();
    ZBStorePurchaseDefinition* purchase = deal ? deal->bundle.Get() : nullptr;
    if (!purchase) return;
    // A deal is not marked bought: while its sale lasts it can be bought again.
    if (ZBStorePurchases::BuyBiomeDeal(deal->cost, purchase->id) == ZBStorePurchases::Result::Bought)
        GiveChest(purchase, ZBChest3DModel::Horns, false, nullptr, true, true);
}

void ZBUIStore::CheckForBiomeBundle() {
    ZBStoreData* store = data.Get();
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (hasTimer || !store || !profile) return;
    const ZBMap3DBiomeData* biome = ZBMap3DBiomeData::GetBiomeForLevel(profile->GetLastUnlockedLevelId());
    if (!biome) return;
    // The sale starts when the player's furthest open level lies on a new island.
    if (biome->intId != profile->lastVisitedBiome) {
        profile->lastVisitedBiome = biome->intId;
        profile->biomeSaleStart = ZBTime::NowMillis();
        profile->Save();
    }
    for (const engine::Ref<ZBStoreBiomeBundle>& deal : store->biomeDeals) {
        const ZBStoreBiomeBundle* d = deal.Get();
        const ZBMap3DBiomeData* dealBiome = d ? d->biome.Get() : nullptr;
        if (dealBiome && dealBiome->intId == biome->intId) {
            bundle = deal;
            break;
        }
    }
    if (bundle) {
        timerCompletion = 0.0f;
        InitBiomeBundle();
    } else {
        HideBiomeBundle();
    }
}

void ZBUIStore::InitBiomeBundle() {
    ZBStoreBiomeBundle* deal = bundle.Get();
    if (!deal) return;
    hasTimer = true;
    SetText(biomeTxtCost, std::to_string(deal->cost));
    SetText(biomeTxtTitle, deal->BundleName.GetLocalizedString());
    SetText(popupBiomeTxtTitle, deal->BundleName.GetLocalizedString());
    SetText(popupBiomeAmount, std::to_string(deal->cost));
    if (engine::ui::Image* art = biomeChestReward.Get()) art->spriteName = deal->biomeChestReward;
    std::string contents;
    if (const ZBStorePurchaseDefinition* purchase = deal->bundle.Get())
        for (const ZBChestReward& reward : purchase->rewards) {
            const engine::loc::LocalizedString* name =
                reward.itemToGive ? ZBPlayerInventory::GetLocalizedName(reward.itemToGive.Get(), true) : nullptr;
            contents += (contents.empty() ? "" : "\n") + std::to_string(reward.amount) + " " +
                        (name ? name->GetLocalizedString() : std::string());
        }
    SetText(popupBiomeContents, contents);
    Show(biomeBundle, true);
    UpdateTimer();
}

void ZBUIStore::HideBiomeBundle() {
    if (!biomeBundle) return;
    Show(biomeBundle, false);
    hasTimer = false;
}

void ZBUIStore::GiveChest(ZBStorePurchaseDefinition* purchase, ZBChest3DModel chestType, bool showButton,
                          std::function<void()> endAction, bool playAnimation, bool giveRewards) {
    if (!purchase) {
        Log().Error("Giving chest: no purchase");
        return;
    }
    Log().Log("Giving chest: " + purchase->id);
    const std::vector<ZBChestReward> rewards = RollChest(*purchase);
    if (playAnimation) ShowChest(*purchase, rewards, chestType, showButton);
    if (giveRewards) ZBStorePurchases::GrantChest(*purchase, rewards);
    if (endAction) endAction();
}

std::vector<ZBChestReward> ZBUIStore::RollChest(const ZBStorePurchaseDefinition& purchase) {
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    return purchase.GetRewards(ChestRandom(), profile ? profile->currentAccountLevel : 1);
}

void ZBUIStore::ShowChest(const ZBStorePurchaseDefinition& purchase, const std::vector<ZBChestReward>& rewards,
                          ZBChest3DModel chestType, bool showButton) {
    if (purchase.override3dModel) chestType = purchase.chest3dModel;
    if (ZBUIChestOpener* opener = ZBUIChestOpener::GetInstance(true)) {
        chestOpener = opener;
        opener->PlayChestAnimation(rewards, static_cast<int>(chestType), showButton, nullptr);
    }
}
