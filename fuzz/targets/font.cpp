// A TrueType font file, then a line laid out with it at two sizes (glyphs rasterised).
#include "engine/ui/FontInternal.h"
#include "engine/ui/TextLayout.h"
#include "fuzz/FuzzSupport.h"

// A null font is the ordinary outcome for malformed bytes, so the run then ends without counting
// as a failure.
ZB_FUZZ_TARGET(font) {
    static const std::string path = zbfuzz::Scratch() + "/Fuzz.ttf";
    zbfuzz::WriteBytes(path, data, size);
    std::string error;
    std::unique_ptr<engine::ui::Font> font = engine::ui::Font::Load(path, error);
    if (!font) return 0;
    for (float px : {12.0f, 40.0f}) {
        (void)font->Ascent(px);
        (void)font->LineHeight(px);
        for (char32_t c : U"AVa\u00e9\u4e2d") {
            // The range-for walks the literal's whole array, whose last element is the terminating
            // zero, so this stops before that zero is looked up as a glyph.
            if (!c) break;
            (void)font->Advance(c, px);
            const int glyph = engine::ui::FontAccess::GlyphIndex(*font, c);
            (void)engine::ui::FontAccess::GlyphKerning(*font, glyph, engine::ui::FontAccess::GlyphIndex(*font, U'V'), px);
            (void)engine::ui::FontAccess::Raster(*font, glyph, engine::ui::FontAccess::RasterSize(px), 0);
        }
    }
    return 0;
}
