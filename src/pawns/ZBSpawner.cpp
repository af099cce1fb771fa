/*
 * Releases pawns into a level, either as queued bursts or as a steady stream. Init ties the
 * spawner to its manager, reserves pawns and lays out the grid; Restart begins a round and queues
 * the bursts; FixedTick counts down and releases. Queued entries go through SpawnPawn and streamed
 * ones through SpawnPlodlet, and both get their pawn from CreatePawn, which picks the next cell
 * and a spot in it. Init has to come before Restart, which uses the manager, the saved delay and
 * the first-round flag. The grid code at the end keeps the cells matched to the authored shares.
 */
#include "pawns/ZBSpawner.h"

#include <algorithm>
#include <string>

#include "ai/ZBPawnAI.h"
#include "board/ZBGround.h"
#include "board/ZBTile.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBLayer.h"
#include "core/ZBStep.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugDraw.h"
#include "engine/debug/DebugGui.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "level_objects/ZBSpecialUnitsShrine.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBPawnRules.h"
#include "pawns/ZBPawnTemplatesData.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetVolume.h"
#include "pawns/ZBTeamStats.h"

ZB_REGISTER_COMPONENT(ZBSpawner);

namespace {

// Without a manager or a level no type matches, so the spawner falls back to its queued bursts.
bool IsSpawnType(const ZBPawnManager* manager, SpawnTypes type) {
    return manager && manager->Level() && manager->Rules().spawnType == type;
}

// Horizontal direction over the full 3D length, as the path arrows and new pawns face.
engine::Vector3 FlatOverLength(const engine::Vector3& delta) {
    // The length includes the height difference, so the result can be shorter than 1: (3, 4, 0)
    // has length 5 and gives (0.6, 0, 0).
    const float d = delta.magnitude();
    // A goal on the spawner itself has no direction: keep the authored forward.
    if (d <= 0.0f) return engine::Vector3::forward;
    return engine::Vector3(delta.x, 0.0f, delta.z) / d;
}

}  // namespace

void SpawnerBurstData::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, unitType);
    ZB_FIELD(v, count);
    // The saved name is a C++ keyword, so the member cannot share it and the name is given by
    // hand.
    v.Field("template", pawnTemplate);
}

void ZBSpawner::Validate(engine::ValidationContext& ctx) {
    // Every pawn of a burst is made when the level starts: a huge count would stall it.
    constexpr int kMax = SpawnerBurstData::kMaxBurstCount;
    for (size_t i = 0; i < initialPawns.size(); ++i) {
        int& count = initialPawns[i].count;
        if (count >= 0 && count <= kMax) continue;
        const std::string field = "initialPawns[" + std::to_string(i) + "].count";
        ctx.Reject(field, "must be 0 to " + std::to_string(kMax) + ", got " + std::to_string(count));
        // When Restore returns false, the count falls back to that of a freshly built burst.
        if (!ctx.Restore(field, count)) count = SpawnerBurstData{}.count;
    }
    engine::Vector3 boundsSize = bounds.size();
    if (boundsSize.x < 0.0f || boundsSize.y < 0.0f || boundsSize.z < 0.0f) {
        ctx.Reject("boundsSize", "must not be negative");
        ctx.Restore("boundsSize", boundsSize);
        // Restore works on the local copy, so the size has to be written back to the bounds.
        bounds.SetSize(boundsSize);
    }
}

