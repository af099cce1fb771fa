#include "engine/platform/gl/GLRenderDevice.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Texture.h"
#include "support/GlTestContext.h"

namespace engine {
namespace gl_render_device_test {

constexpr int kSize = 64;
const Color kBackground(0.0f, 0.0f, 0.0f, 1.0f);

// A camera at eye looking at target, built as the render module builds its views.
RenderView LookAt(const Vector3& eye, const Vector3& target, int width = kSize, int height = kSize) {
    RenderView view;
    const Quaternion rotation = Quaternion::LookRotation((target - eye).normalized());
    view.view = Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) *
                Matrix4x4::TRS(eye, rotation, Vector3(1.0f, 1.0f, 1.0f)).inverse();
    const Matrix4x4 p =
        Matrix4x4::Perspective(60.0f, static_cast<float>(width) / static_cast<float>(height), 0.1f, 100.0f);
    view.projection = p;
    view.viewProjection = p * view.view;
    view.position = eye;
    view.pixelWidth = width;
    view.pixelHeight = height;
    view.background = kBackground;
    view.ambientSky = view.ambientEquator = view.ambientGround = Color(0.2f, 0.2f, 0.2f, 1.0f);
    return view;
}

// The pixel a world point lands on.
void Project(const RenderView& view, const Vector3& world, int& x, int& y) {
    const Vector4 clip = view.viewProjection * Vector4(world.x, world.y, world.z, 1.0f);
    x = static_cast<int>(std::floor((clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(view.pixelWidth)));
    y = static_cast<int>(std::floor((clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(view.pixelHeight)));
}

// A face of four vertices, wound clockwise seen from outside (along -normal, with up as up).
void AddFace(Mesh& mesh, const Vector3& centre, const Vector3& normal, const Vector3& up, float half,
             bool clockwise = true) {
    const Vector3 right = Vector3::Cross(normal, up);
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    const Vector3 corners[4] = {centre - right * half - up * half, centre - right * half + up * half,
                                centre + right * half + up * half, centre + right * half - up * half};
    for (const Vector3& c : corners) {
        mesh.vertices.push_back(c);
        mesh.normals.push_back(normal);
    }
    const uint32_t cw[6] = {0, 1, 2, 0, 2, 3};
    const uint32_t ccw[6] = {0, 2, 1, 0, 3, 2};
    for (uint32_t i : clockwise ? cw : ccw) mesh.triangles.push_back(base + i);
}

std::unique_ptr<Mesh> Quad(float half = 1.0f, bool clockwise = true, float z = 0.0f) {
    auto mesh = std::make_unique<Mesh>();
    mesh->name = "Quad";
    AddFace(*mesh, Vector3(0.0f, 0.0f, z), Vector3(0.0f, 0.0f, -1.0f), Vector3::up, half, clockwise);
    return mesh;
}

std::unique_ptr<Mesh> Cube() {
    auto mesh = std::make_unique<Mesh>();
    mesh->name = "Cube";
    const Vector3 f(0.0f, 0.0f, 1.0f);
    AddFace(*mesh, Vector3(0.0f, 0.0f, -0.5f), -f, Vector3::up, 0.5f);
    AddFace(*mesh, Vector3(0.0f, 0.0f, 0.5f), f, Vector3::up, 0.5f);
    AddFace(*mesh, Vector3(0.5f, 0.0f, 0.0f), Vector3::right, Vector3::up, 0.5f);
    AddFace(*mesh, Vector3(-0.5f, 0.0f, 0.0f), -Vector3::right, Vector3::up, 0.5f);
    AddFace(*mesh, Vector3(0.0f, 0.5f, 0.0f), Vector3::up, f, 0.5f);
    AddFace(*mesh, Vector3(0.0f, -0.5f, 0.0f), -Vector3::up, -f, 0.5f);
    return mesh;
}

std::unique_ptr<Material> Colored(ShaderKind kind, const Color& c) {
    auto m = std::make_unique<Material>(kind);
    m->properties.SetColor("_BaseColor", c);
    if (kind == ShaderKind::Transparent) m->renderQueue = 3000;
    return m;
}

DrawItem Item(const Mesh& mesh, const Material* material, const Matrix4x4& model = Matrix4x4::identity) {
    DrawItem item;
    item.mesh = &mesh;
    item.material = material;
    item.model = model;
    if (material) item.renderQueue = material->renderQueue;
    return item;
}

int Luma(Color32 c) { return c.r + c.g + c.b; }

// Channels within one step of 8-bit rounding.
::testing::AssertionResult Near(Color32 got, Color32 want, int tolerance = 2) {
    auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b)
                                         << "), want (" << int(want.r) << ", " << int(want.g) << ", " << int(want.b)
                                         << ")";
}

// Seen from the front right and above, with the light meeting the front face at n.l 0.75 and the
// right one at -0.6.
RenderView FrontRightLit() {
    RenderView view = LookAt(Vector3(2.0f, 1.5f, -3.0f), Vector3::zero);
    view.hasLight = true;
    view.lightDirection = Vector3(0.6f, -0.3f, 0.75f).normalized();
    view.lightColor = Color(0.6f, 0.6f, 0.6f);
    return view;
}

class GLRenderDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ShaderGlobals::Clear();
        std::string why;
        context_ = test::GlTestContext::Create(kSize, kSize, why);
        if (!context_) GTEST_SKIP() << "no OpenGL context: " << why;
        device_ = GLRenderDevice::Create(why);
        ASSERT_NE(device_, nullptr) << why;
    }
    void TearDown() override {
        if (device_) {
            ExpectNoGlError();
        }
        device_.reset();  // before its context
        context_.reset();
        ShaderGlobals::Clear();
    }

    // The device leaves no error behind (read-back clears what came before, so check first).
    static void ExpectNoGlError() { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "OpenGL misused"; }

    Color32 Pixel(int x, int y) {
        ExpectNoGlError();
        std::vector<Color32> one;
        EXPECT_TRUE(device_->ReadPixels(x, y, 1, 1, one));
        return one.empty() ? Color32() : one[0];
    }
    Color32 Centre() { return Pixel(kSize / 2, kSize / 2); }

    std::unique_ptr<test::GlTestContext> context_;
    std::unique_ptr<GLRenderDevice> device_;
};

const RenderView kFront = LookAt(Vector3(0.0f, 0.0f, -3.0f), Vector3::zero);

