#pragma once

// Engine-internal: the simulation's pair test where a trigger meets another shape and both are
// spheres, capsules or boxes.
//
// A trigger only asks whether it touches: its contacts move nothing and are read as "in or
// out" when the step's pairs are compared. Bullet's general convex test answers that with a
// penetration search (GJK, then EPA) whenever a shape's core is inside the other, which is
// every step a ball flies through a detection volume or a pawn stands in a zone. These pairs
// get the closed-form overlap of ShapeQueries.h instead, and one contact point when it holds.
//
// The pair keeps the lifetime Bullet gives it: its algorithm is made, and its manifold taken
// from the dispatcher, at the same moments as the convex test's would be, so the manifold
// list (whose order the solver follows for the pairs that do respond) stays as it was.
// Everything else (hulls, meshes, planes) keeps Bullet's own test.

#include <btBulletCollisionCommon.h>

namespace engine::bullet {

class TriggerPairs {
public:
    TriggerPairs() = default;
    TriggerPairs(const TriggerPairs&) = delete;
    TriggerPairs& operator=(const TriggerPairs&) = delete;

    // Registers the test on the dispatcher for the type pairs it answers; this object must
    // outlive every pair the dispatcher makes.
    void Register(btCollisionDispatcher& dispatcher);

    // Only the contact pass whose pairs are read needs the answer; another pass (Bullet's own,
    // inside its step) leaves the pairs empty, since the read pass starts them afresh anyway.
    void SetWanted(bool wanted) { wanted_ = wanted; }

private:
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithmCreateFunc* general = nullptr;  // the dispatcher's own for the type pair
        const bool* wanted = nullptr;
        bool takeNow = false;  // the manifold as the pair is made (Bullet's box pair), not at its first test
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };
    static constexpr int kTypePairs = 7;
    CreateFunc funcs_[kTypePairs];
    bool wanted_ = false;
};

}  // namespace engine::bullet
