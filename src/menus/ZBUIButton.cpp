#include "menus/ZBUIButton.h"

#include "engine/core/GameObject.h"
#include "engine/serialize/TypeRegistry.h"

ZB_REGISTER_COMPONENT(ZBUIButton);
ZB_REGISTER_METHOD(ZBUIButton, OnClick);

void ZBUIButton::Awake() {
    if (!buttonComponent) buttonComponent = GetComponent<engine::ui::Button>();
    if (!rectTransform) rectTransform = GetComponent<engine::ui::RectTransform>();
    if (!text.empty()) SetBtnText(text);
    SetButtonInteractable(interactable);
}

void ZBUIButton::Init() {
    clicked_ = false;
    // A button made inactive has had no Awake yet: wire its standard button all the same.
    if (!buttonComponent) buttonComponent = GetComponent<engine::ui::Button>();
    if (engine::ui::Button* b = buttonComponent.Get()) {
        // Init may run again: one listener, never a second.
        if (listener_) b->onClick.RemoveListener(listener_);
        engine::Ref<ZBUIButton> self = this;
        listener_ = b->onClick.AddListener([self] {
            if (ZBUIButton* button = self.Get()) button->OnClick();
        });
    }
    // A button that is never selected shows no selected layer.
    if (!hasSelectedState && AnimUsable() && anim->layerCount() > 1) anim->SetLayerWeight(1, 0.0f);
    initialized_ = true;
}

void ZBUIButton::EnsureInit() {
    if (initialized_) return;
    // Lazily, on a first poll or selection: a click made before it (a script pressing a
    // button the frame it appears) is kept.
    const bool was = clicked_;
    Init();
    clicked_ = was;
}

bool ZBUIButton::AnimUsable() const {
    engine::Animator* a = anim.Get();
    return a && a->enabled() && a->gameObject()->activeInHierarchy() && a->isInitialized();
}

void ZBUIButton::Raise(const std::vector<std::function<void()>>& listeners) {
    // A listener may add listeners; walk by index so the vector may grow under us.
    for (size_t i = 0; i < listeners.size(); ++i)
        if (listeners[i]) listeners[i]();
}

void ZBUIButton::OnClick() {
    if (!interactable) return;
    clicked_ = true;
    SetSelected(!autoToogleSelectedState || !isSelected);
    Raise(onClick);
}

void ZBUIButton::SetSelected(bool selected) {
    EnsureInit();
    if (!hasSelectedState || isSelected == selected) return;
    isSelected = selected;
    if (AnimUsable()) {
        anim->ResetTrigger(selected ? "Deselected" : "Selected");
        anim->SetTrigger(selected ? "Selected" : "Deselected");
    }
    Raise(selected ? onSelect : onDeselect);
}

void ZBUIButton::SetButtonInteractable(bool value) {
    interactable = value;
    if (engine::ui::Button* b = buttonComponent.Get()) b->interactable = value;
    if (engine::ui::Image* img = image.Get()) {
        const std::string& sprite = value ? spriteEnabled : spriteDisabled;
        if (!sprite.empty()) img->spriteName = sprite;
    } else if (AnimUsable()) {
        const std::string& tag = value ? enabledAnimTag : disableAnimTag;
        if (anim->HasParameter(tag)) anim->SetTrigger(tag);
    }
}

void ZBUIButton::SetBtnText(const std::string& newText) {
    text = newText;
    if (engine::ui::Text* t = label.Get()) t->SetText(newText);
}

bool ZBUIButton::CheckIfClicked() {
    EnsureInit();
    const bool was = clicked_;
    clicked_ = false;
    return was;
}

void ZBUIButton::OnPointerClick(engine::ui::PointerEventData& e) {
    // A standard button beside it already reports the click through its event.
    if (buttonComponent || !interactable) return;
    OnClick();
    e.Use();
}
