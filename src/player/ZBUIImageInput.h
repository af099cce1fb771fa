#pragma once

#include "engine/core/Script.h"
#include "engine/math/Vector2.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/PointerEvents.h"
#include "level_objects/ZBLevelContext.h"
#include "player/PlayerFwd.h"

// A full-screen interface surface that takes the pointer through the interface's drag and
// click events (the world map's path). When a scene has one, the input manager copies its
// state instead of reading the device. Its object needs a stretched RectTransform and a
// raycast-target graphic on a canvas with a GraphicRaycaster to be hit; one per scene.
class ZBUIImageInput : public engine::Script,
                       public engine::ui::IBeginDragHandler,
                       public engine::ui::IDragHandler,
                       public engine::ui::IEndDragHandler,
                       public engine::ui::IPointerClickHandler {
    ZB_TYPE(ZBUIImageInput, engine::Script)
public:
    // The current level's, set by its Awake (ZBLevelContext).
    static ZBUIImageInput* Instance() { return ZBLevelContext::Current().imageInput; }

    engine::Vector2 startPointerPosition;
    engine::Vector2 pointerPosition;
    engine::Vector2 draggingVector;
    engine::Vector2 lastPointerPosition;  // where the previous drag ended; zero before the first
    bool isDragging = false;
    bool justReleased = false;  // a click since the last tick
    bool isPressing = false;
    bool wasPressing = false;

    // Copies the surface's state into the input manager whose tick runs it.
    void Tick(ZBSimpleInputManager& input);

    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};
