/*
 * Reads and writes the build detail texts under resources/BuildDetails, switching the data root
 * between a fixture and a temporary folder. Each switch or write is followed by clearing the
 * resource cache, since reads go through it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "core/ZBBuildDetails.h"

namespace {

class ZBBuildDetailsTest : public ::testing::Test {
protected:
    void UseDataRoot(const std::string& root) {
        engine::Resources::SetDataRoot(root);
        engine::Resources::ClearCache();
    }
    void TearDown() override {
        // Later tests expect the game's own data, so the root goes back to it.
        engine::Resources::SetDataRoot(ZB_DATA_DIR);
        engine::Resources::ClearCache();
    }
};

TEST_F(ZBBuildDetailsTest, BuildNumberIsAWholeNumberOrZero) {
    UseDataRoot(std::string(ZB_FIXTURES_DIR) + "/level");
    EXPECT_EQ(ZBBuildDetails::GetBuildVersionNumber(), 42);  // trimmed
    // The fixture has no such entry, so the caller's default comes back.
    EXPECT_EQ(ZBBuildDetails::GetBuildString(ZBBuildDetails::ID_SCM_NUMBER, "none"), "none");

    const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "zb_build_details";
    std::filesystem::create_directories(root / "resources" / "BuildDetails");
    UseDataRoot(root.string());
    EXPECT_EQ(ZBBuildDetails::GetBuildVersionNumber(), 0);  // missing
    ASSERT_TRUE(ZBBuildDetails::SetBuildString(ZBBuildDetails::ID_BUILD_NUMBER, "12a"));
    engine::Resources::ClearCache();
    // The text is stored with a trailing newline and returned untrimmed. As a number, "12a" counts
    // as 0 and not as 12: a leading run of digits is not enough.
    EXPECT_EQ(ZBBuildDetails::GetBuildString(ZBBuildDetails::ID_BUILD_NUMBER, ""), "12a\n");
    EXPECT_EQ(ZBBuildDetails::GetBuildVersionNumber(), 0);  // not a number
    std::filesystem::remove_all(root);
}

TEST_F(ZBBuildDetailsTest, OnlyTheFourKnownIdsCanBeWritten) {
    engine::LogCapture log;
    // The second id has the right folder but an unknown name, so a matching prefix isn't enough to
    // be accepted. Each refusal logs one error, three in all.
    for (const char* id : {"../../etc/passwd", "BuildDetails/OTHER", ""})
        EXPECT_FALSE(ZBBuildDetails::SetBuildString(id, "x")) << id;
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Unknown build detail id"), 3);
}

}  // namespace
