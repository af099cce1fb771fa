#include "services/LeanplumWrapper.h"

#include "engine/serialize/Register.h"

#include "core/ZBUtils.h"
#include "level/ZBAppContext.h"

ZB_REGISTER_COMPONENT(LeanplumWrapper);

LeanplumWrapper* LeanplumWrapper::Get() {
    return ZBUtils::GetInstance(ZBAppContext::Current().leanplum, kResourceName);
}
