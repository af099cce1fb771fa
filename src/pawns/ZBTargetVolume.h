#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBFaction.h"

namespace engine {
class Collider;
}

// The receiver of a target volume's pawn reports (goals, way-points, pawn counters).
class ZBIVolumeCallbacks {
public:
    virtual ~ZBIVolumeCallbacks() = default;
    virtual void OnVolumePawnEnter(ZBPawn& pawn) = 0;
    virtual void OnVolumePawnExit(ZBPawn& pawn) = 0;
};

// A trigger volume that reports live basic pawns of one faction entering and leaving it, and
// gives spawners a goal point. The pawn's locomotion sweep makes both reports.
class ZBTargetVolume : public engine::Script {
    ZB_TYPE(ZBTargetVolume, engine::Script)
public:
    std::string targetName;
    engine::Ref<engine::Collider> volumeCollider;
    ZBFaction factionFilter = ZBFaction::None;  // None reports every faction
    ZBIVolumeCallbacks* callbacks = nullptr;

    void Fields(engine::FieldVisitor& v) override;
    void Validate();

    // Only a living basic pawn counts as entering; any pawn of the faction may leave.
    void OnPawnEnter(ZBPawn& pawn);
    void OnPawnExit(ZBPawn& pawn);
    engine::Vector3 GetPositionToGo(const engine::Vector3& position) const;

private:
    bool PassesFilter(const ZBPawn& pawn) const;
};
