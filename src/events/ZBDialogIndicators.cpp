/*
 * Shows, for each dialog line, a hand or a pointer at the thing the line is about: a level object,
 * a map object or a piece of interface. A line comes in through HandleSecuenceLine, which shows or
 * hides the indicator. Showing first brings the indicator back to a plain screen canvas under its
 * ZBDialogPlayer, then resolves the target, takes a canvas setup from PlacementFor, and finally
 * parents and places the graphic. Init must run before the first line, because later resets rely
 * on the player and the original scale it stores. ScreenPoint reports where an indicator is on the
 * screen, or nothing when there is no such point.
 */
#include "events/ZBDialogIndicators.h"

#include <string>
#include <string_view>

#include "core/ZBUtils.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "events/ZBDialogPlacement.h"
#include "events/ZBEventTargetMapBuildings.h"
#include "events/ZBDialogPlayer.h"
#include "level/ZBGameManager.h"
#include "core/ZBSceneManager.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/camera/ZBCameraController.h"

ZB_REGISTER_COMPONENT(ZBDialogHandIndicator);
ZB_REGISTER_COMPONENT(ZBDialogPointerIndicator);

namespace {

using K = EventTargetTypes;

// In world space one canvas unit becomes 0.01 world units, so a graphic 100 units wide spans one
// world unit.
constexpr float kWorldCanvasScale = 0.01f;
// The hand's drag goal on the interface, in front of everything the canvas draws.
constexpr float kDragGoalDepth = 100.0f;
// How far below a card's top edge, as a share of its height, the fingertip touches it.
constexpr float kCardTouchInset = 0.08f;

// Copies the camera's rotation instead of aiming at its position, so the graphic lies parallel to
// the view plane. Without a main camera the rotation stays as it was.
void FaceMainCamera(engine::Transform& t) {
    if (const engine::Camera* camera = engine::Camera::main()) t.SetRotation(camera->transform()->rotation());
}

engine::Vector3 Scaled(const engine::Vector3& a, const engine::Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// Writes only what the placement asks for: an unset order or an empty layer name leaves the
// canvas's value alone. It has to run after the space is switched, because the switch itself
// writes the object's layer and, for the screen, the sorting layer.
void ApplyPlacement(const ZBIndicatorPlacement& placement, engine::ui::Canvas* canvas, engine::GameObject& object) {
    if (canvas && placement.setSortingOrder) canvas->sortingOrder = placement.sortingOrder;
    if (canvas && !placement.sortingLayer.empty()) canvas->sortingLayerName = std::string(placement.sortingLayer);
    if (placement.objectOnUiLayer) object.layer = kDialogUiLayer;
}

engine::ui::CanvasScaler* ScalerOf(engine::ui::Canvas* canvas) {
    return canvas ? canvas->GetComponent<engine::ui::CanvasScaler>() : nullptr;
}

// An interface target is pointed at in its middle, where a tap presses it, whatever its pivot
// (a row's card hangs from its top edge); the parented hand, stretched over it, lands there too.
engine::Vector3 MiddleOf(const engine::Transform& target) {
    const auto* rect = target.GetComponent<engine::ui::RectTransform>();
    if (!rect) return target.position();
    // The centre is in the rectangle's own space, measured from its pivot: for a card 200 high
    // that hangs from its top edge it is at y = -100. TransformPoint then applies the target's
    // scale and rotation.
    const engine::Vector2 middle = rect->rect().center();
    return target.TransformPoint(engine::Vector3(middle.x, middle.y, 0.0f));
}

// A line shown before its screen is (a card made at the screen's first show, another scene's
// button) would point at the middle of the screen without a word: the sequence's author needs
// to know it should wait for that screen first.
engine::Transform* ResolveTarget(const ZBEventTargetInfo& info, std::string_view indicator, const ZBEventContext& ctx) {
    engine::Transform* found = ZBEventTargetInfo::GetTarget(info, ctx);
    if (!found)
        engine::Log::Warning("The dialog line's " + std::string(indicator) + " finds no " +
                             std::string(EventTargetTypeName(info.targetType)) +
                             " here: its screen is not open, or not in this scene");
    // A null target is passed on, not treated as an error: the indicator is still activated but is
    // not laid on anything, and its ScreenPoint returns nothing.
    return found;
}

// The level camera a world target is seen through; null outside a level's scene.
engine::Camera* LevelCamera(const ZBEventContext& ctx) {
    const ZBGameManager* root = ctx.OnGameScene() ? ctx.root.Get() : nullptr;
    const ZBCameraController* rig = root ? root->gameCamera.Get() : nullptr;
    return rig ? rig->cam.Get() : nullptr;
}

}  // namespace

// The fields in order are worldSpace, setSortingOrder, sortingOrder, sortingLayer, objectOnUiLayer
// and menuScaler. Targets accepted by IsMapObjectTarget do not get their placement from here:
// ShowHand and ShowPointer give them a screen placement with order 200.
ZBIndicatorPlacement PlacementFor(EventTargetTypes kind) {
    auto screen = [](int order) { return ZBIndicatorPlacement{false, true, order, {}, false, false}; };
    auto world = [](int order) { return ZBIndicatorPlacement{true, true, order, {}, false, false}; };
    switch (kind) {
        case K::Game_WorldSpace:
        case K::Game_ShrineAltar:
        case K::Game_FirstSpecialUnit:
        case K::Game_GameplayButton:
        case K::Game_BuilderGap:
        case K::Game_IncrementalTrap:
        case K::Game_SelectedSpecialPawn:
            return world(200);
        case K::Game_pawnsSpawner:
        case K::Game_Goal:
        case K::Game_GapBlock:
        case K::Map_LastUnlockedLevel:
        case K::Map_MainLevel_IndexOnIsland:
            // World space with the canvas's sorting order left alone; for the hand that means the
            // 10 ShowHand has just set.
            return ZBIndicatorPlacement{true, false, 0, {}, false, false};
        case K::Game_Ui_BtnOpenBoons:
            return screen(200);
        case K::Game_Ui_Spell:
            return ZBIndicatorPlacement{false, true, 11, {}, true, false};
        case K::Game_Ui_Boon:
            return screen(16);
        case K::Game_UI_EndGameBtn:
            return ZBIndicatorPlacement{false, true, 16, {}, true, false};
        case K::Menu_SubMenu:
            // The one kind with menuScaler set. ShowHand reads it to turn the canvas scaler off
            // when the hand is parented to the target.
            return ZBIndicatorPlacement{false, true, 15, {}, false, true};
        case K::Map_miniGameBtn:
        case K::Map_FirstUnlockedChest:
            return ZBIndicatorPlacement{true, true, 200, "UI Pins", false, false};
        case K::Map_Statue:
            return world(120);
        case K::Shop_DailyChest:
            return ZBIndicatorPlacement{false, true, 200, "UI Pins", false, false};
        case K::Map_Statue_SkipBtn:
        case K::Map_OpenQuestUiBtn:
        case K::Map_barrier_skipBtn:
        case K::Shop_CloseButton:
        case K::StarRoad_ClaimRewardBtn:
        case K::Collections_SpellBtn:
        case K::Collections_DetailsUpgradeBtn:
        case K::Collections_DetailsUiBackBtn:
        case K::QuestUI_ClaimQuestBtn:
        case K::QuestUi_ConfirmClaimBtn:
        case K::QuestUi_CloseBtn:
            return screen(200);
        default:
            return ZBIndicatorPlacement{};  // the screen, canvas unchanged
    }
}

// --- The hand -------------------------------------------------------------------------

namespace {
// The kinds are numbered in bands: the 50s are the level's interface.
bool IsLevelInterface(EventTargetTypes kind) {
    // The range is half open: Game_Ui_BtnOpenBoons is in, Menu_SubMenu is out. A new kind numbered
    // between them is followed by its screen rectangle without further changes, so the numbering
    // matters here.
    return kind >= EventTargetTypes::Game_Ui_BtnOpenBoons && kind < EventTargetTypes::Menu_SubMenu;
}
}  // namespace

// Only the authored fields are listed. The target, the cameras, the timer and the flags are
// run-time state that Init and ShowHand fill in.
void ZBDialogHandIndicator::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, handIndicator);
    ZB_FIELD(v, handRTransform);
    ZB_FIELD(v, canvas);
    ZB_FIELD(v, handAnims);
    ZB_FIELD(v, dragDelay);
    ZB_FIELD(v, dragTween);
    ZB_FIELD(v, handPopupAudio);
}

