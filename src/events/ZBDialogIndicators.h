#pragma once

#include "profile/ZBEventContext.h"

#include <optional>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "events/ZBDialogLineData.h"
#include "presentation/PresentationFwd.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine
namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

class ZBDialogPlayer;

// The interface layer, and the default one for world-space markers.
constexpr int kDialogUiLayer = 5;
constexpr int kDialogDefaultLayer = 0;

// Where an indicator aimed at a target kind lives and how its canvas stacks.
struct ZBIndicatorPlacement {
    bool worldSpace = false;
    bool setSortingOrder = false;
    int sortingOrder = 0;
    std::string_view sortingLayer;  // empty: unchanged
    bool objectOnUiLayer = false;
    bool menuScaler = false;  // the sub-menu kind: a parented hand switches its canvas scaler off
};
ZBIndicatorPlacement PlacementFor(EventTargetTypes kind);

// The pointing hand of TextAndHand and Hand lines; it can also drag from the target to a
// second target, over and over.
class ZBDialogHandIndicator : public engine::Script {
    ZB_TYPE(ZBDialogHandIndicator, engine::Script)
public:
    engine::Ref<ZBDialogPlayer> player;
    engine::Ref<engine::GameObject> handIndicator;  // the hand graphic
    engine::Ref<engine::ui::RectTransform> handRTransform;
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::RectTransform> rTransform;
    engine::Ref<engine::Animator> handAnims;  // triggers "Idle" and "Drag"
    engine::Vector2 originalRectSize;
    engine::Vector3 originalScale = engine::Vector3::one;
    bool currIsWorldSpace = false;
    bool faceCamera = false;
    bool useDragAnim = false;
    float dragDelay = 0.5f;  // seconds at the start of every drag
    float dragDelayTimer = 0.0f;
    float dragAnimDuration = 0.0f;
    engine::AnimationCurve dragTween = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Ref<engine::Transform> dragTarget;
    bool dragTargetIsWorldSpace = false;
    engine::Vector3 dragInitialPos;
    engine::Ref<ZBAudioController> handPopupAudio;
    int popupSoundsRequested = 0;  // counted only: nothing plays yet (docs/STAND-INS.md)
    bool parentToTarget = false;   // not read
    engine::Ref<engine::Transform> target;
    engine::Vector3 offsetFromTarget;
    bool followsOnScreen = false;  // laid on a level interface target's screen rectangle each tick
    bool followsMapObject = false;  // laid on a map object's projection through the map camera each tick
    // Taken with the target when the line shows: the map camera a map object is seen through,
    // and the level camera a world target is.
    engine::Ref<engine::Camera> mapView;
    engine::Ref<engine::Camera> levelView;

    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBDialogPlayer& owner);
    void HandleSecuenceLine(const ZBDialogLineData& line, const ZBEventContext& ctx);
    void ShowHand(const ZBDialogLineData& line, const ZBEventContext& ctx);
    void HideHand();
    void Tick(float deltaTime);
    void SetHandSpace(bool worldSpace);
    void ResetHandIndicatorTransform(float xSizeMultiplier, float ySizeMultiplier);
    void ResetRTransformForCurrentParent();
    void PlayHandPopupSound();

    // The point the hand aims at, in screen pixels; nothing while it is hidden or its target is gone.
    std::optional<engine::Vector2> ScreenPoint() const;

    // The centre of the target's screen rectangle, or a map object's projection, plus the
    // offset (screen targets only).
    std::optional<engine::Vector2> TargetScreenPoint() const;
    void FollowScreenTarget();

    // The goal of the drag this frame, in the hand's own space (world, or screen pixels).
    engine::Vector3 DragGoal() const;
};

// The marker of Pointer and TextAndPointer lines, with its particle triangle. Takes its facing
// only when shown: the player does not tick it.
class ZBDialogPointerIndicator : public engine::Script {
    ZB_TYPE(ZBDialogPointerIndicator, engine::Script)
public:
    engine::Ref<ZBDialogPlayer> player;
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::RectTransform> rTransform;
    engine::Ref<engine::GameObject> pointerIndicator;  // the pointer graphic
    engine::Ref<engine::ParticleSystem> triangleIndicator;
    engine::Vector3 originalScale = engine::Vector3::one;
    bool currIsWorldSpace = false;
    bool faceCamera = false;
    engine::Ref<ZBAudioController> popupAudio;
    int popupSoundsRequested = 0;
    bool parentToTarget = false;  // not read
    engine::Ref<engine::Transform> target;
    engine::Vector3 offsetFromTarget;
    // Laid on a map object's projection through the map camera each frame, as the hand is.
    bool followsMapObject = false;
    engine::Ref<engine::Camera> mapView;  // taken with the target, as the hand's

    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBDialogPlayer& owner);
    void HandleSecuenceLine(const ZBDialogLineData& line, const ZBEventContext& ctx);
    void ShowPointer(const ZBDialogLineData& line, const ZBEventContext& ctx);
    void FollowMapTarget();
    // The graphic's centre on the screen, in pixels, while it shows on a screen canvas.
    std::optional<engine::Vector2> ScreenPoint() const;
    void HidePointer();
    void Tick(float deltaTime);
    void SetPointerCanvasSpace(bool worldSpace);
    void ResetPointerIndicatorTransform(float x, float y, float z);
    void ResetRTransformForCurrentParent();
    void PlayPopupSound();
};
