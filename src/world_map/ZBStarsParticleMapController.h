#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "presentation/audio/ZBAudioController.h"

// A burst of stars on the map that leaves one point and arrives at another, with one sound per
// star on the way out and again on the way in. Entry points for the map's wiring; looks only.
class ZBStarsParticleMapController : public engine::Script {
    ZB_TYPE(ZBStarsParticleMapController, engine::Script)
public:
    engine::Ref<engine::ParticleSystem> parent;  // playing it plays the whole burst
    std::vector<engine::Ref<engine::ParticleSystem>> stars;  // one per star stream
    engine::Ref<engine::Transform> particleGetOut, particleGetIn;
    int32_t starsAmountToShow = 0;
    std::vector<engine::Ref<ZBAudioController>> starsSoundsController;  // one per star
    int soundsRequested = 0;  // every star sound asked for, heard or not

    void Fields(engine::FieldVisitor& v) override;

    // Every active particle system on this object and below runs that many times faster
    // (repeated calls multiply).
    void ChangeSpeed(float speed);
    // Each stream's first burst fires that many cycles.
    void ChangeStarsNumber(int32_t amount);
    void ChangeParticlePosition(const engine::Vector3& initialPosition, const engine::Vector3& finalPosition);
    void PlayParticle();

private:
    engine::Routine StarsSounds();
    void PlayStarSound(int32_t i);
};
