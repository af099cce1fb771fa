#include "presentation/ZBSFXManager.h"

#include "engine/serialize/Register.h"

#include "core/ZBUtils.h"

ZB_REGISTER_COMPONENT(ZBSFXManager);

ZBSFXManager* ZBSFXManager::GetInstance() { return ZBUtils::GetInstance(instance_, "SFXManager"); }