void ZBSpawner::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, teamIdx);
    ZB_FIELD(v, canChildPawnsReceiveSpells);
    ZB_FIELD(v, rotationForPawns);
    ZB_FIELD(v, worldRotationDir);
    ZB_FIELD(v, lockXMove);
    ZB_FIELD(v, lockZMove);
    ZB_FIELD(v, spellsReceiveGroupIdx);
    ZB_FIELD(v, runIdx);
    ZB_FIELD(v, spawnerPercentWeight);
    ZB_FIELD(v, targetsVolumes);
    ZB_FIELD(v, unitSpawnLimit);
    ZB_FIELD(v, forceSpawnCount);
    ZB_FIELD(v, isSpecialUnitShrine);
    ZB_FIELD(v, shrine);
    ZB_FIELD(v, spawnOnGameStartShrine);
    ZB_FIELD(v, canSpawn);
    ZB_FIELD(v, initialPawns);
    ZB_FIELD(v, boundsCollider);
    ZB_FIELD(v, specialPawnQueue);
    // The centre always follows the spawner: only the size is authored.
    engine::Vector3 boundsSize = bounds.size();
    ZB_FIELD(v, boundsSize);
    bounds.SetSize(boundsSize);
    ZB_FIELD(v, columnsConfigs);
    ZB_FIELD(v, rowsConfigs);
    ZB_FIELD(v, freezeFirstRow);
    ZB_FIELD(v, columnsBounds);
    ZB_FIELD(v, initialDelay);
    ZB_FIELD(v, restartDelay);
    ZB_FIELD(v, arrowsParent);
    ZB_FIELD(v, path1Arrow);
    ZB_FIELD(v, path2Arrow);
    ZB_DECLARED_FIELD(v, popSpawnAudio, ZBAudioController);
    ZB_FIELD(v, onPawnSpawn);
    ZB_FIELD(v, delayBetweenPawns);
    ZB_FIELD(v, statOverrides);
    ZB_FIELD(v, lastColumnsAmount);
    ZB_FIELD(v, lastRowsAmount);
}

// --- Life cycle --------------------------------------------------------------------------

void ZBSpawner::Init(ZBPawnManager* pawnManager) {
    manager = pawnManager;
    if (IsSpawnType(manager, SpawnTypes::PerSecond)) {
        // Values below 1 switch off both the limit and the forced count. The basic burst count
        // still matters in stream mode: it sizes the reserve below and, for a shrine, the queue.
        unitSpawnLimit = -1;
        forceSpawnCount = 0;
        for (SpawnerBurstData& burst : initialPawns)
            if (burst.unitType == ZBPawnType::PawnBasic) burst.count = 10;
    }
    isFirstTime = true;
    // Restart and SetDelayBetweenPawns overwrite delayBetweenPawns, so the authored value is kept
    // aside for Restart to bring back.
    ownDelayBetweenPawns_ = delayBetweenPawns;
    currColumnIdx = currRowIdx = 0;
    alreadySendedUnits = alreadySpawnedUnits = false;
    ForgetPawns();
    spawnerTileGroup = nullptr;
    // The tile group is searched for again at the next release check, not here.
    tileGroupSearched_ = false;

    // A round releases no more than its limit, so no more are made up front; the pools grow
    // on demand should a round ever want more.
    const int perRound = forceSpawnCount >= 1 ? forceSpawnCount : unitSpawnLimit >= 1 ? unitSpawnLimit : -1;
    // The cap applies to each burst by itself: with a limit of 5, bursts of 3 and 8 reserve 3 and
    // 5.
    if (manager)
        for (const SpawnerBurstData& burst : initialPawns)
            manager->ReservePawns(burst.unitType, perRound >= 0 ? std::min(burst.count, perRound) : burst.count);
    ReserveRequiredSpellPawns();

    // The order matters: the first call makes sure that both lists have an entry and gives new
    // entries a share, and the second brings the shares to 100. A lone column goes from 10 to 100
    // this way.
    OnRefreshBoundries();
    UpdateCellsPercentage();
    if (engine::GameObject* arrows = arrowsParent.Get()) arrows->SetActive(false);
}

