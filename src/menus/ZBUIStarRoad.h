#pragma once

#include <string>
#include <vector>

#include "core/CurrencyTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/loc/LocalizedString.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/PointerEvents.h"
#include "menus/MenusFwd.h"
#include "menus/ZBUiPanel.h"
#include "profile/economy/ZBStarRoadClaim.h"
#include "profile/economy/ZBStarRoadPrizeDataList.h"
#include "profile/economy/ZBStorePurchaseDefinition.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

class ZBPawnPuppet;
class ZBPawnTemplatesData;
class ZBUIPawnStage;
class ZBUIStarRoadItemOpener;
class ZBUpgradeData;

// One reward picture on a row: the item's picture, or its name when it has none, and the amount.
class ZBUIStarRoadCard : public engine::Script {
    ZB_TYPE(ZBUIStarRoadCard, engine::Script)
public:
    engine::Ref<engine::GameObject> ready;  // shown while the prize can be claimed
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Text> amount;
    engine::Ref<engine::ui::Text> name;  // the stand-in for a missing picture
    bool active = true;
    engine::Color lockedTint{0.45f, 0.45f, 0.45f, 1.0f};

    void Fields(engine::FieldVisitor& v) override;
    // A chest counts as amount 0: it shows no number.
    void SetReward(const engine::DataAsset* asset, int amount);
    void SetLocked(bool locked);
};

// One marker on the bar: the stars its prize needs.
class ZBUIStarRoadMarker : public engine::Script {
    ZB_TYPE(ZBUIStarRoadMarker, engine::Script)
public:
    engine::Ref<engine::ui::Text> amount;
    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, amount); }
};

// One row of the road: a rank (a new account level) or a plain reward, with its claim button.
class ZBUIStarRoadItem : public engine::Script {
    ZB_TYPE(ZBUIStarRoadItem, engine::Script)
public:
    bool isRank = false;
    bool skipChestAnimation = false;
    engine::Ref<ZBUIButton> button;      // claim
    engine::Ref<ZBUIButton> buttonInfo;  // optional: shows popupInfo
    engine::Ref<engine::GameObject> popupInfo;
    engine::Ref<engine::GameObject> objAvailable;
    engine::Ref<engine::GameObject> checkIcon;
    engine::Ref<engine::GameObject> lockIcon;
    engine::Ref<engine::ui::RectTransform> cardContainer;
    engine::Ref<ZBUIStarRoadCard> cardTemplate;
    engine::Ref<engine::ui::Text> txtLevel;
    engine::Ref<engine::ui::Text> txtStars;
    engine::Ref<engine::ui::Text> txtRankName;
    engine::Ref<engine::ui::Text> txtRankDesc;
    engine::Ref<engine::ui::Image> background;  // tinted by the row's state
    engine::Ref<engine::GameObject> claimVFX;
    // A rank's portrait: the pawn it unlocks live on a stage of its own, or `noPawn`.
    engine::Ref<ZBUIPawnStage> pawnView;
    engine::Ref<engine::GameObject> noPawn;
    engine::Ref<engine::ui::Text> txtInfoTitle;
    engine::Ref<engine::ui::Text> txtInfoBody;
    engine::Ref<engine::ui::Text> txtInfoStatus;
    engine::loc::LocalizedString infoLocked{"StarRoad", "INFO_LOCKED"};  // {0}: stars still missing
    engine::loc::LocalizedString infoReady{"StarRoad", "INFO_READY"};
    engine::loc::LocalizedString infoClaimed{"StarRoad", "INFO_CLAIMED"};
    engine::Color lockedColor{0.42f, 0.45f, 0.50f, 1.0f};
    engine::Color readyColor{0.96f, 0.80f, 0.33f, 1.0f};
    engine::Color claimedColor{0.55f, 0.75f, 0.45f, 1.0f};
    engine::Color pawnLockedTint{0.6f, 0.62f, 0.68f, 1.0f};  // the portrait until the stars reach the rank
    float cardSpacing = 16.0f;
    engine::loc::LocalizedString levelLabel{"StarRoad", "RANK_LEVEL"};
    engine::loc::LocalizedString rewardLabel{"StarRoad", "REWARD"};

    ZBStarRoadPrize prizeData;
    ZBStarRoadPrizeArt prizeArt;
    std::vector<engine::Ref<ZBUIStarRoadCard>> cards;
    bool isClaiming = false;
    int numCards = 0;
    engine::Ref<ZBUpgradeData> rankPawnData;  // the card whose pawn the rank shows
    engine::Ref<ZBPawnPuppet> pawnPuppet;

