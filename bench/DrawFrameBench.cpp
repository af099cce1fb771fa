// A frame's draw on the OpenGL device at the game view's size (540 x 960, portrait): a board
// of 300 tile faces and 40 characters of 15 bones, each an item of its own (the device puts
// look-alikes in shared draws), toon lit with the construction grid on. The floor is the same
// triangles as one static mesh in one draw, so the run prints the frame's multiple of the least
// the rasteriser needs (xFloor). Needs an OpenGL 3.3 context (the offscreen video driver does);
// skipped without one.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/gl/GLRenderDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "LevelPlay.h"
#include "GlBench.h"

namespace {

using namespace engine;

constexpr int kWidth = 540, kHeight = 960;
constexpr int kColumns = 15, kRows = 20;  // 300 tiles
constexpr int kCharacters = 40, kBones = 15;
constexpr float kSegment = 0.12f;

// Four vertices wound clockwise seen from outside, as the device's front faces are.
void AddFace(Mesh& mesh, const Vector3& centre, const Vector3& normal, const Vector3& up, float halfW, float halfH,
             int bone = -1) {
    const Vector3 right = Vector3::Cross(normal, up);
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    const Vector3 corners[4] = {centre - right * halfW - up * halfH, centre - right * halfW + up * halfH,
                                centre + right * halfW + up * halfH, centre + right * halfW - up * halfH};
    for (const Vector3& c : corners) {
        mesh.vertices.push_back(c);
        mesh.normals.push_back(normal);
        if (bone >= 0) {
            BoneWeight w;
            w.index = {bone, 0, 0, 0};
            w.weight = {1.0f, 0.0f, 0.0f, 0.0f};
            mesh.boneWeights.push_back(w);
        }
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.triangles.push_back(base + i);
}

void AddBox(Mesh& mesh, const Vector3& c, const Vector3& half, int bone) {
    const Vector3 f = Vector3::forward, u = Vector3::up, r = Vector3::right;
    AddFace(mesh, c - f * half.z, -f, u, half.x, half.y, bone);
    AddFace(mesh, c + f * half.z, f, u, half.x, half.y, bone);
    AddFace(mesh, c + r * half.x, r, u, half.z, half.y, bone);
    AddFace(mesh, c - r * half.x, -r, u, half.z, half.y, bone);
    AddFace(mesh, c + u * half.y, u, f, half.x, half.z, bone);
    AddFace(mesh, c - u * half.y, -u, -f, half.x, half.z, bone);
}

// A stack of boxes, one a bone, bound with each bone at its box's foot.
std::unique_ptr<Mesh> Character() {
    auto mesh = std::make_unique<Mesh>();
    mesh->name = "BenchCharacter";
    for (int b = 0; b < kBones; ++b) {
        const float foot = kSegment * static_cast<float>(b);
        AddBox(*mesh, Vector3(0.0f, foot + kSegment * 0.5f, 0.0f), Vector3(0.18f, kSegment * 0.5f, 0.12f), b);
        mesh->bindposes.push_back(Matrix4x4::Translate(Vector3(0.0f, -foot, 0.0f)));
    }
    return mesh;
}

// Each bone leans a little on its parent, so the skin really bends.
void Pose(const Mesh& mesh, const Vector3& root, float phase, std::vector<Matrix4x4>& out) {
    Matrix4x4 world = Matrix4x4::Translate(root);
    for (int b = 0; b < kBones; ++b) {
        if (b > 0) world = world * Matrix4x4::Translate(Vector3(0.0f, kSegment, 0.0f));
        world = world * Matrix4x4::Rotate(Quaternion::AngleAxis(4.0f * std::sin(phase + 0.4f * b), Vector3::forward));
        out.push_back(world * mesh.bindposes[static_cast<size_t>(b)]);
    }
}

Vector3 TileCentre(int column, int row) {
    return Vector3(static_cast<float>(column) - (kColumns - 1) * 0.5f, 0.0f, static_cast<float>(row));
}

Vector3 CharacterRoot(int i) { return TileCentre(2 + (i % 5) * 2 + 1, 2 + (i / 5) * 2); }

RenderView GameView() {
    RenderView view;
    const Vector3 eye(0.0f, 16.0f, -7.0f), target(0.0f, 0.0f, 9.0f);
    view.view = Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) *
                Matrix4x4::TRS(eye, Quaternion::LookRotation((target - eye).normalized()), Vector3::one).inverse();
    const Matrix4x4 p = Matrix4x4::Perspective(60.0f, static_cast<float>(kWidth) / kHeight, 0.3f, 200.0f);
    view.projection = p;
    view.viewProjection = p * view.view;
    view.position = eye;
    view.pixelWidth = kWidth;
    view.pixelHeight = kHeight;
    view.hasLight = true;
    view.lightDirection = Vector3(0.4f, -0.8f, 0.45f).normalized();
    view.lightColor = Color(1.0f, 0.96f, 0.9f);
    view.ambientSky = RenderSettings::ambientSkyColor;
    view.ambientEquator = RenderSettings::ambientEquatorColor;
    view.ambientGround = RenderSettings::ambientGroundColor;
    return view;
}

struct Scene {
    std::unique_ptr<Mesh> tile, character, merged;
    Material light{ShaderKind::Toon}, dark{ShaderKind::Toon}, body{ShaderKind::Toon};
    RenderList frame;  // a draw a tile and a character
    RenderList floor;  // the same triangles, one draw

