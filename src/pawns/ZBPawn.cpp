/*
 * Binds a pawn's parts into one unit and drives them through its life. Init applies the game
 * mode's preset swaps and calls ResetPawn, which rebuilds the attributes from preset, upgrades and
 * overrides, copies them into plain fields and only then starts the parts. FixedTick feeds the
 * animation record, turns the body and runs the goal countdown and hazard distance, while Tick
 * puts the transform at the simulated position. Several parts are used without a null check, so
 * CheckRequiredParts should have passed before Init.
 */
#include "pawns/ZBPawn.h"

#include <cmath>
#include <string>
#include <utility>

#include "board/ZBGround.h"
#include "core/AttributeOperation.h"
#include "core/ZBAttribute.h"
#include "core/ZBAttributeController.h"
#include "core/ZBPlayEffect.h"
#include "core/ZBGUI.h"
#include "core/ZBLayer.h"
#include "core/ZBStatsList.h"
#include "core/ZBStep.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "pawns/ZBGameMedal.h"
#include "core/ZBStepEvents.h"
#include "core/ZBStepSounds.h"
#include "ai/ZBAICaveman.h"
#include "ai/ZBPawnAI.h"
#include "pawns/PawnStatScriptableOverride.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnRules.h"
#include "pawns/ZBPawnAttackMelee.h"
#include "pawns/ZBPawnAttackRanged.h"
#include "pawns/ZBPawnBuilder.h"
#include "pawns/ZBPawnCaronte.h"
#include "pawns/ZBPawnExorcist.h"
#include "pawns/ZBPawnExplotions.h"
#include "pawns/ZBPawnGloomBro.h"
#include "pawns/ZBPawnGolfer.h"
#include "pawns/ZBPawnGorgon.h"
#include "pawns/ZBPawnKnockback.h"
#include "pawns/ZBPawnLightBearer.h"
#include "pawns/ZBPawnMirrorBearer.h"
#include "pawns/ZBMovementPreset.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBPawnShieldOwnerController.h"
#include "pawns/ZBPawnSkeleton.h"
#include "pawns/ZBPawnSpectralForm.h"
#include "pawns/ZBPawnStun.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "pawns/ZBTemperatureController.h"
#include "level_objects/ZBLightningCloudsOwner.h"
#include "pawns/ZBPhysicBody.h"
#include "pawns/ZBPresetAttackMelee.h"
#include "profile/ZBPresetStats.h"
#include "level_objects/ZBAscendVolume.h"
#include "level_objects/ZBGoalBehaviour.h"
#include "level_objects/ZBGoalWayPoint.h"
#include "pawns/ZBTarget.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBSpells.h"
#include "profile/ZBUpgradeData.h"

ZB_REGISTER_COMPONENT(ZBPawn);

namespace {

// A pawn carries only the parts its kind needs; an absent one is skipped.
template <class T> void InitPart(const engine::Ref<T>& part, ZBPawn* pawn) {
    if (T* p = part.Get()) p->Init(pawn);
}
template <class T> void CatchPart(const engine::Ref<T>& part, ZBAttributeController& attributes) {
    if (T* p = part.Get()) p->CatchAllAttributesToLocalVariables(attributes);
}

// Where the look was left out (a run nothing shows) no machine reads the animation record, so
// the step only takes its one-shot requests off the pawn, as the fill would.
bool TakeRequestsUnread(ZBPawn& pawn) {
    // True tells FixedTick to skip both the fill and the animation step. A pawn with no animation
    // controller returns false, so its record is still filled.
    const ZBPawnAnimation* anim = pawn.animController.Get();
    if (!anim || !anim->lookLeftOut) return false;
    pawn.shrugging = pawn.barrelDestroy = pawn.pushingFence = false;
    if (ZBPawnBuilder* builder = pawn.buildBheaviour.Get()) {
        builder->CheckEnoughPlanksToBuild();  // the fill's count of planks left
        builder->placingPlank = builder->removingPlank = false;
    }
    return true;
}

// A missing attribute keeps the field as it was: the defaults asset carries every key, so
// only a hand-made pawn without a preset lands here.
void Read(const ZBAttributeController& attributes, std::string_view key, float& field) {
    attributes.ReadValue(key, field);
}

}  // namespace

ZBPawn::~ZBPawn() {
    // Either part may already be absent when the pawn goes, so each is checked before its flag's
    // keeper is set to null.
    if (ZBAttributeController* attributes = attributesController.Get()) attributes->hasChanges.KeepIn(nullptr);
    if (ZBPawnKnockback* knock = knockback.Get()) knock->knocked.KeepIn(nullptr);
}

void ZBPawn::Validate(engine::ValidationContext& ctx) {
    // The slip and ground probes divide by the radius.
    if (!(radius > 0.0f)) {
        // The negated comparison also catches NaN, which a test for radius <= 0 would let through.
        ctx.Reject("radius", "must be above 0, got " + std::to_string(radius));
        radius = 0.5f;
    }
}

