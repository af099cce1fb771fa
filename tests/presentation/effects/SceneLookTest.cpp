/*
 * Runs the scene-look components on live game objects and checks the numbers they leave behind,
 * without drawing a picture. The tests set a component's fields, call its entry points such as
 * Apply, Init or Tick directly with chosen times, and then read the result from the shader
 * globals, a material, a renderer's property block, a transform or a mesh. Props need Init before
 * Tick, as Init picks and places the models that Tick then moves. The shader globals are shared by
 * the whole process, so the fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "presentation/effects/ConstructionProgressShader.h"
#include "presentation/effects/PlanarReflection.h"
#include "presentation/effects/ZBFbxSelector.h"
#include "presentation/effects/ZBGlobalLighting.h"
#include "presentation/effects/ZBIgnoreRotate.h"
#include "presentation/effects/ZBMeshTools.h"
#include "support/EngineFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShaderGlobals;
using engine::Vector3;
using engine::Vector4;

// The checks are EXPECTs, so one call reports all the components that differ, and name tells which
// value was being compared.
void ExpectVector(const Vector4& got, const Vector4& want, const char* name) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << name;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << name;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << name;
    EXPECT_NEAR(got.w, want.w, 1e-5f) << name;
}
// Puts r, g, b, a into x, y, z, w so that ExpectVector can check colours too, alpha included.
Vector4 V(const Color& c) { return Vector4(c.r, c.g, c.b, c.a); }

class SceneLook : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Values written by an earlier test in the same process would otherwise still be there and
        // could let a check pass by accident.
        ShaderGlobals::Clear();
    }
    void TearDown() override {
        ShaderGlobals::Clear();
        EngineFixture::TearDown();
    }
};

TEST_F(SceneLook, LightingComponentsSetTheirGlobalValues) {
    auto* grid = GameObject::Create("Grid")->AddComponent<ZBGridSetup>();
    grid->enableGrid = ZBGridState::ON;
    grid->gridColor = Color(0.1f, 0.2f, 0.3f, 0.4f);
    grid->gridOffset = engine::Vector2(-2, -4);
    grid->gridExtraOffset = engine::Vector2(0.5f, 1);
    grid->Apply();
    EXPECT_EQ(ShaderGlobals::values().GetInt("_EnableGrid"), 1);
    // The last two parts are offset plus extra offset: -2 + 0.5 = -1.5 and -4 + 1 = -3.
    ExpectVector(ShaderGlobals::values().GetVector("_GridAlignment"), Vector4(0.25f, 0.25f, -1.5f, -3), "grid");

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));  // shining straight down
    auto* light = sun->AddComponent<ZBLightDirection>();
    light->lightColor = Color(1, 0.5f, 0.25f, 1);
    light->lightIntensity = 2;
    light->colorAO = Color(0.5f, 0.5f, 0.5f, 1);
    light->aoIntensity = 0.5f;
    light->colorSkyRim = Color(1, 1, 1, 1);
    light->intensityRim = 0.5f;
    light->Apply();
    // A reference to the live store, not a snapshot: the values that ZBLightSetup writes further
    // down are read through it as well.
    const engine::MaterialProperties& g = ShaderGlobals::values();
    // Turned 90 degrees about x, the sun's forward is (0, -1, 0); the shader gets the opposite
    // direction.
    ExpectVector(g.GetVector("_LightDirection2"), Vector4(0, 1, 0, 0), "towards the light");
    ExpectVector(g.GetVector("_LightColorDirectional2"), Vector4(2, 1, 0.5f, 0), "colour x intensity, w 0");
    // The test sets no toon field, so these are the component's defaults.
    ExpectVector(g.GetVector("_ToonMapping"), Vector4(0.4f, 0.57f, -0.14f, 0.82f), "toon");
    // Alpha is scaled along with the colour: 0.5 x 0.5 = 0.25 for the channels and 1 x 0.5 = 0.5
    // for alpha. The directional light above differs, with its w forced to 0.
    ExpectVector(V(g.GetColor("_ColorAO")), Vector4(0.25f, 0.25f, 0.25f, 0.5f), "every channel scaled");
    ExpectVector(V(g.GetColor("_SkyColor")), Vector4(0.5f, 0.5f, 0.5f, 0.5f), "sky rim");

    auto* setup = GameObject::Create("Setup")->AddComponent<ZBLightSetup>();
    setup->aoValue = 0.3f;
    setup->useRim = ZBLightSetupState::ON;
    setup->colorEquatorial = Color(1, 1, 1, 1);
    setup->intensityLight = 0.5f;
    setup->rimPowerValue = 4;
    setup->Apply();
    EXPECT_EQ(g.GetFloat("_AO"), 0.3f);
    EXPECT_EQ(g.GetInt("_RimEffect"), 1);
    // Left unset by the test, so the environment light is off by default.
    EXPECT_EQ(g.GetInt("_EnviromentLight"), 0);
    ExpectVector(V(g.GetColor("_EquatorialColor")), Vector4(0.5f, 0.5f, 0.5f, 0.5f), "equatorial");
    EXPECT_EQ(g.GetFloat("_RimPower"), 4.0f);
}

// A fog prop of two models, with an alpha curve from 1 down to 0.05 over one second.
TEST_F(SceneLook, ABobbingPropFadesToZeroStopsAndRestarts) {
    GameObject* fog = GameObject::Create("Fog");
    fog->transform()->SetPosition(Vector3(3, 0, 3));
    auto* prop = fog->AddComponent<ZBFbxSelector>();
    for (const char* name : {"A", "B"}) {
        GameObject* model = GameObject::Create(name, fog->transform());
        model->AddComponent<engine::MeshRenderer>();
        // Off centre on purpose, so the check for a zero local position after Init can fail if
        // Init doesn't move the chosen model.
        model->transform()->SetLocalPosition(Vector3(1, 1, 1));
        prop->listObjects.emplace_back(model->transform());
    }
    // Equal limits leave the random choice a single outcome, so the bob's height is exactly 0.4;
    // the fade time below is pinned the same way.
    prop->minValue = prop->maxValue = 0.4f;
    prop->timeDisappearMin = prop->timeDisappearMax = 1.0f;
    prop->directionToDisappearPos = Vector3(10, 0, 0);
    prop->speedToMoveDirection = 2.0f;
    prop->curveAlpha = engine::AnimationCurve::Linear(0, 1, 1, 0.05f);
    prop->Init();
    // An ASSERT because the index is cast to size_t below, where a negative one would turn into a
    // huge subscript.
    ASSERT_GE(prop->randomIdxObj, 0);
    int shown = 0;
    for (const auto& m : prop->listObjects) shown += m->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1) << "one model drawn";
    engine::Transform* model = prop->listObjects[static_cast<size_t>(prop->randomIdxObj)].Get();
    EXPECT_EQ(model->localPosition(), Vector3::zero);

    prop->Tick(3.14159265f, 0.0f);  // half a bob: at its top
    EXPECT_NEAR(model->localPosition().y, 0.4f, 1e-4f);

    prop->disappear = true;
    float lastAlpha = 1.0f;
    // Forty steps of 0.05 s cover 2 s, twice the curve's length, so a fade that never ends fails
    // the check below instead of hanging. The curve is 1 - 0.95 t, which is first at or below 0.1
    // on these steps at t = 0.95 (0.0975).
    for (int i = 0; i < 40 && prop->disappear; ++i) {
        prop->Tick(0.0f, 0.05f);
        lastAlpha = prop->alpha;
    }
    EXPECT_FALSE(prop->disappear);
    EXPECT_EQ(lastAlpha, 0.0f) << "once at 0.1 or below it snaps to exactly 0";
    EXPECT_GT(fog->transform()->position().x, 3.0f) << "drifted along its positive-side direction";
    engine::MaterialPropertyBlock block;
    // The same index picks the model and its renderer, so listObjects and listRenderers have to
    // keep the same order.
    prop->listRenderers[static_cast<size_t>(prop->randomIdxObj)]->GetPropertyBlock(block);
    EXPECT_EQ(block.properties.GetFloat("_Alpha"), 0.0f);

    prop->Restart();
    EXPECT_EQ(prop->alpha, 1.0f);
    EXPECT_EQ(fog->transform()->position(), Vector3(3, 0, 3));
}

TEST_F(SceneLook, CloudsBobEveryModelFromItsOwnStart) {
    GameObject* clouds = GameObject::Create("Clouds");
    auto* prop = clouds->AddComponent<ZBFbxSelectorCloudsMap>();
    const Vector3 starts[] = {Vector3(0, 1, 0), Vector3(2, 3, 0)};
    for (const Vector3& at : starts) {
        GameObject* model = GameObject::Create("Cloud", clouds->transform());
        model->AddComponent<engine::MeshRenderer>();
        model->transform()->SetLocalPosition(at);
        prop->listObjects.emplace_back(model->transform());
    }
    prop->minValue = prop->maxValue = 0.5f;
    prop->Init();
    prop->Tick(3.14159265f, 0.0f);
    for (size_t i = 0; i < 2; ++i) {
        // Each cloud rises from its own height, 1 to 1.5 and 3 to 3.5, where the fog prop's chosen
        // model is first moved to zero.
        EXPECT_NEAR(prop->listObjects[i]->localPosition().y, starts[i].y + 0.5f, 1e-4f);
        EXPECT_TRUE(prop->listObjects[i]->gameObject()->activeSelf()) << "clouds keep every model";
        engine::MaterialPropertyBlock block;
        prop->listRenderers[i]->GetPropertyBlock(block);
        EXPECT_EQ(block.properties.GetFloat("_Alpha"), 1.0f) << "every renderer takes the alpha";
    }
}

TEST_F(SceneLook, TheReflectionMirrorsTheCameraInItsPlane) {
    EXPECT_EQ(PlanarReflection::TargetSize(1920, 8), 240);
    EXPECT_EQ(PlanarReflection::TargetSize(1080, 7), 154) << "integer division";
    GameObject* eye = GameObject::Create("MainCamera");
    eye->transform()->SetPositionAndRotation(Vector3(1, 5, -4), engine::Quaternion::Euler(30, 0, 0));
    auto* main = eye->AddComponent<engine::Camera>();
    auto* mirror = GameObject::Create("Mirror")->AddComponent<engine::Camera>();
    GameObject* water = GameObject::Create("Water");
    water->transform()->SetPosition(Vector3(0, 1, 0));
    auto* reflection = water->AddComponent<PlanarReflection>();
    reflection->reflectionCamera = mirror;
    reflection->reflectionPlane = water->transform();
    reflection->mainCameraTrasform = main->transform();
    reflection->RenderReflection();
    const engine::Transform* m = mirror->transform();
    // The plane lies at y = 1, so the eye's height 5 mirrors to 2 x 1 - 5 = -3, while x and z
    // stay.
    EXPECT_NEAR((m->position() - Vector3(1, -3, -4)).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(m->forward().y, -eye->transform()->forward().y, 1e-4f) << "looking up from under the water";
    EXPECT_NEAR(m->forward().z, eye->transform()->forward().z, 1e-4f);
}

TEST_F(SceneLook, ABillboardKeepsOnlyItsFlaggedAxes) {
    // Three different angles, so a mix-up between axes shows.
    const engine::Quaternion cam = engine::Quaternion::Euler(20, 40, 10);
    auto* all = GameObject::Create("All")->AddComponent<ZBIgnoreRotate>();
    all->Follow(cam);
    EXPECT_GT(engine::Quaternion::Dot(all->transform()->rotation(), cam), 0.99999f);
    auto* none = GameObject::Create("None")->AddComponent<ZBIgnoreRotate>();
    none->pitch = none->yaw = none->roll = false;
    none->Follow(cam);
    // A quaternion and its negative are the same rotation, hence the abs. A dot above 0.99999
    // allows about half a degree of difference.
    EXPECT_GT(std::abs(engine::Quaternion::Dot(none->transform()->localRotation(), engine::Quaternion::identity)),
              0.99999f);
    auto* yawOnly = GameObject::Create("Yaw")->AddComponent<ZBIgnoreRotate>();
    yawOnly->pitch = yawOnly->roll = false;
    yawOnly->Follow(cam);
    EXPECT_NEAR(yawOnly->transform()->localEulerAngles().y, 40.0f, 1e-3f);
    EXPECT_NEAR(yawOnly->transform()->localEulerAngles().x, 0.0f, 1e-3f);
}

TEST_F(SceneLook, ConstructionProgressLoopsEveryThreeSeconds) {
    engine::Material material;
    auto* c = GameObject::Create("Site")->AddComponent<ConstructionProgressShader>();
    c->material = &material;
    c->Tick(1.5f);
    EXPECT_FLOAT_EQ(material.properties.GetFloat("_Progress"), 0.5f);
    c->Tick(2.1f);
    // 1.5 / 3 = 0.5 from the first tick plus 2.1 / 3 = 0.7 gives 1.2; the material keeps that,
    // while the component's own progress wraps to 0.2.
    EXPECT_FLOAT_EQ(material.properties.GetFloat("_Progress"), 1.2f) << "written before it wraps";
    EXPECT_NEAR(c->progress, 0.2f, 1e-5f);
}

TEST_F(SceneLook, CombinedMeshesDrawAsOneAndTheSourcesHide) {
    auto quad = std::make_unique<engine::Mesh>();
    quad->vertices = {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 0.5f, 1)};
    quad->triangles = {0, 1, 2};
    quad->RecalculateBounds();
    GameObject* root = GameObject::Create("Props");
    // Away from the origin, so that the object's own space and world space give different
    // vertices.
    root->transform()->SetPosition(Vector3(5, 0, 0));
    for (const float x : {0.0f, 2.0f}) {
        GameObject* part = GameObject::Create("Part", root->transform());
        part->transform()->SetLocalPosition(Vector3(x, 0, 0));
        part->AddComponent<engine::MeshFilter>()->SetSharedMesh(quad.get());
        part->AddComponent<engine::MeshRenderer>();
    }
    auto* optimize = root->AddComponent<ZBOptimizeGraphicMesh>();
    optimize->optimizeType = TypeMeshOptimize::combineMesh;
    optimize->Init();
    // The test adds no MeshFilter to the root, so the optimizer has to have supplied it.
    const engine::Mesh* combined = root->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(combined, nullptr);
    EXPECT_EQ(combined->vertices.size(), 6u);
    // Three vertices per part, so index 4 is the second part's vertex 1: (1, 0, 0) moved by the
    // part's 2 gives x = 3. In world space it would be 8.
    EXPECT_EQ(combined->vertices[4], Vector3(3, 0, 0)) << "in the object's own space";
    EXPECT_EQ(optimize->objectsAffected.size(), 2u);
    for (const auto& f : optimize->objectsAffected) EXPECT_FALSE(f->gameObject()->activeSelf());
    EXPECT_EQ(root->transform()->position(), Vector3(5, 0, 0));

    // A kept mesh comes back from its fields.
    GameObject* kept = GameObject::Create("Kept");
    kept->AddComponent<engine::MeshFilter>()->SetSharedMesh(quad.get());
    auto* serial = kept->AddComponent<ZBGeneratedMeshSerialization>();
    serial->Serialize();
    EXPECT_TRUE(serial->serialized);
    serial->Rebuild();
    const engine::Mesh* rebuilt = kept->GetComponent<engine::MeshFilter>()->sharedMesh();
    // Has to be a new mesh, or the vertex check below would compare the source with itself.
    ASSERT_NE(rebuilt, quad.get());
    EXPECT_EQ(rebuilt->vertices, quad->vertices);
    // The test gave the source no normals, so Rebuild has to make them, one per vertex.
    EXPECT_EQ(rebuilt->normals.size(), 3u);

    auto* height = kept->AddComponent<ZBMeshCalculatorHeight>();
    engine::Material m;
    height->GetMeshAndMaterial();
    // Set after GetMeshAndMaterial, so that call can't replace the test's material.
    height->objectMaterial = &m;
    height->CalculateHeight();
    // The vertices run from y = 0 to y = 0.5.
    EXPECT_FLOAT_EQ(height->objectHeight, 0.5f);
    EXPECT_FLOAT_EQ(m.properties.GetFloat("_HighObject"), 0.5f);
}

}  // namespace
