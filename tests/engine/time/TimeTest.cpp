/*
 * Feeds frame lengths by hand into the static game clock and checks its sums: scaled time,
 * unscaled time under a frame cap, and uncapped real time. No real clock is waited for, so the
 * expected numbers are exact up to rounding.
 */
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The clock is global, so it is reset on both sides: scale, cap or counts from one test would
// shift the sums of another.
class TimeTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
};

TEST_F(TimeTest, AccumulatesScaledAndUnscaledAcrossAScaleChangeAndTheCap) {
    Time::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);

    Time::SetTimeScale(0.5f);
    Time::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);

    // A one-second stall is capped to 1/3 s before scaling; real time still sees all of it.
    Time::BeginFrame(1.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 6.0f);

    // A negative scale is clamped to zero, so time stops and does not run backwards.
    Time::SetTimeScale(-2.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Time::BeginFrame(0.1f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);

    EXPECT_EQ(Time::FrameCount(), 4);
    EXPECT_NEAR(Time::TimeSinceStart(), 0.1 + 0.05 + 1.0 / 6.0, 1e-6);
    EXPECT_NEAR(Time::UnscaledTime(), 0.1 + 0.1 + 1.0 / 3.0 + 0.1, 1e-6);
    // Real time adds the whole stall, 1.3 in all, where unscaled time above adds only a third of a
    // second for it.
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.1 + 0.1 + 1.0 + 0.1, 1e-6);
}

TEST_F(TimeTest, LoweredCapAndBadInputAreHonoured) {
    Time::SetMaximumDeltaTime(0.05f);
    LogCapture log;
    Time::SetMaximumDeltaTime(0.0f);
    Time::SetFixedDeltaTime(-1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    // Both refused values leave the earlier settings in place: the cap set above and the default
    // step.
    EXPECT_FLOAT_EQ(Time::MaximumDeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);

    Time::BeginFrame(0.2f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    // A negative frame moves time by nothing but still counts as a frame.
    Time::BeginFrame(-1.0f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(Time::FrameCount(), 2);
}

TEST_F(TimeTest, LongRunKeepsSmallStepsThatAFloatSumWouldLose) {
    // An hour at 100 frames per second: a float accumulator drifts by seconds here.
    for (int i = 0; i < 360000; ++i) Time::BeginFrame(0.01f);
    EXPECT_NEAR(Time::TimeSinceStart(), 3600.0, 0.01);
    EXPECT_NEAR(Time::UnscaledTime(), 3600.0, 0.01);
}

TEST_F(TimeTest, ResetRestoresTheStartState) {
    Time::SetTimeScale(3.0f);
    Time::SetTargetFrameRate(30);
    Time::SetFixedDeltaTime(0.01f);
    Time::SetMaximumDeltaTime(0.1f);
    Time::BeginFrame(0.05f);

    Time::Reset();
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::TimeSinceStart(), 0.0f);
    EXPECT_EQ(Time::RealtimeSinceStartup(), 0.0f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::TargetFrameRate(), -1);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::MaximumDeltaTime(), 1.0f / 3.0f);
}

}  // namespace
}  // namespace engine
