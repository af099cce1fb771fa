#include "board/ZBPointOfInterestForPawns.h"

ZB_REGISTER_COMPONENT(ZBPointOfInterestForPawns);

void ZBPointOfInterestForPawns::Init() {
    // Its state comes with the board's points of interest.
}

void ZBPointOfInterestForPawns::Restart() {
    // Its state comes with the board's points of interest.
}

void ZBPointOfInterestForPawns::FixedTick(float /*deltaTime*/) {
    // Serving pawns comes with the board's points of interest.
}

void ZBPointOfInterestForPawns::CheckGroundExist() {
    // Looking for its ground comes with the board's points of interest.
}
