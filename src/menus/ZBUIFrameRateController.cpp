/*
 * Measures frame times for the overlay's figures, for the rate analytics reads and for the choice
 * of a quality level. Tick keeps a ring of recent frame times, derives the smoothed rate from it
 * and writes the labels while the overlay is on. Separately, DoQualityCheckIfNeeded awaits
 * CheckQuality, which awaits GetTimings for each level it tries. The overlay switch, sample buffer
 * and timing result are static, so two checks running at once would overwrite each other's
 * numbers.
 */
#include "menus/ZBUIFrameRateController.h"

#include <charconv>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/debug/MemoryStats.h"
#include "engine/loc/Format.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"

#include "core/ZBArray.h"
#include "core/ZBDebug.h"
#include "core/ZBPrefs.h"
#include "core/ZBUtils.h"
#include "services/analytics/PlenwickSdk.h"
#include "core/ZBAppContext.h"

ZB_REGISTER_COMPONENT(ZBUIFrameRateController);

namespace {

// Fixed notation with the given decimals into out; returns the end.
char* PutNumber(char* out, char* end, double value, int decimals) {
    // On failure the start is returned, so the next piece is written over whatever was left there.
    // No terminator is added; callers carry the length as p - buf.
    const std::to_chars_result r = std::to_chars(out, end, value, std::chars_format::fixed, decimals);
    return r.ec == std::errc() ? r.ptr : out;
}

char* PutText(char* out, char* end, const char* text) {
    const size_t n = std::strlen(text);
    // Text that does not fit is left out whole, never cut in the middle.
    if (static_cast<size_t>(end - out) < n) return out;
    std::memcpy(out, text, n);
    return out + n;
}

constexpr double kBytesPerMegabyte = 1048576.0;

}  // namespace

ZBUIFrameRateController::TimingData& ZBUIFrameRateController::timingData() {
    static TimingData data;
    return data;
}

ZBUIFrameRateController* ZBUIFrameRateController::Of(ZBAppContext& app) {
    return ZBUtils::GetInstance(app.frameRateController, kResourceName);
}

namespace {
// The constant exists for its initialiser: the comma expression installs the callback during
// static initialisation and yields true. The callback looks the overlay up on each call, so it can
// be installed before one exists and answers 0 until then.
[[maybe_unused]] const bool kAnalyticsReadsTheRate = (PlenwickSdk::measuredFps = [] {
    const ZBUIFrameRateController* overlay = ZBAppContext::Current().frameRateController.Get();
    return overlay ? overlay->statFps : 0.0f;
}, true);
}  // namespace

void ZBUIFrameRateController::Start() {
    enabledFps = ZBPrefs::GetInt(ZBPrefs::PERFORMANCE_SHOW_FPS, 0) != 0;
    Refresh();
}

void ZBUIFrameRateController::Refresh() {
    if (engine::GameObject* panel = objPanelStats.Get()) panel->SetActive(enabledFps);
    // Left as they were while hidden: a panel shown again starts from this frame's figures.
    if (enabledFps) WriteLabels();
}

// The switch is static and is saved before the instance is fetched, so the choice stands even when
// Of returns null.
void ZBUIFrameRateController::Toggle(ZBAppContext& app) {
    enabledFps = !enabledFps;
    ZBPrefs::SetInt(ZBPrefs::PERFORMANCE_SHOW_FPS, enabledFps ? 1 : 0);
    engine::Prefs::Save();
    if (ZBUIFrameRateController* controller = Of(app)) controller->Refresh();
}

void ZBUIFrameRateController::Update() { Tick(engine::Time::UnscaledDeltaTime()); }

void ZBUIFrameRateController::Tick(float unscaledDelta) {
    // The index wraps from 19 to 0, so each new frame replaces the oldest sample.
    lastFrameWritten = (lastFrameWritten + 1) % NUM_SMOOTH_SAMPLES;
    statFrameTime = unscaledDelta;
    lastDeltaTimes[lastFrameWritten] = statFrameTime;
    float sum = 0.0f;
    for (float t : lastDeltaTimes) sum += t;
    // INV_SMOOTH is 1 / NUM_SMOOTH_SAMPLES, and the two must change together. With twenty frames
    // of 0.02 s the sum is 0.4, the mean 0.02 and the rate 50.
    statFrameTimeSmooth = sum * INV_SMOOTH;
    statFps = 1.0f / statFrameTimeSmooth;
    // The labels are read only on a shown panel; the rate is measured either way.
    if (enabledFps) WriteLabels();
}

void ZBUIFrameRateController::WriteLabels() {
    // One buffer serves each label in turn, which works because WriteLabel copies the characters
    // before the next figure is written.
    char buf[64];
    char* const end = buf + sizeof(buf);
    char* p = PutNumber(buf, end, statFps, 1);
    p = PutText(p, end, " FPS");
    WriteLabel(frameRateTxt.Get(), buf, p - buf);

    p = PutNumber(buf, end, static_cast<double>(statFrameTimeSmooth) * 1000.0, 3);
    p = PutText(p, end, "ms");
    WriteLabel(miliSecondsTxt.Get(), buf, p - buf);

    // Memory is read only when there is a label to show it.
    if (engine::ui::Text* label = memoryTxt.Get()) {
        const engine::MemoryReading mem = engine::MemoryStats::Read();
        p = PutNumber(buf, end, static_cast<double>(mem.usedBytes) / kBytesPerMegabyte, 3);
        p = PutText(p, end, " / ");
        p = PutNumber(p, end, static_cast<double>(mem.heapBytes) / kBytesPerMegabyte, 3);
        p = PutText(p, end, " MB");
        WriteLabel(label, buf, p - buf);
    }
}

