#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

// What the canvases draw in a frame, in draw order: indexed triangles in
// game-screen pixels
// ((0, 0) bottom-left, 1080 x 1920 for the portrait screen), each command one
// texture and one clip. The render device maps the screen into its viewport;
// headless nothing draws it, and tests read it to see what a person would.
struct UiVertex {
    Vector2 position;  // screen pixels
    Vector2 uv;        // texture coordinates, v up (row 0 of a Texture2D is the bottom)
    Color color = Color::white;
};

// What a graphic's material does to its pixels: a grey look ("_Grayscale", 0 none to 1 all
// luminance) and a brightness factor ("_Brightness", 1 as drawn), in that order.
struct UiEffect {
    float grayscale = 0.0f;
    float brightness = 1.0f;
    bool operator==(const UiEffect&) const = default;
};

struct UiDrawCommand {
    const Texture2D* texture = nullptr;  // null: plain colour
    bool clipped = false;
    Rect clip;  // screen pixels; only with clipped
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    UiEffect effect;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    // Applied to the quads added from now on (the canvases set it from each graphic's material).
    UiEffect effect;

    void Clear();
    // corners: bottom-left, top-left, top-right, bottom-right; uv likewise. Joins
    // the last command when texture and clip match.
    void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uv)[4], const Color& color, const Texture2D* texture,
                 const Rect* clip = nullptr);
    void AddRect(const Rect& r, const Color& color, const Texture2D* texture = nullptr,
                 const Rect& uvRect = Rect(0.0f, 0.0f, 1.0f, 1.0f), const Rect* clip = nullptr);
};

// Every enabled canvas of the live scenes, sorted as they stack (sorting layer,
// order, tree order), into out (cleared first). Screen pixels are those of
// engine::Screen.
void BuildScreenDrawList(UiDrawList& out);

}  // namespace engine::ui
