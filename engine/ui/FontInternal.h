#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

enum GlyphStyle : int { kGlyphBold = 1, kGlyphItalic = 2 };

// A glyph's bitmap at the size its atlas was drawn at, placed like stb_truetype's box: x right and
// y down from the pen on the baseline.
struct RasterGlyph {
    int x0 = 0;
    int y0 = 0;
    int width = 0;
    int height = 0;
    int extraAdvance = 0;  // synthetic bold widens the glyph by this many raster pixels
    const Texture2D* page = nullptr;
    Rect uv;
};

// What layout reads of a font beyond its public face: glyph indices (0: missing) and bitmaps.
struct FontAccess {
    static int GlyphIndex(const Font& font, char32_t c);
    static float GlyphAdvance(const Font& font, int glyph, float size);
    static float GlyphKerning(const Font& font, int left, int right, float size);
    // The size glyph bitmaps are drawn at for a text size; quads scale from it.
    static int RasterSize(float size);
    // Raster pixels synthetic bold adds to a glyph's width and advance.
    static int BoldExtra(int rasterSize);
    static const RasterGlyph& Raster(const Font& font, int glyph, int rasterSize, int style);
    static void SetName(Font& font, std::string name);
};

}  // namespace engine::ui
