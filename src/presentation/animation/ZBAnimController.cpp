#include "presentation/animation/ZBAnimController.h"

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "ai/ZBPawnAI.h"
#include "ai/ZBPawnBlackboard.h"
#include "engine/core/Scene.h"
#include "engine/debug/DebugGui.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "level/ZBGameManager.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnAttackMelee.h"
#include "pawns/ZBPawnKnockback.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBPawnShieldOwnerController.h"
#include "presentation/animation/ZBShieldRaise.h"
#include "pawns/ZBReferencePawn.h"
#include "pawns/ZBShieldGraphics.h"
#include "presentation/animation/AnimationExtensions.h"
#include "presentation/animation/ZBAnimDefinition.h"
#include "presentation/animation/ZBAnimPlayerClips.h"
#include "presentation/animation/ZBAnimPlayerController.h"
#include "presentation/audio/ZBPawnAudio.h"
#include "presentation/pawn_look/CharacterClothesController.h"
#include "presentation/pawn_look/DroppableVisualItem.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"
#include "presentation/pawn_look/ZBPuppetLinks.h"

ZB_REGISTER_COMPONENT(ZBAnimController);

// One value shared by every controller: the debug toggle changes it and rule 1 of Decide applies
// it to each living pawn.
bool ZBAnimController::visible = true;
bool ZBAnimController::debuggingAnimations = false;

using State = ZBAnimController::AnimationState;

void ZBAnimController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, chanceOfDroppingAnythingWhenKnocked);
    ZB_FIELD(v, minValueToExplode);
    ZB_FIELD(v, chanceCryWhenSpook);
    ZB_FIELD(v, healthPercentageToGetInjured);
    ZB_FIELD(v, chanceRagdollWhenCrushed);
    ZB_FIELD(v, waitTimeToDesactivePush);
    ZB_FIELD(v, friendlyMaterialSkin);
    ZB_FIELD(v, hostileMaterialSkin);
    ZB_FIELD(v, puppet);
    ZB_FIELD(v, _animator);
    ZB_FIELD(v, preset);
    ZB_FIELD(v, lookLeftOut);
    ZB_FIELD(v, standInClips);
    ZB_FIELD(v, standInDeadDuration);
    ZB_FIELD(v, standInCrushClip);
    ZB_FIELD(v, standInStartSpookClip);
    ZB_FIELD(v, standInSpookedClip);
}

// --- Life -------------------------------------------------------------------------------------

ZBAnimController* ZBAnimController::Of(const ZBPawn& pawn) {
    // Gives null when the pawn has no controller or one of another type.
    return dynamic_cast<ZBAnimController*>(pawn.animController.Get());
}

void ZBAnimController::ShowOutline(bool shown) {
    if (ZBPawnPuppet* body = _puppet.Get()) body->ActiveOutline(shown);
}

// May be called again on the same controller: the block under the initialized flag runs once, and
// everything after it puts the per-life state back to its start. With the look left out, only the
// owner, the fall block and the crush draw are set.
void ZBAnimController::Init(ZBPawn* pawn, bool /*hasBuilder*/) {
    if (lookLeftOut) {
        owner = pawn;
        initialized = true;
        blockNextFallAnimation = false;
        EvaluateChanceRagdollWhenCrushed();
        return;
    }
    if (!initialized) {
        owner = pawn;
        if (engine::GameObject* p = puppet.Get()) {
            // Taken on the first call only, because later calls move the puppet back to this
            // position.
            resetPosition = p->transform()->localPosition();
            _puppet = p->GetComponent<ZBPawnPuppet>();
        }
        // The percentage is a fraction of the starting life: 0.25 of 40 gives a threshold of 10,
        // which FixedTick compares with the current health.
        if (pawn)
            healthToSetInjured =
                healthPercentageToGetInjured * static_cast<float>(pawn->lifeController->initialLifeMax);
        initialized = true;
    }
    owner = pawn;
    if (ZBPawnPuppet* body = _puppet.Get()) body->SetOwner(pawn);
    // Reads the owner's faction, so the owner has to be assigned before this call.
    UpdateMaterial();
    if (ZBPawnPuppet* body = _puppet.Get()) body->Init();
    ZBAnimPlayerController* w = _animator.Get();
    if (w) w->Init(false);
    // Has to come before currentState is cleared, since the test depends on the state left from
    // the previous life.
    if (currentState == State::slipped && w) w->EndSlipped();
    currentState = State::None;
    currentLoopStep = LoopAnimStep::None;
    const float idleBound = preset ? preset->activeIdle_TimeToActive : 3.0f;
    // A random starting point spreads the idles of pawns set up together. With a bound of 3 a pawn
    // begins somewhere between 0 and 3 seconds into its wait.
    timeToActiveIdle = AnimationExtensions::AnimRandom().Range(0.0f, idleBound);
    isFinishedCastSpellTime = false;
    if (w) w->StopActiveLayer();
    isShowingDamageFaceExpresion = false;
    timeToEndDamageFaceExpresion = 0.0f;
    pawnWasTapped = isShowingTapAnimation = false;
    timeToEndTapAnimation = 0.0f;
    lastPawnState = ZBPawnsState::normal;
    // The next Decide sees this flag and goes through DecideOpening before any other rule but
    // visibility.
    playSpawnAnimation = true;
    celebratedWayPoint = false;
    blockNextFallAnimation = false;
    EvaluateChanceRagdollWhenCrushed();
    // Undoes what a previous life may have left behind: a moved puppet, or one switched off by the
    // callback from HideBody.
    if (engine::GameObject* p = puppet.Get()) {
        p->transform()->SetLocalPosition(resetPosition);
        p->SetActive(true);
    }
    InitThoughts(pawn);
    if (ZBShieldRaise* raise = ShieldRaise()) raise->Lower();
}

// Searches the owner's children once and keeps the answer, even when it is null. Tick asks every
// frame, so without the flag a pawn that has no such component would be searched each time. While
// there is no owner the search is put off, not counted as done.
ZBShieldRaise* ZBAnimController::ShieldRaise() {
    if (!shieldRaiseSought_ && owner) {
        shieldRaiseSought_ = true;
        shieldRaise_ = owner->GetComponentInChildren<ZBShieldRaise>(true);
    }
    return shieldRaise_.Get();
}

void ZBAnimController::UpdateMaterial() {
    ZBPawnPuppet* body = _puppet.Get();
    // Needs both a puppet and an owner. A faction without a branch below, or an empty material
    // reference, leaves the current skin as it is.
    if (!body || !owner) return;
    engine::Material* skin = owner->faction == ZBFaction::Friendly  ? friendlyMaterialSkin.Get()
                             : owner->faction == ZBFaction::Hostile ? hostileMaterialSkin.Get()
                                                                    : nullptr;
    if (skin) body->SetSkinMaterial(skin);
}

// Decides ahead of time whether a crush ends in a ragdoll. A missing crush clip forces it,
// whatever the chance. The pawn's generator is advanced only for a chance strictly between 0 and
// 1: at 0.3 a draw of 0.25 gives a ragdoll and 0.6 does not.
void ZBAnimController::EvaluateChanceRagdollWhenCrushed() {
    const bool crushClip = lookLeftOut ? standInCrushClip : ZBAnimPlayerController::HasValidCrush(RunClips());
    if (chanceRagdollWhenCrushed >= 1.0f || !crushClip)
        goRagdollWhenCrushed = true;
    else if (chanceRagdollWhenCrushed <= 0.0f)
        goRagdollWhenCrushed = false;
    else  // the roller reads it: a gameplay draw, from the pawn's own generator
        goRagdollWhenCrushed = owner ? owner->rng.NextFloat() < chanceRagdollWhenCrushed : true;
}

