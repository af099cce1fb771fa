#include <gtest/gtest.h>

#include "engine/debug/DebugGui.h"

namespace {

using engine::DebugGui;

TEST(DebugGui, RecordsTheFrameAndReportsAPressOnce) {
    DebugGui::Reset();
    DebugGui::BeginFrame();
    DebugGui::Press("Go");
    DebugGui::Press("Flag");
    EXPECT_FALSE(DebugGui::Button("Stay"));
    EXPECT_TRUE(DebugGui::Button("Go"));
    EXPECT_FALSE(DebugGui::Button("Go"));  // one press, one click
    EXPECT_TRUE(DebugGui::Toggle(false, "Flag"));
    EXPECT_FALSE(DebugGui::Toggle(false, "Flag"));
    DebugGui::Label("f:12", 60.0f);
    EXPECT_TRUE(DebugGui::HasItem(DebugGui::Kind::Label, "f:12"));
    EXPECT_EQ(DebugGui::Items().size(), 6u);

    DebugGui::BeginFrame();
    EXPECT_TRUE(DebugGui::Items().empty());
    EXPECT_FALSE(DebugGui::HasItem(DebugGui::Kind::Button, "Go"));
}

}  // namespace
