#include "presentation/effects/ZBGorgonFreezeRay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Register.h"
#include "pawns/ZBPawnGorgon.h"
#include "pawns/ZBTarget.h"
#include "presentation/pawn_look/ZBPawnPuppet.h"

ZB_REGISTER_COMPONENT(ZBGorgonFreezeRay);

void ZBGorgonFreezeRay::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, gorgon);
    ZB_FIELD(v, beam);
    ZB_FIELD(v, eyeHeight);
    ZB_FIELD(v, targetHeight);
    ZB_FIELD(v, width);
    ZB_FIELD(v, windUpWidth);
    ZB_FIELD(v, body);
    ZB_FIELD(v, powerRimColor);
}

void ZBGorgonFreezeRay::Awake() {
    if (!gorgon) gorgon = engine::Ref<ZBPawnGorgon>(gameObject()->GetComponentInParent<ZBPawnGorgon>());
    if (!beam) beam = engine::Ref<engine::Renderer>(gameObject()->GetComponent<engine::Renderer>());
    if (engine::Renderer* r = beam.Get()) r->SetEnabled(false);
    if (!body)
        if (const ZBPawnGorgon* g = gorgon.Get())
            body =
                engine::Ref<engine::Renderer>(g->gameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>());
}

void ZBGorgonFreezeRay::ShowPower(bool shown) {
    if (shown == powerShown_) return;
    powerShown_ = shown;
    // The glow joins the values already on the body (the puppet's flattening, its flash), and
    // through the puppet's own block when it has one, which it writes whole.
    auto glow = [this, shown](engine::MaterialPropertyBlock& block) {
        if (shown)
            block.properties.SetColor("_RimColor", powerRimColor);
        else
            block.properties.Remove("_RimColor");
    };
    engine::Renderer* r = body.Get();
    if (ZBPawnPuppet* puppet = r ? r->gameObject()->GetComponentInParent<ZBPawnPuppet>(true) : nullptr) {
        glow(puppet->GetPropertyBlock());
        puppet->SetPropertyBlock(puppet->GetPropertyBlock());
        return;
    }
    if (!r) return;
    engine::MaterialPropertyBlock block;
    r->GetPropertyBlock(block);
    glow(block);
    r->SetPropertyBlock(block);
}

bool ZBGorgonFreezeRay::RayEnds(engine::Vector3& from, engine::Vector3& to) const {
    const ZBPawnGorgon* g = gorgon.Get();
    if (!g || !g->isUsingPower || g->objectsFound.empty()) return false;
    const ZBTarget* target = g->objectsFound.front().Get();
    if (!target) return false;
    from = g->transform()->position() + engine::Vector3::up * eyeHeight;
    to = target->transform()->position() + engine::Vector3::up * targetHeight;
    return (to - from).magnitude() > 1e-3f;
}

void ZBGorgonFreezeRay::LateUpdate() {
    engine::Renderer* r = beam.Get();
    if (!r) return;
    engine::Vector3 from, to;
    const bool shown = RayEnds(from, to);
    ShowPower(shown);
    if (r->enabled() != shown) r->SetEnabled(shown);
    if (!shown) return;
    const engine::Vector3 along = to - from;
    const float across = gorgon->madeShoot ? width : windUpWidth;
    engine::Transform* t = r->transform();
    t->SetPositionAndRotation(from, engine::Quaternion::LookRotation(along.normalized()));
    // The beam's parent is the pawn, which is never scaled.
    t->SetLocalScale(engine::Vector3(across, across, along.magnitude()));
}
