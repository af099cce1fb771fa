#include "level/ZBAnalitycsEventTrigger.h"

#include "engine/serialize/TypeRegistry.h"
#include "level/ZBGameManager.h"

ZB_REGISTER_COMPONENT(ZBAnalitycsEventTrigger);
ZB_REGISTER_METHOD(ZBAnalitycsEventTrigger, SendAnalytics);

void ZBAnalitycsEventTrigger::SendAnalytics() {
    if (!needToSendAnalytic) return;
    if (ZBGameManager* gm = ZBGameManager::Instance()) gm->ReportMission(missionStatus, statusName);
}
