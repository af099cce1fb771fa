#include <cmath>
#include <cstdio>
#include <string>

#include "engine/render/Texture.h"
#include "tools/artgen/Models.h"

namespace artgen {

// A splat that spreads over its frames: a blob with droplets thrown further out each frame.
// White, so the material's colour tints it; soft edges so the blend shows no stair steps.
bool WriteBloodSplatSheet(const std::string& path) {
    constexpr int kCols = 4, kRows = 2, kCell = 32;
    constexpr float kPi = 3.14159265f;
    engine::Texture2D sheet(kCols * kCell, kRows * kCell, engine::Color32(255, 255, 255, 0));
    for (int frame = 0; frame < kCols * kRows; ++frame) {
        const int col = frame % kCols, rowFromTop = frame / kCols;
        const int x0 = col * kCell, y0 = (kRows - 1 - rowFromTop) * kCell;  // rows bottom-up in memory
        const float t = static_cast<float>(frame) / static_cast<float>(kCols * kRows - 1);
        const float blob = 4.0f + 7.0f * t;
        const float throwOut = blob + 1.5f + 3.5f * t;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - kCell * 0.5f;
                const float dy = static_cast<float>(y) + 0.5f - kCell * 0.5f;
                const float r = std::sqrt(dx * dx + dy * dy);
                const float a = std::atan2(dy, dx);
                // Five lobes give the rim its splash shape.
                float cover = blob * (1.0f + 0.18f * std::cos(5.0f * a + 0.7f)) - r;
                for (int d = 0; d < 6; ++d) {
                    const float da = 2.0f * kPi * static_cast<float>(d) / 6.0f + 0.4f;
                    const float px = std::cos(da) * throwOut, py = std::sin(da) * throwOut;
                    const float dr = std::sqrt((dx - px) * (dx - px) + (dy - py) * (dy - py));
                    cover = std::fmax(cover, 1.2f + 0.6f * t - dr);
                }
                const float alpha = std::fmin(std::fmax(cover + 0.5f, 0.0f), 1.0f);
                sheet.SetPixel(x0 + x, y0 + y,
                               engine::Color32(255, 255, 255, static_cast<uint8_t>(alpha * 255.0f + 0.5f)));
            }
    }
    std::string error;
    if (sheet.WritePng(path, error)) return true;
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
}

}  // namespace artgen