// Only set-up values and part references are visited. State of a single life, such as
// desappearTimer or pawnState, is left out because ResetPawn sets it.
void ZBPawn::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, pawnType);
    ZB_FIELD(v, faction);
    ZB_FIELD(v, unitType);
    ZB_FIELD(v, radius);
    ZB_FIELD(v, height);
    ZB_FIELD(v, mass);
    ZB_FIELD(v, strength);
    ZB_FIELD(v, pawnSpeedRotate);
    ZB_FIELD(v, pawnPushSpeedRotate);
    ZB_FIELD(v, pawnPushDelay);
    ZB_FIELD(v, cameraWeight);
    ZB_FIELD(v, shouldBeAvoidedFromOtherTeam);
    ZB_FIELD(v, damageOnCollide);
    ZB_FIELD(v, statsPreset);
    ZB_FIELD(v, canReceiveUpgrades);
    ZB_FIELD(v, makeIndetectable);
    ZB_FIELD(v, timeInvulnerability);
    ZB_FIELD(v, pawnPosibleMedals);
    ZB_FIELD(v, upgradeData);
    ZB_FIELD(v, buildBheaviour);
    ZB_FIELD(v, shieldOwner);
    ZB_FIELD(v, gorgonBehaviour);
    ZB_FIELD(v, pawnExplotions);
    ZB_FIELD(v, skeletonBehaviour);
    ZB_FIELD(v, gloomBro);
    ZB_FIELD(v, lightBearerBehaviour);
    ZB_FIELD(v, exorcistBehaviour);
    ZB_FIELD(v, mirrorBearer);
    ZB_FIELD(v, caronteBehaviour);
    ZB_FIELD(v, golferBehaviour);
    ZB_FIELD(v, spectralBehaviour);
    ZB_FIELD(v, lightningRod);
    ZB_FIELD(v, ai2);
    ZB_FIELD(v, tempController);
    ZB_FIELD(v, movement);
    ZB_FIELD(v, melee);
    ZB_FIELD(v, ranged);
    ZB_FIELD(v, knockback);
    ZB_FIELD(v, animController);
    ZB_FIELD(v, targetCollisions);
    ZB_FIELD(v, pawnStun);
    ZB_FIELD(v, thisTarget);
    ZB_FIELD(v, capsule);
    ZB_FIELD(v, lifeController);
    ZB_FIELD(v, physicBody);
    ZB_FIELD(v, attributesController);
    ZB_FIELD(v, selectedCircle);
    ZB_FIELD(v, puzzleStepVfx);
    ZB_FIELD(v, levelUpVfx);
    ZB_FIELD(v, pawnOnFireVfx);
    ZB_FIELD(v, cinematicSpellTarget);
}

// Init, ResetPawn and FixedTick dereference parts such as movement, ai2 and lifeController without
// a check, so taking a name off this list means adding checks there.
std::vector<std::string_view> ZBPawn::MissingRequiredParts() const {
    std::vector<std::string_view> missing;
    // No animation controller among them: a pawn without looks (a bare model) still plays.
    const std::pair<std::string_view, bool> parts[] = {
        {"thisTarget", thisTarget.Get() != nullptr},
        {"capsule", capsule.Get() != nullptr},
        {"ai2", ai2.Get() != nullptr},
        {"tempController", tempController.Get() != nullptr},
        {"movement", movement.Get() != nullptr},
        {"knockback", knockback.Get() != nullptr},
        {"lifeController", lifeController.Get() != nullptr},
        {"targetCollisions", targetCollisions.Get() != nullptr},
        {"physicBody", physicBody.Get() != nullptr},
        {"attributesController", attributesController.Get() != nullptr},
    };
    for (const auto& [part, present] : parts)
        if (!present) missing.push_back(part);
    return missing;
}

bool ZBPawn::CheckRequiredParts() const {
    const std::vector<std::string_view> missing = MissingRequiredParts();
    if (missing.empty()) return true;
    std::string list;
    // The list is empty only before the first name, so the separator falls between names:
    // "capsule, ai2".
    for (std::string_view part : missing) list.append(list.empty() ? "" : ", ").append(part);
    // A fault in data, not in code: logged and refused, never asserted.
    logger.Error("Pawn " + PawnName() + " lacks required parts: " + list, this);
    return false;
}

std::string ZBPawn::PawnName() const { return gameObject() ? gameObject()->name : name; }

// --- Life cycle ------------------------------------------------------------------------

void ZBPawn::Init() {
    // The pawn places its own body every round; the wrapper must not put it back where the
    // pawn first stood.
    physicBody->autoReset = false;
    // The game mode's preset swap for this kind.
    // Idempotent, so a pawn taken into play again is harmless.
    if (manager) {
        // The lookup fills row, which is read only when it returns true. The swap has to come
        // before ResetPawn, which builds the attributes from statsPreset and the parts' presets.
        if (const PawnStatScriptableOverride* row = nullptr; manager->HasOverridenStatsForPawn(pawnType, row)) {
            if (row->overrideBasicStats) statsPreset = row->basicStats;
            if (row->overrideMovement && row->movement) movement->preset = row->movement;
            ZBPawnAI& ai = *ai2;
            if (row->overrideAI && row->ai) ai.preset = row->ai;
            if (engine::NavMeshAgent* agent = ai.navAgent.Get(); agent && row->overrideNavAgent)
                agent->agentTypeID = row->navAgentType;
            if (ZBPawnAttackMelee* attack = melee.Get(); attack && row->overrideAttackMelee && row->attackMelee)
                attack->preset = row->attackMelee;
            // Unlike the presets, this has no override flag of its own: a row found for the kind
            // always decides it.
            canReceiveUpgrades = row->canReceiveUpgrades;
        }
    }
    // The body is initialised before ResetPawn, which resets its centre of mass and restarts it.
    physicBody->Init();
    ResetPawn();
    thisTarget->Init();
}

const ZBPawnRules& ZBPawn::Rules() const {
    // A shared static object, so the returned reference stays valid for a pawn without a manager.
    static const ZBPawnRules defaults;
    return manager ? manager->Rules() : defaults;
}

