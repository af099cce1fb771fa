#include "engine/physics/ShapeQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::shapes {
namespace {

constexpr float kTiny = 1e-12f;

float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector3 ToLocal(const Box& box, const Vector3& world) {
    const Vector3 d = world - box.center;
    return {Dot(d, box.axis[0]), Dot(d, box.axis[1]), Dot(d, box.axis[2])};
}
Vector3 DirToLocal(const Box& box, const Vector3& dir) {
    return {Dot(dir, box.axis[0]), Dot(dir, box.axis[1]), Dot(dir, box.axis[2])};
}
Vector3 DirToWorld(const Box& box, const Vector3& local) {
    return box.axis[0] * local.x + box.axis[1] * local.y + box.axis[2] * local.z;
}
Vector3 ToWorld(const Box& box, const Vector3& local) { return box.center + DirToWorld(box, local); }

Vector3 Clamp(const Vector3& p, const Vector3& h) {
    return {std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y), std::clamp(p.z, -h.z, h.z)};
}

// Entry of the ray o + d t (d unit) into a ball, for a start outside it.
bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
    const Vector3 m = o - c;
    const float b = Dot(m, d);
    const float cc = Dot(m, m) - r * r;
    if (cc > 0.0f && b > 0.0f) return false;
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

// Entry through the side of the cylinder around p-q; a start inside the unbounded cylinder
// enters through the end balls instead.
bool RayCylinder(const Vector3& o, const Vector3& d, const Vector3& p, const Vector3& q, float r, float& t) {
    const Vector3 ax = q - p;
    const float len2 = Dot(ax, ax);
    if (len2 <= kTiny) return false;
    const Vector3 m = o - p;
    const float md = Dot(m, ax), dd = Dot(d, ax);
    const Vector3 mp = m - ax * (md / len2), dp = d - ax * (dd / len2);
    const float a = Dot(dp, dp);
    if (a <= kTiny) return false;
    const float b = Dot(mp, dp), c = Dot(mp, mp) - r * r;
    if (c <= 0.0f || b > 0.0f) return false;
    const float disc = b * b - a * c;
    if (disc < 0.0f) return false;
    const float tt = (-b - std::sqrt(disc)) / a;
    const float s = (md + dd * tt) / len2;
    if (s < 0.0f || s > 1.0f) return false;
    t = tt;
    return true;
}

// The nearest of several candidate hits: each test writes its distance to `t`, then Take.
struct Nearest {
    bool hit = false;
    float best = 0.0f, t = 0.0f;
    void Take(bool ok) {
        if (ok && (!hit || t < best)) {
            best = t;
            hit = true;
        }
    }
};

bool RayCapsule(const Vector3& o, const Vector3& d, const Vector3& p, const Vector3& q, float r, float& t) {
    Nearest n;
    n.Take(RaySphere(o, d, p, r, n.t));
    if (!(p == q)) {
        n.Take(RaySphere(o, d, q, r, n.t));
        n.Take(RayCylinder(o, d, p, q, r, n.t));
    }
    t = n.best;
    return n.hit;
}

// Slab test of the ray against the box of half extents h at the origin, from t = 0.
bool RayAabb(const Vector3& o, const Vector3& d, const Vector3& h, float maxT, float& t) {
    float t0 = 0.0f, t1 = maxT;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < kTiny) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float ta = (-h[i] - o[i]) * inv, tb = (h[i] - o[i]) * inv;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    t = t0;
    return true;
}

