/*
 * Fires pooled balls and marks the tiles that its fire endangers. Init prepares a round; FixedTick
 * then fires a shot requested through SetPendingShoot, or fires by timer when infinitelySpawn is
 * set. Shoot reuses or creates a ball, launches it and draws the next interval.
 * RefreshDetectionArea turns the tiles of the blockers into block flags and dangerTiles, and
 * ShouldShoot reads both to decide whether a target draws a shot. isActive and isFrozen hold back
 * both kinds of shot.
 */
#include "level_objects/ZBCannon2.h"

#include <algorithm>
#include <string>

#include "board/ZBGround.h"
#include "board/ZBTileGroup.h"
#include "core/ZBStep.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "engine/tween/TweenAnimation.h"
#include "level_objects/ZBLevelContext.h"
#include "level_objects/ZBBlockedTiles.h"
#include "level_objects/ZBDetectionArea.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "level_objects/ZBSnowBall.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBTarget.h"

ZB_REGISTER_COMPONENT(ZBGeneratorDangerAnimsController);
// Bound to level callbacks: a button, a timed event or the cannon's own life when it dies.
ZB_REGISTER_METHOD(ZBCannon2, ActiveCannon);
ZB_REGISTER_METHOD(ZBCannon2, DesactiveCannon);
ZB_REGISTER_METHOD(ZBCannon2, JustAnimActive);
ZB_REGISTER_METHOD(ZBCannon2, Freeze);

namespace {

using StopBehavior = engine::ParticleSystem::StopBehavior;

// Parked balls wait out of every query's reach.
constexpr float kParkingHeight = 100.0f;

// Gives null for an empty reference, which Contains accepts.
ZBTileGroup* GroupOf(const engine::Ref<ZBGround>& ground) {
    ZBGround* g = ground.Get();
    return g ? g->TileGroup() : nullptr;
}

// A null tile counts as absent, even when the list holds a reference that reads as null itself.
bool Contains(const std::vector<engine::Ref<ZBTileGroup>>& list, const ZBTileGroup* tile) {
    return tile &&
           std::any_of(list.begin(), list.end(), [&](const engine::Ref<ZBTileGroup>& r) { return r.Get() == tile; });
}

}  // namespace

// --- Looks ---------------------------------------------------------------------------------

void ZBGeneratorDangerAnimsController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, shootSpeedAnim);
    ZB_FIELD(v, particlesFrozen);
    ZB_FIELD(v, shootParticles);
}

void ZBGeneratorDangerAnimsController::Init(bool /*isActivated*/) { Freeze(false); }

void ZBGeneratorDangerAnimsController::OnShoot() {
    if (engine::ParticleSystem* shot = shootParticles.Get()) {
        // Ending the current emission first lets Play begin a new burst when shots follow each
        // other closely.
        shot->Stop(true, StopBehavior::StopEmitting);
        shot->Play();
    }
}

void ZBGeneratorDangerAnimsController::Freeze(bool state) {
    for (const engine::Ref<engine::ParticleSystem>& ref : particlesFrozen)
        if (engine::ParticleSystem* ps = ref.Get()) {
            ps->gameObject()->SetActive(state);
            if (state) ps->Play();
        }
}

// --- Cannon --------------------------------------------------------------------------------

void ZBCannon2::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, templateHazard);
    ZB_FIELD(v, infinitelySpawn);
    ZB_FIELD(v, blockCurrentGroundOfBlocker);
    ZB_FIELD(v, capacity);
    ZB_FIELD(v, hazardVelocity);
    ZB_FIELD(v, launchAngle);
    ZB_FIELD(v, launchAngleRandom);
    ZB_FIELD(v, launchSpeed);
    ZB_FIELD(v, distSpeedMultiplier);
    ZB_FIELD(v, timeStart);
    ZB_FIELD(v, rangeRandomTime);
    ZB_FIELD(v, poolInSelf);
    ZB_FIELD(v, animController);
    ZB_FIELD(v, tweenAnimation);
    ZB_FIELD(v, onGenerate);
    ZB_FIELD(v, detectionArea);
    ZB_FIELD(v, delayDeactiveDA);
}

