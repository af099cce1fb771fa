#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <utility>

#include "engine/render/Texture.h"

namespace engine::ui {

namespace {
// Glyphs start on a grid of 4 texels, with a cell of empty texels after each: the pages'
// smaller levels (a text drawn at half its raster size reads level 1 and 2) then never blend
// a glyph with its neighbours, so how a text looks does not hang on what was packed beside it.
constexpr int kCell = 4;
int CellsOf(int texels) { return (texels + kCell - 1) / kCell * kCell + kCell; }
}

GlyphAtlas::GlyphAtlas(std::string name, int pageSize) : name_(std::move(name)), pageSize_(pageSize) {}

GlyphAtlas::~GlyphAtlas() = default;

const Texture2D* GlyphAtlas::page(int i) const {
    return i >= 0 && i < pageCount() ? pages_[static_cast<size_t>(i)].texture.get() : nullptr;
}

GlyphAtlas::Page& GlyphAtlas::OpenPage(int minSize) {
    int size = pageSize_;
    while (size < minSize) size *= 2;
    Page p;
    p.texture = std::make_unique<Texture2D>(size, size, Color32(255, 255, 255, 0));
    p.texture->name = name_ + " page " + std::to_string(pages_.size());
    pages_.push_back(std::move(p));
    return pages_.back();
}

// Shelves: the lowest shelf tall enough and with room; else a new shelf on top.
bool GlyphAtlas::Place(Page& page, int w, int h, int& x, int& y) {
    const int size = page.texture->width;
    Shelf* best = nullptr;
    for (Shelf& s : page.shelves)
        if (s.height >= h && s.x + w <= size && (!best || s.height < best->height)) best = &s;
    if (!best) {
        if (page.top + h > size || w > size) return false;
        page.shelves.push_back({page.top, h, 0});
        page.top += h;
        best = &page.shelves.back();
    }
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
}

GlyphAtlas::Placement GlyphAtlas::Add(int width, int height, const uint8_t* coverage) {
    Placement out;
    if (width <= 0 || height <= 0) return out;
    const int w = CellsOf(width), h = CellsOf(height);
    int x = 0, y = 0;
    if (pages_.empty() || !Place(pages_.back(), w, h, x, y)) {
        Page& fresh = OpenPage(std::max(w, h));
        Place(fresh, w, h, x, y);
    }
    Texture2D& t = *pages_.back().texture;
    for (int row = 0; row < height; ++row) {
        const int ty = y + height - 1 - row;  // the texture runs bottom-up
        Color32* dst = &t.pixels[static_cast<size_t>(ty) * static_cast<size_t>(t.width) + static_cast<size_t>(x)];
        const uint8_t* src = coverage + static_cast<size_t>(row) * static_cast<size_t>(width);
        for (int col = 0; col < width; ++col) dst[col] = Color32(255, 255, 255, src[col]);
    }
    t.MarkChanged();
    const float fw = static_cast<float>(t.width), fh = static_cast<float>(t.height);
    out.page = &t;
    out.uv = Rect(static_cast<float>(x) / fw, static_cast<float>(y) / fh, static_cast<float>(width) / fw,
                  static_cast<float>(height) / fh);
    return out;
}

}  // namespace engine::ui