// Nearest point of the segment to the origin-centred box of half extents h, in its frame:
// the squared distance is convex and piecewise quadratic between the points where the segment
// crosses a face plane, so each piece is minimised in closed form.
float LocalSegmentBox(const Vector3& p0, const Vector3& p1, const Vector3& h, float& tBest) {
    // A point (a sphere's core): the pieces below all come back to its own distance.
    if (p0 == p1) {
        tBest = 0.0f;
        return (p0 - Clamp(p0, h)).sqrMagnitude();
    }
    const Vector3 d = p1 - p0;
    float cuts[8];
    int n = 0;
    cuts[n++] = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < kTiny) continue;
        for (const float face : {-h[i], h[i]}) {
            const float t = (face - p0[i]) / d[i];
            if (t > 0.0f && t < 1.0f) cuts[n++] = t;
        }
    }
    cuts[n++] = 1.0f;
    for (int i = 1; i < n; ++i)  // at most eight: insertion sort
        for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
    auto at = [&](float t) {
        const Vector3 p = p0 + d * t;
        return (p - Clamp(p, h)).sqrMagnitude();
    };
    float best = at(0.0f);
    tBest = 0.0f;
    for (int k = 0; k + 1 < n; ++k) {
        const float ta = cuts[k], tb = cuts[k + 1];
        const float mid = 0.5f * (ta + tb);
        float A = 0.0f, B = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float x = p0[i] + d[i] * mid;
            float offset;
            if (x > h[i]) offset = p0[i] - h[i];
            else if (x < -h[i]) offset = p0[i] + h[i];
            else continue;
            A += d[i] * d[i];
            B += 2.0f * offset * d[i];
        }
        const float t = A > kTiny ? std::clamp(-B / (2.0f * A), ta, tb) : tb;
        const float v = at(t);
        if (v < best) {
            best = v;
            tBest = t;
        }
    }
    return best;
}

}  // namespace

float SegmentDistanceSq(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1, float& s,
                        float& t) {
    const Vector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    s = 0.0f;
    t = 0.0f;
    if (a > kTiny || e > kTiny) {
        if (a <= kTiny) {
            t = std::clamp(f / e, 0.0f, 1.0f);
        } else {
            const float c = Dot(d1, r);
            if (e <= kTiny) {
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else {
                const float b = Dot(d1, d2), denom = a * e - b * b;
                s = denom > 0.0f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
                t = (b * s + f) / e;
                if (t < 0.0f) {
                    t = 0.0f;
                    s = std::clamp(-c / a, 0.0f, 1.0f);
                } else if (t > 1.0f) {
                    t = 1.0f;
                    s = std::clamp((b - c) / a, 0.0f, 1.0f);
                }
            }
        }
    }
    return ((p0 + d1 * s) - (q0 + d2 * t)).sqrMagnitude();
}

float SegmentBoxDistanceSq(const Vector3& p0, const Vector3& p1, const Box& box, Vector3& onSegment, Vector3& onBox) {
    const Vector3 a = ToLocal(box, p0), b = ToLocal(box, p1);
    float t = 0.0f;
    const float d2 = LocalSegmentBox(a, b, box.half, t);
    const Vector3 p = a + (b - a) * t;
    onSegment = ToWorld(box, p);
    onBox = ToWorld(box, Clamp(p, box.half));
    return d2;
}

Sure RayEnters(const Vector3& origin, const Vector3& dir, float length, const Round& other, float band) {
    const float inner = other.radius - band, outer = other.radius + band;
    float s, t;
    const float start = SegmentDistanceSq(origin, origin, other.a, other.b, s, t);
    // A ray reports nothing it starts in.
    if (inner > 0.0f && start < inner * inner) return Sure::No;
    if (start <= outer * outer) return Sure::Unsure;
    const float pass = SegmentDistanceSq(origin, origin + dir * length, other.a, other.b, s, t);
    if (pass > outer * outer) return Sure::No;
    if (inner <= 0.0f || pass >= inner * inner) return Sure::Unsure;
    float entry;
    if (!RayCapsule(origin, dir, other.a, other.b, other.radius, entry)) return Sure::Unsure;
    return entry <= length - band ? Sure::Yes : Sure::Unsure;
}

bool Overlap(const Round& a, const Round& b) {
    float s, t;
    const float reach = a.radius + b.radius;
    return SegmentDistanceSq(a.a, a.b, b.a, b.b, s, t) <= reach * reach;
}

// Two answers need no search, and give what the search would: a core end inside the box is at
// distance 0, the search's first candidate; a core beyond one face by more than the radius on
// both ends (with a margin far above the rounding of the search's points) is out of reach.
// Most of a crowd's candidates are the tiles beside the one a pawn stands on.
bool Overlap(const Round& a, const Box& b) {
    const Vector3 p0 = ToLocal(b, a.a), p1 = ToLocal(b, a.b);
    const Vector3& h = b.half;
    const float r = a.radius, reach = std::abs(r);
    for (int i = 0; i < 3; ++i) {
        const float slack = 1e-3f * reach + 1e-5f * (1.0f + std::abs(p0[i]) + std::abs(p1[i]) + h[i]);
        const float beyond = h[i] + reach + slack;
        if ((p0[i] > beyond && p1[i] > beyond) || (p0[i] < -beyond && p1[i] < -beyond)) return false;
    }
    constexpr float kMax = std::numeric_limits<float>::max();
    if (std::abs(p0.x) <= h.x && std::abs(p0.y) <= h.y && std::abs(p0.z) <= h.z && std::abs(p1.x) <= kMax &&
        std::abs(p1.y) <= kMax && std::abs(p1.z) <= kMax)
        return 0.0f <= r * r;
    float t = 0.0f;
    return LocalSegmentBox(p0, p1, h, t) <= r * r;
}

bool Overlap(const Box& a, const Box& b) {
    const Vector3 p = b.center - a.center;
    const float pp[3] = {Dot(a.axis[0], p), Dot(a.axis[1], p), Dot(a.axis[2], p)};
    const float A[3] = {a.half.x, a.half.y, a.half.z}, B[3] = {b.half.x, b.half.y, b.half.z};
    float R[3][3], Q[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Dot(a.axis[i], b.axis[j]);
            Q[i][j] = std::abs(R[i][j]);
        }
    for (int i = 0; i < 3; ++i)
        if (std::abs(pp[i]) - (A[i] + B[0] * Q[i][0] + B[1] * Q[i][1] + B[2] * Q[i][2]) > 0.0f) return false;
    for (int j = 0; j < 3; ++j)
        if (std::abs(Dot(b.axis[j], p)) - (A[0] * Q[0][j] + A[1] * Q[1][j] + A[2] * Q[2][j] + B[j]) > 0.0f)
            return false;
    for (auto& row : Q)
        for (float& q : row) q += 1.0e-5f;
    constexpr float kEdge = 1.19209290e-07f;
    // Axis a_i x b_j: i1, i2 and j1, j2 are the other two of each.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float sep = pp[i2] * R[i1][j] - pp[i1] * R[i2][j];
            const float reach = A[i1] * Q[i2][j] + A[i2] * Q[i1][j] + B[j1] * Q[i][j2] + B[j2] * Q[i][j1];
            if (std::abs(sep) - reach > kEdge) return false;
        }
    }
    return true;
}

