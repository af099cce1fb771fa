#pragma once

#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"

namespace engine {

// Until the OpenGL device draws the scene: fills the game view with the view's background
// colour, so the window, its pacing and its screenshots work end to end.
class ClearOnlyDevice final : public RenderDevice {
public:
    void SetViewport(int x, int y, int width, int height) { viewport_ = {x, y, width, height}; }
    void Render(const RenderView& view, const RenderList& list, RenderTexture* target) override;
    int frames = 0;

private:
    PixelRect viewport_;
};

}  // namespace engine
