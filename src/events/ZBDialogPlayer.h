#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector2.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Canvas.h"
#include "events/ZBDialogLineData.h"
#include "core/ZBAppContext.h"
#include "profile/ZBEventContext.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

class ZBDialogView;
class ZBDialogHandIndicator;
class ZBDialogPointerIndicator;

// The one dialog overlay of the game, shared by the menus and the levels: shows a line's text
// through its view, points its hand or pointer at the line's target and ends the line when its
// condition holds or, without one, when the overlay is pressed. Made from "DialoguePlayer" on
// first use and kept across scene loads.
class ZBDialogPlayer : public engine::Script {
    ZB_TYPE(ZBDialogPlayer, engine::Script)
public:
    static constexpr std::string_view kResourceName = "DialoguePlayer";

    engine::Ref<ZBDialogView> view;
    engine::Ref<ZBDialogHandIndicator> handIndicator;
    engine::Ref<ZBDialogPointerIndicator> pointIndicator;
    bool isPlayingDialog = false;
    // Nothing reloads the countdown from it: a press ends a line once the countdown is spent.
    float timeout = 1.0f;
    float currentTimeout = 0.0f;      // lowered by the frame time every tick
    float uiDialogsFontSize = 60.0f;  // screen-space text
    engine::Ref<engine::ui::Image> fadeBackground;
    engine::Ref<engine::ui::Canvas> fadeCanvas;
    engine::Ref<engine::ui::Canvas> allScreenBtnCanvas;
    engine::Ref<engine::ui::Image> mask;
    engine::Ref<engine::ui::RectTransform> maskRect;
    bool maskActive = false;
    std::vector<engine::Ref<engine::ui::Canvas>> maskObjects;
    std::vector<engine::Ref<engine::ui::GraphicRaycaster>> maskObjectsGraphicRaycaster;
    // Set by the view's press handler; the input condition ClickOnDialog reads it.
    bool wasPressed = false;
    std::function<void()> onPressedDialogCallback;
    engine::Vector2 positionZero2;
    std::optional<ZBDialogLineData> currentLineData;  // the line showing, or the last one shown
    int currentIndex = -1;
    float shownFor = 0.0f;  // seconds the current line has shown

    void Fields(engine::FieldVisitor& v) override;

    // The live player, or null; never makes one.
    static ZBDialogPlayer* Instance() { return ZBAppContext::Current().dialogPlayer.Get(); }
    // The application's live player, made from the template on first use and kept in its
    // context; null (logged) when it cannot be.
    static ZBDialogPlayer* Get(ZBAppContext& app);

    // The line's hand and pointer find their targets in what `ctx` hands down.
    void ShowDialog(ZBDialogLineData dialog, const ZBEventContext& ctx);
    // One frame with what the frame holds in its application (ZBEventContext::Gather), as the
    // player's Update does.
    void Tick(float deltaTime);
    void Tick(float deltaTime, const ZBEventContext& ctx);
    bool CheckIfShouldChangeDialog(const ZBEventContext& ctx);
    // Ends the current line; a line that keeps its object leaves the view as it is.
    void EndedSecuence();
    // Before every scene load: hides the hand, the pointer and the view. A line that was
    // showing goes on waiting for its end in the next scene.
    static void PreChangeScene();
    static void Restart();

    void DeactiveMask();
    // Lifts the target above the fade with a canvas of its own.
    void ActiveMask(engine::Transform* target);
    void ChangeCanvasConfiguration(engine::ui::RenderMode renderMode, float planeDistance);
    void UpdateCanvasConfiguration(bool isMainMenu, bool useMask);

    // Where the hand points this frame, in screen pixels ((0, 0) bottom-left); nothing while
    // no hand shows. What a player sees, for scripted players and tests.
    std::optional<engine::Vector2> HandScreenPoint() const;
    // Where the pointer's graphic is drawn on a screen canvas, in pixels; nothing in the world.
    std::optional<engine::Vector2> PointerScreenPoint() const;
    // A line shows that waits for a press on the overlay (it holds every press meanwhile).
    bool WaitsForPress() const;

    bool KeepsObject() const { return currentLineData && currentLineData->keepDialogObjectEnable; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Init();
    void SetClickCatcherActive(bool active);
    ZBAppContext* app_ = nullptr;  // the application that made it (Get)
};
