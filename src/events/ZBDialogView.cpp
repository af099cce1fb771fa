/*
 * Moves a dialog line's text between a screen overlay and a canvas standing in the world. A line
 * with text goes to Show, which resets the layout through Clear, hands the line to the skins that
 * match it and hides the rest; a line without text just clears and switches the view off. The
 * placing methods share SetTextSpace, which flips the canvas mode, and then anchor the container
 * or hang it on a target. Init must run first, because Clear restores the container size that Init
 * measured and parents the view to the player that Init stored.
 */
#include "events/ZBDialogView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "events/ZBDialogIndicators.h"
#include "events/ZBDialogPlacement.h"
#include "events/ZBDialogPlayer.h"
#include "events/ZBDialogSkinHandler.h"
#include "level/ZBEnviromentManager.h"
#include "level/ZBGameManager.h"
#include "presentation/audio/ZBAudioController.h"

ZB_REGISTER_COMPONENT(ZBDialogView);
ZB_REGISTER_COMPONENT(ZBDialogClickCatcher);

namespace {

// A world-space text canvas: the reference screen, shrunk to world units.
constexpr engine::Vector2 kWorldCanvasSize{1920.0f, 1080.0f};
// At this scale the 1920 by 1080 canvas covers 19.2 by 10.8 world units.
constexpr float kWorldCanvasScale = 0.01f;

void FaceMainCamera(engine::Transform& t) {
    if (const engine::Camera* camera = engine::Camera::main()) t.SetRotation(camera->transform()->rotation());
}

}  // namespace

// The player, originalDialogSize and faceCamera are left out because they are run-time state, set
// by Init, Show and the placing methods.
void ZBDialogView::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, rTransform);
    ZB_FIELD(v, canvas);
    ZB_FIELD(v, canvasScaler);
    ZB_FIELD(v, dialogContainerOriginalParent);
    ZB_FIELD(v, dialogContainer);
    ZB_FIELD(v, bgColor);
    ZB_FIELD(v, popupAudio);
    ZB_FIELD(v, textSkinsList);
    ZB_FIELD(v, defaultFontSize);
}

// References already set are kept; only empty ones are looked up on the view's own object.
void ZBDialogView::Init(ZBDialogPlayer& owner) {
    player = &owner;
    if (!rTransform) rTransform = GetComponent<engine::ui::RectTransform>();
    if (!canvas) canvas = GetComponent<engine::ui::Canvas>();
    if (!canvasScaler) canvasScaler = GetComponent<engine::ui::CanvasScaler>();
    if (const engine::ui::RectTransform* container = dialogContainer.Get()) {
        const engine::Rect r = container->rect();
        originalDialogSize = {r.width, r.height};
    }
    // Must follow the measuring above: Clear writes originalDialogSize back into the container, so
    // clearing first would shrink it to whatever the field held before.
    Clear(true, false);
}

void ZBDialogView::HandleSecuenceLine(ZBDialogLineData& line) {
    if (ShowsText(line.dialogType))
        Show(line);
    else
        Clear(true, false);
}

// Writes into the caller's line: a WorldText line leaves here with its textSkin changed to
// Description, provided the list holds at least one live skin.
void ZBDialogView::Show(ZBDialogLineData& line) {
    Clear(false, false);
    // Set after Clear, which resets the flag, and before the skins run, since placing the text on
    // the screen or on a target turns it off again.
    faceCamera = line.lookAtCamera;
    gameObject()->SetActive(true);
    for (const engine::Ref<ZBDialogSkinHandler>& ref : textSkinsList) {
        ZBDialogSkinHandler* skin = ref.Get();
        if (!skin) continue;
        if (line.textType == TextTypes::WorldText) line.textSkin = TextSkinTypes::Description;
        if (line.textSkin == skin->type) {
            if (engine::ui::Image* bg = bgColor.Get()) bg->color = skin->bgButtonColor;
            skin->Show(*this, line);
        } else {
            skin->Hide();
        }
    }
    PlayPopupSound();
}

