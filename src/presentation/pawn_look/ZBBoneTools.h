#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

// A bone that follows another.
struct CopyObjects {
    engine::Ref<engine::Transform> from;
    engine::Ref<engine::Transform> to;

    void Fields(engine::FieldVisitor& v);
    void CopyScale() const;
};

// Binds the bones below it to the bones of an animated armature by name, and makes them take
// the animated pose every frame.
class CopyBonesTransform : public engine::Script {
    ZB_TYPE(CopyBonesTransform, engine::Script)
public:
    std::vector<CopyObjects> bonesToCopy;
    std::string letters;  // characters ignored when names are compared
    engine::Ref<engine::Transform> animatedArmature;
    std::string actualState;
    bool enableScale = false;
    bool enableAnimate = true;

    void Fields(engine::FieldVisitor& v) override;

    void SetAnimatedArmature(engine::Transform* newAnimatedArmature);
    // Pairs every bone of the armature with every bone below this object of the same name.
    void AddBones();
    // Each paired bone goes under its source, renamed after this object and switched off.
    void SetBones();
    void RemoveBones() { bonesToCopy.clear(); }
    // Copies the sources' world rotations, then positions.
    void CopyPose();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::string Stripped(const std::string& name) const;
};

// A spring bone: it turns toward a point that trails the bone's rest axis, pulled down a little.
class DynamicBone : public engine::Script {
    ZB_TYPE(DynamicBone, engine::Script)
public:
    enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };

    Axis localLookAxis = Axis::Z;
    bool localLookAxisFlip = false;
    float baseGlobalScale = 1.0f;
    float targetDistance = 3.0f;
    float gravity = 0.75f;
    float damping = 0.3f;
    float inertia = 0.3f;
    engine::Vector3 targetPosition;
    engine::Vector3 dynamicPosition;
    engine::Ref<engine::Transform> copyInitialTransform;  // the rest pose, a sibling made at start
    float scaleFactor = 1.0f;
    engine::Vector3 velocity;

    void Fields(engine::FieldVisitor& v) override;
    // One frame of the spring and the turn.
    void Step();

protected:
    void Start() override;
    void Update() override { Step(); }

private:
    engine::Vector3 RestAxis() const;
};

// Editor tool: gives a skin the bones below rootBone that bear the names of another skin's bones.
class ZBCopySkeletalDataFromAsset : public engine::Script {
    ZB_TYPE(ZBCopySkeletalDataFromAsset, engine::Script)
public:
    engine::Ref<engine::SkinnedMeshRenderer> originalSkin;
    engine::Ref<engine::SkinnedMeshRenderer> targetSkin;
    engine::Ref<engine::Transform> rootBone;
    bool apply = false;  // the editor's button

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;
    void Apply();
};
