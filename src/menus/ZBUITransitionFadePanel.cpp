/*
 * Runs the full-screen cover of a scene change as a small state machine. The routines only raise
 * or lower isFadingIn and isFadingOut; Update moves the opacity each frame, and SetFadeAmount
 * drops the flag once an end is reached, which is what lets a waiting routine go on. A change
 * fades in, waits for the scene load, clears the scene name that blocks a second change, then
 * starts the fade-out. The status line, loading bar and message box live on the same object and
 * work alongside the fade.
 */
#include "menus/ZBUITransitionFadePanel.h"

#include <algorithm>

#include "core/ZBDebug.h"
#include "core/ZBUtils.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "core/ZBAppContext.h"
#include "core/ZBSceneManager.h"
#include "menus/ZBUIMessageBox.h"
#include "profile/ScriptableActiveLevels.h"

ZB_REGISTER_COMPONENT(ZBUITransitionFadePanel);

ZBUITransitionFadePanel* ZBUITransitionFadePanel::Of(ZBAppContext& app) {
    return ZBUtils::GetInstance(app.transitionFadePanel, kResourceName);
}

namespace {
// The constant exists for the side effect of its initialiser, which installs the finder during
// static initialisation. The lambda looks up the current application only when it is called, so no
// context is needed that early.
[[maybe_unused]] const bool kStatusScreenInstalled =
    (iZBStatusScreen::finder = []() -> iZBStatusScreen* { return ZBUITransitionFadePanel::Of(ZBAppContext::Current()); },
     true);
}  // namespace

void ZBUITransitionFadePanel::Awake() {
    // Only fadeTime is a serialized field; this call derives fadeSpeed from it, so it has to come
    // before the first Update.
    SetFadeTime(fadeTime);
    if (!canvasgroup) canvasgroup = GetComponent<engine::ui::CanvasGroup>();
    // The start-up and the watchdog rely on a box being there, whatever the template holds.
    if (!messageBox) {
        engine::GameObject* box = engine::GameObject::Create("MessageBox", gameObject()->transform());
        messageBox = box->AddComponent<ZBUIMessageBox>();
        box->SetActive(false);
    }
    // The panel's group fades with the transition and is clear between scenes; a box must show
    // whether or not a fade runs.
    if (ZBUIMessageBox* box = messageBox.Get()) {
        auto* group = box->GetComponent<engine::ui::CanvasGroup>();
        if (!group) group = box->gameObject()->AddComponent<engine::ui::CanvasGroup>();
        group->ignoreParentGroups = true;
    }
    // Pushes the starting opacity into the canvas group, which may only just have been found
    // above.
    SetFadeAmount(amount);
}

void ZBUITransitionFadePanel::StartFadeToScene(ZBAppContext& app, const std::string& scenePath,
                                               bool isGameplayScene) {
    ZBUITransitionFadePanel* panel = Of(app);
    if (panel) StartFadeToScene(app, scenePath, isGameplayScene, panel->prepareColor);
}

void ZBUITransitionFadePanel::StartFadeToScene(ZBAppContext& app, const std::string& scenePath,
                                               bool isGameplayScene, engine::Color color) {
    ZBUITransitionFadePanel* panel = Of(app);
    if (!panel) return;
    // Refused before anything is touched, so the running change keeps its colour, card and target.
    if (IsTransitioningScene(app)) {
        ZBDebug::New("ZBUITransitionFadePanel")
            .Warn("Ignoring transition to scene: " + scenePath + " (already changing to " +
                  panel->newSceneToTransition_ + ")");
        return;
    }
    ZBDebug::New("ZBUITransitionFadePanel").Log("Starting transition to scene: " + scenePath);
    // Set now, not when the routine first runs, so a second call in the same frame is refused.
    panel->newSceneToTransition_ = scenePath;
    // The routine belongs to the panel, not to the caller, so it is not tied to an object of the
    // scene being left.
    panel->StartRoutine(panel->FadeToScene(scenePath, isGameplayScene, color));
}

// Reads the stored reference instead of calling Of, so asking the question never creates the
// panel.
bool ZBUITransitionFadePanel::IsTransitioningScene(const ZBAppContext& app) {
    const ZBUITransitionFadePanel* panel = app.transitionFadePanel.Get();
    return panel && !panel->newSceneToTransition_.empty();
}

