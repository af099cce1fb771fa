/*
 * Holds run-wide values and a one-time start-up step. Hooks wait in a list until InitJson runs
 * them; later ones run on arrival.
 */
#include "core/ZBGlobals.h"

#include <utility>
#include <vector>

#include "core/ZBBuildVersion.h"
#include "engine/time/Time.h"

namespace {

// Constant-initialised, so hooks registered from static initialisers see it false.
bool jsonInitDone = false;

std::vector<std::function<void()>>& JsonInitHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

}  // namespace

float ZBGlobals::timestep() {
    static const float step = engine::Time::FixedDeltaTime();
    return step;
}

bool ZBGlobals::init() { return jsonInitDone; }

std::string_view ZBGlobals::GetDataVersion() { return ZB_BUILD_VERSION; }

void ZBGlobals::InitJson() {
    if (jsonInitDone) return;
    // Set before the loop: a hook that calls InitJson returns at once, and one that adds a hook
    // runs it directly instead of growing the list being iterated.
    jsonInitDone = true;
    for (const auto& hook : JsonInitHooks()) hook();
}

void ZBGlobals::AddJsonInitHook(std::function<void()> hook) {
    if (!hook) return;
    if (jsonInitDone) {
        hook();
        return;
    }
    JsonInitHooks().push_back(std::move(hook));
}