namespace {

// Null when there is no body or the body has no effects, so callers test the result.
iZBPuppetBodyFX* BodyFX(ZBPawnPuppet* body) { return body ? body->GetVisualFX() : nullptr; }

}  // namespace

void ZBAnimController::SetAimIK(bool on) {
    if (ZBPawnPuppet* body = _puppet.Get()) body->SetAimIKEnable(on);
}

void ZBAnimController::RefreshWalkingSound(bool onFloor, bool dead, float squaredSpeed) {
    if (owner && !lookLeftOut) ZBPawnAudio::RefreshWalkingSound(*owner, onFloor, dead, squaredSpeed);
}

// With an owner the lookup goes through the pawn on every call. Only the path without an owner
// caches, and there cuesSought_ also remembers an empty result so the children are not searched
// again.
ZBPawnAudio* ZBAnimController::Cues() {
    if (owner) return ZBPawnAudio::Of(*owner);
    // A look without a pawn (menus, tests): the puppet's cues, else any under the brain's object.
    if (!cuesSought_) {
        cuesSought_ = true;
        const engine::GameObject* look = puppet.Get();
        const ZBPawnPuppet* body = look ? look->GetComponent<ZBPawnPuppet>() : nullptr;
        cues_ = body ? body->GetAudioComponent() : nullptr;
        if (!cues_.Get()) cues_ = gameObject()->GetComponentInChildren<ZBPawnAudio>(true);
    }
    return cues_.Get();
}

void ZBAnimController::PlaySpellIdleCue() {
    ZBPawnAudio* cues = Cues();
    if (!cues) return;
    // The skeleton's sound is a routine that has to be started on this component; the other pawns
    // get a plain call.
    if (owner && owner->pawnType == ZBPawnType::PawnSkeleton)
        StartRoutine(cues->PlaySpellSkeletonIdleSound(kSkeletonSpellIdleWait));
    else
        cues->PlaySpellIdleSound();
}

void ZBAnimController::SetPuppetVisible(bool shown) {
    if (engine::GameObject* p = puppet.Get()) p->SetActive(shown);
}

// --- Frame ------------------------------------------------------------------------------------

void ZBAnimController::Tick(float deltaTime) {
    // The order below matters: the reference pawn first, since it can swap the preset and the walk
    // that Decide uses, then the decision, then the shield and thought updates, and the timers
    // last.
    if (lookLeftOut) return;
    // Null without an owner or a manager. The round then counts as not running, and clips advance
    // only if ignorePause is set.
    const ZBGameManager* root = owner && owner->manager ? owner->manager->Root() : nullptr;
    if (const ZBPawnShieldOwnerController* shield = owner ? owner->shieldOwner.Get() : nullptr)
        FollowReferencePawn(shield->currPawnSetupUsed.Get());
    // The puppet is a child of the pawn, whose transform follows the simulation position every
    // frame; the stand-in body has its origin at its middle, so it stays where it was placed.
    const bool running = root && root->gameState == ZBGameState::Running;
    // Clips follow the game's time scale while the simulation runs and stand still otherwise. With
    // a time scale of 2 they play at 2, and drop to 0 on pause unless ignorePause is set.
    if (ZBAnimPlayerController* w = _animator.Get()) {
        const bool moving = (root && root->simulating && !root->paused) || animData.ignorePause;
        w->ChangeSpeed(moving ? engine::Time::TimeScale() : 0.0f);
    }
    // An early return inside Decide does not stop the updates after it: the shield, the thoughts
    // and the timers still advance on that frame.
    Decide(deltaTime, running);
    TickShieldBlows();
    // A dead pawn counts as not defending, whatever the mode flag says.
    if (ZBShieldRaise* raise = ShieldRaise()) raise->Tick(animData.shieldDefendingMode && !animData.dead, deltaTime);
    TickThoughts(deltaTime, running);
    if (ZBAnimPlayerController* w = _animator.Get())
        if (w->updatingAnimationManually) w->UpdateAnimaiton(deltaTime);
    // Runs after Decide, so a clip started this frame already loses one frame: a birth of 1.0
    // seconds reads 0.98 at the next decision with a step of 0.02.
    if (timeToEndCurrentAnimation > 0.0f) timeToEndCurrentAnimation -= deltaTime;
    // The idle and choose-me timers stand still while a round is running or after a win.
    if (!running && !animData.win) {
        timeToActiveIdle += deltaTime;
        const float coolDown = preset ? preset->activeIdle_ColdDown : 2.0f;
        // During the cool-down the timer starts below zero by the length of the idle clip, so the
        // cool-down itself is counted from the end of that clip. Once it has passed, the wait for
        // the next idle begins at 0.
        if (activeColdDown && timeToActiveIdle > coolDown) {
            activeColdDown = false;
            timeToActiveIdle = 0.0f;
        }
        if (timeToEndChooseMeAnim > 0.0f) timeToEndChooseMeAnim -= deltaTime;
    }
    // Grows on every frame; rule 30 sets it back to 0 while the pawn pushes, which makes it the
    // time since the last push.
    timerWaitPush += deltaTime;
    if (isShowingDamageFaceExpresion && timeToEndDamageFaceExpresion >= 0.0f) timeToEndDamageFaceExpresion -= deltaTime;
    if (timeToEndTapAnimation >= 0.0f) timeToEndTapAnimation -= deltaTime;
}

void ZBAnimController::FixedTick(float /*deltaTime*/) {
    if (lookLeftOut) return;
    ZBAnimState& r = animData;
    ZBPawnPuppet* body = _puppet.Get();
    // Compares two values kept in animData and changes neither, so the body reacts on every fixed
    // step for which health stays below previousHealth. Lost life hides a shield hit in the same
    // step.
    if (r.health < r.previousHealth) {
        // Set when health reaches the threshold and not cleared here: with a threshold of 10,
        // falling from 12 to 10 is enough. Rule 34 then keeps the injured run on.
        if (!r.injured && r.health <= healthToSetInjured) r.injured = true;
        if (body) body->ReactHit(r.lastDamageReceivedFrom, r.lastLifeDamageDirection);
    } else if (r.shieldHealth < r.shieldPreviousHealth) {
        if (body) body->ReactShieldHit(r.shieldLastDamageReceivedFrom, r.shieldLastLifeDamageDirection);
    }
}

void ZBAnimController::LateTick(float deltaTime) {
    if (lookLeftOut) return;
    if (ZBPawnPuppet* body = _puppet.Get()) body->LateTick(deltaTime);
}

// --- Decision step ----------------------------------------------------------------------------

bool ZBAnimController::IsMoving() const {
    // An exact test against zero: the smallest velocity counts as moving, and that is enough to
    // end a rest or cancel a shrug.
    const engine::Vector3& v = animData.velocity;
    return v.x != 0.0f || v.y != 0.0f || v.z != 0.0f;
}

