#include "player/ZBPawnCounter.h"

ZB_REGISTER_COMPONENT(ZBPawnCounter);

void ZBPawnCounter::Init() {
    pawnCount = 0.0f;
    goalIsWin = false;
    // Pawns to win, score sum and fill graphics come with the pawn AI's goals.
}

void ZBPawnCounter::FixedTick(float /*deltaTick*/) {
    // Draining and the fill come with the pawn AI's goals.
}
