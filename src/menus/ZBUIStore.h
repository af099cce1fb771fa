#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/loc/LocalizedString.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/PointerEvents.h"
#include "menus/MenusFwd.h"
#include "menus/ZBUiPanel.h"
#include "profile/economy/ZBStoreData.h"
#include "profile/economy/ZBStorePurchaseDefinition.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

class ZBUIChestOpener;
class ZBAppContext;
class ZBUIStoreItem;

// A section's title in the store.
class ZBUIStoreHeader : public engine::Script {
    ZB_TYPE(ZBUIStoreHeader, engine::Script)
public:
    engine::Ref<engine::ui::Text> txtTitle;
    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, txtTitle); }
};

// The Shop tab: the store data's sections in its order (coin packs, free timed chests, gem
// packs), the island deal while its sale lasts, and the confirmation popups. The main menu
// ticks it every frame, shown or not, so the free chests keep counting. It also owns the
// game's one chest grant. A drag scrolls the sections when they are longer than the view.
class ZBUIStore : public ZBUIPanelDelegate,
                  public engine::ui::IBeginDragHandler,
                  public engine::ui::IDragHandler,
                  public engine::ui::IEndDragHandler {
    ZB_TYPE(ZBUIStore, ZBUIPanelDelegate)
public:
    static engine::Ref<ZBUIStore> instance;  // the first store made
    static engine::Ref<ZBUIChestOpener> chestOpener;  // the opener GiveChest used last

    // Island deal banner.
    engine::Ref<engine::GameObject> biomeBundle;
    engine::Ref<engine::ui::Text> biomeTxtTitle;
    engine::Ref<engine::ui::Text> biomeTxtTime;
    engine::Ref<engine::ui::Text> biomeTxtCost;
    engine::Ref<engine::ui::Image> biomeChestReward;
    engine::Ref<ZBUIButton> biomeButton;

    engine::Ref<ZBUIStoreHeader> headerTemplate;
    engine::Ref<engine::ui::RectTransform> horizontalContainerTemplate;  // a row of packs
    engine::Ref<engine::ui::RectTransform> timedContainerTemplate;
    engine::Ref<ZBUIStoreItem> storePackItemTemplate;
    engine::Ref<ZBUIStoreItem> timedStoreItemTemplate;
    engine::Ref<engine::ui::RectTransform> itemsContainer;  // the sections stack down from its top
    engine::Ref<engine::ui::RectTransform> scrollRect;      // the view the content scrolls in
    float sectionSpacing = 16.0f;
    float packSpacing = 24.0f;  // between packs of a row

    // Confirmation popup.
    engine::Ref<engine::GameObject> popUp;
    engine::Ref<engine::ui::Text> popUpTitle;
    engine::Ref<engine::ui::Text> popUpMessage;
    engine::Ref<ZBUIButton> popUpCloseButton;
    engine::Ref<ZBUIButton> popUpActionButton;
    engine::Ref<engine::ui::Text> popUpActionValue;
    engine::Ref<engine::ui::Image> popUpImage;
    engine::Ref<engine::ui::Image> popUpActionIcon;
    engine::loc::LocalizedString timeTitle{"Store", "FINISH_TITLE"};
    engine::loc::LocalizedString timeMessage{"Store", "FINISH_MESSAGE"};
    engine::loc::LocalizedString confirmBuyMessage{"Store", "CONFIRM_BUY"};

    // Island deal popup.
    engine::Ref<engine::GameObject> biomePopUp;
    engine::Ref<ZBUIButton> biomePopUpActionButton;
    engine::Ref<ZBUIButton> biomePopUpCloseButton;
    engine::Ref<engine::ui::Text> popupBiomeTxtTitle;
    engine::Ref<engine::ui::Text> popupBiomeContents;
    engine::Ref<engine::ui::Text> popupBiomeAmount;
    engine::Ref<engine::ui::Text> popupBiomeTime;

    std::vector<engine::Ref<engine::GameObject>> objectsToHide;  // hidden while the store shows
    std::vector<engine::Ref<ZBUIStoreItem>> coinPacks;
    std::vector<engine::Ref<ZBUIStoreItem>> gemPacks;
    std::vector<engine::Ref<ZBUIStoreItem>> timedItems;
    engine::Ref<ZBUIStoreHeader> timedHeader;
    engine::Ref<engine::GameObject> timedContainer;

    bool init = false;
    ZBStoreData::Section sectionToBuy = ZBStoreData::Section::CoinPacks;
    int indexToBuy = -1;
    bool hasTimer = false;  // an island deal is on sale
    float timerCompletion = 0.0f;
    int gemsToSpend = 0;
    engine::Ref<ZBStoreBiomeBundle> bundle;
    engine::Ref<ZBStoreData> data;
    float gemsSectionY = 0.0f;  // the gem header's place in the content
    float viewHeight = 1200.0f;  // how much of the content shows, in canvas units, without a scrollRect

    void Fields(engine::FieldVisitor& v) override;

    // Once, by the main menu, with its application: the timed chests' reminders are that
    // application's notifications.
    void Init(ZBAppContext& app);
    void PanelShow() override;
    void PanelHide() override;
    void PanelTick(float deltaTime) override;
    void GoToGemsSection();
    // How far the content is scrolled down from its top, in canvas units; within 0..MaxScroll.
    float ScrollOffset() const { return scroll_; }
    float MaxScroll() const;
    void ScrollTo(float offset);
    bool HasNotifications();
    void SetVisibilityTimedObjects(bool active);
    ZBUIStoreItem* GetFirstReadyToClaimChest() const;
    ZBUIStoreItem* GetFirstTimerInProgressChest() const;
    void CheckForBiomeBundle();

    bool IsPopupShown() const;
    bool IsBiomePopupShown() const;

    // The game's one chest grant: rolls the rewards, has the opener set its cards up from the
    // holdings before the grant, then grants them all in one transaction, so they are in the
    // profile before the first card shows. endAction runs at once.
    static void GiveChest(ZBStorePurchaseDefinition* purchase, ZBChest3DModel chestType, bool showButton,
                          std::function<void()> endAction, bool playAnimation, bool giveRewards);
    // GiveChest's halves for a caller that grants the lines in a transaction of its own: the
    // roll, and the opener set up from the holdings (call it before the grant).
    static std::vector<ZBChestReward> RollChest(const ZBStorePurchaseDefinition& purchase);
    static void ShowChest(const ZBStorePurchaseDefinition& purchase, const std::vector<ZBChestReward>& rewards,
                          ZBChest3DModel chestType, bool showButton);

    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;

protected:
    void OnDestroy() override;

private:
    float AddHeader(const engine::loc::LocalizedString& title, const engine::Color& color, float y,
                    ZBUIStoreHeader** made);
    float InitPacks(const std::vector<engine::Ref<ZBUIStoreCurrencyPack>>& packs, const engine::loc::LocalizedString& name,
                    const engine::Color& color, std::vector<engine::Ref<ZBUIStoreItem>>& items, float y);
    float InitTimedChests(const engine::Color& color, float y, ZBAppContext& app);
    void ShowPopup();
    void HidePopup();
    void ShowBiomePopup();
    void HideBiomePopup();
    void PopUpTick();
    void BiomePopUpTick();
    void OfferPack(ZBStoreData::Section section, int index);
    void BuyPack(const ZBUIStoreCurrencyPack& pack);
    void BuyTimedChest();
    void BuyBiomeDeal();
    void InitBiomeBundle();
    void HideBiomeBundle();
    void UpdateTimer();
    void DropClicks();

    float contentTop_ = 0.0f;
    float contentHeight_ = 0.0f;
    float scroll_ = 0.0f;
};