void ZBPawn::ResetPawn() {
    // Without a level generator the seed comes from pawnIndex alone, so every reset of that pawn
    // starts the same sequence of random numbers.
    SeededRandom* levelRng = manager ? manager->LevelRandom() : nullptr;
    // Under other rules, or without a level generator, the count carries over from one life to the
    // next.
    if (levelRng && Rules().pawnScoreNeedsUniquePawns) timesScoredOnGoal = 0;

    // The level's generator is re-seeded at round start, so a pawn's seed depends only on
    // the order of resets in the round.
    if (levelRng) rng = SeededRandom::CreateFromIndex(levelRng->NextUInt());
    else rng = SeededRandom::CreateFromIndex(static_cast<uint32_t>(pawnIndex));

    // Only the owner here: locomotion's Init, which draws from rng, runs once below.
    if (ZBPawnAnimation* anim = animController.Get()) anim->SetOwner(this);
    // Owners are set before the attribute work below, which calls into movement and ai2 well ahead
    // of movement's Init.
    movement->SetOwner(this);
    ai2->EarlyInit(*this);
    // The callback ignores its argument because the pawn reads its own controller. It is the same
    // copy that ResetPawn makes at the end of the attribute work.
    attributesController->Init(this, [this](ZBAttributeController&) { CatchAllAttributesToLocalVariables(); });
    upgradeModifiers_.Clear();

    // From here the order matters: base values from the preset, then the parts' defaults, then
    // upgrades, then overrides, and last the copy into fields. An upgrade applied before this call
    // would be lost, since it empties the attribute list.
    RegisterAllAttributes(true);
    movement->RegisterDefaultAttributes(*this);
    ai2->RegisterDefaultAttributesValues(*this);
    if (ZBPawnAttackMelee* attack = melee.Get()) attack->RegisterDefaultAttributes(*this);
    // Spells of the previous life go before the upgrades come in, so the new life starts with no
    // spell modifiers of its own.
    ClearPawnStats();
    ApplyProfileUpgrdesToAttributes();
    // The pawn's own upgrade method tests canReceiveUpgrades itself; for the parts the test is
    // made here.
    if (canReceiveUpgrades) {
        movement->ApplyProfileUpgradesToAttributes(*this);
        if (ZBPawnAttackMelee* attack = melee.Get()) attack->ApplyProfileUpgradesToAttributes(*this);
        if (ZBPawnAttackRanged* attack = ranged.Get()) attack->ApplyProfileUpggradesToAttributes(*this);
        ai2->ApplyProfileUpgradesToAttributes(*this);
    }
    // An empty list stands in for an absent one, since ApplyOverrides is given both lists by
    // reference: the level's first, the spawner's second.
    static const std::vector<ZBStatOverride> kNone;
    const std::vector<ZBStatOverride>* levelOverrides = manager ? manager->StatOverrides() : nullptr;
    attributesController->ApplyOverrides(levelOverrides ? *levelOverrides : kNone, spawnerOverrides ? *spawnerOverrides : kNone);
    // Copied once everything has been applied and before the parts' Init calls, so those start
    // from the final values of this life.
    CatchAllAttributesToLocalVariables();

    physicBody->ResetCenterOfMass();
    physicBody->Restart();

    win = false;
    inFinalGoal = false;
    capsule->SetEnabled(true);
    // Seconds between the end of the goal animation and the pawn's removal; FixedTick counts
    // desappearTimer up to it.
    desappearTime = 1.3f;
    desappearTimer = 0.0f;
    desactivePawn = false;
    if (ZBPawnAnimation* anim = animController.Get())
        if (const float bodyGone = anim->GetDeadDuration(); bodyGone >= 0.0f) lifeController->diyingTime = bodyGone;
    // Health, dying timer and death record start afresh for every life of a pooled pawn.
    lifeController->Init(thisTarget.Get());
    // Follows the life controller's Init, so the animation record allows a death again in the new
    // life.
    animData().canDie = true;

    // Movement's Init draws from rng, which was seeded above. A new draw placed before it, here or
    // in an earlier part, shifts its numbers and changes how the same round plays out.
    InitPart(tempController, this);
    InitPart(melee, this);
    InitPart(ranged, this);
    InitPart(pawnStun, this);
    InitPart(knockback, this);
    InitPart(movement, this);
    InitPart(pawnExplotions, this);
    InitPart(buildBheaviour, this);
    InitPart(gorgonBehaviour, this);
    InitPart(skeletonBehaviour, this);
    InitPart(gloomBro, this);
    InitPart(lightBearerBehaviour, this);
    InitPart(exorcistBehaviour, this);
    InitPart(mirrorBearer, this);
    InitPart(caronteBehaviour, this);
    InitPart(golferBehaviour, this);
    InitPart(spectralBehaviour, this);
    // Takes the pawn's target rather than the pawn, so it cannot go through InitPart.
    if (ZBLightningCloudsOwner* rod = lightningRod.Get()) rod->Init(thisTarget.Get());

    // Derived once for each life: a height of 2 gives 1. A height changed later does not reach it
    // until the next reset.
    halfHeightPawn = height * 0.5f;
    if (engine::GameObject* fire = pawnOnFireVfx.Get()) fire->SetActive(false);
    // The second argument tells the animation whether this pawn can build, judged by the presence
    // of the builder part.
    if (ZBPawnAnimation* anim = animController.Get()) anim->Init(this, buildBheaviour.Get() != nullptr);
    InitPart(shieldOwner, this);

    // Both distances start at infinity, so the first steps do not compare against a hazard met in
    // the previous life.
    nearestHazzard.Reset();
    nearestHazzardDist = std::numeric_limits<float>::infinity();
    lastFrameNearHazzardDist = std::numeric_limits<float>::infinity();
    FillAnimStateData(*this, animData());

    shieldZone.Reset();
    spookTime = 0.0f;
    pawnState = ZBPawnsState::normal;
    for (const engine::Ref<ZBGameMedal>& ref : pawnPosibleMedals)
        if (ZBGameMedal* medal = ref.Get()) medal->Restart(manager);

    hookedBy.Reset();
    currWayPointOwner.Reset();
    lastWayPointOwner.Reset();
    collectedSpells = 0;
    const ScriptableLevelData* levelData = manager ? manager->LevelData() : nullptr;
    hiddenUIScores_ = levelData ? levelData->hiddenUIScores : false;
    waitingOnWayPointGoal = false;
    SetPawnSelection(false);
    // This only raises the flag. Tick lowers it once the pawn moves on a ground or has stayed
    // hidden longer than timeInvulnerability.
    if (!IsBasicPawn() && makeIndetectable) indetectable = true;
    currActionType = ZBPawnActionsTypes::NONE;
    // A forced turn (a build, a push, a shield's aim) ends with the life that began it: kept,
    // a pooled pawn would face its last target through the whole of a restarted round.
    canChageRotation = false;
    lookDirection = {};
    currSpeedRotatiion = 0.0f;
}