void ZBSpawner::Restart(int inRequestedPawns) {
    requestedPawns = inRequestedPawns;
    alreadySendedUnits = alreadySpawnedUnits = false;
    // Spots are drawn from a child of the level's generator; without one the spawner goes on with
    // the generator it has.
    if (SeededRandom* levelRng = manager ? manager->LevelRandom() : nullptr) rng = levelRng->CreateChild();
    numSpawnedUnits = 0;
    spawnQueue.clear();
    ForgetPawns();
    currColumnIdx = currRowIdx = 0;

    // The forced count replaces both the request and the limit: a request of 20 with a limit of 12
    // leaves 12, but a forced count of 15 makes it 15.
    int remaining = requestedPawns;
    if (unitSpawnLimit >= 1) remaining = std::min(remaining, unitSpawnLimit);
    if (forceSpawnCount >= 1) remaining = forceSpawnCount;

    const bool perSecond = IsSpawnType(manager, SpawnTypes::PerSecond);
    // A stream cut off mid-countdown must not carry it into the next round, or a restart would
    // release its first pawn later than the round it replays.
    timeForNextPawn = 0.0f;
    if (perSecond)
        delayBetweenPawns = manager->Rules().spawnTypeDelayBetweenPawns;
    else if (ownDelayBetweenPawns_ >= 0.0f)
        delayBetweenPawns = ownDelayBetweenPawns_;

    currentDelay = isFirstTime ? initialDelay : restartDelay;
    isFirstTime = false;

    // In stream mode only a shrine uses the queue; other spawners release by timeForNextPawn.
    if (!perSecond || isSpecialUnitShrine)
        for (const SpawnerBurstData& burst : initialPawns) {
            // Earlier bursts are served first: with 12 remaining, bursts of 10 and 5 give 10 and
            // 2. The lower bound of 0 covers a negative request or count.
            const int n = std::max(0, std::min(remaining, burst.count));
            remaining -= n;
            log_.Log("Spawning: " + std::to_string(n) + " amount of type: " + PawnTypeName(burst.unitType), this);
            for (int i = 0; i < n; ++i) {
                // Delays are relative to the release before. A start delay of 3 and a spacing of
                // 0.5 queue 3, 0.5, 0.5, so pawns come at about 3, 3.5 and 4 seconds. Only the
                // first entry of the whole queue carries the start delay, not the first of each
                // burst.
                AddToSpawnQueue(burst.unitType, currentDelay);
                currentDelay = delayBetweenPawns;
            }
        }

    engine::GameObject* arrows = arrowsParent.Get();
    // The arrows show a choice between two fixed paths, so they are hidden when the player may
    // send pawns anywhere, and also unless there are exactly two volumes.
    const bool anywhere = manager && manager->HasPlayer() &&
                          (manager->Rules().canSendSpecialPawnAnywhere || manager->Rules().canSendNormalPawnAnywhere);
    if (anywhere) {
        if (arrows) arrows->SetActive(false);
    } else if (targetsVolumes.size() == 2 && arrows) {
        arrows->SetActive(true);
        const engine::Vector3 from = transform()->position();
        engine::Transform* arrowFor[2] = {path1Arrow.Get(), path2Arrow.Get()};
        for (size_t i = 0; i < 2; ++i) {
            const ZBTargetVolume* volume = targetsVolumes[i].Get();
            if (!volume || !arrowFor[i]) continue;
            const engine::Vector3 dir = FlatOverLength(volume->transform()->position() - from);
            arrowFor[i]->SetRotation(engine::Quaternion::LookRotation(dir));
        }
    } else if (arrows) {
        arrows->SetActive(false);
    }
}

void ZBSpawner::FixedTick(ZBStep& step) {
    const bool perSecond = step.level && step.rules->spawnType == SpawnTypes::PerSecond;
    // Only team 0 follows the round's state; other teams spawn in every state. Queued bursts need
    // Waiting, while a stream also runs in the states not ruled out here.
    if (teamIdx == 0 && step.level) {
        const ZBGameState state = step.RoundState();
        if (state == ZBGameState::GameIntro || state == ZBGameState::Ended || state == ZBGameState::Paused) return;
        if (state != ZBGameState::Waiting && !perSecond) return;
        if (perSecond && !gameObject()->activeInHierarchy() && isSpecialUnitShrine) return;
    }

    if (canSpawn) {
        for (SpawnData& entry : spawnQueue) {
            // With a spacing of 0 the whole queue can come out in one step, because each release
            // lets the loop go on to the next entry.
            entry.timer += step.deltaTime;
            if (entry.timer >= entry.timeToSpawn && !entry.spawned) {
                if (ShouldContinueSpawn(step)) {
                    SpawnPawn(entry);
                    if (specialPawnQueue.type != ZBPawnType::Invalid && specialPawnQueue.type != ZBPawnType::PawnBasic)
                        specialPawnQueue.type = ZBPawnType::Invalid;
                } else {
                    // Held back: release on the first step spawning is allowed again.
                    entry.timer = entry.timeToSpawn;
                }
            }
            // A released entry stays for about a second longer, so GetSpawnDataFor can still find
            // it.
            if (entry.timer > entry.timeToDeactive) entry.active = false;
            // Later entries count their delay from this one's release.
            if (!entry.spawned) break;
        }
    }
    // Erasing waits until the loop is over, since removing entries inside it would upset the
    // iteration.
    std::erase_if(spawnQueue, [](const SpawnData& e) { return !e.active; });

    // For a shrine in stream mode this shuts ShouldContinueSpawn from the next step on.
    if (perSecond && numSpawnedUnits > 0) alreadySpawnedUnits = true;

    if (perSecond && !isSpecialUnitShrine) {
        // The countdown goes on below 0 while releases are held back, so the first step that
        // allows one releases a single pawn at once.
        timeForNextPawn -= step.deltaTime;
        // Missed time is not made up: the countdown restarts from the full delay.
        if (timeForNextPawn <= 0.0f && ShouldContinueSpawn(step)) {
            SpawnPlodlet();
            timeForNextPawn = delayBetweenPawns;
        }
    }
}

