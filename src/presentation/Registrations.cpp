#include "engine/serialize/Register.h"
#include "presentation/camera/ZBCamShakeTrigger.h"
#include "presentation/camera/ZBCameraCinematicTrigger.h"
#include "presentation/camera/ZBCameraTarget.h"
#include "presentation/camera/ZBCameraTweenTrigger.h"
#include "presentation/camera/ZBTweenRestart.h"
#include "presentation/effects/ZBShadowBounds.h"

// Types with no code of their own yet (stand-ins and data-only types), registered here
// rather than from a .cpp each.

ZB_REGISTER_COMPONENT(ZBCamShakeTrigger);
ZB_REGISTER_COMPONENT(ZBCameraCinematicTrigger);
ZB_REGISTER_COMPONENT(ZBCameraTarget);
ZB_REGISTER_COMPONENT(ZBCameraTweenTrigger);
ZB_REGISTER_COMPONENT(ZBTweenRestart);
ZB_REGISTER_COMPONENT(ZBShadowBounds);
