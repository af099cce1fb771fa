/*
 * Runs the in-level HUD: it copies the game manager's state and statistics into labels, bars and
 * panels, and passes the player's pause, restart and end-round clicks back. EarlyInit stores the
 * level and prepares the title, Init hands the level to the child panels, Restart resets the
 * display for a round, and StartGame switches it to the running round. From then on Tick polls the
 * level, mostly comparing with the last shown values so that labels are rewritten only on a
 * change. The SetUIActive family shares one wanted visibility and an override flag that holds back
 * ordinary calls.
 */
#include "level_ui/ZBUIGameplay.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "board/ZBTileGroup.h"
#include "core/ZBDebug.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/loc/Format.h"
#include "engine/loc/LocalizedString.h"
#include "engine/loc/LocalizeStringEvent.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "events/ZBDialogPlayer.h"
#include "events/ZBDialogSkinHandler.h"
#include "events/ZBDialogView.h"
#include "core/ZBAppContext.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameStats.h"
#include "level/ZBRoundScores.h"
#include "level_ui/ZBUIBoonSelection.h"
#include "level_ui/ZBUICardsController.h"
#include "level_ui/ZBUIConfiguration.h"
#include "level_ui/ZBUIEnergyBar.h"
#include "level_ui/ZBUIEndGameCards.h"
#include "level_ui/ZBUIFeedBack.h"
#include "level_ui/ZBUIGame.h"
#include "level_ui/ZBUIGamePuzzleProgress.h"
#include "level_ui/ZBUIPawnExperienceBar.h"
#include "level_ui/ZBUIPawnsOverlay.h"
#include "level_ui/ZBUISpellsCreation.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUICamera.h"
#include "pawns/ZBPawnManager.h"
#include "presentation/camera/ZBCameraController.h"
#include "core/BoonsType.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBPlayerProfile.h"

ZB_REGISTER_COMPONENT(ZBUIGameplay);

namespace {

// Accepts null and skips an object already in the wanted state, so Tick can call it every frame
// without switching anything needlessly. The test uses the object's own flag, not that of its
// parents.
void SetObjectActive(engine::GameObject* go, bool active) {
    if (go && go->activeSelf() != active) go->SetActive(active);
}
template <class T>
void SetObjectActive(const engine::Ref<T>& ref, bool active) {
    if (T* c = ref.Get()) SetObjectActive(c->gameObject(), active);
}
void SetObjectActive(const engine::Ref<engine::GameObject>& ref, bool active) { SetObjectActive(ref.Get(), active); }

// Writes a label only when its text changes, so a steady HUD allocates nothing.
void WriteNumber(engine::ui::Text* label, std::string_view pattern, int value) {
    if (!label) return;
    const std::array<engine::loc::FormatArg, 1> args{value};
    std::string text = engine::loc::FormatText(pattern, args);
    if (text != label->GetText()) label->SetText(std::move(text));
}

// The streak count as two digits at least ("02"), as the label is drawn.
void WriteTwoDigits(engine::ui::Text* label, float value) {
    if (!label) return;
    const int n = static_cast<int>(std::lround(value));
    // Only 0 to 9 gets a leading zero: 2 is written "02", while 12 stays "12".
    std::string text = n >= 0 && n < 10 ? "0" + std::to_string(n) : std::to_string(n);
    if (text != label->GetText()) label->SetText(std::move(text));
}

// Gives null for an absent level, absent statistics or an index outside teamStats, so callers skip
// their display instead of reading past the end. The pointer reaches into the vector, so use it at
// once and don't store it.
const ZBTeamStats* TeamStats(const ZBGameManager* gm, int team) {
    if (!gm || !gm->gameStats || team < 0 || team >= static_cast<int>(gm->gameStats->teamStats.size())) return nullptr;
    return &gm->gameStats->teamStats[static_cast<size_t>(team)];
}

}  // namespace

void CurrencyObject::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, currencyType);
    ZB_FIELD(v, currencyBar);
    ZB_FIELD(v, isStarRoadBar);
}

void CurrencyObject::Refresh(ZBPlayerProfile& profile) const {
    ZBUIBarWithNumber* bar = currencyBar.Get();
    // A record without a bar is allowed and is skipped before the inventory is read.
    if (!bar) return;
    const ZBItem item = profile.inventory.GetCurrency(currencyType);
    bar->SetValues(item.amount, profile.GetCurrencyMaxAmount(item.itemDefinition.Get()));
}

