#pragma once

#include <utility>
#include <vector>

class ZBEventsOverTimeMananger;
class ZBLevelContext;
class ZBPawnManager;
class ZBSpells;
class ZBTileGroup;

// Basic pawns that no way on the board leads from to a goal (a dead-end pocket behind a closed
// lane, a pit, a cut-off island). They are counted only while nothing left in the round could
// open a way: no special pawn in play or still to come, no spell that moves pawns or changes the
// board, no level object that opens, moves or carries, no timed event still to fire. A stuck pawn
// that could still be freed counts as able to arrive, so a round that can be won never ends here.
class ZBStuckPawns {
public:
    // Judged every this many steps: the search casts rays, and half a second late is soon enough.
    static constexpr int kStepsBetweenJudgements = 25;

    // At every round set-up, outside the step: whether the level holds objects that could
    // change the ways at any time of the round.
    void StartRound(const ZBLevelContext& level);
    // Team-0 basic pawns in play with no way to a goal; 0 while anything could still free one.
    // waySpellLeft: the spell bar still offers a cast that could (SpellMayChangeWays).
    int Count(const ZBLevelContext& level, const ZBPawnManager& pawns, const ZBEventsOverTimeMananger* events,
              bool waySpellLeft);

    // Speed changes nobody's way; every other spell may lift or move pawns, or make a special one.
    static bool SpellMayChangeWays(const ZBSpells* spell);

    // Whether a walker on group could reach a goal over the board as it stands: walked links,
    // drops off edges and through open gaps, never up a wall.
    static bool WayToGoalFrom(const ZBLevelContext& level, ZBTileGroup* group);

private:
    bool waysFixed_ = false;  // set at round set-up: no object of the level can change them
    std::vector<std::pair<ZBTileGroup*, bool>> judged_;  // per group this judgement: a way to a goal
};