// The order matters: HideHand parents the hand to the player and rescales the graphic from
// originalScale, so both must be stored before it runs. References set in the scene win; the
// component lookups only fill the gaps.
void ZBDialogHandIndicator::Init(ZBDialogPlayer& owner) {
    player = &owner;
    if (!canvas) canvas = GetComponent<engine::ui::Canvas>();
    if (engine::ui::Canvas* c = canvas.Get(); c && !rTransform)
        rTransform = c->GetComponent<engine::ui::RectTransform>();
    if (engine::GameObject* graphic = handIndicator.Get()) {
        if (!handRTransform) handRTransform = graphic->GetComponent<engine::ui::RectTransform>();
        originalScale = graphic->transform()->localScale();
    }
    if (const engine::ui::RectTransform* rect = handRTransform.Get()) {
        const engine::Rect r = rect->rect();
        originalRectSize = {r.width, r.height};
    }
    HideHand();
}

// A line without a hand hides the one left by the line before, so no separate call is needed
// between lines.
void ZBDialogHandIndicator::HandleSecuenceLine(const ZBDialogLineData& line, const ZBEventContext& ctx) {
    if (ShowsHand(line.dialogType))
        ShowHand(line, ctx);
    else
        HideHand();
}

void ZBDialogHandIndicator::ShowHand(const ZBDialogLineData& line, const ZBEventContext& ctx) {
    gameObject()->SetActive(true);
    offsetFromTarget = line.handOffsetFromTarget;
    dragAnimDuration = line.dragDuration;
    // Undoes what the previous line left: world space, the 0.01 scale and a parent that may be the
    // old target. It also clears faceCamera, so the line's own value has to be set after it.
    SetHandSpace(false);
    PlayHandPopupSound();
    engine::ui::Canvas* c = canvas.Get();
    // An earlier Menu_SubMenu line may have switched the scaler off.
    if (engine::ui::CanvasScaler* scaler = ScalerOf(c)) scaler->SetEnabled(true);
    // The starting order for placements that do not set one; without it the previous line's order,
    // such as 200, would remain.
    if (c) c->sortingOrder = 10;
    faceCamera = line.lookAtCamera;
    target = ResolveTarget(line.targetInfo, "hand", ctx);
    mapView = MapTargetView(ctx);
    levelView = LevelCamera(ctx);
    // The level's cards and buttons sit on the HUD's own canvas, whose space is not the hand's:
    // the hand stays on its canvas and is laid on the target's screen rectangle every tick.
    followsOnScreen = IsLevelInterface(line.targetInfo.targetType);
    // A map object is seen through the map camera, which moves: the hand stays on its canvas
    // and is laid every tick on the object's projection, where a tap on the map takes it.
    followsMapObject = IsMapObjectTarget(line.targetInfo.targetType);
    useDragAnim = line.useDragHand;
    if (useDragAnim) {
        dragTarget = ResolveTarget(line.dragTargetInfo, "drag", ctx);
        dragDelayTimer = 0.0f;
        dragTargetIsWorldSpace = line.dragTargetInfo.IsWorldSpace();
    }
    // HideHand resets both triggers, and Tick sets "Drag" again at the end of each pass.
    if (engine::Animator* anim = handAnims.Get()) anim->SetTrigger(useDragAnim ? "Drag" : "Idle");

    const ZBIndicatorPlacement placement = followsMapObject ? ZBIndicatorPlacement{false, true, 200, {}, false, false}
                                                            : PlacementFor(line.targetInfo.targetType);
    // Switching to world space comes before ApplyPlacement and before any parenting, since it
    // detaches the hand and rescales the canvas.
    if (placement.worldSpace) SetHandSpace(true);
    ApplyPlacement(placement, c, *gameObject());
    if (placement.menuScaler && line.handParentToTarget)
        if (engine::ui::CanvasScaler* scaler = ScalerOf(c)) scaler->SetEnabled(false);

    const engine::Vector3 multiplier = line.handSizeMultiplier;
    // Sizes the graphic and puts its fingertip on the indicator's origin, so that moving the
    // indicator below is enough to move the fingertip.
    ResetHandIndicatorTransform(multiplier.x, multiplier.y);
    engine::Transform* self = transform();
    if (engine::Transform* aim = target.Get()) {
        if (currIsWorldSpace) {
            // The world pose is kept while parenting, so the canvas holds its 0.01 scale whatever
            // the target's scale. The position set next is in world units, with the offset added
            // in world axes.
            if (line.handParentToTarget) self->SetParent(aim, true);
            ZBPlaceWorld(*self, aim->position() + offsetFromTarget);
        } else if (followsOnScreen || followsMapObject) {
            FollowScreenTarget();
        } else {
            // On the screen the hand always rides on its target, so it follows the target's moves.
            self->SetParent(aim, false);
            // Has to follow SetParent: the rectangle is stretched over whatever parent it has at
            // that moment, here the target.
            ResetRTransformForCurrentParent();
            ResetHandIndicatorTransform(multiplier.x, multiplier.y);
            if (!line.handParentToTarget)
                if (engine::GameObject* graphic = handIndicator.Get())
                    ZBPlaceWorld(*graphic->transform(), MiddleOf(*aim));
            // The offset goes last because it moves the whole indicator with the graphic on it.
            // Applied before the graphic is put on the target's middle, it would be lost for the
            // graphic. Here it is in the target's local units, while a followed target takes it in
            // screen pixels.
            ZBPlaceLocal(*self, offsetFromTarget);
        }
    }
    if (faceCamera)
        FaceMainCamera(*self);
    else
        self->SetEulerAngles(line.handRotationOffset);
    // Taken after all parenting, placing and turning, since each of these can move the graphic.
    // Tick holds the hand here during the drag delay, and DragGoal falls back to it.
    if (const engine::GameObject* graphic = handIndicator.Get()) dragInitialPos = graphic->transform()->position();
}