void ZBUIGameplay::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, score);
    ZB_FIELD(v, format);
    ZB_FIELD(v, canvas);
    ZB_FIELD(v, topUiParent);
    ZB_FIELD(v, SpellsSelector);
    ZB_FIELD(v, BoonSelector);
    ZB_FIELD(v, hudFeedBack);
    ZB_FIELD(v, completeSafeAreaCanvasGroup);
    ZB_FIELD(v, IntroContainerSceneObject);
    ZB_FIELD(v, levelNameSceneObject);
    ZB_FIELD(v, levelNameAnimator);
    ZB_FIELD(v, levelNameBackground);
    ZB_FIELD(v, levelNameDecoration);
    ZB_FIELD(v, RoundText);
    ZB_FIELD(v, pauseMenuBtn);
    ZB_FIELD(v, restartButton);
    ZB_FIELD(v, pauseBtnActiveState);
    ZB_FIELD(v, txtTapToBegin);
    ZB_FIELD(v, hourglassIcon);
    ZB_FIELD(v, achivementsStarts);
    ZB_FIELD(v, thunderTip);
    ZB_FIELD(v, flashImage);
    ZB_FIELD(v, fullScreenSprite);
    ZB_FIELD(v, borderScreenSprite);
    ZB_FIELD(v, streakText);
    ZB_FIELD(v, survivorsController);
    ZB_FIELD(v, survivorsAnim);
    ZB_FIELD(v, survivorsAppearAnim);
    ZB_FIELD(v, survivorsDesappearAnim);
    ZB_FIELD(v, survivorsText);
    ZB_FIELD(v, survivorsBox);
    ZB_FIELD(v, titleSeconds);
    ZB_FIELD(v, roundLocalizeStringEvent);
    ZB_FIELD(v, buttonEndGame);
    ZB_FIELD(v, buttonEndGameCanvasGroup);
    ZB_FIELD(v, plodletdsDeadObj);
    ZB_FIELD(v, plodletsDeadTxt);
    ZB_FIELD(v, pawnsPercentageTxt);
    ZB_FIELD(v, efficiencyPanel);
    ZB_FIELD(v, starGoalsText);
    ZB_FIELD(v, pawnsToWinTxt);
    ZB_FIELD(v, pawnsToWinFormat);
    ZB_FIELD(v, panelCards);
    ZB_FIELD(v, demigodAlivestarConditionIndicator);
    ZB_FIELD(v, demigodAlivestarCondNormalColor);
    ZB_FIELD(v, demigodAlivestarCondLostColor);
    ZB_FIELD(v, puzzleProgress);
    ZB_FIELD(v, pawnExperienceBar);
    ZB_FIELD(v, energyBar);
    ZB_FIELD(v, pawnOverlayControllerTemplate);
    ZB_FIELD(v, currencyBars);
    ZB_FIELD(v, teamIdx);
}

void ZBUIGameplay::OnDestroy() {
    // The statics belong to the level: the next one starts clean.
    if (ZBUIGameplay*& current = ZBLevelContext::Current().uiGameplay; current == this) {
        current = nullptr;
        startGame = false;
        isVisibilityOverriden = false;
    }
}

void ZBUIGameplay::StyleLevelTitle() {
    const ZBGameManager* gm = gameManager.Get();
    const ScriptableLevelData* level = gm ? gm->currentLevelData.Get() : nullptr;
    // Without level data the title keeps the look it was made with.
    if (!level) return;
    const SceneTransitionIn& in = level->transitionIn;
    if (engine::ui::Image* background = levelNameBackground.Get()) background->color = in.background;
    // Each flag drives the other's namesake, as the title was laid out.
    SetObjectActive(levelNameDecoration, in.showName);
    SetObjectActive(RoundText, in.showDecoration);
}

ZBAppContext* ZBUIGameplay::App() const {
    const ZBGameManager* gm = gameManager.Get();
    return gm ? gm->app : nullptr;
}

ZBDialogPlayer* ZBUIGameplay::DialogPlayer() const {
    const ZBAppContext* app = App();
    return app ? app->dialogPlayer.Get() : nullptr;
}

namespace {
// A root that never woke hands no visit: it shows its intro, as a fresh visit does.
bool ShowsIntro(const ZBAppContext* app) { return !app || app->needToShowIntro; }
}  // namespace

void ZBUIGameplay::EarlyInit(ZBGameManager* gm) {
    gameManager = gm;
    StyleLevelTitle();
    isFirstTimeToShowLevelName = ShowsIntro(App());
    // The title is switched on during set-up, ahead of the routine that Restart starts to animate
    // it and then hide it.
    if (isFirstTimeToShowLevelName) SetObjectActive(levelNameSceneObject, true);
    // Cleared first, so a second call doesn't append a second set of animators.
    currencyBarsAnimators.clear();
    for (const CurrencyObject& record : currencyBars) {
        const ZBUIBarWithNumber* bar = record.currencyBar.Get();
        // A record without a bar still adds a null entry, which keeps index i here in step with
        // currencyBars[i]. GetCurrencyBarAnimatorForCurrencyType depends on that match.
        currencyBarsAnimators.emplace_back(bar ? bar->GetComponent<engine::Animator>() : nullptr);
    }
}

