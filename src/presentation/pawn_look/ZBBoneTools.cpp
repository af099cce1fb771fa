/*
 * Makes bones follow others found by matching names, and swings single bones on a spring.
 * CopyBonesTransform builds its pairs first, then either parents the bones to their sources or
 * leaves them in place, and copies world poses each frame while animation is on. DynamicBone
 * measures its swing against a copy of the rest pose made in Start, without which Step does
 * nothing. The skin tool refills one renderer's bone list in the order of another's.
 */
#include "presentation/pawn_look/ZBBoneTools.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(CopyBonesTransform);
ZB_REGISTER_COMPONENT(DynamicBone);
ZB_REGISTER_COMPONENT(ZBCopySkeletalDataFromAsset);

namespace {

// Depth first, the object itself first.
std::vector<engine::Transform*> Below(engine::Transform& root) {
    std::vector<engine::Transform*> out;
    root.gameObject()->GetComponentsInChildren(out, true);
    return out;
}

}  // namespace

void CopyObjects::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, from);
    ZB_FIELD(v, to);
}

void CopyObjects::CopyScale() const {
    const engine::Transform* source = from.Get();
    if (engine::Transform* target = to.Get(); source && target) target->SetLocalScale(source->localScale());
}

void CopyBonesTransform::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, bonesToCopy);
    ZB_FIELD(v, letters);
    ZB_FIELD(v, animatedArmature);
    ZB_FIELD(v, actualState);
    ZB_FIELD(v, enableScale);
    ZB_FIELD(v, enableAnimate);
}

// Drops each occurrence of the listed characters: if letters holds an underscore, Arm_L becomes
// ArmL. Source and target names both go through this, and the comparison stays case-sensitive.
std::string CopyBonesTransform::Stripped(const std::string& name) const {
    std::string out;
    for (char c : name)
        if (letters.find(c) == std::string::npos) out += c;
    return out;
}

void CopyBonesTransform::SetAnimatedArmature(engine::Transform* newAnimatedArmature) {
    animatedArmature = newAnimatedArmature;
    // Pairing comes first: SetBones renames the bones and moves them out from below this object,
    // so AddBones could no longer find them.
    AddBones();
    SetBones();
}

void CopyBonesTransform::AddBones() {
    engine::Transform* armature = animatedArmature.Get();
    if (!armature) return;
    const std::vector<engine::Transform*> own = Below(*transform());
    for (engine::Transform* source : Below(*armature)) {
        const std::string name = Stripped(source->gameObject()->name);
        for (engine::Transform* target : own) {
            if (Stripped(target->gameObject()->name) != name) continue;
            // Pairs are appended to those already listed, and one source gets several targets when
            // their stripped names coincide.
            bonesToCopy.push_back({source, target});
            actualState = target->gameObject()->name + " added";
        }
    }
}

void CopyBonesTransform::SetBones() {
    // With this flag on, the bones keep their own parents and only CopyPose ties them to the
    // armature.
    if (enableScale) return;
    for (const CopyObjects& pair : bonesToCopy) {
        engine::Transform* source = pair.from.Get();
        engine::Transform* target = pair.to.Get();
        if (!source || !target) continue;
        target->gameObject()->name += gameObject()->name;
        target->SetParent(source, false);
        // Set after the reparenting because local values are relative to the parent; zero and
        // identity put the bone exactly on its source.
        target->SetLocalPosition(engine::Vector3::zero);
        target->SetLocalRotation(engine::Quaternion::identity);
        target->gameObject()->SetActive(false);
    }
}

void CopyBonesTransform::CopyPose() {
    // Pairs from AddBones follow the armature depth first, so a parent is moved before its
    // children. The other way round, moving the parent would drag an already placed child off its
    // pose.
    for (const CopyObjects& pair : bonesToCopy) {
        const engine::Transform* source = pair.from.Get();
        engine::Transform* target = pair.to.Get();
        if (!source || !target) continue;
        target->SetRotation(source->rotation());
        target->SetPosition(source->position());
    }
}

void CopyBonesTransform::Update() {
    if (enableAnimate) CopyPose();
}

void CopyBonesTransform::OnDestroy() {
    // SetBones may have moved these bones below the armature, where they would outlive this
    // object, so they are destroyed one by one.
    for (const CopyObjects& pair : bonesToCopy)
        if (engine::Transform* target = pair.to.Get()) engine::Destroy(target->gameObject());
}

void DynamicBone::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, localLookAxis);
    ZB_FIELD(v, localLookAxisFlip);
    ZB_FIELD(v, baseGlobalScale);
    ZB_FIELD(v, targetDistance);
    ZB_FIELD(v, gravity);
    ZB_FIELD(v, damping);
    ZB_FIELD(v, inertia);
    ZB_FIELD(v, targetPosition);
    ZB_FIELD(v, dynamicPosition);
    ZB_FIELD(v, copyInitialTransform);
    ZB_FIELD(v, scaleFactor);
    ZB_FIELD(v, velocity);
}

