/*
 * Runs small walkers along point paths on the map and reuses them through a pool. A sender takes
 * one with GetParticle and starts it with Init; the system's Tick then moves it until its path
 * ends and Deactivate picks a closing clip. Clip events call back into the walker, and Recycle
 * returns it to the pool. The active flag decides whether the system ticks a walker, and running
 * whether it is still following its path. A pool slot is never erased, so instanceIndex stays
 * valid for the walker's whole life.
 */
#include "world_map/ZBMap3DPawnsInMap.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "world_map/ZBMap3DItem.h"

ZB_REGISTER_COMPONENT(ZBMap3DPawnInMap);
ZB_REGISTER_COMPONENT(ZBMap3DPawnsInMapSystem);

engine::Ref<ZBMap3DPawnsInMapSystem> ZBMap3DPawnsInMapSystem::instance;

void ZBMap3DPawnInMap::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, minion3DObject);
    ZB_FIELD(v, explodeParticles);
    ZB_FIELD(v, footSteps);
    ZB_FIELD(v, speed);
    ZB_FIELD(v, speedDuringFirstAnimation);
    ZB_FIELD(v, rotSpeed);
    ZB_FIELD(v, levelStopThreshold);
    ZB_FIELD(v, chestStopThreshold);
    ZB_FIELD(v, spawnRate);
    ZB_FIELD(v, minSpawnRateOffset);
    ZB_FIELD(v, maxSpawnRateOffset);
    ZB_FIELD(v, _animPlayer);
    ZB_FIELD(v, comeInTransition);
    ZB_FIELD(v, comeOutTransition);
    ZB_FIELD(v, hitChestClip);
    ZB_FIELD(v, openChestClip);
    ZB_FIELD(v, runClip);
}

void ZBMap3DPawnInMap::Awake() {
    engine::AnimationPlayer* player = _animPlayer.Get();
    if (!player) return;
    // The callbacks hold a Ref and look the walker up on each event, so an event that arrives
    // after the walker is gone does nothing.
    engine::Ref<ZBMap3DPawnInMap> self = this;
    const auto call = [self](void (ZBMap3DPawnInMap::*op)()) {
        return [self, op] {
            if (ZBMap3DPawnInMap* w = self.Get()) (w->*op)();
        };
    };
    // These names have to match the events in the clips' data; an event under another name reaches
    // none of these methods.
    player->SetEventCallback("Run", call(&ZBMap3DPawnInMap::Run));
    player->SetEventCallback("TriggerHitChestAnimation", call(&ZBMap3DPawnInMap::TriggerHitChestAnimation));
    player->SetEventCallback("TriggerOpenChestAnimation", call(&ZBMap3DPawnInMap::TriggerOpenChestAnimation));
    player->SetEventCallback("TriggerParticlesOnDieHit", call(&ZBMap3DPawnInMap::TriggerParticlesOnDieHit));
    player->SetEventCallback("Recycle", call(&ZBMap3DPawnInMap::Recycle));
}

// The fallback keeps a walker from waiting for a clip event that cannot come: with no player or no
// valid clip, the step that would have followed is taken right here, before PlayOr returns.
void ZBMap3DPawnInMap::PlayOr(const engine::ClipTransition& clip, void (ZBMap3DPawnInMap::*instead)()) {
    engine::AnimationPlayer* player = _animPlayer.Get();
    if (player && clip.IsValid())
        player->Play(clip);
    else
        (this->*instead)();
}

// Resets what the last trip left behind, including the hidden body and the chest.
// SetIschestIsOpenTimer therefore has to be called after Init, or its chest is cleared again.
void ZBMap3DPawnInMap::Init(const engine::Vector3& initialPos, const std::vector<engine::Vector3>& path,
                            int32_t island, PawnPointOfInterest inPointOfInterest) {
    initialized = true;
    if (engine::GameObject* body = minion3DObject.Get()) body->SetActive(true);
    if (engine::GameObject* burst = explodeParticles.Get()) burst->SetActive(false);
    pointOfInterest = inPointOfInterest;
    pathToFollow = path;
    biomeIndex = island;
    // Left taken but never ticked: its island's clearing does not see it either, so it goes
    // back at once.
    if (path.empty()) {
        if (ZBMap3DPawnsInMapSystem* system = ZBMap3DPawnsInMapSystem::instance.Get()) system->Recycle(*this);
        return;
    }
    pathIdx = 0;
    transform()->SetPosition(initialPos);
    // Set before PlayOr below: without a come-out clip Run is called at once and clears
    // firstAnimation, and setting it afterwards would leave the walker at its coming-out pace.
    active = running = firstAnimation = true;
    if (engine::ParticleSystem* steps = footSteps.Get()) steps->Play();
    // Statue and Bonus share the chest's distance; only Level has its own.
    stopThreshold = inPointOfInterest == PawnPointOfInterest::Level ? levelStopThreshold : chestStopThreshold;
    needToMoveToInsideChest = chestIsOpenTimer = false;
    currentChest = nullptr;
    PlayOr(comeOutTransition, &ZBMap3DPawnInMap::Run);
}

