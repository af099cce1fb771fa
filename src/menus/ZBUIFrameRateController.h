#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Text.h"

class ZBAppContext;

// The frame-rate overlay and the first-run quality pick. One persistent instance, made from
// the resource "ZBFrameRate". It measures the unscaled frame time every frame, shown or not,
// because analytics read the smoothed rate.
class ZBUIFrameRateController : public engine::Script {
    ZB_TYPE(ZBUIFrameRateController, engine::Script)
public:
    static constexpr std::string_view kResourceName = "ZBFrameRate";
    static constexpr int NUM_SMOOTH_SAMPLES = 20;
    static constexpr float INV_SMOOTH = 0.05f;
    // A level is kept when its sampled frames average at most this (25 frames a second).
    static constexpr float kDesiredFrameTime = 0.04f;
    static constexpr int kCheckSamples = 20;
    static constexpr float kCheckMaxTime = 1.0f;

    struct TimingData {
        int samples = 0;
        float totalTime = 0.0f;
        float frameTimeMin = 0.0f;
        float frameTimeMax = 0.0f;
        float frameTimeAvg = 0.0f;
    };

    engine::Ref<engine::GameObject> objPanelStats;
    engine::Ref<engine::ui::Text> frameRateTxt;
    engine::Ref<engine::ui::Text> miliSecondsTxt;
    engine::Ref<engine::ui::Text> memoryTxt;

    float statFps = 0.0f;
    float statFrameTime = 0.0f;
    float statFrameTimeSmooth = 0.0f;
    int lastFrameWritten = 0;
    std::array<float, NUM_SMOOTH_SAMPLES> lastDeltaTimes{};

    static inline bool enabledFps = false;
    static inline std::vector<float> benchmarkSamples;
    static TimingData& timingData();

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, objPanelStats);
        ZB_FIELD(v, frameRateTxt);
        ZB_FIELD(v, miliSecondsTxt);
        ZB_FIELD(v, memoryTxt);
    }

    static ZBUIFrameRateController* Of(ZBAppContext& app);

    // The stats panel shows exactly while the overlay is switched on.
    void Refresh();
    // Flips the overlay and stores the choice on the device at once.
    static void Toggle(ZBAppContext& app);

    // One frame's measurement; Update feeds it the engine's unscaled frame time.
    void Tick(float unscaledDelta);

    // Samples up to maxSamples frames, or until their sum passes maxTime (that frame counts).
    static engine::Routine GetTimings(int maxSamples, float maxTime, TimingData& data);
    // Tries the quality levels from the highest down and keeps the first fast enough one;
    // the lowest stays set when none is.
    static engine::Routine CheckQuality();
    // Once per device, and once more on a device marked before the renderer had levels: the
    // preference is written only after a check ran to its end, so a check cut short runs again
    // at the next level start.
    engine::Routine DoQualityCheckIfNeeded();
    // Marks the check done, with or without levels (tools and tests that play levels).
    static void MarkQualityCheckDone();

protected:
    void Start() override;
    void Update() override;

private:
    // The panel's figures as they stand.
    void WriteLabels();
    // Written into kept strings, so a frame's labels cost no allocation once warm.
    static void WriteLabel(engine::ui::Text* label, const char* text, size_t length);
};
