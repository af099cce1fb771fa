/*
 * Flies an envelope from where it first stood to the chat button, with an Animator setting the
 * pace. Init records the start, finds the button and resets; SendMessage starts the clip; Tick
 * turns timeDistance into a position through the curve; DisableEnvelope returns it for the next
 * send. Init must come first, because Tick measures from the initialPos it stores.
 */
#include "menus/ZBUIFlyEnvelope.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBUIFlyEnvelope);

engine::Transform* ZBUIFlyEnvelope::Moved() const {
    if (engine::ui::RectTransform* rect = rectTransform.Get()) return rect->transform();
    return transform();
}

void ZBUIFlyEnvelope::SetTrigger(const char* name) {
    if (engine::Animator* animator = anim.Get()) animator->SetTrigger(name);
}

void ZBUIFlyEnvelope::PlaceAtPathStart() {
    if (const engine::ui::RectTransform* target = finalPosition.Get())
        Moved()->SetPosition(initialRealPos +
                             (target->transform()->position() - initialRealPos) * animCurve.Evaluate(0.0f));
    timeDistance = 0.0f;
}

void ZBUIFlyEnvelope::Init() {
    engine::Transform* moved = Moved();
    if (!initialized) {
        // Taken once: a later Init may find the envelope away from its start, and recording that
        // place would shift the whole path.
        initialRealPos = moved->position();
        initialized = true;
    }
    SetTrigger("Reset");
    if (!finalPosition)
        if (engine::GameObject* button = engine::SceneManager::ActiveScene().Find(kTargetName))
            finalPosition = button->GetComponent<engine::ui::RectTransform>();
    PlaceAtPathStart();
    initialPos = moved->position();
    if (engine::ui::RectTransform* parent = inParent.Get()) moved->SetParent(parent->transform(), true);
}

void ZBUIFlyEnvelope::SendMessage() {
    if (engine::ui::RectTransform* parent = outParent.Get()) Moved()->SetParent(parent->transform(), true);
    SetTrigger("Send");
}

void ZBUIFlyEnvelope::DisableEnvelope() {
    SetTrigger("Reset");
    PlaceAtPathStart();
    if (engine::ui::RectTransform* parent = inParent.Get()) Moved()->SetParent(parent->transform(), true);
}

void ZBUIFlyEnvelope::Tick() {
    const engine::ui::RectTransform* target = finalPosition.Get();
    if (!target) return;
    // The target is read each tick, so a button that moves is followed. From x 100 to x 300, a
    // curve value of 0.25 places the envelope at x 150.
    Moved()->SetPosition(initialPos +
                         (target->transform()->position() - initialPos) * animCurve.Evaluate(timeDistance));
}
