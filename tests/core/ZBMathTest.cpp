/*
 * Checks snapping a direction to a board axis, writing floats as hex bytes, quarter turns about
 * the vertical axis and linear remapping. These are pure functions compared with fixed values, so
 * the tests need no fixture and can run in any order.
 */
#include "core/ZBMath.h"

#include <gtest/gtest.h>

#include "core/ZBUtils.h"

namespace {

using engine::Vector3;

struct FixDirectionCase {
    Vector3 in;
    Vector3 expected;
};

TEST(ZBMath, GetFixDirectionSnapsToTheDominantHorizontalAxis) {
    const FixDirectionCase cases[] = {
        {{0.5f, 9.0f, -0.5f}, {0, 0, -1}},  // tie goes to z, y ignored
        {{0, 0, 0}, {0, 0, 0}},             // sign(0) is 0
        {{-2, 0, 1}, {-1, 0, 0}},
        {{0.1f, 0, 3}, {0, 0, 1}},
        {{0, 5, 0}, {0, 0, 0}},             // straight up has no board direction
    };
    for (const auto& c : cases) {
        const Vector3 got = ZBMath::GetFixDirection(c.in);
        EXPECT_EQ(got, c.expected) << c.in.x << "," << c.in.y << "," << c.in.z;
        // SnapToAxis has to agree with GetFixDirection on each of these inputs, ties and zero
        // included.
        EXPECT_EQ(ZBMath::SnapToAxis(c.in), got);
    }
}

TEST(ZBMath, ToHexWritesBytesLeastSignificantFirst) {
    // 1.0f has the bit pattern 3F800000; written from the lowest byte up it reads 00 00 80 3F.
    EXPECT_EQ(ZBMath::ToHex(1.0f), "0000803F");
    EXPECT_EQ(ZBMath::ToHex(-2.5f), "000020C0");
    EXPECT_EQ(ZBMath::ToHex(Vector3(1, 0, -2)), "0000803F 00000000 000000C0");
    EXPECT_EQ(ZBMath::ToHex(engine::Vector4(0, 0, 0, 1)), "00000000 00000000 00000000 0000803F");
    EXPECT_EQ(ZBMath::ToHex(engine::Quaternion(0, 0, 0, 1)), "00000000 00000000 00000000 0000803F");
}

TEST(ZBUtils, TurnsAboutTheVerticalAxis) {
    EXPECT_EQ(ZBUtils::Right(Vector3::forward), Vector3::right);
    EXPECT_EQ(ZBUtils::Left(Vector3::forward), Vector3::left);
    // A right turn maps (x, y, z) to (z, y, -x) and a left turn to (-z, y, x), leaving the height
    // alone. Back negates y as well.
    EXPECT_EQ(ZBUtils::Right(Vector3(1, 2, 3)), Vector3(3, 2, -1));
    EXPECT_EQ(ZBUtils::Left(Vector3(1, 2, 3)), Vector3(-3, 2, 1));
    EXPECT_EQ(ZBUtils::Back(Vector3(1, 2, 3)), Vector3(-1, -2, -3));
}

TEST(ZBUtils, RemapDoesNotClamp) {
    EXPECT_FLOAT_EQ(ZBUtils::Remap(15, 10, 20, 0, 1), 0.5f);
    EXPECT_FLOAT_EQ(ZBUtils::Remap(25, 10, 20, 0, 1), 1.5f);
    // The input lies half a range below the start: (5 - 10) / 10 = -0.5. The target range runs
    // downwards, so the result is 100 + -0.5 * -100 = 150.
    EXPECT_FLOAT_EQ(ZBUtils::Remap(5, 10, 20, 100, 0), 150.0f);
}

}  // namespace
