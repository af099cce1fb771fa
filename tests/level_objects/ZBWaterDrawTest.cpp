// The water's surface drawn through the OpenGL device (skipped, saying why, only when no OpenGL
// context can be made): the bundled pool look rides the water's waves on its clock, and a
// water without waves stays flat.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "level_objects/ZBWater.h"
#include "support/GlDrawRig.h"
#include "support/PictureMatch.h"

namespace {

using engine::GameObject;

constexpr int kSize = 128;

class WaterDraw : public engine::test::GlDrawTest<kSize, kSize> {
protected:
    void SetUp() override {
        GlDrawTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::string why;
        engine::ApplicationSettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        ASSERT_TRUE(engine::Application::Begin(settings, why)) << why;
        engine::Screen::SetResolution(kSize, kSize);

        // A pool's water as the bundled levels set it, seen from above and in front.
        GameObject* pool = GameObject::Create("Water");
        pool->transform()->SetPosition({3.0f, 0.0f, 2.0f});
        GameObject* surface = GameObject::Create("Surface", pool->transform());
        surface->transform()->SetLocalScale({12.0f, 1.0f, 12.0f});
        surface->AddComponent<engine::MeshFilter>()->mesh = "Models/Hazards.gltf#WaterSheet";
        auto* look = surface->AddComponent<engine::MeshRenderer>();
        engine::Material* material = engine::Resources::Load<engine::Material>("Materials/Tiles/Water");
        ASSERT_TRUE(material);
        look->SetSharedMaterial(material);
        water_ = pool->AddComponent<ZBWater>();
        water_->waterMeshRenderer = look;
        water_->waveMode = ZBWater::ZBWaveMode::Round;
        water_->waveSpeed = 1.0f;
        water_->waveAmplitude = 0.15f;
        water_->waveFrequency = 1.6f;
        water_->waveDirection = 0.5f;

        GameObject* eye = GameObject::Create("MainCamera");
        eye->transform()->SetPosition({3.0f, 7.0f, -5.0f});
        eye->transform()->LookAt({3.0f, 0.0f, 2.0f}, engine::Vector3(0, 1, 0));
        eye->AddComponent<engine::Camera>()->fieldOfView = 50.0f;
    }

    // The picture at that many seconds of the water's clock.
    void At(float seconds, engine::Texture2D& image) {
        water_->waveTime = seconds;
        water_->DrawWaves();
        rig_.DrawMainCamera(image);
    }
    // Over the middle of the picture, all water: the spread of brightness.
    static int Spread(const engine::Texture2D& image) {
        int lo = 765, hi = 0;
        for (int y = kSize / 4; y < kSize * 3 / 4; ++y)
            for (int x = kSize / 4; x < kSize * 3 / 4; ++x) {
                const engine::Color32 c = image.GetPixel(x, y);
                lo = std::min(lo, c.r + c.g + c.b);
                hi = std::max(hi, c.r + c.g + c.b);
            }
        return hi - lo;
    }

    ZBWater* water_ = nullptr;
};

TEST_F(WaterDraw, TheSurfaceRidesItsWavesOnTheWatersClock) {
    engine::Texture2D first, later, still;
    At(1.0f, first);
    zbtest::ExpectMatchesPicture(first, "WaterWaves");
    EXPECT_GT(Spread(first), 40) << "crests and troughs show";

    // Half a second on, the crests have moved: a good share of the surface looks different.
    At(1.5f, later);
    int moved = 0;
    for (size_t i = 0; i < first.pixels.size(); ++i) {
        const engine::Color32 a = first.pixels[i], b = later.pixels[i];
        if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > zbtest::kChannelThreshold)
            ++moved;
    }
    EXPECT_GT(moved, static_cast<int>(first.pixels.size() / 8));

    // Still water is one flat colour.
    water_->waveAmplitude = 0.0f;
    At(1.0f, still);
    EXPECT_LT(Spread(still), 6);
}

}  // namespace