Sure BoxesOverlap(const Box& a, const Box& b, float band) {
    const Vector3 grow(band, band, band);
    Box a1 = a, b1 = b;
    a1.half = a.half + grow;
    b1.half = b.half + grow;
    if (!Overlap(a1, b1)) return Sure::No;
    // A point of both shrunk boxes lies band deep inside both.
    a1.half = a.half - grow;
    b1.half = b.half - grow;
    const bool thick = a1.half.x > 0.0f && a1.half.y > 0.0f && a1.half.z > 0.0f && b1.half.x > 0.0f &&
                       b1.half.y > 0.0f && b1.half.z > 0.0f;
    return thick && Overlap(a1, b1) ? Sure::Yes : Sure::Unsure;
}

bool SweepSphere(const Vector3& origin, float r, const Vector3& dir, float length, const Round& other, Contact& out) {
    float t = 0.0f;
    if (!RayCapsule(origin, dir, other.a, other.b, r + other.radius, t) || !(t < length)) return false;
    const Vector3 c = origin + dir * t;
    float s, u;
    SegmentDistanceSq(c, c, other.a, other.b, s, u);
    const Vector3 core = other.a + (other.b - other.a) * u;
    Vector3 n = (c - core).normalized();
    if (n == Vector3::zero) n = -dir;
    out = {t, core + n * other.radius, n};
    return true;
}

