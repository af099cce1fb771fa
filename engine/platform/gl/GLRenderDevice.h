#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Graphics.h"

namespace engine {

class Mesh;
class Texture2D;
class RenderTexture;
namespace gldraw {
struct Looks;  // a draw's uniforms, resolved (in the source)
}

// The OpenGL 3.3 core device. Needs a current context for its whole life (create it after the
// window's context, destroy it before). Front faces are clockwise seen from the front, as
// Cross(b - a, c - a) points at the viewer in the engine's left-handed frame.
class GLRenderDevice final : public RenderDevice {
public:
    // Null with error set ("toon skinned vertex shader: 0:12: ...") when a shader does not build.
    static std::unique_ptr<GLRenderDevice> Create(std::string& error);
    ~GLRenderDevice() override;
    GLRenderDevice(const GLRenderDevice&) = delete;
    GLRenderDevice& operator=(const GLRenderDevice&) = delete;

    void Render(const RenderView& view, const RenderList& list, RenderTexture* target) override;
    // Lines, spheres (three circles) and boxes over the last screen render; text is not drawn.
    void DrawDebugShapes(const RenderView& view, const std::vector<DebugDraw::Shape>& shapes) override;
    // The interface over the screen target: the game screen (Screen's pixels) stretched over
    // pixelWidth x pixelHeight from the viewport's corner (SetViewport's, else 0, 0). Alpha
    // blended, no depth; a clipped command is scissored to its clip.
    void DrawUi(const ui::UiDrawList& list, int pixelWidth, int pixelHeight) override;

    // The screen target's rectangle in the back buffer (letterboxing); until set, or after a
    // zero size, 0, 0 and the view's pixel size.
    void SetViewport(int x, int y, int w, int h);
    // RGBA8 of the bound framebuffer from its corner (or x, y), rows bottom-up.
    bool ReadPixels(int width, int height, std::vector<Color32>& out) const;
    bool ReadPixels(int x, int y, int width, int height, std::vector<Color32>& out) const;

    // The last Render's: draw calls and triangles issued (renderers and culled from the list).
    const FrameStats& stats() const { return stats_; }
    // The last DrawUi's draw calls and triangles.
    const FrameStats& uiStats() const { return uiStats_; }
    // GPU copies held (tests, leak checks).
    size_t cachedMeshCount() const { return meshes_.size(); }
    size_t cachedTextureCount() const { return textures_.size(); }

    // Bone matrices one draw takes on the GPU; more skin on the CPU.
    static constexpr int kMaxGpuBones = 64;
    // Cached copies nobody drew for this many frames are let go.
    static constexpr uint64_t kEvictAfterFrames = 120;
    // Instances one draw takes at most.
    static constexpr int kMaxInstances = 128;
    static constexpr int kBoneTextureUnit = 1;
    static constexpr int kReflectionTextureUnit = 2;
    static constexpr int64_t kFlushTriangles = 12000;  // drawn between flushes

private:
    bool offeredQualityLevels_ = false;  // withdrawn with the device, so a later headless run has none
    struct Program;
    struct MeshEntry;
    struct TextureEntry;
    struct TargetEntry;
    struct Plan;

    GLRenderDevice() = default;
    bool Init(std::string& error);
    // The program of a key (ProgramKey in the source), built and kept; false with error set
    // when its sources do not build.
    bool BuildProgram(uint32_t key, std::string& error);
    // Null, logged once, when it does not build.
    Program* ProgramFor(int kind, int variant, int influences, uint32_t features);
    // Binds p with the frame's and the draw's transform or bones; true for a mirrored model.
    bool UseProgramFor(Program& p, const RenderView& view, const RenderList& list, const DrawItem* const* items,
                       int batch, bool instanced, bool cpuSkin);
    // glUseProgram only when another one is bound.
    void Use(unsigned program);
    bool InitUi(std::string& error);
    bool InitEffect(std::string& error);
    // The scene's items of one side of the screen effect (all of them without one).
    void DrawScene(const RenderView& view, const RenderList& list);
    void DrawEffect(const ScreenEffect& effect);