// With keepPosition the call does nothing beyond the optional switch-off, so the text stays where
// it was. Otherwise the view returns to the player as a full-stretch overlay and the container to
// its first parent, centre and size, undoing whatever the last line's placement did.
void ZBDialogView::Clear(bool turnOffSceneObject, bool keepPosition) {
    if (turnOffSceneObject) gameObject()->SetActive(false);
    if (keepPosition) return;
    faceCamera = false;
    if (engine::ui::RectTransform* rt = rTransform.Get()) {
        engine::Transform* t = transform();
        t->SetLocalScale(engine::Vector3::one);
        t->SetLocalPosition(engine::Vector3::zero);
        t->SetLocalRotation(engine::Quaternion::identity);
        if (const ZBDialogPlayer* owner = player.Get()) t->SetParent(owner->transform(), true);
        rt->Stretch();
        rt->pivot = {0.5f, 0.5f};
        rt->sizeDelta = engine::Vector2::zero;
    }
    engine::ui::RectTransform* container = dialogContainer.Get();
    if (!container) return;
    if (engine::ui::RectTransform* parent = dialogContainerOriginalParent.Get())
        container->transform()->SetParent(parent->transform(), false);
    SetTextSpace(false);
    // Anchors go first: the sizes below are set against the current anchors, and a full-screen
    // line leaves them spread across the parent's width.
    SetContainerAnchor(TextPositions::Center, *container);
    container->transform()->SetLocalRotation(engine::Quaternion::identity);
    container->transform()->SetLocalScale(engine::Vector3::one);
    container->SetSizeWithCurrentAnchors(engine::ui::RectAxis::Horizontal, originalDialogSize.x);
    container->SetSizeWithCurrentAnchors(engine::ui::RectAxis::Vertical, originalDialogSize.y);
}

// The world branch touches only the view and its canvas, leaving the container and faceCamera
// alone. The screen branch also brings the container back under its original parent and ends
// camera facing, so a caller that wants another parent must set it afterwards.
void ZBDialogView::SetTextSpace(bool worldSpace, const ZBDialogLineData* line) {
    engine::ui::RectTransform* rt = rTransform.Get();
    if (!rt) return;
    engine::Transform* t = transform();
    // This corner pivot lasts only for a world canvas without a line; a given line brings its own
    // pivot, and the screen branch goes back to the centre.
    rt->pivot = {0.0f, 0.0f};
    if (worldSpace) {
        // The scaler is off in world space so that it does not overwrite the fixed scale set
        // below.
        if (engine::ui::CanvasScaler* scaler = canvasScaler.Get()) scaler->SetEnabled(false);
        t->SetParent(nullptr, true);
        if (engine::ui::Canvas* c = canvas.Get()) c->renderMode = engine::ui::RenderMode::WorldSpace;
        t->SetLocalScale(engine::Vector3::one * kWorldCanvasScale);
        gameObject()->layer = kDialogUiLayer;
        rt->sizeDelta = kWorldCanvasSize;
        if (line) rt->pivot = line->worldSpacePivot;
        return;
    }
    if (engine::ui::CanvasScaler* scaler = canvasScaler.Get()) scaler->SetEnabled(true);
    if (engine::ui::Canvas* c = canvas.Get()) c->renderMode = engine::ui::RenderMode::ScreenSpaceOverlay;
    rt->Stretch();
    rt->pivot = {0.5f, 0.5f};
    t->SetLocalScale(engine::Vector3::one);
    t->SetLocalPosition(engine::Vector3::zero);
    t->SetLocalRotation(engine::Quaternion::identity);
    rt->anchoredPosition = engine::Vector2::zero;
    engine::ui::RectTransform* container = dialogContainer.Get();
    engine::ui::RectTransform* parent = dialogContainerOriginalParent.Get();
    if (container && parent) {
        container->transform()->SetParent(parent->transform(), true);
        ZBSetAnchored(*container, parent->anchoredPosition);
        container->transform()->SetLocalRotation(engine::Quaternion::identity);
    }
    gameObject()->layer = kDialogUiLayer;
    faceCamera = false;
}