ZBStepLevel* ZBPawn::StepLevel() const { return manager ? manager->Level() : nullptr; }

void ZBPawn::Cry(ZBStepSound::Voice voice) { ZBStepSounds::Play(StepLevel(), ZBStepSound::VoiceOf(this, voice)); }

void ZBPawn::Tick(float deltaTime) {
    // Movement works on physicPosition_; this is where the transform catches up after a
    // SetPosition that left it alone.
    if (engine::Transform* t = transform()) t->SetPosition(physicPosition_);
    if (ZBPawnAnimation* anim = animController.Get()) anim->Tick(deltaTime);
    if (!indetectable) return;
    // Moving on a ground gives the pawn away before its time is up.
    if (movement->currentGroundObject.Get() && movement->desiredVelocity != engine::Vector3::zero &&
        IsActiveAndAlive()) {
        // Both ways out of hiding reset the timer along with the flag, since the timer only
        // advances while the flag is up.
        indetectable = false;
        currTimeInvul = 0.0f;
    }
    currTimeInvul += deltaTime;
    // The limit itself still counts as hidden: with a limit of 2 seconds and ticks of 0.5, a still
    // pawn shows itself on the fifth tick, at 2.5.
    if (currTimeInvul > timeInvulnerability) {
        indetectable = false;
        currTimeInvul = 0.0f;
    }
}

void ZBPawn::LateTick(float deltaTime) {
    if (ZBPawnAnimation* anim = animController.Get()) anim->LateTick(deltaTime);
}

void ZBPawn::FixedTick(ZBStep& step) {
    ZBPawnAnimation* anim = animController.Get();
    // A look left out does nothing in its step: not calling it spares a crowd's pass the
    // machine's first line.
    if (!TakeRequestsUnread(*this)) {
        // Filled before the animation steps, so the machine reads the pawn as it stands at the
        // start of this step.
        FillAnimStateData(*this, animData());
        if (anim) anim->FixedTick(step.deltaTime);
    }
    ZBPawnMovement& locomotion = *movement;
    const ZBLifeController& life = *lifeController;
    // Plays once the body of a pawn killed by a projectile touches down, not at the moment of the
    // hit.
    if (anim && life.IsDead() && locomotion.CheckIfJustStartGrounded() &&
        life.lastReceivedDamagedFromType == ZBDamageFrom::Projectile)
        anim->PlayPopDeath();
    // Only queued in the level's step events; the pawn does not pause itself here.
    if (life.justReceivedDamageByHit && step.level) step.level->StepEvents().hitPauses.emplace_back().pawn = this;
    // A dead pawn holds no floor, no ground, no ground slot and no way-point.
    if (life.CheckIfJustDied()) {
        // JustDied stays up for one extra step, so whatever is added to this block must bear
        // running twice for one death.
        locomotion.SetCurrentFloor(nullptr);
        locomotion.SetNextGround(nullptr, false);
        locomotion.SetCurrentGround(nullptr);
        if (ZBPawnManager* manager = step.pawns) manager->HideAllWayPointsFor(*this);
    }
    // A forced turn takes its direction from lookDirection; otherwise the pawn faces the way it
    // moves.
    const engine::Vector3 input =
        canChageRotation ? lookDirection : locomotion.velocity;
    // Restored on every free step, so the speed of a forced turn does not outlast it.
    if (!canChageRotation) currSpeedRotatiion = pawnSpeedRotate;
    // Dropping the height keeps the pawn upright when it moves up or down a slope.
    const engine::Vector3 flat(input.x, 0.0f, input.z);
    engine::Transform* t = transform();
    auto turnToward = [&] {
        // The speed is the share of the remaining angle closed in one step, with no deltaTime in
        // it. At 0.25 a pawn 80 degrees off has 60 left after one step and 45 after two.
        if (t) t->SetLocalRotation(engine::Quaternion::Slerp(t->localRotation(), engine::Quaternion::LookRotation(flat),
                                                             currSpeedRotatiion));
    };
    // The limit is on the squared length, so it lies near 0.32 units: a velocity of 0.3 gives 0.09
    // and does not turn the pawn, while 0.4 gives 0.16 and does.
    if (input.x * input.x + input.z * input.z > 0.1f) {
        // A climber faces its wall whatever way it moves.
        if (!locomotion.climbing) {
            // This leaves the whole step, not just the turn: the goal countdown, the hazard
            // distance, the target's tick and the ring below also wait while a stunned pawn has a
            // direction to turn to.
            if (ZBPawnStun* stun = pawnStun.Get(); stun && stun->IsStunned()) return;
            turnToward();
            // Turning by movement discards a facing handed over by SetForwardDirVector, so the
            // pawn does not snap back to it on stopping.
            impartedForwardDirection = {};
        }
    } else if (impartedForwardDirection.sqrMagnitude() > 0.0f) {
        // Applied at once, without the gradual turn, and again on each step until movement or a
        // forced turn clears it.
        if (t) t->SetLocalRotation(engine::Quaternion::LookRotation(impartedForwardDirection));
    } else if (canChageRotation && flat != engine::Vector3::zero) {
        // A slow forced turn still ends facing where it was sent; a straight-up look has no facing.
        turnToward();
    }

    if (inFinalGoal) {
        // Once the countdown has finished, later steps end here, after the animation and facing
        // work but before hazards, spook and ring.
        if (desactivePawn) return;
        // The timer may start below zero. With a goal animation of 0.5 seconds it runs from -0.5
        // to 1.3, so the pawn goes after 1.8 seconds.
        if (desappearTimer < desappearTime) desappearTimer += step.deltaTime;
        if (desappearTimer >= desappearTime) desactivePawn = true;
    }

    // Saved before the new distance is taken, so comparing the two tells whether the pawn is
    // nearing the hazard. With no hazard the distance is not refreshed and the two end up equal.
    lastFrameNearHazzardDist = nearestHazzardDist;
    if (const engine::Transform* hazard = nearestHazzard.Get())
        nearestHazzardDist = engine::Vector3::Distance(physicPosition_, hazard->position());
    if (pawnState == ZBPawnsState::Spooked) {
        EvaluateSpookedTime(step.deltaTime);
        // A spook that ended in this evaluation has already stopped its scream.
        if (pawnState == ZBPawnsState::Spooked) Cry(ZBStepSound::Voice::ScaredScream);
    }

    // Its light zone and the safe time after leaving one.
    thisTarget->FixedTick(step);

    // The ring under a special pawn leans with the ground it stands on.
    if (engine::GameObject* ring = IsBasicPawn() ? nullptr : selectedCircle.Get()) {
        // In the air there is no ground to lean with, so the ring eases back to level.
        const engine::Vector3 normal = locomotion.currentGroundObject ? locomotion.floorNormal : engine::Vector3::up;
        engine::Transform* rt = ring->transform();
        // Covers ten times deltaTime of the way per step: 0.2 of it at a step of 0.02 seconds. The
        // clamp stops a step longer than 0.1 seconds from overshooting.
        const engine::Vector3 up = engine::Vector3::Lerp(rt->up(), normal, engine::Mathf::Clamp01(step.deltaTime * 10.0f));
        // Built from straight up as a world rotation, so the ring takes the lean of the ground but
        // not the turning of the pawn.
        rt->SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::up, up));
    }
}

