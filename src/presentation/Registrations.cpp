#include "engine/serialize/Register.h"
#include "presentation/ZBCamShakeTrigger.h"
#include "presentation/ZBCameraCinematicTrigger.h"
#include "presentation/ZBCameraTarget.h"
#include "presentation/ZBCameraTweenTrigger.h"
#include "presentation/ZBTweenRestart.h"

// Types with no code of their own yet (stand-ins and data-only types), registered here
// rather than from a .cpp each.

ZB_REGISTER_COMPONENT(ZBCamShakeTrigger);
ZB_REGISTER_COMPONENT(ZBCameraCinematicTrigger);
ZB_REGISTER_COMPONENT(ZBCameraTarget);
ZB_REGISTER_COMPONENT(ZBCameraTweenTrigger);
ZB_REGISTER_COMPONENT(ZBTweenRestart);
