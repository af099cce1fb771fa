/*
 * Presents one boon as a button that is polled for clicks, greyed out when it cannot be used, and
 * dragged with the pointer. Filling it with a boon ends in SetBtnActive, and the resulting active
 * flag, together with draggable, decides whether a drag may begin. From then on the dragging flag
 * gates the move and end handlers, and EndDrag puts the button back at startPosition. Init comes
 * before the polling, because it copies the setting that decides whether a click or a panel change
 * touches the visibility toggle.
 */
#include "level_ui/ZBUIButtonBoon.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Register.h"

#include "level_ui/ZBUIButtonSpell.h"
#include "menus/ZBUIButton.h"
#include "profile/ZBBoon.h"

ZB_REGISTER_COMPONENT(ZBUIButtonBoon);

void ZBUIButtonBoon::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, button);
    ZB_FIELD(v, imgIcon);
    ZB_FIELD(v, txtAmount);
    ZB_FIELD(v, txtName);
    ZB_FIELD(v, matGrayscale);
    ZB_FIELD(v, canvasGroup);
    ZB_FIELD(v, amountPanel);
    ZB_FIELD(v, lockImage);
    ZB_FIELD(v, visibilityBtnContainer);
    ZB_FIELD(v, visibilityBtn);
}

void ZBUIButtonBoon::Init(const ZBBoonUiConfigPerType& config) {
    if (ZBUIButton* b = button.Get()) b->Init();
    useVisibilityBtn = config.useVisibilityBtn;
    if (useVisibilityBtn) {
        if (ZBUIButton* toggle = visibilityBtn.Get()) toggle->Init();
        if (engine::GameObject* container = visibilityBtnContainer.Get()) container->SetActive(false);
    }
    // The rest position a drag returns to. OnBeginDrag takes it again, so a button that was moved
    // after Init still goes back to its latest place.
    startPosition = transform()->localPosition();
}

void ZBUIButtonBoon::Fill(ZBBoon* boon, BoonsType boonType, int amount, bool canUseBoon, bool isDraggable) {
    myBoon = boon;
    if (engine::ui::Image* icon = imgIcon.Get(); icon && boon) icon->spriteName = boon->imageIcon;
    draggable = isDraggable;
    if (engine::ui::Text* label = txtAmount.Get()) label->SetText(std::to_string(amount));
    if (engine::ui::Text* name = txtName.Get()) name->SetText(boon ? boon->localizedName.GetLocalizedString() : std::string());
    description = boon ? boon->localizedDescription.GetLocalizedString() : std::string();
    // A null boon and one that is not active are treated alike: the lock shows, the amount panel
    // hides and the button ends up inactive, even with an amount of 5 and canUseBoon true.
    const bool offered = boon && boon->isActive;
    if (engine::GameObject* lock = lockImage.Get()) lock->SetActive(!offered);
    if (engine::GameObject* panel = amountPanel.Get()) panel->SetActive(offered);
    isEmpty = false;
    type = boonType;
    ImageRef = boon ? boon->imageBoon : std::string();
    SetBtnActive(canUseBoon && amount > 0 && offered);
}

void ZBUIButtonBoon::FillEmpty(bool isDraggable) {
    draggable = isDraggable;
    if (engine::GameObject* panel = amountPanel.Get()) panel->SetActive(false);
    if (engine::ui::Text* name = txtName.Get()) name->SetText(std::string());
    myBoon = nullptr;
    isEmpty = true;
    description.clear();
}

bool ZBUIButtonBoon::CheckIfClicked() {
    ZBUIButton* b = button.Get();
    const bool clicked = b && b->CheckIfClicked();
    // A click only opens the container; Init and OnPanelActiveStateChange are what can hide it
    // again.
    if (clicked && useVisibilityBtn)
        if (engine::GameObject* container = visibilityBtnContainer.Get()) container->SetActive(true);
    return clicked;
}

void ZBUIButtonBoon::OnPanelActiveStateChange(bool /*isActive*/, bool visibleBtnActive) {
    if (!useVisibilityBtn || !myBoon || !myBoon->isActive) return;
    if (engine::GameObject* container = visibilityBtnContainer.Get()) container->SetActive(visibleBtnActive);
}

void ZBUIButtonBoon::SetBtnActive(bool isActive) {
    active = isActive;
    ActiveTransparency(!isActive);
}

void ZBUIButtonBoon::ActiveTransparency(bool on) {
    // The empty reference takes the grey-scale material off the icon again.
    if (engine::ui::Image* icon = imgIcon.Get()) icon->material = on ? matGrayscale : engine::Ref<engine::Material>{};
}

void ZBUIButtonBoon::OnBeginDrag(engine::ui::PointerEventData& /*e*/) {
    if (!active || !draggable) return;
    startPosition = transform()->localPosition();
    dragging = true;
    if (engine::ui::CanvasGroup* group = canvasGroup.Get()) {
        // So the drop lands on what lies under the button.
        group->blocksRaycasts = false;
        group->alpha = 0.15f;
    }
}

void ZBUIButtonBoon::OnDrag(engine::ui::PointerEventData& e) {
    if (!dragging) return;
    // A screen canvas's world positions are screen pixels.
    const engine::Vector3 at = transform()->position();
    transform()->SetPosition({e.position.x, e.position.y, at.z});
}

void ZBUIButtonBoon::OnEndDrag(engine::ui::PointerEventData& e) {
    // ForceToEndDrag may have ended the drag already; the end event that follows must then leave
    // lastPosition alone.
    if (!dragging) return;
    lastPosition = e.position;
    EndDrag();
}

void ZBUIButtonBoon::EndDrag() {
    dragging = false;
    transform()->SetLocalPosition(startPosition);
    // Undoes both changes of OnBeginDrag. With blocksRaycasts left off, the pointer would no
    // longer hit the button.
    if (engine::ui::CanvasGroup* group = canvasGroup.Get()) {
        group->blocksRaycasts = true;
        group->alpha = 1.0f;
    }
}

void ZBUIButtonBoon::ForceToEndDrag() {
    if (dragging) EndDrag();
}

void ZBUIButtonBoon::OnDrop(engine::ui::PointerEventData& e) {
    engine::GameObject* dragged = e.pointerDrag;
    // Only spell cards are accepted. Any other dragged object leaves droppedItem as it was.
    ZBUIButtonSpell* card = dragged ? dragged->GetComponent<ZBUIButtonSpell>() : nullptr;
    if (!card) return;
    droppedItem = card;
    engine::Log::Info("OnDrop", this);
}

void ZBUIButtonBoon::OnApplicationFocus(bool focused) {
    // The release may never arrive once the application has lost focus, so the drag is ended here.
    if (!focused) ForceToEndDrag();
}
