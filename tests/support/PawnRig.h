/*
 * Fills in a pawn's component links one by one, then has the pawn check itself. For a part, a link
 * already set wins, then a component already on the object, and only then is a new one added, so a
 * second call on the same pawn adds no duplicates.
 */
#pragma once
// A hand-built pawn with every part a template gives, checked as the pawn manager checks a pawn
// entering play. A rig that set up a part itself (a target, a collider, a life) keeps it.
#include <gtest/gtest.h>

#include <string>

#include "ai/ZBPawnAI.h"
#include "core/ZBAttributeController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnKnockback.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBPhysicBody.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTargetsCollisionsController.h"
#include "pawns/ZBTemperatureController.h"

namespace zbtest {

namespace detail {
// Takes the link by reference, so the pawn's own field is what gets filled.
template <class T, class Link> T* Part(engine::GameObject& go, Link& link) {
    if (!link) {
        T* found = go.GetComponent<T>();
        link = found ? found : go.AddComponent<T>();
    }
    return link.Get();
}
}  // namespace detail

inline ZBPawn* CompletePawn(engine::GameObject& go) {
    ZBPawn* pawn = go.GetComponent<ZBPawn>();
    if (!pawn) pawn = go.AddComponent<ZBPawn>();
    // A new target needs its type and pawn set, which Part would not do; an existing one keeps its
    // values.
    if (!pawn->thisTarget && !go.GetComponent<ZBTarget>()) {
        auto* target = go.AddComponent<ZBTarget>();
        target->targetType = ZBTargetType::Pawn;
        target->pawn = pawn;
    }
    detail::Part<ZBTarget>(go, pawn->thisTarget);
    if (!pawn->capsule) {
        engine::Collider* collider = go.GetComponent<engine::Collider>();
        pawn->capsule = collider ? collider : go.AddComponent<engine::CapsuleCollider>();
    }
    detail::Part<ZBPawnAI>(go, pawn->ai2);
    detail::Part<ZBTemperatureController>(go, pawn->tempController);
    // SetOwner also runs on a movement the rig added itself.
    detail::Part<ZBPawnMovement>(go, pawn->movement)->SetOwner(pawn);
    detail::Part<ZBPawnKnockback>(go, pawn->knockback);
    detail::Part<ZBLifeController>(go, pawn->lifeController);
    detail::Part<ZBTargetsCollisionsController>(go, pawn->targetCollisions);
    detail::Part<ZBPhysicBody>(go, pawn->physicBody);
    detail::Part<ZBAttributeController>(go, pawn->attributesController);
    // EXPECT records the failure and carries on, so the caller still gets the pawn.
    EXPECT_TRUE(pawn->CheckRequiredParts());
    return pawn;
}

inline ZBPawn* MakeCompletePawn(const std::string& name, engine::Transform* parent = nullptr) {
    return CompletePawn(*engine::GameObject::Create(name, parent));
}

}  // namespace zbtest