// The path and colour are taken by value because the routine outlives the call that started it.
// clearFadeImage receives the caller's isGameplayScene: only then are the cover, bar and status
// prepared and a level card looked up; otherwise the cover image stays as it was.
engine::Routine ZBUITransitionFadePanel::FadeToScene(std::string scenePath, bool clearFadeImage, engine::Color color) {
    ZBDebug::New("ZBUITransitionFadePanel").Log("Starting transition to new level");
    // Must be set before PrepareFadeInForGameplay, which takes the cover colour from this member.
    prepareColorToUse = color;
    newSceneToTransition_ = scenePath;
    if (clearFadeImage) {
        PrepareFadeInForGameplay();
        ShowLevelCard(scenePath);
    } else {
        HideLevelCard();
    }
    isVisible = true;
    co_await FadeIn2();
    co_await ZBSceneManager::StartSceneTransitionAndWait(scenePath);
    // Cleared only after the load, so IsTransitioningScene holds throughout it, and before the
    // fade-out, so a new change may begin while the cover is still clearing.
    newSceneToTransition_.clear();
    // No scene has a controller that fades out when ready yet; until then the change does it.
    StartFadeOut();
}

engine::Routine ZBUITransitionFadePanel::FadeIn() {
    if (engine::GameObject* bar = barContainer.Get()) bar->SetActive(false);
    HideLevelCard();
    ShowCover(engine::Color::black);
    co_await FadeIn2();
}

// Starts from the current opacity, so a half-finished fade-out turns round without a jump. The
// loop does no fading itself: it waits for Update to reach 1, where SetFadeAmount clears
// isFadingIn.
engine::Routine ZBUITransitionFadePanel::FadeIn2() {
    if (amount >= 1.0f) {
        isFadingIn = false;
        co_return;
    }
    isFadingOut = false;
    isVisible = true;
    isFadingIn = true;
    while (isFadingIn) co_await engine::NextFrame{};
}

// Clearing isFadingIn also releases a routine still waiting in FadeIn2, even if the cover has not
// become opaque.
void ZBUITransitionFadePanel::StartFadeOut() {
    isFadingIn = false;
    isFadingOut = true;
}

void ZBUITransitionFadePanel::ShowCover(engine::Color color) {
    if (engine::ui::Image* img = image.Get()) {
        img->spriteName = spriteWhite;
        img->color = color;
    }
}

void ZBUITransitionFadePanel::PrepareFadeInForGameplay() {
    if (engine::GameObject* bar = barContainer.Get()) bar->SetActive(false);
    ShowCover(prepareColorToUse);
    SetStatus(std::string());
}

void ZBUITransitionFadePanel::ShowLevelCard(const std::string& scenePath) {
    // Quietly: a data folder without the level list still changes scenes.
    const auto* levels = engine::Resources::Load<ScriptableActiveLevels>(ScriptableActiveLevels::kResourceName);
    // Null both when the level list could not be loaded and when the scene is not in it; either
    // way the card is hidden below.
    const ScriptableLevelData* level = levels ? levels->FindLevel(scenePath) : nullptr;
    engine::GameObject* card = levelCard.Get();
    if (!card) return;
    if (!level) {
        card->SetActive(false);
        return;
    }
    // idx counts from 0, so the level with idx 0 is captioned as number 1.
    if (engine::ui::Text* caption = levelCardCaption.Get())
        caption->SetText(levelCardCaptionString.GetLocalizedString(level->idx + 1));
    if (engine::ui::Text* name = levelCardName.Get())
        name->SetText(level->lvlNameLocalizeString.IsEmpty() ? level->lvlName
                                                             : level->lvlNameLocalizeString.GetLocalizedString());
    if (engine::ui::Image* band = levelCardBand.Get()) {
        // An alpha of zero is taken as "no colour of its own" and falls back to the template's
        // band colour.
        const engine::Color own = level->transitionIn.background;
        band->color = own.a > 0.0f ? own : levelCardColor;
    }
    card->SetActive(true);
}

void ZBUITransitionFadePanel::HideLevelCard() {
    if (engine::GameObject* card = levelCard.Get()) card->SetActive(false);
}

bool ZBUITransitionFadePanel::IsShowingLevelCard() const {
    const engine::GameObject* card = levelCard.Get();
    return card && card->activeSelf();
}

