#pragma once

#include "ai/AiFwd.h"
#include "engine/anim/ClipTransition.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

class ZBAnimDefinition;

// A full preset set an ability switches a pawn to (a shield bearer with and without its
// shield). The simulation swaps the AI, movement and stats; the pawn's look follows with the
// animation definition and the locomotion mixer (without one, the puppet's own).
class ZBReferencePawn : public engine::DataAsset {
    ZB_TYPE(ZBReferencePawn, engine::DataAsset)

public:
    engine::Ref<ZBAICaveman> AI;
    engine::Ref<ZBMovementPreset> movemnet;
    engine::Ref<ZBPresetStats> stats;
    engine::Ref<ZBAnimDefinition> anims;
    // Each animation player keeps the one state it makes of it.
    engine::MixerTransition LocomotionBlendTree;

    void Fields(engine::FieldVisitor& v) override;
};