    MeshEntry* UploadMesh(const Mesh& mesh);
    unsigned TextureFor(const Texture2D* texture);
    TargetEntry* TargetFor(RenderTexture& target);
    // The smaller target the scene goes to under a quality level's resolution scale; null at
    // full scale (or when it cannot be made).
    TargetEntry* ScaledScreen(int width, int height);
    // items[0] drawn, with items[1..batch) as further instances (same mesh, sub-mesh and looks;
    // their bones or model matrices in the frame's texture). looks: items[0]'s, when known.
    void DrawItemNow(const RenderView& view, const RenderList& list, const DrawItem* const* items, int batch,
                     const gldraw::Looks* looks = nullptr);
    // One pass's planned batches: the opaque ones each at the place of its first item, the
    // blended ones in list order.
    void DrawBatches(const RenderView& view, const RenderList& list, bool blended);
    // Groups the items that can share a draw, and uploads the frame's bones and the
    // still instances' matrices into one buffer texture.
    void UploadInstances(const RenderView& view, const RenderList& list);
    void PlanBatches(const Matrix4x4& viewProjection, const RenderList& list, bool stillsFit);
    void DrawCpuSkinned(MeshEntry& entry, const Mesh& mesh, const RenderList& list, const DrawItem& item,
                        int firstIndex, int indexCount);
    void BeginFrameUniforms(Program& p, const RenderView& view);
    // The toon shading's scene values.
    void SetSceneLightUniforms(Program& p, const RenderView& view);
    // The item's triangles, as instances when instances > 0, on the CPU past the GPU's bones.
    void DrawTriangles(MeshEntry& entry, const Mesh& mesh, const RenderList& list, const DrawItem& item,
                       size_t first, size_t count, bool cpuSkin, bool mirrored, int instances);
    void Evict();
    void LogOnce(const std::string& key, const std::string& message, bool warning = false);

    std::map<uint32_t, std::unique_ptr<Program>> programs_;  // by key; a failed build keeps id 0
    bool secondLight_ = false;                               // this frame's scene has the second light
    unsigned whiteTexture_ = 0;
    unsigned debugVao_ = 0;
    unsigned debugVbo_ = 0;
    std::unordered_map<uint32_t, std::unique_ptr<MeshEntry>> meshes_;
    std::unordered_map<uint32_t, std::unique_ptr<TextureEntry>> textures_;
    std::unordered_map<uint32_t, std::unique_ptr<TargetEntry>> targets_;
    std::vector<std::string> logged_;
    std::vector<float> scratch_;  // CPU-skinned vertices and debug lines
    // The frame's bone matrices for the instanced programs; not ready when they do not fit.
    unsigned boneBuffer_ = 0, boneTexture_ = 0;
    int maxBufferTexels_ = 0;
    bool boneTextureReady_ = false;
    std::vector<int> bases_;
    int64_t trianglesSinceFlush_ = 0;
    std::vector<float> boneRows_;  // the frame's bones as the shader reads them
    std::vector<const DrawItem*> batch_;
    std::unique_ptr<Plan> plan_;
    unsigned boundProgram_ = 0;  // what glUseProgram last bound, as far as this device knows
    FrameStats stats_;
    // The interface: one program, and buffers kept and regrown as lists get longer.
    unsigned uiProgram_ = 0;
    int uiScreenSize_ = -1;
    int uiGrayscale_ = -1;
    int uiBrightness_ = -1;
    unsigned uiVao_ = 0, uiVbo_ = 0, uiEbo_ = 0, uiSampler_ = 0;
    size_t uiVboBytes_ = 0, uiEboBytes_ = 0;
    FrameStats uiStats_;
    unsigned effectProgram_ = 0, effectVao_ = 0;
    int effectColor_ = -1, effectVignette_ = -1;
    bool overEffect_ = false;     // which side of the screen effect DrawScene draws
    bool splitByEffect_ = false;  // without an effect every item is on the one side
    bool OnThisSide(const DrawItem& item) const { return !splitByEffect_ || item.overEffect == overEffect_; }
    uint64_t frame_ = 0;
    bool viewportSet_ = false;
    int viewport_[4] = {0, 0, 0, 0};
    int lastScreen_[4] = {0, 0, 0, 0};
    std::unique_ptr<TargetEntry> scaledScreen_;
    int outlineViewport_[2] = {1, 1};  // the size the outline's pixel width is measured in
};

}  // namespace engine
