#include "level_objects/ZBTrapController.h"

#include <string>

#include "board/ZBBoardLevel.h"
#include "board/ZBTileGroup.h"
#include "core/ZBStep.h"
#include "core/ZBStepSounds.h"
#include "core/ZBUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/serialize/Validation.h"
#include "engine/ui/Text.h"
#include "level_objects/ZBDetectionArea.h"
#include "level_objects/ZBSpecialUnitsShrine.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBTargetsCollisionsController.h"

ZB_REGISTER_METHOD(ZBTrapController, ActiveButton);
ZB_REGISTER_METHOD(ZBTrapController, RefreshPathToGoal);
ZB_REGISTER_METHOD(ZBTrapController, PuzzleHighlight);

namespace {

// A board change this close to the trap refreshes the points of interest around it.
constexpr float kLevelChangedRadius = 8.0f;
constexpr float kCloseDoorDelay = 2.0f;

bool BasicPawn(const ZBPawn* pawn) { return pawn && pawn->IsBasicPawn(); }

bool PawnMoving(const ZBPawn& pawn) {
    const ZBPawnMovement* movement = pawn.movement.Get();
    return movement && movement->isMoving;
}

ZBPawn* PawnOf(const engine::Transform* t) { return t ? t->GetComponent<ZBPawn>() : nullptr; }

std::string Where(const engine::GameObject* go) {
    const engine::Scene* scene = go->scene();
    const std::string file = scene && !scene->path().empty() ? scene->path() : std::string("(no scene)");
    return file + ": " + ZBUtils::GetObjectPath(go);
}

}  // namespace

void ZBTrapIncrementalVfx::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, damageType);
    ZB_FIELD(v, particleSystem);
}

void ZBTrapController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, thisTarget);
    ZB_FIELD(v, DesactiveTrap);
    ZB_FIELD(v, timeToStartTrap);
    ZB_FIELD(v, canReactivate);
    ZB_FIELD(v, reactivateCooldown);
    ZB_FIELD(v, isLightningButton);
    ZB_FIELD(v, isIncrementalTrap);
    ZB_FIELD(v, pawnsToActive);
    ZB_FIELD(v, consumePawn);
    ZB_FIELD(v, canRepeatedlyPawns);
    ZB_FIELD(v, timeToReactivate);
    ZB_FIELD(v, ignoreSpecialPawns);
    ZB_FIELD(v, damageType);
    ZB_FIELD(v, trapIncrementalVfx);
    ZB_FIELD(v, trapIncrementalProgressVfx);
    ZB_FIELD(v, hudInfoPawns);
    ZB_FIELD(v, textInfoPawns);
    ZB_FIELD(v, activeTrap);
    ZB_FIELD(v, resetTrap);
    ZB_FIELD(v, activeTrapEventList);
    ZB_FIELD(v, resetTrapEventList);
    ZB_FIELD(v, onTrapProgress);
    ZB_FIELD(v, demigodCelebrateOnActive);
    ZB_FIELD(v, onNoUnitsOnTrapEvents);
    ZB_FIELD(v, activeOnlyOnPawnStatic);
    ZB_DECLARED_FIELD(v, progressSound, ZBAudioController);
    ZB_DECLARED_FIELD(v, rayShotSound, ZBAudioController);
    ZB_DECLARED_FIELD(v, closeDoorSound, ZBAudioController);
    ZB_FIELD(v, trapType);
    ZB_FIELD(v, LightningGO);
    ZB_FIELD(v, StarGO);
    ZB_FIELD(v, detectionArea);
    ZB_FIELD(v, puzzleStepVfx);
}

void ZBTrapController::Validate(engine::ValidationContext& ctx) {
    // The altar's progress is a share of this count.
    if (isIncrementalTrap && pawnsToActive < 1) {
        ctx.Reject("pawnsToActive", "an incremental altar needs at least 1 pawn, got " + std::to_string(pawnsToActive));
        pawnsToActive = 1;
    }
}

