/*
 * Works out the beams afresh from the gorgon's state in each LateUpdate. RayEnds decides whether
 * an index has a ray and where it runs, LateUpdate adds copies when there are too few and then
 * places or hides each renderer, and ShowPower switches the rim glow on while at least one ray is
 * shown. Index 0 is the authored beam and index i is copies_[i - 1]. Copies are added but not
 * removed, so surplus ones are merely hidden.
 */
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
    // Has to come before the body's fallback below, which searches under the gorgon found here.
    if (!gorgon) gorgon = engine::Ref<ZBPawnGorgon>(gameObject()->GetComponentInParent<ZBPawnGorgon>());
    if (!beam) beam = engine::Ref<engine::Renderer>(gameObject()->GetComponent<engine::Renderer>());
    if (engine::Renderer* r = beam.Get()) r->SetEnabled(false);
    if (!body)
        if (const ZBPawnGorgon* g = gorgon.Get())
            body =
                engine::Ref<engine::Renderer>(g->gameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>());
}

void ZBGorgonFreezeRay::ShowPower(bool shown) {
    // Called every frame, but the property block is touched only when the state changes.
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
    // Starts from the block the renderer already carries, so its other properties survive the
    // write.
    r->GetPropertyBlock(block);
    glow(block);
    r->SetPropertyBlock(block);
}

bool ZBGorgonFreezeRay::RayEnds(engine::Vector3& from, engine::Vector3& to, size_t index) const {
    const ZBPawnGorgon* g = gorgon.Get();
    if (!g || !g->isUsingPower || index >= g->objectsFound.size()) return false;
    const ZBTarget* target = g->objectsFound[index].Get();
    if (!target) return false;
    from = g->transform()->position() + engine::Vector3::up * eyeHeight;
    to = target->transform()->position() + engine::Vector3::up * targetHeight;
    // Ends that nearly coincide give no direction to normalise or look along, so they count as no
    // ray.
    return (to - from).magnitude() > 1e-3f;
}

engine::Renderer* ZBGorgonFreezeRay::Beam(size_t index) const {
    if (index == 0) return beam.Get();
    // Index 0 has returned above, so the unsigned subtraction cannot wrap.
    return index - 1 < copies_.size() ? copies_[index - 1].Get() : nullptr;
}

void ZBGorgonFreezeRay::LateUpdate() {
    engine::Renderer* first = beam.Get();
    if (!first) return;
    const ZBPawnGorgon* g = gorgon.Get();
    const size_t wanted = g && g->isUsingPower ? g->objectsFound.size() : 0;
    // The authored beam counts as one: three targets with no copies yet make two. Without the
    // power wanted is 0 and nothing is made.
    while (copies_.size() + 1 < wanted) {
        // The mesh and the looks alone: the authored beam's object also holds this component.
        engine::GameObject* copy = engine::GameObject::Create("FreezeRayBeam", first->transform()->parent());
        copy->layer = first->gameObject()->layer;
        if (const auto* filter = first->GetComponent<engine::MeshFilter>())
            copy->AddComponent<engine::MeshFilter>()->SetSharedMesh(filter->sharedMesh());
        auto* r = copy->AddComponent<engine::MeshRenderer>();
        r->sharedMaterials = first->sharedMaterials;
        // Hidden until the loop below has placed it.
        r->SetEnabled(false);
        copies_.emplace_back(r);
    }
    bool any = false;
    // Runs to copies_.size() inclusive, as there is one beam more than copies, and past the wanted
    // count, so beams whose target is gone are switched off.
    for (size_t i = 0; i <= copies_.size(); ++i) {
        engine::Renderer* r = Beam(i);
        if (!r) continue;
        engine::Vector3 from, to;
        const bool shown = RayEnds(from, to, i);
        any = any || shown;
        if (r->enabled() != shown) r->SetEnabled(shown);
        if (!shown) continue;
        const engine::Vector3 along = to - from;
        // g is not null here: RayEnds returns true only with a gorgon.
        const float across = g->madeShoot ? width : windUpWidth;
        // The mesh is one unit long on z, so the distance becomes the z scale: a ray 3 units long
        // gets (0.18, 0.18, 3) at the default full width.
        engine::Transform* t = r->transform();
        t->SetPositionAndRotation(from, engine::Quaternion::LookRotation(along.normalized()));
        // The beam's parent is the pawn, which is never scaled.
        t->SetLocalScale(engine::Vector3(across, across, along.magnitude()));
    }
    ShowPower(any);
}