// SetHandSpace(false) takes the indicator off its target and puts it back under the player, then
// the graphic returns to the canvas. The final reset comes after both because it sets a local
// position, which depends on the parent. The target is kept, but ScreenPoint returns nothing while
// the object is inactive.
void ZBDialogHandIndicator::HideHand() {
    SetHandSpace(false);
    if (engine::GameObject* graphic = handIndicator.Get())
        if (engine::ui::RectTransform* rect = rTransform.Get())
            graphic->transform()->SetParent(rect->transform(), true);
    if (engine::Animator* anim = handAnims.Get()) {
        anim->ResetTrigger("Drag");
        anim->ResetTrigger("Idle");
    }
    gameObject()->SetActive(false);
    faceCamera = false;
    useDragAnim = false;
    ResetHandIndicatorTransform(1.0f, 1.0f);
}

// Switches the canvas between the world and the screen and resets what depends on it. Both
// ShowHand and HideHand go through the screen branch first, so the world branch can start from a
// known state.
void ZBDialogHandIndicator::SetHandSpace(bool worldSpace) {
    currIsWorldSpace = worldSpace;
    engine::ui::RectTransform* rect = rTransform.Get();
    engine::ui::Canvas* c = canvas.Get();
    if (rect) rect->pivot = {0.0f, 0.0f};
    engine::Transform* self = transform();
    if (worldSpace) {
        // Detaches but keeps the world pose; the scale and rotation are then overwritten, and the
        // caller sets the position.
        self->SetParent(nullptr, true);
        if (c) c->renderMode = engine::ui::RenderMode::WorldSpace;
        if (rect) {
            rect->transform()->SetLocalScale(engine::Vector3::one * kWorldCanvasScale);
            rect->transform()->SetLocalRotation(engine::Quaternion::identity);
        }
        gameObject()->layer = kDialogUiLayer;
        return;
    }
    if (const ZBDialogPlayer* owner = player.Get()) self->SetParent(owner->transform(), false);
    if (c) {
        c->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
        // With no camera assigned the canvas works directly in screen pixels, which DragGoal
        // counts on.
        c->worldCamera.Reset();
    }
    ResetRTransformForCurrentParent();
    gameObject()->layer = kDialogUiLayer;
    faceCamera = false;
    if (c) c->sortingLayerName = "UI";
    // The centred pivot makes the canvas's local origin its middle, which FollowScreenTarget needs
    // when it anchors the graphic to the centre.
    if (rect) rect->pivot = {0.5f, 0.5f};
}