void ZBPawn::OnArriveWayPointGoal(ZBGoalWayPoint* goal) {
    // Set before the tree is forced to update, so anything in it that reads the way-point finds
    // the new one.
    currWayPointOwner = goal;
    ai2->ForceTreeToUpdate();
}

void ZBPawn::OnArriveFinalGoal(ZBGoalBehaviour& goal) {
    if (!IsBasicPawn()) return;
    ZBStepLevel* root = manager ? manager->Level() : nullptr;
    // Repeats are refused only under the unique-pawn rule and with a level root. Otherwise a
    // second arrival scores again and restarts the countdown.
    if (inFinalGoal && root && Rules().pawnScoreNeedsUniquePawns) return;
    inFinalGoal = true;
    if (goal.isOptionalGoalPool) isInOptionalGoal = true;
    finalGoalType = goal.GetGoalType();
    if (root)
        for (const ZBSpells* spell : spellsApplied) {
            // One quest entry is added for each applied spell, so a pawn carrying three adds
            // three. A null spell still adds its entry, without a name.
            ZBStepQuestProgress& q =
                root->StepEvents().quests.emplace_back(ZBStepQuestProgress::Of(ZBStepQuestProgress::Kind::PawnAtGoalWithSpell));
            if (spell) q.spellName = spell->shortName;
        }
    if (const auto* ascend = dynamic_cast<const ZBAscendVolume*>(&goal))
        movement->ascendSpeed = ascend->ascendSpeed;
    // A pawn without an animation controller has no goal animation to wait for, so its countdown
    // starts at zero.
    const float delay = animController ? animController->GetGoalStartAnimDelay(finalGoalType) : 0.0f;
    // The count starts below zero so the pawn disappears after its goal animation.
    desappearTimer = 0.0f - delay;
    timesScoredOnGoal += 1;
    if (delay > 0.0f) movement->StopMovementBy(delay);
    // The pawn gives up its ground and floor as a dead one does, so it does not hold a place on
    // the board while it waits to disappear.
    movement->SetNextGround(nullptr, false);
    movement->SetCurrentFloor(nullptr);
    movement->SetCurrentGround(nullptr);
}

void ZBPawn::SetPawnActive(bool newActive) {
    // The flag and the object's active state are changed together here; IsActiveAndAlive asks for
    // both.
    pawnActive = newActive;
    if (engine::GameObject* go = gameObject()) go->SetActive(newActive);
}

// A registered pawn holds the flag; one never registered leaves it in its knockback.
bool ZBPawn::IsKnocked() const { return pawnIndex >= 0 ? knocked : static_cast<bool>(knockback->knocked); }

bool ZBPawn::IsDead() const {
    return lifeController->IsDead();
}

