/*
 * Holds a set of tile groups in the danger state and gives them back in two stages.
 * DeactivateDetectionZone raises the disable flag, with sound and looks; Update then counts down
 * and does the actual release. Init must run first, since it is what registers the fog with its
 * groups.
 */
#include "level_objects/ZBFog.h"

#include "board/ZBTileGroup.h"
#include "core/ZBStepLooks.h"
#include "core/ZBStepSounds.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/time/Time.h"
#include "level_objects/ZBDetectionArea.h"

ZB_REGISTER_METHOD(ZBFog, DeactivateDetectionZone);
ZB_REGISTER_METHOD(ZBFog, SetDangerousTilesInDA);
ZB_REGISTER_METHOD(ZBFog, PlayFogDisappearSound);

void ZBFog::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, detectionArea);
    ZB_DECLARED_FIELD(v, fogDisappear, ZBAudioController);
    ZB_FIELD(v, onActivate);
    ZB_FIELD(v, disable);
    ZB_FIELD(v, timeRemaining);
}

void ZBFog::Init() { SetDangerousTilesInDA(true); }

void ZBFog::SetDangerousTilesInDA(bool isDangerous) {
    ZBDetectionArea* area = detectionArea.Get();
    if (!area) return;
    engine::GameObject* self = gameObject();
    for (const engine::Ref<ZBTileGroup>& ref : area->tileGroupsInside) {
        ZBTileGroup* group = ref.Get();
        if (!group) continue;
        if (isDangerous) {
            group->typeZone = ZBTileGroup::TypeZone::DANGEROUS;
            group->RegisterObjectUpdateItAsDangerous(self);
        } else {
            group->typeZone = ZBTileGroup::TypeZone::DEFAULT;
            group->RemoveObjectUpdateItAsDangerous(self);
        }
    }
    // The path is refreshed once after the loop, when the groups already carry their new type.
    if (stepLevel) stepLevel->RefreshSpawnToGoalPath();
}

void ZBFog::PlayFogDisappearSound() {
    ZBStepSounds::Play(stepLevel, fogDisappear);
}

void ZBFog::DeactivateDetectionZone() {
    PlayFogDisappearSound();
    // A second call during the countdown replays the sound but does not restart the time: with 1
    // second left, 1 second stays left.
    disable = true;
    // The fog props drift off and fade while the zone clears.
    if (const ZBDetectionArea* area = detectionArea.Get())
        ZBStepLooks::Play(stepLevel, ZBStepLook::FogClearsOf(area->gameObject()));
}

void ZBFog::Update() {
    if (!disable) return;
    if (timeRemaining > 0.0f) timeRemaining -= engine::Time::DeltaTime();
    if (timeRemaining > 0.0f) return;
    // Reset before the release, so a later call to DeactivateDetectionZone gets the full 3 seconds
    // again.
    timeRemaining = kClearingTime;
    if (ZBDetectionArea* area = detectionArea.Get())
        area->SetAreaActive(false, engine::ParticleSystem::StopBehavior::StopEmitting);
    SetDangerousTilesInDA(false);
    onActivate.Invoke();
    disable = false;
}