TEST_F(GLRenderDeviceTest, UnlitQuadFillsTheCentreAndCountsItsDraw) {
    auto quad = Quad();
    auto red = Colored(ShaderKind::Unlit, Color::red);
    RenderList list;
    list.items.push_back(Item(*quad, red.get()));
    device_->Render(kFront, list, nullptr);
    EXPECT_TRUE(Near(Centre(), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(Pixel(1, 1), Color32(0, 0, 0, 255))) << "outside the quad is the background";
    EXPECT_EQ(device_->stats().drawCalls, 1);
    EXPECT_EQ(device_->stats().triangles, 2);
}

// The block wins over the material, the material over the globals; textures and vertex colours multiply.
TEST_F(GLRenderDeviceTest, ColourComesFromBlockThenMaterialThenGlobals) {
    Texture2D green(1, 1, Color32(0, 255, 0, 255));
    struct Case {
        const char* name;
        std::function<void(Material&, MaterialProperties&, Mesh&)> setup;
        Color32 want;
    };
    const std::vector<Case> cases = {
        {"material", [](Material& m, MaterialProperties&, Mesh&) { m.properties.SetColor("_BaseColor", Color::red); },
         Color32(255, 0, 0, 255)},
        {"block over material",
         [](Material& m, MaterialProperties& b, Mesh&) {
             m.properties.SetColor("_BaseColor", Color::red);
             b.SetColor("_BaseColor", Color::blue);
         },
         Color32(0, 0, 255, 255)},
        {"global when the material is silent",
         [](Material&, MaterialProperties&, Mesh&) { ShaderGlobals::SetColor("_BaseColor", Color::blue); },
         Color32(0, 0, 255, 255)},
        {"_Color when no _BaseColor",
         [](Material& m, MaterialProperties&, Mesh&) { m.properties.SetColor("_Color", Color(1.0f, 0.0f, 1.0f)); },
         Color32(255, 0, 255, 255)},
        {"texture times colour",
         [&](Material& m, MaterialProperties&, Mesh&) {
             m.properties.SetColor("_BaseColor", Color(1.0f, 0.5f, 1.0f));
             m.properties.SetTexture("_BaseMap", &green);
         },
         Color32(0, 128, 0, 255)},
        {"vertex colours",
         [](Material&, MaterialProperties&, Mesh& mesh) {
             mesh.colors.assign(mesh.vertices.size(), Color(0.0f, 1.0f, 1.0f));
         },
         Color32(0, 255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShaderGlobals::Clear();
        auto quad = Quad();
        Material material(ShaderKind::Unlit);
        MaterialProperties block;
        c.setup(material, block, *quad);
        RenderList list;
        list.items.push_back(Item(*quad, &material));
        if (!block.empty()) list.items.back().block = &block;
        device_->Render(kFront, list, nullptr);
        EXPECT_TRUE(Near(Centre(), c.want));
    }
}

// The device keeps resolved looks from render to render: a value changed in between, in the
// block, the material or the globals, must show in the next render of the same items.
TEST_F(GLRenderDeviceTest, AValueChangedBetweenRendersShowsInTheNext) {
    struct Case {
        const char* name;
        std::function<void(Material&, MaterialProperties&)> change;
    };
    const Case cases[] = {
        {"block", [](Material&, MaterialProperties& b) { b.SetColor("_BaseColor", Color::blue); }},
        {"material", [](Material& m, MaterialProperties&) { m.properties.SetColor("_Color", Color::blue); }},
        {"globals", [](Material&, MaterialProperties&) { ShaderGlobals::SetColor("_Color", Color::blue); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShaderGlobals::Clear();
        ShaderGlobals::SetColor("_Color", Color::green);
        auto quad = Quad();
        Material material(ShaderKind::Unlit);
        material.properties.SetColor("_Color", Color::green);
        MaterialProperties block;
        block.SetColor("_Color", Color::green);
        RenderList list;
        list.items.push_back(Item(*quad, &material));
        list.items.back().block = &block;
        if (std::string(c.name) != "block") block.Clear();
        if (std::string(c.name) == "globals") material.properties.Clear();
        device_->Render(kFront, list, nullptr);
        EXPECT_TRUE(Near(Centre(), Color32(0, 255, 0, 255)));
        c.change(material, block);
        device_->Render(kFront, list, nullptr);
        EXPECT_TRUE(Near(Centre(), Color32(0, 0, 255, 255)));
    }
    ShaderGlobals::Clear();
}

// A mirrored model keeps its outside as the front.
TEST_F(GLRenderDeviceTest, BackFacesAreCulled) {
    auto red = Colored(ShaderKind::Unlit, Color::red);
    struct Case {
        const char* name;
        bool clockwise;
        bool mirrored;
        bool drawn;
    };
    for (const Case c :
         {Case{"facing the camera", true, false, true}, Case{"facing away", false, false, false},
          Case{"mirrored, facing the camera", true, true, true}, Case{"mirrored, facing away", false, true, false}}) {
        SCOPED_TRACE(c.name);
        auto quad = Quad(1.0f, c.clockwise);
        RenderList list;
        list.items.push_back(
            Item(*quad, red.get(), c.mirrored ? Matrix4x4::Scale(Vector3(-1.0f, 1.0f, 1.0f)) : Matrix4x4::identity));
        device_->Render(kFront, list, nullptr);
        EXPECT_TRUE(Near(Centre(), c.drawn ? Color32(255, 0, 0, 255) : Color32(0, 0, 0, 255)));
    }
}

// Seen from the front right and above, with the light on the front face: the front face is
// lit, the right one in shadow, and the cube shows its outside (no inner face wins the depth).
TEST_F(GLRenderDeviceTest, ToonCubeLightsTheFaceTurnedToTheLight) {
    auto cube = Cube();
    Material white(ShaderKind::Toon);
    const RenderView view = FrontRightLit();
    RenderList list;
    list.items.push_back(Item(*cube, &white));
    device_->Render(view, list, nullptr);
    int fx, fy, rx, ry, tx, ty;
    Project(view, Vector3(-0.1f, -0.1f, -0.5f), fx, fy);
    Project(view, Vector3(0.5f, -0.1f, 0.1f), rx, ry);
    Project(view, Vector3(0.0f, 0.5f, 0.0f), tx, ty);
    const Color32 front = Pixel(fx, fy), right = Pixel(rx, ry), top = Pixel(tx, ty);
    EXPECT_GT(Luma(front), Luma(right) + 60);
    EXPECT_GT(Luma(top), 0) << "the top face is drawn";

    // Ambient 0.2; in shadow the light still gives its 0.15, lit it gives all of its 0.6.
    const Color32 shadow(74, 74, 74, 255), lit(204, 204, 204, 255);
    EXPECT_TRUE(Near(right, shadow));
    EXPECT_TRUE(Near(front, lit));
    // A rim light adds its colour where the face turns from the eye.
    white.properties.SetColor("_RimColor", Color(0.0f, 0.0f, 1.0f, 1.0f));
    white.properties.SetFloat("_RimPower", 1.0f);
    device_->Render(view, list, nullptr);
    const Color32 rimmed = Pixel(rx, ry);
    EXPECT_GT(rimmed.b, rimmed.r + 60);
    EXPECT_TRUE(Near(Color32(rimmed.r, rimmed.g, 0, 255), Color32(74, 74, 0, 255)));
    // Switched off by "_RimEffect", the colour alone no longer draws it.
    ShaderGlobals::SetInt("_RimEffect", 0);
    device_->Render(view, list, nullptr);
    EXPECT_TRUE(Near(Pixel(rx, ry), shadow));
    ShaderGlobals::Clear();
    white.properties.Remove("_RimColor");
    // The damage mask adds over the shading.
    white.properties.SetColor("_ColorMask", Color(0.3f, 0.0f, 0.0f, 1.0f));
    device_->Render(view, list, nullptr);
    EXPECT_TRUE(Near(Pixel(rx, ry), Color32(151, 74, 74, 255)));
    white.properties.SetColor("_ColorMask", Color(0.0f, 0.0f, 0.0f, 1.0f));
    device_->Render(view, list, nullptr);
    EXPECT_TRUE(Near(Pixel(rx, ry), shadow)) << "a black mask changes nothing";

    // Material values drive the toon extras: a full flat colour replaces the shading.
    white.properties.SetColor("_FlatColor", Color(0.0f, 1.0f, 0.0f, 1.0f));
    device_->Render(view, list, nullptr);
    EXPECT_TRUE(Near(Pixel(fx, fy), Color32(0, 255, 0, 255)));
    // Fully dissolved draws nothing.
    white.properties.SetFloat("_DissolveAmount", 1.0f);
    device_->Render(view, list, nullptr);
    EXPECT_TRUE(Near(Pixel(fx, fy), Color32(0, 0, 0, 255)));
}

// "_ToonMapping" is (specular from, to, diffuse from, to): the diffuse edges on n.l move the
// split between lit and shadow, and the specular ones open the highlight on the lit faces.
// The light meets the front face at n.l 0.75 and the right one at -0.6.
TEST_F(GLRenderDeviceTest, ToonMappingEdgesMoveTheLitShadowSplitAndTheHighlight) {
    auto cube = Cube();
    Material white(ShaderKind::Toon);
    const RenderView view = FrontRightLit();
    RenderList list;
    list.items.push_back(Item(*cube, &white));
    int fx, fy, rx, ry;
    Project(view, Vector3(-0.1f, -0.1f, -0.5f), fx, fy);
    Project(view, Vector3(0.5f, -0.1f, 0.1f), rx, ry);
    const Color32 shadow(74, 74, 74, 255), lit(204, 204, 204, 255), shiny(255, 255, 255, 255);
    struct Case {
        const char* name;
        Vector4 mapping;
        Color32 front, right;
    };
    for (const Case& c : {Case{"a hard step at n.l 0", Vector4(2.0f, 2.0f, -0.02f, 0.02f), lit, shadow},
                          Case{"edges past the front's n.l", Vector4(2.0f, 2.0f, 0.8f, 0.85f), shadow, shadow},
                          Case{"edges below the right's n.l", Vector4(2.0f, 2.0f, -0.7f, -0.65f), lit, lit},
                          Case{"a highlight open everywhere", Vector4(0.0f, 0.0f, -0.02f, 0.02f), shiny, shadow}}) {
        SCOPED_TRACE(c.name);
        ShaderGlobals::SetVector("_ToonMapping", c.mapping);
        device_->Render(view, list, nullptr);
        EXPECT_TRUE(Near(Pixel(fx, fy), c.front));
        EXPECT_TRUE(Near(Pixel(rx, ry), c.right));
    }
}

// The lighting components' second light ("_LightDirection2" points at it) and their ambient
// values: a tinted occlusion, and the environment colours dropped when it is switched off.
TEST_F(GLRenderDeviceTest, SecondLightAndAmbientComeFromTheLightingValues) {
    auto cube = Cube();
    Material white(ShaderKind::Toon);
    RenderView view = LookAt(Vector3(2.0f, 1.5f, -3.0f), Vector3::zero);
    RenderList list;
    list.items.push_back(Item(*cube, &white));
    int fx, fy, rx, ry;
    Project(view, Vector3(-0.1f, -0.1f, -0.5f), fx, fy);
    Project(view, Vector3(0.5f, -0.1f, 0.1f), rx, ry);
    // From the right: the right face is lit green, the front one gets the shadow's share.
    ShaderGlobals::SetVector("_LightDirection2", Vector4(0.7071f, 0.0f, 0.7071f, 0.0f));
    ShaderGlobals::SetVector("_LightColorDirectional2", Vector4(0.0f, 0.6f, 0.0f, 0.0f));
    device_->Render(view, list, nullptr);
    EXPECT_TRUE(Near(Pixel(rx, ry), Color32(51, 204, 51, 255)));
    EXPECT_TRUE(Near(Pixel(fx, fy), Color32(51, 74, 51, 255)));
    ShaderGlobals::Clear();

    struct Case {
        const char* name;
        std::function<void()> set;
        Color32 want;
    };
    const Color& e = RenderSettings::ambientEquatorColor;
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(v * 255.0f)); };
    const Color32 settings(byte(e.r), byte(e.g), byte(e.b), 255);
    for (const Case& c :
         {Case{"the view's ambient", [] {}, Color32(51, 51, 51, 255)},
          Case{"occlusion colour halves it", [] { ShaderGlobals::SetColor("_ColorAO", Color(0.5f, 0.5f, 0.5f)); },
               Color32(26, 26, 26, 255)},
          Case{"occlusion at no strength",
               [] {
                   ShaderGlobals::SetColor("_ColorAO", Color(0.5f, 0.5f, 0.5f));
                   ShaderGlobals::SetFloat("_AO", 0.0f);
               },
               Color32(51, 51, 51, 255)},
          Case{"an equator from the light setup's name",
               [] { ShaderGlobals::SetColor("_EquatorialColor", Color(0.0f, 0.4f, 0.0f)); }, Color32(0, 102, 0, 255)},
          Case{"environment off keeps the scene's settings",
               [] {
                   ShaderGlobals::SetColor("_EquatorialColor", Color(0.0f, 0.4f, 0.0f));
                   ShaderGlobals::SetInt("_EnviromentLight", 0);
               },
               settings}}) {
        SCOPED_TRACE(c.name);
        ShaderGlobals::Clear();
        c.set();
        device_->Render(view, list, nullptr);
        EXPECT_TRUE(Near(Pixel(rx, ry), c.want));  // a side face: the equator's colour alone
    }
}

// The outline draws a rim of its own colour just outside the body, and nothing over it.
TEST_F(GLRenderDeviceTest, OutlineRingsTheBodyOnlyWhenSwitchedOn) {
    auto cube = Cube();
    auto grey = Colored(ShaderKind::Toon, Color(0.5f, 0.5f, 0.5f));
    const RenderView view = LookAt(Vector3(0.0f, 0.0f, -2.5f), Vector3::zero);
    int ex, ey;
    Project(view, Vector3(-0.5f, 0.0f, -0.5f), ex, ey);  // the left edge of the front face
    for (const float on : {0.0f, 1.0f}) {
        SCOPED_TRACE(on ? "on" : "off");
        MaterialProperties block;
        block.SetFloat("ZBOutline", on);
        RenderList list;
        list.items.push_back(Item(*cube, grey.get()));
        list.items.back().block = &block;
        device_->Render(view, list, nullptr);
        const Color32 outside = Pixel(ex - 2, ey), inside = Pixel(kSize / 2, kSize / 2);
        if (on != 0.0f)
            EXPECT_TRUE(Near(outside, Color32(255, 230, 64, 255), 3));
        else
            EXPECT_TRUE(Near(outside, Color32(0, 0, 0, 255)));
        EXPECT_LT(inside.r, 200) << "the body is not covered";
        EXPECT_EQ(inside.r, inside.b) << "the body keeps its grey";
    }
}

// The lowest level draws the scene into a smaller target stretched over the whole screen, and
// leaves the outline hull out.
TEST_F(GLRenderDeviceTest, TheLowestQualityStretchesASmallerSceneOverTheScreenWithoutTheOutline) {
    ASSERT_FALSE(QualitySettings::Levels().empty()) << "the device offers its levels when made";
    QualitySettings::SetQualityLevel(0);
    auto cube = Cube();
    auto grey = Colored(ShaderKind::Toon, Color(0.5f, 0.5f, 0.5f));
    RenderView view = LookAt(Vector3(0.0f, 0.0f, -2.5f), Vector3::zero);
    view.background = Color(0.0f, 0.0f, 1.0f, 1.0f);
    int ex, ey;
    Project(view, Vector3(-0.5f, 0.0f, -0.5f), ex, ey);
    MaterialProperties block;
    block.SetFloat("ZBOutline", 1.0f);
    RenderList list;
    list.items.push_back(Item(*cube, grey.get()));
    list.items.back().block = &block;
    device_->Render(view, list, nullptr);
    const Color32 blue(0, 0, 255, 255);
    for (const auto& [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}})
        EXPECT_TRUE(Near(Pixel(x, y), blue)) << "corner " << x << ", " << y;
    EXPECT_TRUE(Near(Pixel(ex - 2, ey), blue)) << "no outline";
    const Color32 inside = Centre();
    EXPECT_EQ(inside.r, inside.b) << "the body is drawn, grey";
    EXPECT_GT(inside.r, 0);
    QualitySettings::Reset();
    Prefs::DeleteKey(QualitySettings::kPrefsKey);  // later devices start at the highest again
}

// The levels go with the device that offered them, so a headless run after a window has none;
// levels someone else set stay.
TEST_F(GLRenderDeviceTest, ADeviceWithdrawsTheQualityLevelsItOfferedAndLeavesOthers) {
    ASSERT_FALSE(QualitySettings::Levels().empty());
    device_.reset();
    EXPECT_TRUE(QualitySettings::Levels().empty());
    QualitySettings::SetNames({"Only"});
    std::string why;
    std::unique_ptr<GLRenderDevice> other = GLRenderDevice::Create(why);
    ASSERT_NE(other, nullptr) << why;
    other.reset();
    EXPECT_EQ(QualitySettings::Names(), std::vector<std::string>{"Only"});
    QualitySettings::Reset();
}

// A sheet of "_Cols" x "_Rows" frames draws only frame "_StartFrame", counted from the top left.
TEST_F(GLRenderDeviceTest, FlipbookSheetDrawsOneFrame) {
    // Two by two frames of 8 x 8 texels, rows bottom-up in memory: the top row holds frames 0
    // (red) and 1 (green), the bottom one 2 (blue) and 3 (yellow).
    const Color32 frames[4] = {Color32(255, 0, 0, 255), Color32(0, 255, 0, 255), Color32(0, 0, 255, 255),
                               Color32(255, 255, 0, 255)};
    Texture2D sheet(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) sheet.SetPixel(x, y, frames[(y < 8 ? 2 : 0) + (x < 8 ? 0 : 1)]);
    auto quad = Quad();
    quad->uv = {Vector2(0.0f, 0.0f), Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f), Vector2(1.0f, 0.0f)};
    auto unlit = Colored(ShaderKind::Unlit, Color::white);
    unlit->properties.SetTexture("_BaseMap", &sheet);
    unlit->properties.SetFloat("_Cols", 2.0f);
    unlit->properties.SetFloat("_Rows", 2.0f);
    RenderList list;
    list.items.push_back(Item(*quad, unlit.get()));
    struct Case {
        int frame;
        Color32 want;
    };
    for (const Case c :
         {Case{0, Color32(255, 0, 0, 255)}, Case{1, Color32(0, 255, 0, 255)}, Case{2, Color32(0, 0, 255, 255)},
          Case{3, Color32(255, 255, 0, 255)}, Case{9, Color32(255, 255, 0, 255)}}) {  // past the sheet: its last frame
        SCOPED_TRACE("frame " + std::to_string(c.frame));
        unlit->properties.SetInt("_StartFrame", c.frame);
        device_->Render(kFront, list, nullptr);
        // Opposite corners of the quad show the same frame.
        int ax, ay, bx, by;
        Project(kFront, Vector3(-0.8f, -0.8f, 0.0f), ax, ay);
        Project(kFront, Vector3(0.8f, 0.8f, 0.0f), bx, by);
        EXPECT_TRUE(Near(Pixel(ax, ay), c.want, 4));
        EXPECT_TRUE(Near(Pixel(bx, by), c.want, 4));
    }
}

// The construction grid draws its lines on the up faces of a surface that takes it, at the
// spacing and offset given.
TEST_F(GLRenderDeviceTest, GridLinesLieOnUpFacesAtTheirSpacing) {
    Mesh floor;
    AddFace(floor, Vector3::zero, Vector3::up, Vector3::forward, 1.5f);
    AddFace(floor, Vector3(0.0f, 0.75f, 1.5f), -Vector3::forward, Vector3::up, 0.75f);  // a wall: no lines
    Material white(ShaderKind::Toon);
    white.properties.SetVector("_ToonMapping", Vector4(2.0f, 2.0f, -0.02f, 0.02f));
    white.properties.SetFloat("_GridSurface", 1.0f);
    ShaderGlobals::SetInt("_EnableGrid", 1);
    ShaderGlobals::SetColor("_GridColor", Color(1.0f, 0.0f, 0.0f, 1.0f));
    // A line every four units (a cell of 0.25 per unit), moved a quarter: x = 0.25 + 4k, z = 4k.
    ShaderGlobals::SetVector("_GridAlignment", Vector4(0.25f, 0.25f, -0.25f, 0.0f));
    RenderView view = LookAt(Vector3(0.0f, 4.0f, -2.0f), Vector3(0.0f, 0.0f, 0.5f));
    view.ambientSky = view.ambientEquator = view.ambientGround = Color(1.0f, 1.0f, 1.0f, 1.0f);
    RenderList list;
    list.items.push_back(Item(floor, &white));
    device_->Render(view, list, nullptr);
    struct Case {
        Vector3 at;
        Color32 want;
    };
    for (const Case& c : {Case{Vector3(0.25f, 0.0f, 0.5f), Color32(255, 0, 0, 255)},         // on the x line
                          Case{Vector3(0.25f, 0.0f, -0.6f), Color32(255, 0, 0, 255)},        // further along it
                          Case{Vector3(0.0f, 0.0f, 0.5f), Color32(255, 255, 255, 255)},      // where no offset puts it
                          Case{Vector3(-0.75f, 0.0f, 0.5f), Color32(255, 255, 255, 255)},    // a unit over: no line
                          Case{Vector3(0.25f, 0.5f, 1.5f), Color32(255, 255, 255, 255)}}) {  // the wall
        int x, y;
        Project(view, c.at, x, y);
        SCOPED_TRACE("pixel " + std::to_string(x) + ", " + std::to_string(y));
        EXPECT_TRUE(Near(Pixel(x, y), c.want));
    }
    int x, y;
    Project(view, Vector3(0.25f, 0.0f, 0.5f), x, y);
    white.properties.Remove("_GridSurface");
    device_->Render(view, list, nullptr);
    EXPECT_TRUE(Near(Pixel(x, y), Color32(255, 255, 255, 255))) << "a surface that does not take the grid";
}

// A strip up +y whose upper half hangs on a bone at y = 1 that turns a quarter about z. Its
// tip must land where the CPU's skinning puts it, not where the bind pose had it: on the GPU,
// and with more bones than a draw takes (skinned on the CPU).
TEST_F(GLRenderDeviceTest, SkinnedStripBendsWhereTheCpuSkinningSays) {
    struct Case {
        int upperBone;
        int boneCount;
        int slot;  // of the four a vertex has, the one its bone is in
    };
    for (const Case c : {Case{1, 2, 0}, Case{GLRenderDevice::kMaxGpuBones + 1, GLRenderDevice::kMaxGpuBones + 6, 0},
                         Case{1, 2, 3}}) {
        SCOPED_TRACE("bones: " + std::to_string(c.boneCount) + ", slot " + std::to_string(c.slot));
        Mesh strip;
        strip.name = "Strip";
        const float hw = 0.15f;
        for (int row = 0; row <= 4; ++row) {
            const float y = 0.5f * static_cast<float>(row);
            strip.vertices.push_back(Vector3(-hw, y, 0.0f));
            strip.vertices.push_back(Vector3(hw, y, 0.0f));
            BoneWeight w;
            w.index = {0, 0, 0, 0};
            w.weight = {0.0f, 0.0f, 0.0f, 0.0f};
            w.index[static_cast<size_t>(c.slot)] = row <= 2 ? 0 : c.upperBone;
            w.weight[static_cast<size_t>(c.slot)] = 1.0f;
            strip.boneWeights.push_back(w);
            strip.boneWeights.push_back(w);
        }
        for (uint32_t row = 0; row < 4; ++row) {
            const uint32_t a = row * 2;  // left, right of this row; the next row above
            for (uint32_t i : {a, a + 2, a + 3, a, a + 3, a + 1}) strip.triangles.push_back(i);
        }
        strip.bindposes.assign(static_cast<size_t>(c.boneCount), Matrix4x4::identity);
        strip.bindposes[static_cast<size_t>(c.upperBone)] = Matrix4x4::Translate(Vector3(0.0f, -1.0f, 0.0f));
        auto red = Colored(ShaderKind::Unlit, Color::red);

        RenderList list;
        list.boneMatrices.assign(static_cast<size_t>(c.boneCount), Matrix4x4::identity);
        list.boneMatrices[static_cast<size_t>(c.upperBone)] =
            Matrix4x4::Translate(Vector3(0.0f, 1.0f, 0.0f)) *
            Matrix4x4::Rotate(Quaternion::AngleAxis(90.0f, Vector3(0.0f, 0.0f, 1.0f))) *
            strip.bindposes[static_cast<size_t>(c.upperBone)];
        DrawItem item = Item(strip, red.get());
        item.boneCount = static_cast<uint32_t>(c.boneCount);
        list.items.push_back(item);
        const RenderView view = LookAt(Vector3(0.0f, 1.0f, -4.0f), Vector3(0.0f, 1.0f, 0.0f));
        engine::LogCapture log;
        device_->Render(view, list, nullptr);
        // More bones than a draw takes falls back to the CPU, and says so.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "it is skinned on the CPU"),
                  c.boneCount > GLRenderDevice::kMaxGpuBones ? 1 : 0);

        Vector3 tip;  // centre of the last segment, all on the upper bone
        for (int v = 6; v < 10; ++v) tip = tip + strip.SkinnedVertex(v, list.boneMatrices, {}) * 0.25f;
        ASSERT_GT(std::abs(tip.x), 0.5f) << "the bone turns the tip aside";
        int x, y;
        Project(view, tip, x, y);
        EXPECT_TRUE(Near(Pixel(x, y), Color32(255, 0, 0, 255))) << "at the skinned tip";
        Project(view, Vector3(0.0f, 1.75f, 0.0f), x, y);
        EXPECT_TRUE(Near(Pixel(x, y), Color32(0, 0, 0, 255))) << "the unskinned tip is empty";
        Project(view, Vector3(0.0f, 0.25f, 0.0f), x, y);
        EXPECT_TRUE(Near(Pixel(x, y), Color32(255, 0, 0, 255))) << "the root segment stays";
        EXPECT_EQ(device_->stats().triangles, 8);
    }
}

