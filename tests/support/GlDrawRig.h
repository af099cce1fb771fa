#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/platform/gl/GLRenderDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "support/GlTestContext.h"

namespace engine::test {

// What a test that draws the game needs: a hidden window's OpenGL context of the picture's size,
// and our render device on it as the one the game draws with.
class GlDrawRig {
public:
    // False, with the reason, where no context can be had (callers skip then); a context without
    // a device leaves device() null, with the reason.
    bool Open(int width, int height, std::string& why) {
        width_ = width;
        height_ = height;
        context_ = GlTestContext::Create(width, height, why);
        if (!context_) return false;
        device_ = GLRenderDevice::Create(why);
        if (device_) Graphics::SetDevice(device_.get());
        return true;
    }
    // Ends what a played level left running before the device goes.
    void Close() {
        Application::SetFrameObserver(nullptr);
        Application::End();
        Graphics::SetDevice(nullptr);
    }
    GLRenderDevice* device() const { return device_.get(); }

    // The main camera's picture of this frame; left as it was when there is no main camera.
    void DrawMainCamera(Texture2D& into) const {
        Camera* camera = Camera::main();
        if (!camera) return;
        RenderTexture target(width_, height_);
        camera->targetTexture = &target;
        Graphics::RenderCamera(*camera);
        camera->targetTexture = nullptr;
        into.width = target.contents().width;
        into.height = target.contents().height;
        into.pixels = target.contents().pixels;
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<GlTestContext> context_;
    std::unique_ptr<GLRenderDevice> device_;
};

// A fixture drawing pictures of one size; skipped where no OpenGL context opens. A fixture that
// sets up more checks IsSkipped() and HasFatalFailure() after calling this SetUp.
template <int Width, int Height, class Base = ::testing::Test>
class GlDrawTest : public Base {
protected:
    void SetUp() override {
        std::string why;
        if (!rig_.Open(Width, Height, why)) GTEST_SKIP() << "no OpenGL context: " << why;
        ASSERT_TRUE(rig_.device()) << why;
    }
    void TearDown() override { rig_.Close(); }
    GlDrawRig rig_;
};

}  // namespace engine::test
