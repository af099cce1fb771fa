// The interface's draw on the OpenGL device at the game view's size (540 x 960): a screen of
// 200 widgets in 40 rows (a panel, an icon from a sprite sheet, a label, a button and its
// label), 600 glyph quads from one atlas, the lower rows inside a scrolling clip. The floor
// is the same quads in one plain-colour command, so the run prints the frame's multiple of
// the least the rasteriser needs (xFloor). Needs an OpenGL 3.3 context (the offscreen video
// driver does); skipped without one.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/gl/GLRenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiDrawList.h"
#include "GlBench.h"

namespace {

using namespace engine;

constexpr int kWidth = 540, kHeight = 960;
constexpr int kRows = 40;
constexpr int kLabelGlyphs = 10, kButtonGlyphs = 5;

struct Screen200 {
    Texture2D sprites{256, 256};
    Texture2D atlas{512, 512};
    ui::UiDrawList list;   // as the canvases give it: a command at each texture or clip change
    ui::UiDrawList floor;  // the same quads in one command

    Screen200() {
        // Glyph-like coverage: alpha varies, so blending does real work.
        for (int y = 0; y < atlas.height; ++y)
            for (int x = 0; x < atlas.width; ++x)
                atlas.SetPixel(x, y, Color32(255, 255, 255, static_cast<uint8_t>((x * 7 + y * 3) & 255)));
        atlas.MarkChanged();
        const Rect scroll(40.0f, 80.0f, 1000.0f, 880.0f);
        const Rect whole(0.0f, 0.0f, 1.0f, 1.0f);
        for (int row = 0; row < kRows; ++row) {
            const float y = 1880.0f - 46.0f * static_cast<float>(row + 1);
            const Rect* clip = y < scroll.y + scroll.height ? &scroll : nullptr;
            const Rect icon(static_cast<float>(row % 4) * 0.25f, 0.0f, 0.25f, 0.25f);
            Add(Rect(40.0f, y, 1000.0f, 42.0f), Color(0.2f, 0.2f, 0.25f, 0.85f), nullptr, whole, clip);
            Add(Rect(48.0f, y + 3.0f, 36.0f, 36.0f), Color::white, &sprites, icon, clip);
            for (int g = 0; g < kLabelGlyphs; ++g)
                Add(Rect(100.0f + 22.0f * static_cast<float>(g), y + 8.0f, 20.0f, 26.0f), Color::white, &atlas,
                    GlyphUv(row + g), clip);
            Add(Rect(800.0f, y + 4.0f, 220.0f, 34.0f), Color(0.3f, 0.6f, 0.3f, 1.0f), nullptr, whole, clip);
            for (int g = 0; g < kButtonGlyphs; ++g)
                Add(Rect(840.0f + 22.0f * static_cast<float>(g), y + 8.0f, 20.0f, 26.0f), Color::black, &atlas,
                    GlyphUv(row * 3 + g), clip);
        }
    }

    static Rect GlyphUv(int i) {
        return Rect(static_cast<float>(i % 16) / 16.0f, static_cast<float>((i / 16) % 16) / 16.0f, 1.0f / 16.0f,
                    1.0f / 16.0f);
    }

    void Add(const Rect& r, const Color& c, const Texture2D* t, const Rect& uv, const Rect* clip) {
        list.AddRect(r, c, t, uv, clip);
        floor.AddRect(r, c);
    }
};

double floorSecondsPerFrame = 0.0;  // from BM_UiDrawFloor, when it ran first

// The timed loop over one list; each frame is finished on the GPU before the next starts.
double DrawLoop(benchmark::State& state, bool useFloor) {
    bench::GlBench gl;
    if (!gl.Create(state, kWidth, kHeight)) return 0.0;
    GLRenderDevice* device = gl.device.get();
    Screen::SetResolution(1080, 1920);
    double seconds = 0.0;
    {
        Screen200 screen;
        const ui::UiDrawList& list = useFloor ? screen.floor : screen.list;
        device->DrawUi(list, kWidth, kHeight);  // uploads out of the timing
        glFinish();
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            device->DrawUi(list, kWidth, kHeight);
            glFinish();
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["drawCalls"] = device->uiStats().drawCalls;
        state.counters["quads"] = static_cast<double>(list.indices.size() / 6);
        gl.device.reset();
    }
    return state.iterations() > 0 ? seconds / static_cast<double>(state.iterations()) : 0.0;
}

void BM_UiDrawFloor(benchmark::State& state) { floorSecondsPerFrame = DrawLoop(state, true); }
BENCHMARK(BM_UiDrawFloor)->Unit(benchmark::kMicrosecond);

void BM_UiDraw200(benchmark::State& state) {
    const double perFrame = DrawLoop(state, false);
    if (floorSecondsPerFrame > 0.0 && perFrame > 0.0) state.counters["xFloor"] = perFrame / floorSecondsPerFrame;
}
BENCHMARK(BM_UiDraw200)->Unit(benchmark::kMicrosecond);

}  // namespace