TEST_F(GLRenderDeviceTest, SkinnedBodiesThatLookAlikeShareOneDrawEachOnItsOwnBones) {
    std::unique_ptr<Mesh> body = Quad(0.3f);
    body->boneWeights.assign(body->vertices.size(), BoneWeight{{0, 0, 0, 0}, {1.0f, 0.0f, 0.0f, 0.0f}});
    body->bindposes = {Matrix4x4::identity};
    auto red = Colored(ShaderKind::Unlit, Color::red);
    auto alsoRed = Colored(ShaderKind::Unlit, Color::red);  // another material, the same look
    auto green = Colored(ShaderKind::Unlit, Color::green);
    const float xs[3] = {-1.0f, 0.0f, 1.0f};
    const Material* looks[3] = {red.get(), green.get(), alsoRed.get()};
    RenderList list;
    for (int i = 0; i < 3; ++i) {
        list.boneMatrices.push_back(Matrix4x4::Translate(Vector3(xs[i], 0.0f, 0.0f)));
        DrawItem item = Item(*body, looks[i]);
        item.boneOffset = static_cast<uint32_t>(i);
        item.boneCount = 1;
        list.items.push_back(item);
    }
    device_->Render(kFront, list, nullptr);
    EXPECT_EQ(device_->stats().drawCalls, 2) << "the red pair in one draw, the green one alone";
    EXPECT_EQ(device_->stats().triangles, 6);
    const Color32 want[3] = {Color32(255, 0, 0, 255), Color32(0, 255, 0, 255), Color32(255, 0, 0, 255)};
    for (int i = 0; i < 3; ++i) {
        int x, y;
        Project(kFront, Vector3(xs[i], 0.0f, 0.0f), x, y);
        EXPECT_TRUE(Near(Pixel(x, y), want[i])) << "body " << i;
    }
}

