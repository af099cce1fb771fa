/*
 * Freezes hazards and force traps on trigger entry, remembers which ones it froze, and releases
 * those on exit or when it is switched off. FixedTick ends the zone by deactivating its object,
 * which leads to OnDisable, where release, leaving the level and the return to the pool happen in
 * that order. A zone can be reused, so OnEnable starts it with empty lists, a zero timer and no
 * parent.
 */
#include "level_objects/ZBFreezeZone.h"

#include <algorithm>

#include "core/ZBGeneralPoolManager.h"
#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "level_objects/ZBForceTrap.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "pawns/ZBLifeController.h"

ZB_REGISTER_COMPONENT(ZBFreezeZone);

namespace {

template <class T>
bool Holds(const std::vector<engine::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r.Get() == item; });
}
template <class T>
bool Drop(std::vector<engine::Ref<T>>& list, const T* item) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r.Get() == item; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// The trap is looked for one level up from the touched collider, not on the collider itself.
ZBForceTrap* TrapOnParent(const engine::Collider& other) {
    const engine::Transform* parent = other.transform()->parent();
    return parent ? parent->GetComponent<ZBForceTrap>() : nullptr;
}

}  // namespace

void ZBFreezeZone::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, useLifeTime);
    ZB_FIELD(v, lifeTime);
}

void ZBFreezeZone::JoinLevel(ZBStepLevel* level) {
    stepLevel_ = level;
    // The handle is what tells LiveLevel that the level object is gone; the raw pointer alone
    // could not.
    stepLevelObject_ = dynamic_cast<engine::Object*>(level);
    // Covers a zone enabled before it had a level, whose OnEnable found no list to join.
    if (ZBStepLevel* live = LiveLevel(); live && IsActiveAndEnabled()) live->AddFreezeZone(this);
}

void ZBFreezeZone::OnEnable() {
    if (ZBStepLevel* level = LiveLevel()) level->AddFreezeZone(this);
    timer = 0.0f;
    currentFreezedHazzards.clear();
    currentFreezedTraps.clear();
    transform()->SetParent(nullptr, true);
}

void ZBFreezeZone::OnTriggerEnter(engine::Collider& other) {
    if (ZBPhysicsHazard* hazard = other.GetComponent<ZBPhysicsHazard>()) {
        const ZBLifeController* life = hazard->hazzardLifeController.Get();
        // Leaving here also keeps a dead or already frozen hazard from becoming the zone's host
        // below.
        if ((life && life->IsDead()) || hazard->IsFrozen() || Holds(currentFreezedHazzards, hazard)) return;
        hazard->FreezeHazzard();
        currentFreezedHazzards.emplace_back(hazard);
    } else if (ZBForceTrap* trap = TrapOnParent(other)) {
        if (Holds(currentFreezedTraps, trap)) return;
        trap->FreezeForceTrap();
        currentFreezedTraps.emplace_back(trap);
    } else {
        return;
    }
    if (!transform()->parent()) transform()->SetParent(other.transform(), true);
}

void ZBFreezeZone::OnTriggerExit(engine::Collider& other) {
    if (ZBPhysicsHazard* hazard = other.GetComponent<ZBPhysicsHazard>()) {
        // Drop succeeds only for a hazard on this zone's list, so one frozen elsewhere passes
        // through unchanged.
        if (Drop(currentFreezedHazzards, hazard)) hazard->UnfreezeHazzard();
    } else if (ZBForceTrap* trap = TrapOnParent(other)) {
        if (Drop(currentFreezedTraps, trap)) trap->UnfreezeForceTrap();
    }
}

void ZBFreezeZone::FixedTick(ZBStep& step) {
    // Without a lifetime the step does nothing at all, so the zone lasts until something else
    // switches it off.
    if (!useLifeTime) return;
    // A victim that went away (a hazard that died) leaves the zone standing where it was.
    if (const engine::Transform* parent = transform()->parent(); parent && !parent->gameObject()->activeInHierarchy())
        transform()->SetParent(nullptr, true);
    // Tested before adding: with a lifeTime of 3 and steps of 0.5, six steps fill the timer and
    // the seventh ends the zone.
    if (timer < lifeTime)
        timer += step.deltaTime;
    else
        gameObject()->SetActive(false);
}

void ZBFreezeZone::OnDisable() {
    for (const engine::Ref<ZBPhysicsHazard>& hazard : currentFreezedHazzards)
        if (ZBPhysicsHazard* h = hazard.Get()) h->UnfreezeHazzard();
    for (const engine::Ref<ZBForceTrap>& trap : currentFreezedTraps)
        if (ZBForceTrap* t = trap.Get()) t->UnfreezeForceTrap();
    if (ZBStepLevel* level = LiveLevel()) level->RemoveFreezeZone(this);
    ZBGeneralPoolManager* home = pools.Get();
    if (!home) return;  // the level is going away
    // A zone the level placed itself is no pool's: it just stays hidden until switched on again.
    ZBTransformsPool* pool = home->GetPool(freezeZonesPoolName);
    if (pool && pool->GetPoolIdx(transform()) >= 0) pool->Recycle(transform());
}
