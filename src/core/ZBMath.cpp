#include "core/ZBMath.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// Unlike a plain sign, 0 maps to 0 so a zero direction does not snap to an axis.
float SignOrZero(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

}  // namespace

engine::Vector3 ZBMath::GetFixDirection(const engine::Vector3& v) {
    if (std::fabs(v.x) > std::fabs(v.z)) return {SignOrZero(v.x), 0.0f, 0.0f};
    return {0.0f, 0.0f, SignOrZero(v.z)};
}

std::string ZBMath::ToHex(float value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    std::string text;
    text.reserve(8);
    // Taken from the bit pattern, not from memory, so the text is the same on any host.
    for (int byte = 0; byte < 4; ++byte) {
        const uint32_t b = (bits >> (8 * byte)) & 0xFFu;
        text += kDigits[b >> 4];
        text += kDigits[b & 0xFu];
    }
    return text;
}

std::string ZBMath::ToHex(const engine::Vector3& v) { return ToHex(v.x) + " " + ToHex(v.y) + " " + ToHex(v.z); }

std::string ZBMath::ToHex(const engine::Vector4& v) {
    return ToHex(v.x) + " " + ToHex(v.y) + " " + ToHex(v.z) + " " + ToHex(v.w);
}

std::string ZBMath::ToHex(const engine::Quaternion& q) {
    return ToHex(q.x) + " " + ToHex(q.y) + " " + ToHex(q.z) + " " + ToHex(q.w);
}