void ZBUIGameplay::Init(ZBGameManager* gm) {
    // The root's level reads the HUD it initialised (its Awake registered it already).
    if (ZBLevelContext* level = gm ? gm->LevelContext() : nullptr) level->uiGameplay = this;
    // The canvas is tied to the UI camera at run time; if there is no current one, it keeps the
    // camera it has.
    if (engine::ui::Canvas* c = canvas.Get())
        if (const ZBUICamera* uiCamera = ZBUICamera::current()) c->worldCamera = uiCamera->cameraComponent;
    gameManager = gm;
    pawnManager = gm ? gm->pawnManager.Get() : nullptr;
    // The pointer stays null until Init has run, which is why Tick and ResetStrike fall back to
    // ZBUIConfiguration::Get().
    UIConfiguration = &ZBUIConfiguration::Get();

    const ScriptableLevelData* level = gm ? gm->currentLevelData.Get() : nullptr;
    if (level) {
        SetObjectActive(IntroContainerSceneObject, true);
        StyleLevelTitle();
    }
    // The top part is hidden only when level data exists and asks for it; with no data it shows.
    SetObjectActive(topUiParent, !(level && level->HidTopUI));

    if (ZBUISpellsCreation* spells = SpellsSelector.Get()) spells->Init(gm);
    if (ZBUIBoonSelection* boons = BoonSelector.Get()) boons->Init(gm);
    Refresh();
    if (ZBUIEnergyBar* energy = energyBar.Get()) energy->Init(gm);

    SetPauseBtnVisibility(!desactiveInNextInit, false);
    SetObjectActive(restartButton, !desactiveInNextInit);
    desactiveInNextInit = false;

    ShowSurvivors(false, true);
    // Keeps Tick from driving the tap prompt and the hourglass until OnGameIsReadyToStart raises
    // the flag again.
    isWaitingToStart = false;
    SetObjectActive(txtTapToBegin, false);
    SetObjectActive(hourglassIcon, false);

    isFirstTimeToShowLevelName = ShowsIntro(App());
    WriteNumber(score.Get(), format, 0);
    if (ZBUIEnergyBar* energy = energyBar.Get()) energy->RefreshEnergyUI();
    if (ZBUIFeedBack* feedback = hudFeedBack.Get()) feedback->Init();
    if (ZBUIGamePuzzleProgress* puzzle = puzzleProgress.Get()) puzzle->Init(gm);
    if (ZBUIPawnExperienceBar* experience = pawnExperienceBar.Get()) experience->Init(gm);

    wantsEndGame = false;
    ActNecessaryObjects();
    // The restart control has no data binding: it is bound here, once.
    if (engine::ui::Button* restart = restartButton.Get(); restart && !restartBound_) {
        restart->onClick.AddListener([this] { RestartGame(); });
        restartBound_ = true;
    }
    UpdatePawnsToWinInfo();
    SetPauseBtnVisibility(true, false);

    uIGame = GetComponentInParent<ZBUIGame>(true);
    SetStarIndicatorVisible(HasSpecialPawnStarCondition());
    SetObjectActive(efficiencyPanel, UsesPathEfficiency());
    UpdateStarGoals();

    // The overlay is made once, as a child of the HUD. Later calls find it and only hand it the
    // level again.
    if (!pawnOverlayController)
        if (const ZBUIPawnsOverlayController* overlayTemplate = pawnOverlayControllerTemplate.Get())
            pawnOverlayController = engine::Instantiate(*overlayTemplate, gameObject()->transform());
    if (ZBUIPawnsOverlayController* overlay = pawnOverlayController.Get()) overlay->Init(gm);
}

void ZBUIGameplay::ActNecessaryObjects() {
    if (engine::ui::Button* button = buttonEndGame.Get()) {
        // This runs from Init and from each Restart, so the old listeners go first or they would
        // pile up round by round. It also removes listeners that other code put on this button.
        button->onClick.RemoveAllListeners();
        // The click only raises a flag; Init and Restart lower it, so a click from one round
        // doesn't carry over into the next.
        button->onClick.AddListener([this] { wantsEndGame = true; });
    }
    SetEndGameButtonVisibility(false, false);
}

void ZBUIGameplay::Restart() {
    // No pawn count is -1, so the next Tick sees a change and writes the label even if the new
    // round starts with the number last shown.
    survivors = -1;
    if (ZBUICardsController* cards = panelCards.Get(); cards && !cards->shouldShowBar) {
        // Undoes what StartGame did to the card panel. The panel is redrawn only while it shows
        // spells; otherwise just the flag changes.
        cards->shouldShowBar = true;
        if (cards->isShowingSpells) cards->RefresthState();
    }
    Refresh();
    if (isFirstTimeToShowLevelName) {
        // The title plays in the first round of a level entered with its intro only.
        if (IsActiveAndEnabled()) StartRoutine(IntroTitleRoutine());
        // Cleared even if the HUD was inactive and the routine didn't start, so the title can't
        // turn up in a later round.
        isFirstTimeToShowLevelName = false;
    }
    ShowSurvivors(false, true);
    startGame = false;
    if (ZBUISpellsCreation* spells = SpellsSelector.Get()) spells->Restart();
    if (ZBUIEnergyBar* energy = energyBar.Get()) {
        energy->AppearBar();
        energy->RefreshEnergyUI();
    }
    wantsEndGame = false;
    SetObjectActive(plodletdsDeadObj, false);
    ActNecessaryObjects();
    // Resets the puzzle widget's count, label and bar, since its progress starts again with the
    // round.
    if (ZBUIGamePuzzleProgress* puzzle = puzzleProgress.Get()) puzzle->Init(gameManager.Get());
}

