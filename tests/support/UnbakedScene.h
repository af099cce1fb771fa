#pragma once
// The board fixtures' scenes carry no baked neighbour records, so that the bake's own tests see
// it write them; a test that loads one bakes or plays with a fresh bake, and the loader's one
// "not baked" error is expected.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace zbtest {

inline void LoadUnbakedScene(std::string_view path) {
    const engine::LogCapture log;
    ASSERT_TRUE(engine::SceneManager::LoadScene(path).ok);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "the board is not baked or its bake is out of date"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 1);
}

}  // namespace zbtest