void ZBCannon2::Validate(engine::ValidationContext& ctx) {
    // A timer of zero fires every step and floods the level with balls.
    if (infinitelySpawn && (rangeRandomTime.x <= 0.0f || rangeRandomTime.y <= 0.0f)) {
        // The interval is checked only with infinitelySpawn, because a cannon that waits for
        // detections does not compare its timer.
        ctx.Reject("rangeRandomTime", "a cannon that fires on its timer needs an interval above 0, got [" +
                                          std::to_string(rangeRandomTime.x) + ", " + std::to_string(rangeRandomTime.y) +
                                          ")");
        // The range is replaced as a whole: [0, 2] becomes [1, 1], not [1, 2].
        rangeRandomTime = engine::Vector2(1.0f, 1.0f);
    }
}

// Also serves as the restart of a round, so counters, the pending shot and the pool are put back
// explicitly. The list of blockers is kept, and the refresh at the end applies it to the tiles.
void ZBCannon2::Init() {
    if (stepLevel) rng = stepLevel->ObjectsRandom().CreateChild();
    // A deactivation of the last round must not switch this round's area off.
    StopAllRoutines();
    // The cannon carries its target: a cannon that can be destroyed stands whole again.
    ownTarget_ = GetComponent<ZBTarget>();
    if (ZBTarget* self = ownTarget_.Get()) self->Init();
    currTIme = 0.0f;
    // The first timed shot waits timeStart; Shoot draws a random interval for the ones after it.
    timeToGenerate = timeStart;
    currentCapacity = capacity;
    hasPendingShoots = false;
    currShootTarget.Reset();
    ResetAllHazzards();
    if (ZBGeneratorDangerAnimsController* anims = animController.Get()) {
        // Asked after the capacity is refilled, since ValidateWorking reads currentCapacity and
        // would see what the last round left.
        isWorking = ValidateWorking();
        anims->Init(isWorking);
    }
    // An angle with a zero range is skipped in Shoot, so no random number is drawn for it.
    useLaunchAngleRandomX = launchAngleRandom.x != 0.0f;
    useLaunchAngleRandomY = launchAngleRandom.y != 0.0f;
    GeneratorAndAnimActive(true);
    Freeze(false);
    RefreshDetectionArea();
}

void ZBCannon2::ResetAllHazzards() {
    for (const engine::Ref<engine::GameObject>& ref : poolInSelf)
        if (engine::GameObject* go = ref.Get()) {
            // GetHazard takes an inactive ball for an idle one, so switching it off is what
            // returns it to the pool. Only the height changes; x and z stay.
            go->SetActive(false);
            const engine::Vector3 p = go->transform()->position();
            go->transform()->SetPosition(engine::Vector3(p.x, kParkingHeight, p.z));
        }
}

// Covers the conditions beyond isActive and isFrozen, which FixedTick tests itself. Capacity
// matters only without infinitelySpawn, and without a level the round state is not asked.
bool ZBCannon2::ValidateWorking() const {
    if (stepLevel && stepLevel->RoundState() == ZBGameState::Ended) return false;
    if (!infinitelySpawn && currentCapacity <= 0) return false;
    if (!gameObject()->activeInHierarchy()) return false;
    return enabled();
}

void ZBCannon2::FixedTick(ZBStep& step) {
    // Its life plays out its death whether or not the cannon still fires.
    if (ZBTarget* self = ownTarget_.Get()) self->FixedTick(step);
    // While the cannon is off or frozen its timer stands still, and a pending shot stays pending
    // until the first step after that.
    if (isFrozen || !isActive) return;
    // A pending shot ignores the capacity: the detection that asked for it already counted.
    if (hasPendingShoots) {
        Shoot(step);
        hasPendingShoots = false;
    }
    if (!ValidateWorking()) {
        // Cleared so that the activation animation plays again once the cannon can work.
        isWorking = false;
        return;
    }
    if (!isWorking) {
        if (ZBGeneratorDangerAnimsController* anims = animController.Get()) anims->PlayActivate();
        isWorking = true;
    }
    if (!infinitelySpawn) return;
    currTIme += step.deltaTime;
    // Shoot sets the time back to 0 and drops the overshoot: an interval of 1.0 with steps of 0.3
    // fires on the fourth step, at 1.2. A pending shot restarts the timer in the same way.
    if (timeToGenerate <= currTIme) Shoot(step);
}

// Returns null when no pooled ball is idle, and Shoot then creates one. A hazard is initialised
// here while its ball is still inactive.
engine::GameObject* ZBCannon2::GetHazard() {
    // The pool stays in the order the balls were made: a round picks the first idle ball, and a
    // restarted round, which starts with every ball idle, then fires each shot with the very ball
    // the first round fired it with (fresh there), so the balls tick and join the physics world
    // in the same order.
    for (const engine::Ref<engine::GameObject>& ref : poolInSelf) {
        engine::GameObject* go = ref.Get();
        if (!go || go->activeSelf()) continue;
        if (ZBPhysicsHazard* hazard = go->GetComponent<ZBPhysicsHazard>()) hazard->Init(true);
        return go;
    }
    return nullptr;
}