engine::Routine ZBUIGameplay::IntroTitleRoutine() {
    SetObjectActive(levelNameSceneObject, true);
    float wait = 0.0f;
    if (engine::Animator* anim = levelNameAnimator.Get()) {
        anim->SetBool("Active", true);
        // The title is told to leave 0.35 seconds before its clip ends: a 2-second clip gives a
        // wait of 1.65. Without an animator or a clip, wait stays 0 and titleSeconds is used
        // below.
        if (const float clip = anim->FirstClipLength(); clip > 0.0f) wait = clip - 0.35f;
    }
    if (wait == 0.0f) wait = titleSeconds;
    co_await engine::WaitForSeconds{wait};
    // The level and the animator are looked up again after the wait, since either may have gone
    // while the routine slept.
    if (ZBGameManager* gm = gameManager.Get()) gm->finishedFadeAnim = true;
    if (engine::Animator* anim = levelNameAnimator.Get()) anim->SetBool("Active", false);
    SetObjectActive(levelNameSceneObject, false);
}

void ZBUIGameplay::HideLevelName() { SetObjectActive(levelNameSceneObject, false); }

void ZBUIGameplay::OnGameIntro() {
    SetPauseBtnVisibility(false, false);
    // The pause button goes through SetPauseBtnVisibility and obeys its lock; the restart button
    // is switched directly and has no lock.
    SetObjectActive(restartButton, false);
    if (ZBUIBoonSelection* boons = BoonSelector.Get()) boons->ActiveUI(false);
    if (ZBUICardsController* cards = panelCards.Get()) cards->HideCards(true);
    SetStarIndicatorVisible(false);
}

void ZBUIGameplay::OnGameIsReadyToStart() {
    // From here Tick decides each frame whether the tap prompt and the hourglass show, until
    // StartGame clears the flag.
    isWaitingToStart = true;
    SetObjectActive(txtTapToBegin, true);
    // Both buttons follow pauseBtnActiveState, so a HUD set up without a pause button doesn't gain
    // one here.
    SetPauseBtnVisibility(pauseBtnActiveState, false);
    SetObjectActive(restartButton, pauseBtnActiveState);
    ShowSurvivors(false, true);
    // Boons are bought before the run: the intro hid the open button and the run start hides it.
    if (ZBUIBoonSelection* boons = BoonSelector.Get()) boons->ActiveUI(true);
}

void ZBUIGameplay::StartGame() {
    // The indicator gets its colour before it is made visible, so it doesn't appear in a stale
    // one.
    RefreshStarConditionsUI();
    ShowSurvivors(true, false);
    SetStarIndicatorVisible(HasSpecialPawnStarCondition());
    PlaySurvivors(survivorsAppearAnim);
    startGame = true;
    SetObjectActive(txtTapToBegin, false);
    SetObjectActive(hourglassIcon, false);
    // Needed along with hiding the two objects above: with the flag still set, the next Tick could
    // switch them on again.
    isWaitingToStart = false;
    if (ZBUIBoonSelection* boons = BoonSelector.Get()) boons->ActiveUI(false);
    if (ZBUIEnergyBar* energy = energyBar.Get()) energy->NeedToReduceBar();
    // Switches the card bar off for the running round; Restart sets shouldShowBar again.
    if (ZBUICardsController* cards = panelCards.Get(); cards && cards->shouldShowBar) {
        cards->shouldShowBar = false;
        if (cards->isShowingSpells) cards->RefresthState();
    }
}

void ZBUIGameplay::OnGameEnded() {
    if (ZBUISpellsCreation* spells = SpellsSelector.Get()) spells->OnGameEnded();
    SetStarIndicatorVisible(false);
    SetObjectActive(plodletdsDeadObj, false);
}

// The two flags are independent: hiding callers pass false and true to play the leaving clip,
// while StartGame passes true and false and then plays the appearing clip itself.
void ZBUIGameplay::ShowSurvivors(bool show, bool playDisappear) {
    if (playDisappear) PlaySurvivors(survivorsDesappearAnim);
    SetObjectActive(survivorsText, show);
    SetObjectActive(survivorsBox.Get(), show);
}

void ZBUIGameplay::PlaySurvivors(const std::string& clip) {
    // An empty clip name means that this animation isn't used, and nothing is played.
    if (engine::AnimationPlayer* player = survivorsController.Get(); player && !clip.empty()) player->Play(clip);
}

bool ZBUIGameplay::HasSpecialPawnStarCondition() const {
    const ZBGameManager* gm = gameManager.Get();
    return gm && gm->TryGetStarCondition(ZBStarWinConditionTypes::EspecialPawnDeath) != nullptr;
}

