/*
 * Handles pawns arriving at a goal. Init ties the goal to its target volume and its trap and sets
 * which objects show. An arrival then runs from OnPawnEnter through OnEnterGoalBehaviour, the step
 * a derived goal can override, to TriggerEnterToGoal, which plays the splash and starts the
 * delayed effects. Init may run again: it hides the effects and stops waiting routines.
 */
#include "level_objects/ZBGoalBehaviour.h"

#include "engine/physics/Collider.h"
#include "engine/serialize/FieldVisitor.h"
#include "level_objects/ZBPawnCounter.h"
#include "presentation/audio/ZBAudioController.h"
#include "level_objects/ZBTrapController.h"

namespace {
void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool visible) {
    for (const auto& ref : objects)
        if (engine::GameObject* go = ref.Get()) go->SetActive(visible);
}
}  // namespace

void ZBGoalBehaviour::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, volume);
    ZB_FIELD(v, pawnCounter);
    ZB_FIELD(v, tramp);
    ZB_FIELD(v, goalPoolSplashAudio);
    ZB_FIELD(v, delayToEnableVFX);
    ZB_FIELD(v, onEnterVFX);
    ZB_FIELD(v, onEnterOptionalVFX);
    ZB_FIELD(v, isOptionalGoalPool);
    ZB_FIELD(v, optionalMaterial);
    ZB_FIELD(v, meshRendererToChangeMaterial);
    ZB_FIELD(v, normalObjects);
    ZB_FIELD(v, optionalObjects);
}

// Looks on its own object only when no volume was assigned, so an assigned one is kept.
void ZBGoalBehaviour::Validate() {
    if (!volume) volume = GetComponent<ZBTargetVolume>();
}

void ZBGoalBehaviour::Init() {
    initialised_ = true;
    Validate();
    if (ZBTargetVolume* v = volume.Get()) v->callbacks = this;
    // subscribedTrap_ remembers the trap already listened to, so a repeated Init does not add a
    // second listener to it.
    if (ZBTrapController* trap = tramp.Get(); trap && subscribedTrap_.Get() != trap) {
        subscribedTrap_ = trap;
        // The listener holds a reference to the trap and nothing of this goal, so it does not
        // depend on the goal still existing. That works because ClearPawnsColliders needs no
        // instance.
        trap->activeTrap.AddListener([trapRef = engine::Ref<ZBTrapController>(trap)](const engine::EventArg&) {
            if (const ZBTrapController* fired = trapRef.Get()) ClearPawnsColliders(fired->OnEnterColls);
        });
    }
    ShowAll(onEnterVFX, false);
    ShowAll(onEnterOptionalVFX, false);
    if (isOptionalGoalPool) {
        if (engine::MeshRenderer* renderer = meshRendererToChangeMaterial.Get()) renderer->SetSharedMaterial(optionalMaterial.Get());
        ShowAll(optionalObjects, true);
        ShowAll(normalObjects, false);
    } else {
        ShowAll(optionalObjects, false);
        ShowAll(normalObjects, true);
    }
    // An effect still waiting from before this Init would otherwise switch itself on after being
    // hidden above.
    StopAllRoutines();
}

// Turns off the capsule of each pawn in the list; entries that are gone or carry no pawn are
// skipped.
void ZBGoalBehaviour::ClearPawnsColliders(const std::vector<engine::Ref<engine::Transform>>& entered) {
    for (const engine::Ref<engine::Transform>& ref : entered) {
        const engine::Transform* entry = ref.Get();
        ZBPawn* pawn = entry ? entry->GetComponent<ZBPawn>() : nullptr;
        if (!pawn) continue;
        pawn->capsule->SetEnabled(false);
    }
}

// Dead and non-basic pawns are ignored. A pawn whose win is already set skips the counter but
// still goes through the arrival step.
void ZBGoalBehaviour::OnPawnEnter(ZBPawn& pawn) {
    if (pawn.IsDead() || !pawn.IsBasicPawn()) return;
    if (!pawn.win)
        if (ZBPawnCounter* counter = pawnCounter.Get()) counter->OnVolumePawnEnter(pawn);
    OnEnterGoalBehaviour(pawn);
}

void ZBGoalBehaviour::OnEnterGoalBehaviour(ZBPawn& pawn) {
    pawn.OnArriveFinalGoal(*this);
    TriggerEnterToGoal();
}

void ZBGoalBehaviour::TriggerEnterToGoal() {
    // A splash still playing is left to finish, so pawns arriving close together share it. The
    // next sound is picked after Play, ready for a later arrival.
    if (ZBAudioController* splash = goalPoolSplashAudio.Get(); splash && !splash->IsPlaying()) {
        splash->SettingSound();
        splash->Play();
        splash->SelectNextSound();
    }
    // Each effect gets its own routine, so all of them wait the same delay side by side instead of
    // one after another.
    for (const auto& effect : isOptionalGoalPool ? onEnterOptionalVFX : onEnterVFX)
        if (effect) StartRoutine(PlayAfterDelay(effect, delayToEnableVFX));
}

// The parameters are taken by value because the routine outlives the call that started it. The
// effect is looked up only after the wait, as it may be gone by then.
engine::Routine ZBGoalBehaviour::PlayAfterDelay(engine::Ref<engine::GameObject> effect, float delay) {
    co_await engine::WaitForSeconds{delay};
    if (engine::GameObject* go = effect.Get()) go->SetActive(true);
}
