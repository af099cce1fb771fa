/*
 * Detects medal feats during the simulation step and turns them into popups afterwards, with the
 * step's event list as the only link between the two. TickStep gathers the medals listed by the
 * pawns in play, then ticks them once per step and once per pawn; a medal whose feat is met calls
 * Earn, which queues an event. ShowEarned, registered as a reader of medal events, later takes a
 * popup from the pool for each one. Timers and counts live in the medal asset itself, so all pawns
 * that list the same medal share one cooldown.
 */
#include "pawns/ZBGameMedal.h"

#include <algorithm>

#include "core/ZBGeneralPoolManager.h"
#include "core/ZBStep.h"
#include "core/ZBUtils.h"
#include "engine/core/GameObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "core/ZBTransformsPool.h"
#include "level/ZBFrameEventReaders.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameMedalsUi.h"
#include "level/ZBGameStats.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"

ZB_REGISTER_ASSET(ZBGameMedal);
ZB_REGISTER_ASSET(ZBGameMedalNearMiss);
ZB_REGISTER_ASSET(ZBGameMedalWhoops);
ZB_REGISTER_ASSET(ZBGameMedalsList);

void ZBGameMedal::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, medalId);
    ZB_FIELD(v, medalType);
    ZB_FIELD(v, medalDescriptionLocalize);
    ZB_FIELD(v, coinsAmount);
    ZB_FIELD(v, coinType);
}

void ZBGameMedal::Earn(ZBStepEvents& events, const engine::Vector3& where) {
    ++earnedCount;
    events.medals.push_back({this, static_cast<int32_t>(medalType), where});
}

// Popups are best effort: with no pool, or no free instance, the popup is left out, while
// earnedCount already holds the medal.
void ZBGameMedal::ShowEarned(const ZBStepEvents& events, ZBGeneralPoolManager* pools) {
    ZBTransformsPool* pool = pools && !events.medals.empty() ? pools->GetPool(ZBGameMedalsUi::poolId) : nullptr;
    if (!pool) return;
    for (const ZBStepMedal& earned : events.medals) {
        ZBGameMedal* medal = earned.medal.Get();
        engine::Transform* popup = medal ? pool->GetFreeInstance() : nullptr;
        if (ZBGameMedalsUi* ui = popup ? popup->GetComponent<ZBGameMedalsUi>() : nullptr)
            ui->Show(*medal, earned.position, *pools);
    }
}

namespace {
// Exists for its initializer, which registers the reader at static initialization; nothing reads
// the value, hence maybe_unused.
[[maybe_unused]] const bool kShowsMedals =
    ZBFrameEventReaders::Add(ZBFrameEventReaders::Medals, [](const ZBStepEvents& events, ZBGameManager& root) {
        ZBGameMedal::ShowEarned(events, root.Pools());
    });
}  // namespace

void ZBGameMedal::TickStep(ZBPawnManager& pawns, ZBStep& step) {
    // Reused: a step allocates nothing once the level's medals have been seen.
    static std::vector<ZBGameMedal*> stepMedals;
    stepMedals.clear();
    for (int i = 0; i < pawns.numPawns; ++i) {
        if (!pawns.IsPawnInPlay(i)) continue;
        const ZBPawn* pawn = pawns.GetPawnAt(i);
        if (!pawn) continue;
        for (const engine::Ref<ZBGameMedal>& ref : pawn->pawnPosibleMedals) {
            ZBGameMedal* medal = ref.Get();
            // Pawns can share a medal, so it is gathered once. Without this check, ten pawns
            // listing one medal would run its cooldown down ten times per step.
            if (medal && std::find(stepMedals.begin(), stepMedals.end(), medal) == stepMedals.end())
                stepMedals.push_back(medal);
        }
    }
    if (stepMedals.empty()) return;
    // Frame ticks go before pawn ticks, so a cooldown that ends in this step already lets a pawn
    // earn in it.
    for (ZBGameMedal* medal : stepMedals) medal->FixedTickPerFrame(step);
    for (int i = 0; i < pawns.numPawns; ++i) {
        if (!pawns.IsPawnInPlay(i)) continue;
        ZBPawn* pawn = pawns.GetPawnAt(i);
        if (!pawn) continue;
        for (const engine::Ref<ZBGameMedal>& ref : pawn->pawnPosibleMedals)
            if (ZBGameMedal* medal = ref.Get()) medal->FixedTickPerPawn(*pawn, step);
    }
}

// --- Near miss ---------------------------------------------------------------------------

void ZBGameMedalNearMiss::Fields(engine::FieldVisitor& v) {
    // The base call keeps the shared settings, such as the description and coins, among the
    // visited fields.
    ZBGameMedal::Fields(v);
    ZB_FIELD(v, distToCount);
    ZB_FIELD(v, cooldown);
}

