/*
 * Marks the tiles under a cloud as dangerous and carries out its lightning strikes. Init takes the
 * detection area's tile list and builds parallel arrays from it: strike point, effect, free flag
 * and timer share one index. ShootRay claims a free slot, asks GetTargetTileToHit where the flash
 * lands and whether a rod takes it, then kills an unprotected target. FixedTick hands expired
 * slots back and marks the tiles again, because a carrier may have moved the cloud. Init must run
 * before the other calls, as it sizes those arrays and empties the rod list.
 */
#include "level_objects/ZBLightningCloudHazard.h"

#include <algorithm>
#include <string>

#include "board/ZBGround.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBStep.h"
#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/TypeRegistry.h"
#include "level_objects/ZBDetectionArea.h"
#include "level_objects/ZBLightningCloudsOwner.h"
#include "pawns/ZBDamageTypes.h"
#include "pawns/ZBPawn.h"

ZB_REGISTER_METHOD(ZBLightningCloudHazard, MakeDangerousTilesInDetectionArea);
ZB_REGISTER_METHOD(ZBLightningCloudHazard, ShootRay);
ZB_REGISTER_METHOD(ZBLightningCloudHazard, RegisterLighningRod);
ZB_REGISTER_METHOD(ZBLightningCloudHazard, DeleteLighningRod);

namespace {

// Strike effects and a pawn's strike point sit this far above the tile.
constexpr float kAboveTile = 2.0f;
// How far below a target its tile may lie.
constexpr float kTileReach = 2.0f;

std::string Where(const engine::GameObject* go) {
    const engine::Scene* scene = go->scene();
    const std::string file = scene && !scene->path().empty() ? scene->path() : std::string("(no scene)");
    return file + ": " + ZBUtils::GetObjectPath(go);
}

const ZBPawn* PawnOf(const ZBTarget& target) { return target.pawn.Get(); }

// A target's feet: a pawn's position is its centre.
engine::Vector3 FeetOf(const ZBTarget& target) {
    engine::Vector3 p = target.GetPosition();
    // A pawn at y 3 with height 1 has its feet at y 2.
    if (const ZBPawn* pawn = PawnOf(target)) p.y -= pawn->height;
    return p;
}

// Without a board there is no tile, so every rod is passed over and a pawn is struck at its feet.
ZBTileGroup* TileOf(ZBBoardLevel* board, const ZBTarget& target) {
    return board ? ZBTilesUtils::GetClosestTileToPosition2(*board, FeetOf(target), kTileReach, true, true) : nullptr;
}

bool Contains(const std::vector<engine::Ref<ZBTileGroup>>& list, const ZBTileGroup* group) {
    return std::any_of(list.begin(), list.end(), [&](const engine::Ref<ZBTileGroup>& r) { return r.Get() == group; });
}

}  // namespace

void ZBLightningCloudHazard::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, thisTarget);
    ZB_FIELD(v, LightningStaffGraphics);
    ZB_FIELD(v, detectionArea);
    ZB_FIELD(v, hitParticleTemplate);
    ZB_FIELD(v, particleLifeTime);
}

void ZBLightningCloudHazard::Init() {
    if (!thisTarget) thisTarget = GetComponent<ZBTarget>();
    if (!detectionArea) detectionArea = GetComponentInChildren<ZBDetectionArea>(true);
    if (!detectionArea)
        ZBStepLevel::LogOnce(
            stepLevel, engine::LogLevel::Error,
            Where(gameObject()) +
                ": ZBLightningCloudHazard.detectionArea: none set or found in the children, so "
                "the cloud marks and strikes nothing");
    startParent_ = transform()->parent();
    startPosition = transform()->position();
    startRotation_ = transform()->rotation();
    // Rods have to register after Init, since earlier entries are dropped here. Restart leaves the
    // list alone.
    lightningRods.clear();

    // Init may run again: the effects it made before are destroyed first, or they would be
    // orphaned when the array is refilled.
    for (const auto& ref : hitParticles)
        if (engine::ParticleSystem* p = ref.Get()) engine::Destroy(p->gameObject());
    const ZBDetectionArea* area = detectionArea.Get();
    const size_t n = area ? area->tileGroupsInside.size() : 0;
    // All four arrays get the same length, so one slot index is valid in each of them. An area
    // that is missing or empty gives zero slots, and then ShootRay does nothing.
    hitParticles.assign(n, {});
    tilesPositions.assign(n, engine::Vector3{});
    particlesAvailables.assign(n, 1);
    particleTimers.assign(n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        const ZBTileGroup* group = area->tileGroupsInside[i].Get();
        // The slot of a null group stays in place, without an effect, so that later indices still
        // line up with the area's list. ShootRay can still claim it and kill, only with no flash.
        if (!group) continue;
        tilesPositions[i] = group->GetGlobalCenter() + engine::Vector3::up * kAboveTile;
        if (const engine::ParticleSystem* model = hitParticleTemplate.Get()) {
            engine::ParticleSystem* p = engine::Instantiate(*model, transform());
            p->transform()->SetPositionAndRotation(tilesPositions[i], engine::Quaternion::identity);
            // Kept hidden until ShootRay claims the slot.
            p->gameObject()->SetActive(false);
            hitParticles[i] = p;
        }
    }
    MakeDangerousTilesInDetectionArea(true);
}

