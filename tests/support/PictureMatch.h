#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace zbtest {

// A pixel differs when a channel moves by more than this; a picture matches while under
// kMaxDifferingShare of its pixels differ (llvmpipe is exact run to run; this leaves room for
// another Mesa's rounding).
inline constexpr int kChannelThreshold = 24;
inline constexpr double kMaxDifferingShare = 0.01;

// Compares image with tests/fixtures/render/NAME.png, which ZB_UPDATE_PICTURES=1 rewrites; this
// run's picture is left in the temporary folder under the same name.
inline void ExpectMatchesPicture(const engine::Texture2D& image, const std::string& name) {
    const std::string reference = std::string(ZB_FIXTURES_DIR) + "/render/" + name + ".png";
    const std::string written = (std::filesystem::temp_directory_path() / (name + ".png")).string();
    std::string error;
    ASSERT_TRUE(image.WritePng(written, error)) << error;
    if (std::getenv("ZB_UPDATE_PICTURES")) {
        ASSERT_TRUE(image.WritePng(reference, error)) << error;
    }
    std::unique_ptr<engine::Texture2D> expected = engine::Texture2D::LoadPng(reference, error);
    ASSERT_TRUE(expected) << error << " (run with ZB_UPDATE_PICTURES=1 to write it; this run's picture is " << written
                          << ")";
    ASSERT_EQ(expected->width, image.width);
    ASSERT_EQ(expected->height, image.height);
    int differing = 0;
    for (size_t i = 0; i < expected->pixels.size(); ++i) {
        const engine::Color32 a = expected->pixels[i], b = image.pixels[i];
        if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > kChannelThreshold) ++differing;
    }
    EXPECT_LT(differing, kMaxDifferingShare * static_cast<double>(expected->pixels.size()))
        << differing << " pixels differ from " << reference << "; this run's picture is " << written;
}

}  // namespace zbtest
