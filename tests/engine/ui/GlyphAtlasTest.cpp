#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/GlyphAtlas.h"

namespace zbtest {
namespace {

struct TexelRect {
    int x0, y0, x1, y1;  // x1, y1 past the end
};

// A text drawn at half its raster size samples the page's levels 1 and 2: in the blocks of those
// levels that hold a glyph, and in the ring of blocks around them that filtering reads, nothing
// of another glyph may show, or the glyph's look would hang on what was packed beside it.
TEST(GlyphAtlas, AGlyphsSmallerLevelsHoldNothingOfItsNeighbours) {
    engine::ui::GlyphAtlas atlas("test", 256);
    std::vector<TexelRect> placed;
    const engine::Texture2D* page = nullptr;
    for (int i = 0; i < 30; ++i) {
        const int w = 3 + (i * 5) % 9, h = 5 + (i * 3) % 7;
        const std::vector<uint8_t> coverage(static_cast<size_t>(w * h), 255);
        const engine::ui::GlyphAtlas::Placement p = atlas.Add(w, h, coverage.data());
        ASSERT_NE(p.page, nullptr);
        if (p.page != page) placed.clear();  // a new page: only this page's glyphs count
        page = p.page;
        const int x = static_cast<int>(std::lround(p.uv.x * page->width));
        const int y = static_cast<int>(std::lround(p.uv.y * page->height));
        placed.push_back({x, y, x + w, y + h});
    }
    ASSERT_GT(placed.size(), 10u);
    for (const int block : {2, 4}) {
        for (size_t i = 0; i < placed.size(); ++i) {
            const TexelRect& g = placed[i];
            const int bx0 = (g.x0 / block - 1) * block, by0 = (g.y0 / block - 1) * block;
            const int bx1 = ((g.x1 + block - 1) / block + 1) * block, by1 = ((g.y1 + block - 1) / block + 1) * block;
            for (int y = std::max(by0, 0); y < std::min(by1, page->height); ++y)
                for (int x = std::max(bx0, 0); x < std::min(bx1, page->width); ++x) {
                    const bool own = x >= g.x0 && x < g.x1 && y >= g.y0 && y < g.y1;
                    if (!own) {
                        ASSERT_EQ(page->GetPixel(x, y).a, 0)
                            << "glyph " << i << " at (" << g.x0 << ", " << g.y0 << "), texel (" << x << ", " << y
                            << ") in its blocks of " << block;
                    }
                }
        }
    }
}

}  // namespace
}  // namespace zbtest
