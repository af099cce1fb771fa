/*
 * Clears the viewport rectangle to the view's background colour and counts frames, drawing no
 * scene.
 */
#include "engine/platform/ClearOnlyDevice.h"

#include <epoxy/gl.h>

namespace engine {

void ClearOnlyDevice::Render(const RenderView& view, const RenderList& /*list*/, RenderTexture* target) {
    if (target) return;
    glViewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
    glScissor(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
    // glClear ignores the viewport; only the scissor keeps it inside the rectangle.
    glEnable(GL_SCISSOR_TEST);
    glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    ++frames;
}

}  // namespace engine
