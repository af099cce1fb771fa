#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

// Glyph bitmaps of one font at one pixel size, shelf-packed into RGBA8 pages (white, coverage in
// alpha). A full page is never resized: a new page is opened, so every uv handed out stays valid
// for as long as the atlas lives.
class GlyphAtlas {
public:
    explicit GlyphAtlas(std::string name, int pageSize);
    ~GlyphAtlas();

    struct Placement {
        const Texture2D* page = nullptr;
        Rect uv;
    };
    // coverage: width x height bytes, rows top-down as stb_truetype writes them.
    Placement Add(int width, int height, const uint8_t* coverage);
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const Texture2D* page(int i) const;

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };
    struct Page {
        std::unique_ptr<Texture2D> texture;
        std::vector<Shelf> shelves;
        int top = 0;  // first free row above the shelves
    };
    bool Place(Page& page, int w, int h, int& x, int& y);
    Page& OpenPage(int minSize);

    std::string name_;
    int pageSize_;
    std::vector<Page> pages_;
};

}  // namespace engine::ui