// Still meshes that look alike go in one draw, each with its own model and normal matrix: lit,
// tilted and unevenly scaled, they come out as drawn one by one; a mirrored one (its winding
// turned) draws apart, and the program is bound only when it changes.
TEST_F(GLRenderDeviceTest, StillMeshesThatLookAlikeShareADrawAndShadeAsTheyWouldAlone) {
    auto grey = Colored(ShaderKind::Toon, Color(0.8f, 0.8f, 0.8f, 1.0f));
    const Matrix4x4 models[4] = {
        Matrix4x4::TRS(Vector3(-1.2f, 0.0f, 0.0f), Quaternion::AngleAxis(25.0f, Vector3::up), Vector3::one * 0.3f),
        Matrix4x4::TRS(Vector3(-0.4f, 0.0f, 0.0f), Quaternion::AngleAxis(-30.0f, Vector3::right),
                       Vector3(0.3f, 0.5f, 0.3f)),
        Matrix4x4::TRS(Vector3(0.4f, 0.0f, 0.0f), Quaternion::AngleAxis(40.0f, Vector3(1.0f, 1.0f, 0.0f).normalized()),
                       Vector3::one * 0.35f),
        Matrix4x4::TRS(Vector3(1.2f, 0.0f, 0.0f), Quaternion::identity, Vector3(-0.3f, 0.3f, 0.3f)),
    };
    const RenderView view = FrontRightLit();
    auto draw = [&](bool shareOneMesh, std::vector<Color32>& picture) {
        std::vector<std::unique_ptr<Mesh>> meshes;
        RenderList list;
        for (const Matrix4x4& m : models) {
            if (meshes.empty() || !shareOneMesh) meshes.push_back(Cube());
            list.items.push_back(Item(*meshes.back(), grey.get(), m));
        }
        device_->Render(view, list, nullptr);
        ASSERT_TRUE(device_->ReadPixels(kSize, kSize, picture));
    };
    std::vector<Color32> apart, together;
    draw(false, apart);
    EXPECT_EQ(device_->stats().drawCalls, 4);
    EXPECT_EQ(device_->stats().programBinds, 1) << "four draws of one program bind it once";
    draw(true, together);
    EXPECT_EQ(device_->stats().drawCalls, 2) << "three in one draw, the mirrored one alone";
    EXPECT_EQ(device_->stats().triangles, 48);
    ASSERT_EQ(apart.size(), together.size());
    int lit = 0, differing = 0;
    for (size_t i = 0; i < apart.size(); ++i) {
        if (Luma(apart[i]) > 0) ++lit;
        if (!Near(together[i], apart[i])) ++differing;
    }
    EXPECT_GT(lit, 100) << "the cubes are in view";
    EXPECT_EQ(differing, 0);
}

