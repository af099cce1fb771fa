#pragma once

#include <vector>

#include "core/ZBStepEvents.h"
#include "engine/core/Object.h"

class iZBPuppetBodyFX;
class ZBPawn;
class ZBPowerUpParticlesData;

// A spell's power-up effects on a pawn, as the looks' reader plays the step's PowerUpsOn and
// PowerUpsOff: a puppet shows them with its body effects, a bare model carries copies of its
// own (ZBPawn::powerUpEffects), once each.
namespace ZBPowerUpLooks {

// The puppet's body effects; null for a bare model.
iZBPuppetBodyFX* BodyFX(const ZBPawn& pawn);
void On(ZBPawn& pawn, const std::vector<engine::Ref<ZBPowerUpParticlesData>>& effects);
void Off(ZBPawn& pawn, const ZBStepLook& look);

}  // namespace ZBPowerUpLooks