// Copies the camera's rotation rather than aiming at its position, so the text stays parallel to
// the view plane. Without a main camera the last rotation stays.
void ZBDialogView::Tick(float /*deltaTime*/) {
    if (faceCamera) FaceMainCamera(*transform());
}

// Only leaves a flag on the player; the text is neither hidden nor advanced here. A press before
// Init is dropped.
void ZBDialogView::OnPress() {
    if (ZBDialogPlayer* owner = player.Get()) owner->wasPressed = true;
}

void ZBDialogView::SetContainerAnchor(TextPositions position, engine::ui::RectTransform& container) {
    ZBSetAnchored(container, engine::Vector2::zero);
    // Pivot and both anchors share one point, so at anchored position zero the container's own
    // corner lies on the same corner of its parent. RightTop, for instance, puts top right on top
    // right.
    auto corner = [&container](float x, float y) {
        container.pivot = {x, y};
        container.anchorMin = {x, y};
        container.anchorMax = {x, y};
    };
    // Read before the anchors change, because the rect's height depends on them; the full-screen
    // cases need the old height.
    const float height = container.rect().height;
    switch (position) {
        case TextPositions::Center:
            corner(0.5f, 0.5f);
            break;
        case TextPositions::CenterTop:
            corner(0.5f, 1.0f);
            break;
        case TextPositions::CenterDown:
            corner(0.5f, 0.0f);
            break;
        case TextPositions::LeftCenter:
            corner(0.0f, 0.5f);
            break;
        case TextPositions::LeftTop:
            corner(0.0f, 1.0f);
            break;
        case TextPositions::LeftDown:
            corner(0.0f, 0.0f);
            break;
        case TextPositions::RightCenter:
            corner(1.0f, 0.5f);
            break;
        case TextPositions::RightTop:
            corner(1.0f, 1.0f);
            break;
        case TextPositions::RightDown:
            corner(1.0f, 0.0f);
            break;
        case TextPositions::DownFullScreen:
            container.pivot = {0.0f, 0.0f};
            container.anchorMin = {0.0f, 0.0f};
            container.anchorMax = {1.0f, 0.0f};
            // The anchors span the parent's full width, so a zero x means exactly that width,
            // while y is the plain height because both anchors share the same y.
            container.sizeDelta = {0.0f, height};
            break;
        case TextPositions::TopFullScreen:
            container.pivot = {0.5f, 1.0f};
            container.anchorMin = {0.0f, 1.0f};
            container.anchorMax = {1.0f, 1.0f};
            container.sizeDelta = {0.0f, height};
            break;
    }
}

// Gives the shift that takes a container from inside its parent's edge to just outside it: one
// full width or height per side, both for a corner, none for Center and the full-screen positions.
// A 400 by 100 container at LeftTop gives (-400, 100). As a side effect the container's anchored
// position is reset to zero.
engine::Vector2 ZBDialogView::GetPostionFrom(TextPositions position, engine::ui::RectTransform& container) {
    ZBSetAnchored(container, zeroFloat2);
    const engine::Rect r = container.rect();
    engine::Vector2 p = zeroFloat2;
    switch (position) {
        case TextPositions::CenterTop:
        case TextPositions::LeftTop:
        case TextPositions::RightTop:
            p.y += r.height;
            break;
        case TextPositions::CenterDown:
        case TextPositions::LeftDown:
        case TextPositions::RightDown:
            p.y -= r.height;
            break;
        default:
            break;
    }
    switch (position) {
        case TextPositions::LeftCenter:
        case TextPositions::LeftTop:
        case TextPositions::LeftDown:
            p.x -= r.width;
            break;
        case TextPositions::RightCenter:
        case TextPositions::RightTop:
        case TextPositions::RightDown:
            p.x += r.width;
            break;
        default:
            break;
    }
    // The rect is measured before scaling, so the shift has to be scaled: at 0.5 the (-400, 100)
    // above becomes (-200, 50).
    const engine::Vector3 scale = container.transform()->localScale();
    return {p.x * scale.x, p.y * scale.y};
}

