#pragma once

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "engine/platform/KeepLoaded.h"

namespace engine::test {

// A hidden window with an OpenGL 3.3 core context made current, for tests and benchmarks that
// draw. The video driver is the environment's SDL_VIDEODRIVER, else "offscreen" (no display
// needed). Create gives null and the reason when no context can be had; callers skip then.
class GlTestContext {
public:
    static std::unique_ptr<GlTestContext> Create(int width, int height, std::string& why) {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);  // 0: a driver the environment names wins
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            why = std::string("SDL video (") + SDL_getenv("SDL_VIDEODRIVER") + "): " + SDL_GetError();
            return nullptr;
        }
        std::unique_ptr<GlTestContext> ctx(new GlTestContext());
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        ctx->window_ = SDL_CreateWindow("zb test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!ctx->window_) {
            why = std::string("SDL window: ") + SDL_GetError();
            return nullptr;
        }
        ctx->context_ = SDL_GL_CreateContext(ctx->window_);
        if (!ctx->context_) {
            why = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
            return nullptr;
        }
        SDL_GL_MakeCurrent(ctx->window_, ctx->context_);
        engine::KeepLoadedLibrariesLoaded();
        SDL_GL_GetDrawableSize(ctx->window_, &ctx->width_, &ctx->height_);
        // A new window's buffer holds whatever memory the driver handed it, at times an earlier
        // test's picture: every test starts from the same cleared one.
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        MadeOne() = true;
        return ctx;
    }

    // Whether this process has had a context: its driver's threads may still be about at exit.
    static bool& MadeOne() {
        static bool made = false;
        return made;
    }

    ~GlTestContext() {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    SDL_Window* window() const { return window_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GlTestContext() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine::test
