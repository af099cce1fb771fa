#include "menus/ZBUIButton.h"

#include "core/ZBAppContext.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/TypeRegistry.h"
#include "presentation/audio/ZBAudioController.h"

ZB_REGISTER_COMPONENT(ZBUIButton);
ZB_REGISTER_METHOD(ZBUIButton, OnClick);

ZBAudioController* ZBUIButton::ClickSound() {
    engine::Ref<ZBAudioController>& cache = ZBAppContext::Current().buttonClickSound;
    if (ZBAudioController* cached = cache.Get()) return cached;
    // Quietly none where the data has no click (the engine's own test data): a button works
    // without a sound.
    if (!engine::Application::IsPlaying()) return nullptr;
    const engine::GameObject* source = engine::Resources::LoadTemplate(kClickSoundResource);
    const ZBAudioController* prototype = source ? source->GetComponent<ZBAudioController>() : nullptr;
    if (!prototype) return nullptr;
    ZBAudioController* instance = engine::Instantiate(*prototype);
    if (!instance) return nullptr;
    engine::SceneManager::DontDestroyOnLoad(instance->gameObject());
    instance->Init();
    cache = instance;
    return instance;
}

void ZBUIButton::Awake() {
    if (!buttonComponent) buttonComponent = GetComponent<engine::ui::Button>();
    if (!rectTransform) rectTransform = GetComponent<engine::ui::RectTransform>();
    if (!localizedString.IsEmpty())
        ApplyLocalizedCaption({});
    else if (!text.empty())
        SetBtnText(text);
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
    if (interactable) {
        clicked_ = true;
        SetSelected(!autoToogleSelectedState || !isSelected);
        Raise(onClick);
    }
    // A click still waiting for its owner sounds again, even on a button turned off since.
    if (clicked_) PlayClickSound();
}

void ZBUIButton::PlayClickSound() {
    if (!engine::Application::Settings().presented) return;  // nothing is heard
    ZBAudioController* sound = soundOnClick ? soundOnClick.Get() : ClickSound();
    // Two quick taps make one click, not a stutter.
    if (sound && !sound->IsPlaying()) sound->PlayRandomSoundOneShoot();
}

void ZBUIButton::SetSelected(bool selected) {
    EnsureInit();
    if (!hasSelectedState || isSelected == selected) return;
    isSelected = selected;
    if (AnimUsable()) {
        anim->ResetTrigger(selected ? "Deselected" : "Selected");
        anim->SetTrigger(selected ? "Selected" : "Deselected");
    }
    (selected ? onSelect : onDeselect).Invoke();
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
    // A caption set by hand stays: the table's would overwrite it on the next change of language.
    if (!localizedString.IsEmpty()) {
        localizedString = {};
        if (engine::loc::LocalizeStringEvent* e = localizeStringEvent.Get()) e->SetStringReference({});
    }
    if (engine::ui::Text* t = label.Get()) t->SetText(newText);
}

void ZBUIButton::SetBtnText(const engine::loc::LocalizedString& caption, std::vector<engine::loc::FormatArg> arguments) {
    if (caption.IsEmpty()) {
        SetBtnText(std::string());
        return;
    }
    localizedString = caption;
    ApplyLocalizedCaption(std::move(arguments));
}

void ZBUIButton::ApplyLocalizedCaption(std::vector<engine::loc::FormatArg> arguments) {
    engine::loc::LocalizeStringEvent* e = localizeStringEvent.Get();
    engine::ui::Text* t = label.Get();
    if (!e && t) {
        e = t->GetComponent<engine::loc::LocalizeStringEvent>();
        if (!e) {
            e = t->gameObject()->AddComponent<engine::loc::LocalizeStringEvent>();
            e->target = t;
        }
        localizeStringEvent = e;
    }
    text = localizedString.GetLocalizedString(std::span<const engine::loc::FormatArg>(arguments));
    if (!e) return;  // no label to keep in step
    e->SetArguments(std::move(arguments));
    if (!(e->stringReference == localizedString)) e->SetStringReference(localizedString);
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

void ZBUIButton::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, buttonId);
    ZB_FIELD(v, hasSelectedState);
    ZB_FIELD(v, autoToogleSelectedState);
    ZB_FIELD(v, label);
    ZB_FIELD(v, text);
    ZB_FIELD(v, localizedString);
    ZB_FIELD(v, localizeStringEvent);
    ZB_FIELD(v, image);
    ZB_FIELD(v, spriteEnabled);
    ZB_FIELD(v, spriteDisabled);
    ZB_FIELD(v, anim);
    ZB_FIELD(v, disableAnimTag);
    ZB_FIELD(v, enabledAnimTag);
    ZB_FIELD(v, isSelected);
    ZB_FIELD(v, interactable);
    ZB_FIELD(v, buttonComponent);
    ZB_FIELD(v, soundOnClick);
    ZB_FIELD(v, onSelect);
    ZB_FIELD(v, onDeselect);
}
