#include "menus/ZBUIButton.h"

#include "engine/serialize/TypeRegistry.h"

ZB_REGISTER_COMPONENT(ZBUIButton);
ZB_REGISTER_METHOD(ZBUIButton, OnClick);

void ZBUIButton::Init() {
    initialized_ = true;
    clicked_ = false;
}

void ZBUIButton::SetSelected(bool state) {
    if (hasSelectedState) isSelected = state;
}

void ZBUIButton::OnClick() {
    if (!interactable) return;
    clicked_ = true;
    SetSelected(!autoToogleSelectedState || !isSelected);
    // A listener may add listeners; walk by index so the vector may grow under us.
    for (size_t i = 0; i < onClick.size(); ++i)
        if (onClick[i]) onClick[i]();
}

bool ZBUIButton::CheckIfClicked() {
    // A first poll initialises the button without dropping a click made before it.
    initialized_ = true;
    const bool was = clicked_;
    clicked_ = false;
    return was;
}

void ZBUIButton::OnPointerClick(engine::ui::PointerEventData& /*e*/) { OnClick(); }
