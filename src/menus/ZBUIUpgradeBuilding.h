#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipTransition.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/loc/LocalizedString.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIUpgradeBuildingItemDescription.h"
#include "menus/ZBUIUpgradeBuildingViews.h"
#include "profile/ZBBuildingUpgrades.h"
#include "profile/economy/ZBStoreData.h"

namespace engine {
class GameObject;
class Transform;
}

// What the upgrade button says and how it looks, from the selected upgrade's state alone.
struct ZBUpgradeButtonLook {
    enum class Kind { Upgrade, Confirm, FinishNow, Claim, Max };
    Kind kind = Kind::Upgrade;
    bool enabled = true;
    bool costShown = true;  // the icon and the amount beside the caption
    int cost = 0;           // coins, shards or gems by kind and folder
    CurrencyTypes costCurrency = CurrencyTypes::Coins;

    // isBuilding: folder 0, paid in coins; an item pays shards. canAfford: coins or shards held.
    static ZBUpgradeButtonLook For(const ZBBuildingUpgrades::Status& s, bool isBuilding, bool details,
                                   bool canAfford, int32_t gemsToFinish);
};

// The panel of an upgrade building: its own level (coins, then a wait on the device clock), and
// one folder per item upgrade it offers (shards). The selected upgrade shows its level, up to
// three stats, what the next level needs, the wait left and one button that follows its state:
// upgrade, finish now for gems (after a confirmation), claim, or the last level. The first tap
// on an idle upgrade shows the next level's gains; the next one buys it. Its clips chain by
// their end callbacks: appear, then idle (or the wait's idle); details; a wait's start, idle
// and end. It closes only between clips that must be seen through.
class ZBUIUpgradeBuilding : public engine::Script {
    ZB_TYPE(ZBUIUpgradeBuilding, engine::Script)
public:
    static constexpr std::string_view kTemplateName = "UI/UpgradeBuilding";
    static constexpr int kStatRows = 3;
    enum class Clip { None, Appear, Idle, DetailsStart, DetailsIdle, TimedStart, TimedIdle, TimedEnd };

    engine::Ref<engine::GameObject> window;
    engine::Ref<engine::AnimationPlayer> animPlayer;
    engine::Ref<ZBUIButton> PanelBgAllScreenCloseBtn;
    engine::Ref<ZBUIButton> closePanelButton;
    engine::Ref<engine::ui::Text> txtBuildingName;
    engine::Ref<ZBUIUpgradeBuildingItemDescription> descriptionSlider;
    engine::Ref<engine::ui::Text> txtDescription;
    engine::Ref<engine::ui::Text> txtNextLevels;

    engine::Ref<ZBUIButton> btnUpgrade;
    engine::Color upgradeBtnColor{0.24f, 0.56f, 0.25f, 1.0f};
    engine::Color finishNowBtnColor{0.33f, 0.42f, 0.85f, 1.0f};
    engine::Color hasPendingUpgradeBtnColor{0.85f, 0.62f, 0.20f, 1.0f};
    engine::Color maxBtnColor{0.35f, 0.37f, 0.42f, 1.0f};
    std::string btnUpgradeCheckMarkSprite = "Models/IconCheck.png";
    engine::Ref<engine::ui::Text> btnUpgradeLabel;     // beside the cost
    engine::Ref<engine::ui::Text> btnUpgradeLabelBig;  // alone: claim, max
    engine::Ref<engine::ui::Text> txtUpgradeItemCost;
    engine::Ref<engine::ui::Image> iconUpgradeItem;

    engine::Ref<engine::GameObject> rectBuildingBankBar;
    engine::Ref<engine::ui::Text> txtBuildingTokenCount;
    engine::Ref<engine::ui::Image> bankCurrencyIcon;

    std::vector<engine::Ref<ZBUIProfUpgradeItemFolder>> upgradeItems;  // folder 0 is the building
    engine::Ref<engine::ui::Text> txtUpgradeName;
    engine::Ref<engine::ui::Text> txtUpgradeLevel;
    engine::Ref<engine::ui::Image> imgUpgradeIcon;
    std::vector<engine::Ref<ZBUIBuildingStat>> upgradeStats;
    std::vector<engine::Ref<ZBUIBuildingUpgradeRequirement>> requirements;
    engine::Ref<engine::ui::Text> upgradeSecuenceLevelTxt;  // the level the end clip shows
    engine::Ref<engine::GameObject> timerUpgradeInfoPanel;
    engine::Ref<engine::ui::Text> txtUpgradeTimer;
    engine::Ref<engine::ui::RectTransform> timerFill;
    engine::Ref<engine::ui::Text> txtMessage;
    engine::Ref<engine::GameObject> confirmRoot;
    engine::Ref<engine::ui::Text> txtConfirm;
    engine::Ref<ZBUIButton> btnConfirmYes;
    engine::Ref<ZBUIButton> btnConfirmNo;

    engine::ClipTransition appearAnim;
    engine::ClipTransition IdleAnim;
    engine::ClipTransition showUpgradeDetailsStartAnim;
    engine::ClipTransition showUpgradeDetailsIdleAnim;
    engine::ClipTransition startTimedUpgradeAnim;
    engine::ClipTransition timedUpgradeIdleAnim;
    engine::ClipTransition endTimedUpgradeAnim;

