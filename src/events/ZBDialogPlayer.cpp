/*
 * Runs one dialog line at a time on the shared overlay. ShowDialog stores the line, passes it to
 * the hand, the pointer and the view, and raises isPlayingDialog. Every tick then asks
 * CheckIfShouldChangeDialog whether the line is over, and EndedSecuence hides the indicators and
 * lowers the flag that a waiting step polls. The stored line outlives its showing, so its presence
 * alone does not mean that something is on screen. The remaining code sets up the canvases and
 * lifts objects above the fade.
 */
#include "events/ZBDialogPlayer.h"

#include "core/ZBDebug.h"
#include "core/ZBSceneManager.h"
#include "core/ZBUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "events/ZBDialogIndicators.h"
#include "events/ZBDialogView.h"
#include "menus/ZBUICamera.h"

ZB_REGISTER_COMPONENT(ZBDialogPlayer);

void ZBDialogPlayer::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, view);
    ZB_FIELD(v, handIndicator);
    ZB_FIELD(v, pointIndicator);
    ZB_FIELD(v, timeout);
    ZB_FIELD(v, uiDialogsFontSize);
    ZB_FIELD(v, fadeBackground);
    ZB_FIELD(v, fadeCanvas);
    ZB_FIELD(v, allScreenBtnCanvas);
    ZB_FIELD(v, mask);
    ZB_FIELD(v, positionZero2);
}

// Kept in the context by its handle, which reads as null once the player is destroyed.
ZBDialogPlayer* ZBDialogPlayer::Get(ZBAppContext& app) {
    ZBDialogPlayer* player = ZBUtils::GetInstance(app.dialogPlayer, kResourceName);
    // Set again on every fetch. Until it is set, the tick made by Update does nothing, because it
    // has no application to gather a context from.
    if (player) player->app_ = &app;
    return player;
}

void ZBDialogPlayer::Awake() { Init(); }

// Unscaled time keeps timed lines running while the game's time scale is zero.
void ZBDialogPlayer::Update() { Tick(engine::Time::UnscaledDeltaTime()); }

void ZBDialogPlayer::Init() {
    // Lays the overlay out once while all of it is up: an element's Transform moves made by
    // code are only taken into its rectangle once a canvas update has placed it.
    engine::ui::Canvas::ForceUpdateCanvases();
    if (ZBDialogView* v = view.Get()) v->Init(*this);
    if (ZBDialogHandIndicator* hand = handIndicator.Get()) hand->Init(*this);
    if (ZBDialogPointerIndicator* pointer = pointIndicator.Get()) pointer->Init(*this);
    isPlayingDialog = false;
    // Looked up before DeactiveMask below, which resets the mask's size through this rectangle.
    if (engine::ui::Image* m = mask.Get()) maskRect = m->GetComponent<engine::ui::RectTransform>();
    ChangeCanvasConfiguration(engine::ui::RenderMode::ScreenSpaceCamera, 100.0f);
    maskActive = false;
    DeactiveMask();
}

void ZBDialogPlayer::SetClickCatcherActive(bool active) {
    if (engine::ui::Canvas* catcher = allScreenBtnCanvas.Get()) catcher->gameObject()->SetActive(active);
}

void ZBDialogPlayer::ShowDialog(ZBDialogLineData dialog, const ZBEventContext& ctx) {
    currentLineData = std::move(dialog);
    ZBDialogLineData& line = *currentLineData;
    shownFor = 0.0f;
    // Only ever switched on here; EndedSecuence switches it off.
    if (!line.dontCatchClicks) SetClickCatcherActive(true);
    if (ZBDialogHandIndicator* hand = handIndicator.Get()) hand->HandleSecuenceLine(line, ctx);
    if (ZBDialogPointerIndicator* pointer = pointIndicator.Get()) pointer->HandleSecuenceLine(line, ctx);
    // Nothing switches it back on: later text lines show without the overlay's fade.
    if (line.dialogType == DialogTypes::Hand || line.dialogType == DialogTypes::Pointer)
        if (engine::ui::Image* fade = fadeBackground.Get()) fade->gameObject()->SetActive(false);
    // Must run before the view receives the line, since the view gets the rewritten values. Plain
    // and description text on the screen gives up the keep flag, and world text takes the
    // Description skin whatever was stored. Character skins on the screen and text attached to a
    // point pass through unchanged.
    if (line.textType == TextTypes::UITextCanvasPosition &&
        (line.textSkin == TextSkinTypes::OnlyText || line.textSkin == TextSkinTypes::Description))
        line.keepDialogObjectEnable = false;
    else if (line.textType == TextTypes::WorldText)
        line.textSkin = TextSkinTypes::Description;
    isPlayingDialog = true;
    if (ZBDialogView* v = view.Get()) v->HandleSecuenceLine(line);
}

