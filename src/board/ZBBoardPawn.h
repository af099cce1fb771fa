#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "core/ZBPawnType.h"

// How basic pawns' navigation treats a special pawn (PlodlinsNavEntityConfig values).
namespace ZBBoardNavObsType {
constexpr int32_t ConsiderAsNormalPawn = 0;
constexpr int32_t splitPaths = 1;
constexpr int32_t Ignore = 2;
}  // namespace ZBBoardNavObsType

// What the board reads of a pawn and of its movement. The pawn subsystem's ZBPawn and
// ZBPawnMovement implement it, so grounds and tile groups keep pawns by handle without
// depending on the pawn headers.
class iZBBoardPawn {
public:
    virtual ~iZBBoardPawn() = default;
    // The authoritative simulation position (physicPosition), not the scene transform.
    virtual engine::Vector3 BoardPhysicPosition() const = 0;
    virtual ZBPawnType BoardPawnType() const = 0;
    virtual bool BoardIgnoresDangerousZones() const { return false; }
    // The movement is walking now (step sounds only play for moving pawns).
    virtual bool BoardIsMoving() const { return false; }
    // ZBPawnMovement::SetNextGround(none): the pawn gives up the ground it heads for, which
    // unregisters it there.
    virtual void BoardHeadForNoGround() {}
};

// A handle to a component implementing iZBBoardPawn; reads null once the pawn is gone.
class ZBBoardPawnRef {
public:
    ZBBoardPawnRef() = default;
    ZBBoardPawnRef(std::nullptr_t) {}
    ZBBoardPawnRef(iZBBoardPawn* pawn) : ref_(dynamic_cast<engine::Component*>(pawn)) {}

    iZBBoardPawn* Get() const { return engine::ComponentCast<iZBBoardPawn>(ref_.Get()); }
    engine::Component* component() const { return ref_.Get(); }
    iZBBoardPawn* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const ZBBoardPawnRef& other) const { return Get() == other.Get(); }
    bool operator==(const iZBBoardPawn* pawn) const { return Get() == pawn; }

private:
    engine::Ref<engine::Component> ref_;
};