// --- Releases ----------------------------------------------------------------------------

void ZBSpawner::AddToSpawnQueue(ZBPawnType pawnType, float delay) {
    SpawnData entry;
    entry.type = pawnType;
    entry.timeToSpawn = delay;
    // A delay of 0.5 makes the entry run out once its timer passes 1.5.
    entry.timeToDeactive = delay + 1.0f;
    spawnQueue.push_back(entry);
}

// False only postpones a release: callers keep the entry or the countdown and ask again on the
// next step. The method is not const because its first full pass searches for the tile group.
bool ZBSpawner::ShouldContinueSpawn(const ZBStep& step) {
    if (isSpecialUnitShrine && alreadySpawnedUnits) return false;
    if (step.level && step.rules->limitMaxPawnsAliveAtSameTime && step.teams) {
        const std::vector<ZBTeamStats>& stats = *step.teams;
        // The limit counts the basic pawns of team 0, whichever team this spawner serves.
        if (!stats.empty() && stats[0].basicPawnsAlive >= step.rules->maxPawnsAliveAtSameTime) return false;
    }
    if (!tileGroupSearched_) {
        // The flag is set before the search, so a search that finds nothing is not repeated every
        // step.
        tileGroupSearched_ = true;
        ZBTile* tile = nullptr;
        if (step.boardLevel && ZBTilesUtils::GetClosestTileToPosition(*step.boardLevel, transform()->position(),
                                                                      kTileSearchRadius, tile, nullptr, true, true))
            spawnerTileGroup = tile->ParentGroup();
        // Without a group there is nothing to hold back on: release freely, and say so once. The
        // bundled levels' spawners stand high above the board, so this is no fault.
        if (!spawnerTileGroup)
            log_.Log("No surface tile within 4 units of the spawner: releases are not held back by pawns on "
                     "the spawn tiles",
                     this);
    }
    // One basic pawn on the group's ground is enough to hold the release; pawns of other types do
    // not count. A spawner with a shrine set skips this check.
    if (!shrine) {
        ZBTileGroup* group = spawnerTileGroup.Get();
        const ZBGround* ground = group ? group->GetGround() : nullptr;
        if (ground)
            for (const ZBBoardPawnRef& ref : ground->pawnsOverPlatform)
                if (const iZBBoardPawn* p = ref.Get(); p && p->BoardPawnType() == ZBPawnType::PawnBasic) return false;
    }
    return true;
}

void ZBSpawner::SpawnPawn(SpawnData& entry) {
    if (entry.type == ZBPawnType::Invalid) return;
    ZBPawn* pawn = CreatePawn(true, entry.position, entry.type, teamIdx);
    // An empty pool must not stall the queue behind it for the rest of the round.
    entry.spawned = true;
    if (!pawn) return;
    // The entry now tells where the pawn really stands, as the grid may have overruled the
    // position it was queued with.
    entry.position = pawn->physicPosition();
    numSpawnedUnits += 1;
    // Receivers are called before fromShrine is set below and before the onPawnSpawn event.
    for (iSpawnerCallbackReceiver* user : callbackUsers) user->OnSpawnedPawn(pawn);
    // A respawning shrine's units remember it, so their deaths bring the next one.
    if (ZBSpecialUnitsShrine* respawner = shrine.Get(); isSpecialUnitShrine && respawner && respawner->willRespawnUnit)
        pawn->thisTarget->fromShrine = respawner;
    onPawnSpawn.Invoke(engine::EventArg::ObjectRef(pawn));
}

