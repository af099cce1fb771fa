#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/CoreFwd.h"
#include "core/ZBDebug.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

// The stages of one pawn step, in the order they run; Simulate runs VisualSync to
// VisualSyncEnd, the pawn manager the AI before and its own pass after.
enum class ZBPawnStepStage : int32_t {
    AI = 1,
    VisualSync = 2,
    Temperature = 3,
    Bombers = 4,
    KnockbackAndStun = 5,
    Locomotion = 6,
    PhysicsSync = 7,
    Attacks = 8,
    Shields = 9,
    Contacts = 10,
    FallsAndLife = 11,
    Abilities = 12,
    Pawns = 13,
    VisualSyncEnd = 14,
    Manager = 15,
};

// Advances every pawn in play one fixed step, component kind by component kind, each kind
// over all pawns in index order, so no pawn sees another half-stepped.
class ZBPawnPhysics : public engine::Script {
    ZB_TYPE(ZBPawnPhysics, engine::Script)
public:
    static inline ZBDebug logger = ZBDebug::New("ZBPawnPhysics");
    // Cleared before each pawn's locomotion tick: traces one pawn's sweeps at a time.
    static inline bool tracing = false;
    // Told of every pawn a stage visits (pawnIndex), and of stages that visit none (-1).
    // Tests and debug tools only; empty in play.
    static inline std::function<void(ZBPawnStepStage, int pawnIndex)> stageListener;

    float killY = -5.0f;  // a living pawn below this height fell out of the level
    std::vector<engine::Ref<ZBTarget>> currentTargetCollided;  // re-used every pawn

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, killY); }

    // Stages 2 to 14 of the pawn step; the manager runs the AI before and its own pass after.
    void Simulate(ZBPawnManager& pawnManager, ZBStep& step);

    static void Notify(ZBPawnStepStage stage, int pawnIndex) {
        if (stageListener) stageListener(stage, pawnIndex);
    }

private:
    void HazardContacts(ZBPawn& pawn, ZBStep& step);
    void FallsAndLife(ZBPawn& pawn, ZBStep& step);
};
