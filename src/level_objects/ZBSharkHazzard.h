#pragma once

#include <array>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/physics/RaycastHit.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "core/ZBStepLevel.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

class ZBAudioController;
enum class ZBTileDir : int;

// The killing shark of a level's water. It bites the first pawn handed to it and, while it is
// still eating, throws the next ones out to the left or right; every victim dies and leaves a
// fall counter on the board. Pawns come from an in-game action (KillPawnWithARandomAction), or
// from the contact finder of its own target when that target has one. The registry steps it,
// so its timed sequences run on the fixed step.
class ZBSharkHazzard : public engine::Script {
    ZB_TYPE(ZBSharkHazzard, engine::Script)
public:
    engine::Ref<ZBTarget> thisTarget;  // its knockback sends the throws
    float throwForce = 0.0f;
    float verticalMultiplier = 1.0f;
    float timeBeforeEat = 0.0f;
    float eatingIdleTime = 0.0f;
    float delayBeforeDying = 0.0f;
    float dieAnimTime = 0.0f;
    bool isEating = false;
    engine::Ref<engine::ParticleSystem> vfxBite;
    engine::Ref<engine::ParticleSystem> vfxHit;
    engine::Ref<ZBAudioController> chompAudio;
    engine::Ref<ZBAudioController> sharkDieSfx;
    engine::Ref<ZBAudioController> throwPawnSfx;
    engine::Ref<engine::Animator> animator;  // triggers Idle, StartBite, Die, HitLeft, HitRight

    void Fields(engine::FieldVisitor& v) override;
    ZBStepLevel* stepLevel = nullptr;  // the level root's step calls, handed over by the registry

    void Init();
    // Round start: back in the water, not eating, with nothing pending.
    void RestartRound();
    void FixedTick(ZBStep& step);

    void KillPawnWithARandomAction(ZBPawn& pawn);
    void Bite(ZBPawn& pawn);
    void ThrowPawn(ZBPawn& pawn, ZBTileDir dir);
    void CreateDeathCounter(ZBPawn& pawn);
    // Level events.
    void Restart();
    void Kill();

    void PlayChompSound();
    void PlaySharkHitSound();
    void PlaySharkThrowPawn();

    // The stage of the timed sequence running, for tests.
    enum class Sequence : int32_t { None, BiteWait, Chewing, DieWait, DieAnim };
    Sequence sequence() const { return sequence_; }

private:
    void SetTrigger(const char* name);
    void StopRoutines();

    Sequence sequence_ = Sequence::None;
    float sequenceTimer_ = 0.0f;
    bool killedThisRound_ = false;
    std::vector<ZBPawn*> reached_;
    std::array<engine::RaycastHit, 32> hits_{};
};
