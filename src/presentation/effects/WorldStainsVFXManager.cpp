/*
 * Places pooled marks for deaths and squashes. The static calls start a routine on the current
 * manager; after the wait it looks up a definition by stain and pawn type, takes an instance from
 * that definition's pool, poses it and activates it. Being active is what keeps a stain taken:
 * Update sweeps the definitions each frame and returns stains that have gone inactive. An instance
 * from GetFromPool must therefore be activated before the next sweep, which both placing methods
 * do within the same call.
 */
#include "presentation/effects/WorldStainsVFXManager.h"

#include <algorithm>

#include "core/ZBLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/Register.h"
#include "presentation/effects/WorldStainVFX.h"

ZB_REGISTER_COMPONENT(WorldStainsVFXManager);

std::string WorldStainTypeName(WorldStainType type) {
    static constexpr const char* names[] = {"bloodPool", "bloodTrail", "squashedFace",
                                            "soulThread", "godLight", "popOnDead"};
    // The table is indexed by the enum's number, so its order must follow the enum. The unsigned
    // cast turns a negative value into a huge one, so a single comparison covers both ends: 6
    // prints as "6" and -1 as "-1".
    const auto i = static_cast<size_t>(type);
    return i < std::size(names) ? names[i] : std::to_string(static_cast<int32_t>(type));
}

// --- Definitions ------------------------------------------------------------------------------

bool WorldStainDefinition::Serves(ZBPawnType type) const {
    // Invalid in the definition's own list is the wildcard. An empty list serves no pawn at all.
    return std::any_of(pawnType.begin(), pawnType.end(),
                       [type](ZBPawnType t) { return t == type || t == ZBPawnType::Invalid; });
}

engine::Transform* WorldStainDefinition::GetFromPool() {
    if (!pool) pool = std::make_unique<ZBPool<engine::Transform>>();
    engine::Transform* stain = pool->GetInstance(stainTemplate.Get()).instance;
    // Recorded here because VerifyPool looks through this list, not the pool, for stains to give
    // back.
    if (stain) activeStains.emplace_back(stain);
    return stain;
}