// A previewed path counts only when it is both switched on and present, with pathsToGoalAmount
// above 0. An efficiency star is enough by itself to show the panel.
bool ZBUIGameplay::UsesPathEfficiency() const {
    const ZBGameManager* gm = gameManager.Get();
    // The efficiency is computed only from a previewed path: without one, a box stuck at 0%
    // says nothing.
    return gm && ((gm->showSpawnToGoalPath && gm->pathsToGoalAmount > 0) ||
                  gm->TryGetStarCondition(ZBStarWinConditionTypes::Efficiency));
}

// Builds one line of the goal list. For an Efficiency condition that holds, with 84.7 from
// GetConditionValue, 80 from GetValue and GreaterOrEqualThan, the result is a filled star, the
// localized label, then "84%  (≥ 80%)".
std::string ZBUIGameplay::StarGoalLine(const ZBStarWinningCondition& condition, const ZBGameManager* root) {
    const char* label = nullptr;
    const char* unit = "";
    switch (condition.type) {
        case ZBStarWinConditionTypes::Time: label = "CONDITION_TIME"; break;
        case ZBStarWinConditionTypes::EspecialPawnDeath: label = "CONDITION_DEMIGOD_DEATHS"; break;
        case ZBStarWinConditionTypes::PlodletDeath: label = "CONDITION_PLODLET_DEATHS"; break;
        case ZBStarWinConditionTypes::Efficiency:
            label = "CONDITION_EFFICIENCY";
            unit = "%";
            break;
        case ZBStarWinConditionTypes::Actions: label = "CONDITION_ACTIONS"; break;
    }
    // A type the switch doesn't know gives an empty line, which UpdateStarGoals leaves out.
    if (!label) return {};
    const char* op = "=";
    switch (condition.operation) {
        case Comparisions::Equals: op = "="; break;
        case Comparisions::GreaterThan: op = ">"; break;
        case Comparisions::LessThan: op = "<"; break;
        case Comparisions::GreaterOrEqualThan: op = "\u2265"; break;
        case Comparisions::LessOrEqualThan: op = "\u2264"; break;
        case Comparisions::isDiferentThan: op = "\u2260"; break;
    }
    const auto shown = [&](float v) {
        if (condition.type == ZBStarWinConditionTypes::Time) return ZBUIFormatSeconds(v);
        // Values are cut down, not rounded, so 79.9 reads as 79 and doesn't look like a reached
        // goal of 80. Infinite or undefined values are shown as 0.
        return engine::loc::FormatNumber(std::isfinite(v) ? std::floor(v) : 0.0f, 0) + unit;
    };
    // A filled star while the condition holds now, an empty one when it does not.
    return std::string(condition.Evaluate(root) ? "\u2605 " : "\u2606 ") +
           engine::loc::LocalizedString("Endgame", label).GetLocalizedString() + shown(condition.GetConditionValue(root)) +
           "  (" + op + " " + shown(condition.GetValue(root)) + ")";
}

void ZBUIGameplay::UpdateStarGoals() {
    engine::ui::Text* label = starGoalsText.Get();
    const ZBGameManager* gm = gameManager.Get();
    if (!label || !gm) return;
    // Rebuilt only when a shown value moves (to the tenth) or a condition turns: a steady HUD
    // allocates nothing.
    const std::vector<ZBStarWinningCondition>& conditions = gm->rules().winStarCondition;
    constexpr size_t kKeys = 3;
    // The size is compared before the resize below, which would otherwise make it match at once.
    // Empty text never counts as unchanged, so a level without conditions still gets as far as
    // hiding the row.
    bool same = shownStarGoalKeys_.size() == conditions.size() * kKeys && !shownStarGoals_.empty();
    shownStarGoalKeys_.resize(conditions.size() * kKeys);
    // Whole tenths make the comparison steady: 12.31 and 12.34 both give 123, while 12.36 gives
    // 124 and causes a rebuild.
    const auto tenths = [](float v) { return std::isfinite(v) ? std::lround(v * 10.0f) : 0L; };
    for (size_t i = 0; i < conditions.size(); ++i) {
        const ZBStarWinningCondition& c = conditions[i];
        // A type the HUD does not show is not read: its value would log every frame.
        const bool shown = static_cast<int>(c.type) >= 0 && c.type <= ZBStarWinConditionTypes::Actions;
        // Three keys for each condition: its two shown values and whether it holds. The last one
        // catches a star that turns while both values stay within the same tenth.
        const long keys[kKeys] = {shown ? tenths(c.GetConditionValue(gm)) : 0L, shown ? tenths(c.GetValue(gm)) : 0L,
                                  shown && c.Evaluate(gm) ? 1L : 0L};
        for (size_t k = 0; k < kKeys; ++k) {
            // The loop goes on after a mismatch, because each key has to be stored for the next
            // call's comparison.
            same = same && shownStarGoalKeys_[kKeys * i + k] == keys[k];
            shownStarGoalKeys_[kKeys * i + k] = keys[k];
        }
    }
    if (same) return;
    std::string text;
    for (const ZBStarWinningCondition& condition : conditions) {
        const std::string line = StarGoalLine(condition, gm);
        if (line.empty()) continue;
        if (!text.empty()) text += "\n";
        text += line;
    }
    // The lines sit on a backing: their row is what shows or hides.
    engine::Transform* row = label->transform()->parent();
    // A label without a parent is switched by itself. This comes before the text comparison, so
    // the row's visibility is right even when the text stays the same.
    SetObjectActive(row ? row->gameObject() : label->gameObject(), !text.empty());
    // Keys move in tenths but most lines show whole numbers: 84.2 to 84.6 gets this far and yields
    // the same text, so the label is left alone.
    if (text == shownStarGoals_) return;
    shownStarGoals_ = text;
    label->SetText(std::move(text));
}

