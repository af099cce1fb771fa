/*
 * Protects the targets inside a radius from spooks by telling them when they are in the zone and
 * when they have left it. Each evaluation compares the targets found now with those of the
 * previous one. A zone is evaluated either by the level's loop or by a target that drives it, and
 * drivenByTarget_ keeps the loop away from the second kind. Zones come from a pool, register with
 * their level while enabled and release their targets when disabled.
 */
#include "level_objects/ZBSpookProtectZone.h"

#include <algorithm>
#include <string>

#include "core/ZBDebug.h"
#include "core/ZBGeneralPoolManager.h"
#include "core/ZBStep.h"
#include "core/ZBStepLevel.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/Register.h"
#include "level_objects/ZBLevelContext.h"
#include "pawns/ZBTarget.h"

ZB_REGISTER_COMPONENT(ZBSpookProtectZone);

namespace {
const ZBDebug logger = ZBDebug::New("ZBSpookProtectZone");
}

void ZBSpookProtectZone::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, detectLayers);
    ZB_FIELD(v, radius);
    ZB_FIELD(v, pointLight);
    ZB_FIELD(v, particle);
}

bool ZBSpookProtectZone::Contains(const std::vector<engine::Ref<ZBTarget>>& list, const ZBTarget* target) {
    return std::any_of(list.begin(), list.end(), [&](const engine::Ref<ZBTarget>& r) { return r.Get() == target; });
}

// Marks the owner as protected directly, which is why the evaluation and OnDisable pass over it.
// The light's range and the particle size follow the radius. The lists are emptied without exit
// calls.
void ZBSpookProtectZone::Init(ZBTarget* inOwner, float zoneRadius) {
    owner = inOwner;
    if (inOwner) inOwner->isSpookProtected = true;
    radius = zoneRadius;
    if (engine::Light* light = pointLight.Get()) light->range = radius;
    if (engine::ParticleSystem* p = particle.Get()) p->main.startSize = radius;
    targetsProtected.clear();
    lastFrameTargets.clear();
    frameCollidersFound.assign(kMaxColliders, nullptr);
}

void ZBSpookProtectZone::FixedTick(ZBStep& /*step*/) {
    if (frameCollidersFound.size() != static_cast<size_t>(kMaxColliders))
        frameCollidersFound.assign(kMaxColliders, nullptr);
    // Swapping keeps the storage of both lists in use. If the last step held A and B and this one
    // finds B and C, then B and C get the enter call and A gets the exit call.
    lastFrameTargets.swap(targetsProtected);
    targetsProtected.clear();
    const ZBTarget* self = owner.Get();

    const int found =
        engine::Physics::OverlapSphereNonAlloc(transform()->position(), radius, frameCollidersFound.data(),
                                               kMaxColliders, detectLayers, engine::QueryTriggerInteraction::Collide);
    if (engine::Physics::LastQueryTruncated() && !warnedFull_) {
        warnedFull_ = true;
        logger.Warn("more than " + std::to_string(kMaxColliders) + " colliders in the zone; the rest are not protected",
                    this);
    }
    for (int i = 0; i < found; ++i) {
        const engine::Collider* collider = frameCollidersFound[static_cast<size_t>(i)];
        ZBTarget* target = collider ? collider->gameObject()->GetComponent<ZBTarget>() : nullptr;
        // A target with several colliders is entered once per step, and the owner is left out.
        if (!target || target == self || Contains(targetsProtected, target)) continue;
        targetsProtected.emplace_back(target);
        target->OnSpookProtectEnter();
    }
    for (const engine::Ref<ZBTarget>& ref : lastFrameTargets) {
        ZBTarget* target = ref.Get();
        // A target that no longer exists gives an empty reference and needs no exit call.
        if (target && target != self && !Contains(targetsProtected, target)) target->OnSpookProtectExit();
    }
}

// The flag stays set until OnDisable, so from then on the level's loop skips this zone and does
// not evaluate it a second time in a step.
void ZBSpookProtectZone::FixedTickFromTarget(ZBStep& step) {
    drivenByTarget_ = true;
    FixedTick(step);
}

