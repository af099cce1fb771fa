#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Slab.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Position, rotation and scale relative to the parent. Every object has exactly one,
// as its first component. World values are derived from the parent chain on request.
class Transform final : public Component {
public:
    ZB_SLAB_ALLOCATED(Transform)
    static constexpr std::string_view kTypeName = "Transform";
    std::string_view TypeName() const override { return kTypeName; }

    Transform* parent() const { return parent_; }
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    // Finds a descendant by a "/"-separated path of names relative to this one.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;

    // Moves the object under another parent (null: to the root of its scene), appended
    // last. With worldPositionStays the world pose is kept, else the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(const Vector3& v) { localPosition_ = v, MarkChanged(); }
    void SetLocalRotation(const Quaternion& q) { localRotation_ = q, MarkChanged(); }
    void SetLocalScale(const Vector3& v) { localScale_ = v, MarkChanged(); }
    void SetLocalEulerAngles(const Vector3& e) { localRotation_ = Quaternion::Euler(e), MarkChanged(); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& world);
    void SetRotation(const Quaternion& world);
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }

    Matrix4x4 localToWorldMatrix() const;
    // The same matrix, kept for one pass (a non-zero id that nothing moves during, as a
    // gathering of what to draw): each transform of a skeleton is worked out once.
    const Matrix4x4& PassLocalToWorld(uint64_t pass) const;
    // The same, for a caller that holds the parent's matrix of the pass already (a skeleton
    // worked out from its root down): the parent's is not asked for again.
    const Matrix4x4& PassLocalToWorld(uint64_t pass, const Matrix4x4& parentWorld) const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    // Rotation only; scale does not apply.
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;
    // Rotation and scale, no translation.
    Vector3 TransformVector(const Vector3& local) const;

    void Translate(const Vector3& delta, bool relativeToSelf = true);
    void Rotate(const Vector3& eulerDegrees, bool relativeToSelf = true);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::up);

    // Change tracking, so a cache of something worked out from world poses can tell whether it
    // still holds without working anything out. Every write of the local pose (equal or not)
    // and every change of parent takes a new stamp from one process-wide count, later than all
    // before it; a transform is stamped when made.
    uint64_t changeStamp() const { return changed_; }
    // The latest stamp of this transform and its parents: while it reads the same, the world
    // pose is the same.
    uint64_t ChainChangeStamp() const;
    // For code that moves an object without these setters (a new parent set by the loader).
    void MarkChanged() { changed_ = ++changeClock_; }
    // The latest stamp any transform took: while it reads the same, no transform anywhere has
    // moved, been made or changed parent.
    static uint64_t LatestChangeStamp() { return changeClock_; }

private:
    friend class GameObject;
    inline static uint64_t changeClock_ = 0;
    uint64_t changed_ = ++changeClock_;
    // The parent object's transform, kept by GameObject::LinkParent: every world pose walks the
    // chain, and reaching it through the objects touched two more of their lines a step.
    Transform* parent_ = nullptr;
    Vector3 localPosition_ = Vector3::zero;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
    mutable Matrix4x4 passWorld_;
    mutable uint64_t passStamp_ = 0;
    // position() under a parent, kept with the chain's stamp it was worked out at: tiles never
    // move and a pawn moves once a step, while both are asked where they are many times.
    mutable Vector3 worldPosition_;
    mutable uint64_t worldPositionStamp_ = 0;
};

}  // namespace engine
