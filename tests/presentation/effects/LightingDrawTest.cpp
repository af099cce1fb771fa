// The lighting components drawn through the OpenGL device (skipped, saying why, only when no
// OpenGL context can be made): the values they write shade a floor in the layout they write
// them, and leave with the component.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "presentation/effects/ZBGlobalLighting.h"
#include "support/GlDrawRig.h"

namespace lighting_draw_test {

using engine::GameObject;

constexpr int kSize = 64;

class LightingDraw : public engine::test::GlDrawTest<kSize, kSize> {
protected:
    void SetUp() override {
        engine::ShaderGlobals::Clear();
        GlDrawTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::string why;
        engine::ApplicationSettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        ASSERT_TRUE(engine::Application::Begin(settings, why)) << why;
        // A grey tile's top seen from above; no scene light, so the component's light is the only one.
        floor_.properties.SetColor("_BaseColor", engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
        GameObject* tile = GameObject::Create("Tile");
        tile->AddComponent<engine::MeshFilter>()->mesh = "Models/Tiles.gltf#FaceUp";
        tile->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&floor_);
        GameObject* eye = GameObject::Create("MainCamera");
        eye->transform()->SetPosition({0.0f, 3.0f, 0.0f});
        eye->transform()->SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        eye->AddComponent<engine::Camera>()->fieldOfView = 40.0f;
    }
    void TearDown() override {
        GlDrawTest::TearDown();
        engine::ShaderGlobals::Clear();
    }

    // The brightness in the middle of the picture after a frame has run the components.
    int Centre() {
        engine::Application::RunFrame(0.02f);
        engine::Texture2D image;
        rig_.DrawMainCamera(image);
        const engine::Color32 c = image.GetPixel(kSize / 2, kSize / 2);
        return c.r + c.g + c.b;
    }

    engine::Material floor_{engine::ShaderKind::Toon};
};

// The light shines 30 degrees down, meeting the floor at n.l 0.5: the diffuse edges of the toon
// mapping (its third and fourth values) put the floor in light or in shadow.
TEST_F(LightingDraw, TheToonMappingsDiffuseEdgesSplitLightFromShadow) {
    const int unlit = Centre();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(engine::Quaternion::Euler(30.0f, 0.0f, 0.0f));
    auto* light = sun->AddComponent<ZBLightDirection>();
    // No ambient of its own (its rim colours are the hemisphere's), so the light alone shows.
    light->colorSkyRim = light->colorEquatorialRim = light->colorGroundRim = engine::Color::black;
    // The floor's grey takes the white light by the diffuse step: all of it (about 330 in the
    // three channels), part, or only the share that reaches a shadow (about 50).
    struct Case {
        const char* name;
        engine::Vector2 diffuse;
        int low, high;
    };
    for (const Case& c : {Case{"edges below 0.5: lit", engine::Vector2(0.0f, 0.08f), 300, 400},
                          Case{"edges above 0.5: shadow", engine::Vector2(0.6f, 0.7f), 20, 80},
                          Case{"the default soft ramp: most of the way", engine::Vector2(-0.14f, 0.82f), 200, 300}}) {
        SCOPED_TRACE(c.name);
        light->toonMappingDiffuse = c.diffuse;
        const int got = Centre();
        EXPECT_GE(got, c.low);
        EXPECT_LE(got, c.high);
    }
    // Gone with its component, the light leaves the floor as it was.
    sun->SetActive(false);
    EXPECT_EQ(Centre(), unlit);
}

// The light setup's environment colours light the floor only while switched on.
TEST_F(LightingDraw, TheEnvironmentLightShowsOnlyWhileSwitchedOn) {
    auto* setup = GameObject::Create("Setup")->AddComponent<ZBLightSetup>();
    setup->colorSky = engine::Color(0.0f, 0.0f, 1.0f, 1.0f);
    setup->useLightEnviroment = ZBLightSetupState::OFF;
    const int off = Centre();
    setup->useLightEnviroment = ZBLightSetupState::ON;
    engine::Application::RunFrame(0.02f);
    engine::Texture2D image;
    rig_.DrawMainCamera(image);
    const engine::Color32 on = image.GetPixel(kSize / 2, kSize / 2);
    EXPECT_EQ(on.r, 0);
    EXPECT_GT(on.b, 100) << "the floor faces the blue sky";
    EXPECT_GT(off, 0);
}

}  // namespace
