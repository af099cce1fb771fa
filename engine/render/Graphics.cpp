#include "engine/render/Graphics.h"

#include <algorithm>
#include <cstring>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

void RenderSettings::Reset() {
    ambientSkyColor = Color(0.62f, 0.70f, 0.85f, 1.0f);
    ambientEquatorColor = Color(0.45f, 0.45f, 0.42f, 1.0f);
    ambientGroundColor = Color(0.25f, 0.22f, 0.20f, 1.0f);
}

namespace {

// Live lists are few for the whole process (LiveList::kMaxLists): one each, made on first use
// and never freed, as the scenes.
const LiveListOf<Renderer>& LiveRenderers() {
    static const auto* list = new LiveListOf<Renderer>();
    return *list;
}
const LiveListOf<LODGroup>& LiveLodGroups() {
    static const auto* list = new LiveListOf<LODGroup>();
    return *list;
}
const LiveListOf<Light>& LiveLights() {
    static const auto* list = new LiveListOf<Light>();
    return *list;
}

Vector4 Row(const Matrix4x4& m, int i) { return m.GetRow(i); }

Vector4 NormalizedPlane(const Vector4& p) {
    const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    return length > 0.0f ? Vector4(p.x / length, p.y / length, p.z / length, p.w / length) : p;
}

// How far ahead the gathering asks for renderers, and the two lines of one that it reads first.
constexpr size_t kAhead = 8;
void PrefetchObject(const Renderer* r) {
    __builtin_prefetch(r);
    __builtin_prefetch(reinterpret_cast<const char*>(r) + 64);
}

Color GlobalOr(std::string_view name, const Color& fallback) {
    const int id = MaterialProperties::PropertyToID(name);
    return ShaderGlobals::values().Has(id) ? ShaderGlobals::values().GetColor(id) : fallback;
}

}  // namespace

RenderView RenderView::FromCamera(const Camera& camera, int pixelWidth, int pixelHeight) {
    RenderView v;
    v.pixelWidth = pixelWidth;
    v.pixelHeight = pixelHeight;
    const float aspect =
        pixelWidth > 0 && pixelHeight > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight) : 1.0f;
    v.view = camera.worldToCameraMatrix();
    v.projection = camera.projectionMatrix(aspect);
    v.viewProjection = v.projection * v.view;
    const Transform* t = camera.transform();
    v.position = t->position();
    v.forward = t->forward();
    v.up = t->up();
    v.fieldOfView = camera.fieldOfView;
    v.cullingMask = camera.cullingMask;
    v.background = camera.backgroundColor;

    const Light* strongest = nullptr;
    const LiveListOf<Light>& lights = LiveLights();
    for (size_t i = 0; i < lights.size(); ++i) {
        const Light* light = lights[i];
        if (!light->enabled() || light->type != Light::Type::Directional) continue;
        if (!strongest || light->intensity > strongest->intensity) strongest = light;
    }
    if (strongest) {
        v.hasLight = true;
        v.lightDirection = strongest->transform()->forward();
        const Color c = strongest->color * strongest->intensity;
        v.lightColor = Color(c.r, c.g, c.b, 1.0f);
        v.shadows = strongest->shadows;
    }
    v.ambientSky = GlobalOr("_SkyColor", RenderSettings::ambientSkyColor);
    v.ambientEquator = GlobalOr("_EquatorColor", RenderSettings::ambientEquatorColor);
    v.ambientGround = GlobalOr("_GroundColor", RenderSettings::ambientGroundColor);
    if (const PostProcessVolume* volume = PostProcessVolume::Heaviest()) {
        v.effect.weight = std::min(volume->weight, 1.0f);
        v.effect.color = volume->color;
        v.effect.intensity = volume->intensity;
        v.effect.vignette = volume->vignette;
        v.effect.focusMask = volume->focusLayers;
    }

    // Planes of the clip volume read off the rows of the view-projection matrix.
    const Matrix4x4& m = v.viewProjection;
    const Vector4 r0 = Row(m, 0), r1 = Row(m, 1), r2 = Row(m, 2), r3 = Row(m, 3);
    v.planes[0] = NormalizedPlane(r3 + r0);  // left
    v.planes[1] = NormalizedPlane(r3 - r0);  // right
    v.planes[2] = NormalizedPlane(r3 + r1);  // bottom
    v.planes[3] = NormalizedPlane(r3 - r1);  // top
    v.planes[4] = NormalizedPlane(r3 + r2);  // near
    v.planes[5] = NormalizedPlane(r3 - r2);  // far
    return v;
}