void ZBSpookProtectZone::FixedTickLevelZones(ZBStep& step) {
    ZBLevelContext::List<ZBSpookProtectZone>& zones = step.world->spookProtectZones;
    // By index: an evaluation never enables or disables a zone, but stay safe if one does.
    for (size_t i = 0; i < zones.size(); ++i)
        if (ZBSpookProtectZone* zone = zones[i].Get(); zone && !zone->DrivenByTarget()) zone->FixedTick(step);
}

void ZBSpookProtectZone::JoinLevel(ZBStepLevel* level) {
    stepLevel_ = level;
    stepLevelObject_ = dynamic_cast<engine::Object*>(level);
    // A zone may already be enabled when it joins, with its OnEnable having run before there was a
    // level to register with; one that is still disabled registers on being enabled.
    if (ZBStepLevel* live = LiveLevel(); live && IsActiveAndEnabled()) live->AddSpookProtectZone(this);
}

void ZBSpookProtectZone::OnEnable() {
    if (ZBStepLevel* level = LiveLevel()) level->AddSpookProtectZone(this);
}

void ZBSpookProtectZone::OnDisable() {
    if (ZBStepLevel* level = LiveLevel()) level->RemoveSpookProtectZone(this);
    // The owner keeps its own protection; everyone else starts its safe time.
    const ZBTarget* self = owner.Get();
    for (const std::vector<engine::Ref<ZBTarget>>* list : {&targetsProtected, &lastFrameTargets})
        for (const engine::Ref<ZBTarget>& ref : *list)
            if (ZBTarget* target = ref.Get(); target && target != self) target->OnSpookProtectExit();
    targetsProtected.clear();
    lastFrameTargets.clear();
    // A pooled zone may next be used without a target driving it, and the level's loop has to pick
    // it up then.
    drivenByTarget_ = false;
}

// Hands out a zone that has joined the level, or null when the manager, the template, a free
// instance or the component is missing. Init is not called here, so the owner and radius are left
// to the caller.
ZBSpookProtectZone* ZBSpookProtectZone::TakeFromPool(ZBStepLevel* level) {
    ZBGeneralPoolManager* pools = level ? level->Pools() : nullptr;
    if (!pools) {
        logger.Error("no pool manager in the level: no light zone from the pool \"LightProtect\"");
        return nullptr;
    }
    ZBTransformsPool& pool = pools->GetOrCreate(kPoolName);
    // The template is loaded on first need and kept in the pool, so later calls skip the load.
    if (!pool.poolTemplate) {
        engine::GameObject* made = engine::Resources::LoadTemplate(kDefaultTemplate);
        if (!made) {
            logger.Error("the pool \"LightProtect\" has no object and the template " + std::string(kDefaultTemplate) +
                         " did not load");
            return nullptr;
        }
        pool.poolTemplate = made->transform();
    }
    engine::Transform* item = pool.GetFreeInstance();
    if (!item) return nullptr;
    // A zone last carried by a pawn would otherwise still follow it.
    if (item->parent() != pools->transform()) item->SetParent(pools->transform(), true);
    auto* zone = item->gameObject()->GetComponent<ZBSpookProtectZone>();
    if (!zone) {
        logger.Error("the pool \"LightProtect\" holds an object without ZBSpookProtectZone", item->gameObject());
        // The instance goes back to the pool, as the caller gets null and could not return it.
        pool.Recycle(item);
        return nullptr;
    }
    zone->JoinLevel(level);
    return zone;
}

// With no manager or no such pool, the object is deactivated instead, so the zone still goes out
// of use.
void ZBSpookProtectZone::ReturnToPool(ZBSpookProtectZone& zone, ZBGeneralPoolManager* pools) {
    ZBTransformsPool* pool = pools ? pools->GetPool(kPoolName) : nullptr;
    if (pool)
        pool->Recycle(zone.transform());
    else
        zone.gameObject()->SetActive(false);
}
