/*
 * Lays out a text component and feeds its glyphs to the draw list. Drawing and measuring go
 * through LayoutFor, which keeps a single result with the inputs that made it and lays out again
 * when one of them differs. Asking for a different size therefore replaces the kept result, and a
 * returned reference shows the new contents after that.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

ZB_REGISTER_COMPONENT(Text);

TextSettings Text::Settings() const {
    TextSettings s;
    s.font = FontLibrary::Find(font);
    s.fontSize = fontSize;
    s.color = color;
    s.alignment = alignment;
    s.wrap = wrap;
    s.richText = richText;
    s.lineSpacing = lineSpacing;
    s.verticalOverflow = verticalOverflow;
    return s;
}

const TextLayoutResult& Text::Layout() {
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect();
    return LayoutFor({r.width, r.height});
}

const TextLayoutResult& Text::LayoutFor(const Vector2& size, bool glyphs) {
    // A result with glyphs also answers a measuring request, but one made without them cannot
    // serve drawing. Any new setting that affects layout has to be compared here too, or its
    // change would go unnoticed.
    const bool same = kept_ && (layout_.hasGlyphs || !glyphs) && keptSize_ == size && keptText_ == text && keptFont_ == font &&
                      keptSettings_.fontSize == fontSize && keptSettings_.color == color &&
                      keptSettings_.alignment == alignment && keptSettings_.wrap == wrap &&
                      keptSettings_.richText == richText && keptSettings_.lineSpacing == lineSpacing &&
                      keptSettings_.verticalOverflow == verticalOverflow;
    if (same) return layout_;
    keptSettings_ = Settings();
    keptText_ = text;
    keptFont_ = font;
    keptSize_ = size;
    kept_ = true;
    layout_ = LayoutText(text, keptSettings_, size, glyphs);
    return layout_;
}

// The const_cast is there because measuring may refill the kept layout.
float Text::preferredWidth() const {
    // Unwrapped, so the width does not matter.
    return const_cast<Text*>(this)->LayoutFor({1e6f, 1e6f}, false).preferredSize.x;
}

float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    // Wrapping depends on the width, so the height is measured at the current one; without a
    // RectTransform the width is 0.
    const float w = rt ? rt->rect().width : 0.0f;
    return const_cast<Text*>(this)->LayoutFor({w, 1e6f}, false).preferredSize.y;
}

void Text::Populate(UiDrawList& out, const DrawContext& ctx) {
    if (text.empty()) return;
    const TextLayoutResult& l = LayoutFor({ctx.rect.width, ctx.rect.height});
    const Rect& r = ctx.rect;
    for (const GlyphQuad& g : l.glyphs) {
        // Glyph rectangles are relative to the element's corner, and r.x and r.y move them into
        // its pivot-based space.
        const Rect q(r.x + g.rect.x, r.y + g.rect.y, g.rect.width, g.rect.height);
        const Vector2 local[4] = {
            {q.xMin(), q.yMin()}, {q.xMin(), q.yMax()}, {q.xMax(), q.yMax()}, {q.xMax(), q.yMin()}};
        Vector2 screen[4];
        bool ok = true;
        for (int i = 0; i < 4 && ok; ++i) ok = ctx.Map(local[i], screen[i]);
        // One corner that cannot be mapped drops the whole glyph, as screen would be only partly
        // filled.
        if (!ok) continue;
        const Rect& u = g.uv;
        const Vector2 uv[4] = {{u.xMin(), u.yMin()}, {u.xMin(), u.yMax()}, {u.xMax(), u.yMax()}, {u.xMax(), u.yMin()}};
        Color c = g.color;
        // Fades a copy, leaving the kept layout's colour intact for the next draw.
        c.a *= ctx.alpha;
        out.AddQuad(screen, uv, c, g.atlas, ctx.clip);  // sizes and fallback fonts use other pages
    }
}

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    ZB_FIELD(v, text);
    ZB_FIELD(v, font);
    ZB_FIELD(v, fontSize);
    ZB_FIELD(v, alignment);
    ZB_FIELD(v, wrap);
    ZB_FIELD(v, richText);
    ZB_FIELD(v, lineSpacing);
    ZB_FIELD(v, verticalOverflow);
}

}  // namespace engine::ui
