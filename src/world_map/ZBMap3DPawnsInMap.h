#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// What a map walker heads for.
enum class PawnPointOfInterest : int32_t { Level = 0, Chest = 1, Statue = 2, Bonus = 3 };

// A small caveman that runs over the map along a path of points to a neighbouring item and
// goes back to its pool there. Ticked by the walkers' system with the frame time; presentation
// only.
class ZBMap3DPawnInMap : public engine::Script {
    ZB_TYPE(ZBMap3DPawnInMap, engine::Script)
public:
    PawnPointOfInterest pointOfInterest = PawnPointOfInterest::Level;
    float speed = 1.0f;  // world units a second
    float levelStopThreshold = 0.75f, chestStopThreshold = 1.25f;  // how near a point counts as reached
    float stopThreshold = 0.75f;
    std::vector<engine::Vector3> pathToFollow;  // world points
    int32_t pathIdx = 0;                        // the next point
    int32_t instanceIndex = -1;                 // its slot in the pool
    int32_t biomeIndex = -1;                    // its island; -1 while pooled
    bool active = false;
    bool running = false;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, speed);
        ZB_FIELD(v, levelStopThreshold);
        ZB_FIELD(v, chestStopThreshold);
    }

    // From the first point along the path; an empty path leaves it idle (not ticked).
    void Init(const std::vector<engine::Vector3>& path, int32_t island, PawnPointOfInterest target);
    void Tick(float deltaTime);
};

// The map's pool of walkers: taken, ticked in pool order while active, and given back at the end
// of their path or when their island is turned off.
class ZBMap3DPawnsInMapSystem : public engine::Script {
    ZB_TYPE(ZBMap3DPawnsInMapSystem, engine::Script)
public:
    std::string walkerTemplate = "Map/Walker";  // resource of the walker template
    std::vector<engine::Ref<ZBMap3DPawnInMap>> pool;
    std::vector<int32_t> freeIndices;  // the most recently freed last

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, walkerTemplate); }

    // A walker from the pool (the most recently freed, else a new one), its object active.
    ZBMap3DPawnInMap* GetParticle();
    void Recycle(ZBMap3DPawnInMap& walker);
    void Tick(float deltaTime);
    void DisableBiomeParticles(int32_t biomeIndex);
    int ActiveCount() const;
};