void ZBCannon2::Shoot(ZBStep& step) {
    if (!infinitelySpawn) currentCapacity -= 1;
    // Drawn ahead of the launch angles. Changing the order or number of draws would change the
    // shots that a given random sequence produces.
    timeToGenerate = RandomRange(rangeRandomTime.x, rangeRandomTime.y);
    engine::GameObject* ball = GetHazard();
    const engine::GameObject* model = templateHazard.Get();
    if (!model) return;
    const bool fresh = !ball;
    if (fresh) {
        ball = engine::Instantiate(*model, transform()->position(), transform()->rotation());
        if (!ball) return;
        ZBPhysicsHazard* hazard = ball->GetComponent<ZBPhysicsHazard>();
        // Registration happens once, when the ball is made; a pooled ball is already known to the
        // world and only gets its Init from GetHazard.
        if (hazard) step.world->RegisterNewPhysicHazzard(hazard, stepLevel);
        if (ZBSnowBall* snow = ball->GetComponent<ZBSnowBall>()) step.world->RegisterNewSnowBall(snow);
        if (hazard) hazard->Init(true);
    }
    // A reused ball still lies where it was parked or last came to rest, so its placement is set
    // for every shot.
    ball->transform()->SetPosition(transform()->position());
    ball->transform()->SetRotation(transform()->rotation());

    if (engine::Rigidbody* rb = ball->GetComponent<engine::Rigidbody>()) {
        float pitch = launchAngle.x;
        // The range spreads to both sides: launchAngle.x of -30 with launchAngleRandom.x of 5
        // gives a pitch between -35 and -25.
        if (useLaunchAngleRandomX) pitch += RandomRange(-launchAngleRandom.x, launchAngleRandom.x);
        float yaw = launchAngle.y;
        if (useLaunchAngleRandomY) yaw += RandomRange(-launchAngleRandom.y, launchAngleRandom.y);
        engine::Vector3 v = engine::Quaternion::Euler(pitch, yaw, 0.0f) * engine::Vector3(0.0f, 0.0f, launchSpeed);
        // The velocity was built in the cannon's own frame, along its forward axis, and becomes a
        // world velocity here.
        v = transform()->TransformVector(v);
        if (const engine::Transform* aim = currShootTarget.Get()) {
            const engine::Vector3 d = aim->position() - transform()->position();
            const float d2 = d.x * d.x + d.z * d.z;
            // Adds speed along the launch direction by the squared horizontal distance. With a
            // speed of 10, a multiplier of 0.1 and a target 3 across and 4 ahead, d2 is 25 and the
            // speed becomes 12.5. A height difference does not count.
            v = v + v.normalized() * (distSpeedMultiplier * d2);
            // The aim serves one shot; later timed shots fly at the plain launch speed until a new
            // target is set.
            currShootTarget.Reset();
        }
        // A reused body may still carry the motion of its last flight, so spin and velocity are
        // both overwritten.
        rb->SetAngularVelocity(engine::Vector3::zero);
        rb->SetVelocity(v);
        rb->centerOfMass = engine::Vector3::zero;
        rb->ResetInertiaTensor();
    }
    if (const ZBPhysicsHazard* hazard = ball->GetComponent<ZBPhysicsHazard>())
        if (const ZBTarget* target = hazard->thisTarget.Get())
            if (ZBSnowBall* snow = target->snowBall.Get()) snow->Restart();

    // Appending at the end keeps the pool in the order of creation that GetHazard depends on.
    if (fresh) poolInSelf.emplace_back(ball);
    // Activation follows the placement and launch setup, and it marks the ball as taken for
    // GetHazard.
    ball->SetActive(true);
    currTIme = 0.0f;
    if (ZBGeneratorDangerAnimsController* anims = animController.Get()) anims->OnShoot();
    onGenerate.Invoke();
}

// --- Detection -----------------------------------------------------------------------------

void ZBCannon2::SetPendingShoot(ZBTarget* targetToShoot) {
    // The target is tested when the request comes, not when the shot is fired, so one that leaves
    // the line before the next step is still shot at.
    if (!targetToShoot || !ShouldShoot(targetToShoot)) return;
    // A flag and not a counter: several requests between two steps merge into one shot, aimed at
    // the last target.
    hasPendingShoots = true;
    currShootTarget = targetToShoot->transform();
}