    // A scripted moment may hold the panel open.
    bool lockStoreState = false;

    engine::loc::LocalizedString levelFormat{"Upgrades", "LEVEL"};
    engine::loc::LocalizedString levelOfFormat{"Upgrades", "LEVEL_OF"};
    engine::loc::LocalizedString upgradeLabel{"Upgrades", "UPGRADE"};
    engine::loc::LocalizedString confirmLabel{"Upgrades", "CONFIRM_LEVEL"};
    engine::loc::LocalizedString finishNowLabel{"Upgrades", "FINISH_NOW"};
    engine::loc::LocalizedString claimLabel{"Upgrades", "CLAIM"};
    engine::loc::LocalizedString maxLabel{"Upgrades", "MAX"};
    engine::loc::LocalizedString timerFormat{"Upgrades", "TIMER"};
    engine::loc::LocalizedString confirmFinishFormat{"Upgrades", "CONFIRM_FINISH"};
    engine::loc::LocalizedString needCoinsText{"Upgrades", "NEED_COINS"};
    engine::loc::LocalizedString needShardsText{"Upgrades", "NEED_SHARDS"};
    engine::loc::LocalizedString needWaitText{"Upgrades", "NEED_WAIT"};
    engine::loc::LocalizedString notEnoughGemsFormat{"Upgrades", "NOT_ENOUGH_GEMS"};
    engine::loc::LocalizedString endedMeanwhileText{"Upgrades", "ENDED_MEANWHILE"};
    engine::loc::LocalizedString claimedFormat{"Upgrades", "CLAIMED"};
    engine::loc::LocalizedString startedFormat{"Upgrades", "STARTED"};
    engine::loc::LocalizedString reachedFormat{"Upgrades", "REACHED"};
    engine::loc::LocalizedString nextLevelFormat{"Upgrades", "NEXT_LEVEL"};
    engine::loc::LocalizedString nextLevelWaitFormat{"Upgrades", "NEXT_LEVEL_WAIT"};
    engine::loc::LocalizedString nextLevelsTitle{"Upgrades", "NEXT_LEVELS"};
    engine::loc::LocalizedString priceCoinsFormat{"Upgrades", "PRICE_COINS"};
    engine::loc::LocalizedString priceShardsFormat{"Upgrades", "PRICE_SHARDS"};
    engine::loc::LocalizedString genericDescription{"Upgrades", "DESC"};

    void Fields(engine::FieldVisitor& v) override;

    // Made from its template under parent; null, logged, without the template.
    static ZBUIUpgradeBuilding* Create(engine::Transform* parent);
    void Init();
    // Opens on the building's own upgrade; a level that waits for its claim is claimed first.
    void OpenBuilding(const ZBBuildingData* building);
    // Refused, with a log line, under the lock and during the appear or the upgrade-end clip.
    bool ClosePanel();
    bool IsShowing() const;
    bool IsConfirming() const;
    void FocusUpgrade(int folder);
    void Tick(float deltaTime);
    // A wait that ended elsewhere (the map's tick): the selected one shows its new state.
    void OnTimedUpgradeEnded(const ZBUpgradeData& endedUpgrade);
    ZBUIProfUpgradeItemFolder* GetFolderItemBtn(const ZBUpgradeData* target) const;
    bool IsPlayingUpgradeAnim() const { return playingUpgradeAnim_; }

    const ZBBuildingData* building() const { return building_.Get(); }
    int selectedUpgradeIdx() const { return selected_; }
    const ZBUpgradeData* selectedUpgrade() const;
    bool tappedUpgrBtnForMoreInfo() const { return details_; }
    const std::string& message() const { return message_; }
    int32_t confirmGems() const { return confirmGems_; }
    Clip animsState() const { return current_; }
    Clip pendingAnim() const { return pending_; }
    const ZBUpgradeButtonLook& buttonLook() const { return look_; }

    // The stand-in clips the template names, made once (the panel's boxes scale and pop).
    static void RegisterClips();

private:
    void StartAnim(Clip clip, bool forceEndEventsForPreviewsAnim, Clip nextAnim);
    void OnAnimEnded();
    void SetAnimForCurrentSelectedUpgrade();
    const engine::ClipTransition* TransitionOf(Clip clip) const;
    void OnUpgradeBuildingBtn();
    void ClaimPendingBuildingUpgrade();
    void PopulatePanel();
    void Refresh();
    void RefreshButton(const ZBBuildingUpgrades::Status& s, bool isBuilding, int64_t now);
    void RefreshRequirements(const ZBBuildingUpgrades::Status& s, bool isBuilding);
    void RefreshDescription();
    void SetMessage(std::string text);
    void DropClicks();
    std::vector<const ZBUpgradeData*> Folders() const;

    engine::Ref<ZBBuildingData> building_;
    int selected_ = 0;
    bool details_ = false;
    int32_t confirmGems_ = 0;
    std::string message_;
    Clip current_ = Clip::None;
    Clip pending_ = Clip::None;
    bool playingUpgradeAnim_ = false;
    uint32_t playSerial_ = 0;  // an end callback of an older play finds a newer serial and does nothing
    ZBUpgradeButtonLook look_;
};