void ZBUIGameplay::SetStarIndicatorVisible(bool visible) {
    SetObjectActive(demigodAlivestarConditionIndicator, visible);
}

void ZBUIGameplay::Tick(float deltaTime) {
    const ZBGameManager* gm = gameManager.Get();

    if (isWaitingToStart && gm) {
        const ZBDialogPlayer* dialogs = DialogPlayer();
        // The tap prompt gives way to a stop and to a running dialog, and comes back by itself
        // when they end.
        SetObjectActive(txtTapToBegin, !gm->waitingByStop && !(dialogs && dialogs->isPlayingDialog));
        // The hourglass ignores dialogs, but hides while the level simulates.
        SetObjectActive(hourglassIcon, !gm->waitingByStop && !gm->simulating);
    }

    // Acts only on the frame the state changes. The energy bar comes back on entering Waiting or
    // Paused, unless a pawn is already on a waypoint.
    if (gm && gm->gameState != lastGameState) {
        lastGameState = gm->gameState;
        const bool waits = lastGameState == ZBGameState::Waiting || lastGameState == ZBGameState::Paused;
        const ZBPawnManager* pawns = pawnManager.Get();
        if (waits && !(pawns && pawns->IsAtLeastOnePawnOnWayPoint(false)))
            if (ZBUIEnergyBar* energy = energyBar.Get()) energy->AppearBar();
    }

    if (ZBUIBoonSelection* boons = BoonSelector.Get()) boons->Tick(deltaTime);
    if (ZBUISpellsCreation* spells = SpellsSelector.Get()) spells->Tick(deltaTime);
    if (ZBUIGamePuzzleProgress* puzzle = puzzleProgress.Get()) puzzle->Tick(deltaTime);
    UpdateCurrenciesValues();
    if (ZBUIPawnExperienceBar* experience = pawnExperienceBar.Get()) experience->Tick();

    // Survivors: the team's living pawns and its pawns at the goal, counted as the player sees them.
    if (const ZBTeamStats* team = TeamStats(gm, teamIdx)) {
        const int shown = team->survivors + team->pawnsAtGoal;
        if (shown != survivors) {
            survivors = shown;
            PlaySurvivors(survivorsAnim);
            WriteNumber(survivorsText.Get(), "{0}", shown);
            // Asked for after the change clip, so at zero survivors the leaving clip is the last
            // one started.
            if (shown == 0) PlaySurvivors(survivorsDesappearAnim);
        }
    }

    // Death streak on team 0's deaths.
    if (const ZBTeamStats* team = TeamStats(gm, 0)) {
        const float dead = static_cast<float>(team->deadPawns);
        const ZBUIConfiguration& options = UIConfiguration ? *UIConfiguration : ZBUIConfiguration::Get();
        if (lastStreakValue < dead) {
            // Adds only the new deaths. Going from 3 deaths to 4 makes a streak of 1, which isn't
            // shown; going on to 6 makes it 3 and writes "03". Each new death also sets the timer
            // back to zero.
            amountStreak += dead - lastStreakValue;
            lastStreakValue = dead;
            streakTime = 0.0f;
            if (amountStreak > 1.0f) {
                WriteTwoDigits(streakText.Get(), amountStreak);
                activeStreak = true;
            }
        } else if (activeStreak) {
            // Two limits follow each other. Up to streakDeathTime the count can still grow; after
            // it the count is dropped, but the label stays until streakDeathTimeUIActive. With
            // limits of 2 and 3 seconds, a single death at 2.5 starts a count of 1, restarts the
            // timer and leaves the old number on the label.
            if (streakTime < options.streakDeathTime) {
                streakTime += deltaTime;
            } else {
                amountStreak = 0.0f;
                if (streakTime >= options.streakDeathTimeUIActive)
                    ResetStrike();
                else
                    streakTime += deltaTime;
            }
        }
        // The label keeps its last count between streaks; it is only seen while one runs.
        SetObjectActive(streakText, activeStreak);
    }

    if (needToShowFlashImage) {
        // The flash is timed here, so it lasts only while Tick is called. A duration of zero or
        // less ends at the next Tick.
        flashDuration -= deltaTime;
        if (flashDuration <= 0.0f) {
            SetObjectActive(flashImage, false);
            needToShowFlashImage = false;
        }
    }

    UpdatePawnsToWinInfo();
    UpdateStarGoals();
    SetObjectActive(efficiencyPanel, UsesPathEfficiency());

    if (const ZBTeamStats* team = TeamStats(gm, 0)) {
        // The cap is applied before the comparison: at 1200 deaths the label reads 999, and
        // further deaths cause no more writes.
        const int dead = std::min(team->cumulativeDeadPlodlets, 999);
        if (dead != shownDeadPlodlets_) {
            shownDeadPlodlets_ = dead;
            WriteNumber(plodletsDeadTxt.Get(), "{0}", dead);
        }
    }

    // The pause click is polled and handled last, so the HUD has finished this frame's updates
    // before the level's pause state changes.
    if (ZBUIButton* pause = pauseMenuBtn.Get(); pause && pause->CheckIfClicked())
        if (ZBGameManager* root = gameManager.Get()) root->SetGamePause(true);
}