// A face of one colour on bone 0, as the parts of a body are.
std::unique_ptr<Mesh> Part(float x, float y, float half, const Color& colour) {
    auto mesh = std::make_unique<Mesh>();
    mesh->name = "Part";
    AddFace(*mesh, Vector3(x, y, 0.0f), Vector3(0.0f, 0.0f, -1.0f), Vector3::up, half);
    mesh->colors.assign(mesh->vertices.size(), colour);
    mesh->boneWeights.assign(mesh->vertices.size(), BoneWeight{{0, 0, 0, 0}, {1.0f, 0.0f, 0.0f, 0.0f}});
    mesh->bindposes = {Matrix4x4::identity};
    return mesh;
}

// The skin as sub-mesh 0 and the parts after it as sub-mesh 1, naming what it was built of
// unless plain.
std::unique_ptr<Mesh> Merged(const Mesh& skin, const std::vector<const Mesh*>& parts, bool plain = false) {
    auto out = std::make_unique<Mesh>();
    out->name = "Merged";
    std::vector<const Mesh*> all{&skin};
    all.insert(all.end(), parts.begin(), parts.end());
    for (const Mesh* part : all) {
        const uint32_t base = static_cast<uint32_t>(out->vertices.size());
        out->vertices.insert(out->vertices.end(), part->vertices.begin(), part->vertices.end());
        out->normals.insert(out->normals.end(), part->normals.begin(), part->normals.end());
        out->colors.insert(out->colors.end(), part->colors.begin(), part->colors.end());
        out->boneWeights.insert(out->boneWeights.end(), part->boneWeights.begin(), part->boneWeights.end());
        for (uint32_t i : part->triangles) out->triangles.push_back(base + i);
        const bool isSkin = part == &skin;
        if (!plain)
            out->pieces.push_back(
                {isSkin ? 0 : 1, std::shared_ptr<const Mesh>(std::shared_ptr<const Mesh>(), part), isSkin});
    }
    out->bindposes = skin.bindposes;
    const uint32_t skinIndices = static_cast<uint32_t>(skin.triangles.size());
    out->subMeshes = {{0, skinIndices}, {skinIndices, static_cast<uint32_t>(out->triangles.size()) - skinIndices}};
    return out;
}