bool ZBPawn::IsActiveAndAlive() const {
    // activeInHierarchy also rules out a pawn whose own object is active under an inactive parent.
    // A pawn that has won does not count either.
    return pawnActive && !IsDead() && !win && gameObject() && gameObject()->activeInHierarchy();
}

// --- Position and facing ---------------------------------------------------------------

void ZBPawn::SetPosition(const engine::Vector3& inPosition, bool setTransform) {
    // With setTransform false the visible object stays where it is until the next Tick copies the
    // position over.
    physicPosition_ = inPosition;
    if (setTransform)
        if (engine::Transform* t = transform()) t->SetPosition(inPosition);
}

engine::Vector3 ZBPawn::GetForwardDirVector() const {
    const engine::Transform* t = transform();
    // A pawn without a transform still gets a usable unit direction instead of a zero one.
    return t ? t->forward() : engine::Vector3::forward;
}

engine::Vector3 ZBPawn::GetRightDirVector() const {
    const engine::Transform* t = transform();
    return t ? t->right() : engine::Vector3::right;
}

engine::Quaternion ZBPawn::GetPawnRotation() const {
    const engine::Transform* t = transform();
    return t ? t->localRotation() : engine::Quaternion::identity;
}

engine::Vector3 ZBPawn::GetLocalEulerAngles() const {
    const engine::Transform* t = transform();
    return t ? t->localEulerAngles() : engine::Vector3{};
}

void ZBPawn::SetLocalEulerAngles(const engine::Vector3& angles) {
    if (engine::Transform* t = transform()) t->SetLocalEulerAngles(angles);
}

// The larger horizontal part wins and height is ignored: (0.6, 0, -0.8) gives (0, 0, -1). On a tie
// x wins, so a zero direction gives (1, 0, 0).
void ZBPawn::SetForwardGrid(const engine::Vector3& direction) {
    // Snap to the board's dominant horizontal axis.
    if (std::fabs(direction.x) >= std::fabs(direction.z))
        forwardGrid = {direction.x >= 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f};
    else
        forwardGrid = {0.0f, 0.0f, direction.z >= 0.0f ? 1.0f : -1.0f};
}

void ZBPawn::SetForwardDirVector(const engine::Vector3& forwardDir, bool overrideSpeedDirection) {
    // With the override the body turns now. Without it the direction is kept for FixedTick, which
    // applies it when nothing else is turning the pawn; a zero direction there means none is
    // pending.
    if (overrideSpeedDirection) {
        if (engine::Transform* t = transform()) t->SetLocalRotation(engine::Quaternion::LookRotation(forwardDir));
    } else {
        impartedForwardDirection = forwardDir;
    }
    SetForwardGrid(forwardDir);
}

void ZBPawn::StartChangeRotation(float inSpeedRotation, const engine::Vector3& lookDir) {
    // A forced turn is not a fall, whatever the body does meanwhile.
    if (ZBPawnAnimation* anim = animController.Get()) anim->blockNextFallAnimation = true;
    canChageRotation = true;
    // Used by FixedTick as the share of the remaining angle closed per step, and held until
    // StopChangeRotation ends the forced turn.
    currSpeedRotatiion = inSpeedRotation;
    lookDirection = lookDir;
}

void ZBPawn::StopChangeRotation() {
    // From the next step the facing follows the velocity again, at pawnSpeedRotate.
    canChageRotation = false;
    lookDirection = GetLocalEulerAngles();
}


// --- Attack queries --------------------------------------------------------------------

// The ranged attack's values come first, then the melee attack's.
float ZBPawn::GetAttackRange() const {
    if (const ZBPawnAttackRanged* attack = ranged.Get()) return attack->attackRange;
    if (const ZBPawnAttackMelee* attack = melee.Get()) return attack->attackRange;
    return 0.0f;
}

float ZBPawn::GetAttackDetectionRange() const {
    if (const ZBPawnAttackRanged* attack = ranged.Get()) return attack->detectionRange;
    if (const ZBPawnAttackMelee* attack = melee.Get()) return attack->detectionRange;
    return 0.0f;
}

float ZBPawn::GetAttackDetectionRangeSq() const {
    // The square lets callers compare squared distances without taking a root. It is the attack's
    // own stored field, not computed here from detectionRange.
    if (const ZBPawnAttackRanged* attack = ranged.Get()) return attack->detectionRangeSq;
    if (const ZBPawnAttackMelee* attack = melee.Get()) return attack->detectionRangeSq;
    return 0.0f;
}

float ZBPawn::GetAttackDetectionVisionAngle() const {
    // A ranged pawn detects all round, whatever angle its melee attack may have.
    if (ranged.Get()) return 360.0f;
    if (const ZBPawnAttackMelee* attack = melee.Get()) return attack->detectAngle;
    return 0.0f;
}

int32_t ZBPawn::GetAttackLayerMask() const {
    const ZBPawnAttackMelee* attack = melee.Get();
    // The melee attack's own mask counts only for a pawn with no ranged attack; one with neither
    // attack also gets the general mask.
    if (ranged.Get() || !attack) return ZBLayer::BadThingsMask;
    return attack->layerDamage;
}

float ZBPawn::GetAttackKnockbackToObjects() const {
    // Ranged attacks are not asked here, so a purely ranged pawn reports no knockback to objects.
    if (const ZBPawnAttackMelee* attack = melee.Get()) return attack->knockbackToPhysicObject;
    return 0.0f;
}

bool ZBPawn::ShouldMeassureAttackDetectionAngleFromSides() const {
    const ZBPawnAttackMelee* attack = melee.Get();
    return attack && attack->measureAnglesByTheSides;
}

