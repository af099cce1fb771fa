/*
 * Slides a strip between two resting x positions, as two pages, by dragging. The drag handlers
 * move the strip with the pointer and, on release, choose a side; Tick then eases it there over
 * later frames. isDragging and isChangingTab keep the two from writing the position at once.
 */
#include "menus/ZBUIUpgradeBuildingItemDescription.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBUIUpgradeBuildingItemDescription);

void ZBUIUpgradeBuildingItemDescription::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, rTransform);
    ZB_FIELD(v, dragTreshold);
    ZB_FIELD(v, indexDotsView);
    ZB_FIELD(v, horizontalFirstPos);
    ZB_FIELD(v, horizontalFinalPos);
    ZB_FIELD(v, lerpSpeed);
}

void ZBUIUpgradeBuildingItemDescription::OnBeginDrag(engine::ui::PointerEventData& e) {
    isDragging = true;
    isChangingTab = false;
    dragInitialPosition = e.position;
    dragCurrPosition = e.position;
    dragDelta = {};
    if (const engine::ui::RectTransform* r = rTransform.Get()) transformPositionOnDragEnter = r->anchoredPosition;
}

void ZBUIUpgradeBuildingItemDescription::OnDrag(engine::ui::PointerEventData& e) {
    dragCurrPosition = e.position;
    dragDelta = dragCurrPosition - dragInitialPosition;
    // Measured on both axes, so vertical travel counts towards the threshold though only x moves.
    if (dragDelta.magnitude() < dragTreshold) return;
    if (engine::ui::RectTransform* r = rTransform.Get())
        r->anchoredPosition.x = transformPositionOnDragEnter.x + dragDelta.x;
}

void ZBUIUpgradeBuildingItemDescription::OnEndDrag(engine::ui::PointerEventData& e) {
    dragCurrPosition = e.position;
    dragDelta = dragCurrPosition - dragInitialPosition;
    if (dragDelta.magnitude() >= dragTreshold) {
        isChangingTab = true;
        // Dragging left, say from x 300 to 180, gives -120 and picks the final position.
        toRigthTarget = dragDelta.x < 0.0f;
    }
    isDragging = false;
}

void ZBUIUpgradeBuildingItemDescription::Tick(float deltaTime) {
    if (isDragging || !isChangingTab) return;
    engine::ui::RectTransform* r = rTransform.Get();
    if (!r) return;
    const float target = toRigthTarget ? horizontalFinalPos : horizontalFirstPos;
    currIndexOnView = toRigthTarget ? 1 : 0;
    ShowDots();
    float& x = r->anchoredPosition.x;
    // The cap stops a long frame from overshooting: speed 10 over 0.25 s gives 2.5, cut to 1,
    // which lands on the target.
    x += (target - x) * std::fmin(lerpSpeed * deltaTime, 1.0f);
    // Easing covers a fraction of the remaining gap, so this snap is what ends the slide.
    if (std::fabs(target - x) < 0.1f) {
        x = target;
        isChangingTab = false;
    }
}

// Jumps without easing and cancels a drag or slide in progress, so Tick won't pull the strip away
// again.
void ZBUIUpgradeBuildingItemDescription::ShowFirstPage() {
    isDragging = false;
    isChangingTab = false;
    toRigthTarget = false;
    currIndexOnView = 0;
    if (engine::ui::RectTransform* r = rTransform.Get()) r->anchoredPosition.x = horizontalFirstPos;
    ShowDots();
}

void ZBUIUpgradeBuildingItemDescription::ShowDots() {
    // SetActive is called only on dots whose state differs, as Tick comes here on each sliding
    // frame.
    for (size_t i = 0; i < indexDotsView.size(); ++i)
        if (engine::GameObject* dot = indexDotsView[i].Get(); dot && dot->activeSelf() != (static_cast<int>(i) == currIndexOnView))
            dot->SetActive(static_cast<int>(i) == currIndexOnView);
}
