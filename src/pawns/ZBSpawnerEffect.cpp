/*
 * Places and switches on the object that carries the effect; Deactivate destroys that object, so
 * each one serves once.
 */
#include "pawns/ZBSpawnerEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBSpawnerEffect);

void ZBSpawnerEffect::Activate(const engine::Vector3& position) {
    transform()->SetPosition(position);
    gameObject()->SetActive(true);
}

void ZBSpawnerEffect::Deactivate() { engine::Destroy(gameObject()); }