// Scales from originalScale and not from the current scale, so repeated calls do not add up: with
// an original x of 2 and a multiplier of 1.5 the result is 3 after the second call too, not 4.5.
// The depth scale stays at its original value.
void ZBDialogHandIndicator::ResetHandIndicatorTransform(float xSizeMultiplier, float ySizeMultiplier) {
    engine::GameObject* graphic = handIndicator.Get();
    if (!graphic) return;
    graphic->transform()->SetLocalScale(
        {originalScale.x * xSizeMultiplier, originalScale.y * ySizeMultiplier, originalScale.z});
    // The graphic's pivot is its fingertip: on the indicator's origin, it touches the target.
    ZBPlaceLocal(*graphic->transform(), engine::Vector3::zero);
}

// Call it after each change of parent. The unit scale also removes the 0.01 left from world space.
void ZBDialogHandIndicator::ResetRTransformForCurrentParent() {
    engine::ui::RectTransform* rect = rTransform.Get();
    if (!rect) return;
    rect->Stretch();
    rect->transform()->SetLocalScale(engine::Vector3::one);
    rect->transform()->SetLocalRotation(engine::Quaternion::identity);
}

void ZBDialogHandIndicator::PlayHandPopupSound() {
    if (handPopupAudio) ++popupSoundsRequested;
}

