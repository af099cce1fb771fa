/*
 * Supplies a special unit by configuring a spawner instead of creating the pawn itself. Init
 * prepares that spawner for one unit or none according to spawnOnGameStart, prices the altar, and
 * shows it only when the unit is not given at the start. SpawnSpecialUnitShrine later reopens the
 * spawner and queues the unit. Changes to the spell bar and analytics are added to the step's
 * event lists, while onActivate is invoked directly.
 */
#include "level_objects/ZBSpecialUnitsShrine.h"

#include <vector>

#include "profile/ZBUpgradableStat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/serialize/Validation.h"
#include "core/ZBStepEvents.h"
#include "level_objects/ZBTrapController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTargetVolume.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"
#include "profile/ZBUpgradeProgress.h"

ZB_REGISTER_METHOD(ZBSpecialUnitsShrine, SpawnSpecialUnitShrine);
ZB_REGISTER_METHOD(ZBSpecialUnitsShrine, ActiveVfx);
ZB_REGISTER_METHOD(ZBSpecialUnitsShrine, DeactiveSpellButtonAtStart);

void ZBSpecialSpawnArt::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, unitType);
    ZB_FIELD(v, spawnArt);
    ZB_FIELD(v, spawnVfx);
}

void ZBSpecialUnitsShrine::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, spawner);
    ZB_FIELD(v, unitType);
    ZB_FIELD(v, spawnOnGameStart);
    ZB_FIELD(v, willRespawnUnit);
    ZB_FIELD(v, canSpawn);
    ZB_FIELD(v, incrementalTrap);
    ZB_FIELD(v, shrineCostStat);
    ZB_FIELD(v, specialSpawnArts);
    ZB_FIELD(v, puzzleStepVfx);
    ZB_DECLARED_FIELD(v, analitycTrigger, ZBAnalitycsEventTrigger);
    ZB_FIELD(v, onActivate);
}

void ZBSpecialUnitsShrine::Validate(engine::ValidationContext& ctx) {
    if (unitType == ZBPawnType::PawnBasic) {
        ctx.Reject("unitType", "a shrine makes special units, got PawnBasic");
        ctx.Restore("unitType", unitType);
    }
    if (shrineCostStat.floatValue < 0.0f) {
        ctx.Reject("shrineCostStat.floatValue", "the altar's cost must not be negative");
        ctx.Restore("shrineCostStat.floatValue", shrineCostStat.floatValue);
    }
}

void ZBSpecialUnitsShrine::Init(const ZBSpawner* mainSpawner, ZBPlayerProfile* profile) {
    canSpawn = spawnOnGameStart;
    // Checked here as well as in Validate; from this point Invalid is what the spawner entry, the
    // cost and the art lookup receive.
    if (unitType == ZBPawnType::PawnBasic) {
        engine::Log::Warning("There is no a special unit selected", this);
        unitType = ZBPawnType::Invalid;
    }
    if (ZBSpawner* s = spawner.Get()) {
        // Entry 0 is written below, so an empty list needs one first.
        if (s->initialPawns.empty()) s->initialPawns.emplace_back();
        s->isSpecialUnitShrine = true;
        if (!s->shrine) s->shrine = this;
        // With an altar both numbers are 0, so the unit comes only through the queue in
        // SpawnNewUnit.
        s->unitSpawnLimit = s->forceSpawnCount = spawnOnGameStart ? 1 : 0;
        s->initialPawns[0].unitType = unitType;
        s->initialPawns[0].count = spawnOnGameStart ? 1 : 0;
        s->initialPawns[0].pawnTemplate = nullptr;
        // The unit heads for the main spawner's first goal. When there is none, the volumes
        // already set on this spawner are left untouched.
        if (ZBTargetVolume* goal = GetCurrentGoal(mainSpawner)) {
            if (s->targetsVolumes.empty()) s->targetsVolumes.emplace_back();
            s->targetsVolumes[0] = goal;
        } else {
            engine::Log::Warning("There is no goal in the main spawner, please set manual", this);
        }
    }
    demigodActionDone = false;
    // Read at every round start: the player's cards may have changed between visits.
    if (engine::GameObject* altar = incrementalTrap.Get()) {
        // The cast drops the fraction, so a cost of 7.9 asks for 7 pawns. The trap gets the same
        // whole number as altarPawnCost.
        altarPawnCost = static_cast<int32_t>(GetPawnCost(profile));
        if (auto* trap = altar->GetComponent<ZBTrapController>()) trap->pawnsToActive = altarPawnCost;
    }
    SetArtOfSpawn(unitType);
    if (engine::GameObject* altar = incrementalTrap.Get()) altar->SetActive(!spawnOnGameStart);
}

float ZBSpecialUnitsShrine::GetPawnCost(ZBPlayerProfile* profile) const {
    float value = shrineCostStat.floatValue;
    const ZBStatsId* stat = shrineCostStat.conectedStat.Get();
    if (!profile) return value;
    std::vector<const ZBUpgradeData*> cards;
    // With no card found for this unit and stat, the base cost stands.
    if (!profile->GetSpellUpgradableParamValueForStatId(unitType, stat, cards)) return value;
    for (const ZBUpgradeData* card : cards) {
        const ZBUpgradeProgress* progress = profile->GetUpgradeProgress(card);
        // Level 0 counts as owned; only a missing progress entry or a negative level skips the
        // card.
        if (!progress || progress->currentLevel < 0) continue;
        // The card's shrine entry: a card may change the same stat of a pawn or a spell too.
        for (const ZBUpgradableStat& entry : card->upgradableStats)
            if (entry.upgradeType == UpgradableStatType::shrine && entry.unitType == unitType &&
                entry.connectedStat.Get() == stat) {
                // Each card works on the result of the one before, so the order matters. If one
                // card took 2 off and the next halved, 10 would become 4; the other way round it
                // would become 3.
                value = entry.GetUpgradedValue(value, progress->currentLevel);
                // At most one entry per card is applied, the first that matches.
                break;
            }
    }
    return value;
}