bool ZBCannon2::IsBlockedTile(const ZBTileGroup* tile) const {
    const ZBDetectionArea* area = detectionArea.Get();
    if (!area || !tile) return false;
    const auto& tiles = area->tileGroupsInside;
    // Flags and tiles are matched by index as of the last refresh; the second bound covers tiles
    // that have no flag yet.
    for (size_t i = 0; i < tiles.size() && i < blockStatesPerTileIdxs.size(); ++i)
        if (tiles[i].Get() == tile && blockStatesPerTileIdxs[i]) return true;
    return false;
}

// Decides by the pawn's current tile first and looks at the tile it is walking to only when the
// current one is not in dangerTiles. A pawn about to step onto the danger line is therefore shot
// at before it arrives. Targets without a pawn draw no shot.
bool ZBCannon2::ShouldShoot(const ZBTarget* target) const {
    const ZBPawn* pawn = target ? target->pawn.Get() : nullptr;
    if (!pawn) return false;
    const ZBPawnMovement* movement = pawn->movement.Get();
    const ZBTileGroup* current = movement ? GroupOf(movement->currentGroundObject) : nullptr;
    const ZBTileGroup* next = movement ? GroupOf(movement->nextTargetGround) : nullptr;
    bool answer = false;
    const ZBTileGroup* compare = current;
    if (Contains(dangerTiles, current)) {
        answer = true;
    } else if (next) {
        answer = Contains(dangerTiles, next);
        compare = next;
    }
    // With this option blocked tiles are left out of dangerTiles, so they need their own test for
    // a pawn on a blocker's tile to draw a shot. compare is the next tile if the decision fell to
    // it, otherwise the current one.
    if (blockCurrentGroundOfBlocker && IsBlockedTile(compare)) answer = true;
    return answer;
}

void ZBCannon2::SetDetectionBlocker(ZBTarget* targetBlocking, bool blockState) {
    if (!isActive || !targetBlocking) return;
    const auto listed = std::find_if(targetsBlockingFiringRange.begin(), targetsBlockingFiringRange.end(),
                                     [&](const engine::Ref<ZBTarget>& r) { return r.Get() == targetBlocking; });
    // A blocker is listed at most once, so repeated reports do not pile up and one removal is
    // enough.
    if (blockState && listed == targetsBlockingFiringRange.end())
        targetsBlockingFiringRange.emplace_back(targetBlocking);
    else if (!blockState && listed != targetsBlockingFiringRange.end())
        targetsBlockingFiringRange.erase(listed);
    // Runs even when the list did not change, because a listed blocker can stand on a different
    // tile by now.
    RefreshDetectionArea();
}

void ZBCannon2::RefreshBlockedIndexes(const std::vector<engine::Ref<ZBTileGroup>>& tiles) {
    constexpr ZBBlockedTiles::Rule kRule{.onlySurfaceTiles = true, .needsFirstTile = false};
    ZBBlockedTiles::Mark(board, tiles, targetsBlockingFiringRange, kRule, blockStatesPerTileIdxs);
}

float ZBCannon2::GetClosestBlockTileDist(const std::vector<engine::Ref<ZBTileGroup>>& tiles) const {
    return ZBBlockedTiles::ClosestSqrDistance(tiles, blockStatesPerTileIdxs, transform()->position());
}