// Tells which side of the puppet the pawn moves towards: 1 for its right, -1 for its left, 0 when
// still. Velocity (-2, 0, 0) against a right axis of (1, 0, 0) gives -1; walking straight ahead
// gives a dot product of 0 and counts as 1. The world x axis stands in for a missing puppet.
int ZBAnimController::GetSignCurrentVelocity() const {
    if (!IsMoving()) return 0;
    const engine::GameObject* p = puppet.Get();
    const engine::Vector3 right = p ? p->transform()->right() : engine::Vector3(1.0f, 0.0f, 0.0f);
    return engine::Vector3::Dot(animData.velocity.normalized(), right) >= 0.0f ? 1 : -1;
}

// Rules 2 to 5: the birth and the rest that follows. True when the step ends here.
bool ZBAnimController::DecideOpening() {
    ZBAnimPlayerController* w = _animator.Get();
    const bool moving = IsMoving();
    bool birthWait = false;
    if (playSpawnAnimation) {
        // PlayBirthAnimation may already have entered this state. The clip is then left running
        // and the flag below is simply used up.
        if (currentState != State::Birth) {
            timeToEndCurrentAnimation = w ? w->PlayBirth() : 0.0f;
            if (iZBPuppetBodyFX* fx = BodyFX(_puppet.Get())) fx->ShowBirthFX();
            currentState = State::Birth;
        }
        playSpawnAnimation = false;
        birthWait = true;
    }
    if (!birthWait && currentState == State::Resting) {
        // Rest has no timer: it holds until the pawn gets a velocity.
        if (!moving) return true;
        currentState = State::EndResting;
        timeToEndCurrentAnimation = w ? w->PlayRestToLocomotion() : 0.0f;
    }
    if (currentState == State::Birth) {
        // Birth ends when its clip is over or as soon as the pawn moves. Without an animator the
        // length is 0, so the birth passes within a single step.
        if (timeToEndCurrentAnimation > 0.0f && !moving) return true;
        if (preset && preset->startResting && !moving) {
            currentState = State::Resting;
            if (w) w->PlayRestIdle();
            return true;
        }
        currentState = State::None;
        if (w) w->InitLocomotion();
        PlaySpellIdleCue();
        // Still ends the step, so the remaining rules see the walking state from the next frame
        // on.
        return true;
    }
    if (currentState == State::EndResting) {
        // Moving does not shorten this phase; only the length of the clip from rest to walk ends
        // it. With no animator that length is 0 and the walk is given back at once.
        if (timeToEndCurrentAnimation <= 0.0f) {
            currentState = State::None;
            if (w) w->InitLocomotion();
        }
        return true;
    }
    return false;
}

// Builds a callback that the animator holds for later. It captures references by value instead of
// this controller, and resolves them when it is called, so it does not depend on the controller or
// the puppet still being there. The puppet's own sudden death is preferred; without a puppet
// component the visual object is switched off.
std::function<void()> ZBAnimController::HideBody() {
    engine::Ref<ZBPawnPuppet> body = _puppet;
    engine::Ref<engine::GameObject> visual = puppet;
    return [body, visual] {
        if (ZBPawnPuppet* b = body.Get())
            b->SuddenDeath();
        else if (engine::GameObject* v = visual.Get())
            v->SetActive(false);
    };
}

// Picks the clip and the way the body goes for each kind of damage. Decide calls it once per
// death, just before it enters the Dead state, and only when canDie is set.
void ZBAnimController::RouteDeath() {
    ZBAnimPlayerController* w = _animator.Get();
    ZBPawnPuppet* body = _puppet.Get();
    const ZBAnimState& r = animData;
    switch (r.deadType) {
        case ZBDamageType::Froze:
            // A speed of 0 holds the pose the pawn had at that moment.
            if (engine::AnimationPlayer* p = w ? w->player() : nullptr)
                if (engine::AnimationState* s = p->currentState()) s->speed = 0.0f;
            if (body) body->DieByFreeze();
            break;
        case ZBDamageType::PlayerTap:
        case ZBDamageType::PopUp:
            if (body) body->DieByPop();
            break;
        case ZBDamageType::Spooked:
            // This type shares the body's ending with Spikes and Pray; only the clip differs.
            if (w) w->PlayAnimationDeath(ZBTypeDeathAnimation::Spooked, true);
            if (body) body->DieBySpikes();
            break;
        case ZBDamageType::Roller:
        case ZBDamageType::Trip:
            if (w) w->PlayAnimationDeath(ZBTypeDeathAnimation::Flatted, false);
            // The body gets the animator's own delay so that the flattening can wait for the clip;
            // without an animator it is 0.
            if (body) body->DieByCrush(w ? w->delayStartFlatten() : 0.0f);
            break;
        case ZBDamageType::Spikes:
            if (w) w->PlayAnimationDeath(ZBTypeDeathAnimation::Spikes, true);
            if (body) body->DieBySpikes();
            break;
        case ZBDamageType::Lightning:
            if (w) w->PlayAnimationDeath(ZBTypeDeathAnimation::Lightning, true);
            if (body) body->DieByAsh();
            break;
        case ZBDamageType::Pray:
            if (w) w->PlayAnimationDeath(ZBTypeDeathAnimation::Pray, true);
            if (body) body->DieBySpikes();
            break;
        case ZBDamageType::Fall:
            // By height or at random; the post-death wait is the life's own timer.
            if (w)
                w->CartoonFall(owner ? owner->movement->waterFallHeight : 0.0f,
                               AnimationExtensions::AnimRandom().Range(0, 2) == 1);
            break;
        case ZBDamageType::Shark:
            // The body is not touched here: hiding it is handed to the animator as a callback, as
            // it is for the sacrifice below.
            if (w) w->SharkDeath(HideBody());
            break;
        case ZBDamageType::Sacrifice:
            if (w) w->SacrificeDeath(HideBody());
            break;
        default:
            // Any other damage sends the body off against the damage direction. The last argument
            // is true for a real death; rule 8 passes false for a fake one.
            if (body)
                body->Die(r.explode, -r.lastLifeDamageDirection, static_cast<float>(r.lastLifeDamageAmount), true);
            break;
    }
}

