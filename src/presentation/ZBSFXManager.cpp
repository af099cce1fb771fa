#include "presentation/ZBSFXManager.h"

#include "engine/serialize/Register.h"

#include "core/ZBUtils.h"
#include "level/ZBAppContext.h"

ZB_REGISTER_COMPONENT(ZBSFXManager);

ZBSFXManager* ZBSFXManager::GetInstance() {
    return ZBUtils::GetInstance(ZBAppContext::Current().sfxManager, "SFXManager");
}
