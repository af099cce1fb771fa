// A screen of 200 widgets (images, labels, a column laid out by a group) laid
// out and turned into the screen draw list, as every drawn frame does. The
// floor is writing the same quads straight into a draw list: what is left is
// the layout, groups and hit-test records.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiQuery.h"

namespace {

namespace ui = engine::ui;

void Place(engine::GameObject* go, engine::Vector2 pos, engine::Vector2 size) {
    auto* rt = go->GetComponent<ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
}

// 100 images, 50 labels, a column of 50 images under a vertical group: 200
// widgets.
void BuildScreen() {
    engine::GameObject* canvas = ui::UiQuery::CreateScreenCanvas("Screen");
    for (int i = 0; i < 100; ++i) {
        engine::GameObject* go = ui::UiQuery::CreateElement("Image", canvas);
        Place(go, {static_cast<float>(i % 10) * 100.0f, static_cast<float>(i / 10) * 100.0f}, {90, 90});
        go->AddComponent<ui::Image>()->color = engine::Color(0.2f, 0.3f, 0.5f, 0.9f);
    }
    for (int i = 0; i < 50; ++i) {
        engine::GameObject* go = ui::UiQuery::CreateElement("Label", canvas);
        Place(go, {static_cast<float>(i % 5) * 200.0f, 1100.0f + static_cast<float>(i / 5) * 40.0f}, {190, 36});
        go->AddComponent<ui::Text>()->SetText("Label " + std::to_string(i));
    }
    engine::GameObject* column = ui::UiQuery::CreateElement("Column", canvas);
    Place(column, {900, 1000}, {160, 900});
    auto* group = column->AddComponent<ui::VerticalLayoutGroup>();
    group->spacing = 2;
    group->padding = {4, 4, 4, 4};
    for (int i = 0; i < 50; ++i) ui::UiQuery::CreateElement("Row", column)->AddComponent<ui::Image>();
}

void BM_UiLayout200(benchmark::State& state) {
    engine::SceneManager::Reset();
    BuildScreen();
    ui::UiDrawList list;
    ui::BuildScreenDrawList(list);
    const size_t quads = list.vertices.size() / 4;

    // The floor: the same number of quads written straight into the list.
    const auto t0 = std::chrono::steady_clock::now();
    constexpr int kFloorRuns = 2000;
    for (int r = 0; r < kFloorRuns; ++r) {
        list.Clear();
        for (size_t q = 0; q < quads; ++q)
            list.AddRect(engine::Rect(static_cast<float>(q), 0, 90, 90), engine::Color::white);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    const double floor = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kFloorRuns;

    const auto t1 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ui::BuildScreenDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count() /
                         static_cast<double>(state.iterations());
    state.counters["quads"] = static_cast<double>(quads);
    state.counters["us_per_frame"] = frame * 1e6;
    state.counters["x_floor"] = floor > 0 ? frame / floor : 0.0;
    engine::SceneManager::Reset();
}
BENCHMARK(BM_UiLayout200)->Unit(benchmark::kMicrosecond);

}  // namespace
