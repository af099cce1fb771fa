#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/loc/LocalizedString.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/ZBUIButton.h"
#include "profile/ZBBuildingUpgrades.h"
#include "profile/economy/ZBStoreData.h"

namespace engine {
class GameObject;
}

// The panel of an upgrade building: its own level (coins, then a wait on the device clock), and
// one folder per item upgrade it offers (shards). The selected upgrade shows its level, up to
// three stats, its cost, the wait left and one button whose caption follows its state: upgrade,
// finish now for gems (after a confirmation), claim, or the last level. The first tap on an
// idle upgrade shows the next level's gains; the next one buys it.
class ZBUIUpgradeBuilding : public engine::Script {
    ZB_TYPE(ZBUIUpgradeBuilding, engine::Script)
public:
    static constexpr int kStatRows = 3;

    engine::Ref<engine::GameObject> window;
    engine::Ref<ZBUIButton> PanelBgAllScreenCloseBtn;
    engine::Ref<ZBUIButton> closePanelButton;
    engine::Ref<engine::ui::Text> txtBuildingName;
    std::vector<engine::Ref<ZBUIButton>> upgradeItems;  // folder 0 is the building itself
    engine::Ref<engine::ui::Text> txtUpgradeName;
    engine::Ref<engine::ui::Text> txtUpgradeLevel;
    std::vector<engine::Ref<engine::ui::Text>> upgradeStats;
    engine::Ref<engine::GameObject> timerUpgradeInfoPanel;
    engine::Ref<engine::ui::Text> txtUpgradeTimer;
    engine::Ref<engine::ui::RectTransform> timerFill;
    engine::Ref<ZBUIButton> btnUpgrade;
    engine::Ref<engine::ui::Text> txtMessage;
    engine::Ref<engine::GameObject> confirmRoot;
    engine::Ref<engine::ui::Text> txtConfirm;
    engine::Ref<ZBUIButton> btnConfirmYes;
    engine::Ref<ZBUIButton> btnConfirmNo;

    engine::loc::LocalizedString levelFormat{"Upgrades", "LEVEL"};
    engine::loc::LocalizedString folderFormat{"Upgrades", "FOLDER"};
    engine::loc::LocalizedString upgradeCoinsLabel{"Upgrades", "UPGRADE_COINS"};
    engine::loc::LocalizedString upgradeShardsLabel{"Upgrades", "UPGRADE_SHARDS"};
    engine::loc::LocalizedString levelOfFormat{"Upgrades", "LEVEL_OF"};
    engine::loc::LocalizedString confirmCoinsLabel{"Upgrades", "CONFIRM_COINS"};
    engine::loc::LocalizedString confirmShardsLabel{"Upgrades", "CONFIRM_SHARDS"};
    engine::loc::LocalizedString finishNowLabel{"Upgrades", "FINISH_NOW"};
    engine::loc::LocalizedString claimLabel{"Upgrades", "CLAIM"};
    engine::loc::LocalizedString maxLabel{"Upgrades", "MAX"};
    engine::loc::LocalizedString timerFormat{"Upgrades", "TIMER"};
    engine::loc::LocalizedString confirmFinishFormat{"Upgrades", "CONFIRM_FINISH"};
    engine::loc::LocalizedString notEnoughCoinsFormat{"Upgrades", "NOT_ENOUGH_COINS"};
    engine::loc::LocalizedString notEnoughShardsFormat{"Upgrades", "NOT_ENOUGH_SHARDS"};
    engine::loc::LocalizedString notEnoughGemsFormat{"Upgrades", "NOT_ENOUGH_GEMS"};
    engine::loc::LocalizedString endedMeanwhileText{"Upgrades", "ENDED_MEANWHILE"};
    engine::loc::LocalizedString claimedFormat{"Upgrades", "CLAIMED"};
    engine::loc::LocalizedString startedFormat{"Upgrades", "STARTED"};
    engine::loc::LocalizedString reachedFormat{"Upgrades", "REACHED"};

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    // Opens on the building's own upgrade; a level that waits for its claim is claimed first.
    void OpenBuilding(const ZBBuildingData* building);
    void ClosePanel();
    bool IsShowing() const;
    bool IsConfirming() const;
    void FocusUpgrade(int folder);
    void Tick(float deltaTime);

    const ZBBuildingData* building() const { return building_.Get(); }
    int selectedUpgradeIdx() const { return selected_; }
    const ZBUpgradeData* selectedUpgrade() const;
    bool tappedUpgrBtnForMoreInfo() const { return details_; }
    const std::string& message() const { return message_; }
    int32_t confirmGems() const { return confirmGems_; }

private:
    void OnUpgradeBuildingBtn();
    void ClaimPending(const ZBUpgradeData& card);
    void Refresh();
    void SetMessage(std::string text);
    void DropClicks();
    std::vector<const ZBUpgradeData*> Folders() const;

    engine::Ref<ZBBuildingData> building_;
    int selected_ = 0;
    bool details_ = false;
    int32_t confirmGems_ = 0;
    std::string message_;
};