void DynamicBone::Start() {
    engine::Transform* bone = transform();
    // baseGlobalScale must not be zero. With a world scale of 2, a base of 1 and a distance of 3,
    // the target sits 6 units out.
    scaleFactor = bone->lossyScale().x / baseGlobalScale;
    targetDistance *= scaleFactor;
    // A sibling follows the parent's motion but not the spring's own turns, so RestAxis gets no
    // feedback from the rotations Step sets.
    engine::GameObject* rest = engine::GameObject::Create("copyRoot_" + gameObject()->name, bone->parent());
    rest->transform()->SetLocalPosition(bone->localPosition());
    rest->transform()->SetLocalRotation(bone->localRotation());
    rest->transform()->SetLocalScale(bone->localScale());
    copyInitialTransform = rest->transform();
    targetPosition = bone->position() + RestAxis() * targetDistance;
    dynamicPosition = targetPosition;
}

engine::Vector3 DynamicBone::RestAxis() const {
    const engine::Transform* rest = copyInitialTransform.Get();
    if (!rest) rest = transform();
    engine::Vector3 axis = localLookAxis == Axis::X ? rest->right() : localLookAxis == Axis::Y ? rest->up() : rest->forward();
    return localLookAxisFlip ? -axis : axis;
}

void DynamicBone::Step() {
    engine::Transform* bone = transform();
    const engine::Transform* rest = copyInitialTransform.Get();
    if (!rest) return;
    targetPosition = bone->position() + RestAxis() * targetDistance;
    // With the defaults, a point 1 unit off to the side gets a force of 0.3 and a velocity of
    // 0.21, and so moves 0.51 in the first step. Gravity adds -0.075 to the vertical force, so the
    // point settles 0.25 below its target, where the pull of 0.25 * 0.3 cancels it.
    engine::Vector3 force = (targetPosition - dynamicPosition) * inertia;
    force.y += gravity / -10.0f;
    velocity += force * (1.0f - damping);
    dynamicPosition += force + velocity;

    engine::Vector3 look = dynamicPosition - bone->position();
    if (localLookAxisFlip) look = -look;
    // A point on the bone itself gives no direction, so the last rotation stays.
    if (look.sqrMagnitude() < 1e-12f) return;
    look = look.normalized();
    // LookRotation aims the local Z axis. The extra turn for X or Y brings that axis onto the look
    // direction instead, and the rest pose supplies the hint that fixes the roll.
    switch (localLookAxis) {
        case Axis::X:
            bone->SetRotation(engine::Quaternion::LookRotation(look, rest->up()) *
                              engine::Quaternion::Euler(engine::Vector3(0.0f, -90.0f, 0.0f)));
            break;
        case Axis::Y:
            bone->SetRotation(engine::Quaternion::LookRotation(look, -rest->forward()) *
                              engine::Quaternion::Euler(engine::Vector3(90.0f, 0.0f, 0.0f)));
            break;
        case Axis::Z:
            bone->SetRotation(engine::Quaternion::LookRotation(look, rest->up()));
            break;
    }
}

void ZBCopySkeletalDataFromAsset::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, originalSkin);
    ZB_FIELD(v, targetSkin);
    ZB_FIELD(v, rootBone);
    ZB_FIELD(v, apply);
}

void ZBCopySkeletalDataFromAsset::Validate(engine::ValidationContext&) {
    if (!apply) return;
    // Cleared so that the next validation doesn't apply the bones again.
    apply = false;
    Apply();
}

void ZBCopySkeletalDataFromAsset::Apply() {
    const engine::SkinnedMeshRenderer* original = originalSkin.Get();
    engine::SkinnedMeshRenderer* target = targetSkin.Get();
    engine::Transform* root = rootBone.Get();
    if (!original || !target || !root) return;
    engine::Log::Info(std::to_string(target->bones.size()), this);
    const std::vector<engine::Transform*> below = Below(*root);
    // Slots keep the original's order because skin weights refer to bones by index. The first
    // match in depth-first order wins, and a slot without a match stays null.
    std::vector<engine::Ref<engine::Transform>> bones(original->bones.size());
    for (size_t i = 0; i < original->bones.size(); ++i) {
        const engine::Transform* bone = original->bones[i].Get();
        if (!bone) continue;
        const std::string& name = bone->gameObject()->name;
        for (engine::Transform* candidate : below) {
            if (candidate->gameObject()->name != name) continue;
            engine::Log::Info("matching bone: " + name, this);
            bones[i] = candidate;
            break;
        }
    }
    target->bones = std::move(bones);
}