void ZBMap3DPawnInMap::SetIschestIsOpenTimer(ZBMap3DChest* chest) {
    currentChest = chest;
    // Taken once, when called: a wait that ends while the walker is on its way does not change how
    // this trip ends.
    chestIsOpenTimer = chest && chest->unlockTimeIsComplete;
}

void ZBMap3DPawnInMap::StepTowards(const engine::Vector3& point, float deltaTime) {
    engine::Transform* t = transform();
    const engine::Vector3 to = point - t->position();
    // On the point itself there is no direction to face, and dividing by the length would divide
    // by zero; the walker then keeps its rotation.
    if (to.magnitude() > 1e-6f) {
        // The turn is bounded by the application's running time, not the frame's: only the
        // first seconds after start-up show it.
        const float maxDegrees = engine::Time::TimeSinceStart() * rotSpeed;
        const engine::Quaternion facing = engine::Quaternion::LookRotation(to / to.magnitude(), engine::Vector3::up);
        t->SetRotation(engine::Quaternion::RotateTowards(t->rotation(), facing, maxDegrees));
    }
    // The step goes along the walker's own forward, not straight at the point, so a walker whose
    // turn was cut short by maxDegrees moves in an arc. At pace 2 and a 0.05 s frame it covers 0.1
    // units.
    const float pace = firstAnimation ? speedDuringFirstAnimation : speed;
    t->SetPosition(t->position() + t->forward() * (pace * deltaTime));
}

// Two phases share pathIdx: the run along the path while running is set, and after it the last
// steps into an open chest. At most one point is passed in a tick, however long the frame.
void ZBMap3DPawnInMap::Tick(float deltaTime) {
    const int32_t count = static_cast<int32_t>(pathToFollow.size());
    if (needToMoveToInsideChest && !running && pathIdx >= 0 && pathIdx < count) {
        const engine::Vector3& point = pathToFollow[static_cast<size_t>(pathIdx)];
        StepTowards(point, deltaTime);
        // The short circuit matters: pathIdx advances only when the point is near. The tolerance
        // is a fixed 0.1 rather than stopThreshold, as the walker already stands within
        // stopThreshold of this point.
        if ((point - transform()->position()).magnitude() < 0.1f && ++pathIdx >= count) needToMoveToInsideChest = false;
    }
    if (!running) return;
    if (pathToFollow.empty()) {
        Deactivate();
        return;
    }
    const engine::Vector3& point = pathToFollow[static_cast<size_t>(pathIdx)];
    StepTowards(point, deltaTime);
    if ((point - transform()->position()).magnitude() < stopThreshold && ++pathIdx >= count) Deactivate();
}

void ZBMap3DPawnInMap::Deactivate() {
    // Cleared first, because pathIdx now equals the path's length and another running Tick would
    // read past the end.
    running = false;
    if (pointOfInterest == PawnPointOfInterest::Level)
        PlayOr(comeInTransition, &ZBMap3DPawnInMap::Recycle);
    else if (!chestIsOpenTimer)
        PlayOr(hitChestClip, &ZBMap3DPawnInMap::HitChestAtOnce);
    else if (const ZBMap3DChest* chest = currentChest.Get(); chest && chest->openByAnimation)
        JumpInside();
    else
        PlayOr(openChestClip, &ZBMap3DPawnInMap::OpenChestAtOnce);
}

void ZBMap3DPawnInMap::JumpInside() {
    PlayOr(comeInTransition, &ZBMap3DPawnInMap::Recycle);
    needToMoveToInsideChest = true;
    // Deactivate is reached with pathIdx one past the end, so this steps back to the last point.
    // On a path of 4 points it goes from 4 to 3, and Tick walks to point 3 and counts up to 4
    // again. Without a come-in clip the walker is already recycled here, and the next Init clears
    // the flag set above.
    --pathIdx;
}

// Ends the coming-out phase, as an event of the come-out clip or as its fallback; from here
// StepTowards uses speed instead of speedDuringFirstAnimation.
void ZBMap3DPawnInMap::Run() {
    firstAnimation = false;
    if (engine::AnimationPlayer* player = _animPlayer.Get(); player && !runClip.empty()) player->Play(runClip);
}

void ZBMap3DPawnInMap::TriggerHitChestAnimation() {
    if (ZBMap3DChest* chest = currentChest.Get()) chest->TriggerHitChestAnim();
}

