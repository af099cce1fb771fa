#include "engine/ui/UiDrawList.h"

namespace engine::ui {

void UiDrawList::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
}

void UiDrawList::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uv)[4], const Color& color,
                         const Texture2D* texture, const Rect* clip) {
    const bool clipped = clip != nullptr;
    const bool joins = !commands.empty() && commands.back().texture == texture && commands.back().clipped == clipped &&
                       (!clipped || (commands.back().clip.x == clip->x && commands.back().clip.y == clip->y &&
                                     commands.back().clip.width == clip->width &&
                                     commands.back().clip.height == clip->height));
    if (!joins) {
        UiDrawCommand c;
        c.texture = texture;
        c.clipped = clipped;
        if (clipped) c.clip = *clip;
        c.firstIndex = static_cast<uint32_t>(indices.size());
        commands.push_back(c);
    }
    const auto base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uv[i], color});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    commands.back().indexCount += 6;
}

void UiDrawList::AddRect(const Rect& r, const Color& color, const Texture2D* texture, const Rect& uvRect,
                         const Rect* clip) {
    const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    const Vector2 uv[4] = {{uvRect.x, uvRect.y},
                           {uvRect.x, uvRect.y + uvRect.height},
                           {uvRect.x + uvRect.width, uvRect.y + uvRect.height},
                           {uvRect.x + uvRect.width, uvRect.y}};
    AddQuad(corners, uv, color, texture, clip);
}

// Until canvases exist nothing is on screen.
void BuildScreenDrawList(UiDrawList& out) { out.Clear(); }

}  // namespace engine::ui
