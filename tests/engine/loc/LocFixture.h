#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/loc/Localization.h"
#include "engine/prefs/Prefs.h"
#include "support/EngineFixture.h"

namespace zbtest {

// The engine fixtures' tables (tests/fixtures/engine/resources/Localization)
// and preferences of the test's own, so a stored locale never leaks between
// tests.
class LocFixture : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    prefsDir_ = std::filesystem::path(testing::TempDir()) /
                ("zb-loc-prefs-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(prefsDir_);
    std::filesystem::create_directories(prefsDir_);
    engine::Prefs::SetDirectory(prefsDir_.string());
    engine::loc::Localization::Reset();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    // Every binding died with its scene; a listener left here would outlive its
    // test.
    EXPECT_EQ(engine::loc::Localization::ListenerCount(), 0u);
    engine::loc::Localization::Reset();
    engine::Prefs::SetDirectory("");
    std::error_code ec;
    std::filesystem::remove_all(prefsDir_, ec);
  }

  std::filesystem::path prefsDir_;
};

} // namespace zbtest
