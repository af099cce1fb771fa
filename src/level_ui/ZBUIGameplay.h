#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/TypeName.h"
#include "level/LevelFwd.h"
#include "core/ZBRoundState.h"
#include "level_objects/ZBLevelContext.h"
#include "level_ui/LevelUiFwd.h"
#include "level_ui/ZBHudLayout.h"
#include "level_ui/ZBUIBarWithNumber.h"
#include "core/CurrencyTypes.h"

namespace engine {
class AnimationPlayer;
namespace ui {
class Button;
class Canvas;
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
namespace loc {
class LocalizeStringEvent;
}
}  // namespace engine
class ZBUIButton;
struct ZBStarWinningCondition;
class ZBUIBoonSelection;
class ZBUICardsController;
class ZBUIGamePuzzleProgress;
class ZBUIPawnExperienceBar;
class ZBUIEnergyBar;
class ZBUIPawnsOverlayController;
class ZBUIConfiguration;
class ZBAppContext;
class ZBDialogPlayer;
class ZBUIFeedBack;
class ZBPawnManager;
class ZBTileGroup;
enum class BoonsType : int32_t;

// One currency bar of the HUD (or of the main menu, which also reads isStarRoadBar).
class ZBPlayerProfile;

struct CurrencyObject {
    CurrencyTypes currencyType{};
    engine::Ref<ZBUIBarWithNumber> currencyBar;
    bool isStarRoadBar = false;

    void Fields(engine::FieldVisitor& v);
    // Sets the bar to the held amount of its currency and that currency's maximum.
    void Refresh(ZBPlayerProfile& profile) const;
};

// The in-level HUD: round counters, star-condition indicator, currency bars, the screen
// flash and the pause, restart and end-game buttons. The interface root (ZBUIGame) calls it
// on round-state changes and ticks it every frame; it only reads the round.
class ZBUIGameplay : public engine::Script {
    ZB_TYPE(ZBUIGameplay, engine::Script)
public:
    // The current level's: set when made and at Init, cleared when its scene unloads.
    static ZBUIGameplay* Instance() { return ZBLevelContext::Current().uiGameplay; }
    // From the run's start until the next Restart; level objects read it.
    static inline bool startGame = false;
    // A scripted override owns the HUD's visibility; round states only record their wish.
    static inline bool isVisibilityOverriden = false;

    engine::Ref<ZBUIGame> uIGame;
    engine::Ref<engine::ui::Text> score;
    std::string format = "{0}";
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::GameObject> topUiParent;
    engine::Ref<ZBUISpellsCreation> SpellsSelector;  // the spell bar
    engine::Ref<ZBUIBoonSelection> BoonSelector;     // the boon panel
    engine::Ref<ZBUIFeedBack> hudFeedBack;
    engine::Ref<engine::ui::CanvasGroup> completeSafeAreaCanvasGroup;
    engine::Ref<engine::GameObject> IntroContainerSceneObject;
    engine::Ref<engine::GameObject> levelNameSceneObject;
    engine::Ref<engine::Animator> levelNameAnimator;
    engine::Ref<engine::ui::Image> levelNameBackground;
    engine::Ref<engine::GameObject> levelNameDecoration;
    engine::Ref<engine::ui::Text> RoundText;
    engine::Ref<ZBUIButton> pauseMenuBtn;
    engine::Ref<engine::ui::Button> restartButton;
    bool pauseBtnActiveState = true;  // written by the scripted pause-buttons action
    engine::Ref<ZBGameManager> gameManager;
    // What the HUD reads beyond its round, through its root: the application's context (the
    // visit's flags, the dialog player) and the player's profile; null without a woken root.
    ZBAppContext* App() const;
    ZBDialogPlayer* DialogPlayer() const;
    const ZBUIConfiguration* UIConfiguration = nullptr;
    engine::Ref<ZBPawnManager> pawnManager;
    int survivors = -1;  // the value last shown
    bool isWaitingToStart = false;
    engine::Ref<engine::ui::Text> txtTapToBegin;
    engine::Ref<engine::GameObject> hourglassIcon;
    engine::Ref<engine::GameObject> achivementsStarts;
    engine::Ref<engine::GameObject> thunderTip;
    engine::Ref<engine::ui::Image> flashImage;
    std::string fullScreenSprite;
    std::string borderScreenSprite;
    float flashDuration = 0.0f;  // time left
    bool needToShowFlashImage = false;
    engine::Ref<engine::ui::Text> streakText;
    float streakTime = 0.0f;
    float lastStreakValue = 0.0f;  // dead pawns already counted
    float amountStreak = 0.0f;     // deaths in the current streak
    bool activeStreak = false;
    bool desactiveInNextInit = false;
    engine::Ref<engine::AnimationPlayer> survivorsController;
    std::string survivorsAnim;  // clips; an empty name plays nothing
    std::string survivorsAppearAnim;
    std::string survivorsDesappearAnim;
    engine::Ref<engine::ui::Text> survivorsText;
    // The counter's whole box, caption and all: a box with no count in it reads as broken.
    engine::Ref<engine::GameObject> survivorsBox;
    bool isFirstTimeToShowLevelName = true;
    float titleSeconds = 2.0f;  // how long the title shows when its animator has no clip
    engine::Ref<engine::loc::LocalizeStringEvent> roundLocalizeStringEvent;
    bool wantsEndGame = false;  // read by the level root's end check
    engine::Ref<engine::ui::Button> buttonEndGame;
    engine::Ref<engine::ui::CanvasGroup> buttonEndGameCanvasGroup;
    bool endGameBtnoverrideActiveState = false;  // a scripted override holds the end-game button
    engine::Ref<engine::GameObject> plodletdsDeadObj;
    engine::Ref<engine::ui::Text> plodletsDeadTxt;
    engine::Ref<engine::ui::Text> pawnsPercentageTxt;
    // The box around the path percentage: shown only in levels that preview the path or judge it.
    engine::Ref<engine::GameObject> efficiencyPanel;
    // One line per star condition of the level, its value now and its goal (optional).
    engine::Ref<engine::ui::Text> starGoalsText;
    // The pawns reached and needed, "{0}/{1}" of team 0's pawns at the goal and the level's need.
    engine::Ref<engine::ui::Text> pawnsToWinTxt;
    std::string pawnsToWinFormat = "{0}/{1}";
    engine::Ref<ZBUICardsController> panelCards;
    ZBGameState lastGameState = ZBGameState::GameIntro;
    engine::Ref<engine::ui::Image> demigodAlivestarConditionIndicator;
    engine::Color demigodAlivestarCondNormalColor = engine::Color::white;
    engine::Color demigodAlivestarCondLostColor = engine::Color::red;
    engine::Ref<ZBUIGamePuzzleProgress> puzzleProgress;
    engine::Ref<ZBUIPawnExperienceBar> pawnExperienceBar;
    engine::Ref<ZBUIEnergyBar> energyBar;
    // The overlay faces: made from the template at the first Init, kept for the level.
    engine::Ref<ZBUIPawnsOverlayController> pawnOverlayControllerTemplate;
    engine::Ref<ZBUIPawnsOverlayController> pawnOverlayController;
    std::vector<CurrencyObject> currencyBars;
    std::vector<engine::Ref<engine::Animator>> currencyBarsAnimators;  // built at EarlyInit
    bool desiredVisibility = true;
    bool pauseBtnStateIsLock = false;
    int teamIdx = 0;  // the team whose survivors the counter shows

