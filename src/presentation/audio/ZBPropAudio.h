#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/IWaterCollision.h"

namespace engine::tween {
class TweenAnimation;
}
class ZBAudioController;
class ZBPawnMovement;

// Small sound players of level props, each called by an event bound in data, an animation
// event or its own enabling.

// The pendulum's whoosh, a fraction (swingAudioTolerance) of the swing into each swing.
class ZBPendulumAudio : public engine::Script {
    ZB_TYPE(ZBPendulumAudio, engine::Script)
public:
    engine::Ref<engine::tween::TweenAnimation> swingAnimation;
    engine::Ref<ZBAudioController> swing;
    float swingAudioTolerance = 0.0f;

    void Fields(engine::FieldVisitor& v) override;
    void PlaySwingAudio();

private:
    engine::Routine SwingAfter(float seconds);
};

// A bomber's one cry when it first moves in a running round.
class ZBBomberReactionAudio : public engine::Script {
    ZB_TYPE(ZBBomberReactionAudio, engine::Script)
public:
    engine::Ref<ZBPawnMovement> bomberMovement;
    engine::Ref<ZBAudioController> reactionAudio;
    bool isDoneFirstMovement = false;

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;
};

// A roller plank in and out of water: raises the bound sounds.
class ZBRollerPlankAudioController : public engine::Script, public IWaterCollisionEnter, public IWaterCollisionExit {
    ZB_TYPE(ZBRollerPlankAudioController, engine::Script)
public:
    engine::EventList onPlankIn;
    engine::EventList onPlankOut;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnterWater(ZBWater*) override { onPlankIn.Invoke(); }
    void OnExitWater(ZBWater*) override { onPlankOut.Invoke(); }
};

class ZBHourglassAudio : public engine::Script {
    ZB_TYPE(ZBHourglassAudio, engine::Script)
public:
    engine::Ref<ZBAudioController> tickAudioController;
    engine::Ref<ZBAudioController> movementAudioController;

    void Fields(engine::FieldVisitor& v) override;
    void PlayRandomTick();
    void PlayRandomMovement();
};

// The stat-increase arrow's chime; a chime still ringing is not restarted.
class ZBStatSFXAnims : public engine::Script {
    ZB_TYPE(ZBStatSFXAnims, engine::Script)
public:
    engine::Ref<ZBAudioController> greenArrowSFX;

    void Fields(engine::FieldVisitor& v) override;
    void PlayGreenArrowSFX();
};

class SpookballAudioController : public engine::Script {
    ZB_TYPE(SpookballAudioController, engine::Script)
public:
    engine::Ref<ZBAudioController> spookBallAudio;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
};

class ZeusThun_AuCon : public engine::Script {
    ZB_TYPE(ZeusThun_AuCon, engine::Script)
public:
    engine::Ref<ZBAudioController> zeusThun;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
};

// Plays its sound whenever its object is switched on: the current one for a sequence,
// else one at random.
class OnEnablePlayAudio : public engine::Script {
    ZB_TYPE(OnEnablePlayAudio, engine::Script)
public:
    engine::Ref<ZBAudioController> audioFile;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
};