// Rules that return keep the locomotion update at the end from running over their clip; rules
// without a return let the lower ones act in the same frame. Some requests in animData are cleared
// here once served or refused, so the state is written as well as read. When adding a rule, place
// it by what it must override.
void ZBAnimController::Decide(float deltaTime, bool roundRunning) {
    ZBAnimState& r = animData;
    ZBAnimPlayerController* w = _animator.Get();
    // Sampled once, so every rule of this step agrees on whether the pawn is moving.
    const bool moving = IsMoving();

    // 1. Visibility.
    if (!r.dead)
        if (engine::GameObject* p = puppet.Get())
            if (p->activeSelf() != visible && !r.inFinalGoal) SetPuppetVisible(visible);

    // 2-5. Birth and rest.
    if (playSpawnAnimation || currentState == State::Birth || currentState == State::Resting ||
        currentState == State::EndResting)
        if (DecideOpening()) return;

    ZBPawnPuppet* body = _puppet.Get();
    // 6. Ground: smoke while standing on burning ground.
    if (r.OnGround != lastOnGroundType) {
        // Stepping onto burning ground starts the smoke and leaving it stops it; a change between
        // two other grounds touches nothing. The last ground is stored even without effects, so
        // the change is handled once.
        if (iZBPuppetBodyFX* fx = BodyFX(body)) {
            if (r.OnGround == ZBGroundType::Burning)
                fx->SetSmokeFX(true);
            else if (lastOnGroundType == ZBGroundType::Burning)
                fx->SetSmokeFX(false);
        }
        lastOnGroundType = r.OnGround;
    }

    // 7. Temperature.
    if (r.temperature != lastTemperature) {
        // Stored before the body is looked at, so the reaction belongs to the change and not to
        // the state. A value without a branch leaves materials and effects as they are.
        lastTemperature = r.temperature;
        if (body) {
            iZBPuppetBodyFX* fx = BodyFX(body);
            if (r.temperature == ZBTemperatureState::overheated) {
                body->SetSkeletonMaterial(body->overheatSkeletonMaterial.Get());
                if (fx) {
                    fx->DissolveBody(false, true);
                    fx->ShowOverheatSmokeFX();
                }
            } else if (r.temperature == ZBTemperatureState::ignited) {
                if (fx) fx->ShowOnFireFX();
            } else if (r.temperature == ZBTemperatureState::cold) {
                if (fx) fx->ShowOverColdFX();
            } else if (r.temperature == ZBTemperatureState::frozed) {
                body->SetSkinMaterial(body->frozenPawnMaterial.Get());
            }
        }
    }

    // 8. Death.
    if (r.dead) {
        // Clearing this makes rule 10 see a difference if the pawn comes back while still
        // celebrating, so the celebration walk is set again.
        isCelebrating = false;
        if (body) body->SetSilhouetteEnabled(false);
        // From the second dead frame on, the step ends here, which is why the death clip and its
        // sound happen once.
        if (currentState == State::Dead) return;
        if (r.canDie) {
            RouteDeath();
            if (ZBPawnAudio* cues = Cues()) cues->PlayDeadSoundByType(r.deadType);
        } else if (body) {  // a fake death: the skeleton falls apart and gets up again
            body->Die(r.explode, -r.lastLifeDamageDirection, static_cast<float>(r.lastLifeDamageAmount), false);
            body->ReactHit(r.lastDamageReceivedFrom, r.lastLifeDamageDirection);
        }
        currentState = State::Dead;
        return;
    }
    // A skeleton that rebuilt itself starts over from its walk, so its next fall plays again.
    if (currentState == State::Dead) {
        currentState = State::None;
        if (w) w->InitLocomotion();
    }

    // 9. Win.
    if (r.win) {
        isCelebrating = false;
        if (body) body->SetSilhouetteEnabled(false);
        // The win blocks every rule below it. Inside the goal, the state test starts the ascent or
        // the jump once and then leaves it to play.
        if (r.inFinalGoal && w) {
            if (r.finalGoalType == ZBGoalBehaviourType::Ascend && currentState != State::Ascend) {
                currentState = State::Ascend;
                if (iZBPuppetBodyFX* fx = BodyFX(body)) fx->DissolveBody(true, false);
                w->PlayAscend();
            } else if (r.finalGoalType == ZBGoalBehaviourType::Pool && currentState != State::JumpToPool) {
                currentState = State::JumpToPool;
                if (iZBPuppetBodyFX* fx = BodyFX(body)) fx->DissolveBody(true, false);
                // Without an owner there is no movement component to take the base speed from, so
                // 0 is passed.
                w->PoolJump(r.velocity, owner ? owner->movement->speedBaseSq : 0.0f);
                if (ZBPawnAudio* cues = Cues()) cues->PlayJumpSound();
            }
        }
        return;
    }

    // 10. Celebration walk.
    if (r.celebrating != isCelebrating) {
        isCelebrating = r.celebrating;
        if (w) w->SetCelebrationWalk(isCelebrating);
    }

    // 11. Shrug.
    if (r.shrugging) {
        // Walking off cancels the shrug: the request is dropped and the step ends, so the rules
        // below take over on the next frame.
        if (moving) {
            r.shrugging = false;
            return;
        }
        if (currentState == State::Shrugging) return;
        currentState = State::Shrugging;
        if (ZBPawnAudio* cues = Cues()) cues->PlayDunnoAudio();
        if (w) w->Shrug(this);
        return;
    }

    // 12. Barrel smash.
    if (r.barrelDestroy) {
        if (w && w->HasSmashClips()) {
            // An interrupt restarts the smash even though the state is already set, and is then
            // used up so that it restarts it once.
            if (currentState != State::DestroyingBarrel || r.barrelDestroyInterrupt) {
                currentState = State::DestroyingBarrel;
                r.barrelDestroyInterrupt = false;
                w->BarrelDestroy(this);
                if (ZBPawnAudio* cues = Cues()) {
                    cues->PlayHitSound();
                    cues->PlayHitVoiceSound();
                }
            }
            r.barrelDestroyInterrupt = false;
        } else {
            // Without smash clips the request is dropped at once. Left set, it would keep ending
            // the step at this rule.
            r.barrelDestroy = r.barrelDestroyInterrupt = false;
        }
        return;
    }

    // 13. Fence.
    if (r.pushingFence) {
        // The clip starts on entry; while the request stays set, the step ends here and no lower
        // rule can replace it.
        if (currentState != State::PushingFence) {
            currentState = State::PushingFence;
            if (w) w->PushFence(this);
        }
        return;
    }

    // 14. Lightning grounding.
    if (r.canGroundingLightning) {
        if (r.groundingLightning) {
            if (currentState != State::GroundingLightning) {
                currentState = State::GroundingLightning;
                if (w) w->StartGroundLightning(this);
            }
            return;
        }
        // The end clip starts once, when the grounding flag falls, and the step then goes on to
        // the rules below.
        if (currentState == State::GroundingLightning) {
            currentState = State::EndGroundingLightning;
            if (w) w->EndGroundLightning(this);
        }
    }

    // 15. Planks.
    if (r.placingPlank) {
        // Placing is tested before removing, so it wins if both are requested.
        if (currentState != State::PlacingPlank) {
            currentState = State::PlacingPlank;
            if (w) w->PlacePlank(this);
        }
        return;
    }
    if (r.removingPlank) {
        if (currentState != State::RemovingPlank) {
            currentState = State::RemovingPlank;
            if (w) w->RemovePlank(this);
        }
        return;
    }

    // 16. Board walk.
    if (r.canCarryPlank && (!builderWalkAnimationSet || r.hasPlanks != hasPlanks)) {
        builderWalkAnimationSet = true;
        hasPlanks = r.hasPlanks;
        if (w) w->SetBoardWalk(hasPlanks);
    }

    // 17. Shield walk.
    if (r.hasShield) {
        bool front = false;
        // Dividing the dot product by both lengths gives the cosine of the angle between look and
        // velocity. The cosine of 10 degrees is about 0.985, so walking straight ahead (1) counts
        // as front and 14 degrees off (about 0.97) does not. The test on lens keeps a zero-length
        // look from causing a division by zero.
        if (owner && moving) {
            const engine::Vector3 look = owner->lookDirection;
            const float lens = look.magnitude() * r.velocity.magnitude();
            front =
                lens > 0.0f && engine::Vector3::Dot(look, r.velocity) / lens > std::cos(10.0f * 3.14159265f / 180.0f);
        }
        if (r.shieldDefendingMode != shieldDefendingMode || front != shieldWalkingFront) {
            // Both edges compare the new mode with the stored one, so they have to be computed
            // before the fields are overwritten.
            const bool started = r.shieldDefendingMode && !shieldDefendingMode;
            const bool ended = !r.shieldDefendingMode && shieldDefendingMode;
            shieldDefendingMode = r.shieldDefendingMode;
            shieldWalkingFront = front;
            if (w) w->SetShieldDefendingWalk(shieldDefendingMode, shieldWalkingFront);
            // The walk mixer is set first, so the zone clip's loop plays over it and the next
            // return to locomotion walks with the shield up.
            if (started) {
                ActiveZoneSpecialAnimation();
                currentState = State::ShieldZone;
            } else if (ended && currentState == State::ShieldZone) {
                PlayMoveAnimation();
            }
        }
        // The zone loop holds the shield up where the bearer stands; walking, it takes the
        // defending walk, whose still pose is the same.
        if (currentState == State::ShieldZone && (!shieldDefendingMode || moving)) {
            currentState = State::None;
            if (w) w->ActiveLocomotion();
        }
    }

    // 18. Dodge.
    if (r.inDodge) {
        // The clip gets the longest time a dodge may take, or 0 without an owner.
        if (currentState != State::dodging) {
            currentState = State::dodging;
            if (w) w->Dodge(owner ? owner->movement->maxTimeInDodge : 0.0f);
        }
        return;
    }
    // Only the state is given back, so a lower rule can already choose a clip in this same step.
    if (currentState == State::dodging) currentState = State::None;

    // 19. Fall.
    if (r.falling) {
        if (currentState == State::Falling) {
            // Kept up to date while falling, because the landing below judges the fall by the last
            // speed seen in the air.
            if (owner) lastFallingVelocity = owner->movement->fallVelocity;
            return;
        }
        // A pawn that is getting up does not start a fall clip; it goes on to the rules below.
        if (currentState != State::GettingUp) {
            currentState = State::Falling;
            // Swallows one start-of-fall clip together with its sound. The state still becomes
            // Falling, so the landing plays as usual.
            if (blockNextFallAnimation)
                blockNextFallAnimation = false;
            else if (w) {
                w->StartFall(r);
                // The start-of-fall cue goes with the clip, and only on the way to a goal.
                if (ZBPawnAudio* cues = r.Goal ? Cues() : nullptr) cues->PlayStartFallAudio();
            }
            return;
        }
    } else if (currentState == State::Falling) {
        if (body) body->GetUpFromKnockedRagdollState();
        // Falling speeds are negative. -18 with a stun is a big fall; -12, or -18 without a stun,
        // is an ordinary landing. The stored speed must be read before it is refreshed at the end
        // of this branch.
        const bool bigFall = lastFallingVelocity < -15.0f && r.stun;
        if (w) w->EndFall(bigFall);
        if (ZBPawnAudio* cues = r.Goal ? Cues() : nullptr) {
            if (bigFall || r.fallingWithRagdoll)
                cues->PlayFailLandAudio();
            else
                cues->PlayLandAudio();
        }
        currentState = State::None;
        if (owner) lastFallingVelocity = owner->movement->fallVelocity;
        return;
    }

    // 20. Stun.
    if (r.stun) {
        // Starts no clip of its own; it only marks the state and keeps the rules below from
        // acting.
        currentState = State::Stun;
        return;
    }

    // 21. Knock.
    if (r.knocked || currentState == State::Knocked) {
        if (currentState == State::Knocked) {
            // The body stays down for as long as the knockback component says so. When that ends,
            // or there is no owner, it gets up.
            if (owner && owner->knockback->knocked) return;
            if (body) body->GetUpFromKnockedRagdollState();
            currentState = State::GettingUp;
            return;
        }
        // A knock request that is still set while the pawn gets up does not throw it down again.
        if (currentState != State::GettingUp) {
            if (body) {
                // The strength is the length of the push vector: (3, 0, 4) knocks with 5.
                body->Knock(r.pushForceDirection, r.pushForceMagnitudeVector.magnitude());
                body->RandomDropAnything(chanceOfDroppingAnythingWhenKnocked);
            }
            currentState = State::Knocked;
            return;
        }
    }

    // 22. Power.
    if (r.usePower) {
        if (currentState != State::Power) {
            currentState = State::Power;
            if (w) w->PlayPower(r.powerTime, r.powerOnlyUpperBody);
            if (ZBPawnAudio* cues = Cues()) cues->PlayPowerSound();
        }
        return;
    }
    // Reached once the request is gone; the state is released without a clip so the rules below
    // can act at once.
    if (currentState == State::Power) currentState = State::None;

    // 23-24. Way-point celebration.
    justLeftWayPoint_ = false;
    // celebratedWayPoint keeps a pawn that stays on the point from celebrating over and over;
    // stepping off it below arms the celebration again.
    if (r.inWayPoint && !celebratedWayPoint && !moving && currentState != State::Celebrating) {
        timeToEndCurrentAnimation = w ? w->CelebrationSpellChooseMe() : 0.0f;
        currentState = State::Celebrating;
        celebratedWayPoint = true;
    } else if (celebratedWayPoint && !r.inWayPoint) {
        celebratedWayPoint = false;
        justLeftWayPoint_ = true;
    }
    if (currentState == State::Celebrating) {
        // The celebration ends with its clip or as soon as the pawn leaves the point, whichever
        // comes first.
        if (justLeftWayPoint_ || timeToEndCurrentAnimation <= 0.0f) {
            currentState = State::None;
            if (w) w->ActiveLocomotion();
        }
        return;
    }

    // 25. Climb.
    if (currentState != State::StartClimbing && r.startClimbing) {
        if (body) body->SetClimbing(true);
        currentState = State::StartClimbing;
        if (w) w->StartClimb();
    } else if (currentState != State::Climbing && r.loopClimbing) {
        currentState = State::Climbing;
        if (w) w->LoopClimb();
    } else if (r.endClimbing) {
        if (currentState != State::EndClimbing) {
            currentState = State::EndClimbing;
            if (w) w->EndClimb();
        }
    } else if (currentState == State::EndClimbing) {
        // Comes once the end request has dropped: the body leaves its climbing mode and the walk
        // returns.
        if (body) body->SetClimbing(false);
        if (w) w->ActiveLocomotion();
        currentState = State::None;
    }

    // 26. Defend phases.
    if (r.defending == LoopAnimStep::Start && currentState != State::Defending) {
        if (body) body->SetDefending(true);
        if (w) w->StartDedendTrigger();
        currentState = State::Defending;
        currentLoopStep = LoopAnimStep::Start;
        if (ZBPawnAudio* cues = Cues()) cues->PlayDefendSound();
    }
    if (currentState == State::Defending) {
        if (r.defending == LoopAnimStep::Loop && currentLoopStep != LoopAnimStep::Loop) {
            if (w) w->LoopDefendTrigger();
            currentLoopStep = LoopAnimStep::Loop;
        } else if (r.defending == LoopAnimStep::End && currentLoopStep != LoopAnimStep::End) {
            if (w) w->EndDefendTrigger();
            currentLoopStep = LoopAnimStep::End;
        } else if (r.defending == LoopAnimStep::None) {
            if (body) body->SetDefending(false);
            if (w) w->ActiveLocomotion();
            currentState = State::None;
        }
    }

    // 27. Attack.
    if (r.attackingState && currentState != State::Attacking) {
        float warmup = 0.0f;
        if (owner)
            if (const ZBPawnAttackMelee* melee = owner->melee.Get())
                warmup = melee->attackWarmupTime + melee->attackLockTime;
        if (body) body->SetAttacking(true, static_cast<float>(r.specificAttackDirection));
        if (w) w->AttackTrigger(preset ? preset->typeOfAttack : TypeOfAttackAnimation::Stick, warmup);
        currentState = State::Attacking;
        if (ZBPawnAudio* cues = Cues()) cues->PlayAttackSound();
    } else if (!r.attackingState && currentState == State::Attacking) {
        float cooldown = 0.0f;
        // The way out of the attack is given the cool-down instead, again 0 without a melee
        // component.
        if (owner)
            if (const ZBPawnAttackMelee* melee = owner->melee.Get()) cooldown = melee->attackCooldownTime;
        if (body) body->SetAttacking(false);
        if (w) w->EndAttack(cooldown);
        currentState = State::None;
    }

    // 28. Broken object.
    if (r.brokeObject && currentState != State::BrokeWeapon) {
        currentState = State::BrokeWeapon;
        if (w) w->BrokeObject();
        return;
    }
    if (!r.brokeObject && currentState == State::BrokeWeapon) {
        // Returning here leaves the other rules to the next frame, after the walk is back.
        currentState = State::None;
        if (w) w->ActiveLocomotion();
        return;
    }

    // 29. Slip.
    if (r.Slipped) {
        // The request can outlast the slide. While it is set but the movement no longer slips, the
        // animator is told to end the slip; the state itself is given back once the request falls.
        const bool slipping = owner && owner->movement->isSlipping();
        if (slipping) {
            if (currentState != State::slipped) {
                currentState = State::slipped;
                if (w) w->StarSlipped();
            }
        } else if (w) {
            w->EndSlipped();
        }
    } else if (currentState == State::slipped) {
        currentState = State::None;
        if (w) w->StopActiveLayer();
    }

    // 30. Push.
    if (r.isPushing) {
        if (currentState != State::pushing) {
            currentState = State::pushing;
            if (w) {
                w->ActivePush();
                w->UpdatePushDirection(r.directionPush);
            }
            if (ZBPawnAudio* cues = Cues()) cues->PlayPushSound();
        }
        // Held at 0 during the push, so the push ends only after waitTimeToDesactivePush seconds
        // without one. With a wait of 0.5, a gap of 0.2 neither stops the clip nor plays the sound
        // again.
        timerWaitPush = 0.0f;
    } else if (currentState == State::pushing && timerWaitPush >= waitTimeToDesactivePush) {
        currentState = State::None;
        if (w) w->StopActiveLayer();
        timerWaitPush = 0.0f;
    }

    // 31. Puzzle step.
    if (r.celebratingPuzzleStep) {
        // Without a clip the request is dropped, so it holds the pawn up for this one step only.
        if (!w || !w->HasPuzzleStepClip())
            r.celebratingPuzzleStep = false;
        else if (currentState != State::CelebratingPuzzleStep) {
            currentState = State::CelebratingPuzzleStep;
            w->CelebratePuzzleStep(this);
        }
        return;
    }

    // 32. Idle.
    if (currentState == State::None && w) {
        // Stops an action layer that an earlier state left with some weight, so it does not cover
        // the idle.
        if (w->GetWeightActiveLayer() > 0.0f) w->StopActiveLayer();
        const float idleAfter = preset ? preset->activeIdle_TimeToActive : 3.0f;
        if (!activeColdDown && w->HasValidActiveIdle()) {
            if (!r.Goal && !r.win) {
                // Guarded: asked every idle frame, it sounds again only once the last one ended.
                if (ZBPawnAudio* cues = Cues()) cues->PlayIdleSound();
                if (timeToActiveIdle >= idleAfter) {
                    activeColdDown = true;
                    // Stored as a negative length so that the clip's own time does not count as
                    // cool-down. With a clip of 1.5 seconds and a cool-down of 2, the timer runs
                    // from -1.5 to 2 and the cool-down ends 3.5 seconds after the start.
                    timeToActiveIdle = -w->PlayActiveIdle();
                }
            }
        } else if (roundRunning) {
            // Taken in a round while cooling down or when there is no active idle clip. Clearing
            // the timer means the next wait starts from 0.
            w->ActiveLocomotion();
            activeColdDown = false;
            timeToActiveIdle = 0.0f;
        }
    }

    // 33. Spell aiming.
    if (!roundRunning) {
        // The choose-me clips are chosen outside a running round: start, then loop, then a closing
        // clip whose length is timed by timeToEndChooseMeAnim.
        if (r.startChooseMe && currentState != State::StartChooseMe && currentState != State::ChooseMeLoop) {
            currentState = State::StartChooseMe;
            if (w) w->StartSpellChooseMe();
        } else if (r.loopChooseMe) {
            if (currentState != State::ChooseMeLoop) {
                currentState = State::ChooseMeLoop;
                if (w) w->LoopSpellChooseMe();
            }
        } else if (currentState == State::ChooseMeLoop && r.isCastingSpell) {
            timeToEndChooseMeAnim = w ? w->CrySpellChooseMe() : 0.0f;
            currentState = State::EndChooseMe;
        } else if (r.endChoosMe && currentState == State::EndChooseMe && timeToEndChooseMeAnim <= 0.0f) {
            if (!r.isCastingSpell) {
                SetAimIK(false);
                r.endChoosMe = false;
                if (w) w->ActiveLocomotion();
            }
            // Giving the state back here lets the casting check just below start the casting idle
            // in the same step if the spell is still being cast.
            currentState = State::None;
        }
        if (r.isCastingSpell) {
            // Aiming waits for the choose-me clips, so the two do not fight over the pose.
            if (!r.startChooseMe && !r.loopChooseMe && currentState != State::EndChooseMe) {
                SetAimIK(true);
                if (currentState != State::CastingSpellIdle) {
                    currentState = State::CastingSpellIdle;
                    if (w) w->StartIdleSpellCast();
                }
            }
        } else if (currentState != State::None) {
            if (r.spellWasApplied) {
                // The spell's outcome picks the clip: celebration if it is active in this pawn,
                // the crying one otherwise. Both flags are then cleared so that it plays once.
                timeToEndChooseMeAnim = !w                    ? 0.0f
                                        : r.spellActiveInPawn ? w->CelebrationSpellChooseMe()
                                                              : w->CrySpellChooseMe();
                r.spellWasApplied = r.spellActiveInPawn = false;
                SetAimIK(false);
            }
            // Outside a cast, any state but None that reaches this point falls back to the walk
            // once the timer has run out. A positive timer lets the reaction finish first.
            if (timeToEndChooseMeAnim <= 0.0f) {
                SetAimIK(false);
                currentState = State::None;
                if (w) w->ActiveLocomotion();
            }
        }
    } else if (!isFinishedCastSpellTime) {
        timeToEndChooseMeAnim = 0.0f;
        isFinishedCastSpellTime = true;
        SetAimIK(false);
        if (w) w->ActiveLocomotion();
    }

    // 34. Injured.
    if (w) {
        if (r.injured)
            w->ActiveInjuredRun();
        else
            w->DisableInjuredRun();
    }

    // 35. Damage face.
    const bool wantsFace = owner && owner->ai2->blackboard && owner->ai2->blackboard->activeDamageFace;
    // The face is shown for the length of its clip. If the blackboard still asks for it when it
    // ends, it starts again on the following frame.
    if (wantsFace && !isShowingDamageFaceExpresion) {
        timeToEndDamageFaceExpresion = w ? w->ActiveDamageFaceExpresion() : 0.0f;
        isShowingDamageFaceExpresion = true;
    } else if (isShowingDamageFaceExpresion && timeToEndDamageFaceExpresion <= 0.0f) {
        if (w) w->DisactiveAdditiveLayer();
        isShowingDamageFaceExpresion = false;
    }

    // 36. Tap reaction.
    if (pawnWasTapped) {
        // The request stays set until the reaction is over, so a further tap during the clip does
        // not restart it.
        if (!isShowingTapAnimation) {
            timeToEndTapAnimation = w ? w->PlayReactionTapByPlayer() : 0.0f;
            isShowingTapAnimation = true;
        } else if (timeToEndTapAnimation <= 0.0f) {
            if (w) w->DisactiveAdditiveLayer();
            pawnWasTapped = isShowingTapAnimation = false;
        }
    }

    // 37. Pawn state.
    if (r.pawnState != lastPawnState) {
        if (w) w->SetPawnState(r.pawnState);
        lastPawnState = r.pawnState;
    }

    // 38. Idle expressions.
    if (w && w->HasIdleExpressions()) {
        if (currentState == State::None) {
            // A value close to 0 means that no interval has been drawn yet. The clips give the
            // range; without them it is 1 to 5 seconds.
            if (std::fabs(idleTimerMax) < 0.01f) {
                const ZBAnimPlayerClips* c = w->clips.Get();
                idleTimerMax = AnimationExtensions::AnimRandom().Range(c ? c->idleExpressionMinInterval : 1.0f,
                                                                       c ? c->idleExpressionMaxInterval : 5.0f);
            }
            idleTimer += deltaTime;
            if (idleTimer >= idleTimerMax) {
                if (moving) return;
                w->IdleExpression(this);
                currentState = State::ExpressingIdle;
                return;
            }
        } else if (currentState == State::ExpressingIdle) {
            // A still pawn keeps its expression and skips locomotion. Moving breaks it off, and
            // the walk is updated in this same step.
            if (!moving) return;
            currentState = State::None;
        }
    }

    // 39. Locomotion.
    const float speed = r.timeStopped > 0.0f ? 0.0f : r.velocity.magnitude();
    // While timeStopped is above 0 the walk is fed a speed of 0 even if a velocity remains: (3, 0,
    // 4) normally gives 5, and 0 during the stop.
    if (w) w->UpdateLocomotion(speed, this);
}