void ZBUIGameplay::UpdatePawnsToWinInfo() {
    const ZBGameManager* gm = gameManager.Get();
    if (!gm) return;
    if (const ZBTeamStats* team = TeamStats(gm, 0)) {
        const int atGoal = team->pawnsAtGoal;
        const int needed = gm->rules().plodletsCountNeededToWin;
        // Either number can change the text, so both are compared. They are remembered even
        // without a label, which keeps the check cheap on later frames.
        if (atGoal != shownAtGoal_ || needed != shownNeeded_) {
            shownAtGoal_ = atGoal;
            shownNeeded_ = needed;
            if (engine::ui::Text* label = pawnsToWinTxt.Get()) {
                const std::array<engine::loc::FormatArg, 2> args{atGoal, needed};
                label->SetText(engine::loc::FormatText(pawnsToWinFormat, args));
            }
        }
    }
    // efficiencyPaths is a fraction: 0.847 becomes 85. Changes too small to move the rounded
    // percent end here.
    const int percentage = static_cast<int>(std::lround(gm->efficiencyPaths * 100.0f));
    if (percentage == shownPercentage_) return;
    shownPercentage_ = percentage;
    WriteNumber(pawnsPercentageTxt.Get(), "{0}%", percentage);
}

void ZBUIGameplay::UpdateCurrenciesValues() {
    if (currencyBars.empty()) return;
    const ZBGameManager* gm = gameManager.Get();
    ZBPlayerProfile* profile = gm ? gm->Profile() : nullptr;
    if (!profile) return;
    // Every bar is given its values on each Tick; no earlier amount is kept here for comparison.
    for (const CurrencyObject& record : currencyBars) record.Refresh(*profile);
}

void ZBUIGameplay::SetUIActive(bool active, bool force, bool changeObjectState) {
    // Stored even when an override makes the call return early, so ClearUIActiveOverride can apply
    // the latest wish.
    desiredVisibility = active;
    if (isVisibilityOverriden && !force) return;
    if (force) pauseBtnStateIsLock = true;
    SetPauseBtnVisibility(desiredVisibility, false);
    SetObjectActive(restartButton, desiredVisibility);
    desactiveInNextInit = desiredVisibility;
    // Callers that pass false leave the safe area's object and group as they are; the override
    // methods below all do so.
    if (changeObjectState)
        if (engine::ui::CanvasGroup* group = completeSafeAreaCanvasGroup.Get()) {
            SetObjectActive(group->gameObject(), active);
            group->alpha = active ? 1.0f : 0.0f;
            group->interactable = active;
        }
}

void ZBUIGameplay::SetUIActiveOverride(bool active) {
    // From here on, unforced SetUIActive calls only record their wish, until ClearUIActiveOverride
    // lowers the flag. Unlike its two siblings below, this method also switches the intro
    // container.
    isVisibilityOverriden = true;
    SetUIActive(active, true, false);
    SetObjectActive(IntroContainerSceneObject, active);
}

void ZBUIGameplay::SetUIActiveOverrideWithOutIntro(bool active) {
    isVisibilityOverriden = true;
    SetUIActive(active, true, false);
}

void ZBUIGameplay::SetIntroUIActiveOverride(bool active) {
    isVisibilityOverriden = true;
    SetUIActive(active, true, false);
}

void ZBUIGameplay::ClearUIActiveOverride() {
    // Must come before the call: it is unforced and would return early while the flag is still
    // set.
    isVisibilityOverriden = false;
    SetUIActive(desiredVisibility, false, false);
}

void ZBUIGameplay::SetPauseBtnVisibility(bool active, bool ignoreLockState) {
    // While the lock is set, a call that doesn't pass ignoreLockState leaves the button as it is
    // and only logs.
    if (pauseBtnStateIsLock && !ignoreLockState) {
        ZBDebug::New("ZBUIGameplay").Log("Trying to change btn active state, but state is lock");
        return;
    }
    SetObjectActive(pauseMenuBtn, active);
}

void ZBUIGameplay::SetEndGameButtonVisibility(bool active, bool overrideCurrent) {
    // While endGameBtnoverrideActiveState is set, only calls with overrideCurrent get through.
    // This keeps the hiding call in ActNecessaryObjects from undoing the override at a round
    // start.
    if (!overrideCurrent && endGameBtnoverrideActiveState) return;
    endGameButtonVisible = active;
    SetObjectActive(buttonEndGame, active);
    if (engine::ui::CanvasGroup* group = buttonEndGameCanvasGroup.Get()) {
        group->alpha = active ? 1.0f : 0.0f;
        group->interactable = active;
        group->ignoreParentGroups = endGameBtnoverrideActiveState;
    }
}

