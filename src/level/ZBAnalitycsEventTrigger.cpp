#include "level/ZBAnalitycsEventTrigger.h"

#include "engine/serialize/TypeRegistry.h"
#include "core/ZBStepLevel.h"

ZB_REGISTER_COMPONENT(ZBAnalitycsEventTrigger);
ZB_REGISTER_METHOD(ZBAnalitycsEventTrigger, SendAnalytics);

void ZBAnalitycsEventTrigger::SendAnalytics() {
    if (!needToSendAnalytic) return;
    if (stepLevel) stepLevel->RecordMission(static_cast<int32_t>(missionStatus), statusName);
}