// --- Requests ---------------------------------------------------------------------------------

void ZBAnimController::ApplySpell(ZBTypeSpells typeSpell) {
    if (ZBAnimPlayerController* w = _animator.Get()) w->ApplySpellAnimations(typeSpell);
}

void ZBAnimController::ActiveSpecialAnimation() {
    if (ZBAnimPlayerController* w = _animator.Get()) {
        // Running clips are stopped first so that the special one does not play together with
        // them.
        w->StopAnimations();
        w->PlaySpecialAnimation();
    }
}

void ZBAnimController::ActiveZoneSpecialAnimation() {
    if (ZBAnimPlayerController* w = _animator.Get()) {
        w->StopAnimations();
        w->PlayZoneSpecialAnimation();
    }
}

// Plays the birth on request, without the spawn flag. Setting the state sends the next Decide
// through DecideOpening, which then ends the birth in the usual way.
void ZBAnimController::PlayBirthAnimation() {
    ZBAnimPlayerController* w = _animator.Get();
    timeToEndCurrentAnimation = w ? w->PlayBirth() : 0.0f;
    if (iZBPuppetBodyFX* fx = BodyFX(_puppet.Get())) fx->ShowBirthFX();
    currentState = State::Birth;
}

bool ZBAnimController::CheckAnimatorIsPlayingBirth() const {
    const ZBAnimPlayerController* w = _animator.Get();
    return w && w->IsPlayingBirth();
}

