#pragma once

// Forward declarations of the types in src/presentation/, for headers that only name them.

class ZBAudioController;
class ZBAudioDefinition;
class ZBAudioManager;
class ZBEnvironmentAudios;
class ZBRandomNoRepeatingAudioController;
class ZBCamShakeTrigger;
class ZBCameraCinematicTrigger;
class ZBCameraController;
class ZBCameraTarget;
class ZBCameraTweenTrigger;
class ZBPawnPuppet;
class ZBPawnShadow;
class ZBPowerUpParticlesData;
class ZBSFXManager;
class ZBThoughtsController;
class ZBPawnAudio;
class ZBTweenRestart;