// Gives the goal in the space the hand is in now. With no drag target it is the hand's starting
// place, so the hand stays put.
engine::Vector3 ZBDialogHandIndicator::DragGoal() const {
    const engine::Transform* goalTransform = dragTarget.Get();
    if (!goalTransform) return dragInitialPos;
    const engine::Vector3 goal = goalTransform->position();
    // Only a screen hand with a world goal needs converting; in the other cases the target's
    // position is used as it is.
    if (currIsWorldSpace || !dragTargetIsWorldSpace) return goal;
    // A screen canvas's world is its screen pixels, so the level camera's pixel is the goal.
    const engine::Camera* camera = levelView.Get();
    if (!camera) return goal;
    const engine::Vector3 p = camera->WorldToScreenPoint(goal);
    return {p.x, p.y, kDragGoalDepth};
}

// The point in screen pixels where the hand should go, or nothing when the target is gone, lacks
// the needed camera or has no rectangle. The offset is added in pixels.
std::optional<engine::Vector2> ZBDialogHandIndicator::TargetScreenPoint() const {
    const engine::Transform* aim = target.Get();
    if (followsMapObject) {
        const engine::Camera* view = mapView.Get();
        if (!aim || !view) return std::nullopt;
        const engine::Vector3 p = view->WorldToScreenPoint(aim->position());
        // A point behind the camera still gets an x and y, so without this test the hand could
        // point at a place where the object is not seen.
        if (p.z <= 0.0f) return std::nullopt;  // behind the map camera
        return engine::Vector2(p.x + offsetFromTarget.x, p.y + offsetFromTarget.y);
    }
    const engine::ui::RectTransform* rect = aim ? aim->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    // For a followed card 200 pixels high with its top at y = 300, the touch point is 300 - 0.08 *
    // 200 = 284, at the card's horizontal centre. Other rectangles use the centre in both
    // directions.
    const engine::Rect r = rect->screenRect();
    // A level card is touched just inside its top edge, so the hand above it leaves its label clear.
    const engine::Vector2 at = followsOnScreen ? engine::Vector2(r.center().x, r.yMax() - kCardTouchInset * r.height)
                                               : r.center();
    return engine::Vector2(at.x + offsetFromTarget.x, at.y + offsetFromTarget.y);
}

// Converts the target's pixel to the hand canvas's local space, which allows for any difference in
// scale between the two canvases. If a step fails, the hand keeps its last position.
void ZBDialogHandIndicator::FollowScreenTarget() {
    engine::ui::RectTransform* own = rTransform.Get();
    engine::ui::RectTransform* hand = handRTransform.Get();
    const std::optional<engine::Vector2> at = TargetScreenPoint();
    if (!own || !hand || !at) return;
    engine::Vector2 local;
    if (!own->ScreenPointToLocal(*at, local)) return;
    // The local point is measured from the canvas's pivot, which is its centre on the screen.
    // Anchoring the graphic to the centre gives anchoredPosition the same origin.
    hand->anchorMin = hand->anchorMax = {0.5f, 0.5f};
    hand->anchoredPosition = local;
}

