#pragma once

// Forward declarations of the types in src/presentation/, for headers that only name them.

class ZBAudioController;
class ZBAudioManager;
class ZBCamShakeTrigger;
class ZBCameraCinematicTrigger;
class ZBCameraController;
class ZBCameraTarget;
class ZBCameraTweenTrigger;
class ZBSFXManager;
class ZBTweenRestart;
