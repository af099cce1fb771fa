#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector2.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

// The upgrade panel's description: two pages side by side that a horizontal swipe changes,
// with a dot for the page on view. The strip follows the finger once the drag is past the
// threshold, and glides to its page when let go.
class ZBUIUpgradeBuildingItemDescription : public engine::Script,
                                           public engine::ui::IBeginDragHandler,
                                           public engine::ui::IDragHandler,
                                           public engine::ui::IEndDragHandler {
    ZB_TYPE(ZBUIUpgradeBuildingItemDescription, engine::Script)
public:
    engine::Ref<engine::ui::RectTransform> rTransform;  // the strip of pages
    float dragTreshold = 0.2f;                          // pointer pixels
    std::vector<engine::Ref<engine::GameObject>> indexDotsView;
    float horizontalFirstPos = 0.0f;
    float horizontalFinalPos = -810.0f;
    float lerpSpeed = 0.5f;  // of the way a second, times the frame's share

    bool isDragging = false;
    bool isChangingTab = false;
    bool toRigthTarget = false;
    int currIndexOnView = 0;
    engine::Vector2 dragInitialPosition;
    engine::Vector2 dragCurrPosition;
    engine::Vector2 dragDelta;
    engine::Vector2 transformPositionOnDragEnter;

    void Fields(engine::FieldVisitor& v) override;

    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void Tick(float deltaTime);
    // Back to the first page at once (a new upgrade was chosen).
    void ShowFirstPage();

private:
    void ShowDots();
};
