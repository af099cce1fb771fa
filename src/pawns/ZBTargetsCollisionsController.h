#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Slab.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "core/ZBPawnType.h"
#include "pawns/ZBTarget.h"

namespace engine {
class Collider;
}

// One answer of a contact finder to a new contact, set in level data; the first matching
// entry of a list runs.
struct CollisionCalls {
    ZBTargetType collisionWith = ZBTargetType::Pawn;  // Other answers anything
    ZBPawnType pawnType = ZBPawnType::PawnBasic;      // for Pawn entries
    bool useLayerFilter = false;
    int32_t layerMaskForThisCollision = 0;
    bool doSelfDamage = false;
    int32_t selfDamage = 0;
    // Raised on the contact; level objects hook their reaction here.
    std::function<void()> OnCollision;

    void Fields(engine::FieldVisitor& v);

    // inCurrentCollision is null for engine contacts with things that are not targets.
    void Collided(ZBTarget* ownerDDTarget, ZBTarget* inCurrentCollision) const;
    bool Matches(const ZBTarget& other) const;
};

// The per-step contact finder of a target: one overlap query a step with the owner's own
// shape, split into the contacts that began, continue and ended. The engine's contact
// callbacks only serve the entries that answer Other.
class ZBTargetsCollisionsController : public engine::Script {
    ZB_TYPE(ZBTargetsCollisionsController, engine::Script)
public:
    ZB_SLAB_ALLOCATED(ZBTargetsCollisionsController)
    static constexpr int kMaxColliders = 50;  // more in one query are not seen

    bool collisionsEnable = true;
    engine::Ref<ZBTarget> thisTarget;
    engine::Ref<engine::Collider> thisCollider;
    engine::Ref<ZBTarget> currentCollision;
    bool ignoreAllies = true;
    int32_t layerMask = -1;
    bool allowCollisionsWithNoTargets = false;
    bool detectCollisionWithTriggers = false;
    // Touched this step, in query order.
    std::vector<engine::Ref<ZBTarget>> currentTargetCollisions;
    std::vector<engine::Ref<ZBTarget>> lastFrameCollisions;
    // Touched this step and not in the previous one (the pawn step reads it by this name).
    std::vector<engine::Ref<ZBTarget>> newContacts;
    std::vector<CollisionCalls> collisionCalls;

    void Fields(engine::FieldVisitor& v) override;
    // Fills the missing owner links and derives allowCollisionsWithNoTargets.
    void Validate();

    void FixedTick(ZBStep& step);
    void SetCollisionsEnable(bool enable) { collisionsEnable = enable; }

    template <class T> bool GetOnEnterCollisions(std::vector<T*>& out) const { return Collect(newContacts, out); }
    template <class T> bool GetOnStayCollisions(std::vector<T*>& out) const {
        return Collect(currentTargetCollisions, out);
    }
    // No duplicate test here, unlike enter and stay.
    template <class T> bool GetOnExitCollisions(std::vector<T*>& out) const {
        out.clear();
        for (const engine::Ref<ZBTarget>& ref : lastFrameCollisions) {
            ZBTarget* t = ref.Get();
            if (!t || Contains(currentTargetCollisions, t)) continue;
            if (T* c = ComponentOf<T>(*t)) out.push_back(c);
        }
        return !out.empty();
    }

    void OnCollisionEnter(const engine::Collision& c) override;
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    // Objects built in code carry no editor-filled links; fill them once here.
    void Awake() override { Validate(); }

private:
    static bool Contains(const std::vector<engine::Ref<ZBTarget>>& list, const ZBTarget* t);
    template <class T> static T* ComponentOf(ZBTarget& t) {
        if constexpr (std::is_same_v<T, ZBTarget>)
            return &t;
        else
            return t.GetComponent<T>();
    }
    template <class T> static bool Collect(const std::vector<engine::Ref<ZBTarget>>& from, std::vector<T*>& out) {
        out.clear();
        for (const engine::Ref<ZBTarget>& ref : from) {
            ZBTarget* t = ref.Get();
            if (!t) continue;
            T* c = ComponentOf<T>(*t);
            if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        }
        return !out.empty();
    }
    bool LeavesOutPawns() const;
    int Query();
    int OverlapCapsule(const engine::Vector3& p0, const engine::Vector3& p1, float radius, int32_t layerMask);

    // The last capsule query and what it found: a pawn standing still asks the same query every
    // step, and while nothing on its layers joins, leaves or moves the answer holds.
    struct CapsuleMemo {
        engine::Vector3 p0, p1;
        float radius = 0.0f;
        int32_t mask = 0;
        uint64_t version = 0;  // 0: nothing kept
        // A pawn's capsule meets a tile or two; a longer answer is not kept.
        std::array<engine::Collider*, 6> found{};
        int count = 0;
    };
    CapsuleMemo capsuleMemo_;
    bool Accepts(const ZBTarget& owner, const ZBTarget& other) const;
    void OnEngineContact(engine::Collider& other);
};