std::optional<engine::Vector2> ZBDialogHandIndicator::ScreenPoint() const {
    const engine::GameObject* self = gameObject();
    // The target is tested as well as the active state, so a hand shown without a resolved target
    // reports no point.
    if (!self || !self->activeInHierarchy() || !target) return std::nullopt;
    if (!currIsWorldSpace) {
        // Where the graphic is drawn, not where it was meant to go: its pivot is the fingertip.
        const engine::ui::RectTransform* hand = handRTransform.Get();
        if (!hand) return TargetScreenPoint();
        const engine::Vector2 onCanvas = hand->ToCanvas().Apply(engine::Vector2::zero);
        engine::Vector2 onScreen;
        const engine::ui::Canvas* root = hand->rootCanvas();
        // If the canvas cannot convert the point to the screen, the canvas point is returned as it
        // is.
        return root && root->CanvasToScreen(onCanvas, onScreen) ? onScreen : onCanvas;
    }
    // In world space the indicator's own position is reported. A drag moves only the graphic, so
    // this point stays at the target throughout the drag.
    const engine::Vector3 at = transform()->position();
    const engine::Camera* camera = levelView.Get();
    if (!camera) return std::nullopt;
    const engine::Vector3 p = camera->WorldToScreenPoint(at);
    return engine::Vector2(p.x, p.y);
}

// Following comes before the drag step, which then has the last word on the graphic's position.
void ZBDialogHandIndicator::Tick(float deltaTime) {
    if (faceCamera) FaceMainCamera(*transform());
    if ((followsOnScreen || followsMapObject) && !currIsWorldSpace && target) FollowScreenTarget();
    if (!useDragAnim) return;
    engine::GameObject* graphic = handIndicator.Get();
    if (!graphic) return;
    engine::Transform* hand = graphic->transform();
    dragDelayTimer += deltaTime;
    // Each pass opens with a wait at the starting place; this is also what brings the hand back
    // after it has reached the goal.
    if (dragDelayTimer < dragDelay) {
        ZBPlaceWorld(*hand, dragInitialPos);
        return;
    }
    const engine::Vector3 goal = DragGoal();
    // The duration is counted from the start of the pass, with the delay included: with a delay of
    // 0.5 and a duration of 2, t is 0 at 0.5, one half at 1.25 and 1 at 2, so the movement takes
    // 1.5.
    const float t = ZBUtils::Remap(dragDelayTimer, dragDelay, dragAnimDuration, 0.0f, 1.0f);
    const float k = engine::Mathf::Clamp01(dragTween.Evaluate(t));
    // The step starts from the hand's present position, not from dragInitialPos. Because k is
    // clamped, a curve that overshoots cannot carry the hand past the goal.
    ZBPlaceWorld(*hand, engine::Vector3::LerpUnclamped(hand->position(), goal, k));
    // Starts the next pass and sets the trigger again, so the animation restarts together with the
    // movement.
    if (t >= 1.0f) {
        dragDelayTimer = 0.0f;
        if (engine::Animator* anim = handAnims.Get()) anim->SetTrigger("Drag");
    }
}

// --- The pointer ----------------------------------------------------------------------

void ZBDialogPointerIndicator::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, canvas);
    ZB_FIELD(v, pointerIndicator);
    ZB_FIELD(v, triangleIndicator);
    ZB_FIELD(v, popupAudio);
}

// The graphic's authored scale is read before HidePointer, whose reset multiplies it. Read
// afterwards, it would no longer be sure to be the authored one.
void ZBDialogPointerIndicator::Init(ZBDialogPlayer& owner) {
    player = &owner;
    if (!canvas) canvas = GetComponent<engine::ui::Canvas>();
    if (engine::ui::Canvas* c = canvas.Get(); c && !rTransform)
        rTransform = c->GetComponent<engine::ui::RectTransform>();
    if (const engine::GameObject* graphic = pointerIndicator.Get()) originalScale = graphic->transform()->localScale();
    HidePointer();
}

void ZBDialogPointerIndicator::HandleSecuenceLine(const ZBDialogLineData& line, const ZBEventContext& ctx) {
    if (ShowsPointer(line.dialogType))
        ShowPointer(line, ctx);
    else
        HidePointer();
}

