/*
 * Keeps the last sphere cast and the last capsule overlap, each with the shape, layers and trigger
 * rule it was run with. An ask that fits the stored entry is filtered from it; otherwise one wider
 * query replaces the entry and is filtered the same way. The two entries are independent, so a new
 * cast leaves the overlap usable.
 */
#include "pawns/ZBSweepMemo.h"

#include "core/ZBLayer.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {

// The query filter's own layer test, so a narrower ask keeps exactly the hits its query would.
bool Keeps(const engine::Collider& c, int32_t mask, bool triggers) {
    return ZBLayer::LayerContains(mask, c.gameObject()->layer) && (triggers || !c.isTrigger);
}

}  // namespace

bool ZBSweepMemo::Matches(const engine::Vector3& origin, float radius, const engine::Vector3& direction,
                          float maxDistance, int32_t layerMask, bool triggers) const {
    // Shapes must be exactly equal, but layers need only be a subset: a stored mask of 0110 serves
    // 0010, while 1010 leaves bit 1000 over and misses. A result stored with triggers also serves
    // an ask without them, as Keeps drops them; the reverse would lose hits.
    return valid_ && origin == origin_ && direction == direction_ && radius == radius_ &&
           maxDistance == maxDistance_ && (layerMask & ~mask_) == 0 && (triggers_ || !triggers);
}

int ZBSweepMemo::SphereCast(const engine::Vector3& origin, float radius, const engine::Vector3& direction,
                            engine::RaycastHit* results, int capacity, float maxDistance, int32_t layerMask,
                            engine::QueryTriggerInteraction q, int32_t wideMask) {
    const bool triggers = engine::Physics::HitsTriggers(q);
    if (!Matches(origin, radius, direction, maxDistance, layerMask, triggers)) {
        // Cleared before hits_ is overwritten, so the early return below cannot leave the old
        // shape paired with new hits.
        valid_ = false;
        ++queries_;
        const int32_t mask = layerMask | wideMask;
        const auto rule = triggers ? engine::QueryTriggerInteraction::Collide : engine::QueryTriggerInteraction::Ignore;
        count_ = engine::Physics::SphereCastNonAlloc(origin, radius, direction, hits_.data(), kCapacity, maxDistance,
                                                     mask, rule);
        // A full buffer may have lost hits of the asked layers to those of wideMask. The ask is
        // then run again on its own layers, straight into the caller's array, and nothing is
        // stored.
        if (engine::Physics::LastQueryTruncated()) {
            ++queries_;
            return engine::Physics::SphereCastNonAlloc(origin, radius, direction, results, capacity, maxDistance,
                                                       layerMask, q);
        }
        valid_ = true;
        origin_ = origin;
        direction_ = direction;
        radius_ = radius;
        maxDistance_ = maxDistance;
        mask_ = mask;
        triggers_ = triggers;
    }
    int n = 0;
    // The limit counts kept hits, not those looked at, so hits on other layers take no room in
    // results.
    for (int i = 0; i < count_ && n < capacity; ++i)
        if (Keeps(*hits_[static_cast<size_t>(i)].collider, layerMask, triggers)) results[n++] = hits_[static_cast<size_t>(i)];
    return n;
}

int ZBSweepMemo::OverlapCapsule(const engine::Vector3& point0, const engine::Vector3& point1, float radius,
                                engine::Collider** results, int capacity, int32_t layerMask,
                                engine::QueryTriggerInteraction q, int32_t wideMask) {
    const bool triggers = engine::Physics::HitsTriggers(q);
    // The same subset rule as in Matches, with both end points in their given order: swapping
    // point0 and point1 is a miss.
    const bool matches = overlapValid_ && point0 == point0_ && point1 == point1_ && radius == overlapRadius_ &&
                         (layerMask & ~overlapMask_) == 0 && (overlapTriggers_ || !triggers);
    if (!matches) {
        overlapValid_ = false;
        ++queries_;
        const int32_t mask = layerMask | wideMask;
        const auto rule = triggers ? engine::QueryTriggerInteraction::Collide : engine::QueryTriggerInteraction::Ignore;
        overlapCount_ =
            engine::Physics::OverlapCapsuleNonAlloc(point0, point1, radius, overlaps_.data(), kCapacity, mask, rule);
        if (engine::Physics::LastQueryTruncated()) {
            ++queries_;
            return engine::Physics::OverlapCapsuleNonAlloc(point0, point1, radius, results, capacity, layerMask, q);
        }
        overlapValid_ = true;
        point0_ = point0;
        point1_ = point1;
        overlapRadius_ = radius;
        overlapMask_ = mask;
        overlapTriggers_ = triggers;
    }
    int n = 0;
    // Reads the stored overlaps in order and stops once results is full.
    for (int i = 0; i < overlapCount_ && n < capacity; ++i)
        if (Keeps(*overlaps_[static_cast<size_t>(i)], layerMask, triggers)) results[n++] = overlaps_[static_cast<size_t>(i)];
    return n;
}
