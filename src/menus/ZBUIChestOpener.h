#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/TypeName.h"
#include "menus/MenusFwd.h"
#include "menus/ZBMenuPuppet.h"
#include "profile/economy/ZBStorePurchaseDefinition.h"

namespace engine {
class GameObject;
}
class ZBChest3DController;
class ZBPawnPuppet;
class ZBUIFx;
class ZBPawnTemplatesData;
class ZBUIPawnStage;
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

// One card of an opening's summary: the holding before the chest and after it, counted up by
// the card's progress.
class ZBUIChestSummaryItem : public engine::Script {
    ZB_TYPE(ZBUIChestSummaryItem, engine::Script)
public:
    engine::Ref<engine::ui::Text> txtName;
    engine::Ref<engine::ui::Text> txtCount;
    engine::Ref<engine::ui::Text> txtProgress;
    engine::Ref<engine::ui::Image> imgIcon;
    engine::Ref<engine::ui::RectTransform> fillRect;
    engine::Ref<engine::ui::Image> fillImage;
    engine::Color fillBlue{0.30f, 0.62f, 0.95f, 1.0f};
    engine::Color fillGreen{0.40f, 0.82f, 0.36f, 1.0f};
    float animProgress = 0.0f;
    int prevAmount = 0;
    int nextAmount = 0;
    bool hasMaxAmount = false;
    int maxAmount = 1;
    bool isNew = false;
    engine::Ref<ZBUIFx> appearCardFx;  // as the card enters the summary

    void Fields(engine::FieldVisitor& v) override;

    // Reads the holding of the reward's item as it is now: call before the grant.
    void Setup(const ZBChestReward& reward);
    // The number shown at the card's progress: rounded, halves to even.
    int ShownAmount() const;
    void Refresh();
};

// Shows a granted chest being opened: the chest comes in (optionally as a chest to tap first),
// a tap opens it, one card per reward in turn, then a summary of all. Taps speed each stage up
// and move on. A card that is new to the player and brings a pawn of its own shows that pawn
// live instead, cheering, with its name. It only presents: the caller has granted the rewards
// already.
class ZBUIChestOpener : public engine::Script {
    ZB_TYPE(ZBUIChestOpener, engine::Script)
public:
    static constexpr std::string_view ASSET_PATH = "UIChest";

    engine::Ref<engine::GameObject> chestContainer;
    // The chests, one per chest model in the model's order, stand on this stage; the stage's
    // "Chest" holds them.
    engine::Ref<ZBUIPawnStage> chestStage;
    std::vector<engine::Ref<ZBChest3DController>> chests3D;  // found on the stage at first use
    engine::Ref<ZBUIButton> chestPanelButton;  // the chest to tap before it comes in
    engine::Ref<engine::ui::Text> tapHint;
    int animationSpeed = 4;  // how much faster a stage plays once tapped
    // Lengths of the stages, in frame-time seconds.
    float chestAppearSeconds = 0.6f;
    float chestOpenSeconds = 0.5f;
    float itemAppearSeconds = 0.6f;
    float itemExitSeconds = 0.25f;
    float summaryEnterSeconds = 0.3f;
    float timeBetweenCards = 0.1f;
    float minTimeShowingCards = 0.5f;

    engine::Ref<engine::GameObject> itemsContainer;
    engine::Ref<engine::ui::Text> itemName;
    engine::Ref<engine::ui::Text> itemDescription;
    engine::Ref<engine::ui::Text> itemNameAndRewardAmount;
    engine::Ref<engine::ui::Text> itemAmountCurrency;
    engine::Ref<engine::ui::Text> itemAmountShards;
    engine::Ref<engine::GameObject> itemNewLabel;
    engine::Ref<engine::ui::RectTransform> itemProgressBar;
    engine::Ref<engine::ui::Image> itemProgressImg;
    engine::Ref<engine::ui::Image> itemImage;
    engine::Ref<engine::GameObject> objProgressBarShards;
    engine::Ref<engine::GameObject> objProgressBarCurrency;
    engine::Ref<engine::ui::Text> cardChestText;  // rewards still to come

    // The show's sounds and sparks.
    engine::Ref<ZBUIFx> introFx;         // the chest comes in
    engine::Ref<ZBUIFx> rumbleFx;        // it shakes, waiting for the tap
    engine::Ref<ZBUIFx> rewardFx;        // the lid flies open
    engine::Ref<ZBUIFx> secondRewardFx;  // each card after the first
    engine::Ref<ZBUIFx> endFx;           // the summary comes in

    // The reveal of a new pawn.
    engine::Ref<ZBPawnTemplatesData> pawnTemplatesData;
    engine::Ref<engine::GameObject> newUpgradeContainer;
    engine::Ref<ZBUIPawnStage> pawnStage;
    engine::Ref<engine::ui::Text> newUpgradeName;
    engine::Ref<engine::ui::Text> newUpgradeDescription;
    engine::Ref<ZBPawnPuppet> pawnPuppet;  // while a reveal shows

    engine::Ref<engine::GameObject> summaryContainer;
    engine::Ref<ZBUIChestSummaryItem> summaryItemTemplate;
    engine::Ref<engine::ui::RectTransform> summaryItemsContainer;
    float summarySpacing = 150.0f;
    std::vector<engine::Ref<ZBUIChestSummaryItem>> summaryItems;
    engine::Ref<ZBUIChestSummaryItem> currentSummaryItem;

    bool isShowingChest = false;
    bool isOnExitSecuence = false;
    int chestSelected = 0;
    ZBChest3DController* SelectedChest() const;

    void Fields(engine::FieldVisitor& v) override;

    static ZBUIChestOpener* Get();
    // With create, made (hidden) on first use; without, what exists or null.
    static ZBUIChestOpener* GetInstance(bool create);

    // Sets every card up from the holdings as they are now, before returning: the caller
    // grants afterwards.
    void PlayChestAnimation(const std::vector<ZBChestReward>& rewards, int chestType, bool showButton,
                            std::function<void()> endAction);
    bool CheckForTap() const;
    // The card now shown, for tests and the scripted steps: -1 before the first, the count in
    // the summary.
    int shownReward() const { return shownReward_; }
    int rewardCount() const { return static_cast<int>(rewards_.size()); }
    const std::vector<ZBChestReward>& rewards() const { return rewards_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Opening(bool showButton, std::function<void()> endAction);
    engine::Routine PlayStage(float seconds, bool speedUpWhenTapped, ZBUIChestSummaryItem* card,
                              float* progress = nullptr);
    void ShowChest(int chestType);
    void HideChest();
    engine::Routine WaitForTap();
    engine::Routine WaitSeconds(float seconds);
    void SetupForReward(const ZBChestReward& reward, ZBUIChestSummaryItem& card);
    // False when the reward brings no pawn to show (then its plain card shows).
    ZBPawnReveal PawnReveal() const;
    bool StartPawnReveal(const ZBChestReward& reward);
    void EndPawnReveal();
    void RefreshRewardCard();

    std::vector<ZBChestReward> rewards_;
    bool tapped_ = false;
    int prevTouches_ = 0;
    int currTouches_ = 0;
    int shownReward_ = -1;

    static engine::Ref<ZBUIChestOpener> instance_;
};
