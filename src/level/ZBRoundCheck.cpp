/*
 * Holds a scene against what a round needs and appends one message per broken rule to the caller's
 * list, which it never clears. A missing pawn manager ends the check, since its teams are the
 * yardstick for the spawners. Otherwise the checks run on after an error, so one call can report
 * several.
 */
#include "level/ZBRoundCheck.h"

#include "core/ZBUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "level/ZBGameManager.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBSpawner.h"

void ZBRoundCheck::CheckScene(const engine::Scene& scene, const std::string& file, std::vector<std::string>& errors) {
    std::vector<ZBGameManager*> roots;
    scene.FindObjectsOfType(roots, true);
    if (roots.empty()) return;  // not a level: a menu, a test scene

    std::vector<ZBPawnManager*> managers;
    scene.FindObjectsOfType(managers, true);
    if (managers.empty()) {
        errors.push_back(file + ": " + ZBUtils::GetObjectPath(roots.front()->gameObject()) +
                         ": a level needs a pawn manager (ZBPawnManager)");
        return;
    }
    // When a scene holds several pawn managers, the first one found is judged.
    const ZBPawnManager& pawns = *managers.front();
    const std::string manager = file + ": " + ZBUtils::GetObjectPath(pawns.gameObject()) + ": ZBPawnManager.";
    if (pawns.teams.empty()) errors.push_back(manager + "teams: a level needs a team, team 0 being the player's");
    for (size_t t = 0; t < pawns.teams.size(); ++t)
        if (pawns.teams[t].maxPawns < 0)
            errors.push_back(manager + "teams[" + std::to_string(t) + "].maxPawns: must not be negative, got " +
                             std::to_string(pawns.teams[t].maxPawns));

    std::vector<ZBSpawner*> spawners;
    scene.FindObjectsOfType(spawners, true);
    bool playerSpawner = false;
    // With two teams, a teamIdx of 0 or 1 passes, while -1 and 2 are both reported.
    for (const ZBSpawner* spawner : spawners) {
        if (spawner->teamIdx < 0 || static_cast<size_t>(spawner->teamIdx) >= pawns.teams.size())
            errors.push_back(file + ": " + ZBUtils::GetObjectPath(spawner->gameObject()) +
                             ": ZBSpawner.teamIdx: no team " + std::to_string(spawner->teamIdx) +
                             " (the pawn manager has " + std::to_string(pawns.teams.size()) + ")");
        // Counts team 0 even when the teams list is empty, so such a spawner is reported for its
        // missing team but not again as a missing player's spawner.
        playerSpawner = playerSpawner || spawner->teamIdx == 0;
    }
    if (!playerSpawner)
        errors.push_back(file + ": " + ZBUtils::GetObjectPath(roots.front()->gameObject()) +
                         ": ZBSpawner: a level needs a spawner of the player's team 0");
}
