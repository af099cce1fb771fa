#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine::ui {

// A text label. (Grows into the full label: font, size, colour, alignment, wrapping.)
class Text : public Behaviour {
    ZB_TYPE(Text, Behaviour)
public:
    std::string text;

    void Fields(FieldVisitor& v) override { ZB_FIELD(v, text); }

    const std::string& GetText() const { return text; }
    virtual void SetText(std::string value) { text = std::move(value); }
};

}  // namespace engine::ui