void ZBUITransitionFadePanel::SetFadeConfig(engine::Color color, const std::string& sprite) {
    engine::ui::Image* img = image.Get();
    if (!img) return;
    img->color = color;
    img->spriteName = sprite.empty() ? spriteWhite : sprite;
}

// Keeps fadeTime and fadeSpeed in step, so change the time through here. 0.25 s gives a speed of 4
// per second; zero gives 30, and one capped step of 1/30 s then covers the full range.
void ZBUITransitionFadePanel::SetFadeTime(float seconds) {
    fadeTime = seconds;
    // A zero time fades within one capped frame rather than dividing by zero.
    fadeSpeed = seconds > 0.0f ? 1.0f / seconds : 1.0f / kMaxFadeStep;
}

// The single place where opacity changes take effect: it clamps, ends the fade that has arrived
// and mirrors the value into the canvas group. Reaching 0 also clears isVisible.
void ZBUITransitionFadePanel::SetFadeAmount(float value) {
    amount = value;
    if (amount >= 1.0f) {
        amount = 1.0f;
        isFadingIn = false;
    } else if (amount <= 0.0f) {
        amount = 0.0f;
        isFadingOut = false;
        isVisible = false;
    }
    if (engine::ui::CanvasGroup* group = canvasgroup.Get()) {
        group->alpha = amount;
        // Any opacity above zero blocks input to what lies below, so taps stay blocked until the
        // fade-out has fully ended.
        group->blocksRaycasts = amount != 0.0f;
    }
}

void ZBUITransitionFadePanel::SetStatus(const engine::loc::LocalizedString& localized) {
    SetStatus(localized.GetLocalizedString());
}

void ZBUITransitionFadePanel::SetStatus(const std::string& text) {
    status_ = text;
    if (engine::ui::Text* label = txtStatus.Get()) label->SetText(text);
}

void ZBUITransitionFadePanel::SetBar(float fill) {
    ZBUtils::SetRightAnchor(loadingFillBar.Get(), fill);
}

void ZBUITransitionFadePanel::Update() {
    // Real time: a paused game still fades.
    const float frame = engine::Time::UnscaledDeltaTime();
    // The fade uses the capped time, but the bar further down counts the real frame time, so a
    // long load still moves it on.
    const float dt = std::min(frame, kMaxFadeStep);
    if (isFadingIn) {
        SetFadeAmount(amount + dt * fadeSpeed);
    } else if (isFadingOut) {
        SetFadeAmount(amount - dt * fadeSpeed);
        // The first frame of a fade-out fills the bar. Making the two times equal turns this test
        // and the one below false from then on.
        if (timeToFillBar > currentToFillBar) {
            currentToFillBar = timeToFillBar;
            SetBar(1.0f);
        }
    }
    if (timeToFillBar > currentToFillBar) {
        currentToFillBar += frame;
        const float fill = currentToFillBar / timeToFillBar;
        // With a timeToFillBar of 3 s the bar stops moving just before 2.7 s, while the counter
        // runs on to 3 and then rests.
        if (fill < kBarCreepLimit) SetBar(fill);
    }
}

void ZBUITransitionFadePanel::ShowMessage(const std::string& title, const std::string& text, bool useConfirmBtn) {
    ZBUIMessageBox* box = messageBox.Get();
    if (!box) return;
    // The previous message's routine is stopped first, so that two of them never drive the same
    // box.
    StopRoutine(messageRoutine_);
    messageRoutine_ = StartRoutine(box->Show(title, text, useConfirmBtn));
}

void ZBUITransitionFadePanel::HideMessage() {
    StopRoutine(messageRoutine_);
    messageRoutine_ = {};
    if (ZBUIMessageBox* box = messageBox.Get()) box->Hide();
}

bool ZBUITransitionFadePanel::IsShowingMessage() const {
    const ZBUIMessageBox* box = messageBox.Get();
    return box && box->visible;
}

const std::string& ZBUITransitionFadePanel::messageTitle() const {
    // Static so that the returned reference stays valid when there is no box.
    static const std::string none;
    const ZBUIMessageBox* box = messageBox.Get();
    return box ? box->title() : none;
}

const std::string& ZBUITransitionFadePanel::messageText() const {
    static const std::string none;
    const ZBUIMessageBox* box = messageBox.Get();
    return box ? box->content() : none;
}