// Restores the walk and releases the state together: with the old state left in place, Decide
// would go on treating its clip as running.
void ZBAnimController::PlayMoveAnimation() {
    if (ZBAnimPlayerController* w = _animator.Get()) w->InitLocomotion();
    currentState = State::None;
}

const ZBAnimPlayerClips* ZBAnimController::RunClips() const {
    if (const ZBAnimPlayerController* w = _animator.Get()) return w->clips.Get();
    return standInClips.Get();
}

float ZBAnimController::GetGoalStartAnimDelay(ZBGoalBehaviourType type) const {
    switch (type) {
        case ZBGoalBehaviourType::Pool:
            return ZBAnimPlayerController::AnimDelayStartJumpToPool(RunClips());
        case ZBGoalBehaviourType::Ascend:
            return ZBAnimPlayerController::AnimDelayStartAscendGoal(RunClips());
    }
    // Goals without a start clip of their own have no delay.
    return 0.0f;
}

// Can be asked before Init: the puppet component is then looked up on the puppet object, because
// the stored reference is first filled in Init. Without a puppet the answer is -1.
float ZBAnimController::GetDeadDuration() {
    if (lookLeftOut) return standInDeadDuration;
    ZBPawnPuppet* body = _puppet.Get();
    if (!body)
        if (engine::GameObject* p = puppet.Get()) body = p->GetComponent<ZBPawnPuppet>();
    return body ? body->GetDeadDuration() : -1.0f;
}