void ZBGameMedalNearMiss::Validate() {
    medalType = ZBGameMedalsType::NearMiss;
    medalId = "NearMiss";
}

void ZBGameMedalNearMiss::Restart(ZBPawnManager*) {
    timer = 0.0f;
    earnedCount = 0;
}

void ZBGameMedalNearMiss::FixedTickPerFrame(ZBStep& step) {
    const float deltaTime = step.deltaTime;
    if (timer > 0.0f) timer = timer > deltaTime ? timer - deltaTime : 0.0f;
}

// Earns on the way out of danger: the last distance must be under distToCount and the current one
// not. With distToCount 1, going from 0.8 to 1.2 earns, while 0.8 to 0.9 does not yet. A pawn the
// hazard killed fails the alive check first.
void ZBGameMedalNearMiss::FixedTickPerPawn(ZBPawn& pawn, ZBStep& step) {
    if (timer > 0.0f || !pawn.IsActiveAndAlive()) return;
    // Both distances start infinite, so a pawn with no hazard near never counts.
    if (!(pawn.lastFrameNearHazzardDist < distToCount) || pawn.nearestHazzardDist < distToCount) return;
    // The cooldown is shared, so with a positive value a second pawn escaping in the same step
    // earns nothing.
    timer = cooldown;
    Earn(step.events, pawn.physicPosition());
}

// --- Whoops ------------------------------------------------------------------------------

void ZBGameMedalWhoops::Fields(engine::FieldVisitor& v) {
    ZBGameMedal::Fields(v);
    ZB_FIELD(v, time);
    ZB_FIELD(v, neededPawns);
    ZB_FIELD(v, cooldown);
}

void ZBGameMedalWhoops::Validate() {
    medalType = ZBGameMedalsType::Whoops;
    medalId = "Whoops";
}

void ZBGameMedalWhoops::Restart(ZBPawnManager* pawns) {
    isActive = false;
    onCoolDown = false;
    currPawns = 0.0f;
    timer = 0.0f;
    earnedCount = 0;
    pawnsManager = pawns;
    // Every pawn restarts its medals, also one spawned mid-round: counting from the round's
    // deaths so far keeps the deaths before it from reading as a burst.
    lastFrameDeadPawns = 0.0f;
    const std::vector<ZBTeamStats>* teams = pawns ? pawns->TeamStats() : nullptr;
    if (teams && !teams->empty()) lastFrameDeadPawns = static_cast<float>(teams->front().deadPawns);
}

// Follows the first team only, and places the medal at its last killed pawn.
void ZBGameMedalWhoops::FixedTickPerFrame(ZBStep& step) {
    if (!step.teams || step.teams->empty()) return;
    engine::Vector3 where;
    if (const ZBPawnManager* pawns = pawnsManager.Get(); pawns && !pawns->teams.empty())
        if (const ZBPawn* last = pawns->teams[0].lastKilledPawn.Get()) where = last->physicPosition();
    CountDeaths((*step.teams)[0].deadPawns, step.deltaTime, where, step.events);
}

// Moves between three states: idle, an open burst window, and cooldown. The first death opens the
// window, and later deaths add to it without extending it.
void ZBGameMedalWhoops::CountDeaths(int deadPawns, float deltaTime, const engine::Vector3& where,
                                    ZBStepEvents& events) {
    const float dead = static_cast<float>(deadPawns);
    // A count that went down is a new round: nothing died.
    const float newDeaths = dead > lastFrameDeadPawns ? dead - lastFrameDeadPawns : 0.0f;
    // Updated before the cooldown return, so deaths during the cooldown are used up and never join
    // a later burst.
    lastFrameDeadPawns = dead;
    if (onCoolDown) {
        timer += deltaTime;
        if (timer >= cooldown) {
            onCoolDown = false;
            timer = 0.0f;
        }
        return;
    }
    if (!isActive) {
        if (newDeaths <= 0.0f) return;
        isActive = true;
        timer = 0.0f;
        currPawns = 0.0f;
    }
    currPawns += newDeaths;
    // Strictly more than neededPawns: with 3 needed, the fourth death in the window earns.
    if (currPawns > neededPawns) {
        isActive = false;
        onCoolDown = true;
        timer = 0.0f;
        currPawns = 0.0f;
        Earn(events, where);
        return;
    }
    timer += deltaTime;
    // Deaths are added before the window is checked. With time 1 and steps of 0.25, the timer
    // stands at 1.0 after the fourth step and the window stays open; deaths in the fifth still
    // count, then 1.25 closes it.
    if (timer > time) {
        isActive = false;
        currPawns = 0.0f;
    }
}

ZBGameMedalsList* ZBGameMedalsList::Get() { return ZBUtils::GetAsset(instance, "GameMedalsList"); }