// A skin, one of two belts and one of two patches: the four bodies merged (`merged`) and the same
// four merged the same way but not naming their parts (`plain`), which draw whole.
struct SharedPartBodies {
    std::unique_ptr<Mesh> skin = Part(0.0f, 0.0f, 0.2f, Color::white);
    std::unique_ptr<Mesh> belts[2] = {Part(0.0f, -0.06f, 0.1f, Color::green), Part(0.0f, -0.06f, 0.08f, Color::blue)};
    std::unique_ptr<Mesh> patches[2] = {Part(0.0f, -0.12f, 0.05f, Color::yellow),
                                        Part(0.0f, -0.12f, 0.04f, Color::cyan)};
    std::vector<std::unique_ptr<Mesh>> merged, plain;
    SharedPartBodies() {
        for (int b = 0; b < 2; ++b)
            for (int p = 0; p < 2; ++p) {
                merged.push_back(Merged(*skin, {belts[b].get(), patches[p].get()}));
                plain.push_back(Merged(*skin, {belts[b].get(), patches[p].get()}, true));
            }
    }
};

// Bodies merged from shared parts (a skin, one of two belts, one of two patches: four merged
// meshes) draw piece by piece, each piece one draw for every body wearing it, where that takes
// fewer draws than a draw per merged sub-mesh. The picture is the merged meshes' one: the parts
// lie in the skin's plane, the patch over the belt, and each shows over what it follows in the
// merged mesh. A lone body stays merged.
TEST_F(GLRenderDeviceTest, BodiesMergedFromSharedPartsDrawPieceByPieceWhereThatTakesFewerDraws) {
    const SharedPartBodies bodies;
    const auto& merged = bodies.merged;
    const auto& plain = bodies.plain;
    auto red = Colored(ShaderKind::Unlit, Color::red);
    auto white = Colored(ShaderKind::Unlit, Color::white);
    auto draw = [&](const std::vector<std::unique_ptr<Mesh>>& meshes, int bodies, std::vector<Color32>& picture) {
        RenderList list;
        for (int i = 0; i < bodies; ++i) {
            list.boneMatrices.push_back(
                Matrix4x4::Translate(Vector3(-1.2f + 0.6f * static_cast<float>(i % 5), i < 5 ? -0.4f : 0.4f, 0.0f)));
            for (int s = 0; s < 2; ++s) {
                DrawItem item = Item(*meshes[static_cast<size_t>(i % 4)], s == 0 ? red.get() : white.get());
                item.subMesh = s;
                item.boneOffset = static_cast<uint32_t>(i);
                item.boneCount = 1;
                list.items.push_back(item);
            }
        }
        list.Sort();
        device_->Render(kFront, list, nullptr);
        ASSERT_TRUE(device_->ReadPixels(kSize, kSize, picture));
    };
    std::vector<Color32> whole, pieces;
    draw(plain, 10, whole);
    EXPECT_EQ(device_->stats().drawCalls, 8) << "each merged mesh's two sub-meshes";
    draw(merged, 10, pieces);
    EXPECT_EQ(device_->stats().drawCalls, 5) << "the skin, two belts and two patches";
    ASSERT_EQ(whole.size(), pieces.size());
    int shown = 0, differing = 0, green = 0, cyan = 0;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (Luma(whole[i]) > 0) ++shown;
        if (whole[i] == Color32(0, 255, 0, 255)) ++green;
        if (whole[i] == Color32(0, 255, 255, 255)) ++cyan;
        if (!(pieces[i] == whole[i])) ++differing;
    }
    EXPECT_GT(shown, 200) << "the bodies are in view";
    EXPECT_GT(green, 10) << "a belt shows over the skin it lies on";
    EXPECT_GT(cyan, 5) << "a patch shows over the belt";
    EXPECT_EQ(differing, 0);
    draw(merged, 1, pieces);
    EXPECT_EQ(device_->stats().drawCalls, 2) << "one body: its two sub-meshes, not its three pieces";
}

// How a crowd splits is kept from render to render while its bodies batch alike, and laid again
// on each render's items: bodies that moved, and a body whose own colour changes every render
// while it stays alone in it, draw as the merged meshes would; looks shared otherwise split anew.
TEST_F(GLRenderDeviceTest, AKeptSplitDrawsEachRendersBodiesAsTheMergedMeshesWould) {
    const SharedPartBodies bodies;
    const auto& merged = bodies.merged;
    const auto& plain = bodies.plain;
    auto red = Colored(ShaderKind::Unlit, Color::red);
    auto white = Colored(ShaderKind::Unlit, Color::white);
    MaterialProperties flashA, flashB;
    flashA.SetColor("_BaseColor", Color::magenta);
    flashB.SetColor("_BaseColor", Color(0.2f, 0.6f, 1.0f, 1.0f));
    struct Step {
        const char* what;
        float lift;
        const MaterialProperties* everyone;
        const MaterialProperties* flashed[2];  // bodies 0 and 4, which wear the same mesh
        int drawCalls;
    };
    const Step steps[] = {
        {"the crowd", 0.0f, nullptr, {nullptr, nullptr}, 5},
        {"moved", 0.1f, nullptr, {nullptr, nullptr}, 5},
        {"every body's colour changed alike", 0.1f, &flashA, {nullptr, nullptr}, 5},
        {"one body flashed, alone in its look: whole", 0.1f, nullptr, {&flashA, nullptr}, 7},
        {"its flash changed", 0.2f, nullptr, {&flashB, nullptr}, 7},
        {"two bodies share the flash", 0.2f, nullptr, {&flashB, &flashB}, 7},
        {"the flash over", 0.0f, nullptr, {nullptr, nullptr}, 5},
    };
    auto draw = [&](const std::vector<std::unique_ptr<Mesh>>& meshes, const Step& step, std::vector<Color32>& picture) {
        RenderList list;
        for (int i = 0; i < 10; ++i) {
            list.boneMatrices.push_back(Matrix4x4::Translate(
                Vector3(-1.2f + 0.6f * static_cast<float>(i % 5), (i < 5 ? -0.4f : 0.4f) + step.lift, 0.0f)));
            for (int s = 0; s < 2; ++s) {
                DrawItem item = Item(*meshes[static_cast<size_t>(i % 4)], s == 0 ? red.get() : white.get());
                item.subMesh = s;
                item.boneOffset = static_cast<uint32_t>(i);
                item.boneCount = 1;
                item.block = i == 0 && step.flashed[0]   ? step.flashed[0]
                             : i == 4 && step.flashed[1] ? step.flashed[1]
                                                         : step.everyone;
                list.items.push_back(item);
            }
        }
        list.Sort();
        device_->Render(kFront, list, nullptr);
        ASSERT_TRUE(device_->ReadPixels(kSize, kSize, picture));
    };
    for (const Step& step : steps) {
        std::vector<Color32> whole, pieces;
        draw(plain, step, whole);  // nothing to split: the kept split stays as it was
        draw(merged, step, pieces);
        EXPECT_EQ(device_->stats().drawCalls, step.drawCalls) << step.what;
        ASSERT_EQ(whole.size(), pieces.size());
        int differing = 0;
        for (size_t i = 0; i < whole.size(); ++i)
            if (!(pieces[i] == whole[i])) ++differing;
        EXPECT_EQ(differing, 0) << step.what;
    }
}