// Rebuilds the danger line from nothing. The flags must be marked before the closest distance is
// measured, and both before the loop, in which a tile is first withdrawn from danger and then
// marked again if it lies on the line.
void ZBCannon2::RefreshDetectionArea() {
    ZBDetectionArea* area = detectionArea.Get();
    if (!area) return;
    const std::vector<engine::Ref<ZBTileGroup>>& tiles = area->tileGroupsInside;
    RefreshBlockedIndexes(tiles);
    const float closestBlock = GetClosestBlockTileDist(tiles);
    const engine::Vector3 here = transform()->position();
    engine::GameObject* self = gameObject();
    for (size_t i = 0; i < tiles.size(); ++i) {
        ZBTileGroup* tile = tiles[i].Get();
        if (!tile) continue;
        const int idx = static_cast<int>(i);
        tile->typeZone = ZBTileGroup::TypeZone::DEFAULT;
        tile->RemoveObjectUpdateItAsDangerous(self);
        // Removing the tile before it may be added again keeps dangerTiles free of duplicates over
        // repeated refreshes.
        std::erase_if(dangerTiles, [&](const engine::Ref<ZBTileGroup>& r) { return r.Get() == tile; });
        area->SetGraphicForTileActive(idx, false, StopBehavior::StopEmittingAndClear);
        // The line runs from the cannon up to and including the nearest blocked tile.
        if (!ZBBlockedTiles::OnDangerLine(*tile, i, blockStatesPerTileIdxs, here, closestBlock,
                                          blockCurrentGroundOfBlocker))
            continue;
        tile->typeZone = ZBTileGroup::TypeZone::DANGEROUS;
        tile->RegisterObjectUpdateItAsDangerous(self);
        dangerTiles.emplace_back(tile);
        area->SetGraphicForTileActive(idx, true, StopBehavior::StopEmittingAndClear);
    }
    // Requested once, after the whole area has its new zones, and not for each tile.
    if (stepLevel) stepLevel->RefreshSpawnToGoalPath();
}

// Switches the zone of the whole area without regard to blockers, and leaves dangerTiles and the
// tile graphics alone, unlike RefreshDetectionArea.
void ZBCannon2::ActivateTilesInDetectionArea(bool active) {
    ZBDetectionArea* area = detectionArea.Get();
    if (!area) return;
    for (const engine::Ref<ZBTileGroup>& ref : area->tileGroupsInside) {
        ZBTileGroup* tile = ref.Get();
        if (!tile) continue;
        if (active) {
            tile->typeZone = ZBTileGroup::TypeZone::DANGEROUS;
            tile->wasDangerousTile = false;
            tile->RegisterObjectUpdateItAsDangerous(gameObject());
        } else {
            tile->typeZone = ZBTileGroup::TypeZone::DEFAULT;
            tile->wasDangerousTile = true;
            tile->objectsUpdateItAsDangerous.clear();
        }
    }
    if (stepLevel) stepLevel->RefreshSpawnToGoalPath();
}

// --- Switching -----------------------------------------------------------------------------

void ZBCannon2::ActiveCannon() {
    isActive = true;
    // The area goes on before the refresh, which then sets the graphic of each tile by the current
    // blockers.
    if (ZBDetectionArea* area = detectionArea.Get()) area->SetAreaActive(true, StopBehavior::StopEmittingAndClear);
    if (ZBGeneratorDangerAnimsController* anims = animController.Get()) anims->PlayActivate();
    RefreshDetectionArea();
}

engine::Routine ZBCannon2::SetAreaInactiveAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // The area is looked up again after the wait, since it may be gone by then.
    if (ZBDetectionArea* area = detectionArea.Get()) area->SetAreaActive(false, StopBehavior::StopEmittingAndClear);
}

void ZBCannon2::DesactiveCannon() {
    isActive = false;
    ActivateTilesInDetectionArea(false);
    if (ZBDetectionArea* area = detectionArea.Get()) {
        // A cannon that is inactive or disabled takes the immediate path and starts no routine.
        if (delayDeactiveDA > 0.0f && IsActiveAndEnabled())
            StartRoutine(SetAreaInactiveAfter(delayDeactiveDA));
        else
            area->SetAreaActive(false, StopBehavior::StopEmittingAndClear);
        // The graphics go off at once even when the area itself stays on for the delay.
        area->SetGraphicsAreaActive(false, StopBehavior::StopEmittingAndClear);
    }
    if (ZBGeneratorDangerAnimsController* anims = animController.Get()) anims->PlayDeactivate();
}

void ZBCannon2::JustAnimActive(bool active) {
    engine::tween::TweenAnimation* tween = tweenAnimation.Get();
    if (!tween) {
        engine::Log::Info("There is no TweenAnimation component", this);
        return;
    }
    // The tween depicts the switching off, so turning active rewinds it and turning inactive plays
    // it.
    if (active)
        tween->Rewind();
    else
        tween->Play();
}

// Changes the flag and the tween only; the detection area and its tiles are left to ActiveCannon
// and DesactiveCannon.
void ZBCannon2::GeneratorAndAnimActive(bool active) {
    isActive = active;
    JustAnimActive(active);
}

// Independent of isActive: thawing a cannon that was switched off does not make it fire again.
void ZBCannon2::Freeze(bool active) {
    if (ZBGeneratorDangerAnimsController* anims = animController.Get()) anims->Freeze(active);
    isFrozen = active;
}
