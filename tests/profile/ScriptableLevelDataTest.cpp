/*
 * Loads level data from the profile fixtures and checks its defaults, its one warning and the ways
 * to look a level up. SetUp points the engine's shared data root at the fixtures and TearDown puts
 * the old root back. The lookups are compared by pointer with levels loaded by path, so they must
 * return the cached asset itself and not an equal copy.
 */
#include "profile/ScriptableLevelData.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "profile/ScriptableActiveLevels.h"

namespace {

class ScriptableLevelDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = engine::Resources::DataRoot();
        engine::Resources::SetDataRoot(std::string(ZB_FIXTURES_DIR) + "/profile");
        // The cache is emptied here and again in TearDown, so that an asset loaded under one data
        // root is not handed out under the other.
        engine::Resources::ClearCache();
    }
    void TearDown() override {
        engine::Resources::ClearCache();
        engine::Resources::SetDataRoot(previousRoot_);
    }
    std::string previousRoot_;
};

TEST_F(ScriptableLevelDataTest, UnsetLimitsTakeTheirDefaultsAndALevelWithoutASceneIsReported) {
    engine::LogCapture log;
    const auto* bare = engine::Resources::Load<ScriptableLevelData>("Levels/Bare");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->activeTimeAction, 10.0f);
    EXPECT_EQ(bare->maxDeadPlodlets, 10);
    EXPECT_EQ(bare->maxActions, 10);
    EXPECT_EQ(bare->triesBeforeShowHintHelp, 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Level Data has no level reference"), 1);

    const auto* moved = engine::Resources::Load<ScriptableLevelData>("Levels/Moved");
    ASSERT_NE(moved, nullptr);
    // A zero written in the data is kept: the default of 10 stands in for a missing field, not for
    // a zero value.
    EXPECT_EQ(moved->maxDeadPlodlets, 0);  // set in the data
    EXPECT_EQ(moved->triesBeforeShowHintHelp, 1);
    // The total is still the one warning from Levels/Bare, so loading Levels/Moved added none.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(ScriptableLevelDataTest, ALevelIsFoundByItsIdOrByItsSceneReferenceNotByItsOtherPath) {
    engine::LogCapture log;  // the list holds Levels/Bare, whose missing scene is told once
    const ScriptableActiveLevels* levels = ScriptableActiveLevels::Get();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Level Data has no level reference: Levels/Bare"), 1);
    const auto* moved = engine::Resources::Load<ScriptableLevelData>("Levels/Moved");
    const auto* bare = engine::Resources::Load<ScriptableLevelData>("Levels/Bare");
    const struct {
        const char* text;
        const ScriptableLevelData* found;
    } cases[] = {
        {"Moved", moved},
        {"Bare", bare},
        {"scenes/Levels/New", moved},
        {"scenes/Levels/Old", nullptr},  // the second path text is not what loads
        {"", nullptr},                   // the level without a scene has no path to match
        {"Nowhere", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(levels->FindLevel(c.text), c.found) << c.text;
    EXPECT_EQ(levels->GetLevelDataByScenePath("scenes/Levels/New"), moved);
    // This lookup matches scene paths alone. The id "Moved", which FindLevel accepts above, finds
    // nothing here.
    EXPECT_EQ(levels->GetLevelDataByScenePath("Moved"), nullptr);
    EXPECT_EQ(ScriptableLevelData::Get("Moved"), moved);
    EXPECT_EQ(moved->sceneRef.scenePath, "scenes/Levels/New");
}

}  // namespace