void ZBLightningCloudHazard::Restart() {
    // Only the cloud's side of the link is cleared; the former owner's SetClouds is not called,
    // and its own Init resets its side.
    currOwner = nullptr;
    // Flashes still showing are cut short, so the round begins with every slot free.
    for (size_t i = 0; i < particlesAvailables.size(); ++i) ReleaseParticle(i);
    transform()->SetParent(startParent_.Get(), true);
    transform()->SetPositionAndRotation(startPosition, startRotation_);
    refreshedOnce_ = false;  // a new round shows its preview afresh
    MakeDangerousTilesInDetectionArea(true);
}

void ZBLightningCloudHazard::FixedTick(ZBStep& step) {
    for (size_t i = 0; i < particlesAvailables.size(); ++i) {
        if (particlesAvailables[i]) continue;
        // With particleLifeTime 1 and a step of 0.25, a slot claimed at timer 0 is free again on
        // the fourth step.
        particleTimers[i] += step.deltaTime;
        if (particleTimers[i] >= particleLifeTime) ReleaseParticle(i);
    }
    // A carried cloud's tile list follows its carrier.
    MakeDangerousTilesInDetectionArea(true);
}

void ZBLightningCloudHazard::ReleaseParticle(size_t i) {
    particleTimers[i] = 0.0f;
    particlesAvailables[i] = 1;
    if (engine::ParticleSystem* p = hitParticles[i].Get()) {
        p->gameObject()->SetActive(false);
        // Undoes the detaching done in ShootRay, so an idle effect belongs to the cloud again. Its
        // world position is kept, which does not matter because the next strike sets a new one.
        p->transform()->SetParent(transform(), true);
    }
}

// Works in two passes: the first unmarks tiles held in dangerTiles that are no longer inside, or
// all of them when active is false; the second goes through the current list and rebuilds
// dangerTiles from it.
void ZBLightningCloudHazard::MakeDangerousTilesInDetectionArea(bool active) {
    const ZBDetectionArea* area = detectionArea.Get();
    if (!area) return;
    engine::GameObject* self = gameObject();
    const std::vector<engine::Ref<ZBTileGroup>>& inside = area->tileGroupsInside;
    // Tiles the cloud left are no longer its to mark; another source keeps them dangerous.
    bool changed = !active || dangerTiles.size() != inside.size();
    for (const engine::Ref<ZBTileGroup>& ref : dangerTiles) {
        ZBTileGroup* group = ref.Get();
        if (!group || (active && Contains(inside, group))) continue;
        // Catches a swap that the size test misses: going from tiles A, B to B, C keeps the size
        // at 2, but A is dropped here.
        changed = true;
        group->typeZone = ZBTileGroup::TypeZone::DEFAULT;
        group->RemoveObjectUpdateItAsDangerous(self);
    }
    dangerTiles.clear();
    for (const engine::Ref<ZBTileGroup>& ref : inside) {
        ZBTileGroup* group = ref.Get();
        if (!group) continue;
        if (active) {
            group->typeZone = ZBTileGroup::TypeZone::DANGEROUS;
            // FixedTick brings a tile that stays inside through here on each step, so the same
            // object is registered on it repeatedly.
            group->RegisterObjectUpdateItAsDangerous(self);
            // Keeps each group in the list once, even if the area names it twice.
            if (!Contains(dangerTiles, group)) dangerTiles.emplace_back(group);
        } else {
            group->typeZone = ZBTileGroup::TypeZone::DEFAULT;
            group->RemoveObjectUpdateItAsDangerous(self);
        }
    }
    // The preview only changes when the marked tiles do.
    if (!changed && refreshedOnce_) return;
    // The first call gets here even when nothing was marked, because the flag starts false.
    // Restart clears it for the same effect.
    refreshedOnce_ = true;
    if (stepLevel) stepLevel->RefreshSpawnToGoalPath();
}

int ZBLightningCloudHazard::GetFirstFreeParticle() const {
    for (size_t i = 0; i < particlesAvailables.size(); ++i)
        if (particlesAvailables[i]) return static_cast<int>(i);
    // Also the answer when Init made no slots at all.
    return -1;
}

