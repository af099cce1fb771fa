#pragma once

#include "board/ZBGround.h"
#include "level_objects/ZBPushableTileObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBTarget.h"

namespace zbtest {

// A 4 x 2 x 4 pushable block held kinematic at `at` (its top), a ground of its own, wired as a
// bundled one is; it wakes once wired.
inline ZBPushableTileObject* MakePushableBlock(const engine::Vector3& at, bool willRespawn = false) {
    engine::GameObject* go = engine::GameObject::Create("Block");
    go->SetActive(false);
    go->layer = 9;  // Ground
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = engine::Vector3(3.8f, 2.0f, 3.8f);
    box->center = engine::Vector3(0.0f, -2.2f, 0.0f);  // from the cell top up
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    auto* wall = go->AddComponent<ZBGround>();
    wall->groundCollider = box;
    auto* target = go->AddComponent<ZBTarget>();
    target->targetType = ZBTargetType::PushableObject;
    auto* life = go->AddComponent<ZBLifeController>();
    life->CacheAttributes(1, 1, 0.0f, -1.0f);
    auto* block = go->AddComponent<ZBPushableTileObject>();
    target->pushableObject = block;
    target->lifeController = life;
    block->target = go->transform();
    block->thisTarget = target;
    block->rigidbodyTarget = body;
    block->targetCollider = box;
    block->myWallObs = wall;
    block->willRespawn = willRespawn;
    block->curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    go->SetActive(true);
    return block;
}

}  // namespace zbtest
