/*
 * Plays the sounds of level props through ZBAudioController references that are read as fields. A
 * play starts from a method called from outside, from OnEnable, or, for the bomber, from a check
 * in Update. The pendulum alone waits first, in a routine that counts down frame by frame. A play
 * whose controller reference is unset does nothing.
 */
#include "presentation/audio/ZBPropAudio.h"

#include "engine/core/GameObject.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenAnimation.h"
#include "core/ZBStepLevel.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "presentation/audio/ZBAudioController.h"

ZB_REGISTER_COMPONENT(ZBPendulumAudio);
ZB_REGISTER_COMPONENT(ZBBomberReactionAudio);
ZB_REGISTER_COMPONENT(ZBRollerPlankAudioController);
ZB_REGISTER_COMPONENT(ZBHourglassAudio);
ZB_REGISTER_COMPONENT(ZBStatSFXAnims);
ZB_REGISTER_COMPONENT(SpookballAudioController);
ZB_REGISTER_COMPONENT(ZeusThun_AuCon);
ZB_REGISTER_COMPONENT(OnEnablePlayAudio);
ZB_REGISTER_METHOD(ZBPendulumAudio, PlaySwingAudio);
ZB_REGISTER_METHOD(ZBHourglassAudio, PlayRandomTick);
ZB_REGISTER_METHOD(ZBHourglassAudio, PlayRandomMovement);
ZB_REGISTER_METHOD(ZBStatSFXAnims, PlayGreenArrowSFX);

namespace {
// A script without a game object counts as inactive, and so does one whose parent is switched off.
bool Active(const engine::Script& s) { return s.gameObject() && s.gameObject()->activeInHierarchy(); }
}  // namespace

void ZBPendulumAudio::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, swingAnimation);
    ZB_FIELD(v, swing);
    ZB_FIELD(v, swingAudioTolerance);
}

void ZBPendulumAudio::PlaySwingAudio() {
    if (!Active(*this)) return;
    const engine::tween::TweenAnimation* animation = swingAnimation.Get();
    // The delay is a share of the animation's length: a 2 second swing with a tolerance of 0.25
    // sounds after 0.5 seconds. With no animation the delay is 0.
    StartRoutine(SwingAfter((animation ? animation->Duration() : 0.0f) * swingAudioTolerance));
}

engine::Routine ZBPendulumAudio::SwingAfter(float seconds) {
    float t = seconds;
    // A delay of zero or less skips the loop, so the sound plays without waiting a frame. The
    // frame time is subtracted after the wait, so each pass counts the frame that has just begun.
    while (t > 0.0f && Active(*this)) {
        co_await engine::NextFrame{};
        t -= engine::Time::DeltaTime();
    }
    if (ZBAudioController* s = swing.Get()) s->PlayRandomSound();
}

void ZBBomberReactionAudio::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, bomberMovement);
    ZB_FIELD(v, reactionAudio);
}

void ZBBomberReactionAudio::Update() {
    if (isDoneFirstMovement) return;
    const ZBPawnMovement* movement = bomberMovement.Get();
    // The round as the bomber's level sees it.
    const ZBPawnManager* pawns = movement && movement->pawnOwner ? movement->pawnOwner->manager : nullptr;
    const ZBStepLevel* level = pawns ? pawns->Level() : nullptr;
    // A level is found only through a non-null movement, so movement needs no check of its own
    // here. Movement before the round is running does not use up the cry.
    if (!level || level->RoundState() != ZBGameState::Running || !movement->isMoving) return;
    // Set before the controller is looked up, so the first movement is spent even when no reaction
    // sound is bound. From then on Update returns at its first line.
    isDoneFirstMovement = true;
    if (ZBAudioController* reaction = reactionAudio.Get()) reaction->PlayOneShoot();
}

void ZBRollerPlankAudioController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, onPlankIn);
    ZB_FIELD(v, onPlankOut);
}

void ZBHourglassAudio::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, tickAudioController);
    ZB_FIELD(v, movementAudioController);
}

void ZBHourglassAudio::PlayRandomTick() {
    if (ZBAudioController* c = tickAudioController.Get()) c->PlayRandomSoundOneShoot();
}

void ZBHourglassAudio::PlayRandomMovement() {
    if (ZBAudioController* c = movementAudioController.Get()) c->PlayRandomSoundOneShoot();
}

void ZBStatSFXAnims::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, greenArrowSFX); }

void ZBStatSFXAnims::PlayGreenArrowSFX() {
    if (ZBAudioController* c = greenArrowSFX.Get(); c && !c->IsPlaying()) c->PlayRandomSoundOneShoot();
}

void SpookballAudioController::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, spookBallAudio); }

void SpookballAudioController::OnEnable() {
    if (ZBAudioController* c = spookBallAudio.Get()) c->PlayRandomSoundOneShoot();
}

void ZeusThun_AuCon::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, zeusThun); }

// Uses PlayOneShoot where the spook ball asks for a random sound. Each enabling plays again, as no
// flag remembers an earlier one.
void ZeusThun_AuCon::OnEnable() {
    if (ZBAudioController* c = zeusThun.Get()) c->PlayOneShoot();
}

void OnEnablePlayAudio::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, audioFile); }

void OnEnablePlayAudio::OnEnable() {
    ZBAudioController* c = audioFile.Get();
    if (!c) return;
    if (c->selectionType == SelectionAudioType::secuency)
        c->PlayOneShoot();
    else
        c->PlayRandomSoundOneShoot();
}