// Rods are tried in the order they registered, and the first usable one takes the strike. If none
// does, the result is unprotected and only the place of the flash is left to work out.
ZBLightningCloudHazard::Strike ZBLightningCloudHazard::GetTargetTileToHit(const ZBTarget& target) const {
    const ZBTileGroup* targetTile = TileOf(board, target);
    const ZBDetectionArea* area = detectionArea.Get();
    for (const engine::Ref<ZBTarget>& ref : lightningRods) {
        const ZBTarget* rod = ref.Get();
        if (!rod) continue;
        const ZBTileGroup* rodTile = TileOf(board, *rod);
        // A rod gives no cover on its own tile, so the rod's bearer and anyone beside it there can
        // be struck unless a second rod stands on another tile of the area.
        if (!rodTile || rodTile == targetTile) continue;
        const auto& inside = area ? area->tileGroupsInside : std::vector<engine::Ref<ZBTileGroup>>{};
        const auto at = std::find_if(inside.begin(), inside.end(),
                                     [&](const engine::Ref<ZBTileGroup>& r) { return r.Get() == rodTile; });
        if (at == inside.end()) {
            engine::Log::Warning("There's a lightningRod outside of the boundries, this should not happen", this);
            continue;
        }
        const size_t idx = static_cast<size_t>(at - inside.begin());
        // A carried cloud's list may outgrow its level-start strike points: strike the rod's tile.
        const engine::Vector3 point = idx < tilesPositions.size()
                                          ? tilesPositions[idx]
                                          : rodTile->GetGlobalCenter() + engine::Vector3::up * kAboveTile;
        return {point, true};
    }
    // A target without a pawn has no feet to work from, so its own position is used.
    if (!PawnOf(target)) return {target.GetPosition(), false};
    const engine::Vector3 feet = FeetOf(target);
    ZBTileGroup* tile = const_cast<ZBTileGroup*>(targetTile);
    const ZBGround* ground = tile ? tile->GetGround() : nullptr;
    // In mid-air, over no tile: the flash meets the pawn's feet.
    if (!ground) return {feet, false};
    // With the ground's top at y 1 under the feet, the flash appears at y 3.
    return {ground->GetTopAtPosition(feet) + engine::Vector3::up * kAboveTile, false};
}

void ZBLightningCloudHazard::ShootRay(ZBTarget* target) {
    if (!target) return;
    const int slot = GetFirstFreeParticle();
    // With every slot in use the call ends here, before the kill, so the number of slots also
    // limits how many strikes can overlap.
    if (slot < 0) return;
    const size_t i = static_cast<size_t>(slot);
    // The slot is claimed even if it holds no effect, and FixedTick frees it by its timer either
    // way.
    particlesAvailables[i] = 0;
    particleTimers[i] = 0.0f;
    const Strike strike = GetTargetTileToHit(*target);
    if (engine::ParticleSystem* p = hitParticles[i].Get()) {
        p->transform()->SetPosition(strike.point);
        // Detached with its world position kept, so the flash stays where it struck while the
        // cloud is carried on.
        p->transform()->SetParent(nullptr, true);
        p->gameObject()->SetActive(true);
        p->Play();
    }
    // For a protected target only the flash at the rod is played; nothing here harms the rod.
    if (!strike.isProtected) target->Kill(true, thisTarget.Get(), ZBDamageFrom::Undefined, ZBDamageType::Lightning);
}

void ZBLightningCloudHazard::RegisterLighningRod(ZBTarget* target) {
    if (!target) return;
    // A second registration is ignored, which lets DeleteLighningRod stop after removing one
    // entry.
    for (const auto& r : lightningRods)
        if (r.Get() == target) return;
    lightningRods.emplace_back(target);
    if (ZBPawn* pawn = target->pawn.Get()) pawn->groundingLightning = true;
}

void ZBLightningCloudHazard::DeleteLighningRod(ZBTarget* target) {
    if (!target) return;
    for (size_t i = 0; i < lightningRods.size(); ++i) {
        if (lightningRods[i].Get() != target) continue;
        lightningRods.erase(lightningRods.begin() + static_cast<std::ptrdiff_t>(i));
        // Cleared only if the target was in this cloud's list; an unknown target leaves its pawn
        // untouched.
        if (ZBPawn* pawn = target->pawn.Get()) pawn->groundingLightning = false;
        return;
    }
}

void ZBLightningCloudHazard::SetOwner(ZBLightningCloudsOwner* newOwner) {
    // The old owner lets go first. Its SetClouds with null detaches the cloud and does not call
    // back into SetOwner, so the two cannot recurse.
    if (ZBLightningCloudsOwner* old = currOwner.Get(); old && old != newOwner) old->SetClouds(nullptr);
    currOwner = newOwner;
    // Releasing to no owner leaves the staff graphics as they were.
    if (newOwner)
        if (engine::GameObject* staff = LightningStaffGraphics.Get()) staff->SetActive(newOwner->shouldHideStaff);
    // A cloud that changes hands must not strike its new carrier's tile at once.
    if (ZBDetectionArea* area = detectionArea.Get())
        for (ZBDetectionAreaAction& rule : area->actions) {
            // Rules that play only once are left alone; marking them as played could use them up.
            if (!rule.canBeReactivated) continue;
            engine::Log::Info("Forcing cooldown", this);
            rule.alreadyPlayed = true;
        }
}
