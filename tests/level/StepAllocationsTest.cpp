#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "application/ZBHeadlessRun.h"
#include "level/ZBPlayReport.h"
#include "support/CountingNew.h"
#include "support/LevelFixture.h"

namespace zbtest {
namespace {

class StepAllocationsTest : public LevelFixture {};

// Allocations are the first thing work added to every step costs: a headless Tutorial1 play
// from its script, counted step by step from the round's set-up. Most steps allocate a few
// records at most; the rest are the pawns' releases and the tutorial's dialogs.
TEST_F(StepAllocationsTest, ATutorial1StepStaysWithinItsAllocations) {
    ZBHeadlessRun::PlaySettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.level = "Tutorial1";
    settings.inputScript = std::string(ZB_DATA_DIR) + "/input/Tutorial1.txt";
    settings.presented = false;  // as `zb play` plays it: nothing drawn or heard
    std::vector<uint64_t> perStep;
    perStep.reserve(1 << 14);  // grown outside the counted spans
    bool counting = false;
    uint64_t last = 0;
    settings.onRoundSetUp = [&] {
        counting = true;
        last = AllocationsSoFar();
    };
    settings.afterStep = [&] {
        if (!counting || perStep.size() == perStep.capacity()) return;
        const uint64_t now = AllocationsSoFar();
        perStep.push_back(now - last);
        last = now;
    };
    ZBPlayReport report;
    std::string error;
    ASSERT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
    ASSERT_TRUE(report.won);
    ASSERT_GT(perStep.size(), 500u);

    const double mean = static_cast<double>(std::accumulate(perStep.begin(), perStep.end(), uint64_t{0})) /
                        static_cast<double>(perStep.size());
    const auto middle = perStep.begin() + static_cast<std::ptrdiff_t>(perStep.size() / 2);
    std::nth_element(perStep.begin(), middle, perStep.end());
    // Measured: 2.0 a step on average (6.2 played as a shown play, with the pawns' looks, the
    // HUD laid out and the sounds played every step; 16.0 while pawns were copied through JSON, 28.5 while
    // the dialog player was built by the first line, in the round), the middle step 2 at most.
    // The margins are for the text and analytics records that vary, not for a new cost on
    // every step.
    EXPECT_LE(mean, 2.5) << "measured " << mean;
    EXPECT_LE(*middle, 3u);
}

}  // namespace
}  // namespace zbtest
