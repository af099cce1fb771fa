// The analytics loggers' cost. A logger at None (every logger in the game) must cost about a
// comparison; the floor is that comparison on a level read through the same pointer, timed
// in the same run.
#include <benchmark/benchmark.h>

#include <memory>

#include "FloorRatio.h"
#include "services/logger/PWLogger.h"

using namespace PWTools::Logger;

namespace {

void BM_LoggerDroppedEntry(benchmark::State& state) {
    PWLogger::Reset();
    std::shared_ptr<PWLogger> logger = PWLogger::GetLogger("QxAnalytics.AzureEventDispatcher");
    int value = 0;
    bench::LoopClock clock;
    for (auto _ : state) {
        logger->Debug("Sending batch", value, 2.5f, "hub");
        ++value;
        benchmark::DoNotOptimize(value);
    }
    const double seconds = clock.Seconds();

    // The floor: the same level test and counter, without the call.
    const double iterations = static_cast<double>(state.iterations());
    const PWLogger* raw = logger.get();
    bench::LoopClock floorClock;
    for (int64_t i = 0; i < state.iterations(); ++i) {
        benchmark::DoNotOptimize(raw);
        if (raw->IsEnabled(LogLevel::Debug)) benchmark::DoNotOptimize(i);
        ++value;
        benchmark::DoNotOptimize(value);
    }
    const double floorSeconds = floorClock.Seconds();
    state.counters["ns_per_call"] = seconds / iterations * 1e9;
    state.counters["floor_ns"] = floorSeconds / iterations * 1e9;
    state.counters["ratio_to_floor"] = floorSeconds > 0 ? seconds / floorSeconds : 0.0;
    PWLogger::Reset();
}
BENCHMARK(BM_LoggerDroppedEntry);

// A passing entry with a listener: what the inspector's Trace level costs per line.
void BM_LoggerPublishedEntry(benchmark::State& state) {
    PWLogger::Reset();
    int64_t seen = 0;
    PWLogger::AddLogPublishedListener(
        [&](const LogEntry& entry) { seen += static_cast<int64_t>(entry.Message.size()); });
    std::shared_ptr<PWLogger> logger = PWLogger::GetLogger("QxAnalytics.AzureEventDispatcher");
    logger->SetLevel(LogLevel::Trace);
    int value = 0;
    for (auto _ : state) {
        logger->Debug("Sending batch", value++, 2.5f, "hub");
    }
    benchmark::DoNotOptimize(seen);
    PWLogger::Reset();
}
BENCHMARK(BM_LoggerPublishedEntry);

}  // namespace
