/*
 * Resets one team's counters, books spell scores and looks up the pawn count of a spawner run. The
 * run indices and their counts are parallel lists, so the indices must be filled before Reset
 * sizes the counts.
 */
#include "pawns/ZBTeamStats.h"

#include <algorithm>
#include <string>

#include "engine/debug/DebugGui.h"

namespace {

// Resizing alone would keep the old values in the surviving slots, hence the fill.
void ZeroSized(std::vector<int32_t>& counts, size_t size) {
    if (counts.size() != size) counts.resize(size);
    std::fill(counts.begin(), counts.end(), 0);
}

}  // namespace

void ZBTeamStats::Reset(bool totalReset) {
    pawnsStatic = survivors = pawnsScore = teamScoreBonus = teamTotalScore = 0;
    basicPawnsAlive = pawnsAtGoal = pawnsActive = pawnsAlive = 0;
    // Sized here because the registry lists the run indices after the records are made.
    ZeroSized(pawnsActivePerSpawnerRunIdx, spawnersUniqueRunIds.size());
    ZeroSized(pawnsAtGoalPerType, kPawnTypeCount);
    if (!totalReset) return;
    cumulativeDeadSpecialPawns = pawnsTurnedIn = scorePerSecond = cumulativeSpellsScore = 0;
    deadPawns = cumulativeDeadPlodlets = 0;
    for (ZBSpellsScores& entry : spellsScores) entry.score = 0;
}

void ZBTeamStats::RegisterSpellScore(ZBTypeSpells spellType, int amount) {
    cumulativeSpellsScore += amount;
    // Scoring 10 and then 5 for one new spell adds an entry of 10 and raises it to 15.
    for (ZBSpellsScores& entry : spellsScores) {
        if (entry.typeSpell == spellType) {
            entry.score += amount;
            return;
        }
    }
    spellsScores.push_back({spellType, amount});
}

int ZBTeamStats::GetPawnsAliveForSpawnerRunIdx(int runIdxToFind) const {
    // The last position wins when a run index is listed twice.
    for (size_t i = spawnersUniqueRunIds.size(); i-- > 0;) {
        if (spawnersUniqueRunIds[i] != runIdxToFind) continue;
        // A run listed since the last Reset has no count yet and reads as 0.
        return i < pawnsActivePerSpawnerRunIdx.size() ? pawnsActivePerSpawnerRunIdx[i] : 0;
    }
    return 0;
}

void ZBTeamStats::GUIDebug() const {
    engine::DebugGui::Label("Pawns Active " + std::to_string(pawnsActive));
    engine::DebugGui::Label("Pawns Alive " + std::to_string(pawnsAlive));
}