void ZBSpawner::SpawnPlodlet() {
    const ZBPawnType type = NextStreamedPawnType();
    ZBPawn* pawn = CreatePawn(true, engine::Vector3::zero, type, teamIdx);
    if (!pawn) return;
    numSpawnedUnits += 1;
    for (iSpawnerCallbackReceiver* user : callbackUsers) {
        user->OnSpawnedPawn(pawn);
        // The spawner is read after the receiver's call, so a receiver that hands the pawn to
        // another spawner gets that one's first volume as the goal.
        ZBSpawner* from = pawn->comesFromSpawner.Get();
        const ZBTargetVolume* goal = from && !from->targetsVolumes.empty() ? from->targetsVolumes[0].Get() : nullptr;
        if (goal)
            pawn->ai2->SetGoal(goal->GetPositionToGo(pawn->physicPosition()), true);
    }
    onPawnSpawn.Invoke(engine::EventArg::ObjectRef(pawn));
}

ZBPawn* ZBSpawner::CreatePawn(bool usePositionFromGrid, const engine::Vector3& position, ZBPawnType pawnType,
                              int team) {
    engine::Vector3 at = position;
    // The grid overrules the given position; the position counts only when the grid is not asked
    // for or has no cells.
    if (usePositionFromGrid && !columnsBounds.empty() && !columnsBounds[0].rows.empty()) {
        const ZBSpawnColumn& column = columnsBounds[static_cast<size_t>(currColumnIdx)];
        at = FindEmptySpaceToSpawn(column.rows[static_cast<size_t>(currRowIdx)], pawnType, 0);
        // Column by column along a row, then the next row; round again after the last.
        if (++currColumnIdx >= static_cast<int>(columnsBounds.size())) {
            currColumnIdx = 0;
            if (++currRowIdx >= static_cast<int>(columnsBounds[0].rows.size())) currRowIdx = 0;
        }
    }
    ZBPawn* pawn = manager ? manager->GetPawn(pawnType) : nullptr;
    if (!pawn) {
        log_.Error("No pawn of type " + PawnTypeName(pawnType) + " to release", this);
        return nullptr;
    }
    // Place, facing, spawner, locks and overrides are set first, so they are already there when
    // InitPawn runs. Registering with the level comes after it.
    pawn->SetPosition(at, true);
    pawn->SetForwardDirVector(GetStartDirectionForPawns(), false);
    pawn->comesFromSpawner = this;
    pawn->thisTarget->fromShrine = nullptr;  // a pooled pawn forgets the shrine of an earlier life
    pawn->movement->lockXMovements = lockXMove;
    pawn->movement->lockZMovements = lockZMove;
    pawn->SetSpawnerOverrides(&statOverrides);
    manager->InitPawn(pawn, team, false, -1);
    if (ZBLevelContext* level = manager->LevelContext()) level->RegisterNewZBTarget(pawn->thisTarget.Get());
    // A live pawn's slot and generation name it alone, so a key seen before is this pawn listed.
    const uint64_t key = (uint64_t{pawn->Slot()} << 32) | pawn->Generation();
    if (listedPawns_.insert(key).second) pawns.emplace_back(pawn);
    // popSpawnAudio plays its one-shot once audio controllers have clips.
    if (pawnType != ZBPawnType::PawnBasic) ConsumeSpellFromSpawner(pawn);
    return pawn;
}

void ZBSpawner::ForgetPawns() {
    // Both go together: a key left behind would keep its pawn from being listed again.
    pawns.clear();
    listedPawns_.clear();
}

engine::Vector3 ZBSpawner::FindEmptySpaceToSpawn(const engine::Bounds& cell, ZBPawnType pawnType, int tryIndex) {
    // These sizes serve when there is no manager or no template for the type.
    float halfHeight = 1.0f, radius = 0.5f, height = 2.0f;
    if (manager)
        if (const ZBPawn* t = manager->PawnTemplate(pawnType)) {
            halfHeight = t->halfHeightPawn;
            radius = t->radius;
            height = t->height;
        }
    for (;; ++tryIndex) {
        // Two statements fix the order of the draws. As arguments of one call their order would be
        // unspecified, and a seeded round might not repeat.
        const float u = rng.NextFloat();
        const float v = rng.NextFloat();
        // The draw is stretched over the cell: centre 10, extent 4 and a draw of 0.25 give 10 + 4
        // * -0.5 = 8.
        const float x = cell.center.x + cell.extents.x * (2.0f * u - 1.0f);
        const float z = cell.center.z + cell.extents.z * (2.0f * v - 1.0f);
        const engine::Vector3 point(x, cell.center.y + 1.0f, z);
        // The top is the template's height as an absolute y, as the levels were tuned with.
        const int hits = engine::Physics::OverlapCapsuleNonAlloc(
            engine::Vector3(x, cell.center.y - halfHeight, z), engine::Vector3(x, height, z), radius,
            findPlaceCollisions.data(), kFindPlaceBuffer, ZBLayer::PawnMask);
        // This ends the search in a crowded cell: once the limit is reached, the spot just drawn
        // is used whether or not it is free.
        if (tryIndex >= kMaxFindPlaceTries) {
            log_.Warn("spawners size is not big enought to spawn pawn, this can cause pawns to spawn on top of each "
                      "others, increase spawner size!!",
                      this);
            return point;
        }
        if (hits == 0) return point;
    }
}

