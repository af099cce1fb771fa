/*
 * Keeps each object's pose as local position, rotation and scale, and works out world values by
 * recursing through the parents. World setters go the other way, turning a world value into the
 * parent's space before storing it. Two results are cached: position() checks its copy against the
 * latest change stamp of the chain, and the pass matrix against a pass id. Code here that writes a
 * local field or changes the parent must therefore end in MarkChanged. SetParent also hands the
 * object's ownership between child lists and scene roots, then reports what that did to its active
 * state.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/LiveList.h"
#include "engine/core/Scene.h"
#include "engine/math/Affine.h"

namespace engine {

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& children = gameObject()->children();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[index]->transform();
}

// The place among the parent's children, or among the scene's roots for an object without a
// parent; -1 if the list does not hold it.
int Transform::GetSiblingIndex() const {
    const GameObject* go = gameObject();
    const GameObject* p = go->parentObject();
    const auto& list = p ? p->children() : go->scene()->roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == go) return static_cast<int>(i);
    return -1;
}

// An empty path gives this transform, and a trailing slash is ignored. The first child with a
// matching name is taken with no going back: if two children are called "a" and only the second
// holds "b", "a/b" gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->gameObject()->children())
            if (child->name == part) {
                next = child->transform();
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself, which is how SetParent also refuses to put an object
// under itself. A null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    // Asking for the present parent changes nothing, so the object keeps its place among its
    // siblings.
    if (newParent == parent()) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle

    // Read before any relinking: afterwards the same calls would walk the new chain.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = go->activeInHierarchy();

    std::unique_ptr<GameObject> owned;
    if (GameObject* old = go->parent_) {
        auto& siblings = old->children_;
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
            if (it->get() == go) {
                // Ownership is taken out before the erase, which would otherwise destroy the
                // object along with its list entry.
                owned = std::move(*it);
                siblings.erase(it);
                break;
            }
    } else {
        owned = go->scene_->TakeRoot(go);
    }

    Scene* targetScene = go->scene_;
    go->LinkParent(nullptr);
    go->scene_ = nullptr;
    if (newParent) {
        // The link is set before the pose is restored below, since SetPosition and SetRotation
        // convert through parent().
        go->LinkParent(newParent->gameObject());
        newParent->gameObject()->children_.push_back(std::move(owned));
    } else {
        (targetScene ? *targetScene : SceneManager::ActiveScene()).AddRoot(std::move(owned));
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one;
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        // World scale 2 under a parent of scale 4 gives local 0.5. Where the parent's scale is 0
        // no local value can restore it, so the world value is stored as it is.
        localScale_ = Vector3(safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                              safeDiv(worldScale.z, parentScale.z));
    }
    // Covers the scale written directly above, and the case where the local pose stays but the new
    // parent moves the world one.
    MarkChanged();

    GameObject::HierarchyChanged();
    const bool isActive = go->activeInHierarchy();
    // Reported last, when links, ownership and pose are all settled. An object inactive both
    // before and after reports nothing.
    if (wasActive && isActive) LiveList::Moved(*go);
    if (!wasActive && isActive) Lifecycle::Activated(*go);
    if (wasActive && !isActive) Lifecycle::Deactivated(*go);
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    if (!p) return localPosition_;
    const uint64_t stamp = ChainChangeStamp();
    // Stamps start at 1, so the initial 0 never matches and the first call computes. A hit still
    // walks the chain for its stamp but skips the rotations and scalings.
    if (stamp != worldPositionStamp_) {
        worldPosition_ = p->TransformPoint(localPosition_);
        worldPositionStamp_ = stamp;
    }
    return worldPosition_;
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

// An axis by axis product that leaves rotations out: local (3, 1, 1) under a parent of (2, 1, 1)
// gives (6, 1, 1).
Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) return localScale_;
    return Vector3::Scale(p->lossyScale(), localScale_);
}

void Transform::SetPosition(const Vector3& world) {
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
    MarkChanged();
}

void Transform::SetRotation(const Quaternion& world) {
    const Transform* p = parent();
    localRotation_ = p ? Quaternion::Inverse(p->rotation()) * world : world;
    MarkChanged();
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// Stamps only grow, so a write anywhere up the chain raises the maximum above its old value: own
// 5, parent 9 and grandparent 7 give 9, and a new write to the grandparent gives at least 10.
uint64_t Transform::ChainChangeStamp() const {
    uint64_t latest = changed_;
    for (const Transform* p = parent(); p; p = p->parent()) latest = std::max(latest, p->changed_);
    return latest;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    const Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

// Drawing only: the affine product gives localToWorldMatrix's values, but for a zero's sign.
const Matrix4x4& Transform::PassLocalToWorld(uint64_t pass) const {
    // Pass 0 means no caching: the matrix is worked out again at each call, parents included.
    if (pass != 0 && passStamp_ == pass) return passWorld_;
    const Transform* p = parent();
    return p ? PassLocalToWorld(pass, p->PassLocalToWorld(pass)) : PassLocalToWorld(pass, Matrix4x4::identity);
}

// The result refers to this transform's own storage, which the next computation overwrites. For a
// root, parentWorld is not used.
const Matrix4x4& Transform::PassLocalToWorld(uint64_t pass, const Matrix4x4& parentWorld) const {
    if (pass != 0 && passStamp_ == pass) return passWorld_;
    if (parent())
        affine::TimesTRSInto(parentWorld, localPosition_, localRotation_, localScale_, passWorld_);
    else
        passWorld_ = affine::TRS(localPosition_, localRotation_, localScale_);
    passStamp_ = pass;
    return passWorld_;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 v = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
    const Transform* p = parent();
    return p ? p->TransformPoint(v) : v;
}

// Undoes TransformPoint from the root down, each step removing translation, then rotation, then
// scale. With an unrotated root at x = 10 and scale 2, world x = 14 becomes 4, then 2. An axis of
// scale 0 gives 0.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Transform* p = parent();
    const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    const Vector3 v = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return Vector3(safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z));
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return rotation() * local; }

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return Quaternion::Inverse(rotation()) * world;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    Vector3 v = localRotation_ * Vector3::Scale(localScale_, local);
    const Transform* p = parent();
    return p ? p->TransformVector(v) : v;
}

void Transform::Translate(const Vector3& delta, bool relativeToSelf) {
    SetPosition(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(const Vector3& eulerDegrees, bool relativeToSelf) {
    const Quaternion q = Quaternion::Euler(eulerDegrees);
    if (relativeToSelf)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Vector3 dir = worldTarget - position();
    // A target at the object's own position gives no direction, so the rotation stays.
    if (dir.sqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(dir, worldUp));
}

}  // namespace engine
