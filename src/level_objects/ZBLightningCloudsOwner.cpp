/*
 * Attaches a lightning cloud to its carrier and keeps the cloud's tile list up to date. Init takes
 * up the original cloud at round start and SetClouds swaps it later; both set currClouds and then
 * go through SetPosition, which claims the cloud, parents it and gathers its tiles. The cloud's
 * own step then turns the gathered tiles into danger marks.
 */
#include "level_objects/ZBLightningCloudsOwner.h"

#include <string>

#include "core/ZBStep.h"
#include "core/ZBUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Register.h"
#include "level_objects/ZBDetectionArea.h"
#include "level_objects/ZBLightningCloudHazard.h"
#include "pawns/ZBPawn.h"

ZB_REGISTER_COMPONENT(ZBLightningCloudsOwner);

namespace {

// The board under a socket may still be settling when the round starts.
constexpr float kRegatherDelay = 0.1f;

}  // namespace

void ZBLightningCloudsOwner::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, originalClouds);
    ZB_FIELD(v, thisTarget);
    ZB_FIELD(v, shouldHideStaff);
}

void ZBLightningCloudsOwner::Init(ZBTarget* owner) {
    // A cloud still parented here from the last round is forgotten, not detached.
    currClouds = nullptr;
    thisTarget = owner;
    // Set even when this owner starts without a cloud, since one may be handed over later.
    if (ZBPawn* pawn = owner ? owner->pawn.Get() : nullptr) pawn->canGroundingLightning = true;
    ZBLightningCloudHazard* clouds = originalClouds.Get();
    if (!clouds) return;
    currClouds = clouds;
    SetPosition();
    // A second Init within the delay would otherwise leave two gathers pending.
    StopRoutine(regather_);
    if (gameObject()->activeInHierarchy()) regather_ = StartRoutine(RegatherAfterStart(clouds));
}

engine::Routine ZBLightningCloudsOwner::RegatherAfterStart(ZBLightningCloudHazard* clouds) {
    // The cloud may be gone when the wait ends, so it is looked up again through the reference
    // instead of using the raw pointer.
    const engine::Ref<ZBLightningCloudHazard> ref(clouds);
    co_await engine::WaitForSeconds{kRegatherDelay};
    if (ZBLightningCloudHazard* c = ref.Get())
        if (ZBDetectionArea* area = c->detectionArea.Get()) area->GatherGrounds(true);
}

void ZBLightningCloudsOwner::SetPosition() {
    ZBLightningCloudHazard* clouds = currClouds.Get();
    if (!clouds) return;
    // Makes the previous carrier let go and puts the area's reusable rules on cooldown before the
    // tiles at the new place are gathered.
    clouds->SetOwner(this);
    clouds->transform()->SetParent(transform(), true);
    const engine::Vector3 at = thisTarget ? thisTarget->GetPosition() : transform()->position();
    engine::Vector3 p = clouds->transform()->position();
    // Height is kept: a cloud at (5, 4, 5) over a carrier at (2, 0, 3) moves to (2, 4, 3).
    p.x = at.x;
    p.z = at.z;
    clouds->transform()->SetPosition(p);
    if (ZBDetectionArea* area = clouds->detectionArea.Get()) area->GatherGrounds(true);
}

void ZBLightningCloudsOwner::FixedTick(ZBStep& /*step*/) {
    if (ZBLightningCloudHazard* clouds = currClouds.Get())
        if (ZBDetectionArea* area = clouds->detectionArea.Get()) area->GatherGrounds(false);
}

void ZBLightningCloudsOwner::SetClouds(ZBLightningCloudHazard* newClouds) {
    engine::Log::Info("Setting clouds on: " + ZBUtils::GetObjectPath(gameObject()), this);
    if (newClouds) engine::Log::Info("clouds: " + ZBUtils::GetObjectPath(newClouds->gameObject()), newClouds);
    ZBLightningCloudHazard* held = currClouds.Get();
    if (newClouds && newClouds == held) {
        engine::Log::Warning("Overregistering clouds", this);
        return;
    }
    // A cloud that has already been parented elsewhere, as Restart does, is not pulled loose.
    if (held && held->transform()->parent() == transform()) held->transform()->SetParent(nullptr, true);
    // Must be set before SetPosition, which reads it.
    currClouds = newClouds;
    if (newClouds) SetPosition();
}
