#pragma once

#include "pawns/PawnsFwd.h"

// A component that may veto its pawn's melee attack at each stage; true lets it go on. Users
// add themselves to the attack's list on every reset, in their own Init.
class iZBPawnAttackUser {
public:
    virtual ~iZBPawnAttackUser() = default;
    // Asked by StartAttack; false cancels the start.
    virtual bool PreStartAttackCallback(ZBTarget* target) = 0;
    // Asked by the AI's target search for each candidate; false passes over it.
    virtual bool OnDetectTarget(ZBTarget* target) = 0;
    // Asked before each single hit of a strike (always with the attack's own target); false
    // ends the strike.
    virtual bool PreAttack(ZBTarget* target) = 0;
};