void ZBAnimController::LeaveOutLook() {
    if (lookLeftOut) return;
    // A template read without its look keeps the stand-ins its data gives; one whose look is
    // still there (its children not marked "look") takes them from the look before it goes.
    if (const ZBAnimPlayerController* w = _animator.Get()) {
        ZBAnimPlayerClips* c = w->clips.Get();
        standInClips = c;
        standInCrushClip = ZBAnimPlayerController::HasValidCrush(c);
        standInStartSpookClip = c && c->startSpookClip.IsValid();
        standInSpookedClip = c && c->locomotionSpooked.IsValid();
    }
    if (puppet.Get()) standInDeadDuration = GetDeadDuration();
    lookLeftOut = true;
    // The cues go with the puppet: those it names and the templates' "Sounds" beside it.
    std::vector<ZBPawnAudio*> cues;
    gameObject()->GetComponentsInChildren(cues, true);
    std::vector<engine::Ref<engine::GameObject>> doomed;
    // The list may name an object twice, or a child next to its parent, for instance a cue inside
    // the puppet. It therefore holds references, which are resolved again just before each
    // destruction.
    if (engine::GameObject* p = puppet.Get()) doomed.emplace_back(p);
    // Cues on the controller's own object are passed over, since destroying that object would take
    // the controller with it. The same holds for the shields below.
    for (ZBPawnAudio* cue : cues)
        if (cue->gameObject() != gameObject()) doomed.emplace_back(cue->gameObject());
    // The worn shield's look rises with the defence; its collider is the pawn's own.
    std::vector<ZBShieldRaise*> shields;
    gameObject()->GetComponentsInChildren(shields, true);
    for (ZBShieldRaise* shield : shields)
        if (shield->gameObject() != gameObject()) doomed.emplace_back(shield->gameObject());
    for (const engine::Ref<engine::GameObject>& go : doomed)
        if (engine::GameObject* alive = go.Get()) engine::DestroyImmediate(alive);
}

