#pragma once

class ZBPawn;
class ZBPawnManager;

// The level's pawn AI: per-team blackboards and the AI step of every pawn in play. Until
// the pawn AI lands it keeps no state and moves no pawn.
class ZBAISystem {
public:
    void InitSystem(ZBPawnManager& /*manager*/) {}
    void ResetSystem() {}
    void InitPawn(ZBPawn& /*pawn*/, bool /*stayInPlace*/) {}
    void FixedTick(ZBPawnManager& /*manager*/, float /*deltaTime*/) {}
    void GUIDebug() {}
};
