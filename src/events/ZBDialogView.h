#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/PointerEvents.h"
#include "events/ZBDialogLineData.h"
#include "presentation/PresentationFwd.h"

namespace engine::ui {
class Canvas;
class CanvasScaler;
class Image;
class RectTransform;
}  // namespace engine::ui

class ZBDialogPlayer;
class ZBDialogSkinHandler;

// Draws a dialog line's text: picks the skin of the line's type, hides the others, and places
// the dialog container on the screen, at a world point, or on the hand or the pointer.
class ZBDialogView : public engine::Script {
    ZB_TYPE(ZBDialogView, engine::Script)
public:
    engine::Ref<engine::ui::RectTransform> rTransform;
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::CanvasScaler> canvasScaler;
    engine::Ref<engine::ui::RectTransform> dialogContainerOriginalParent;
    engine::Ref<engine::ui::RectTransform> dialogContainer;
    engine::Ref<engine::ui::Image> bgColor;  // the full-screen background, in the shown skin's colour
    engine::Ref<ZBAudioController> popupAudio;
    std::vector<engine::Ref<ZBDialogSkinHandler>> textSkinsList;  // visited in this order
    engine::Ref<ZBDialogPlayer> player;
    engine::Vector2 originalDialogSize;
    bool faceCamera = false;
    float defaultFontSize = 36.0f;  // not read
    static constexpr engine::Vector2 zeroFloat2{0.0f, 0.0f};

    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBDialogPlayer& owner);
    void HandleSecuenceLine(ZBDialogLineData& line);
    void Show(ZBDialogLineData& line);
    void Clear(bool turnOffSceneObject, bool keepPosition);
    void SetTextSpace(bool worldSpace, const ZBDialogLineData* line = nullptr);
    void Tick(float deltaTime);
    // The click catcher's press.
    void OnPress();

    static void SetContainerAnchor(TextPositions position, engine::ui::RectTransform& container);
    static engine::Vector2 GetPostionFrom(TextPositions position, engine::ui::RectTransform& container);
    void SetTxtPositionToPoint(const engine::Vector3& point, const ZBDialogLineData& line);
    void SetAttachToHandPosition(const ZBDialogLineData& line);
    void SetAttachToPointerPosition(const ZBDialogLineData& line);
    void PlayPopupSound();

private:
    void AttachTo(const ZBDialogLineData& line, engine::Transform* graphic, engine::Transform* parent);
};

// The overlay's full-screen press area: hands every press to the view.
class ZBDialogClickCatcher : public engine::Script, public engine::ui::IPointerClickHandler {
    ZB_TYPE(ZBDialogClickCatcher, engine::Script)
public:
    engine::Ref<ZBDialogView> view;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, view); }
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
};