void ZBTrapController::SetAreaDanger(bool dangerous) {
    ZBDetectionArea* area = detectionArea.Get();
    if (!area) return;
    for (const engine::Ref<ZBTileGroup>& ref : area->tileGroupsInside)
        if (ZBTileGroup* group = ref.Get())
            group->typeZone = dangerous ? ZBTileGroup::TypeZone::DANGEROUS : ZBTileGroup::TypeZone::DEFAULT;
}

void ZBTrapController::ShowCounter() {
    if (engine::ui::Text* text = textInfoPawns.Get())
        text->SetText(std::to_string(detectedPawns) + "/" + std::to_string(pawnsToActive));
}

void ZBTrapController::Init() {
    if (!thisTarget) thisTarget = GetComponent<ZBTarget>();
    if (!thisTarget)
        ZBStepLevel::LogOnce(stepLevel, engine::LogLevel::Error,
                                        Where(gameObject()) +
                                            ": ZBTrapController.thisTarget: no target on the trap's "
                                            "object, so nothing can set it off");
    mustDactivate = false;
    ZBDetectionArea* area = detectionArea.Get();
    if (!area) return;
    for (const engine::Ref<engine::GameObject>& mark : trapIncrementalProgressVfx)
        if (engine::GameObject* go = mark.Get()) go->SetActive(false);
    // A shrine's altar marks its tiles in the shrine's name, so the path preview knows it.
    ZBSpecialUnitsShrine* shrine = GetComponentInParent<ZBSpecialUnitsShrine>(true);
    engine::GameObject* owner = shrine ? shrine->gameObject() : gameObject();
    for (const engine::Ref<ZBTileGroup>& ref : area->tileGroupsInside)
        if (ZBTileGroup* group = ref.Get()) {
            group->typeZone = ZBTileGroup::TypeZone::DANGEROUS;
            group->RegisterObjectUpdateItAsDangerous(owner);
        }
}

void ZBTrapController::Restart() {
    if (!enabled()) return;
    currTime = 0.0f;
    canDetect = true;
    isActive = false;
    pawnInButton = false;
    resetTrap.Invoke();
    resetTrapEventList.Invoke();
    for (iTrapCallbackUser* user : callbacksUsers) user->OnRestartedTrap();
    for (const engine::Ref<engine::GameObject>& mark : trapIncrementalProgressVfx)
        if (engine::GameObject* go = mark.Get()) go->SetActive(false);
    if (isIncrementalTrap) {
        if (engine::GameObject* hud = hudInfoPawns.Get()) hud->SetActive(true);
        detectedPawns = 0;
        ShowCounter();
        SetAreaDanger(true);
    } else if (engine::GameObject* hud = hudInfoPawns.Get()) {
        hud->SetActive(false);
    }
}

void ZBTrapController::FetchContacts() {
    OnEnterColls.clear();
    const ZBTarget* target = thisTarget.Get();
    const ZBTargetsCollisionsController* finder = target ? target->collisionsController.Get() : nullptr;
    if (!finder) return;
    finder->GetOnStayCollisions(contacts_);
    for (engine::Transform* t : contacts_) OnEnterColls.emplace_back(t);
}

