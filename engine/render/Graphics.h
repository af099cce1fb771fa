#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/debug/DebugDraw.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;
namespace ui {
struct UiDrawList;
}
class Mesh;
class RenderTexture;

// Scene-wide lighting the shaders read when no global value overrides it ("_SkyColor",
// "_EquatorColor", "_GroundColor" of ShaderGlobals win).
class RenderSettings {
public:
    static inline Color ambientSkyColor = Color(0.62f, 0.70f, 0.85f, 1.0f);
    static inline Color ambientEquatorColor = Color(0.45f, 0.45f, 0.42f, 1.0f);
    static inline Color ambientGroundColor = Color(0.25f, 0.22f, 0.20f, 1.0f);
    static void Reset();
};

// The screen effect of a frame: a dimming drawn over the scene, with the items on focusMask's
// layers drawn after it. Off at weight 0.
struct ScreenEffect {
    float weight = 0.0f;
    Color color = Color::black;
    float intensity = 0.0f;
    float vignette = 0.0f;
    int32_t focusMask = 0;
    bool active() const { return weight > 0.0f; }
};

// What one camera sees, as the device needs it.
struct RenderView {
    Matrix4x4 view = Matrix4x4::identity;        // world to camera (camera looks down -z, as OpenGL)
    Matrix4x4 projection = Matrix4x4::identity;  // camera to clip, OpenGL depth -1..1
    Matrix4x4 viewProjection = Matrix4x4::identity;
    Vector3 position;
    Vector3 forward = Vector3(0.0f, 0.0f, 1.0f);
    Vector3 up = Vector3(0.0f, 1.0f, 0.0f);
    int pixelWidth = 0;
    int pixelHeight = 0;
    float fieldOfView = 60.0f;
    int32_t cullingMask = -1;
    Color background = Color(0.35f, 0.55f, 0.75f, 1.0f);
    // The strongest enabled directional light: direction it shines towards, colour x intensity.
    bool hasLight = false;
    Vector3 lightDirection = Vector3(0.0f, -1.0f, 0.0f);
    Color lightColor = Color::white;
    bool shadows = false;
    Color ambientSky, ambientEquator, ambientGround;
    // Frustum planes (normal inwards, w the offset): left, right, bottom, top, near, far.
    std::array<Vector4, 6> planes{};
    ScreenEffect effect;

    static RenderView FromCamera(const Camera& camera, int pixelWidth, int pixelHeight);
    // False when the box lies wholly outside one plane.
    bool Visible(const Vector3& boundsMin, const Vector3& boundsMax) const;
};

// One mesh (a sub-mesh of it) with one material, as the device draws it.
struct DrawItem {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    Matrix4x4 model = Matrix4x4::identity;
    const Material* material = nullptr;         // null: a white toon material
    const MaterialProperties* block = nullptr;  // the renderer's block at this index, or null
    // Skinned: boneCount matrices from RenderList::boneMatrices at boneOffset, in world space
    // (model is then identity).
    uint32_t boneOffset = 0;
    uint32_t boneCount = 0;
    int32_t renderQueue = 2000;
    float depth = 0.0f;  // distance along the view, for sorting
    bool overEffect = false;  // drawn after the screen effect, in focus
};

struct FrameStats {
    int renderers = 0;  // passed every test and drew
    int culled = 0;     // outside the frustum
    int drawCalls = 0;
    int64_t triangles = 0;
    // The device's own: programs bound, and meshes whose vertices went to the GPU this frame.
    int programBinds = 0;
    int meshUploads = 0;
};

// The draw items of one camera's frame, sorted: those under the screen effect first, then those
// over it; in each, opaque by queue then material, transparent (queue 3000 and up) back to front.
class RenderList {
public:
    std::vector<DrawItem> items;
    std::vector<Matrix4x4> boneMatrices;
    FrameStats stats;

    void Clear();
    void Add(const DrawItem& item);
    void Sort();

private:
    // The sort's keys and the items in their new order, kept so a frame's sort allocates nothing.
    struct SortKey {
        uint64_t major;  // over the effect, then the queue
        uint32_t minor;  // the material's creation order, or the depth, far first
        uint32_t index;  // list order breaks ties: the sort is stable
    };
    std::vector<SortKey> keys_;
    std::vector<DrawItem> sorted_;
    // The last sort's order of list places: a frame's list mostly sorts as the last one did, and
    // the order is checked in one pass before a sort is run.
    std::vector<uint32_t> lastOrder_;
    std::vector<SortKey> tried_;
};

// Draws render lists. The window's OpenGL device is one; the null device, the default,
// draws nothing and only counts.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    // target null: the screen (the window's back buffer).
    virtual void Render(const RenderView& view, const RenderList& list, RenderTexture* target) = 0;
    // Debug shapes on top of the last render to the screen.
    virtual void DrawDebugShapes(const RenderView& /*view*/, const std::vector<DebugDraw::Shape>& /*shapes*/) {}
    // The interface over the frame, after the scene: the list's screen pixels map onto the
    // whole of pixelWidth x pixelHeight of the current target.
    virtual void DrawUi(const ui::UiDrawList& /*list*/, int /*pixelWidth*/, int /*pixelHeight*/) {}
    virtual bool IsNull() const { return false; }
};

class NullRenderDevice final : public RenderDevice {
public:
    void Render(const RenderView& view, const RenderList& list, RenderTexture* target) override;
    bool IsNull() const override { return true; }
    int frames = 0;
};

class Graphics {
public:
    // The device frames go to; null restores the null device. Not owned.
    static void SetDevice(RenderDevice* device);
    static RenderDevice& device();

    // Gathers what the camera sees (levels of detail chosen, frustum culled) and draws it into
    // its target texture, or the screen at pixelWidth x pixelHeight (the Screen's size by default).
    static FrameStats RenderCamera(Camera& camera, int pixelWidth = 0, int pixelHeight = 0);
    // The gathering alone (tests, benchmarks).
    // Clears the list first.
    static void Collect(const RenderView& view, RenderList& list);
    static const FrameStats& lastStats();
    // Non-zero, and new each time, while a Collect runs: nothing moves meanwhile, so what a
    // renderer works out from the scene (its bones' world matrices) holds till it ends.
    static uint64_t collectPass();

    // Called at the start of every RenderCamera that goes to a real device (not the null one),
    // so work only drawing needs (posing skeletons) is skipped headless. Added once each.
    static void AddBeforeRender(void (*hook)());
    static void RemoveBeforeRender(void (*hook)());

    // Whether the debug tools' lines and spheres are drawn over the scene.
    static inline bool drawDebugShapes = false;
};

}  // namespace engine
