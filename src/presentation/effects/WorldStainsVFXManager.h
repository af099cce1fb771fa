#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ZBPool.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "core/ZBPawnType.h"

// Stored as their numbers.
enum class WorldStainType : int32_t {
    bloodPool = 0,
    bloodTrail = 1,
    squashedFace = 2,
    soulThread = 3,
    godLight = 4,
    popOnDead = 5,
};
std::string WorldStainTypeName(WorldStainType type);

// One stain template and the pawn types it serves (Invalid: every type), with its pool.
struct WorldStainDefinition {
    WorldStainType stainType = WorldStainType::bloodPool;
    std::vector<ZBPawnType> pawnType;
    engine::Ref<engine::Transform> stainTemplate;  // "template" in data
    // Made on first use, empty: instances are made as deaths ask for them.
    std::unique_ptr<ZBPool<engine::Transform>> pool;
    std::vector<engine::Ref<engine::Transform>> activeStains;  // taken, not yet returned

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, stainType);
        ZB_FIELD(v, pawnType);
        v.Field("template", stainTemplate);
    }

    bool Serves(ZBPawnType type) const;
    // A free instance (inactive, as it was left), or a new one; null without a template.
    engine::Transform* GetFromPool();
    // Returns every taken stain that is gone or hidden, last first.
    void VerifyPool();
};

// The level's single stain service: deaths and squashes leave marks on the ground, taken from
// one pool per template and returned once they hide themselves. Presentation only: its ground
// query pushes no transforms into the physics world.
class WorldStainsVFXManager : public engine::Script {
    ZB_TYPE(WorldStainsVFXManager, engine::Script)
public:
    static constexpr float offsetYRaycast = 0.1f;
    static constexpr float distanceYRaycast = 10.0f;
    static constexpr float offsetYPlaceStain = 0.01f;
    static constexpr int kMaxFloorHits = 16;

    std::vector<WorldStainDefinition> worldStainsDefinitions;
    float godLightHeight = 20.0f;  // world units

    void Fields(engine::FieldVisitor& v) override;

    static WorldStainsVFXManager* Instance() { return instance_.Get(); }
    // The hits of the last ground query, nearest first.
    static const std::vector<engine::RaycastHit>& floorHits() { return floorHits_; }

    // Both wait waitToShow seconds on the level's manager first; without one, nothing.
    static void ShowVFXOnFloor(WorldStainType stainType, ZBPawnType pawn, const engine::Vector3& position,
                               const engine::Vector3& direction, float waitToShow, bool initPartilces);
    static void ShowVFXOnPosition(WorldStainType stainType, ZBPawnType pawn, const engine::Vector3& position,
                                  const engine::Quaternion& rotation, float waitToShow);

    // The first definition of that type serving the pawn type; none: warns, null.
    WorldStainDefinition* GetWorldStainDefinition(WorldStainType stainType, ZBPawnType pawnType);
    // The stain placed, or null (no definition, no ground under the point).
    engine::Transform* GetAndSetVFXOnFloor(WorldStainType stainType, ZBPawnType pawn, const engine::Vector3& position,
                                           const engine::Vector3& direction, bool initParticles);
    engine::Transform* GetAndSetVFXOnPosition(WorldStainType stainType, ZBPawnType pawn,
                                              const engine::Vector3& position, const engine::Quaternion& rotation);
    engine::Transform* GetVFXFromPool(WorldStainDefinition& definition);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine FloorAfter(float wait, WorldStainType stainType, ZBPawnType pawn, engine::Vector3 position,
                               engine::Vector3 direction, bool initParticles);
    engine::Routine PoseAfter(float wait, WorldStainType stainType, ZBPawnType pawn, engine::Vector3 position,
                              engine::Quaternion rotation);

    static inline engine::Ref<WorldStainsVFXManager> instance_;
    static inline std::vector<engine::RaycastHit> floorHits_;
};