engine::Vector3 ZBSpawner::GetStartDirectionForPawns() {
    switch (rotationForPawns) {
        case PawnInitialRotationTypes::FaceWorldDirection:
            return worldRotationDir;
        case PawnInitialRotationTypes::FaceGoalWithLittleRandom: {
            const ZBTargetVolume* goal = targetsVolumes.empty() ? nullptr : targetsVolumes[0].Get();
            if (!goal) return engine::Vector3::forward;
            // The direction runs from the spawner, not from the pawn's own cell, so all its pawns
            // start out facing the same way.
            return FlatOverLength(goal->transform()->position() - transform()->position());
        }
    }
    // Reached only when the value matches neither case.
    log_.Error("Invalid call to GetStartDirection", this);
    return engine::Vector3::zero;
}

void ZBSpawner::SetDelayBetweenPawns(float inDelay) {
    // Shifting by the difference keeps the time already waited. With a delay of 2 and 1.5 left, a
    // new delay of 1 leaves 0.5. It has to come before the old delay is overwritten.
    timeForNextPawn -= delayBetweenPawns - inDelay;
    delayBetweenPawns = inDelay;
}

void ZBSpawner::SetStatOverride(ZBStatsId* stat, float value) {
    // An existing entry is changed in place, so calls here never add a second one for the same
    // stat.
    for (ZBStatOverride& o : statOverrides)
        if (o.statId.Get() == stat) {
            o.value = value;
            return;
        }
    ZBStatOverride added;
    added.statId = stat;
    added.value = value;
    statOverrides.push_back(added);
}

void ZBSpawner::SetStatOverride(const ZBStatOverride& statOverride) {
    SetStatOverride(statOverride.statId.Get(), statOverride.value);
}

void ZBSpawner::ClearStatOverride(const ZBStatsId* stat) {
    auto it = std::find_if(statOverrides.begin(), statOverrides.end(),
                           [&](const ZBStatOverride& o) { return o.statId.Get() == stat; });
    // Only the first match goes, which is enough for entries added through SetStatOverride. A stat
    // without an override is ignored.
    if (it != statOverrides.end()) statOverrides.erase(it);
}

// The first entry of the type is returned, released or not. The pointer leads into the queue, so
// it must not be kept across a change of the queue.
SpawnData* ZBSpawner::GetSpawnDataFor(ZBPawnType pawnType) {
    for (SpawnData& entry : spawnQueue)
        if (entry.type == pawnType) return &entry;
    return nullptr;
}

void ZBSpawner::AddCallbackUser(iSpawnerCallbackReceiver* user) {
    // Null and repeated receivers are ignored. The list holds plain pointers that are called
    // unchecked on release, so a receiver must live as long as it is listed.
    if (user && std::find(callbackUsers.begin(), callbackUsers.end(), user) == callbackUsers.end())
        callbackUsers.push_back(user);
}

// --- Grid layout -------------------------------------------------------------------------