bool SweepSphere(const Vector3& origin, float r, const Vector3& dir, float length, const Box& other, Contact& out) {
    const Vector3 o = ToLocal(other, origin), d = DirToLocal(other, dir);
    const Vector3& h = other.half;
    float t = 0.0f;
    if (!RayAabb(o, d, h + Vector3(r, r, r), length, t) || !(t < length)) return false;
    const Vector3 p = o + d * t;
    const int outside = (std::abs(p.x) > h.x) + (std::abs(p.y) > h.y) + (std::abs(p.z) > h.z);
    if (outside > 1) {
        // Near an edge or corner: the rounded box is three boxes grown along one axis each
        // and a capsule on each of the twelve edges; the first of them touched is the hit.
        Nearest n;
        for (int i = 0; i < 3; ++i) {
            Vector3 grown = h;
            grown[i] += r;
            n.Take(RayAabb(o, d, grown, length, n.t));
            const int j = (i + 1) % 3, k = (i + 2) % 3;
            for (const float sj : {-1.0f, 1.0f})
                for (const float sk : {-1.0f, 1.0f}) {
                    Vector3 e0, e1;
                    e0[i] = -h[i];
                    e1[i] = h[i];
                    e0[j] = e1[j] = sj * h[j];
                    e0[k] = e1[k] = sk * h[k];
                    n.Take(RayCapsule(o, d, e0, e1, r, n.t));
                }
        }
        if (!n.hit || !(n.best < length)) return false;
        t = n.best;
    }
    const Vector3 c = o + d * t;
    const Vector3 q = Clamp(c, h);
    Vector3 n = (c - q).normalized();
    if (n == Vector3::zero) n = -d;
    out = {t, ToWorld(other, q), DirToWorld(other, n)};
    return true;
}

bool Penetration(const Round& a, const Round& b, Vector3& direction, float& depth) {
    float s, t;
    const float reach = a.radius + b.radius;
    const float d2 = SegmentDistanceSq(a.a, a.b, b.a, b.b, s, t);
    if (!(d2 < reach * reach)) return false;
    const Vector3 pa = a.a + (a.b - a.a) * s, pb = b.a + (b.b - b.a) * t;
    const float d = std::sqrt(d2);
    depth = reach - d;
    if (d > 1e-6f) {
        direction = (pa - pb) / d;
        return true;
    }
    // Cores crossing: out across both axes, or sideways from a's.
    Vector3 n = Cross(a.b - a.a, b.b - b.a).normalized();
    if (n == Vector3::zero) n = Cross(a.b - a.a, Vector3::right).normalized();
    if (n == Vector3::zero) n = Cross(a.b - a.a, Vector3::forward).normalized();
    direction = n == Vector3::zero ? Vector3::up : n;
    return true;
}

bool Penetration(const Round& a, const Box& b, Vector3& direction, float& depth) {
    Vector3 onSegment, onBox;
    const float d2 = SegmentBoxDistanceSq(a.a, a.b, b, onSegment, onBox);
    if (!(d2 < a.radius * a.radius)) return false;
    const float d = std::sqrt(d2);
    if (d > 1e-6f) {
        depth = a.radius - d;
        direction = (onSegment - onBox) / d;
        return true;
    }
    // The core meets the box: the least push of the core out of it, along a face normal or
    // across the core and an edge, then the radius on top.
    const Vector3 p0 = ToLocal(b, a.a), p1 = ToLocal(b, a.b);
    const Vector3 m = (p0 + p1) * 0.5f, h = (p1 - p0) * 0.5f;
    const Vector3 hd = h.normalized();
    bool found = false;
    float best = 0.0f;
    Vector3 axis;
    auto consider = [&](const Vector3& n) {
        const float reach = b.half.x * std::abs(n.x) + b.half.y * std::abs(n.y) + b.half.z * std::abs(n.z) +
                            std::abs(Dot(h, n));
        const float overlap = reach - std::abs(Dot(m, n));
        if (!found || overlap < best) {
            found = true;
            best = overlap;
            axis = Dot(m, n) < 0.0f ? -n : n;
        }
    };
    const Vector3 units[3] = {Vector3::right, Vector3::up, Vector3::forward};
    for (const Vector3& u : units) consider(u);
    if (hd != Vector3::zero)
        for (const Vector3& u : units) {
            const Vector3 n = Cross(hd, u);
            if (n.sqrMagnitude() > 1e-6f) consider(n.normalized());
        }
    depth = std::max(best, 0.0f) + a.radius;
    direction = DirToWorld(b, axis);
    return true;
}

}  // namespace engine::shapes