    void Fields(engine::FieldVisitor& v) override;

    void SetRewards(const ZBStarRoadPrize& prize, const ZBStarRoadPrizeArt& art);
    void SetClaimed(bool reached, bool claimed);
    void Claim();
    void OnHide();
    // Puts the rank's pawn on its stage (made once), the stage at `stagePosition` so that the
    // rows' stages never see each other.
    void ShowPawn(ZBPawnTemplatesData* templates, const engine::Vector3& stagePosition);
    // Fills and shows the info popup for the road's amount.
    void ShowInfo(int32_t amount);
    void HideInfo();
    // The state last shown, for tests and the screenshot checks.
    bool available() const { return available_; }

private:
    bool available_ = false;
    bool claimed_ = false;
};

// The Star Road sub menu: the prizes stacked upwards in data order along a bar that climbs to
// the player's stars. A reached prize offers its claim button; a claim pays it once, through
// ZBStarRoadClaim, and then shows the items it gave.
class ZBUIStarRoad : public ZBUIPanelDelegate,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler,
                     public engine::ui::IPointerClickHandler {
    ZB_TYPE(ZBUIStarRoad, ZBUIPanelDelegate)
public:
    engine::Ref<ZBStarRoadPrizeDataList> prizeDataList;
    CurrencyTypes currencyType = CurrencyTypes::Stars;
    engine::Ref<engine::ui::RectTransform> container;  // the scrolled content, bottom-anchored
    engine::Ref<engine::ui::RectTransform> progressBarBg;
    engine::Ref<engine::ui::RectTransform> progressBar;
    engine::Ref<engine::ui::RectTransform> progressBarContainer;
    engine::Ref<engine::ui::RectTransform> progressMarker;
    engine::Ref<engine::ui::RectTransform> rewardsContainer;
    engine::Ref<engine::ui::Text> progressAmount;
    std::vector<engine::Ref<engine::GameObject>> notifications;
    engine::Ref<ZBUIStarRoadMarker> markerTemplate;
    engine::Ref<ZBUIStarRoadItem> rankTemplate;
    engine::Ref<ZBUIStarRoadItem> rewardTemplate;
    float scrollRankPadding = 0.0f;
    float scrollMarkerPadding = 0.0f;
    float itemDelayAfterChestOpen = 0.1f;
    engine::Ref<ZBPawnTemplatesData> pawnTemplatesData;
    engine::Vector3 pawnStageOrigin{0.0f, -2600.0f, 0.0f};  // the first row's stage; clear of the others'
    float pawnStageSpacing = 100.0f;                         // metres between two rows' stages

    bool hasRewardsToClaim = false;
    bool isVisible = false;
    std::vector<ZBStarRoadPrize> prizesData;
    std::vector<engine::Ref<ZBUIStarRoadItem>> items;
    std::vector<engine::Ref<ZBUIStarRoadMarker>> markers;
    int numPrizes = 0;
    float yToScroll = 0.0f;
    int starsToPrevLevel = 0;
    int starsToNextLevel = 0;
    float itemDelayAfterChestOpenTimer = 0.0f;
    bool openingRewards = false;
    int openingChestIdx = -1;
    bool showingPopupInfo = false;
    bool isDragging = false;

    void Fields(engine::FieldVisitor& v) override;

    // Builds the rows and markers once; the main menu calls it when it starts.
    void Init();
    // hasRewardsToClaim from the profile; every frame.
    void DataRefresh();
    void Refresh();
    void PanelShow() override;
    void PanelHide() override;
    void PanelTick(float deltaTime) override;
    // Scrolls at once to row index (the scripted move of the road).
    void PanelShowForce(int index);
    void EnableNotifications();
    void DisableNotification(bool disableAll, int disableContainerIndex);

    // Pays prize `row` and starts its reveal; a refused claim shows nothing.
    void ClaimRewards(int row);

    // The road's amount of its currency in the current profile (0 without one).
    int32_t Amount() const;
    // The last claim's outcome, for tests.
    const ZBStarRoadClaim::Outcome& lastClaim() const { return lastClaim_; }

    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;

private:
    void PlaceContent(float y);
    float ViewHeight() const;
    float ContentHeight() const;
    void DropClicks();

    bool built_ = false;
    float contentHeight_ = 0.0f;
    ZBStarRoadClaim::Outcome lastClaim_;
    std::vector<ZBStarRoadPrizeReward> pendingReveals_;
};
