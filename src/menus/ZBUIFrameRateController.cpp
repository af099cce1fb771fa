#include "menus/ZBUIFrameRateController.h"

#include "engine/serialize/Register.h"

#include "core/ZBUtils.h"

ZB_REGISTER_COMPONENT(ZBUIFrameRateController);

ZBUIFrameRateController* ZBUIFrameRateController::Get() { return ZBUtils::GetInstance(instance_, kResourceName); }

engine::Routine ZBUIFrameRateController::DoQualityCheckIfNeeded() { co_return; }
