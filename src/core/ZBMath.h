#pragma once

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

class ZBMath {
public:
    static constexpr float TAU = 6.2831855f;           // 2 pi
    static constexpr float PHI = 1.618034f;            // (1 + sqrt 5) / 2
    static constexpr float GOLDEN_ANGLE = 2.3999631f;  // pi (3 - sqrt 5), radians

    // The board direction closest to v: the dominant of x and z as a unit axis, y ignored.
    // A tie goes to z; a zero vector stays zero.
    static engine::Vector3 GetFixDirection(const engine::Vector3& v);
    static engine::Vector3 SnapToAxis(const engine::Vector3& v) { return GetFixDirection(v); }

    // Bytes in memory order (least significant first), two upper-case digits each:
    // 1.0f gives "0000803F". For comparing exact values between runs.
    static std::string ToHex(float value);
    static std::string ToHex(const engine::Vector3& v);
    static std::string ToHex(const engine::Vector4& v);
    static std::string ToHex(const engine::Quaternion& q);
};