void ZBDialogPointerIndicator::ShowPointer(const ZBDialogLineData& line, const ZBEventContext& ctx) {
    engine::ui::Canvas* c = canvas.Get();
    if (c) ZBPlaceLocal(*c->transform(), engine::Vector3::zero);
    gameObject()->SetActive(true);
    offsetFromTarget = line.pointerOffsetFromTarget;
    // Comes before faceCamera is set, because the screen branch clears that flag, and before the
    // new target is used, because it takes the pointer off the old one.
    SetPointerCanvasSpace(false);
    faceCamera = line.lookAtCamera;
    PlayPopupSound();
    if (engine::ui::CanvasScaler* scaler = ScalerOf(c)) scaler->SetEnabled(true);
    target = ResolveTarget(line.targetInfo, "pointer", ctx);
    mapView = MapTargetView(ctx);
    // Laid in the world, it would be seen through whichever camera is main, not the map's.
    followsMapObject = IsMapObjectTarget(line.targetInfo.targetType);
    const ZBIndicatorPlacement placement = followsMapObject ? ZBIndicatorPlacement{false, true, 200, {}, false, false}
                                                            : PlacementFor(line.targetInfo.targetType);
    // ApplyPlacement comes after this so that a placement's layer settings are not overwritten by
    // the switch.
    if (placement.worldSpace) SetPointerCanvasSpace(true);
    ApplyPlacement(placement, c, *gameObject());

    const engine::Vector3 m = line.pointerSizeMultiplier;
    ResetPointerIndicatorTransform(m.x, m.y, m.z);
    engine::GameObject* graphicObject = pointerIndicator.Get();
    engine::Transform* graphic = graphicObject ? graphicObject->transform() : nullptr;
    engine::ui::RectTransform* rect = rTransform.Get();
    engine::Transform* canvasRect = rect ? rect->transform() : nullptr;
    engine::Transform* aim = target.Get();
    if (aim && followsMapObject) {
        FollowMapTarget();
    } else if (aim) {
        if (currIsWorldSpace) {
            if (line.pointerParentToTarget) {
                if (canvasRect) canvasRect->SetParent(aim, true);
                // The graphic need not be a child of the canvas. If it is, it moves with the
                // canvas and must not be parented on its own; if not, it has to be attached
                // separately.
                if (graphic && graphic->parent() != canvasRect) graphic->SetParent(aim, true);
            }
            if (canvasRect) ZBPlaceWorld(*canvasRect, offsetFromTarget);
            // The graphic is placed after the canvas: as the canvas's child it would be carried
            // along by a later move and lose its place on the target.
            if (graphic) ZBPlaceWorld(*graphic, aim->position() + offsetFromTarget);
        } else {
            if (canvasRect) canvasRect->SetParent(aim, false);
            if (graphic && graphic->parent() != canvasRect) graphic->SetParent(aim, false);
            // Runs again after parenting because SetParent without keeping the world pose leaves
            // the local scale to be read against the new parent.
            ResetPointerIndicatorTransform(m.x, m.y, m.z);
            if (!line.pointerParentToTarget && graphic) ZBPlaceWorld(*graphic, MiddleOf(*aim));
            // Moves the canvas, and a graphic under it, after the graphic was put on the target's
            // middle, so the offset is added to that point.
            if (canvasRect) ZBPlaceLocal(*canvasRect, offsetFromTarget);
            // Only for a graphic outside the canvas. A child already has the offset through its
            // parent, and an offset of 50 would come to 100.
            if (graphic && graphic->parent() != canvasRect) ZBPlaceLocal(*graphic, offsetFromTarget);
        }
    }
    if (canvasRect) {
        if (faceCamera)
            FaceMainCamera(*canvasRect);
        else
            canvasRect->SetEulerAngles(line.pointerRotationOffset);
    }
    transform()->SetEulerAngles(line.pointerRotationOffset);
}

void ZBDialogPointerIndicator::HidePointer() {
    // ShowPointer may have parented the graphic straight to the target, so bringing back the
    // canvas alone could leave the graphic behind. Without a canvas rectangle it goes under the
    // pointer's own transform.
    if (engine::GameObject* graphic = pointerIndicator.Get()) {
        engine::ui::RectTransform* rect = rTransform.Get();
        graphic->transform()->SetParent(rect ? rect->transform() : transform(), true);
    }
    // Back under the overlay too: a pointer left riding on a level object would die with its scene.
    SetPointerCanvasSpace(false);
    gameObject()->SetActive(false);
    ResetPointerIndicatorTransform(1.0f, 1.0f, 1.0f);
    faceCamera = false;
    followsMapObject = false;
}

