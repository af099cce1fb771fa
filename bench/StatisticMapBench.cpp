// The statistic map as the analytics library uses it: a handful of lookups per event over the
// ~40 statistics a player gathers, and a save and reload of them. Floors in the same run: the
// same lookups in a plain ordered map of numbers, and nlohmann's dump and parse of the text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "FloorRatio.h"
#include "engine/core/Log.h"
#include "engine/serialize/Json.h"
#include "services/statistics/StatisticMap.h"

using namespace Tollivar::Statistics;

namespace {

// One shared record that the four benchmarks fill in and that prints itself when it is destroyed
// at program exit. A pair is printed only when both of its sides were measured, so a run filtered
// to one benchmark prints no ratio and never divides by zero.
struct Times {
    double lookup = 0.0, lookupFloor = 0.0, save = 0.0, saveFloor = 0.0;
    size_t bytes = 0;
    ~Times() {
        if (lookup > 0.0 && lookupFloor > 0.0)
            std::printf("\nStatistic map, 10 lookups: %.1f ns, plain map %.1f ns, ratio %.2f\n", lookup * 1e9,
                        lookupFloor * 1e9, lookup / lookupFloor);
        if (save > 0.0 && saveFloor > 0.0)
            std::printf("Statistic map save and reload (%zu bytes): %.1f us, nlohmann %.1f us, ratio %.2f\n", bytes,
                        save * 1e6, saveFloor * 1e6, save / saveFloor);
        std::fflush(stdout);
    }
};

Times& Table() {
    static Times t;
    return t;
}

// The order matters: FilledMap picks each value's type from the key's index, and the lookup loops
// step through the same indices.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 40; ++i) keys.push_back("statistic_key_" + std::to_string(i));
    return keys;
}

// Types cycle by index, giving ten keys of each: 0, 4, 8 are longs, 1, 5, 9 strings, 2, 6, 10
// doubles and 3, 7, 11 dates. Key 8, for example, holds 8 * 1000003 = 8000024.
StatisticMap FilledMap(const std::vector<std::string>& keys) {
    StatisticMap map;
    for (size_t i = 0; i < keys.size(); ++i) {
        switch (i % 4) {
            case 0:
                map.GetLong(keys[i])->SetValue(static_cast<int64_t>(i) * 1000003);
                break;
            case 1:
                map.GetString(keys[i])->SetValue("a1b2c3d4-" + keys[i]);
                break;
            case 2:
                map.GetDouble(keys[i])->SetValue(static_cast<double>(i) * 0.37);
                break;
            default:
                // Get is asked for a Date, and the downcast relies on the entry really being a
                // StatisticDate.
                static_cast<StatisticDate*>(map.Get(keys[i], StatisticType::Date))
                    ->SetValue(StatisticDateTime::FromUnixSeconds(1700604800 + static_cast<int64_t>(i)));
        }
    }
    return map;
}

void BM_StatisticLookups(benchmark::State& state) {
    const auto keys = Keys();
    StatisticMap map = FilledMap(keys);
    const bench::LoopClock clock;
    // Stepping by 4 from 0 to 36 touches just the ten keys FilledMap stored as longs, which is the
    // "10 lookups" in the printed line. Changing the cycle there means changing this step too.
    for (auto _ : state)
        for (size_t i = 0; i < 40; i += 4) benchmark::DoNotOptimize(map.GetLong(keys[i])->Value());
    // Seconds for one pass of ten lookups, not for one lookup. The library may call this function
    // several times with growing iteration counts, and the last call's figure stays.
    Table().lookup = clock.Seconds() / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StatisticLookups);

void BM_StatisticLookupsFloor(benchmark::State& state) {
    const auto keys = Keys();
    std::map<std::string, int64_t, std::less<>> map;
    for (size_t i = 0; i < keys.size(); ++i) map[keys[i]] = static_cast<int64_t>(i);
    const bench::LoopClock clock;
    for (auto _ : state)
        for (size_t i = 0; i < 40; i += 4) benchmark::DoNotOptimize(map.find(keys[i])->second);
    Table().lookupFloor = clock.Seconds() / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StatisticLookupsFloor);

void BM_StatisticSaveAndReload(benchmark::State& state) {
    StatisticMap map = FilledMap(Keys());
    // Taken before the clock starts, so measuring the size costs the timed loop nothing.
    Table().bytes = map.ToJson().size();
    const bench::LoopClock clock;
    for (auto _ : state) {
        const std::string text = map.ToJson();
        StatisticMap back = StatisticMap::FromJson(text, "bench");
        benchmark::DoNotOptimize(back.Count());
    }
    Table().save = clock.Seconds() / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StatisticSaveAndReload);

void BM_StatisticSaveAndReloadFloor(benchmark::State& state) {
    StatisticMap map = FilledMap(Keys());
    // Parsed once up front, so the loop times only the dump and the parse of the same text.
    const engine::Json json = *engine::ParseJson(map.ToJson());
    const bench::LoopClock clock;
    for (auto _ : state) {
        const std::string text = json.dump();
        benchmark::DoNotOptimize(*engine::ParseJson(text));
    }
    Table().saveFloor = clock.Seconds() / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StatisticSaveAndReloadFloor);

}  // namespace
