// The water's mirror drawn through the OpenGL device (skipped, saying why, only when no OpenGL
// context can be made): a wall standing on the water shows faintly in it, below its foot where
// its mirror image lies, and the rest of the water keeps its own colour.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "presentation/effects/PlanarReflection.h"
#include "support/GlDrawRig.h"
#include "support/PictureMatch.h"

namespace reflection_draw_test {

using engine::GameObject;
using engine::Vector3;

// Serves as the picture's width and height and as the screen resolution in SetUp; At uses screen
// points as pixel positions without scaling, so the two have to agree.
constexpr int kSize = 128;

// Two triangles, clockwise seen from where normal points.
std::unique_ptr<engine::Mesh> Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    auto mesh = std::make_unique<engine::Mesh>();
    mesh->vertices = {a, b, c, d};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateBounds();
    return mesh;
}

// The fixture owns the meshes and materials and hands the scene raw pointers to them, so they have
// to outlive whatever draws them.
class ReflectionDraw : public engine::test::GlDrawTest<kSize, kSize> {
protected:
    void SetUp() override {
        GlDrawTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function; without this
        // check the set-up would carry on regardless.
        if (IsSkipped() || HasFatalFailure()) return;
        std::string why;
        engine::ApplicationSettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        ASSERT_TRUE(engine::Application::Begin(settings, why)) << why;
        engine::Screen::SetResolution(kSize, kSize);

        sea_ = Quad({-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10});
        // The wall faces the camera on its negative z side and is 3 high from y = 0, so its mirror
        // image reaches down to y = -3.
        wall_ = Quad({-1.5f, 0, 2}, {-1.5f, 3, 2}, {1.5f, 3, 2}, {1.5f, 0, 2});
        waterLook_.SetColor(kWater);
        wallLook_.SetColor(engine::Color(1.0f, 0.85f, 0.2f, 1.0f));
        GameObject* water = GameObject::Create("Water");
        water->AddComponent<engine::MeshFilter>()->SetSharedMesh(sea_.get());
        auto* floor = water->AddComponent<engine::MeshRenderer>();
        floor->SetSharedMaterial(&waterLook_);
        GameObject* wall = GameObject::Create("Wall");
        wall->AddComponent<engine::MeshFilter>()->SetSharedMesh(wall_.get());
        wall->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&wallLook_);

        GameObject* eye = GameObject::Create("MainCamera");
        eye->transform()->SetPosition({0.0f, 5.0f, -8.0f});
        eye->transform()->LookAt({0.0f, 0.5f, 2.0f}, Vector3(0, 1, 0));
        main_ = eye->AddComponent<engine::Camera>();
        main_->fieldOfView = 50.0f;
        auto* mirror = GameObject::Create("Mirror")->AddComponent<engine::Camera>();
        mirror->SetEnabled(false);
        mirror->backgroundColor = engine::Color(0, 0, 0, 0);

        reflection_ = water->AddComponent<PlanarReflection>();
        reflection_->mainCamera = main_;
        reflection_->mainCameraTrasform = eye->transform();
        reflection_->reflectionCamera = mirror;
        reflection_->reflectionPlane = water->transform();
        reflection_->rendererFloor = floor;
        reflection_->screenWidth = reflection_->screenHeight = 2;
    }

    void Draw(engine::Texture2D& image) { rig_.DrawMainCamera(image); }
    // The point is cut to whole pixels with no range check here, so world has to lie in the main
    // camera's view.
    engine::Color32 At(const engine::Texture2D& image, Vector3 world) const {
        const Vector3 p = main_->WorldToScreenPoint(world);
        return image.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    const engine::Color kWater{0.2f, 0.45f, 0.75f, 1.0f};
    std::unique_ptr<engine::Mesh> sea_, wall_;
    engine::Material waterLook_{engine::ShaderKind::Unlit};
    engine::Material wallLook_{engine::ShaderKind::Unlit};
    engine::Camera* main_ = nullptr;
    PlanarReflection* reflection_ = nullptr;
};

TEST_F(ReflectionDraw, AWallOnTheWaterShowsFaintlyBelowItsFootAndNowhereElse) {
    reflection_->RenderReflection();
    engine::Texture2D image;
    Draw(image);
    // Half way down the wall's mirror image, and as far down beside it.
    const engine::Color32 under = At(image, {0.0f, -1.5f, 2.0f});
    // The line from the eye (0, 5, -8) to (0, -1.5, 2) meets the water 5 / 6.5 of the way along,
    // near z = -0.3, so under reads the sea in front of the wall and not the wall itself. At x =
    // 4.5 the point is well clear of the image, which ends at x = 1.5.
    const engine::Color32 beside = At(image, {4.5f, -1.5f, 2.0f});
    // The water's colour in bytes: 0.2 x 255 = 51 for red and 0.75 x 255 = 191 for blue.
    EXPECT_NEAR(beside.r, 51, 2) << "the water's own colour";
    EXPECT_NEAR(beside.b, 191, 2);
    EXPECT_GT(under.r, beside.r + 30) << "the yellow wall's image warms the water";
    EXPECT_LT(under.b, beside.b - 30);
    EXPECT_GT(under.r + under.g + under.b, beside.r + beside.g + beside.b) << "and brightens it";
    // A perfect mirror would show the wall's own blue, 0.2 x 255 = 51, so a value above 100 means
    // the water's colour still comes through.
    EXPECT_GT(under.b, 100) << "faintly: still water";
    zbtest::ExpectMatchesPicture(image, "SeaReflection");

    // Taken off the floor, the water is plain again.
    reflection_->DetachFromFloor();
    engine::Texture2D again;
    Draw(again);
    // Reads the spot that held the wall's image, since the one beside it was plain all along and
    // would prove nothing.
    const engine::Color32 plain = At(again, {0.0f, -1.5f, 2.0f});
    EXPECT_NEAR(plain.r, beside.r, 2);
    EXPECT_NEAR(plain.b, beside.b, 2);
}

}  // namespace