void ZBDialogPlayer::Tick(float deltaTime) {
    if (app_) Tick(deltaTime, ZBEventContext::Gather(*app_));
}

void ZBDialogPlayer::Tick(float deltaTime, const ZBEventContext& ctx) {
    currentTimeout -= deltaTime;
    if (isPlayingDialog) shownFor += deltaTime;
    // The end is checked before the indicators tick, so on the frame a line ends its hand is
    // already hidden when the hand's own tick runs.
    if (CheckIfShouldChangeDialog(ctx)) EndedSecuence();
    if (ZBDialogHandIndicator* hand = handIndicator.Get()) hand->Tick(deltaTime);
    // The pointer takes no tick of its own; one on a map object is carried along with the camera.
    if (ZBDialogPointerIndicator* pointer = pointIndicator.Get(); pointer && pointer->followsMapObject)
        pointer->FollowMapTarget();
    if (ZBDialogView* v = view.Get()) v->Tick(deltaTime);
}

// Tries the ways to end in a fixed order: the line's own time, or a press on a timed line that
// lets presses through; then its condition group; then a press caught by the overlay. A line with
// closeAfterSeconds and conditions therefore ends on whichever comes first. It clears the press,
// runs the callback and may switch the overlay off, so it is more than a query; EndedSecuence is
// left to the caller.
bool ZBDialogPlayer::CheckIfShouldChangeDialog(const ZBEventContext& ctx) {
    if (!currentLineData) return false;
    ZBConditionsGroup& condition = currentLineData->endDialogCondition;
    bool ends = false;
    const float closeAfter = currentLineData->closeAfterSeconds;
    // shownFor keeps its value after the end, so without the isPlayingDialog test a line that ran
    // out of time would end again on every later tick.
    if (isPlayingDialog && closeAfter > 0.0f &&
        (shownFor >= closeAfter || (currentLineData->dontCatchClicks && engine::Input::GetMouseButtonDown(0)))) {
        ends = true;
    } else if (!condition.conditions.empty()) {
        // A press made meanwhile stays set: a ClickOnDialog condition may still read it.
        if (!condition.Evaluate(ctx)) return false;
        ends = true;
    } else if (wasPressed) {
        ends = currentTimeout <= 0.0f;
    } else {
        return false;
    }
    // Used up here, so that one press cannot also end the line that follows.
    wasPressed = false;
    if (onPressedDialogCallback) onPressedDialogCallback();
    // A line that keeps its object leaves the overlay active; otherwise whoever shows the next
    // line has to activate it first, as ZBDialogLine::ShowDialog does.
    if (!KeepsObject()) {
        DeactiveMask();
        gameObject()->SetActive(false);
    }
    return ends;
}

std::optional<engine::Vector2> ZBDialogPlayer::HandScreenPoint() const {
    const ZBDialogHandIndicator* hand = handIndicator.Get();
    return isPlayingDialog && hand ? hand->ScreenPoint() : std::nullopt;
}

std::optional<engine::Vector2> ZBDialogPlayer::PointerScreenPoint() const {
    const ZBDialogPointerIndicator* pointer = pointIndicator.Get();
    return isPlayingDialog && pointer ? pointer->ScreenPoint() : std::nullopt;
}

// closeAfterSeconds is not considered: a line that catches clicks, has no conditions and closes
// after 3 seconds still counts as waiting for a press until then.
bool ZBDialogPlayer::WaitsForPress() const {
    return isPlayingDialog && currentLineData && !currentLineData->dontCatchClicks &&
           currentLineData->endDialogCondition.conditions.empty();
}

void ZBDialogPlayer::EndedSecuence() {
    // KeepsObject reads the stored line, so currentLineData has to be still set at this point. The
    // hand and the pointer are hidden even when the view is kept.
    if (ZBDialogView* v = view.Get(); v && !KeepsObject()) v->Clear(true, false);
    if (ZBDialogHandIndicator* hand = handIndicator.Get()) hand->HideHand();
    if (ZBDialogPointerIndicator* pointer = pointIndicator.Get()) pointer->HidePointer();
    currentIndex = -1;
    isPlayingDialog = false;
    SetClickCatcherActive(false);
}

