#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/loc/LocalizedString.h"
#include "engine/math/Color.h"
#include "engine/serialize/TypeName.h"
#include "menus/MenusFwd.h"
#include "menus/ZBUiPanel.h"
#include "profile/ProfileFwd.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

class ZBStarRoadPrizeDataList;
class ZBUIPowerDetail;

// One card of the collection: the spell's icon on its colour, its level and its shards
// towards the next level, an upgrade badge when that level is affordable; a locked card
// says where the spell is won instead.
class ZBUICollectionSkill : public engine::Script {
    ZB_TYPE(ZBUICollectionSkill, engine::Script)
public:
    engine::Ref<ZBUIButton> uiButton;  // its own object's when empty
    engine::Ref<engine::ui::Image> backgroundImage;
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::GameObject> shadowedFilter;
    engine::Ref<engine::GameObject> ghostedFilter;
    engine::Ref<engine::GameObject> emptyFilter;
    engine::Ref<engine::GameObject> levelContainer;
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::GameObject> unlockLevelContainer;
    engine::Ref<engine::ui::Text> unlockLevelText;
    engine::Ref<engine::GameObject> shards;
    engine::Color shardsProgressReady{0.36f, 0.85f, 0.40f, 1.0f};  // the bar once the shards are there
    engine::Ref<engine::ui::Image> shardsProgressBar;              // filled by its right anchor
    engine::Ref<engine::ui::Text> shardsText;
    engine::Ref<ZBUIButton> upgradeButton;  // the badge; taps go through to the card
    engine::loc::LocalizedString levelLabel{"Collection", "CARD_LEVEL"};
    engine::loc::LocalizedString maxLabel{"Collection", "MAX"};
    engine::loc::LocalizedString unlockRankLabel{"Collection", "UNLOCK_RANK"};
    engine::loc::LocalizedString unlockNoRankLabel{"Collection", "UNLOCK_PLAY"};

    bool initialized = false;
    engine::Ref<ZBUpgradeData> spellData;
    bool unlocked = false;
    engine::Color shardsProgressBase;  // the bar's own colour, kept at set-up

    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBUpgradeData* spell, int unlockLevel);
    void Refresh(const ZBPlayerProfile& player, int lastUnlockedLevelIdx);
    void ShowClearState(int currentLevel, int currentShards, int nextLevelShards, bool upgradeReady);
    void ShowGhostedState();
    ZBUIButton* Button() const;
};

// The main menu's Collection: a card per spell card of the game, the unlocked ones first
// and the locked ones under them, each in the upgrade list's order, with the count of
// unlocked spells. Tapping an unlocked card opens its power detail, which then takes the
// screen's tick until it closes.
class ZBUICollectionMenu : public ZBUIPanelDelegate {
    ZB_TYPE(ZBUICollectionMenu, ZBUIPanelDelegate)
public:
    engine::Ref<ZBStarRoadPrizeDataList> prizeDataList;  // where each spell is won; optional
    engine::Ref<engine::ui::Text> unlockedAmountTxt;
    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::Ref<engine::ui::RectTransform> unlockedContainer;
    engine::Ref<engine::ui::RectTransform> lockedContainer;
    engine::Ref<engine::GameObject> lockedTitle;  // shown while some card is locked
    engine::Ref<ZBUICollectionSkill> skillTemplate;
    engine::Ref<ZBUIPowerDetail> powerDetail;
    engine::Ref<ZBUIAnimController> zbUiAnimController;
    engine::loc::LocalizedString unlockedAmountLabel{"Collection", "UNLOCKED_AMOUNT"};

    std::vector<ZBUpgradeData*> spellsData;
    bool initialized = false;
    bool powerDetailShowed = false;
    std::vector<engine::Ref<ZBUICollectionSkill>> skills;
    int numSkills = 0;

    void Fields(engine::FieldVisitor& v) override;

    void PanelShow() override;
    void PanelHide() override;
    void PanelTick(float deltaTime) override;

    void Show() { Refresh(); }
    // Makes the cards on first use, then puts each in its section from the profile.
    void Refresh();
    // The card of that upgrade, or null with a warning.
    ZBUICollectionSkill* GetBtnForUpgrade(const ZBUpgradeData* upgrade) const;
    int GetUpgradeLevel(const std::string& upgradeId) const;
    int unlockedCount() const { return unlockedCount_; }

private:
    void Init();
    void DropClicks();

    int unlockedCount_ = 0;
};
