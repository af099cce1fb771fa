// The skinned caveman drawn through the OpenGL device while it plays its walk clip: the
// limbs move between two frames of the clip, and one frame drawn twice is the same picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/platform/gl/GLRenderDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Gltf.h"
#include "engine/render/Light.h"
#include "engine/render/Texture.h"
#include "engine/serialize/Instantiate.h"
#include "support/EngineFixture.h"
#include "support/GlTestContext.h"

namespace {

using namespace engine;

constexpr int kSize = 256;

class CavemanWalkDraw : public zbtest::EngineFixture {
protected:
    CavemanWalkDraw() : EngineFixture(ZB_DATA_DIR) {}
    void SetUp() override {
        EngineFixture::SetUp();
        std::string why;
        context_ = test::GlTestContext::Create(kSize, kSize, why);
        if (!context_) GTEST_SKIP() << "no OpenGL context: " << why;
        device_ = GLRenderDevice::Create(why);
        ASSERT_TRUE(device_) << why;
        Graphics::SetDevice(device_.get());
    }
    void TearDown() override {
        Graphics::SetDevice(nullptr);
        EngineFixture::TearDown();
    }

    // The frame at the animation's current time.
    void Draw(Camera& camera, Texture2D& into) {
        RenderTexture target(kSize, kSize);
        camera.targetTexture = &target;
        Graphics::RenderCamera(camera);
        camera.targetTexture = nullptr;
        into.width = target.contents().width;
        into.height = target.contents().height;
        into.pixels = target.contents().pixels;
    }

    std::unique_ptr<test::GlTestContext> context_;
    std::unique_ptr<GLRenderDevice> device_;
};

// Pixels that differ in the rows of the lower or upper half of the picture.
int Differing(const Texture2D& a, const Texture2D& b, int fromRow, int toRow) {
    int n = 0;
    for (int y = fromRow; y < toRow; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!(a.GetPixel(x, y) == b.GetPixel(x, y))) ++n;
    return n;
}

TEST_F(CavemanWalkDraw, TheLimbsMoveBetweenTwoFramesOfTheWalk) {
    GameObject* model = Resources::LoadTemplate("Models/Caveman.gltf");
    ASSERT_NE(model, nullptr);
    GameObject* caveman = Instantiate(*model);
    auto* animation = caveman->GetComponent<Animation>();
    ASSERT_NE(animation, nullptr);
    animation->Play("walk");

    GameObject* eye = GameObject::Create("MainCamera");
    // From its side, where the swings show.
    eye->transform()->SetPosition(Vector3(4.0f, 0.0f, 0.0f));
    eye->transform()->SetRotation(Quaternion::Euler(Vector3(0.0f, -90.0f, 0.0f)));
    Camera* camera = eye->AddComponent<Camera>();
    GameObject::Create("Sun")->AddComponent<Light>();

    Texture2D first, again, later;
    Animation::AdvanceAll(0.25f);  // a quarter into the one-second stride
    Draw(*camera, first);
    Draw(*camera, again);
    Animation::AdvanceAll(0.5f);  // half a stride on: the other leg and arm ahead
    Draw(*camera, later);

    EXPECT_EQ(Differing(first, again, 0, kSize), 0) << "one pose drew two pictures";
    // The legs fill the lower half of the body, the arms swing beside the chest.
    EXPECT_GT(Differing(first, later, 0, kSize / 2), 150) << "the legs did not move";
    EXPECT_GT(Differing(first, later, kSize / 2, kSize), 50) << "the arms did not move";

    // Stopped, the pose holds.
    animation->Stop();
    Texture2D stopped, stillStopped;
    Draw(*camera, stopped);
    Animation::AdvanceAll(0.3f);
    Draw(*camera, stillStopped);
    EXPECT_EQ(Differing(stopped, stillStopped, 0, kSize), 0);
}

}  // namespace
