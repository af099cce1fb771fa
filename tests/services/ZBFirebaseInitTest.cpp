/*
 * Starts the Firebase component once for each dependency status and checks that analytics
 * collection, the app handle and the error log agree with that status. The Firebase service keeps
 * static state, so it is reset around each test and again before each case.
 */
#include "services/ZBFirebaseInit.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/FirebaseService.h"

namespace {

using engine::FirebaseDependencyStatus;
using engine::FirebaseService;

class FirebaseInitTest : public ::testing::Test {
protected:
    void SetUp() override {
        FirebaseService::Reset();
        engine::ApplicationSettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        std::string error;
        ASSERT_TRUE(engine::Application::Begin(settings, error)) << error;
    }
    void TearDown() override {
        engine::Application::End();
        FirebaseService::Reset();
    }
};

TEST_F(FirebaseInitTest, CollectionIsSwitchedOnOnlyWhenTheDependenciesAreAvailable) {
    const struct {
        FirebaseDependencyStatus status;
        bool on;
    } cases[] = {{FirebaseDependencyStatus::Available, true},
                 {FirebaseDependencyStatus::UnavailableMissing, false},
                 {FirebaseDependencyStatus::UnavailableUpdating, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::FirebaseDependencyStatusName(c.status));
        // Clears the call count and the collection flag left by the previous case; without it the
        // count of 0 expected below would fail from the second case on.
        FirebaseService::Reset();
        FirebaseService::SetDependencyStatus(c.status);
        // A fresh capture for each case, so an error logged for one status is not counted for the
        // next.
        engine::LogCapture log;
        auto* init = engine::GameObject::Create("Firebase")->AddComponent<ZBFirebaseInit>();
        EXPECT_EQ(FirebaseService::CheckCalls(), 0);  // asked when the component starts
        // The component starts within this frame, which is when the single dependency check is
        // made.
        engine::Application::RunFrame(1.0f / 30.0f);
        EXPECT_EQ(FirebaseService::CheckCalls(), 1);
        EXPECT_EQ(FirebaseService::AnalyticsCollectionEnabled(), c.on);
        EXPECT_EQ(init->app, c.on ? FirebaseService::DefaultInstance() : nullptr);
        const std::string error = "Could not resolve all Firebase dependencies: " +
                                  std::string(engine::FirebaseDependencyStatusName(c.status));
        EXPECT_EQ(log.Count(engine::LogLevel::Error, error), c.on ? 0 : 1);
    }
}

}  // namespace