// --- Spells and stats ------------------------------------------------------------------

void ZBPawn::SaveSpell(ZBSpells* spell) {
    // Only the pointer is kept, so the spell must outlive its stay in this list. OnArriveFinalGoal
    // reads its name from here, and ClearPawnStats empties the list.
    spellsApplied.push_back(spell);
    animData().spellActiveInPawn = true;
}

void ZBPawn::RegisterSpellStatsModifier(ZBStatsId* id, AttributeOperation operation,
                                        SpellModfierRegister::UpgradedValue upgradedValue) {
    // A register is added even when one for the same stat exists: each spell removes its own.
    SpellModfierRegister& added = spellIdRgister.emplace_back(id, operation, std::move(upgradedValue));
    // Made through the stored register, so that ClearPawnStats can later take the same modifier
    // back by way of that register.
    added.CreateFirstModifier(this, *attributesController);
}

void ZBPawn::ClearPawnStats() {
    // The modifiers must come off before the registers are cleared; afterwards nothing here would
    // know which ones to remove.
    for (SpellModfierRegister& entry : spellIdRgister) entry.CleanAttributesModifiers();
    ClearPowerUpEffects(nullptr);
    spellsApplied.clear();
    spellIdRgister.clear();
}

void ZBPawn::SetSpawnerOverrides(const std::vector<ZBStatOverride>* overrides) {
    // An empty list counts as no list: it leaves overrides given earlier in force instead of
    // clearing them.
    if (!overrides || overrides->empty()) return;
    // Allocated only for pawns that have overrides, and filled with a copy, so the caller's list
    // need not outlive the call. The values take effect at the next ResetPawn.
    if (!spawnerOverrides) spawnerOverrides = std::make_unique<std::vector<ZBStatOverride>>();
    *spawnerOverrides = *overrides;
}

void ZBPawn::RegisterAllAttributes(bool deleteOldModifiers) {
    ZBAttributeController* attributes = &*attributesController;
    if (deleteOldModifiers) {
        // Clearing the attributes drops the modifiers with them, so the record of applied upgrades
        // has to be emptied as well.
        attributes->attributes.clear();
        upgradeModifiers_.Clear();
    }
    ZBPresetStats* preset = statsPreset.Get();
    // After the clearing above, a pawn without a preset adds nothing here; its fields then keep
    // their values wherever no attribute is found.
    if (!preset) return;
    for (const ZBStatValueConection& c : preset->statsValuesConections)
        if (const ZBStatsId* stat = c.conectedStat.Get()) attributes->CreateOrUpdateAttribute(stat->id, c.floatValue, false);
    // Brings statsTakenFromDefault up to date before it is read below and, later in the reset, by
    // ApplyProfileUpgrdesToAttributes.
    preset->RefreshDefaultValues();
    if (!preset->statsTakenFromDefault.empty()) {
        logger.Trace("Applying  " + std::to_string(preset->statsTakenFromDefault.size()) +
                         " Default stats for pawn: " + PawnName() + " For more info check: " + preset->name +
                         " /statsTakenFromDefault",
                     this);
        for (const ZBStatValueConection& c : preset->statsTakenFromDefault)
            if (const ZBStatsId* stat = c.conectedStat.Get())
                attributes->CreateOrUpdateAttribute(stat->id, c.floatValue, false);
    }
}

void ZBPawn::ApplyProfileUpgrdesToAttributes() {
    if (!canReceiveUpgrades) return;
    const ZBPresetStats* preset = statsPreset.Get();
    // The source is asked about the preset, not the pawn, so pawns that share a preset share its
    // upgrades.
    if (!preset || !upgradesSource || !upgradesSource->HasUpgradesForGivenPawn(preset)) return;
    // Both lists are walked, so an upgrade can also raise a stat the preset only takes from the
    // defaults.
    for (const ZBStatValueConection& c : preset->statsValuesConections) ApplyUpgradesForStat(c.conectedStat.Get());
    for (const ZBStatValueConection& c : preset->statsTakenFromDefault) ApplyUpgradesForStat(c.conectedStat.Get());
}

void ZBPawn::ApplyUpgradesForStat(const ZBStatsId* stat) {
    upgradeModifiers_.ApplyForStat(this, logger, PawnName(), *attributesController, stat, statsPreset.Get());
}

