#pragma once

#include <string>
#include <utility>

#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

// A text label: lays its text out in its rectangle (LayoutText, the same
// headless and in a window) and draws the glyph quads from the font's atlas.
// The layout is kept until the text, a setting or the rectangle's size changes.
class Text : public Graphic {
    ZB_TYPE(Text, Graphic)
public:
    std::string text;
    std::string font = "Default";  // a FontLibrary name
    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1.0f;
    TextOverflow verticalOverflow = TextOverflow::Overflow;

    void Fields(FieldVisitor& v) override;

    const std::string& GetText() const { return text; }
    virtual void SetText(std::string value) { text = std::move(value); }

    // The layout in the rectangle's current size.
    const TextLayoutResult& Layout();
    // The layout for a given rectangle size (layout groups ask with the width
    // they offer); glyphs false: a measure, which may lack the glyph quads.
    const TextLayoutResult& LayoutFor(const Vector2& size, bool glyphs = true);

    void Populate(UiDrawList& out, const DrawContext& ctx) override;
    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    TextSettings Settings() const;
    // The inputs of the kept layout.
    std::string keptText_;
    std::string keptFont_;
    TextSettings keptSettings_;
    Vector2 keptSize_{-1.0f, -1.0f};
    bool kept_ = false;
    TextLayoutResult layout_;
};

}  // namespace engine::ui
