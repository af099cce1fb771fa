#include "menus/ZBDebugPanel.h"

#include "engine/serialize/Register.h"

#include "core/ZBUtils.h"
#include "level/ZBAppContext.h"

ZB_REGISTER_COMPONENT(ZBDebugPanel);

ZBDebugPanel* ZBDebugPanel::Get() { return ZBUtils::GetInstance(ZBAppContext::Current().debugPanel, kResourceName); }