// Moves the whole view, not the container, so in world space the line's pivot decides which spot
// of the canvas lands on the point.
void ZBDialogView::SetTxtPositionToPoint(const engine::Vector3& point, const ZBDialogLineData& line) {
    transform()->SetPosition(point + line.txtPositionOffset);
}

// Either transform may be null: without a parent the container stays under the one it has, and it
// is still anchored by the line's position.
void ZBDialogView::AttachTo(const ZBDialogLineData& line, engine::Transform* graphic, engine::Transform* parent) {
    const auto kind = line.targetInfo.targetType;
    const bool world = kind == EventTargetTypes::Game_pawnsSpawner || kind == EventTargetTypes::Game_Goal ||
                       kind == EventTargetTypes::Map_miniGameBtn;
    // Comes before the reparenting below, since the screen branch would pull the container back to
    // its original parent.
    SetTextSpace(world);
    engine::ui::RectTransform* container = dialogContainer.Get();
    if (!container) return;
    engine::Transform* ct = container->transform();
    if (graphic) ct->SetRotation(graphic->rotation());
    if (parent) ct->SetParent(parent, true);
    // Keeping the world pose while changing parents can alter the local scale; on the screen it
    // goes back to one, in the world it stays and GetPostionFrom counts it in.
    if (!world) ct->SetLocalScale(engine::Vector3::one);
    SetContainerAnchor(line.txtPosition, *container);
    // Together with the anchor this sets the text beside the target: at RightTop the two top right
    // corners meet first, then the shift leaves the container's bottom left corner on the target's
    // top right.
    ZBSetAnchored(*container, GetPostionFrom(line.txtPosition, *container));
    ct->SetLocalRotation(engine::Quaternion::identity);
    faceCamera = false;
}

// The hand serves as both the rotation source and the parent. A missing player, indicator or rect
// just passes null on.
void ZBDialogView::SetAttachToHandPosition(const ZBDialogLineData& line) {
    const ZBDialogPlayer* owner = player.Get();
    const ZBDialogHandIndicator* hand = owner ? owner->handIndicator.Get() : nullptr;
    engine::ui::RectTransform* handRect = hand ? hand->handRTransform.Get() : nullptr;
    engine::Transform* graphic = handRect ? handRect->transform() : nullptr;
    AttachTo(line, graphic, graphic);
}

// Unlike the hand, the pointer splits the roles: rotation comes from its graphic, while the parent
// is the indicator's own rect.
void ZBDialogView::SetAttachToPointerPosition(const ZBDialogLineData& line) {
    const ZBDialogPlayer* owner = player.Get();
    const ZBDialogPointerIndicator* pointer = owner ? owner->pointIndicator.Get() : nullptr;
    const engine::GameObject* graphic = pointer ? pointer->pointerIndicator.Get() : nullptr;
    engine::ui::RectTransform* canvasRect = pointer ? pointer->rTransform.Get() : nullptr;
    AttachTo(line, graphic ? graphic->transform() : nullptr, canvasRect ? canvasRect->transform() : nullptr);
}

void ZBDialogView::PlayPopupSound() {
    // Silent for now (docs/STAND-INS.md): `popupAudio` is kept, not asked.
}

void ZBDialogClickCatcher::OnPointerClick(engine::ui::PointerEventData& /*eventData*/) {
    if (ZBDialogView* v = view.Get()) v->OnPress();
}
