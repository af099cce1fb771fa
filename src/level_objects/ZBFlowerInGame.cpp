/*
 * Tilts a flower's mesh according to the pawns overlapping its sphere, and hides the mesh with a
 * burst of leaves once they have touched it long enough.
 */
#include "level_objects/ZBFlowerInGame.h"

#include "core/ZBStep.h"
#include "engine/core/GameObject.h"

void ZBFlowerInGame::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, sphere);
    ZB_FIELD(v, parentMesh);
    ZB_FIELD(v, rotAmount);
    ZB_FIELD(v, rotMultiplier);
    ZB_FIELD(v, pawnsLayerMask);
    ZB_FIELD(v, vfxLeaves);
    ZB_FIELD(v, delayTimeBeforeDisable);
}

void ZBFlowerInGame::Init(bool /*shouldBeRecycled*/) {
    // FixedTick counts delayTimeBeforeDisable itself down, so Restart needs this copy to refill
    // it.
    auxDelay = delayTimeBeforeDisable;
    originalPos = transform()->position();
    originalRot = transform()->rotation();
}

void ZBFlowerInGame::Restart() { delayTimeBeforeDisable = auxDelay; }

void ZBFlowerInGame::FixedTick(ZBStep& step) {
    engine::SphereCollider* s = sphere.Get();
    if (!s) return;
    engine::Vector3 push;
    const int n = ZBPropInGame::Overlap(*s, pawnsLayerMask, container, push);
    engine::Transform* mesh = parentMesh.Get();
    if (mesh) mesh->SetRotation(ZBPropInGame::Bend(push, rotAmount, rotMultiplier));
    // Only steps with contact count, and time adds up over separate visits: a delay of 0.5 with
    // steps of 0.25 runs out on the second. Once at zero, this check keeps the leaves from playing
    // again.
    if (n <= 0 || delayTimeBeforeDisable <= 0.0f) return;
    delayTimeBeforeDisable -= step.deltaTime;
    if (delayTimeBeforeDisable > 0.0f) return;
    if (engine::ParticleSystem* leaves = vfxLeaves.Get()) leaves->Play();
    if (mesh) mesh->gameObject()->SetActive(false);
}