// Lays the graphic on the object's projection through the map camera, with the offset in pixels.
// When a reference is missing or the point cannot be converted, the graphic keeps its place.
void ZBDialogPointerIndicator::FollowMapTarget() {
    const engine::Transform* aim = target.Get();
    const engine::Camera* view = mapView.Get();
    engine::ui::RectTransform* own = rTransform.Get();
    engine::GameObject* graphic = pointerIndicator.Get();
    auto* rect = graphic ? graphic->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!aim || !view || !own || !rect) return;
    const engine::Vector3 p = view->WorldToScreenPoint(aim->position());
    if (p.z <= 0.0f) return;  // behind the map camera
    engine::Vector2 local;
    if (!own->ScreenPointToLocal(engine::Vector2(p.x + offsetFromTarget.x, p.y + offsetFromTarget.y), local)) return;
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->anchoredPosition = local;
}

// Reads where the graphic's pivot is drawn. Unlike the hand, a pointer in world space gives no
// point.
std::optional<engine::Vector2> ZBDialogPointerIndicator::ScreenPoint() const {
    const engine::GameObject* self = gameObject();
    const engine::GameObject* graphic = pointerIndicator.Get();
    const auto* rect = graphic ? graphic->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!self || !self->activeInHierarchy() || !target || currIsWorldSpace || !rect) return std::nullopt;
    const engine::Vector2 onCanvas = rect->ToCanvas().Apply(engine::Vector2::zero);
    engine::Vector2 onScreen;
    const engine::ui::Canvas* root = rect->rootCanvas();
    return root && root->CanvasToScreen(onCanvas, onScreen) ? onScreen : onCanvas;
}

void ZBDialogPointerIndicator::SetPointerCanvasSpace(bool worldSpace) {
    currIsWorldSpace = worldSpace;
    engine::ui::RectTransform* rect = rTransform.Get();
    engine::ui::Canvas* c = canvas.Get();
    engine::Transform* self = transform();
    if (rect) {
        // Drops the offset the previous line left on the canvas, before the parent changes.
        ZBPlaceLocal(*rect->transform(), engine::Vector3::zero);
        rect->pivot = {0.0f, 0.0f};
    }
    if (worldSpace) {
        self->SetParent(nullptr, true);
        if (c) c->renderMode = engine::ui::RenderMode::WorldSpace;
        if (rect) {
            rect->transform()->SetLocalScale(engine::Vector3::one * kWorldCanvasScale);
            rect->transform()->SetLocalRotation(engine::Quaternion::identity);
        }
        // A world pointer goes on the default layer, whereas the hand stays on the interface layer
        // in both spaces.
        gameObject()->layer = kDialogDefaultLayer;
        return;
    }
    if (const ZBDialogPlayer* owner = player.Get()) self->SetParent(owner->transform(), false);
    if (c) {
        c->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
        c->worldCamera.Reset();
        c->sortingLayerName = "UI";
    }
    // Needs the player as parent already, since the rectangle is stretched over the current
    // parent.
    ResetRTransformForCurrentParent();
    gameObject()->layer = kDialogUiLayer;
    faceCamera = false;
    if (rect) rect->pivot = {0.5f, 0.5f};
}

// Multiplies the scale stored by Init, so calling it twice for one line, as ShowPointer may, gives
// the same size.
void ZBDialogPointerIndicator::ResetPointerIndicatorTransform(float x, float y, float z) {
    const engine::Vector3 scale = Scaled(originalScale, {x, y, z});
    if (engine::GameObject* graphic = pointerIndicator.Get()) graphic->transform()->SetLocalScale(scale);
    // The particle sizes are one number: the triangle follows the width.
    if (engine::ParticleSystem* triangle = triangleIndicator.Get()) triangle->main.startSize = scale.x;
}

void ZBDialogPointerIndicator::ResetRTransformForCurrentParent() {
    engine::ui::RectTransform* rect = rTransform.Get();
    if (!rect) return;
    rect->Stretch();
    rect->transform()->SetLocalScale(engine::Vector3::one);
    rect->transform()->SetLocalRotation(engine::Quaternion::identity);
}

void ZBDialogPointerIndicator::Tick(float /*deltaTime*/) {
    // The camera can turn while the line is shown, so its rotation is copied again on every tick.
    if (faceCamera) FaceMainCamera(*transform());
}

void ZBDialogPointerIndicator::PlayPopupSound() {
    if (popupAudio) ++popupSoundsRequested;
}