// A blended look-alike joins an earlier one's draw when nothing drawn between them covers its
// pixels, so blending comes out as in list order; over something in between it draws apart.
TEST_F(GLRenderDeviceTest, BlendedLookAlikesShareADrawOnlyPastWhatTheyDoNotOverlap) {
    auto red = Colored(ShaderKind::Transparent, Color(1.0f, 0.0f, 0.0f, 0.5f));
    auto green = Colored(ShaderKind::Transparent, Color(0.0f, 1.0f, 0.0f, 0.5f));
    auto quad = Quad(0.3f);
    auto draw = [&](float greenAt) {
        RenderList list;
        const float xs[3] = {-1.0f, greenAt, 1.0f};
        for (int i = 0; i < 3; ++i) {
            DrawItem item =
                Item(*quad, i == 1 ? green.get() : red.get(), Matrix4x4::Translate(Vector3(xs[i], 0.0f, 0.0f)));
            item.depth = 3.0f - static_cast<float>(i);
            list.items.push_back(item);
        }
        device_->Render(kFront, list, nullptr);
    };
    draw(0.0f);
    EXPECT_EQ(device_->stats().drawCalls, 2) << "both reds in one draw past the green between";
    draw(0.8f);
    EXPECT_EQ(device_->stats().drawCalls, 3) << "the second red lies over the green";
    int x, y;
    Project(kFront, Vector3(0.85f, 0.0f, 0.0f), x, y);
    EXPECT_TRUE(Near(Pixel(x, y), Color32(128, 64, 0, 255))) << "red blended over green, as listed";
}

// A mesh rewritten every frame (particles) keeps its buffers: growing lays them out again,
// shrinking rewrites them in place, and each frame draws only what the mesh holds now.
TEST_F(GLRenderDeviceTest, AMeshRewrittenEachFrameDrawsWhatItHoldsNow) {
    Mesh mesh;
    mesh.name = "Sparks";
    auto white = Colored(ShaderKind::Unlit, Color::white);
    RenderList list;
    list.items.push_back(Item(mesh, white.get()));
    struct Frame {
        std::vector<float> xs;
        Color colour;
    };
    const Frame frames[] = {
        {{-0.6f}, Color::red},
        {{-0.6f}, Color::green},              // the same size, in place
        {{-0.6f, 0.0f, 0.6f}, Color::blue},   // grown
        {{0.6f}, Color::green},               // shrunk: the others are gone
    };
    for (const Frame& f : frames) {
        mesh.vertices.clear();
        mesh.normals.clear();
        mesh.triangles.clear();
        for (float x : f.xs) AddFace(mesh, Vector3(x, 0.0f, 0.0f), Vector3(0.0f, 0.0f, -1.0f), Vector3::up, 0.2f);
        mesh.colors.assign(mesh.vertices.size(), f.colour);
        mesh.MarkChanged();
        device_->Render(kFront, list, nullptr);
        EXPECT_EQ(device_->stats().meshUploads, 1);
        const Color32 want(static_cast<uint8_t>(f.colour.r * 255.0f), static_cast<uint8_t>(f.colour.g * 255.0f),
                           static_cast<uint8_t>(f.colour.b * 255.0f), 255);
        for (float x : {-0.6f, 0.0f, 0.6f}) {
            const bool held = std::find(f.xs.begin(), f.xs.end(), x) != f.xs.end();
            int px, py;
            Project(kFront, Vector3(x, 0.0f, 0.0f), px, py);
            EXPECT_TRUE(Near(Pixel(px, py), held ? want : Color32(0, 0, 0, 255)))
                << f.xs.size() << " quads, at x " << x;
        }
    }
    device_->Render(kFront, list, nullptr);
    EXPECT_EQ(device_->stats().meshUploads, 0) << "an unchanged mesh stays on the GPU";
}

// A body's own block (a damage flash, an outline) keeps it out of its look-alikes' draw.
TEST_F(GLRenderDeviceTest, ABodysOwnFlashOrOutlineDrawsItApart) {
    std::unique_ptr<Mesh> body = Quad(0.3f);
    body->boneWeights.assign(body->vertices.size(), BoneWeight{{0, 0, 0, 0}, {1.0f, 0.0f, 0.0f, 0.0f}});
    body->bindposes = {Matrix4x4::identity};
    auto grey = Colored(ShaderKind::Toon, Color(0.4f, 0.4f, 0.4f, 1.0f));
    MaterialProperties flash, outline;
    flash.SetColor("_ColorMask", Color(0.6f, 0.0f, 0.0f, 1.0f));
    outline.SetFloat("ZBOutline", 1.0f);
    const float xs[4] = {-1.5f, -0.5f, 0.5f, 1.5f};
    const MaterialProperties* blocks[4] = {nullptr, &flash, nullptr, &outline};
    RenderList list;
    for (int i = 0; i < 4; ++i) {
        list.boneMatrices.push_back(Matrix4x4::Translate(Vector3(xs[i], 0.0f, 0.0f)));
        DrawItem item = Item(*body, grey.get());
        item.boneOffset = static_cast<uint32_t>(i);
        item.boneCount = 1;
        item.block = blocks[i];
        list.items.push_back(item);
    }
    device_->Render(kFront, list, nullptr);
    EXPECT_EQ(device_->stats().drawCalls, 4) << "the plain pair, the flashed one, the outlined one and its hull";
    int x, y;
    Project(kFront, Vector3(xs[0], 0.0f, 0.0f), x, y);
    const Color32 plain = Pixel(x, y);
    Project(kFront, Vector3(xs[1], 0.0f, 0.0f), x, y);
    const Color32 flashed = Pixel(x, y);
    EXPECT_GT(flashed.r, plain.r + 100) << "only the flashed body turns red";
    Project(kFront, Vector3(xs[2], 0.0f, 0.0f), x, y);
    EXPECT_TRUE(Near(Pixel(x, y), plain)) << "the plain body batched with the first draws like it";
}

TEST_F(GLRenderDeviceTest, RenderTextureHoldsWhatWasDrawn) {
    auto quad = Quad();
    auto green = Colored(ShaderKind::Unlit, Color::green);
    RenderTexture target(32, 16);
    RenderList list;
    list.items.push_back(Item(*quad, green.get()));
    const RenderView view = LookAt(Vector3(0.0f, 0.0f, -3.0f), Vector3::zero, 32, 16);
    device_->Render(view, list, &target);
    const Texture2D& out = target.contents();
    ASSERT_EQ(out.width, 32);
    ASSERT_EQ(out.height, 16);
    ASSERT_EQ(out.pixels.size(), 32u * 16u);
    EXPECT_TRUE(Near(out.pixels[8 * 32 + 16], Color32(0, 255, 0, 255)));
    EXPECT_TRUE(Near(out.pixels[0], Color32(0, 0, 0, 255)));
}

