#pragma once

#include <cstdint>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/LayerMask.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

namespace engine {
class Collider;
}

// The gorgon's stare: whenever its cooldown is over it looks for freezable targets in range,
// stands still and casts at the first; a short delay later every target found is frozen for a
// while, then thawed, and the cooldown starts again. It needs no tap.
class ZBPawnGorgon : public engine::Script {
    ZB_TYPE(ZBPawnGorgon, engine::Script)
public:
    static constexpr int kRefreshedBufferSize = 20;

    ZBPawn* owner = nullptr;
    int32_t amountObjectsToAffect = 1;  // targets that end the search
    float maxRangeAction = 2.0f;        // world units: search radius and ray length
    float timeToFreezeObject = 5.0f;    // seconds
    float maxColdDown = 1.0f;           // seconds after the thaw
    float currentTime = 0.0f;           // frozen time left
    float currentColdDown = 0.0f;
    engine::LayerMask layerToAffect;  // set on the template
    bool isActive = true;
    bool freezingObject = false;
    float timerPower = 0.0f;  // seconds since the cast began
    float castPowerDuration = 5.0f;
    float freezeDelay = 0.5f;  // seconds from the cast to the freeze
    // Read by the pawn's animation: the power animation plays while it is set.
    bool isUsingPower = false;
    bool madeShoot = false;                        // this cast's freeze has happened
    std::vector<engine::Collider*> objectsToStop;  // the search's buffer; its size is the query's cap
    std::vector<engine::Ref<ZBTarget>> objectsFound;
    int pawnIndex = -1;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    // On every pawn reset; the cooldown carries over.
    void Init(ZBPawn* inOwner);
    void CatchAllAttributesToLocalVariables(ZBAttributeController& attributes);
    void FixedTick(ZBStep& step);

    void CheckObjectsToStop();
    void StartPower();
    void StartFreeze(ZBStep& step);
    void EndFreeze();
    // Ends the cast early, freezing first when this cast has not frozen yet.
    void FinishPower(ZBStep& step);

private:
    void ResizeBuffer(int size);
};
