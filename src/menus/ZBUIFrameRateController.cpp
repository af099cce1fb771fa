#include "menus/ZBUIFrameRateController.h"

#include "engine/serialize/Register.h"

#include "core/ZBUtils.h"
#include "level/ZBAppContext.h"

ZB_REGISTER_COMPONENT(ZBUIFrameRateController);

ZBUIFrameRateController* ZBUIFrameRateController::Get() {
    return ZBUtils::GetInstance(ZBAppContext::Current().frameRateController, kResourceName);
}

engine::Routine ZBUIFrameRateController::DoQualityCheckIfNeeded() { co_return; }
