/*
 * Writes a localised text to a label and to an optional callback. Enabling subscribes to locale
 * changes and refreshes at once; the setters and the locale listener lead to the same refresh, and
 * disabling or destroying ends the subscription. The listener id doubles as the listening flag,
 * with 0 meaning none.
 */
#include "engine/loc/LocalizeStringEvent.h"

#include "engine/core/GameObject.h"
#include "engine/serialize/Register.h"
#include "engine/ui/Text.h"

namespace engine::loc {

ZB_REGISTER_COMPONENT(LocalizeStringEvent);

void LocalizeStringEvent::Fields(FieldVisitor& v) {
    ZB_FIELD(v, stringReference);
    ZB_FIELD(v, target);
}

void LocalizeStringEvent::SetStringReference(LocalizedString reference) {
    stringReference = std::move(reference);
    if (IsActiveAndEnabled()) RefreshString();
}

void LocalizeStringEvent::SetArguments(std::vector<FormatArg> arguments) {
    arguments_ = std::move(arguments);
    // While inactive the arguments are only stored; OnEnable writes the text with them later.
    if (IsActiveAndEnabled()) RefreshString();
}

ui::Text* LocalizeStringEvent::Label() const {
    if (ui::Text* t = target.Get()) return t;
    return gameObject() ? gameObject()->GetComponent<ui::Text>() : nullptr;
}

void LocalizeStringEvent::RefreshString() {
    if (stringReference.IsEmpty()) return;
    lastText_ = stringReference.GetLocalizedString(arguments_);
    if (ui::Text* label = Label()) label->SetText(lastText_);
    if (onUpdateString) onUpdateString(lastText_);
}

void LocalizeStringEvent::OnEnable() {
    if (!listener_) {
        // The handle, not `this`: a listener outliving the component must find
        // nothing.
        Ref<LocalizeStringEvent> self(this);
        listener_ = Localization::AddLocaleChangedListener([self](const Locale&) {
            if (LocalizeStringEvent* me = self.Get()) me->RefreshString();
        });
    }
    // The locale may have changed while nothing was listening, so the last text can be stale.
    RefreshString();
}

void LocalizeStringEvent::OnDisable() { StopListening(); }

void LocalizeStringEvent::OnDestroy() { StopListening(); }

LocalizeStringEvent::~LocalizeStringEvent() { StopListening(); }

// Runs from disable, destroy and the destructor; zeroing the id makes the repeats do nothing.
void LocalizeStringEvent::StopListening() {
    if (listener_) Localization::RemoveLocaleChangedListener(listener_);
    listener_ = 0;
}

}  // namespace engine::loc