void ZBMap3DPawnInMap::TriggerOpenChestAnimation() {
    if (ZBMap3DChest* chest = currentChest.Get()) chest->TriggerOpenChestAnim();
}

void ZBMap3DPawnInMap::TriggerParticlesOnDieHit() {
    // Only the body is hidden; the walker's own object stays active so that the burst can be seen.
    // Init swaps the two back for the next trip.
    if (engine::GameObject* body = minion3DObject.Get()) body->SetActive(false);
    if (engine::GameObject* burst = explodeParticles.Get()) burst->SetActive(true);
}

void ZBMap3DPawnInMap::HitChestAtOnce() {
    TriggerHitChestAnimation();
    Recycle();
}

void ZBMap3DPawnInMap::OpenChestAtOnce() {
    TriggerOpenChestAnimation();
    Recycle();
}

// The walker's own way back to the pool: it stops its clip and footsteps before the system
// deactivates its object. The system's Recycle alone does not stop them.
void ZBMap3DPawnInMap::Recycle() {
    if (engine::AnimationPlayer* player = _animPlayer.Get()) player->Stop();
    active = false;
    if (engine::ParticleSystem* steps = footSteps.Get()) steps->Stop();
    if (ZBMap3DPawnsInMapSystem* system = ZBMap3DPawnsInMapSystem::instance.Get()) system->Recycle(*this);
}

const ZBMap3DPawnInMap* ZBMap3DPawnsInMapSystem::Template() const {
    const engine::GameObject* source = engine::Resources::LoadTemplate(walkerTemplate);
    const ZBMap3DPawnInMap* model = source ? source->GetComponent<ZBMap3DPawnInMap>() : nullptr;
    if (!model)
        engine::Log::Error("ZBMap3DPawnsInMapSystem: walkerTemplate: \"" + walkerTemplate + "\" has no ZBMap3DPawnInMap");
    return model;
}

// The walker returned is not ticked until Init sets active. With free indices {2, 5}, slot 5 is
// tried first, then 2, and if both walkers are gone a new one is made. Returns null when the
// template is missing or cannot be instantiated.
ZBMap3DPawnInMap* ZBMap3DPawnsInMapSystem::GetParticle() {
    ZBMap3DPawnInMap* walker = nullptr;
    while (!walker && !freeIndices.empty()) {
        const int32_t i = freeIndices.back();
        // Popped before the check, so the index of a vanished walker leaves the free list for
        // good; its empty slot stays in the pool.
        freeIndices.pop_back();
        walker = pool[static_cast<size_t>(i)].Get();  // null when its sender took it down with it
    }
    if (!walker) {
        const ZBMap3DPawnInMap* model = Template();
        if (!model) return nullptr;
        walker = engine::Instantiate(*model, transform());
        if (!walker) return nullptr;
        // The size before the append is the index of the slot the walker is about to get.
        walker->instanceIndex = static_cast<int32_t>(pool.size());
        pool.emplace_back(walker);
    }
    walker->gameObject()->SetActive(true);
    return walker;
}

void ZBMap3DPawnsInMapSystem::Recycle(ZBMap3DPawnInMap& walker) {
    walker.active = walker.running = false;
    walker.gameObject()->SetActive(false);
    // Back under the pool: a walker under its sender would go down with it.
    if (walker.transform()->parent() != transform()) walker.transform()->SetParent(transform(), true);
    walker.biomeIndex = -1;
    // A walker can be handed back more than once. A second entry would let GetParticle give the
    // same walker to two senders.
    for (int32_t i : freeIndices)
        if (i == walker.instanceIndex) return;  // freed already
    freeIndices.push_back(walker.instanceIndex);
}

void ZBMap3DPawnsInMapSystem::Tick(float deltaTime) {
    // Going by index stays valid should the pool grow during a walker's tick; an iterator would
    // not survive the append.
    for (size_t i = 0; i < pool.size(); ++i)
        if (ZBMap3DPawnInMap* walker = pool[i].Get(); walker && walker->active) walker->Tick(deltaTime);
}

void ZBMap3DPawnsInMapSystem::DisableBiomeParticles(int32_t biomeIndex) {
    // Recycling inside the loop is fine, as it changes the walker's flags and the free list but
    // not the pool.
    for (size_t i = 0; i < pool.size(); ++i)
        if (ZBMap3DPawnInMap* walker = pool[i].Get(); walker && walker->active && walker->biomeIndex == biomeIndex)
            walker->Recycle();
}

int ZBMap3DPawnsInMapSystem::ActiveCount() const {
    int n = 0;
    // Walkers taken from the pool but not yet started by Init are not counted.
    for (const auto& ref : pool) n += ref && ref->active ? 1 : 0;
    return n;
}