bool RenderView::Visible(const Vector3& lo, const Vector3& hi) const {
    for (const Vector4& p : planes) {
        // The corner furthest along the plane's normal.
        const float x = p.x >= 0.0f ? hi.x : lo.x;
        const float y = p.y >= 0.0f ? hi.y : lo.y;
        const float z = p.z >= 0.0f ? hi.z : lo.z;
        if (p.x * x + p.y * y + p.z * z + p.w < 0.0f) return false;
    }
    return true;
}

void RenderList::Clear() {
    items.clear();
    boneMatrices.clear();
    stats = FrameStats();
}

void RenderList::Add(const DrawItem& item) {
    items.push_back(item);
    ++stats.drawCalls;
    if (item.mesh) stats.triangles += item.mesh->GetSubMesh(item.subMesh).indexCount / 3;
}

void RenderList::Sort() {
    // Small keys sorted rather than the items themselves, which are large; list order breaks
    // ties, so it orders as a stable sort by over-effect, queue, then material or depth.
    keys_.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& d = items[i];
        SortKey& k = keys_[i];
        k.major = (d.overEffect ? uint64_t(1) << 32 : 0) | (static_cast<uint32_t>(d.renderQueue) ^ 0x80000000u);
        if (d.renderQueue >= 3000) {
            // Back to front: the float's order as an unsigned one, turned round. +0 and -0 tie.
            uint32_t bits = 0;
            const float depth = d.depth == 0.0f ? 0.0f : d.depth;
            std::memcpy(&bits, &depth, sizeof(bits));
            bits = bits & 0x80000000u ? ~bits : bits | 0x80000000u;
            k.minor = ~bits;
        } else {
            // Materials by creation order, which replays, where their addresses would not.
            k.minor = d.material ? d.material->InstanceId() : 0u;
        }
        k.index = static_cast<uint32_t>(i);
    }
    auto before = [](const SortKey& a, const SortKey& b) {
        if (a.major != b.major) return a.major < b.major;
        if (a.minor != b.minor) return a.minor < b.minor;
        return a.index < b.index;
    };
    // Every key differs (the index breaks ties), so the sorted order is the only one in which
    // each key comes before the next: where the last order is that, it is the sort's.
    bool kept = lastOrder_.size() == keys_.size();
    if (kept) {
        tried_.resize(keys_.size());
        for (size_t i = 0; i < keys_.size() && kept; ++i) {
            tried_[i] = keys_[lastOrder_[i]];
            kept = i == 0 || before(tried_[i - 1], tried_[i]);
        }
    }
    if (kept) {
        keys_.swap(tried_);
    } else {
        std::sort(keys_.begin(), keys_.end(), before);
        lastOrder_.resize(keys_.size());
        for (size_t i = 0; i < keys_.size(); ++i) lastOrder_[i] = keys_[i].index;
    }
    sorted_.resize(items.size());
    for (size_t i = 0; i < keys_.size(); ++i) sorted_[i] = items[keys_[i].index];
    items.swap(sorted_);
}

void NullRenderDevice::Render(const RenderView&, const RenderList&, RenderTexture*) { ++frames; }

namespace {

struct GraphicsState {
    NullRenderDevice nullDevice;
    RenderDevice* device = nullptr;
    FrameStats lastStats;
    RenderList list;
    std::vector<void (*)()> beforeRender;
    uint64_t passes = 0;
    uint64_t pass = 0;  // the Collect running, else 0
};

GraphicsState& State() {
    static GraphicsState* state = new GraphicsState();  // never freed: renderers may outlive it
    return *state;
}

}  // namespace

