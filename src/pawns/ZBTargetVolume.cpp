/*
 * Passes pawns that enter or leave a volume on to its callbacks, filtered by faction. With no
 * callbacks set, both reports are dropped.
 */
#include "pawns/ZBTargetVolume.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "pawns/ZBPawn.h"

ZB_REGISTER_COMPONENT(ZBTargetVolume);

void ZBTargetVolume::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, targetName);
    ZB_FIELD(v, volumeCollider);
    ZB_FIELD(v, factionFilter);
}

void ZBTargetVolume::Validate() {
    if (!volumeCollider) volumeCollider = GetComponent<engine::Collider>();
}

bool ZBTargetVolume::PassesFilter(const ZBPawn& pawn) const {
    return factionFilter == ZBFaction::None || pawn.faction == factionFilter;
}

void ZBTargetVolume::OnPawnEnter(ZBPawn& pawn) {
    if (callbacks && !pawn.IsDead() && pawn.IsBasicPawn() && PassesFilter(pawn)) callbacks->OnVolumePawnEnter(pawn);
}

// A pawn that died inside is still reported as leaving. A receiver that counts must also expect an
// exit without an entry, as for a pawn that was already dead on the way in.
void ZBTargetVolume::OnPawnExit(ZBPawn& pawn) {
    if (callbacks && PassesFilter(pawn)) callbacks->OnVolumePawnExit(pawn);
}

engine::Vector3 ZBTargetVolume::GetPositionToGo(const engine::Vector3& /*position*/) const {
    // One unit above the volume's origin, wherever the asker stands.
    return transform()->position() + engine::Vector3(0.0f, 1.0f, 0.0f);
}
