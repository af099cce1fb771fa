#include "engine/core/Log.h"
#include "engine/core/Script.h"

namespace engine {

RoutineHandle Script::StartRoutine(Routine routine) {
    // Refused like a start on an inactive object would be: nothing would ever resume it.
    if (!IsActiveAndEnabled()) {
        Log::Warning("Routine not started: object inactive", this);
        return {};
    }
    return RoutineScheduler::Start(this, std::move(routine));
}

void Script::StopRoutine(RoutineHandle handle) { RoutineScheduler::Stop(handle); }

void Script::StopAllRoutines() { RoutineScheduler::StopAll(this); }

}  // namespace engine