void Graphics::SetDevice(RenderDevice* device) { State().device = device; }

RenderDevice& Graphics::device() {
    GraphicsState& s = State();
    return s.device ? *s.device : s.nullDevice;
}

const FrameStats& Graphics::lastStats() { return State().lastStats; }

void Graphics::AddBeforeRender(void (*hook)()) {
    std::vector<void (*)()>& hooks = State().beforeRender;
    if (hook && std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

void Graphics::RemoveBeforeRender(void (*hook)()) {
    std::vector<void (*)()>& hooks = State().beforeRender;
    hooks.erase(std::remove(hooks.begin(), hooks.end(), hook), hooks.end());
}

uint64_t Graphics::collectPass() { return State().pass; }

void Graphics::Collect(const RenderView& view, RenderList& list) {
    GraphicsState& s = State();
    s.pass = ++s.passes;
    struct EndPass {
        GraphicsState& s;
        ~EndPass() { s.pass = 0; }
    } endPass{s};
    list.Clear();
    const LiveListOf<LODGroup>& groups = LiveLodGroups();
    for (size_t i = 0; i < groups.size(); ++i) {
        LODGroup* group = groups[i];
        if (group->enabled()) {
            group->Choose(view);
        } else {
            // A switched-off group hides nothing.
            for (const LOD& lod : group->lods)
                for (const Ref<Renderer>& r : lod.renderers)
                    if (Renderer* renderer = r.Get()) renderer->SetHiddenByLod(false);
        }
    }
    const LiveListOf<Renderer>& renderers = LiveRenderers();
    const size_t count = renderers.size();
    for (size_t i = 0; i < count; ++i) {
        // Each renderer and its object lie apart in memory, and their first reads wait on them:
        // the ones a few places on are asked for now, their objects once they are in.
        if (i + kAhead < count) PrefetchObject(renderers[i + kAhead]);
        if (i + kAhead / 2 < count) __builtin_prefetch(&renderers[i + kAhead / 2]->gameObject()->layer);
        Renderer* r = renderers[i];
        if (!r->enabled() || r->hiddenByLod()) continue;
        const int layer = r->gameObject()->layer;
        if (layer < 0 || layer > 31 || (static_cast<uint32_t>(view.cullingMask) & (1u << layer)) == 0) continue;
        const Bounds b = r->bounds();
        if (!view.Visible(b.min(), b.max())) {
            ++list.stats.culled;
            continue;
        }
        ++list.stats.renderers;
        const size_t first = list.items.size();
        r->Collect(list, view);
        if (view.effect.active() && (static_cast<uint32_t>(view.effect.focusMask) & (1u << layer)) != 0)
            for (size_t k = first; k < list.items.size(); ++k) list.items[k].overEffect = true;
    }
}

FrameStats Graphics::RenderCamera(Camera& camera, int pixelWidth, int pixelHeight) {
    GraphicsState& s = State();
    RenderDevice& dev = device();
    if (!dev.IsNull())
        for (size_t i = 0; i < s.beforeRender.size(); ++i) s.beforeRender[i]();
    int w = pixelWidth, h = pixelHeight;
    if (camera.targetTexture) {
        w = camera.targetTexture->width();
        h = camera.targetTexture->height();
    } else if (w <= 0 || h <= 0) {
        w = Screen::width();
        h = Screen::height();
    }
    const RenderView view = RenderView::FromCamera(camera, w, h);
    Collect(view, s.list);
    s.list.Sort();
    dev.Render(view, s.list, camera.targetTexture);
    if (drawDebugShapes && !camera.targetTexture) dev.DrawDebugShapes(view, DebugDraw::Shapes());
    s.lastStats = s.list.stats;
    return s.lastStats;
}

}  // namespace engine
