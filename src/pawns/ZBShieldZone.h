#pragma once

#include <cstdint>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBFaction.h"
#include "pawns/ZBShieldInstance.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

// The area around a shield bearer whose friendly pawns share the bearer's shield. Colliders
// entering, staying in and leaving the area are found by one overlap query per step
// (FixedTick, called by the bearer), in query order, not by the physics engine's callbacks.
class ZBShieldZone : public engine::Script {
    ZB_TYPE(ZBShieldZone, engine::Script)
public:
    static constexpr int kMaxColliders = 32;

    engine::Ref<engine::GameObject> pawnPuppet;  // the bearer's object; the zone's parents when unset
    ZBShieldInstance shieldToGive;
    bool initialized = false;
    bool giverCanGetShield = true;
    bool alignShieldToZoneForward = false;
    int32_t layersToShield = 0;
    ZBFaction shieldFaction = ZBFaction::Friendly;
    engine::Ref<engine::Collider> shieldArea;
    bool isActive = true;
    bool overrideShieldsPoint = false;
    engine::Ref<engine::Transform> shieldPointForOverride;
    float amountSpaceToEachPawn = 0.0f;                // 1 or 0: spacing factor of cover positions
    std::vector<engine::Ref<ZBTarget>> shieldClients;  // in entry order
    engine::Ref<ZBPawnShieldOwnerController> shieldOwner;

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    // Raises the enter, stay and leave reactions of this step's overlap against the last one.
    void FixedTick(ZBStep& step);
    void OnShieldAreaEnter(engine::Collider& other, ZBStep& step);
    void OnShieldAreaStay(engine::Collider& other);
    void OnShieldAreaExit(engine::Collider& other, ZBStep& step);

    // 0 for a target that is not a client: the bearer takes the first cover place, its own.
    int GetShieldClientsIdx(const ZBTarget* target) const;
    void ActiveZone();
    void DeactiveZone();
    // A new life of the bearer: no clients, and whatever is inside enters anew.
    void Restart();

protected:
    void OnDisable() override;
    // Nothing may keep pointing at the shield once the zone is gone, the giver included.
    void OnDestroy() override;

private:
    int Query();
    void RemoveAllClients();
    bool IsClient(const ZBTarget* target) const;

    // Colliders inside at the last query, in query order.
    std::vector<engine::Ref<engine::Collider>> inside_;
    std::vector<engine::Ref<engine::Collider>> scratch_;
    engine::Collider* hits_[kMaxColliders] = {};
};
