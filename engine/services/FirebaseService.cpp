/*
 * Holds one process-wide record of a dependency status, a collection flag, a check counter and an
 * app object, which the static methods read and write. Nothing here locks, so the calls have to
 * stay on one thread. The status set last is what the next dependency check hands to its
 * continuation.
 */
#include "engine/services/FirebaseService.h"

namespace engine {
namespace {

struct State {
    FirebaseDependencyStatus status = FirebaseDependencyStatus::Available;
    bool collection = false;
    int checks = 0;
    FirebaseApp app;
};

// Built on the first call, so static initialisers in other sources can use the service without
// depending on initialisation order.
State& S() {
    static State state;
    return state;
}

}  // namespace

// The switch has no default; a number cast from outside the enumerators falls through to
// "Unknown".
std::string_view FirebaseDependencyStatusName(FirebaseDependencyStatus status) {
    switch (status) {
        case FirebaseDependencyStatus::Available:
            return "Available";
        case FirebaseDependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case FirebaseDependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case FirebaseDependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case FirebaseDependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case FirebaseDependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case FirebaseDependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case FirebaseDependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "Unknown";
}

// The count rises before the continuation runs and even when the continuation is empty, so a
// continuation that reads CheckCalls sees its own check included.
void FirebaseService::CheckAndFixDependencies(const std::function<void(FirebaseDependencyStatus)>& continuation) {
    ++S().checks;
    if (continuation) continuation(S().status);
}

FirebaseApp* FirebaseService::DefaultInstance() { return &S().app; }
void FirebaseService::SetAnalyticsCollectionEnabled(bool enabled) { S().collection = enabled; }
bool FirebaseService::AnalyticsCollectionEnabled() { return S().collection; }
void FirebaseService::SetDependencyStatus(FirebaseDependencyStatus status) { S().status = status; }
int FirebaseService::CheckCalls() { return S().checks; }
// Assigns over the same object, so a pointer obtained from DefaultInstance stays valid and sees
// the default name again.
void FirebaseService::Reset() { S() = State(); }

}  // namespace engine
