/*
 * Hands one property block to two lists of renderers. The block is created on first demand,
 * changed through SetFloatProperty, and passed on by Refresh.
 */
#include "presentation/effects/ZBRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBRenderer);

void ZBRenderer::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, meshRenderers);
    ZB_FIELD(v, skinnedMeshRenderers);
    ZB_FIELD(v, grabAllRenderers);
}

void ZBRenderer::Validate(engine::ValidationContext& /*ctx*/) {
    if (!grabAllRenderers) return;
    // The switch works as a button: it clears itself, so later validations keep lists edited by
    // hand. Both lists are replaced, not added to.
    grabAllRenderers = false;
    std::vector<engine::MeshRenderer*> meshes;
    gameObject()->GetComponentsInChildren(meshes, true);
    meshRenderers.assign(meshes.begin(), meshes.end());
    std::vector<engine::SkinnedMeshRenderer*> skinned;
    gameObject()->GetComponentsInChildren(skinned, true);
    skinnedMeshRenderers.assign(skinned.begin(), skinned.end());
}

engine::MaterialPropertyBlock& ZBRenderer::GetPropertyBlock() {
    if (!mpb_) mpb_ = std::make_unique<engine::MaterialPropertyBlock>();
    return *mpb_;
}

void ZBRenderer::SetFloatProperty(std::string_view key, float value) {
    GetPropertyBlock().properties.SetFloat(key, value);
    Refresh();
}

void ZBRenderer::Refresh() {
    // With no block yet there is nothing to hand out, and the renderers keep what they have.
    if (!mpb_) return;
    for (const engine::Ref<engine::MeshRenderer>& r : meshRenderers)
        if (engine::MeshRenderer* m = r.Get()) m->SetPropertyBlock(*mpb_);
    for (const engine::Ref<engine::SkinnedMeshRenderer>& r : skinnedMeshRenderers)
        if (engine::SkinnedMeshRenderer* s = r.Get()) s->SetPropertyBlock(*mpb_);
}
