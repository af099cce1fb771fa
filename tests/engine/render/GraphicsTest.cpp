/*
 * Follows a frame from the camera to the device without drawing a pixel. RenderView::FromCamera
 * gathers the matrices, the main light, the ambient colours and the volume effect;
 * Graphics::Collect uses that view to cull the renderers and fill a RenderList; and Sort puts the
 * list into drawing order. Counting devices stand at the end of the path to show what a real one
 * would be given. The device, the shader globals and the render hooks are shared by the whole
 * process, so a test that sets them has to have them undone, in TearDown or by itself.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

using engine::Camera;
using engine::DrawItem;
using engine::GameObject;
using engine::Graphics;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;
using engine::Quaternion;
using engine::RenderList;
using engine::RenderView;
using engine::Screen;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// The three low bits of i choose the signs of x, y and z: corner 5, binary 101, is (0.5, -0.5,
// 0.5). Just the two faces across z have triangles, which makes four per box, the figure the
// triangle counts below are built on.
std::unique_ptr<Mesh> Cube() {
    auto m = std::make_unique<Mesh>();
    for (int i = 0; i < 8; ++i) m->vertices.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    m->triangles = {0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7};
    // The bounds are not kept up to date by writing to vertices, and culling has nothing else to
    // judge the box by.
    m->RecalculateBounds();
    return m;
}

class GraphicsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetResolution(1080, 1920);
        cube_ = Cube();
    }
    void TearDown() override {
        // The tests' devices are local variables, already gone when this runs, so the pointer is
        // dropped before the engine is taken down.
        Graphics::SetDevice(nullptr);
        // A colour such as _SkyColor, set by one test, would otherwise reach the views of the
        // next.
        engine::ShaderGlobals::Clear();
        EngineFixture::TearDown();
    }
    Camera* MakeCamera(const Vector3& pos, const Vector3& euler) {
        GameObject* go = GameObject::Create("MainCamera");
        go->transform()->SetPosition(pos);
        go->transform()->SetRotation(Quaternion::Euler(euler));
        return go->AddComponent<Camera>();
    }
    MeshRenderer* MakeBox(const char* name, const Vector3& pos) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        // The filter gets a bare pointer and the fixture keeps ownership. As a member, cube_ is
        // destroyed after TearDown, so it outlasts the objects that use it.
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(cube_.get());
        return go->AddComponent<MeshRenderer>();
    }
    std::unique_ptr<Mesh> cube_;
};

// Repeats by hand what the GPU does: divide by w, then map -1..1 to pixels, so a point at the
// centre of a 1080 wide view gives (0 + 1) * 0.5 * 1080 = 540. The depth is negated because view
// space looks down -z.
Vector3 Project(const RenderView& view, const Vector3& world) {
    const Vector4 clip = view.viewProjection * Vector4(world.x, world.y, world.z, 1.0f);
    const Vector4 eye = view.view * Vector4(world.x, world.y, world.z, 1.0f);
    return {(clip.x / clip.w + 1.0f) * 0.5f * static_cast<float>(view.pixelWidth),
            (clip.y / clip.w + 1.0f) * 0.5f * static_cast<float>(view.pixelHeight), -eye.z};
}

TEST_F(GraphicsTest, ViewAndProjectionAgreeWithTheCameraMapping) {
    Camera* cam = MakeCamera({-2, 12, -6}, {55, -20, 0});
    const RenderView view = RenderView::FromCamera(*cam, Screen::width(), Screen::height());
    const Vector3 points[] = {{1, 0, 8}, {-4, 2, 3}, {6, -1, 20}, {0, 0, 0}};
    for (const Vector3& p : points) {
        // The camera's own mapping and the matrices are two routes to the same pixel. If they
        // parted, what is picked with the pointer would not be what is drawn there.
        const Vector3 expected = cam->WorldToScreenPoint(p);
        const Vector3 got = Project(view, p);
        EXPECT_NEAR(got.x, expected.x, 1e-3f) << p.x << "," << p.y << "," << p.z;
        EXPECT_NEAR(got.y, expected.y, 1e-3f) << p.x << "," << p.y << "," << p.z;
        EXPECT_NEAR(got.z, expected.z, 1e-4f);
    }
    // And from pixels: a point on the ray through a pixel projects back onto it.
    const Vector2 pixels[] = {{0, 0}, {1080, 1920}, {100, 1700}};
    for (const Vector2& px : pixels) {
        // The distance of 7 is arbitrary, since each point along the ray covers the same pixel.
        // The list includes two opposite corners of the screen, where an error in the aspect ratio
        // is largest.
        const Vector3 got = Project(view, cam->ScreenPointToRay(px).GetPoint(7.0f));
        EXPECT_NEAR(got.x, px.x, 1e-3f);
        EXPECT_NEAR(got.y, px.y, 1e-3f);
    }
    // The near plane maps to depth -1 and the far one to +1.
    const Vector3 fwd = cam->transform()->forward();
    // Depth after the divide by w, in the -1 to 1 range that OpenGL uses. Both planes are measured
    // along the camera's forward axis from its position.
    auto ndcZ = [&view](const Vector3& p) {
        const Vector4 c = view.viewProjection * Vector4(p.x, p.y, p.z, 1.0f);
        return c.z / c.w;
    };
    EXPECT_NEAR(ndcZ(cam->transform()->position() + fwd * cam->nearClipPlane), -1.0f, 1e-4f);
    EXPECT_NEAR(ndcZ(cam->transform()->position() + fwd * cam->farClipPlane), 1.0f, 1e-3f);
}

TEST_F(GraphicsTest, ViewTakesTheStrongestDirectionalLightAndAmbient) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    auto addLight = [](float intensity, engine::Light::Type type, const Vector3& euler) {
        GameObject* go = GameObject::Create("Light");
        go->transform()->SetRotation(Quaternion::Euler(euler));
        auto* light = go->AddComponent<engine::Light>();
        light->intensity = intensity;
        light->type = type;
        return light;
    };
    // The sun's 2.0 wins because each stronger light is ruled out for a different reason: the 5.0
    // is a point light and the 9.0 is disabled. The 0.5 is valid but weaker, and it comes first,
    // so taking the first match would fail.
    addLight(0.5f, engine::Light::Type::Directional, {0, 0, 0});
    addLight(5.0f, engine::Light::Type::Point, {0, 0, 0});
    engine::Light* sun = addLight(2.0f, engine::Light::Type::Directional, {90, 0, 0});
    sun->shadows = true;
    addLight(9.0f, engine::Light::Type::Directional, {0, 0, 0})->SetEnabled(false);
    engine::ShaderGlobals::SetColor("_SkyColor", engine::Color::red);
    const RenderView view = RenderView::FromCamera(*cam, 100, 100);
    ASSERT_TRUE(view.hasLight);
    // Turning 90 degrees about x tips the forward direction straight down, to (0, -1, 0).
    EXPECT_TRUE(Vector3::Approximately(view.lightDirection, Vector3(0, -1, 0), 1e-5f));
    // The colour carries the intensity: white times 2 is (2, 2, 2), with alpha left at 1.
    EXPECT_EQ(view.lightColor, engine::Color(2, 2, 2, 1));
    EXPECT_TRUE(view.shadows);
    EXPECT_EQ(view.ambientSky, engine::Color::red);
    // The sky colour was set as a shader global and is taken from there; the ground colour was
    // not, and falls back to the render settings.
    EXPECT_EQ(view.ambientGround, engine::RenderSettings::ambientGroundColor);
}

TEST_F(GraphicsTest, CullsByFrustumLayerAndEnabled) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    // Every bit is set but number 5, so the camera sees each layer except the one Hidden layer is
    // moved to.
    cam->cullingMask = ~(1 << 5);
    MeshRenderer* ahead = MakeBox("Ahead", {0, 0, 10});
    MakeBox("Behind", {0, 0, -10});
    MakeBox("Aside", {100, 0, 10});
    MakeBox("Hidden layer", {0, 1, 10})->gameObject()->layer = 5;
    MakeBox("Off", {0, -1, 10})->SetEnabled(false);
    MakeBox("Inactive", {1, 0, 10})->gameObject()->SetActive(false);
    MakeBox("Far", {0, 0, 2000});
    MakeBox("Edge", {0, 0, -0.1f});  // straddles the near plane

    engine::NullRenderDevice device;
    Graphics::SetDevice(&device);
    const engine::FrameStats stats = Graphics::RenderCamera(*cam);
    EXPECT_EQ(device.frames, 1);
    // Ahead and Edge are drawn. Behind, Aside and Far fail the frustum test and count as culled,
    // while the boxes that are masked, disabled or inactive drop out earlier and appear in neither
    // number. Two boxes of four triangles make the eight.
    EXPECT_EQ(stats.renderers, 2);
    EXPECT_EQ(stats.culled, 3);
    EXPECT_EQ(stats.drawCalls, 2);
    EXPECT_EQ(stats.triangles, 8);
    EXPECT_EQ(Graphics::lastStats().renderers, 2);

    RenderList list;
    Graphics::Collect(RenderView::FromCamera(*cam, 1080, 1920), list);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].mesh, cube_.get());
    EXPECT_EQ(list.items[0].model, ahead->transform()->localToWorldMatrix());
    // A box without a material is still listed, with a null pointer, so a device has to cope with
    // null here.
    EXPECT_EQ(list.items[0].material, nullptr);
    EXPECT_NEAR(list.items[0].depth, 10.0f, 1e-5f);
}

// The heaviest enabled volume sets the frame's effect; the renderers on its focus layers go
// over it, after the rest, whatever their queue.
TEST_F(GraphicsTest, TheHeaviestVolumeSetsTheEffectAndItsFocusLayersDrawOverIt) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    MeshRenderer* focused = MakeBox("Focused", {0, 0, 10});
    focused->gameObject()->layer = 28;
    MakeBox("Plain", {0, 1, 10});
    auto addVolume = [](float weight) {
        auto* v = GameObject::Create("Volume")->AddComponent<engine::PostProcessVolume>();
        v->weight = weight;
        // A bit mask, where the object's layer is a plain number: 1 << 28 selects layer 28.
        v->focusLayers = 1 << 28;
        return v;
    };
    RenderList list;
    // The view is built anew so that it sees the volumes as they are now. Collect starts the list
    // afresh, which is why one list can serve both passes.
    auto collect = [&] {
        const RenderView view = RenderView::FromCamera(*cam, 100, 100);
        Graphics::Collect(view, list);
        list.Sort();
        return view;
    };

    engine::PostProcessVolume* light = addVolume(0.0f);
    RenderView view = collect();
    EXPECT_FALSE(view.effect.active()) << "a volume at weight 0 draws nothing";
    for (const DrawItem& item : list.items) EXPECT_FALSE(item.overEffect);

    light->weight = 0.25f;
    engine::PostProcessVolume* heavy = addVolume(0.75f);
    heavy->intensity = 0.4f;
    addVolume(1.0f)->SetEnabled(false);
    view = collect();
    // The weights are 0.25, 0.75 and a disabled 1.0, so 0.75 is the heaviest that counts. Its
    // intensity of 0.4 is taken as it is, not blended with the lighter volume's.
    EXPECT_FLOAT_EQ(view.effect.weight, 0.75f);
    EXPECT_FLOAT_EQ(view.effect.intensity, 0.4f);
    ASSERT_EQ(list.items.size(), 2u);
    // Focused was made first and shares its queue with Plain, yet it comes out last: being over
    // the effect outranks the other sort keys.
    EXPECT_FALSE(list.items[0].overEffect);
    EXPECT_TRUE(list.items[1].overEffect);
    EXPECT_EQ(list.items[1].model, focused->transform()->localToWorldMatrix());
}

// The hook is a plain function pointer with no data of its own, so the count has to live outside
// the test.
int beforeRenderCalls = 0;
void CountBeforeRender() { ++beforeRenderCalls; }

// Draws nothing. The width and the item count are overwritten by each Render and so describe the
// latest one, while the debug calls add up.
class CountingDevice : public engine::RenderDevice {
public:
    void Render(const RenderView& v, const RenderList& list, engine::RenderTexture*) override {
        lastWidth = v.pixelWidth;
        items = static_cast<int>(list.items.size());
    }
    void DrawDebugShapes(const RenderView&, const std::vector<engine::DebugDraw::Shape>&) override { ++debug; }
    int lastWidth = 0, items = 0, debug = 0;
};

TEST_F(GraphicsTest, RealDevicesGetTheHooksTargetsAndDebugShapes) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    MakeBox("Ahead", {0, 0, 10});
    beforeRenderCalls = 0;
    Graphics::AddBeforeRender(&CountBeforeRender);
    Graphics::AddBeforeRender(&CountBeforeRender);
    cam->Render();  // the null device: nothing drawn, no hook
    EXPECT_EQ(beforeRenderCalls, 0);

    CountingDevice device;
    Graphics::SetDevice(&device);
    Graphics::drawDebugShapes = true;
    cam->Render();
    // One call although the hook was added twice: adding the same function again does not make it
    // run twice.
    EXPECT_EQ(beforeRenderCalls, 1);
    EXPECT_EQ(device.lastWidth, 1080);
    EXPECT_EQ(device.items, 1);
    EXPECT_EQ(device.debug, 1);
    engine::RenderTexture target(64, 32);
    cam->targetTexture = &target;
    cam->Render();
    // With a target texture the view takes its size from the texture, 64 by 32, and not from the
    // screen.
    EXPECT_EQ(device.lastWidth, 64);
    EXPECT_EQ(device.debug, 1);  // debug shapes go to the screen only
    // The fixture's TearDown touches neither this flag nor the hooks, so both are undone here. A
    // single removal is enough.
    Graphics::drawDebugShapes = false;
    Graphics::RemoveBeforeRender(&CountBeforeRender);
}

TEST_F(GraphicsTest, LodChosenByScreenHeightOrForced) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    GameObject* group = GameObject::Create("Group");
    MeshRenderer* near = MakeBox("Near", {0, 0, 0});
    MeshRenderer* far = MakeBox("Far", {0, 0, 0});
    near->transform()->SetParent(group->transform());
    far->transform()->SetParent(group->transform());
    auto* lod = group->AddComponent<engine::LODGroup>();
    lod->size = 1.0f;
    lod->lods.resize(2);
    lod->lods[0].screenRelativeTransitionHeight = 0.5f;
    lod->lods[0].renderers = {near};
    lod->lods[1].screenRelativeTransitionHeight = 0.1f;
    lod->lods[1].renderers = {far};

    // Height 1 / (2 d tan 30): 0.87 at 1, 0.29 at 3, 0.087 at 10.
    struct Case { float distance; int forced; int level; int drawn; };
    // Forced -1 leaves the choice to the height, and level -1 means nothing is shown. At distance
    // 3 the height of 0.29 is under 0.5 but over 0.1, so level 1 is used; at 10, 0.087 is under
    // both. Forcing 0 at distance 10 draws the near one regardless, and forcing 5, past the two
    // levels, hides the group.
    const Case cases[] = {{1, -1, 0, 1}, {3, -1, 1, 1}, {10, -1, -1, 0}, {1, 1, 1, 1}, {10, 0, 0, 1}, {1, 5, -1, 0}};
    RenderList list;
    for (const Case& c : cases) {
        group->transform()->SetPosition({0, 0, c.distance});
        lod->ForceLOD(c.forced);
        Graphics::Collect(RenderView::FromCamera(*cam, 1080, 1920), list);
        EXPECT_EQ(lod->currentLod(), c.level) << c.distance << " forced " << c.forced;
        EXPECT_EQ(list.stats.renderers, c.drawn) << c.distance << " forced " << c.forced;
        // Collect sets these flags, so they are read after it. At level -1 both renderers are
        // hidden.
        EXPECT_EQ(near->hiddenByLod(), c.level != 0);
        EXPECT_EQ(far->hiddenByLod(), c.level != 1);
    }
}

TEST(RenderListTest, SortIsStableOpaqueByQueueAndMaterialTransparentBackToFront) {
    Material first, second;  // made in this order, so first sorts ahead
    Material glass(engine::ShaderKind::Transparent);
    EXPECT_EQ(glass.renderQueue, 3000);
    auto item = [](const Material* m, int queue, float depth, int tag) {
        DrawItem d;
        d.material = m;
        d.renderQueue = queue;
        d.depth = depth;
        d.subMesh = tag;  // tells the items apart
        return d;
    };
    RenderList list;
    list.Add(item(&glass, 3000, 5, 0));
    list.Add(item(&second, 2000, 1, 1));
    list.Add(item(&first, 2000, 9, 2));
    list.Add(item(&glass, 3000, 20, 3));
    list.Add(item(&second, 2000, 2, 4));
    list.Add(item(&first, 2450, 0, 5));
    list.Add(item(&glass, 3000, 5, 6));
    list.Add(item(nullptr, 2000, 3, 7));
    list.Sort();
    std::vector<int> order;
    for (const DrawItem& d : list.items) order.push_back(d.subMesh);
    // Queue 2000 goes first: the item without a material (7), then first (2), then second (1 and
    // 4, in list order). Queue 2450 follows (5). The glass comes last from back to front, 20
    // before 5, and the two at depth 5 keep their list order, 0 before 6.
    EXPECT_EQ(order, (std::vector<int>{7, 2, 1, 4, 5, 3, 0, 6}));
    // Add counts the draw calls, one for each item here, and sorting leaves the number alone.
    EXPECT_EQ(list.stats.drawCalls, 8);
}

// A list is sorted from render to render: one that sorts as the last did, one whose blended items
// moved past each other, one that ties where it did not, and one of another length each come out
// as a fresh sort would.
TEST(RenderListTest, ARenderAfterAnotherSortsAsAFreshListWould) {
    Material first, second;
    Material glass(engine::ShaderKind::Transparent);
    struct Frame {
        std::vector<float> glassDepths;  // items 1, 3 and 4 are glass
        std::vector<int> order;          // by tag
    };
    // The opaque items are the same in each frame, so 2 and 0 always lead. In the fourth frame the
    // glass depths of 9, 3 and 7 belong to tags 1, 3 and 4, which gives 1, 4, 3 from back to
    // front.
    const Frame frames[] = {
        {{5, 20, 7}, {2, 0, 3, 4, 1}}, {{5, 20, 7}, {2, 0, 3, 4, 1}},  // as the last
        {{6, 20, 7}, {2, 0, 3, 4, 1}},                                 // moved, the same order
        {{9, 3, 7}, {2, 0, 1, 4, 3}},                                  // past each other
        {{7, 3, 7}, {2, 0, 1, 4, 3}},                                  // a tie: list order
        {{7, 3}, {2, 0, 1, 3}},                                        // shorter
    };
    // One list is kept for the whole loop. With a new one per frame, nothing from the previous
    // sort could affect the next and the test would show nothing.
    RenderList list;
    for (const Frame& f : frames) {
        list.Clear();
        auto add = [&](const Material* m, float depth, int tag) {
            DrawItem d;
            d.material = m;
            d.renderQueue = m->renderQueue;
            d.depth = depth;
            d.subMesh = tag;
            list.Add(d);
        };
        add(&second, 1, 0);
        add(&glass, f.glassDepths[0], 1);
        add(&first, 2, 2);
        add(&glass, f.glassDepths[1], 3);
        if (f.glassDepths.size() > 2) add(&glass, f.glassDepths[2], 4);
        list.Sort();
        std::vector<int> order;
        for (const DrawItem& d : list.items) order.push_back(d.subMesh);
        EXPECT_EQ(order, f.order);
    }
}

TEST_F(GraphicsTest, SkinnedRendererWritesItsBonesIntoTheList) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    auto mesh = Cube();
    mesh->boneWeights.resize(mesh->vertices.size());
    // The whole weight is on the first influence, so the mesh moves rigidly with the single bone.
    for (engine::BoneWeight& w : mesh->boneWeights) w.weight = {1, 0, 0, 0};
    mesh->bindposes = {engine::Matrix4x4::identity};
    GameObject* bone = GameObject::Create("Bone");
    bone->transform()->SetPosition({0, 0, 10});
    auto* skin = GameObject::Create("Body")->AddComponent<engine::SkinnedMeshRenderer>();
    skin->SetSharedMesh(mesh.get());
    // Body itself stays at the origin and just the bone is moved, so whatever turns up at z = 10
    // below can have come from nowhere but the bone.
    skin->bones = {bone->transform()};
    skin->rootBone = bone->transform();
    MakeBox("Box", {0, 0, 5});
    RenderList list;
    Graphics::Collect(RenderView::FromCamera(*cam, 1080, 1920), list);
    ASSERT_EQ(list.items.size(), 2u);
    const DrawItem& skinned = list.items[0];
    EXPECT_EQ(skinned.boneCount, 1u);
    EXPECT_EQ(skinned.boneOffset, 0u);
    // The bone matrices already lead to world space. A model matrix other than the identity would
    // move the mesh a second time.
    EXPECT_EQ(skinned.model, engine::Matrix4x4::identity);
    ASSERT_EQ(list.boneMatrices.size(), 1u);
    EXPECT_EQ(list.boneMatrices[0].GetPosition(), Vector3(0, 0, 10));
    // The half-unit box around the bone at z = 10 ends at 10.5, so the bounds follow the bone and
    // not the object holding the renderer.
    EXPECT_TRUE(skin->bounds().Contains({0, 0, 10.5f}));
    EXPECT_EQ(list.items[1].boneCount, 0u);
}

TEST_F(GraphicsTest, LinesAndBillboardsFaceTheCameraWithATransparentDefault) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    auto* line = GameObject::Create("Line")->AddComponent<engine::LineRenderer>();
    line->positions = {{-1, 0, 10}, {1, 0, 10}, {1, 1, 10}};
    line->loop = true;
    line->widthMultiplier = 0.2f;
    line->startColor = engine::Color::red;
    line->endColor = engine::Color::blue;
    GameObject* sprite = GameObject::Create("Sprite");
    sprite->transform()->SetPosition({0, 0, 5});
    auto* board = sprite->AddComponent<engine::BillboardRenderer>();
    board->color = engine::Color::green;
    RenderList list;
    const RenderView view = RenderView::FromCamera(*cam, 1080, 1920);
    Graphics::Collect(view, list);
    ASSERT_EQ(list.items.size(), 2u);
    const Mesh& strip = *list.items[0].mesh;
    // Each point becomes two vertices, one on either side of the line, so four points give eight.
    // The three segments between them are two triangles each, six in all.
    EXPECT_EQ(strip.vertices.size(), 8u);  // four points with the loop's closing one
    EXPECT_EQ(strip.triangleCount(), 6);
    EXPECT_EQ(strip.colors.front(), engine::Color::red);
    EXPECT_EQ(strip.colors.back(), engine::Color::blue);
    // Vertices 0 and 1 are the pair at the first point, so the distance between them is the width
    // of the line.
    EXPECT_NEAR(Vector3::Distance(strip.vertices[0], strip.vertices[1]), 0.2f, 1e-5f);
    ASSERT_NE(list.items[0].material, nullptr);
    // Neither renderer was given a material. The line still gets one that blends, placed in the
    // transparent queue.
    EXPECT_EQ(list.items[0].material->shader, engine::ShaderKind::Transparent);
    EXPECT_GE(list.items[0].renderQueue, 3000);
    const Mesh& quad = *list.items[1].mesh;
    for (const Vector3& v : quad.vertices) EXPECT_NEAR(v.z, 5.0f, 1e-5f);  // square to the view
    EXPECT_EQ(quad.colors[0], engine::Color::green);
    list.Sort();
    // The line is at depth 10 and the sprite at 5. strip refers to the mesh and not to the list
    // entry, so it stays good while Sort moves the entries about.
    EXPECT_EQ(list.items[0].mesh, &strip);  // further, so drawn first
}

}  // namespace
}  // namespace zbtest