void WorldStainDefinition::VerifyPool() {
    if (!pool) return;
    // Walking from the back lets an entry be erased without shifting those still to be visited:
    // dropping index 1 of three moves index 2, which has already been checked.
    for (size_t i = activeStains.size(); i-- > 0;) {
        engine::Transform* stain = activeStains[i].Get();
        // The hierarchy's state is tested, so a stain under a deactivated parent counts as hidden
        // too.
        if (stain && stain->gameObject()->activeInHierarchy()) continue;
        if (stain) {
            // The pool frees by slot number, so the slot has to be found by comparing pointers.
            const auto& all = pool->Instances();
            for (size_t k = 0; k < all.size(); ++k)
                if (all[k].Get() == stain) pool->FreeInstance(static_cast<int>(k));
        }
        // A destroyed one keeps its slot, which the pool refills when it is next taken.
        activeStains.erase(activeStains.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// --- Manager ----------------------------------------------------------------------------------

void WorldStainsVFXManager::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, worldStainsDefinitions);
    ZB_FIELD(v, godLightHeight);
}

void WorldStainsVFXManager::Awake() { instance_ = this; }

void WorldStainsVFXManager::OnDestroy() {
    // Cleared only if it still points here; when a newer manager has already taken over in Awake,
    // destroying the older one must not unset it.
    if (instance_.Get() == this) instance_ = nullptr;
}

void WorldStainsVFXManager::Update() {
    for (WorldStainDefinition& d : worldStainsDefinitions) d.VerifyPool();
}

void WorldStainsVFXManager::ShowVFXOnFloor(WorldStainType stainType, ZBPawnType pawn, const engine::Vector3& position,
                                           const engine::Vector3& direction, float waitToShow, bool initPartilces) {
    WorldStainsVFXManager* m = Instance();
    // The routine would run on the manager, so a request made while it is inactive is dropped
    // rather than kept for later.
    if (!m || !m->gameObject()->activeInHierarchy()) return;
    m->StartRoutine(m->FloorAfter(waitToShow, stainType, pawn, position, direction, initPartilces));
}

void WorldStainsVFXManager::ShowVFXOnPosition(WorldStainType stainType, ZBPawnType pawn,
                                              const engine::Vector3& position, const engine::Quaternion& rotation,
                                              float waitToShow) {
    WorldStainsVFXManager* m = Instance();
    if (!m || !m->gameObject()->activeInHierarchy()) return;
    m->StartRoutine(m->PoseAfter(waitToShow, stainType, pawn, position, rotation));
}

// Position and direction are taken by value because the coroutine outlives the call: references to
// the caller's variables could dangle once the wait is over. The definition is also looked up
// after the wait, so no pointer into the list is held across it.
engine::Routine WorldStainsVFXManager::FloorAfter(float wait, WorldStainType stainType, ZBPawnType pawn,
                                                  engine::Vector3 position, engine::Vector3 direction,
                                                  bool initParticles) {
    co_await engine::WaitForSeconds{wait};
    GetAndSetVFXOnFloor(stainType, pawn, position, direction, initParticles);
}

engine::Routine WorldStainsVFXManager::PoseAfter(float wait, WorldStainType stainType, ZBPawnType pawn,
                                                 engine::Vector3 position, engine::Quaternion rotation) {
    co_await engine::WaitForSeconds{wait};
    GetAndSetVFXOnPosition(stainType, pawn, position, rotation);
}

WorldStainDefinition* WorldStainsVFXManager::GetWorldStainDefinition(WorldStainType stainType, ZBPawnType pawnType) {
    // The first match wins, so a wildcard definition placed ahead of a specific one of the same
    // stain type hides it. The pointer returned goes into the vector and lasts only until that
    // vector is resized or reordered.
    for (WorldStainDefinition& d : worldStainsDefinitions)
        if (d.stainType == stainType && d.Serves(pawnType)) return &d;
    engine::Log::Warning("World stain was not defined for " + WorldStainTypeName(stainType) +
                         " If you want a generic one use pawntype --> invalid and the vfx will works for all pawns");
    return nullptr;
}

engine::Transform* WorldStainsVFXManager::GetVFXFromPool(WorldStainDefinition& definition) {
    engine::Transform* stain = definition.GetFromPool();
    // Kept under the manager, so the level's unload takes them with it.
    if (stain && stain->parent() != transform()) stain->SetParent(transform(), true);
    return stain;
}

engine::Transform* WorldStainsVFXManager::GetAndSetVFXOnFloor(WorldStainType stainType, ZBPawnType pawn,
                                                              const engine::Vector3& position,
                                                              const engine::Vector3& direction, bool initParticles) {
    WorldStainDefinition* definition = GetWorldStainDefinition(stainType, pawn);
    if (!definition) return nullptr;

    // Given its full length before the query, which writes through the raw pointer, then cut to
    // the number of hits so that readers see no stale entries.
    floorHits_.resize(kMaxFloorHits);
    int n = 0;
    {
        // Sees the ground where the last step left it; a presentation query must not sync.
        engine::ScopedManualSync noSync;
        // Starting 0.1 above the point lets a position lying exactly on the floor still hit it.
        // For a point at height 0 the ray runs from 0.1 down to -9.9. All layers and triggers are
        // included, so other colliders also use up the 16 places.
        n = engine::Physics::RaycastNonAlloc(position + engine::Vector3::up * offsetYRaycast, engine::Vector3::down,
                                             floorHits_.data(), kMaxFloorHits, distanceYRaycast, -1,
                                             engine::QueryTriggerInteraction::Collide);
    }
    floorHits_.resize(static_cast<size_t>(n));
    const engine::RaycastHit* floor = nullptr;
    // Stops at the first ground layer met, which is the nearest ground because the hits are
    // ordered by distance. A hit without a collider gets layer -1 and is passed over.
    for (const engine::RaycastHit& hit : floorHits_) {
        const int layer = hit.collider ? hit.collider->gameObject()->layer : -1;
        if (layer == ZBLayer::Ground || layer == ZBLayer::Ground2) {
            floor = &hit;
            break;
        }
    }
    // Decided before the pool is touched, so a point with no ground below takes no instance.
    if (!floor) return nullptr;

    engine::Transform* stain = GetVFXFromPool(*definition);
    if (!stain) return nullptr;
    // The order matters: the first turn brings the right axis onto the direction, and the second,
    // computed from the already turned forward axis, lays forward along the floor normal. The
    // normal has the last word, so on a slope the right axis may end up tilted away from the given
    // direction.
    stain->SetRotation(engine::Quaternion::FromToRotation(stain->right(), direction) * stain->rotation());
    stain->SetRotation(engine::Quaternion::FromToRotation(stain->forward(), floor->normal) * stain->rotation());
    stain->SetPosition(floor->point + engine::Vector3::up * offsetYPlaceStain);
    stain->gameObject()->SetActive(true);
    // Init reads world positions, so it comes after the pose is set. It gets the same lift as the
    // stain, so snapped parts sit equally far above their ground.
    if (initParticles)
        if (WorldStainVFX* vfx = stain->GetComponent<WorldStainVFX>()) vfx->Init(offsetYPlaceStain);
    return stain;
}

engine::Transform* WorldStainsVFXManager::GetAndSetVFXOnPosition(WorldStainType stainType, ZBPawnType pawn,
                                                                 const engine::Vector3& position,
                                                                 const engine::Quaternion& rotation) {
    WorldStainDefinition* definition = GetWorldStainDefinition(stainType, pawn);
    if (!definition) return nullptr;
    engine::Transform* stain = GetVFXFromPool(*definition);
    if (!stain) return nullptr;
    engine::Vector3 at = position;
    // Only this type is raised: a point at height 1 with the default 20 puts the light at 21. No
    // ground is searched for here; the given pose is used as it is.
    if (stainType == WorldStainType::godLight) at.y += godLightHeight;
    stain->SetPositionAndRotation(at, rotation);
    stain->gameObject()->SetActive(true);
    return stain;
}
