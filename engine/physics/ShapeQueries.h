#pragma once

// Engine-internal: closed-form tests between spheres, capsules and boxes, the shapes almost
// every query meets. Plain single-precision arithmetic in a fixed order, so each answer is
// the same on every run. Bullet's general tests stay for hulls and meshes.

#include "engine/math/Vector3.h"

namespace engine::shapes {

// A sphere (a == b) or capsule: every point within radius of the core segment a-b.
struct Round {
    Vector3 a, b;
    float radius = 0.0f;
};

// An oriented box: centre, unit axes and half extents along them.
struct Box {
    Vector3 center;
    Vector3 axis[3];
    Vector3 half;
};

// Where a moving shape first touches another: the travel, the touching point on the other
// shape and the other's outward normal there.
struct Contact {
    float distance = 0.0f;
    Vector3 point, normal;
};

// Squared distance between segments p0-p1 and q0-q1 and the parameters of the nearest points.
float SegmentDistanceSq(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1, float& s,
                        float& t);
// Squared distance between segment p0-p1 and the box, with the nearest points of each.
float SegmentBoxDistanceSq(const Vector3& p0, const Vector3& p1, const Box& box, Vector3& onSegment, Vector3& onBox);

// Touching counts.
bool Overlap(const Round& a, const Round& b);
bool Overlap(const Round& a, const Box& b);
// The separating axis test over the 15 axes, with Bullet's box-box tolerances: a face axis
// separates past 0, an edge axis (its rotation terms padded by 1e-5, so near-parallel edges
// never decide) past 1.2e-7 unnormalised.
bool Overlap(const Box& a, const Box& b);

// A sphere of radius r at origin moving along unit dir, up to but not including length. The
// start must not overlap the other shape (an overlap is reported at distance 0 by the caller).
bool SweepSphere(const Vector3& origin, float r, const Vector3& dir, float length, const Round& other, Contact& out);
bool SweepSphere(const Vector3& origin, float r, const Vector3& dir, float length, const Box& other, Contact& out);

// Answers told in closed form only where an iterative test (Bullet's, to within its
// tolerance) cannot answer otherwise; Unsure is left to that test.
enum class Sure { No, Yes, Unsure };
// Whether a ray from origin along unit dir, up to length, enters a round shape: a ray that
// starts, passes or ends within band of the surface is Unsure.
Sure RayEnters(const Vector3& origin, const Vector3& dir, float length, const Round& other, float band);
// Whether two boxes overlap: Yes when they still do shrunk by band, No when they stay apart
// grown by it.
Sure BoxesOverlap(const Box& a, const Box& b, float band);

// The direction (unit) and distance to move a by to separate it from b; false when they
// only touch or are apart.
bool Penetration(const Round& a, const Round& b, Vector3& direction, float& depth);
bool Penetration(const Round& a, const Box& b, Vector3& direction, float& depth);

}  // namespace engine::shapes
