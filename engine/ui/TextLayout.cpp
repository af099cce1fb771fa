/*
 * Turns a string into glyph quads in stages, each reading the lists the stage before it filled.
 * The parsed characters become items with a font, glyph, advance and kerning; the items are broken
 * into lines; the lines are stacked into baselines; and a pen walks each line to place the quads.
 * Lines hold index ranges into the items, so the item list must be complete before breaking starts
 * and stay unchanged afterwards. Baselines are first measured downward from the block's top, then
 * turned into heights above the rectangle's bottom.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/ui/FontInternal.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

namespace {

constexpr float kFitSlack = 0.001f;  // a text laid out in its own preferred width never wraps

// One code point ready to place. Its advance and kerning are worked out once and then read by both
// line breaking passes and by the pen.
struct Item {
    char32_t c = 0;
    const Font* font = nullptr;  // null: nothing to draw (line break, control, no font at all)
    int glyph = 0;
    float size = 0.0f;
    int style = 0;
    Color color;
    float advance = 0.0f;
    float kern = 0.0f;  // with the item before it: a layout reads each pair's several times
};

// A half-open range of items. The space or line break that ended a line belongs to neither
// neighbour, so ranges need not touch.
struct Line {
    size_t first = 0, last = 0;  // items
    float width = 0.0f;
    float size = 0.0f;  // the largest text size on it: its height
};

bool IsSpace(char32_t c) { return c == ' ' || c == 0x3000 || c == 0xA0; }

// The lazily found other font: CJK code points missing in "Default" come from "CJK" and back.
struct Fallback {
    const Font* primary = nullptr;
    const Font* other = nullptr;
    bool looked = false;
    // Looks only once per layout, also when nothing is found, so a text full of missing glyphs
    // does not repeat the library lookup for each of them.
    const Font* Get() {
        if (!looked) {
            looked = true;
            Font* cjk = FontLibrary::Find("CJK");
            other = cjk != primary ? cjk : FontLibrary::Find("Default");
            // The library can answer one name with another name's font, so the second font may
            // turn out to be the first; searching it again would find nothing new.
            if (other == primary) other = nullptr;
        }
        return other;
    }
};

// Needs the code point, size and style already set. Control characters and line breaks leave early
// with a null font and zero advance, so they take no width and get no quad.
void Resolve(Item& it, const Font* font, Fallback& fallback) {
    if (!font || it.c == '\n' || it.c < 0x20 || (it.c >= 0x7F && it.c < 0xA0)) return;
    it.font = font;
    it.glyph = FontAccess::GlyphIndex(*font, it.c);
    if (it.glyph == 0) {
        if (const Font* other = fallback.Get()) {
            if (const int g = FontAccess::GlyphIndex(*other, it.c); g != 0) {
                it.font = other;
                it.glyph = g;
            }
        }
    }
    // The item's font is still the first one here, because the fallback replaces it only along
    // with a glyph it has.
    if (it.glyph == 0) it.glyph = FontAccess::GlyphIndex(*font, 0xFFFD);  // else .notdef, glyph 0: a box
    const int raster = FontAccess::RasterSize(it.size);
    it.advance = FontAccess::GlyphAdvance(*it.font, it.glyph, it.size);
    // The extra width of bold is in raster pixels and is scaled to the text size: an extra of 2 at
    // raster size 40 adds 1 pixel to text of size 20. The check on the raster size also guards the
    // division.
    if ((it.style & kGlyphBold) != 0 && raster > 0)
        it.advance += static_cast<float>(FontAccess::BoldExtra(raster)) * (it.size / static_cast<float>(raster));
}

// A pair is kerned only within one font, size and style, so a tag or a fallback glyph between two
// letters gives 0.
float Kern(const Item& left, const Item& right) {
    if (!left.font || left.font != right.font || left.size != right.size || left.style != right.style) return 0.0f;
    return FontAccess::GlyphKerning(*left.font, left.glyph, right.glyph, right.size);
}

// Lines of one paragraph (items [first, last), no line break inside), greedy: a word that does not
// fit goes to the next line; a word wider than the line breaks where it overflows.
void BreakParagraph(const std::vector<Item>& items, size_t first, size_t last, float width, float baseSize,
                    std::vector<Line>& out) {
    size_t pos = first;
    // Runs at least once, so an empty paragraph still gives a line, and a blank line takes height
    // at the base size.
    do {
        Line line;
        line.first = pos;
        line.size = baseSize;
        float x = 0.0f;
        size_t lastSpace = SIZE_MAX, i = pos, next = last;
        line.last = last;
        for (; i < last; ++i) {
            const Item& it = items[i];
            const float step = (i > pos ? it.kern : 0.0f) + it.advance;
            // The first item of a line is accepted whatever its width, so each round moves forward
            // even when the rectangle is narrower than a glyph. Spaces never cause a break and may
            // hang over the edge. With advances of 10, no kerning and width 35, "ab cd" reaches 40
            // at "c", so the line is "ab" and the next one starts at "c".
            if (i > pos && !IsSpace(it.c) && x + step > width + kFitSlack) {
                if (lastSpace != SIZE_MAX) {
                    line.last = lastSpace;
                    next = lastSpace + 1;
                } else {
                    line.last = i;
                    next = i;
                }
                break;
            }
            if (IsSpace(it.c)) lastSpace = i;
            x += step;
        }
        // The measured width, without the spaces a wrap left at the end.
        size_t end = line.last;
        // Only a line that was broken is trimmed; the last line of a paragraph counts its trailing
        // spaces. The trim affects the measured width, not the line's item range.
        if (next != last || i < last)
            while (end > line.first && IsSpace(items[end - 1].c)) --end;
        x = 0.0f;
        for (size_t k = line.first; k < end; ++k) {
            x += (k > line.first ? items[k].kern : 0.0f) + items[k].advance;
            // The first item replaces the base size instead of competing with it, so a line
            // holding only small text is also lower.
            line.size = k == line.first ? items[k].size : std::max(line.size, items[k].size);
        }
        line.width = x;
        out.push_back(line);
        pos = next;
    } while (pos < last);
}

void BreakLines(const std::vector<Item>& items, float width, float baseSize, std::vector<Line>& out) {
    if (items.empty()) return;
    size_t start = 0;
    // Goes one step past the last item to close the final paragraph. "a\n" therefore gives two
    // lines, the second empty, while an empty text has returned above with none.
    for (size_t i = 0; i <= items.size(); ++i) {
        if (i < items.size() && items[i].c != '\n') continue;
        BreakParagraph(items, start, i, width, baseSize, out);
        start = i + 1;
    }
}

}  // namespace

TextLayoutResult LayoutText(std::string_view text, const TextSettings& settings, const Vector2& rectSize,
                            bool glyphs) {
    TextLayoutResult result;
    result.hasGlyphs = glyphs;
    const Font* font = settings.font ? settings.font : FontLibrary::Find("Default");
    const float baseSize = settings.fontSize > 0.0f ? settings.fontSize : 0.0f;

    // The working lists keep their room from one layout to the next.
    thread_local std::vector<StyledChar> chars;
    thread_local std::vector<Item> items;
    thread_local std::vector<Line> lines;
    thread_local std::vector<float> fromTop;
    ParseRichText(text, settings.richText, settings.color, baseSize, chars, result.plainText);
    items.assign(chars.size(), Item{});
    Fallback fallback{font};
    for (size_t i = 0; i < chars.size(); ++i) {
        Item& it = items[i];
        it.c = chars[i].c == '\t' ? U' ' : chars[i].c;
        it.size = chars[i].size;
        it.style = chars[i].style;
        it.color = chars[i].color;
        // Order matters: resolving reads the size and style set above, and kerning reads the
        // glyphs of both this item and the one before.
        Resolve(it, font, fallback);
        if (i > 0) it.kern = Kern(items[i - 1], it);
    }

    constexpr float kUnbounded = std::numeric_limits<float>::infinity();
    lines.clear();
    // With infinite width only line breaks end a line, so the widest line of this pass is the
    // preferred width whatever the rectangle is.
    BreakLines(items, kUnbounded, baseSize, lines);
    for (const Line& l : lines) result.preferredSize.x = std::max(result.preferredSize.x, l.width);
    // No width to fit (a fitter measuring first) lays out as unwrapped.
    if (settings.wrap && rectSize.x > 0.0f) {
        lines.clear();
        BreakLines(items, rectSize.x, baseSize, lines);
    }

    // Baselines measured down from the top of the text block.
    fromTop.assign(lines.size(), 0.0f);
    auto ascent = [&](float size) { return font ? font->Ascent(size) : 0.0f; };
    auto descent = [&](float size) { return font ? font->Descent(size) : 0.0f; };
    // Line spacing scales the steps between baselines but not the first ascent. With ascent 30,
    // line height 40 and spacing 1.5 the baselines lie at 30, 90 and 150.
    for (size_t i = 0; i < lines.size(); ++i)
        fromTop[i] = i == 0 ? ascent(lines[0].size)
                            : fromTop[i - 1] + (font ? font->LineHeight(lines[i].size) : 0.0f) * settings.lineSpacing;
    auto blockHeight = [&](size_t count) {
        // Descent is negative, so subtracting it adds the part below the last baseline.
        return count == 0 ? 0.0f : fromTop[count - 1] - descent(lines[count - 1].size);
    };
    result.preferredSize.y = blockHeight(lines.size());
    size_t shown = lines.size();
    // Drops whole lines from the bottom until the block fits, possibly all of them. The preferred
    // height was taken before this and still covers the full text.
    if (settings.verticalOverflow == TextOverflow::Truncate)
        while (shown > 0 && blockHeight(shown) > rectSize.y + kFitSlack) --shown;
    const float height = blockHeight(shown);

    // Relies on TextAnchor being declared row by row, three columns each: LowerCenter is 7, so
    // column 1 and row 2.
    const int anchor = static_cast<int>(settings.alignment);
    const int column = anchor % 3,
              row = anchor / 3;  // row 0 upper, 1 middle, 2 lower
    // The height of the block's top above the rectangle's bottom. For a rectangle 100 high and a
    // block of 40 this is 100, 70 or 40.
    const float top = row == 0 ? rectSize.y : row == 1 ? (rectSize.y + height) * 0.5f : height;

    result.lines.reserve(shown);
    result.glyphs.reserve(shown > 0 ? lines[shown - 1].last : 0);
    for (size_t li = 0; li < shown; ++li) {
        const Line& l = lines[li];
        TextLine out;
        out.firstGlyph = static_cast<uint32_t>(result.glyphs.size());
        out.width = l.width;
        out.baseline = top - fromTop[li];
        out.left = column == 0 ? 0.0f : column == 1 ? (rectSize.x - l.width) * 0.5f : rectSize.x - l.width;
        float pen = out.left;
        for (size_t k = l.first; k < l.last; ++k) {
            const Item& it = items[k];
            if (k > l.first) pen += it.kern;
            const int raster = FontAccess::RasterSize(it.size);
            // A measure skips the raster call, but the pen below still moves by the same advances.
            if (glyphs && it.font && raster > 0 && !IsSpace(it.c)) {
                const RasterGlyph& g = FontAccess::Raster(*it.font, it.glyph, raster, it.style);
                if (g.page) {
                    const float s = it.size / static_cast<float>(raster);
                    GlyphQuad q;
                    // Glyph offsets run downward from the baseline while the rectangle's y runs
                    // up, so the bottom edge lies y0 plus height below the baseline. At scale 1
                    // with baseline 50, y0 -20 and height 25, the quad spans 45 to 70.
                    q.rect =
                        Rect(pen + static_cast<float>(g.x0) * s, out.baseline - static_cast<float>(g.y0 + g.height) * s,
                             static_cast<float>(g.width) * s, static_cast<float>(g.height) * s);
                    q.uv = g.uv;
                    q.color = it.color;
                    q.atlas = g.page;
                    result.glyphs.push_back(q);
                }
            }
            pen += it.advance;
        }
        out.glyphCount = static_cast<uint32_t>(result.glyphs.size()) - out.firstGlyph;
        result.lines.push_back(out);
    }
    if (!result.glyphs.empty()) result.atlas = result.glyphs.front().atlas;
    return result;
}

}  // namespace engine::ui