    Scene() {
        tile = std::make_unique<Mesh>();
        tile->name = "BenchTile";
        AddFace(*tile, Vector3::zero, Vector3::up, Vector3::forward, 0.48f, 0.48f);
        character = Character();
        light.properties.SetColor("_BaseColor", Color(0.78f, 0.74f, 0.62f));
        dark.properties.SetColor("_BaseColor", Color(0.62f, 0.58f, 0.48f));
        body.properties.SetColor("_BaseColor", Color(0.85f, 0.35f, 0.25f));
        body.properties.SetColor("_RimColor", Color(1.0f, 0.9f, 0.7f, 0.6f));
        light.properties.SetFloat("_GridSurface", 1.0f);
        dark.properties.SetFloat("_GridSurface", 1.0f);
        ShaderGlobals::SetInt("_EnableGrid", 1);
        ShaderGlobals::SetColor("_GridColor", Color(0.2f, 0.2f, 0.2f, 0.5f));

        merged = std::make_unique<Mesh>();
        merged->name = "BenchFloor";
        auto append = [&](const Mesh& m, auto&& place) {
            const uint32_t base = static_cast<uint32_t>(merged->vertices.size());
            for (size_t v = 0; v < m.vertices.size(); ++v) {
                merged->vertices.push_back(place(static_cast<int>(v)));
                merged->normals.push_back(m.normals[v]);
            }
            for (uint32_t i : m.triangles) merged->triangles.push_back(base + i);
        };
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                DrawItem item;
                item.mesh = tile.get();
                item.material = (r + c) % 2 ? &dark : &light;
                item.model = Matrix4x4::Translate(TileCentre(c, r));
                frame.items.push_back(item);
                append(*tile,
                       [&](int v) { return item.model.MultiplyPoint3x4(tile->vertices[static_cast<size_t>(v)]); });
            }
        }
        for (int i = 0; i < kCharacters; ++i) {
            DrawItem item;
            item.mesh = character.get();
            item.material = &body;
            item.boneOffset = static_cast<uint32_t>(frame.boneMatrices.size());
            item.boneCount = kBones;
            Pose(*character, CharacterRoot(i), 0.7f * static_cast<float>(i), frame.boneMatrices);
            frame.items.push_back(item);
            const std::span<const Matrix4x4> bones(frame.boneMatrices.data() + item.boneOffset, kBones);
            append(*character, [&](int v) { return character->SkinnedVertex(v, bones, {}); });
        }
        DrawItem one;
        one.mesh = merged.get();
        one.material = &light;
        floor.items.push_back(one);
    }
    ~Scene() { ShaderGlobals::Clear(); }
};

double floorSecondsPerFrame = 0.0;  // from BM_DrawFrameFloor, when it ran first

// Runs the timed loop over one list; the frame is finished on the GPU before the next starts.
double DrawLoop(benchmark::State& state, bool useFloor) {
    bench::GlBench gl;
    if (!gl.Create(state, kWidth, kHeight)) return 0.0;
    GLRenderDevice* device = gl.device.get();
    {
        Scene scene;
        const RenderList& list = useFloor ? scene.floor : scene.frame;
        const RenderView view = GameView();
        device->Render(view, list, nullptr);  // uploads out of the timing
        glFinish();
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            device->Render(view, list, nullptr);
            glFinish();
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["drawCalls"] = device->stats().drawCalls;
        state.counters["programBinds"] = device->stats().programBinds;
        state.counters["meshUploads"] = device->stats().meshUploads;
        state.counters["triangles"] = static_cast<double>(device->stats().triangles);
        gl.device.reset();
        return state.iterations() > 0 ? seconds / static_cast<double>(state.iterations()) : 0.0;
    }
}

void BM_DrawFrameFloor(benchmark::State& state) { floorSecondsPerFrame = DrawLoop(state, true); }
BENCHMARK(BM_DrawFrameFloor)->Unit(benchmark::kMillisecond);

void BM_DrawFrameSynthetic(benchmark::State& state) {
    const double perFrame = DrawLoop(state, false);
    if (floorSecondsPerFrame > 0.0 && perFrame > 0.0) state.counters["xFloor"] = perFrame / floorSecondsPerFrame;
}
BENCHMARK(BM_DrawFrameSynthetic)->Unit(benchmark::kMillisecond);

// Tutorial1 as a player sees it ten seconds into its scripted round: the board, the goal, the
// spawner and the pawns, gathered, culled and drawn from the main camera, as the window does.
void BM_DrawFrameTutorial1(benchmark::State& state) {
    bench::GlBench gl;
    if (!gl.Create(state, kWidth, kHeight)) return;
    GLRenderDevice* device = gl.device.get();
    std::string why;
    Graphics::SetDevice(device);
    {
        bench::LevelPlay play;
        if (!play.Start("Tutorial1", why)) {
            Graphics::SetDevice(nullptr);
            state.SkipWithError(why.c_str());
            return;
        }
        for (int i = 0; i < 500 && !play.Over(); ++i) play.Frame();
        Camera* camera = Camera::main();
        if (!camera) {
            Graphics::SetDevice(nullptr);
            state.SkipWithError("Tutorial1 has no main camera");
            return;
        }
        Graphics::RenderCamera(*camera, kWidth, kHeight);  // uploads out of the timing
        glFinish();
        for (auto _ : state) {
            Graphics::RenderCamera(*camera, kWidth, kHeight);
            glFinish();
        }
        state.counters["drawCalls"] = device->stats().drawCalls;
        state.counters["programBinds"] = device->stats().programBinds;
        state.counters["meshUploads"] = device->stats().meshUploads;
        state.counters["triangles"] = static_cast<double>(device->stats().triangles);
        state.counters["culled"] = Graphics::lastStats().culled;
    }
    Graphics::SetDevice(nullptr);
}
BENCHMARK(BM_DrawFrameTutorial1)->Unit(benchmark::kMillisecond);

}  // namespace