void ZBUIFrameRateController::WriteLabel(engine::ui::Text* label, const char* text, size_t length) {
    if (label) label->text.assign(text, length);
}

engine::Routine ZBUIFrameRateController::GetTimings(int maxSamples, float maxTime, TimingData& data) {
    ZBArray::Grow(benchmarkSamples, maxSamples);
    int samples = 0;
    float totalTime = 0.0f;
    int idx = 0;
    // A non-positive count still takes one frame, so the summary below has a sample to read.
    if (benchmarkSamples.empty()) benchmarkSamples.resize(1);
    // The time limit is tested after the sample is stored and counted, so the frame that crosses
    // it stays in the average. With a limit of 1 second and frames of 0.3, the sum is 0.9 after
    // three and 1.2 after the fourth, which ends the loop with four samples.
    while (true) {
        co_await engine::NextFrame{};
        const float t = engine::Time::UnscaledDeltaTime();
        benchmarkSamples[idx] = t;
        ++samples;
        totalTime += t;
        if (totalTime > maxTime) break;
        ++idx;
        if (idx >= maxSamples) break;
    }
    data.totalTime = totalTime;
    data.samples = samples;
    float min = benchmarkSamples[0];
    float max = benchmarkSamples[0];
    // Summed in double: twenty float additions drift enough to fail a device that holds
    // exactly the wanted frame time.
    double sum = benchmarkSamples[0];
    // Bounded by samples, not by the buffer's size, because the shared buffer may hold values from
    // an earlier run beyond them.
    for (int i = 1; i < samples; ++i) {
        const float t = benchmarkSamples[i];
        if (t < min) min = t;
        if (t > max) max = t;
        sum += t;
    }
    data.frameTimeMin = min;
    data.frameTimeMax = max;
    data.frameTimeAvg = static_cast<float>(sum / samples);
}

// Starts one past the last level and steps down before each try, so three levels are tried as 2,
// 1, 0. Each try really switches the quality, and leaving the loop keeps the level last set. With
// no levels nothing is set and the logged level is -1.
engine::Routine ZBUIFrameRateController::CheckQuality() {
    engine::Log::Info("Starting quality check");
    const std::vector<std::string> names = engine::QualitySettings::Names();
    int idx = static_cast<int>(names.size());
    int qualityLevel = -1;
    while (true) {
        --idx;
        if (idx < 0) break;
        qualityLevel = idx;
        ZBDebug::Emit(ZBDebug::Level::Debug, "Setting quality " + std::to_string(idx) + " " + names[idx]);
        engine::QualitySettings::SetQualityLevel(idx);
        // The frame of the switch pays for the switch itself: not measured.
        co_await engine::NextFrame{};
        ZBDebug::Emit(ZBDebug::Level::Debug,
                      "time switching quality: " + engine::loc::FormatNumber(engine::Time::UnscaledDeltaTime(), -1));
        TimingData& data = timingData();
        co_await GetTimings(kCheckSamples, kCheckMaxTime, data);
        ZBDebug::Emit(ZBDebug::Level::Debug, "timings: avg:" + engine::loc::FormatNumber(data.frameTimeAvg, -1) +
                                                 " min:" + engine::loc::FormatNumber(data.frameTimeMin, -1) +
                                                 " max:" + engine::loc::FormatNumber(data.frameTimeMax, -1));
        // An average of 0.035 s keeps this level, while 0.05 moves on to the next lower one.
        if (data.frameTimeAvg <= kDesiredFrameTime) break;
    }
    ZBDebug::Emit(ZBDebug::Level::Information,
                  "Finished performance test with quality level: " + std::to_string(qualityLevel));
}

engine::Routine ZBUIFrameRateController::DoQualityCheckIfNeeded() {
    const int mark = ZBPrefs::PerformanceCheckMark(!engine::QualitySettings::Levels().empty());
    // A device with no stored mark reads as 0. Comparing with >= lets a higher stored mark also
    // count as done.
    if (ZBPrefs::GetInt(ZBPrefs::PERFORMANCE_CHECK, 0) >= mark) co_return;
    co_await CheckQuality();
    ZBPrefs::SetInt(ZBPrefs::PERFORMANCE_CHECK, mark);
    // The level kept and the mark go to disk together: a check cut short after this runs again.
    engine::Prefs::Save();
}

void ZBUIFrameRateController::MarkQualityCheckDone() {
    ZBPrefs::SetInt(ZBPrefs::PERFORMANCE_CHECK, ZBPrefs::PERFORMANCE_CHECK_VERSION);
}