    // Whether the end-game button shows (also headless, where the button may have no object).
    bool endGameButtonVisible = false;

    void Fields(engine::FieldVisitor& v) override;

    // A star condition's line in the round's goals: "★ Time: 12.3s  (< 30s)", its value now
    // and its target as the level judges them.
    static std::string StarGoalLine(const ZBStarWinningCondition& condition, const ZBGameManager* root);

    // --- Set-up and round flow, called by the interface root ---
    void EarlyInit(ZBGameManager* gm);
    void Init(ZBGameManager* gm);
    void Restart();
    void Tick(float deltaTime);
    void OnGameIntro();
    void OnGameIsReadyToStart();
    void StartGame();
    void OnGameEnded();

    // --- Visibility ---
    void SetUIActive(bool active, bool force, bool changeObjectState);
    void SetUIActiveOverride(bool active);
    void SetUIActiveOverrideWithOutIntro(bool active);
    void SetIntroUIActiveOverride(bool active);
    void ClearUIActiveOverride();
    // A locked pause button keeps its visibility unless ignoreLockState.
    void SetPauseBtnVisibility(bool active, bool ignoreLockState);
    void SetPauseBtnVisiblilityLockState(bool lock) { pauseBtnStateIsLock = lock; }
    // Ignored while a scripted override holds the button, unless overrideCurrent.
    void SetEndGameButtonVisibility(bool active, bool overrideCurrent);

    // --- Called by the level root, boons, level objects and scripted events ---
    void RefreshStarConditionsUI();
    // A flash of the colour, full screen or on the border as the level root's
    // useBorderFlashImage says. A new flash replaces a running one.
    void StartFlashImage(float duration, const engine::Color& colour);
    bool IsFlashing() const { return needToShowFlashImage; }
    void OnActionBoon(bool isActive, BoonsType boon);
    ZBUIBarWithNumber* GetCurrencyBarForCurrencyType(CurrencyTypes type) const;
    engine::Animator* GetCurrencyBarAnimatorForCurrencyType(CurrencyTypes type) const;
    void Refresh();
    void ResetStrike();
    void OnEndGame() { wantsEndGame = true; }
    // The end-game button's click as the player gives it: false, and nothing happens,
    // while the button is hidden.
    bool PressEndGame();
    void RestartGame();
    void TogglePawnsOverlay(bool active);
    void ActiveHintHelp() {}
    void RefreshInGameProgress() {}
    void UpdatePawnsToWinInfo();
    void UpdateCurrenciesValues();
    // When the player skips the intro.
    void HideLevelName();

protected:
    void Awake() override { ZBLevelContext::Current().uiGameplay = this; }
    // After every script's update, so a dialog line shown this frame is already placed.
    void LateUpdate() override { layout_.Place(*this); }
    void OnDestroy() override;

private:
    void StyleLevelTitle();
    void ActNecessaryObjects();
    void ShowSurvivors(bool show, bool playDisappear);
    void PlaySurvivors(const std::string& clip);
    void SetStarIndicatorVisible(bool visible);
    bool HasSpecialPawnStarCondition() const;
    bool UsesPathEfficiency() const;
    void UpdateStarGoals();
    engine::Routine IntroTitleRoutine();

    // The values the labels last got, so a frame without change writes (and allocates) nothing.
    int shownPercentage_ = -1;
    std::string shownStarGoals_;
    std::vector<long> shownStarGoalKeys_;  // per condition: value and target in tenths, whether it holds
    int shownAtGoal_ = -1;
    int shownNeeded_ = -1;
    bool restartBound_ = false;
    int shownDeadPlodlets_ = -1;
    ZBHudLayout layout_;  // where the texts over the round sit
};