DroppableVisualItem* ZBAnimController::WornShieldItem() const {
    // Null at any missing link: no look, no puppet, no clothes or no shield worn. Like
    // GetDeadDuration, it finds the puppet before Init has stored it.
    if (lookLeftOut) return nullptr;
    const ZBPawnPuppet* body = _puppet.Get();
    if (!body)
        if (const engine::GameObject* p = puppet.Get()) body = p->GetComponent<ZBPawnPuppet>();
    const CharacterClothesController* clothes = body ? body->GetClothesController() : nullptr;
    return clothes ? clothes->currentShieldGraphics.Get() : nullptr;
}

void ZBAnimController::TickShieldBlows() {
    const ZBPawnShieldOwnerController* bearer = owner ? owner->shieldOwner.Get() : nullptr;
    const ZBLifeController* life = bearer ? bearer->shieldLifeController.Get() : nullptr;
    if (!life) return;
    const float now = static_cast<float>(life->currentLife);
    // A blow is read from the shield's life going down between two frames: 5 to 3 is one blow,
    // however many hits caused it, and 3 to 5 only updates the stored value.
    if (now < shieldLifeSeen_) OnShieldBlow();
    shieldLifeSeen_ = now;
}

void ZBAnimController::OnShieldBlow() {
    // Called after Decide within the frame, so the special clip below stops and replaces whatever
    // that step had started. The dead are left out to keep their death clip.
    if (lookLeftOut || animData.dead) return;
    if (const DroppableVisualItem* item = WornShieldItem())
        if (engine::ParticleSystem* fx = item->receiveHitFx.Get()) fx->Play();
    ActiveSpecialAnimation();
}

namespace {

// The shield a bearer with a look wears: its clothes' item, naming the shield's damage look
// and health.
bool WornShieldOfLook(ZBPawn& pawn, ZBPawnShieldOwnerController::WornShield& out) {
    const ZBAnimController* anim = ZBAnimController::Of(pawn);
    const DroppableVisualItem* item = anim ? anim->WornShieldItem() : nullptr;
    ZBShieldGraphics* graphics = item ? item->shieldGraphics.Get() : nullptr;
    // On false the output is left untouched.
    if (!graphics) return false;
    out.graphics = graphics;
    // The item's own life controller comes first; the one on the graphics is used when the item
    // names none.
    out.life = item->lifeController.Get() ? item->lifeController.Get() : graphics->lifeController.Get();
    return true;
}

// The constant exists for the side effect of its initialiser, which stores the function in the
// shield owner's hook during static initialisation. The comma expression then yields true, and the
// attribute silences the unused-variable warning.
[[maybe_unused]] const bool kWornShieldFinder = (ZBPawnShieldOwnerController::wornShieldOfLook = &WornShieldOfLook, true);

}  // namespace

void ZBAnimController::PlayPopDeath() {
    if (ZBPawnPuppet* body = _puppet.Get()) body->DieByPop();
}

float ZBAnimController::GetDelaySpookToLocomotion(ZBPawn& pawn) const {
    const ZBAnimPlayerClips* c = RunClips();
    // Picks the overload by whether the look is there: without it the two stored flags say which
    // spook clips were valid.
    auto delay = [&](bool cry, float draw01) {
        return lookLeftOut ? ZBAnimPlayerController::DelaySpookToLocomotion(c, standInStartSpookClip,
                                                                            standInSpookedClip, cry, draw01)
                           : ZBAnimPlayerController::DelaySpookToLocomotion(c, cry, draw01);
    };
    const float calm = delay(false, 0.5f);
    const float crying = delay(true, 0.5f);
    // Probed with a fixed 0.5 so that no random number is spent when crying makes no difference to
    // the delay.
    if (calm == crying) return calm;
    // With a chance of 0.25, a draw of 0.1 cries and one of 0.25 or more stays calm. Crying takes
    // a second draw for its delay, so the pawn's generator advances by one or two steps here.
    if (pawn.rng.NextFloat() >= chanceCryWhenSpook) return calm;
    return delay(true, pawn.rng.NextFloat());
}

void ZBAnimController::ChangeWalkAnimation(const engine::MixerTransition* locomotion,
                                           const engine::MixerTransition* walkVariations) {
    if (ZBAnimPlayerController* w = _animator.Get()) w->ChangeLocomotion(locomotion, walkVariations);
}

// Called every frame by the shield owner branch of Tick, so an unchanged setup returns at once.
// setupFollowed_ tells a first call with null apart from a repeated one.
void ZBAnimController::FollowReferencePawn(const ZBReferencePawn* setup) {
    if (setupFollowed_ && setup == followedSetup_) return;
    // The pawn's own preset is saved once, before the first overwrite; saving it later would store
    // a borrowed one. It comes back when the setup is null or has no preset.
    if (!setupFollowed_) ownPreset_ = preset;
    setupFollowed_ = true;
    followedSetup_ = setup;
    preset = setup && setup->anims ? setup->anims : ownPreset_;
    // The second argument says whether the pawn is free to walk right now, that is in no special
    // state and not dead.
    if (ZBAnimPlayerController* w = _animator.Get())
        w->UseLocomotion(setup ? &setup->LocomotionBlendTree : nullptr,
                         currentState == State::None && !animData.dead);
}

void ZBAnimController::StopAnimation() {
    if (ZBAnimPlayerController* w = _animator.Get()) w->StopAnimations();
}

namespace {

// Indexed by the enum's value, so the names must stand in the same order as the states.
constexpr const char* kStateNames[] = {
    "None",
    "Birth",
    "Resting",
    "EndResting",
    "Celebrating",
    "StartClimbing",
    "Climbing",
    "EndClimbing",
    "Defending",
    "Attacking",
    "Stun",
    "Power",
    "Falling",
    "Knocked",
    "GettingUp",
    "slipped",
    "pushing",
    "dodging",
    "JumpToPool",
    "Ascend",
    "BrokeWeapon",
    "CastingSpellIdle",
    "StartChooseMe",
    "ChooseMeLoop",
    "EndChooseMe",
    "Dead",
    "Win",
    "PlacingPlank",
    "RemovingPlank",
    "Shrugging",
    "Scared",
    "GroundingLightning",
    "EndGroundingLightning",
    "ExpressingIdle",
    "DestroyingBarrel",
    "CelebratingPuzzleStep",
    "PushingFence",
    "ShieldZone",
};
// Checks the count, not the order, and relies on ShieldZone being the last state. A state added
// after it needs a name above and a new bound here.
static_assert(std::size(kStateNames) == static_cast<size_t>(State::ShieldZone) + 1);

}  // namespace

const char* ZBAnimController::StateName(AnimationState state) {
    const auto i = static_cast<size_t>(state);
    // A value outside the table gives a question mark instead of reading past its end.
    return i < std::size(kStateNames) ? kStateNames[i] : "?";
}

void ZBAnimController::GUIDebug() {
    debuggingAnimations = engine::DebugGui::Toggle(debuggingAnimations, "Show Animations");
    if (!debuggingAnimations) return;
    engine::DebugGui::Label(std::string("CurrentState: ") + StateName(currentState));
    // Reached only while the animation toggle is on; turning that off leaves the visibility as it
    // was last set.
    visible = engine::DebugGui::Toggle(visible, "Visible (all)");
}
