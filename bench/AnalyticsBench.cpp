// The event-hub dispatcher while events flow: queuing and writing 10,000 events of the game's
// size (five fields of their own, 24 game and 27 SDK common fields), and the average frame of
// a run that sends a batch every five seconds. Floor in the same run: copying the finished
// records into a queue, the least an event costs once its text exists.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "FloorRatio.h"
#include "services/analytics/AzureEventDispatcher.h"
#include "services/analytics/EventHubMessage.h"

using namespace QxAnalytics;

namespace {

constexpr int kEvents = 10'000;

struct Times {
    double perEvent = 0.0, perEventFloor = 0.0, perFrame = 0.0;
    double eventsPerFrame = 0.0;
    size_t recordBytes = 0;
    ~Times() {
        if (perEvent > 0.0 && perEventFloor > 0.0)
            std::printf(
                "\nAnalytics, queue and write one event (%zu-byte record): %.0f ns, copying the record %.0f ns, "
                "ratio %.1f\n",
                recordBytes, perEvent * 1e9, perEventFloor * 1e9, perEvent / perEventFloor);
        if (perFrame > 0.0)
            std::printf("Analytics frame with %.2f events a frame: %.4f ms (target under 0.1 ms)\n", eventsPerFrame,
                        perFrame * 1e3);
        std::fflush(stdout);
    }
};

Times& Table() {
    static Times t;
    return t;
}

// Takes every batch at once: the hub's own cost is not ours.
class NullSender final : public engine::EventHubSender {
public:
    void Send(std::string body, Done done) override {
        bytes += body.size();
        done(engine::EventHubAnswer{201, "", -1});
    }
    void Poll() override {}
    bool Idle() const override { return true; }
    size_t bytes = 0;
};

FieldMap EventFields() {
    return {{"mission_id", std::string("W1_L07")},
            {"result", std::string("win")},
            {"stars", int32_t{3}},
            {"duration_seconds", 48.5f},
            {"pawns_saved", int32_t{11}}};
}

FieldMap GameFields() {
    FieldMap fields{{"player_id", std::string("6A1F0C33D2B9E870")}, {"play_time", 1834.25f}};
    for (int i = 0; fields.Size() < 24; ++i)
        fields.Set("game_field_" + std::to_string(i),
                   i % 2 ? FieldValue(int32_t{i * 37}) : FieldValue("value " + std::to_string(i)));
    return fields;
}

FieldMap SdkFields() {
    FieldMap fields{{"device_event_id", std::string("0d7c6e1a-4f2b-4a8e-9c3d-71b5e2f4a690")},
                    {"event_time", std::string("2026-12-19T10:00:01.250Z")},
                    {"session_id", std::string("5f0c2a7e-93d4-4c1b-8e6f-2b7a9d0c1e34")},
                    {"time_zone_offset", 5.5},
                    {"num_sessions", int32_t{3}},
                    {"session_length_seconds", int64_t{62}}};
    for (int i = 0; fields.Size() < 27; ++i)
        fields.Set("sdk_field_" + std::to_string(i),
                   i % 3 ? FieldValue(int64_t{i} * 1'000'003) : FieldValue("text \"" + std::to_string(i) + "\""));
    return fields;
}

AzureEventDispatcher::Settings RoomyQueue() {
    AzureEventDispatcher::Settings settings;
    settings.maxQueuedRecords = kEvents;
    settings.maxQueuedBytes = size_t{1} << 30;
    return settings;
}

void BM_AnalyticsQueueAndWrite10k(benchmark::State& state) {
    const FieldMap event = EventFields(), game = GameFields(), sdk = SdkFields();
    const std::string type = "mission_end";
    double seconds = 0.0;
    for (auto _ : state) {
        AzureEventDispatcher dispatcher(std::make_unique<NullSender>(), RoomyQueue());
        const bench::LoopClock clock;
        for (int i = 0; i < kEvents; ++i) dispatcher.AddEvent(type, event, game, sdk);
        seconds += clock.Seconds();
        benchmark::DoNotOptimize(dispatcher.QueuedCount());
    }
    Table().perEvent = seconds / (static_cast<double>(state.iterations()) * kEvents);
    Table().recordBytes = EventHubMessage::Record(type, EventHubMessage::MergeFields(event, game, sdk)).size();
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_AnalyticsQueueAndWrite10k)->Unit(benchmark::kMillisecond);

void BM_AnalyticsQueueAndWrite10kFloor(benchmark::State& state) {
    const std::string record =
        EventHubMessage::Record("mission_end", EventHubMessage::MergeFields(EventFields(), GameFields(), SdkFields()));
    double seconds = 0.0;
    for (auto _ : state) {
        std::deque<std::string> queue;
        const bench::LoopClock clock;
        for (int i = 0; i < kEvents; ++i) queue.push_back(record);
        seconds += clock.Seconds();
        benchmark::DoNotOptimize(queue.size());
    }
    Table().perEventFloor = seconds / (static_cast<double>(state.iterations()) * kEvents);
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_AnalyticsQueueAndWrite10kFloor)->Unit(benchmark::kMillisecond);

// A minute of frames at 60 a second with an event every other frame: far busier than play,
// which sends a few events a minute. Sends, batches and answers all fall inside the frames.
void BM_AnalyticsFrame(benchmark::State& state) {
    const FieldMap event = EventFields(), game = GameFields(), sdk = SdkFields();
    const std::string type = "ui_interaction";
    constexpr int kFrames = 3600;
    double seconds = 0.0;
    for (auto _ : state) {
        AzureEventDispatcher dispatcher(std::make_unique<NullSender>(), RoomyQueue());
        const bench::LoopClock clock;
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame % 2 == 0) dispatcher.AddEvent(type, event, game, sdk);
            dispatcher.Update(1.0f / 60.0f);
        }
        seconds += clock.Seconds();
        benchmark::DoNotOptimize(dispatcher.GetCounters().sent);
    }
    Table().perFrame = seconds / (static_cast<double>(state.iterations()) * kFrames);
    Table().eventsPerFrame = 0.5;
}
BENCHMARK(BM_AnalyticsFrame)->Unit(benchmark::kMillisecond);

}  // namespace