// Copies the attributes into plain fields here and in the parts, so that each step reads fields
// instead of looking up keys. It runs at reset and through the callback given to
// attributesController, so it must bear being repeated in the middle of a life.
void ZBPawn::CatchAllAttributesToLocalVariables() {
    ZBAttributeController* attributes = &*attributesController;
    Read(*attributes, ZBStatsList::PAWN_AFRAID_DISTANCE, maxSpookDistance);
    // The attribute holds resistance in percent, the field the share of spook that gets through. A
    // resistance of 40 gives 0.6. Starting from the current field makes a missing attribute a
    // round trip: 0.25 becomes 75 and then 0.25 again.
    float fearResistance = 100.0f - percentSpookToApply * 100.0f;
    Read(*attributes, ZBStatsList::PAWN_FEAR_RESISTANCE, fearResistance);
    percentSpookToApply = (100.0f - fearResistance) * 0.01f;
    Read(*attributes, ZBStatsList::PAWN_SAFE_TIME_AFTER_SPOOK_SHIELD, thisTarget->afterSpookProtectedSafeTime);

    CatchPart(knockback, *attributes);
    CatchPart(lifeController, *attributes);
    // Takes the pawn rather than the attributes, as the melee attack does, so neither goes through
    // CatchPart.
    ai2->CacheAttributeValuesToLocalVariables(*this);
    CatchPart(movement, *attributes);
    if (ZBPawnAttackMelee* attack = melee.Get()) attack->CatchAllAttributes(*this);
    CatchPart(pawnExplotions, *attributes);
    if (ZBPawnBuilder* builder = buildBheaviour.Get()) builder->CatchAllAttributesToLocalVariables(*attributes, manager);
    CatchPart(gorgonBehaviour, *attributes);
    CatchPart(skeletonBehaviour, *attributes);
    CatchPart(exorcistBehaviour, *attributes);
    CatchPart(mirrorBearer, *attributes);
    CatchPart(spectralBehaviour, *attributes);

    Read(*attributes, ZBStatsList::PAWN_STRENGTH, strength);
    // Read through a float because attributes are floats; the cast back drops the fraction, so 2.9
    // scores 2.
    float scoreValue = static_cast<float>(pawnScoreValue);
    Read(*attributes, ZBStatsList::PROFILE_PAWNS_SCORE_VALUE, scoreValue);
    pawnScoreValue = static_cast<int>(scoreValue);
    Read(*attributes, ZBStatsList::PAWN_CAMERA_WEIGHT, cameraWeight);
    Read(*attributes, ZBStatsList::PAWN_ROTATIONSPEED, pawnSpeedRotate);
    if (ZBTemperatureController* temperature = tempController.Get()) {
        Read(*attributes, ZBStatsList::PAWN_INITIALTEMP, temperature->initialTemp);
        Read(*attributes, ZBStatsList::PAWN_COLDTHRESHOLD, temperature->coldTreshold);
        Read(*attributes, ZBStatsList::PAWN_FROZEDTRESHOLD, temperature->frozedTreshold);
        Read(*attributes, ZBStatsList::PAWN_IGNITETRESHOLD, temperature->ignitedTreshold);
        Read(*attributes, ZBStatsList::PAWN_OVERHEATEDTRESHOLD, temperature->overheatedTreshold);
    }

    if (ZBPawnStun* stun = pawnStun.Get()) {
        Read(*attributes, ZBStatsList::PAWN_FOCUS_REGEN, stun->focusRegenPerSecond);
        Read(*attributes, ZBStatsList::PAWN_MAX_FOCUS, stun->maxFocus);
    }
    // The body's mass is the weight, and the pawn's mass is the body's.
    engine::Rigidbody* body = physicBody->rBody.Get();
    if (body) {
        // If the attribute is missing, the body keeps its own mass and the pawn takes that over.
        Read(*attributes, ZBStatsList::PAWN_WEIGHT, body->mass);
        mass = body->mass;
    } else {
        Read(*attributes, ZBStatsList::PAWN_WEIGHT, mass);
    }
    // A yes or no carried as a number: anything above 0 means yes, and a missing attribute gives
    // the current setting back.
    float receiveForces = canReceiveForces ? 1.0f : 0.0f;
    Read(*attributes, ZBStatsList::PAWN_RECEIVE_FORCES, receiveForces);
    canReceiveForces = receiveForces > 0.0f;
    // Passed on only while a shield is up; an inactive one is left as it is.
    if (ZBPawnShieldOwnerController* shield = shieldOwner.Get(); shield && shield->isShieldActive)
        shield->CatchAllAttributesToLocalVariables(*attributes);
}

void ZBPawn::SetIsCastingSpell(bool casting) {
    // Kept both on the pawn and in its animation record; set it through here so the two agree.
    isCastingSpell = casting;
    animData().isCastingSpell = casting;
}
void ZBPawn::SetSpellWasApplied(bool applied) { animData().spellWasApplied = applied; }

void ZBPawn::HighlightPawn(bool state) {
    isInSpellRange = state;
    // The end flags are the exact opposite of the start and loop flags, so a call with false also
    // asks for the closing animation on a pawn that was not highlighted before.
    endSpellInRange = !state;
    ZBAnimState& record = animData();
    record.startChooseMe = record.loopChooseMe = state;
    record.endChoosMe = !state;
    if (ZBPawnAnimation* anim = animController.Get()) anim->ShowOutline(state);
}

// --- Effects and events ----------------------------------------------------------------

void ZBPawn::SetPawnSelection(bool selected) {
    engine::GameObject* ring = selectedCircle.Get();
    if (!ring) return;
    // In a per-second level basic pawns come one by one and are never picked out.
    if (manager && manager->Level() && Rules().spawnType == SpawnTypes::PerSecond && IsBasicPawn()) selected = false;
    // Reached even when the rule above refuses the selection, so a ring left on is still switched
    // off.
    ring->SetActive(selected);
}

void ZBPawn::PuzzleHighlight() { ZBPlayEffect(puzzleStepVfx.Get()); }
void ZBPawn::LevelUpVfx() { ZBPlayEffect(levelUpVfx.Get()); }
void ZBPawn::PlankAnimationEnded() {
    if (ZBPawnBuilder* builder = buildBheaviour.Get()) builder->PlankAnimationEnded();
}

// --- Debug -----------------------------------------------------------------------------

void ZBPawn::GUITooltip() {}
void ZBPawn::GUIDebug() {
    ZBGUI::Value("position", physicPosition());
    ZBGUI::Value("forward", GetForwardDirVector());
    // A pawn with index 7 that is not active shows its type name followed by "#7 (inactive)".
    ZBGUI::Label(PawnTypeName(pawnType) + " #" + std::to_string(pawnIndex) + (pawnActive ? "" : " (inactive)"));
}
void ZBPawn::GUIDebugDetails() {
    if (ZBPawnAnimation* anim = animController.Get()) anim->GUIDebug();
}