// Tells the caller whether the press counted: while the button is hidden it returns false and
// OnEndGame doesn't run.
bool ZBUIGameplay::PressEndGame() {
    if (!endGameButtonVisible) return false;
    OnEndGame();
    return true;
}

void ZBUIGameplay::RefreshStarConditionsUI() {
    const ZBGameManager* gm = gameManager.Get();
    const ZBStarWinningCondition* condition =
        gm ? gm->TryGetStarCondition(ZBStarWinConditionTypes::EspecialPawnDeath) : nullptr;
    // Without this star condition the indicator keeps its colour; its visibility is decided
    // elsewhere through HasSpecialPawnStarCondition.
    if (!condition) return;
    if (engine::ui::Image* indicator = demigodAlivestarConditionIndicator.Get())
        indicator->color = condition->Evaluate(gm) ? demigodAlivestarCondNormalColor : demigodAlivestarCondLostColor;
}

void ZBUIGameplay::StartFlashImage(float duration, const engine::Color& colour) {
    needToShowFlashImage = true;
    // A flash started during another replaces its time and colour; the durations aren't added up.
    flashDuration = duration;
    const ZBGameManager* gm = gameManager.Get();
    const bool border = gm && gm->useBorderFlashImage;
    if (engine::ui::Image* image = flashImage.Get()) {
        image->color = colour;
        const std::string& sprite = border ? borderScreenSprite : fullScreenSprite;
        // With an empty sprite name the image keeps its current sprite and only takes the new
        // colour.
        if (!sprite.empty() && image->spriteName != sprite) image->spriteName = sprite;
    }
    SetObjectActive(flashImage, true);
}

void ZBUIGameplay::OnActionBoon(bool isActive, BoonsType boon) {
    // The two objects are never on together: no active boon shows the first, an active thunderbolt
    // shows the second, and any other active boon shows neither.
    SetObjectActive(achivementsStarts, !isActive);
    SetObjectActive(thunderTip, isActive && boon == BoonsType::thunderbolt);
}

ZBUIBarWithNumber* ZBUIGameplay::GetCurrencyBarForCurrencyType(CurrencyTypes type) const {
    // The first record of the type wins if there are several, and its bar may be null. Null is
    // also the answer when no record matches.
    for (const CurrencyObject& record : currencyBars)
        if (record.currencyType == type) return record.currencyBar.Get();
    return nullptr;
}

engine::Animator* ZBUIGameplay::GetCurrencyBarAnimatorForCurrencyType(CurrencyTypes type) const {
    // Bounded by both lists, because the animators are filled by EarlyInit; before that their list
    // is empty and the result is null.
    for (size_t i = 0; i < currencyBarsAnimators.size() && i < currencyBars.size(); ++i)
        if (currencyBars[i].currencyType == type) return currencyBarsAnimators[i].Get();
    return nullptr;
}

void ZBUIGameplay::Refresh() {
    const ZBGameManager* gm = gameManager.Get();
    // An empty localization entry leaves the current binding in place, so the label isn't pointed
    // at a name that doesn't exist.
    if (const ScriptableLevelData* level = gm ? gm->currentLevelData.Get() : nullptr)
        if (engine::loc::LocalizeStringEvent* binding = roundLocalizeStringEvent.Get())
            if (!level->lvlNameLocalizeString.entry.empty()) binding->SetStringReference(level->lvlNameLocalizeString);
    if (ZBUISpellsCreation* spells = SpellsSelector.Get()) spells->Refresh();
    UpdatePawnsToWinInfo();
}

void ZBUIGameplay::ResetStrike() {
    activeStreak = false;
    // The timer is left at its end limit; the next death sets it back to zero in Tick.
    streakTime =
        UIConfiguration ? UIConfiguration->streakDeathTimeUIActive : ZBUIConfiguration::Get().streakDeathTimeUIActive;
    WriteTwoDigits(streakText.Get(), amountStreak);
    SetObjectActive(streakText, false);
    amountStreak = 0.0f;
}

void ZBUIGameplay::RestartGame() {
    ZBGameManager* gm = gameManager.Get();
    if (!gm) return;
    // The exit is reported first, before the calls below change the state of the round.
    gm->SendMissionAnalytics(MissionStatus::Exit, "restart");
    gm->SetGamePause(false);
    // Raised before the end check and the restart, so the flag is already set when both run.
    gm->roundWasReseted = true;
    gm->CheckEndGameCondition(false);
    gm->Restart(true, true);
}

void ZBUIGameplay::TogglePawnsOverlay(bool active) {
    // The overlay is made in Init, so a call before that, or with no template set, does nothing.
    if (ZBUIPawnsOverlayController* overlay = pawnOverlayController.Get()) overlay->TooglePawnsOverlay(active);
}
