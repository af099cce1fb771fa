/*
 * Sets up and plays a burst of stars between two points, with a routine that spaces out the star
 * sounds. ChangeStarsNumber feeds both the streams and the count the routine reads, so set it
 * before PlayParticle. The routine's waits are fixed, so ChangeSpeed does not alter the pace of
 * the sounds.
 */
#include "world_map/ZBStarsParticleMapController.h"

#include "engine/core/GameObject.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBStarsParticleMapController);

void ZBStarsParticleMapController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, parent);
    ZB_FIELD(v, stars);
    ZB_FIELD(v, particleGetOut);
    ZB_FIELD(v, particleGetIn);
    ZB_FIELD(v, starsAmountToShow);
    ZB_FIELD(v, starsSoundsController);
}

void ZBStarsParticleMapController::ChangeSpeed(float speed) {
    std::vector<engine::ParticleSystem*> systems;
    GetComponentsInChildren(systems);
    // After a factor of 0 the speed stays 0, whatever later calls multiply it by.
    for (engine::ParticleSystem* system : systems) system->main.simulationSpeed *= speed;
}

void ZBStarsParticleMapController::ChangeStarsNumber(int32_t amount) {
    // Streams that are null or have no burst are skipped, but the sound count below still takes
    // the amount.
    for (const auto& ref : stars)
        if (engine::ParticleSystem* stream = ref.Get(); stream && !stream->emission.bursts.empty())
            stream->emission.bursts.front().cycleCount = amount;
    starsAmountToShow = amount;
}

void ZBStarsParticleMapController::ChangeParticlePosition(const engine::Vector3& initialPosition,
                                                          const engine::Vector3& finalPosition) {
    if (engine::Transform* out = particleGetOut.Get()) out->SetPosition(initialPosition);
    if (engine::Transform* in = particleGetIn.Get()) in->SetPosition(finalPosition);
}

void ZBStarsParticleMapController::PlayParticle() {
    StartRoutine(StarsSounds());
    if (engine::ParticleSystem* burst = parent.Get()) burst->Play();
}

void ZBStarsParticleMapController::PlayStarSound(int32_t i) {
    ++soundsRequested;
    // A star beyond the end of the list is silent, though already counted.
    if (i < static_cast<int32_t>(starsSoundsController.size()))
        if (ZBAudioController* sound = starsSoundsController[static_cast<size_t>(i)].Get()) sound->PlayRandomSound();
}

engine::Routine ZBStarsParticleMapController::StarsSounds() {
    // Out one by one, a pause while they fly, in one by one.
    const int32_t n = starsAmountToShow;
    // With 3 stars the sounds fall at about 0.2, 0.4 and 0.6 seconds, then 1.4, 1.6 and 1.8. The
    // count was copied at the start, so changing it midway leaves this run alone.
    for (int32_t i = 0; i < n; ++i) {
        co_await engine::WaitForSeconds{0.2f};
        PlayStarSound(i);
    }
    co_await engine::WaitForSeconds{0.6f};
    for (int32_t i = 0; i < n; ++i) {
        co_await engine::WaitForSeconds{0.2f};
        PlayStarSound(i);
    }
}
