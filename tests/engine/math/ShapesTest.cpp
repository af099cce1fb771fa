// Bounds, Ray, Rect and LayerMask: the small geometric value types.
#include <gtest/gtest.h>

#include <cmath>

#include "MathTestSupport.h"
#include "engine/math/Bounds.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

namespace engine {
namespace {

// distance is the value expected in the output argument, which is 0 for a miss; name identifies
// the case in a failure.
struct RayCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    bool hit;
    float distance;
};

TEST(Bounds, IntersectRayReportsTheEntryDistance) {
    const Bounds box(Vector3::zero, Vector3(2, 2, 2));  // -1..1 on every axis
    // Distances are in world units along the normalized direction, so {0, 0, 10} from z = -5 still
    // gives 4 and not 0.4. The diagonal enters at the corner (-1, -1, -1), 4 away on each axis,
    // hence 4 times the root of 3.
    const RayCase cases[] = {
        {"head-on", {0, 0, -5}, Vector3::forward, true, 4.0f},
        {"unnormalized direction", {0, 0, -5}, {0, 0, 10}, true, 4.0f},
        {"pointing away", {0, 0, -5}, Vector3::back, false, 0.0f},
        {"box behind", {0, 0, 5}, Vector3::forward, false, 0.0f},
        {"origin inside", {0.5f, 0, 0}, Vector3::right, true, 0.0f},
        {"parallel outside the slab", {0, 2, -5}, Vector3::forward, false, 0.0f},
        {"grazing a face", {1, 0, -5}, Vector3::forward, true, 4.0f},
        // Parallel to z and exactly on the min z face: 0 / 0 must not turn into NaN.
        {"grazing the last axis's min face", {-5, 0, -1}, Vector3::right, true, 4.0f},
        {"diagonal", {-5, -5, -5}, {1, 1, 1}, true, 4.0f * std::sqrt(3.0f)},
        {"diagonal miss", {-5, 0, -5}, {1, 0, -1}, false, 0.0f},
        {"zero direction inside", {0, 0, 0}, Vector3::zero, true, 0.0f},
    };
    for (const RayCase& c : cases) {
        // Starts at -1 so that a miss has to write 0 rather than leave the output untouched.
        float distance = -1.0f;
        EXPECT_EQ(box.IntersectRay(Ray(c.origin, c.direction), distance), c.hit) << c.name;
        EXPECT_NEAR(distance, c.distance, 1e-5f) << c.name;
    }
}

TEST(Bounds, EncapsulateClosestPointAndContainment) {
    // Starts as a single point, which stays part of the result. The added point widens x to -1..1
    // and y to 1..2; the added box spans x 2..4 and y and z -1..1, giving the corners checked
    // below.
    Bounds b(Vector3(1, 1, 1), Vector3::zero);
    b.Encapsulate(Vector3(-1, 2, 1));
    b.Encapsulate(Bounds(Vector3(3, 0, 0), Vector3(2, 2, 2)));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(4, 2, 1));
    EXPECT_EQ(b.center, Vector3(1.5f, 0.5f, 0));
    EXPECT_EQ(b.size(), Vector3(5, 3, 2));

    EXPECT_TRUE(b.Contains(Vector3(4, 2, 1)));  // faces are inside
    EXPECT_FALSE(b.Contains(Vector3(4.001f, 0, 0)));
    EXPECT_EQ(b.ClosestPoint(Vector3(0, 0, 0)), Vector3(0, 0, 0));
    EXPECT_EQ(b.ClosestPoint(Vector3(10, 5, 0)), Vector3(4, 2, 0));
    // The closest point is (4, 2, 0), so the gaps are 6 in x and 3 in y.
    EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(10, 5, 0)), 36.0f + 9.0f);
    EXPECT_EQ(b.SqrDistance(Vector3(1, 1, 0)), 0.0f);

    const Bounds touching(Vector3(5, 0, 0), Vector3(2, 2, 2));  // x from 4 to 6
    // Sharing only the face at x = 4 counts as intersecting, unlike Rect::Overlaps. The next box
    // starts at x = 4.5 and misses.
    EXPECT_TRUE(b.Intersects(touching));
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(5.5f, 0, 0), Vector3(2, 2, 2))));

    // The amount is added to the whole size, so each face moves out by 1.
    b.Expand(2.0f);
    EXPECT_EQ(b.size(), Vector3(7, 5, 4));
}

TEST(Ray, KeepsAUnitDirection) {
    Ray ray(Vector3(1, 0, 0), Vector3(0, 0, 5));
    EXPECT_EQ(ray.direction(), Vector3::forward);
    // The distance is measured along the unit direction: 2.5 along z, not 2.5 times the original
    // length of 5.
    EXPECT_EQ(ray.GetPoint(2.5f), Vector3(1, 0, 2.5f));
    ray.SetDirection(Vector3(0, -3, 0));
    EXPECT_EQ(ray.direction(), Vector3::down);
}

TEST(Rect, ContainsIsHalfOpenAndOverlapsIsStrict) {
    const Rect r = Rect::MinMaxRect(0, 0, 4, 2);
    EXPECT_EQ(r, Rect(0, 0, 4, 2));
    EXPECT_EQ(r.center(), Vector2(2, 1));
    const struct {
        Vector2 p;
        bool inside;
    } points[] = {{{0, 0}, true}, {{3.99f, 1.99f}, true}, {{4, 1}, false}, {{2, 2}, false}, {{-0.01f, 1}, false}};
    // The minimum edges are inside and the maximum edges outside, so a point on the border between
    // two adjoining rects belongs to one of them only.
    for (const auto& c : points) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p;

    EXPECT_TRUE(r.Overlaps(Rect(3, 1, 2, 2)));
    EXPECT_FALSE(r.Overlaps(Rect(4, 0, 1, 1)));  // shares an edge only
    EXPECT_TRUE(r.Overlaps(Rect(1, 0.5f, 1, 1)));  // fully inside

    Rect moved = r;
    // Moving the left edge keeps the right edge in place, so the width drops from 4 to 3.
    moved.SetXMin(1);
    EXPECT_EQ(moved.xMax(), 4.0f);
    EXPECT_EQ(moved.width, 3.0f);
}

TEST(LayerMask, ContainsOnlyItsLayers) {
    // Bit 31 is the sign bit of a 32-bit int, so this mask is negative; the shift is done unsigned
    // and then cast.
    const LayerMask mask = (1 << 0) | (1 << 8) | static_cast<int>(1u << 31);
    EXPECT_TRUE(mask.Contains(0));
    EXPECT_TRUE(mask.Contains(8));
    EXPECT_TRUE(mask.Contains(31));
    EXPECT_FALSE(mask.Contains(1));
    // Some processors reduce a shift count modulo 32, which would turn 32 into layer 0 and -1 into
    // layer 31. Both are set in this mask, so a missing range check would show.
    EXPECT_FALSE(mask.Contains(32));
    EXPECT_FALSE(mask.Contains(-1));
    // Every bit is set here, so only the range check can reject layer 40.
    EXPECT_FALSE(LayerMask(-1).Contains(40));
    const int raw = mask;
    EXPECT_EQ(raw & (1 << 8), 1 << 8);
    EXPECT_TRUE(LayerMask::FromLayer(5).Contains(5));
    // A layer out of range gives an empty mask.
    EXPECT_EQ(LayerMask::FromLayer(32), 0);
}

}  // namespace
}  // namespace engine
