#pragma once

#include <cstdint>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "board/BoardFwd.h"
#include "pawns/PawnsFwd.h"

namespace engine {
class NavMeshSurface;
class Rigidbody;
class Transform;
}  // namespace engine

// What the bridges of a level are made of: the plank and how far apart, and how much they hold.
class RopeBridgeConfig : public engine::DataAsset {
    ZB_TYPE(RopeBridgeConfig, engine::DataAsset)
public:
    float plankDistance = 1.7f;  // above 0: the plank count is the span over it
    float maxWeight = 50.0f;     // breaks strictly above this
    engine::Ref<engine::GameObject> objectToBuild;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;
};

// A bridge of pooled planks over a gap. It weighs what stands on it every step and breaks for
// the rest of the round once that is above its limit; every round start lays it whole again.
class ZBRopeBridge : public engine::Script {
    ZB_TYPE(ZBRopeBridge, engine::Script)
public:
    static constexpr const char* kPoolName = "RopeBridge";
    static constexpr int kMaxPlanks = 1000;  // a broken span must not lay planks for ever

    engine::Ref<RopeBridgeConfig> config;
    engine::Ref<ZBTarget> target;  // its box covers the span; its contacts are what stands on it
    engine::Ref<engine::Transform> initialPoint;
    engine::Ref<engine::Transform> finalPoint;
    engine::Ref<engine::Transform> poolParent;
    engine::Ref<engine::NavMeshSurface> navMeshBasicSurface;
    // The board cell under the span, optional. The tile walk finds pawns only on board grounds,
    // so the planks are looks only and this cell is closed while the bridge stands.
    engine::Ref<ZBTileGroup> gapTile;
    engine::Vector3 direction;  // unit, initialPoint to finalPoint; stored by UpdateRopeBridge
    float distance = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> buildedObjects;  // plank grounds, each once
    float amountMassInBridge = 0.0f;
    int32_t amountTargets = 0;
    bool bridgeIsBreaked = false;
    std::vector<engine::Ref<ZBTarget>> targetsInBridge;
    ZBStepLevel* stepLevel = nullptr;  // the level root's step calls, handed over by the registry

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    void Restart();
    void FixedTick(ZBStep& step);
    void BuildBridge(const engine::GameObject* objectToBuild);
    void BreakBridge();
    // Editor shaping: derives direction and distance from the ends and fits the target's box
    // over the span.
    void UpdateRopeBridge();

private:
    void RebuildNavigation();
    std::vector<ZBTarget*> contacts_;
};

// A plank the physics engine tips. Nothing ticks it: a pawn standing on one of its grounds
// hands it its weight from the pawn step (RegisterForce), and the solver turns it.
class ZBSeesaw : public engine::Script {
    ZB_TYPE(ZBSeesaw, engine::Script)
public:
    engine::Ref<engine::Rigidbody> rb;
    engine::Vector3 fulcrumPosition;
    // Developer switch: draw each turning force's lever and push, with its angle and dot product.
    bool drawForces = false;

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    // The pawn's weight as a continuous upward force of gravity times mass at the contact.
    void RegisterForce(const ZBPawn& pawn, const engine::Vector3& collisionPoint);
    // The turn of forceAmount applied at position about the fulcrum, scaled by the cosine of
    // the angle between them; zero for a zero or non-number force.
    engine::Vector3 GetAdditionalForce(const engine::Vector3& position, const engine::Vector3& forceAmount) const;
};
