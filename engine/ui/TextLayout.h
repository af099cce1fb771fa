#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

// A TrueType font (stb_truetype) with glyph atlases per pixel size. The atlas is an RGBA8
// Texture2D, white with coverage in alpha, grown and re-versioned as glyphs are first asked
// for; layout never depends on whether anything draws it, so headless and window agree.
class Font {
public:
    // Null and the reason when the file cannot be read or is not a font.
    static std::unique_ptr<Font> Load(const std::string& path, std::string& error);
    ~Font();

    const std::string& name() const;
    // Vertical metrics at a pixel size.
    float Ascent(float size) const;
    float Descent(float size) const;  // negative, below the baseline
    float LineHeight(float size) const;
    bool HasGlyph(char32_t c) const;
    // Horizontal advance of a code point and the kerning between two, in pixels at a size.
    float Advance(char32_t c, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;

private:
    Font();
    friend struct FontAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Fonts by name: "Default" (DejaVu Sans: Latin, Cyrillic) and "CJK" (the Japanese and
// Korean swap), looked up in the system font folders or a path set for tests. A name that
// cannot be had logs once and falls back to "Default".
class FontLibrary {
public:
    // Null only when not even "Default" can be had (layout then measures nothing).
    static Font* Find(std::string_view name);
    // The file a name loads from, in place of the system folders (tests; another face).
    static void SetFile(std::string_view name, std::string path);
    // Frees every font and its atlases and forgets SetFile; layouts made before hold stale atlases.
    static void Clear();
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class TextOverflow { Overflow, Truncate };

struct TextSettings {
    Font* font = nullptr;    // null: "Default"
    float fontSize = 36.0f;  // pixels
    Color color = Color::white;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // break lines at spaces (then anywhere) to fit the width
    bool richText = true;  // <color=name|#rrggbb[aa]>...</color>, <b>, <i>, <size=n> tags
    float lineSpacing = 1.0f;
    TextOverflow verticalOverflow = TextOverflow::Overflow;
};

struct GlyphQuad {
    Rect rect;  // pixels relative to the layout rect's bottom-left
    Rect uv;    // in the font's atlas
    Color color;
    // The atlas page this glyph is in: sizes, fallback fonts and full pages give one text
    // several, so draw each glyph from its own.
    const Texture2D* atlas = nullptr;
};

struct TextLine {
    uint32_t firstGlyph = 0;
    uint32_t glyphCount = 0;
    float width = 0.0f;
    float baseline = 0.0f;  // pixels from the rect's bottom
    float left = 0.0f;      // where its pen starts, pixels from the rect's left (alignment)
};

struct TextLayoutResult {
    std::vector<GlyphQuad> glyphs;
    std::vector<TextLine> lines;
    std::string plainText;             // the text without its tags
    Vector2 preferredSize;             // what the text needs unwrapped (width) and as laid out (height)
    const Texture2D* atlas = nullptr;  // the first glyph's; see GlyphQuad::atlas
    bool hasGlyphs = true;             // false: a measure, lines and sizes without glyph quads
};

// Lays out text in a rect of the given size: line breaks, alignment, tags. Same inputs give
// the same result bit for bit. glyphs false measures only: the lines and sizes are the same,
// but no glyph is drawn into an atlas (a headless run measures its texts and never draws them).
TextLayoutResult LayoutText(std::string_view text, const TextSettings& settings, const Vector2& rectSize,
                            bool glyphs = true);

}  // namespace engine::ui