void ZBTrapController::FixedTick(ZBStep& step) {
    if (!gameObject()->activeInHierarchy() || DesactiveTrap || !enabled()) return;
    ZBTarget* target = thisTarget.Get();
    if (target) target->FixedTick(step);
    const ZBTargetsCollisionsController* finder = target ? target->collisionsController.Get() : nullptr;
    const bool allLeft = finder && !finder->lastFrameCollisions.empty() && finder->currentTargetCollisions.empty();
    if (allLeft) {
        if (hasPendingOnUnitsExit) {
            onNoUnitsOnTrapEvents.Invoke();
            hasPendingOnUnitsExit = false;
        } else if (activeOnlyOnPawnStatic) {
            canDetect = true;
        }
        // A special pawn leaving a button releases it; a basic pawn does not.
        if (!BasicPawn(currentPawnEnter.Get())) {
            pawnInButton = false;
            mustDactivate = false;
            currentPawnEnter = nullptr;
            currTime = 0.0f;
            isActive = false;
        }
    }

    if (!canDetect) {
        // A released hold or toggle button calls its release every step until it detects again.
        if (mustDactivate && (hasPendingOnUnitsExit || !activeOnlyOnPawnStatic)) onNoUnitsOnTrapEvents.Invoke();
    }
    if (!canDetect) {
        if (!isActive) {
            if (canReactivate) Cooldown(step.deltaTime);
            return;
        }
        if (canRepeatedlyPawns) {
            currTimeReactivate += step.deltaTime;
            if (currTimeReactivate >= timeToReactivate) {
                canDetect = true;
                currTimeReactivate = 0.0f;
            }
            return;
        }
        if (!isLightningButton) {
            ActiveTraps(step);
            return;
        }
        LightningCheck();
        if (isActive) ActiveTraps(step);
        return;
    }

    if (isLightningButton)
        LightningCheck();
    else
        Detect();
    if (isActive) ActiveTraps(step);
}

void ZBTrapController::Detect() {
    FetchContacts();
    if (OnEnterColls.empty()) return;
    if (consumePawn) {
        for (const engine::Ref<engine::Transform>& ref : OnEnterColls) {
            ZBPawn* pawn = PawnOf(ref.Get());
            if (!pawn) continue;
            if (ignoreSpecialPawns && !pawn->IsBasicPawn()) continue;
            if (activeOnlyOnPawnStatic && PawnMoving(*pawn)) continue;
            if (ZBLifeController* life = pawn->lifeController.Get())
                life->KillEntity(ZBDamageFrom::Undefined, nullptr, false, damageType, true);
            currentPawnEnter = pawn;
            for (const ZBTrapIncrementalVfx& vfx : trapIncrementalVfx) {
                if (vfx.damageType != damageType) continue;
                if (engine::ParticleSystem* ps = vfx.particleSystem.Get()) {
                    ps->gameObject()->SetActive(true);
                    ps->Play();
                }
                break;
            }
            canDetect = false;
            isActive = true;
            currTime = 0.0f;
            return;  // one pawn a step
        }
        return;
    }
    if (pawnInButton) return;
    ZBPawn* found = nullptr;
    for (const engine::Ref<engine::Transform>& ref : OnEnterColls) {
        ZBPawn* pawn = PawnOf(ref.Get());
        if (!pawn) continue;
        if (!PawnMoving(*pawn) || !activeOnlyOnPawnStatic) found = pawn;  // the last one wins
    }
    if (!found) return;
    currentPawnEnter = found;
    pawnInButton = true;
    canDetect = false;
    isActive = true;
    currTime = 0.0f;
}

void ZBTrapController::LightningCheck() {
    pawnInButton = false;
    // The contacts of the last fetch: a pawn struck dead has already left this step's.
    for (const engine::Ref<engine::Transform>& ref : OnEnterColls) {
        ZBPawn* pawn = PawnOf(ref.Get());
        if (!pawn) continue;
        if (ignoreSpecialPawns && !pawn->IsBasicPawn()) continue;
        const ZBLifeController* life = pawn->lifeController.Get();
        if (!life || !life->IsDead()) continue;
        const ZBTarget* from = life->lastDamageReceivedFromObject.Get();
        if (!from || from->targetType != ZBTargetType::LightningCloud) continue;
        pawnInButton = true;
        isActive = true;
        currentPawnEnter = pawn;
        break;
    }
    FetchContacts();
}

void ZBTrapController::Cooldown(float deltaTime) {
    if (!enabled()) return;
    currTime += deltaTime;
    if (currTime >= reactivateCooldown) Restart();
}

