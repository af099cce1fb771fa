/*
 * Checks, against a table-driven display device, that a refused resolution change returns false,
 * warns and puts the last accepted mode back.
 */
#include "engine/app/Display.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using engine::Display;
using engine::FullScreenMode;

TEST(Display, ARefusedModeLeavesTheLastGoodOneAppliedAgain) {
    engine::TableDisplay table;
    table.modes = {{1280, 720, 60}, {1920, 1080, 60}, {2560, 1440, 60}};
    table.refused = {{2560, 1440, 60}};
    Display::SetDevice(&table, 1280, 720, FullScreenMode::Windowed);

    EXPECT_TRUE(Display::SetResolution(1920, 1080, FullScreenMode::FullScreenWindow));
    // Capture starts after the accepted change, so only the refused one can supply the warning.
    engine::LogCapture log;
    EXPECT_FALSE(Display::SetResolution(2560, 1440, FullScreenMode::ExclusiveFullScreen));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "back to 1920x1080 Fullscreen Window"), 1);

    // The last entry is the fallback being applied to the device, not merely remembered by
    // Display.
    ASSERT_EQ(table.applied.size(), 3u);
    EXPECT_EQ(table.applied[2].width, 1920);
    EXPECT_EQ(table.applied[2].mode, FullScreenMode::FullScreenWindow);
    EXPECT_EQ(Display::width(), 1920);
    EXPECT_EQ(Display::height(), 1080);
    EXPECT_EQ(Display::fullScreenMode(), FullScreenMode::FullScreenWindow);

    Display::SetVSyncCount(1);
    EXPECT_EQ(table.swapInterval, 1);
    // Display holds the address of the local table, so it is reset before the table goes away.
    Display::Reset();
}

}  // namespace