void ZBSpawner::OnRefreshBoundries() {
    bounds.center = transform()->position();
    if (engine::BoxCollider* box = boundsCollider.Get()) box->size = bounds.size();
    // The -1 differs from the share, so the entry counts as edited and UpdatePercents brings the
    // shares to 100.
    if (columnsConfigs.empty()) columnsConfigs.push_back({-1, 10});
    if (rowsConfigs.empty()) rowsConfigs.push_back({-1, 10});
    // With two rows and the first one frozen, an edit of the second would leave no row to make up
    // for it.
    if (freezeFirstRow && rowsConfigs.size() < 3) {
        log_.Warn("You can´t freeze first round unless you have at least 3 rows", this);
        freezeFirstRow = false;
    }
    // A new (or dropped) entry: the last one starts small and the next update makes room.
    if (static_cast<float>(columnsConfigs.size()) != lastColumnsAmount) {
        // A third column added to 50 and 50 starts at 10. The sum of 110 is then brought back by
        // the first column, which gives 40, 50 and 10.
        columnsConfigs.back() = {0, 10};
        lastColumnsAmount = static_cast<float>(columnsConfigs.size());
    }
    if (static_cast<float>(rowsConfigs.size()) != lastRowsAmount) {
        rowsConfigs.back() = {0, 10};
        lastRowsAmount = static_cast<float>(rowsConfigs.size());
    }
    ZBSpawnGrid::LayoutCells(bounds, columnsConfigs, rowsConfigs, columnsBounds);
}

void ZBSpawner::UpdateCellsPercentage() {
    auto edited = [](const std::vector<ColumnOrRowConfigs>& configs) {
        return std::any_of(configs.begin(), configs.end(),
                           [](const ColumnOrRowConfigs& c) { return c.percent != c.lastPercent; });
    };
    // This has to be read before the updates, which make both values equal and so wipe out the
    // sign of an edit.
    const bool changed = edited(columnsConfigs) || edited(rowsConfigs);
    ZBSpawnGrid::UpdatePercents(columnsConfigs, false);
    ZBSpawnGrid::UpdatePercents(rowsConfigs, freezeFirstRow);
    // The cells were laid out from the shares before this pass: keep them in step, so a
    // grid fixed up at level start does not spawn into a tenth of its area.
    if (changed) ZBSpawnGrid::LayoutCells(bounds, columnsConfigs, rowsConfigs, columnsBounds);
}

void ZBSpawner::MatchColumnsSizes() {
    int32_t rest = 0;
    // Only the shares change here, and they no longer count as edited, so the cells keep their old
    // sizes until OnRefreshBoundries lays them out. Three columns log a share of 33 and a mod of
    // 1.
    const int32_t share = ZBSpawnGrid::MatchSizes(columnsConfigs, false, rest);
    log_.Log("Matching columns, percent: " + std::to_string(share) + " mod: " + std::to_string(rest), this);
}

void ZBSpawner::MatchRowsSizes() {
    int32_t rest = 0;
    const int32_t share = ZBSpawnGrid::MatchSizes(rowsConfigs, freezeFirstRow, rest);
    log_.Log("Matching rows, percent: " + std::to_string(share) + " mod: " + std::to_string(rest), this);
}

void ZBSpawner::OnValidate() {
    // The cells are laid out from the bounds without any scale, so a scaled spawner would have a
    // collider that no longer matches them.
    transform()->SetLocalScale(engine::Vector3(1, 1, 1));
    if (engine::BoxCollider* box = boundsCollider.Get()) box->size = bounds.size();
    if (gameObject()->layer != ZBLayer::Spawner) {
        log_.Log("Spawner didn't have layer 'Spawner', fixing...", this);
        gameObject()->layer = ZBLayer::Spawner;
    }
    OnRefreshBoundries();
    UpdateCellsPercentage();
    if (targetsVolumes.empty()) {
        // The added slot is empty, so code that reads the list has to check the volume as well as
        // the size.
        targetsVolumes.resize(1);
        log_.Warn("TargetVolumes List can only have 1 or 2 size", this);
    }
}

void ZBSpawner::DrawEditor() const {
    const engine::Vector3 from = transform()->position();
    for (const auto& ref : targetsVolumes)
        if (const ZBTargetVolume* volume = ref.Get())
            engine::DebugDraw::Line(from, volume->transform()->position(), engine::Color::green);
    for (const ZBSpawnColumn& column : columnsBounds)
        for (const engine::Bounds& cell : column.rows)
            engine::DebugDraw::WireBox(cell.center, cell.size(), engine::Color::cyan);
}

void ZBSpawner::GUIDebug() {
    // A limit below 1, such as the -1 set for streams, means no limit. The count covers the
    // current round, as Restart sets it back to 0.
    engine::DebugGui::Label("Spawn Limit: " + std::to_string(unitSpawnLimit));
    engine::DebugGui::Label("Units Spawned: " + std::to_string(numSpawnedUnits));
}