// Returns null without a main spawner or volumes, and Init then warns.
ZBTargetVolume* ZBSpecialUnitsShrine::GetCurrentGoal(const ZBSpawner* main) {
    if (!main || main->targetsVolumes.empty()) return nullptr;
    return main->targetsVolumes[0].Get();
}

void ZBSpecialUnitsShrine::SetArtOfSpawn(ZBPawnType pawnType) {
    // All art is hidden first, so a change of unit type cannot leave two looks showing.
    for (const ZBSpecialSpawnArt& art : specialSpawnArts)
        if (engine::GameObject* go = art.spawnArt.Get()) go->SetActive(false);
    for (const ZBSpecialSpawnArt& art : specialSpawnArts) {
        if (art.unitType != pawnType) continue;
        if (engine::GameObject* go = art.spawnArt.Get(); go && !go->activeSelf()) {
            go->SetActive(true);
            vfxSpawn = art.spawnVfx;
        }
        // The first entry of the type ends the search even if it has no art object; the fallback
        // below is only for types with no entry.
        return;
    }
    if (specialSpawnArts.empty()) return;
    if (engine::GameObject* go = specialSpawnArts[0].spawnArt.Get()) {
        go->SetActive(true);
        // The fallback art brings no effect of its own, so ActiveVfx does nothing for it.
        vfxSpawn = nullptr;
    }
}

void ZBSpecialUnitsShrine::SpawnSpecialUnitShrine() {
    ActiveSpellButton(true);
    SpawnNewUnit();
    // Analytics hears of the unit after the step.
    if (stepLevel && analitycTrigger.IsAlive()) {
        ZBStepAnalytics& status = stepLevel->StepEvents().analytics.emplace_back();
        status.trigger = analitycTrigger;
        status.statusName = PawnTypeName(unitType);
    }
    // Listeners run last, when the unit has already been handed to the spawner.
    onActivate.Invoke();
}

void ZBSpecialUnitsShrine::SpawnNewUnit() {
    canSpawn = true;
    ZBSpawner* s = spawner.Get();
    if (!s) return;
    s->canSpawn = true;
    // The done flag and the count are reset before queueing, so a unit spawned earlier does not
    // count against the new one.
    s->alreadySpawnedUnits = false;
    s->numSpawnedUnits = 0;
    s->AddToSpawnQueue(unitType, 0.0f);
}

void ZBSpecialUnitsShrine::SpawnUnitOnLastPawnDied() {
    // A respawn asks for no new altar payment and skips the spell card, analytics and onActivate.
    if (willRespawnUnit) SpawnNewUnit();
}

void ZBSpecialUnitsShrine::SetCanSpawn(bool inCanSpawn) {
    canSpawn = inCanSpawn;
    // Both flags change together, since the shrine's copy mirrors the spawner's.
    if (ZBSpawner* s = spawner.Get()) s->canSpawn = inCanSpawn;
}

void ZBSpecialUnitsShrine::ActiveSpellButton(bool inActive) {
    // A shrine that gives its unit at the start never changes the spell bar.
    if (spawnOnGameStart) return;
    // The spell bar follows after the step.
    if (stepLevel)
        stepLevel->StepEvents().hud.push_back(ZBStepHudChange::SpellCardOf(static_cast<int32_t>(unitType), inActive));
}

void ZBSpecialUnitsShrine::DeactiveSpellButtonAtStart() { StartRoutine(HideSpellButtonOnceRunning()); }

// Waits frame by frame because the event may arrive before stepLevel is set or before the round
// runs. If the round is already Running, the loop does not wait at all.
engine::Routine ZBSpecialUnitsShrine::HideSpellButtonOnceRunning() {
    while (!stepLevel || stepLevel->RoundState() != ZBGameState::Running) co_await engine::NextFrame{};
    // The card stays off until SpawnSpecialUnitShrine switches it on.
    ActiveSpellButton(false);
}

// Follows Init's rules for the art and the altar, but sets neither cost nor goal.
void ZBSpecialUnitsShrine::OnValidate() {
    canSpawn = spawnOnGameStart;
    if (ZBSpawner* s = spawner.Get()) {
        s->spawnOnGameStartShrine = spawnOnGameStart;
        s->canSpawn = spawnOnGameStart;
    }
    SetArtOfSpawn(unitType);
    if (engine::GameObject* altar = incrementalTrap.Get()) altar->SetActive(!spawnOnGameStart);
}

void ZBSpecialUnitsShrine::ActiveVfx() {
    if (engine::ParticleSystem* vfx = vfxSpawn.Get()) {
        // The effect's object may be inactive, so it is switched on before Play.
        vfx->gameObject()->SetActive(true);
        vfx->Play();
    }
}

void ZBSpecialUnitsShrine::PuzzleHighlight() {
    if (engine::ParticleSystem* vfx = puzzleStepVfx.Get()) vfx->Play();
}
