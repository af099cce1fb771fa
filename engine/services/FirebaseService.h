#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The answers of the analytics service's dependency check.
enum class FirebaseDependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdaterequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};

std::string_view FirebaseDependencyStatusName(FirebaseDependencyStatus status);

struct FirebaseApp {
    std::string name = "[DEFAULT]";
};

// The app analytics service. This machine has none, so the service only records what the game
// asked of it (docs/STAND-INS.md); nothing is collected or sent. Main thread only.
class FirebaseService {
public:
    // The device answers at once, in this call; the answer is Available unless a test set
    // another.
    static void CheckAndFixDependencies(const std::function<void(FirebaseDependencyStatus)>& continuation);
    static FirebaseApp* DefaultInstance();
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool AnalyticsCollectionEnabled();

    // Tests: what the next check answers, how many checks were asked.
    static void SetDependencyStatus(FirebaseDependencyStatus status);
    static int CheckCalls();
    static void Reset();
};

}  // namespace engine
