/*
 * Keeps one record per team and runs the AI of the pawns once per fixed step. InitSystem builds
 * the records from the manager's teams, and the debug panel needs the manager pointer it stores.
 * FixedTick then updates the clock, the team records and finally the pawns, whose trees see the
 * new time. InitPawn links a pawn's blackboard back to this system.
 */
#include "ai/ZBAISystem.h"

#include <string>

#include "ai/ZBPawnAI.h"
#include "core/ZBStep.h"
#include "engine/debug/DebugGui.h"
#include "engine/physics/Physics.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/Team.h"

void ZBAISystem::InitSystem(ZBPawnManager& inManager) {
    manager = &inManager;
    // Summed from zero, so a second call does not add to the old total: odds of 1, 2 and 1 give 4
    // each time.
    pawnTypesOddsTotal = 0.0f;
    for (float odds : pawnTypesOdds) pawnTypesOddsTotal += odds;
    teamBlackboards.clear();
    for (size_t i = 0; i < inManager.teams.size(); ++i) {
        ZBTeamBlackboard team;
        // The index equals the record's position in teamBlackboards, which FixedTickTeam and
        // GUIDebugTeam use for lookup.
        team.teamIdx = static_cast<int>(i);
        team.playerControlled = i == 0;
        teamBlackboards.push_back(team);
    }
}

void ZBAISystem::ResetSystem(std::optional<float> roundTime) {
    if (roundTime) time = *roundTime;
    for (ZBTeamBlackboard& team : teamBlackboards) team.hasTargetPoint = false;
}

void ZBAISystem::InitPawn(ZBPawn& pawn, bool stayInPlace) {
    ZBPawnAI* ai = &*pawn.ai2;
    ai->Init(pawn);
    ai->blackboard->aiSystem = this;
    // The first goal is the pawn's own position.
    ai->SetGoal(pawn.physicPosition(), true);
    ai->blackboard->stayInPlace = stayInPlace;
}

void ZBAISystem::FixedTick(ZBPawnManager& inManager, ZBStep& step) {
    if (step.level) time = step.roundTime;
    for (size_t i = 0; i < teamBlackboards.size(); ++i) FixedTickTeam(step, static_cast<int>(i));
    // The trees only write wishes: their queries need no transform sync between pawns.
    engine::Physics::SyncTransforms();
    // Declared after the explicit sync, so the queries see transforms that are up to date when the
    // pass starts.
    const engine::ScopedManualSync manualSync;
    struct InStep {
        InStep() {
            ZBAISystem::inStep = true;
            // A new serial each step makes entries cached under the previous one stale.
            ++ZBAISystem::stepSerial;
        }
        // A destructor clears the flag, so it also drops if a tick throws.
        ~InStep() { ZBAISystem::inStep = false; }
    } inStepGuard;
    for (int i = 0; i < inManager.numPawns; ++i) {
        if (inManager.pawnsActive[static_cast<size_t>(i)] == 0) continue;
        ZBPawn* pawn = inManager.GetPawnAt(i);
        if (!pawn || pawn->IsDead()) continue;
        pawn->ai2->FixedTick(step);
    }
}

void ZBAISystem::FixedTickTeam(ZBStep& step, int teamIdx) {
    ZBTeamBlackboard& team = teamBlackboards[static_cast<size_t>(teamIdx)];
    team.attacking = true;
    team.timeForSpawnerRefresh -= step.deltaTime;
    // Adding the period keeps the overshoot: at -0.02 the timer restarts at 2.98, not 3.
    if (team.timeForSpawnerRefresh < 0.0f && !team.playerControlled) team.timeForSpawnerRefresh += TIME_FOR_SPAWNER_REFRESH;
}

void ZBAISystem::GUIDebug() {
    using engine::DebugGui;
    if (DebugGui::Button("Debug AI")) debug = !debug;
    if (DebugGui::Button("Toggle NavMesh visibility")) ShowDebugNavmesh(!debugNavmeshVisible);
    if (!debug) return;
    for (const ZBTeamBlackboard& team : teamBlackboards) team.GUIDebug(manager);
}

void ZBAISystem::GUIDebugTeam(int teamIdx) const {
    // Checked while still signed, since -1 cast to size_t would become a huge index.
    if (teamIdx < 0 || teamIdx >= static_cast<int>(teamBlackboards.size())) return;
    teamBlackboards[static_cast<size_t>(teamIdx)].GUIDebug(manager);
}

void ZBTeamBlackboard::GUIDebug(const ZBPawnManager* manager) const {
    using engine::DebugGui;
    DebugGui::Label("TeamBlackboard");
    const bool known = manager && teamIdx >= 0 && teamIdx < static_cast<int>(manager->teams.size());
    DebugGui::Label(std::string("team: ") +
                    (known ? ZBFactionName(manager->teams[static_cast<size_t>(teamIdx)].faction) : "Unknown"));
    DebugGui::Label(std::string("attacking:") + (attacking ? "True" : "False"));
}

// Headless: there is no mesh renderer; the flag is kept for the panel.
void ZBAISystem::ShowDebugNavmesh(bool show) { debugNavmeshVisible = show; }
