#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/loc/LocalizedString.h"
#include "engine/math/Color.h"
#include "engine/serialize/TypeName.h"
#include "menus/MenusFwd.h"
#include "profile/ProfileFwd.h"
#include "profile/ZBSpellLevelUp.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class ZBUICollectionMenu;
class ZBUIFx;
class ZBUIPawnStage;
class ZBPawnPuppet;
class ZBPawnTemplatesData;

// The detail of one spell card, opened from the collection: the spell, its level, shards and
// coin need, and up to five stats of its level. Its upgrade button levels the card up when
// the shards and coins are there, offers the missing coins for gems when only the coins are
// short, and says so when the shards are. A level-up shows the old and new level and counts
// each stat up; the button takes no tap until that has played. The spell's pawn stands live
// on a floor in the band: it idles, dances now and then, cheers a level-up, and turns when
// dragged.
class ZBUIPowerDetail : public engine::Script {
    ZB_TYPE(ZBUIPowerDetail, engine::Script)
public:
    static constexpr int kStatRows = 5;

    engine::Ref<ZBUIButton> backButton;
    engine::Ref<ZBUIButton> upgradeButton;
    engine::Ref<engine::ui::Image> upgradeButtonImage;
    engine::Color upgradeButtonDisabled{0.55f, 0.55f, 0.55f, 1.0f};  // without the shards
    engine::Ref<engine::ui::Image> spellImage;
    engine::Ref<engine::ui::Image> backgroundImage;
    engine::Ref<engine::ui::Text> powerNameTxt;
    engine::Ref<engine::ui::Text> powerDescriptionTxt;
    engine::Ref<engine::ui::Text> uprgadeGoldCostTxt;
    engine::Ref<engine::ui::Text> uprgadeProgressTxt;
    engine::Ref<engine::ui::Text> upgradeLvlLabelTxt;
    engine::Ref<engine::ui::Text> upgradeLvlNumberTxt;
    engine::Color upgradeProgressReady{0.36f, 0.85f, 0.40f, 1.0f};
    engine::Ref<engine::ui::Image> upgradeProgressBar;      // filled by its right anchor
    std::vector<engine::Ref<engine::ui::Image>> statIcons;  // each icon's parent is its row
    std::vector<engine::Ref<engine::ui::Text>> statTxts;
    std::vector<engine::Ref<engine::GameObject>> otherToDisable;  // hidden while the detail shows
    engine::Ref<engine::GameObject> UpgradeIndicator;             // shards and coins are there
    engine::Color missingGoldColor{0.95f, 0.35f, 0.30f, 1.0f};
    engine::Ref<ZBUINotEnoughGoldPanel> notEnoughGoldPanel;
    // The menu's own, when it has one, else this.
    engine::Ref<ZBUINotEnoughGems> notEnoughGemsPanel;
    engine::Ref<engine::GameObject> experienceTooltip;  // "not enough shards"
    float experienceTooltipSeconds = 2.0f;

    std::vector<engine::Ref<engine::GameObject>> levelUpObjects;
    engine::Ref<engine::ui::Text> levelUplvlPrev;
    engine::Ref<engine::ui::Text> levelUplvlNext;
    std::vector<engine::Ref<engine::ui::Image>> levelUpStatIcons;    // each icon's parent is its row
    std::vector<engine::Ref<engine::ui::Text>> levelUpStatTxtsPrev;  // "+n" still to count
    std::vector<engine::Ref<engine::ui::Text>> levelUpStatTxtsNext;  // the value counting up
    float levelUpStatBeforeShowDelay = 0.3f;                         // seconds
    float levelUpStatShowDelay = 0.2f;
    float levelUpStatBeforeCountDelay = 0.3f;
    float levelUpStatCounterDelay = 0.1f;
    // The celebration's sparks and the card's level-up sound.
    engine::Ref<ZBUIFx> levelUpFx;
    float maxLevelUpAnimationTime = 2.5f;

    engine::Ref<ZBPawnTemplatesData> pawnTemplatesData;
    engine::Ref<ZBUIPawnStage> pawnStage;  // the floor, the pawn's holder and its camera
    bool allowDancePuppet = true;
    float danceTimeToActivate = 20.0f;  // seconds
    float danceCooldown = 10.0f;
    float rotateSensitivity = 0.4f;  // degrees per pixel of drag

    engine::loc::LocalizedString levelLabel{"Collection", "LEVEL"};
    engine::loc::LocalizedString maxLabel{"Collection", "MAX"};

    // State.
    bool initialized = false;
    bool hasEnoughGold = false;
    bool hasEnoughExperience = false;
    bool animatingLevelUp = false;
    engine::Color uprgadeGoldCostTxtColor;
    engine::Color upgradeButtonImageOn;
    engine::Color upgradeProgressBase;
    engine::Ref<ZBUpgradeData> spellData;
    engine::Ref<ZBUICollectionMenu> menu;
    int missingGold = 0;
    int gemsToSpend = 0;
    float levelUpAnimationTime = 0.0f;
    float levelUpStatBeforeShowDelayTimer = 0.0f;
    float levelUpStatShowTimer = 0.0f;
    int levelUpStatShowIndex = 0;
    int levelUpMaxStatShow = 0;
    std::vector<float> levelUpStatBeforeShowCountTimer, levelUpStatCounterTimer;
    std::vector<float> prevLevelUpStatValues, nextLevelUpStatValues, currentLevelUpStatValues;
    engine::Ref<ZBPawnPuppet> pawnPuppet;
    bool inDanceCooldown = false;
    float timerDance = 0.0f;

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    void Configure(ZBUpgradeData* spell, ZBUICollectionMenu* owner);
    void Show();
    void Hide();
    void UpdateAndHide();
    void Tick(float deltaTime);
    void Refresh();
    // Both refuse while a level-up plays: a second tap levels up once.
    void LevelUp();
    void AcceptUpgradeWithGems();

    const ZBSpellLevelUpQuote& quote() const { return quote_; }
    // What the last tap on the upgrade button, or the last accepted offer, came to.
    ZBSpellLevelUpResult lastResult() const { return lastResult_; }

private:
    void ShowTooltip();
    void TickLevelUp(float deltaTime);
    void ShowPuppet();
    void TickDance(float deltaTime);
    void HideLevelUp();
    float GemValueInGold() const;

    ZBSpellLevelUpQuote quote_;
    ZBSpellLevelUpResult lastResult_ = ZBSpellLevelUpResult::NoCard;
    float tooltipTimer_ = 0.0f;
};
