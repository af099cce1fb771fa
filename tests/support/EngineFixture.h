#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace zbtest {

// Points the resources at a fixtures folder and tears every scene down afterwards,
// so each test starts from an empty world.
class EngineFixture : public ::testing::Test {
protected:
    explicit EngineFixture(std::string dataRoot = std::string(ZB_FIXTURES_DIR) + "/engine") : dataRoot_(std::move(dataRoot)) {}

    void SetUp() override {
        engine::SceneManager::Reset();
        engine::Resources::SetDataRoot(dataRoot_);
        engine::Resources::ClearCache();
        engine::Time::Reset();
        engine::Input::Reset();
    }

    void TearDown() override {
        engine::Lifecycle::SetInFrame(false);
        engine::SceneManager::Reset();
        engine::Resources::ClearCache();
    }

private:
    std::string dataRoot_;
};

}  // namespace zbtest
