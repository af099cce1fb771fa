#include "menus/ZBDebugPanel.h"

#include "engine/serialize/Register.h"

#include "core/ZBUtils.h"

ZB_REGISTER_COMPONENT(ZBDebugPanel);

ZBDebugPanel* ZBDebugPanel::Get() { return ZBUtils::GetInstance(instance_, kResourceName); }