void ZBTrapController::ActiveTraps(ZBStep& step) {
    if (!enabled()) return;
    // A paid altar waiting out timeToStartTrap counts no more detections.
    if (isIncrementalTrap && detectedPawns < pawnsToActive) {
        detectedPawns += 1;
        ShowCounter();
        const float progress = static_cast<float>(detectedPawns) / static_cast<float>(pawnsToActive);
        const size_t marks = trapIncrementalProgressVfx.size();
        for (size_t i = 0; i < marks && static_cast<float>(i + 1) / static_cast<float>(marks) <= progress; ++i)
            if (engine::GameObject* go = trapIncrementalProgressVfx[i].Get()) go->SetActive(true);
        onTrapProgress.Invoke(engine::EventArg::Float(progress));
        for (iTrapCallbackUser* user : callbacksUsers) user->OnTrapProgress(progress);
        PlayProgressSound();
        PlayRayShotSound();
        if (ZBPawn* payer = currentPawnEnter.Get(); payer && !payer->IsBasicPawn())
            payer->Cry(ZBStepSound::Voice::CelebratingPuzzleStep);
        if (detectedPawns < pawnsToActive) {
            isActive = false;
            if (!canRepeatedlyPawns) canDetect = true;
            return;
        }
        SetAreaDanger(false);
        if (step.level) step.level->RefreshSpawnToGoalPath();
        step.boardLevel->LevelChanged(transform()->position(), kLevelChangedRadius);
        StartRoutine(DelayCloseDoor());
        if (engine::GameObject* hud = hudInfoPawns.Get()) hud->SetActive(false);
    }

    currTime += step.deltaTime;
    ZBPawn* pawn = currentPawnEnter.Get();
    if (!pawn || currTime < timeToStartTrap) return;

    if (demigodCelebrateOnActive) {
        pawn->celebratingPuzzleStep = true;
        pawn->ignoreAnimPause = true;
        pawn->Cry(ZBStepSound::Voice::CelebratingPuzzleStep);
    }
    TriggerActiveSound();
    hasPendingOnUnitsExit = true;
    activeTrap.Invoke();
    activeTrapEventList.Invoke();
    for (iTrapCallbackUser* user : callbacksUsers) user->OnActiveTrap();
    canDetect = false;
    isActive = false;
    currTime = 0.0f;

    ZBTarget* target = thisTarget.Get();
    if (target && target->targetType == ZBTargetType::Button && !pawn->IsBasicPawn()) {
        if (step.level) step.level->RefreshSpawnToGoalPath();
        step.boardLevel->LevelChanged(transform()->position(), kLevelChangedRadius);
        if (step.level) step.level->CountPlayerAction();
        target->GiveRewardsForPawnAction(pawn);
    }
}

void ZBTrapController::ActiveButton() {
    if (pawnInButton) isActive = true;
}

void ZBTrapController::FreezeTrap() {
    // A second freeze must not save the frozen state over the real one.
    if (isFrozen) return;
    freezedSnapShot = {isActive, canDetect, currTime, enabled()};
    isActive = false;
    SetEnabled(false);
    canDetect = false;
    isFrozen = true;
}

void ZBTrapController::UnfreezeTrap() {
    if (!isFrozen) return;
    isActive = freezedSnapShot.isActive;
    SetEnabled(freezedSnapShot.enabled);
    currTime = freezedSnapShot.currtime;
    canDetect = freezedSnapShot.canDetect;
    isFrozen = false;
}

void ZBTrapController::PuzzleHighlight() {
    if (engine::ParticleSystem* ps = puzzleStepVfx.Get()) ps->Play();
}

void ZBTrapController::RefreshPathToGoal(float delay) {
    if (!stepLevel) return;
    engine::Log::Write(engine::LogLevel::Info, "Refreshing path from trap controller");
    stepLevel->RefreshSpawnToGoalPathAfterTime(delay);
}

void ZBTrapController::PlayProgressSound() {
    ZBStepSounds::Play(stepLevel, progressSound);
}

void ZBTrapController::PlayRayShotSound() {
    ZBStepSounds::Play(stepLevel, rayShotSound);
}

void ZBTrapController::PlayCloseSound() {
    ZBStepSounds::Play(stepLevel, closeDoorSound);
}

engine::Routine ZBTrapController::DelayCloseDoor() {
    co_await engine::WaitForSeconds{kCloseDoorDelay};
    PlayCloseSound();
    ++closeDoorRequests;
}