namespace {
// Installs the hook during static initialization; the comma expression only supplies the bool that
// the constant needs. It is a plain assignment, so it replaces whatever the hook held before.
[[maybe_unused]] const bool kClearsOnSceneChange = (ZBSceneManager::beforeSceneChange = &ZBDialogPlayer::PreChangeScene, true);
}  // namespace

void ZBDialogPlayer::PreChangeScene() {
    // Instance and not Get, so that a scene change does not create an overlay only to clear it.
    ZBDialogPlayer* player = Instance();
    if (!player) return;
    if (ZBDialogHandIndicator* hand = player->handIndicator.Get()) hand->HideHand();
    if (ZBDialogPointerIndicator* pointer = player->pointIndicator.Get()) pointer->HidePointer();
    if (ZBDialogView* v = player->view.Get()) v->Clear(true, false);
    ZBDebug::New("ZBDialogPlayer").Log("Cleared dialog because of scene changing");
}

void ZBDialogPlayer::Restart() {
    ZBDialogPlayer* player = Instance();
    if (!player) return;
    player->currentIndex = -1;
    if (ZBDialogView* v = player->view.Get()) v->Clear(true, false);
}

void ZBDialogPlayer::DeactiveMask() {
    maskActive = false;
    if (engine::ui::RectTransform* rect = maskRect.Get()) rect->sizeDelta = positionZero2;
    // ActiveMask fills both lists in step, so one index names the canvas and the raycaster of the
    // same object. They are removed in the reverse order of their creation, and an entry whose
    // component is already gone reads as null and is skipped.
    for (size_t i = 0; i < maskObjects.size(); ++i) {
        if (i < maskObjectsGraphicRaycaster.size())
            if (engine::ui::GraphicRaycaster* raycaster = maskObjectsGraphicRaycaster[i].Get())
                engine::DestroyImmediate(raycaster);
        if (engine::ui::Canvas* lifted = maskObjects[i].Get()) engine::DestroyImmediate(lifted);
    }
    maskObjects.clear();
    maskObjectsGraphicRaycaster.clear();
}

void ZBDialogPlayer::ActiveMask(engine::Transform* target) {
    // DeactiveMask destroys every canvas in the list, so the list may hold only canvases added
    // here; a target that brings its own is left alone. The same test keeps a second call from
    // lifting one target twice.
    if (!target || target->GetComponent<engine::ui::Canvas>()) return;
    engine::GameObject* object = target->gameObject();
    auto* lifted = object->AddComponent<engine::ui::Canvas>();
    lifted->overrideSorting = true;
    lifted->sortingOrder = 12;
    // Sorting orders are compared within one sorting layer, so the lifted canvas joins the fade's
    // layer.
    if (const engine::ui::Canvas* fade = fadeCanvas.Get()) lifted->sortingLayerName = fade->sortingLayerName;
    maskObjects.emplace_back(lifted);
    maskObjectsGraphicRaycaster.emplace_back(object->AddComponent<engine::ui::GraphicRaycaster>());
}

void ZBDialogPlayer::ChangeCanvasConfiguration(engine::ui::RenderMode renderMode, float planeDistance) {
    const ZBUICamera* uiCamera = ZBUICamera::current();
    // Without an interface camera every request becomes an overlay canvas. This also guarantees
    // that uiCamera is not null in the camera branch below.
    if (!uiCamera) renderMode = engine::ui::RenderMode::ScreenSpaceOverlay;
    for (engine::ui::Canvas* c : {fadeCanvas.Get(), allScreenBtnCanvas.Get()}) {
        if (!c) continue;
        c->renderMode = renderMode;
        if (renderMode == engine::ui::RenderMode::ScreenSpaceCamera && planeDistance != 0.0f) {
            c->planeDistance = planeDistance;
            c->worldCamera = uiCamera->cameraComponent;
        } else {
            c->worldCamera.Reset();
        }
    }
    engine::ui::Canvas::ForceUpdateCanvases();
}

void ZBDialogPlayer::UpdateCanvasConfiguration(bool /*isMainMenu*/, bool useMask) {
    ChangeCanvasConfiguration(engine::ui::RenderMode::ScreenSpaceCamera, 100.0f);
    maskActive = useMask;
}
