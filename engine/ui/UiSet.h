#pragma once

// Setters for a screen's optional parts: a part left unset in the data is skipped.
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace engine::ui {

inline void SetText(const Ref<Text>& text, std::string value) {
    if (Text* t = text.Get()) t->SetText(std::move(value));
}

inline void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

// A component's object.
template <class T>
void SetShown(const Ref<T>& component, bool shown) {
    if (T* c = component.Get()) c->gameObject()->SetActive(shown);
}

}  // namespace engine::ui