// Listed first, the transparent quad still goes after the opaque one behind it, and blends.
TEST_F(GLRenderDeviceTest, TransparentBlendsOverOpaque) {
    auto front = Quad(1.0f, true, 0.0f);
    auto back = Quad(1.0f, true, 0.5f);
    auto glass = Colored(ShaderKind::Transparent, Color(1.0f, 0.0f, 0.0f, 0.5f));
    auto blue = Colored(ShaderKind::Unlit, Color::blue);
    RenderList list;
    list.items.push_back(Item(*front, glass.get()));
    list.items.push_back(Item(*back, blue.get()));
    device_->Render(kFront, list, nullptr);
    EXPECT_TRUE(Near(Centre(), Color32(128, 0, 128, 255)));
}

// The focus effect dims the picture, more at the corners, and leaves what is over it untouched;
// it costs one draw, and none at weight 0.
TEST_F(GLRenderDeviceTest, TheScreenEffectDimsAllButTheFocusedItemsAndMoreAtTheCorners) {
    auto wall = Quad(4.0f, true, 0.5f);  // fills the view
    auto spot = Quad(0.3f, true, 0.0f);
    auto blue = Colored(ShaderKind::Unlit, Color::blue);
    auto red = Colored(ShaderKind::Unlit, Color::red);
    RenderList list;
    list.items.push_back(Item(*wall, blue.get()));
    list.items.push_back(Item(*spot, red.get()));
    list.items[1].overEffect = true;
    RenderView view = kFront;
    view.effect.color = Color::black;
    view.effect.intensity = 0.5f;
    view.effect.vignette = 0.3f;

    view.effect.weight = 0.0f;
    device_->Render(view, list, nullptr);
    EXPECT_EQ(device_->stats().drawCalls, 2);
    EXPECT_TRUE(Near(Pixel(kSize / 2, 4), Color32(0, 0, 255, 255)));
    EXPECT_TRUE(Near(Pixel(1, 1), Color32(0, 0, 255, 255)));

    view.effect.weight = 1.0f;
    device_->Render(view, list, nullptr);
    EXPECT_EQ(device_->stats().drawCalls, 3);
    EXPECT_TRUE(Near(Centre(), Color32(255, 0, 0, 255))) << "the focused item is drawn over the dimming";
    const int edge = Pixel(kSize / 2, 4).b, corner = Pixel(1, 1).b;
    EXPECT_NEAR(edge, 255 * (1.0f - 0.5f - 0.3f * 0.37f), 8) << "half dimmed, and a little more off the centre";
    EXPECT_NEAR(corner, 255 * (1.0f - 0.5f - 0.3f * 0.91f), 8);
    EXPECT_LT(corner, edge);

    view.effect.weight = 0.5f;
    device_->Render(view, list, nullptr);
    EXPECT_NEAR(Pixel(1, 1).b, 255 * (1.0f - 0.5f * (0.5f + 0.3f * 0.91f)), 8) << "the weight scales the dimming";
}

TEST_F(GLRenderDeviceTest, SameListDrawsTheSamePixels) {
    auto cube = Cube();
    Material toon(ShaderKind::Toon);
    toon.properties.SetColor("_RimColor", Color(1.0f, 0.8f, 0.2f, 1.0f));
    toon.properties.SetFloat("_DissolveAmount", 0.3f);
    toon.properties.SetFloat("_GridSurface", 1.0f);
    ShaderGlobals::SetInt("_EnableGrid", 1);
    ShaderGlobals::SetVector("_GridAlignment", Vector4(4.0f, 4.0f, 0.0f, 0.0f));
    RenderView view = LookAt(Vector3(2.0f, 1.5f, -3.0f), Vector3::zero);
    view.hasLight = true;
    view.lightDirection = Vector3(0.6f, -0.8f, 0.3f).normalized();
    RenderList list;
    list.items.push_back(Item(*cube, &toon));
    std::vector<Color32> first, second;
    device_->Render(view, list, nullptr);
    ASSERT_TRUE(device_->ReadPixels(kSize, kSize, first));
    device_->Render(view, list, nullptr);
    ASSERT_TRUE(device_->ReadPixels(kSize, kSize, second));
    EXPECT_TRUE(first == second);
}

// A changed mesh or texture uploads again; a destroyed one's copy goes within the eviction sweep.
TEST_F(GLRenderDeviceTest, GpuCopiesFollowVersionAndLifetime) {
    auto quad = Quad();
    auto texture = std::make_unique<Texture2D>(1, 1, Color32(255, 255, 255, 255));
    auto unlit = Colored(ShaderKind::Unlit, Color::white);
    unlit->properties.SetTexture("_BaseMap", texture.get());
    RenderList list;
    list.items.push_back(Item(*quad, unlit.get()));
    device_->Render(kFront, list, nullptr);
    EXPECT_TRUE(Near(Centre(), Color32(255, 255, 255, 255)));

    quad->colors.assign(quad->vertices.size(), Color(1.0f, 0.0f, 1.0f));
    texture->SetPixel(0, 0, Color32(255, 255, 0, 255));
    device_->Render(kFront, list, nullptr);
    EXPECT_TRUE(Near(Centre(), Color32(255, 255, 255, 255))) << "unchanged versions: the old copies draw";
    quad->MarkChanged();
    device_->Render(kFront, list, nullptr);
    EXPECT_TRUE(Near(Centre(), Color32(255, 0, 255, 255))) << "the mesh's colours";
    texture->MarkChanged();
    device_->Render(kFront, list, nullptr);
    EXPECT_TRUE(Near(Centre(), Color32(255, 0, 0, 255))) << "and the texture's";
    EXPECT_EQ(device_->cachedMeshCount(), 1u);
    EXPECT_EQ(device_->cachedTextureCount(), 1u);

    quad.reset();
    texture.reset();
    RenderList empty;
    for (int i = 0; i < 30; ++i) device_->Render(kFront, empty, nullptr);
    EXPECT_EQ(device_->cachedMeshCount(), 0u);
    EXPECT_EQ(device_->cachedTextureCount(), 0u);
}

// A broken mesh is skipped (and logged), not read past.
TEST_F(GLRenderDeviceTest, MeshNamingMissingVerticesDrawsNothing) {
    auto quad = Quad();
    quad->triangles[2] = 40;
    auto red = Colored(ShaderKind::Unlit, Color::red);
    RenderList list;
    list.items.push_back(Item(*quad, red.get()));
    engine::LogCapture log;
    device_->Render(kFront, list, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Mesh 'Quad' is not drawn: triangle 0 names vertex 40 of 4"), 1);
    EXPECT_EQ(device_->stats().drawCalls, 0);
    EXPECT_TRUE(Near(Centre(), Color32(0, 0, 0, 255)));
}

// Over a quad nearer the camera, a depth-tested line hides and one drawn on top shows.
TEST_F(GLRenderDeviceTest, DebugLinesHonourDepthTest) {
    auto quad = Quad(1.0f, true, -1.0f);
    auto blue = Colored(ShaderKind::Unlit, Color::blue);
    RenderList list;
    list.items.push_back(Item(*quad, blue.get()));
    for (bool depthTest : {true, false}) {
        SCOPED_TRACE(depthTest ? "depth tested" : "on top");
        device_->Render(kFront, list, nullptr);
        DebugDraw::Shape line;
        line.from = Vector3(0.0f, -0.5f, 0.0f);
        line.to = Vector3(0.0f, 0.5f, 0.0f);
        line.color = Color::red;
        line.depthTest = depthTest;
        device_->DrawDebugShapes(kFront, {line});
        std::vector<Color32> row;
        ASSERT_TRUE(device_->ReadPixels(kSize / 2 - 2, kSize / 2, 5, 1, row));
        int red = 0;
        for (Color32 c : row) red += c.r > 200 && c.b < 50;
        EXPECT_EQ(red > 0, !depthTest);
    }
}

}  // namespace
}  // namespace engine
