#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {

// RGBA8 pixels on the CPU, row 0 at the bottom (as OpenGL reads them). The GPU copy is the
// render device's, refreshed when version() moves.
class Texture2D : public Object {
public:
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    Texture2D() = default;
    Texture2D(int w, int h, Color32 fill = Color32(255, 255, 255, 255));
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    void MarkChanged() { ++version_; }
    uint64_t version() const { return version_; }

    // Larger images are refused when loaded (64 MB of pixels), before they are decoded.
    static constexpr uint64_t kMaxPngPixels = uint64_t(1) << 24;
    // PNG files; errors name the file.
    static std::unique_ptr<Texture2D> LoadPng(const std::string& path, std::string& error);
    bool WritePng(const std::string& path, std::string& error) const;

private:
    uint64_t version_ = 1;
};

// Textures by resource name ("Textures/Grid.png" under data/resources/), kept for the run.
class TextureLibrary {
public:
    static Texture2D* Find(std::string_view name);
    static void Clear();
};

// A target a camera renders into. The device owns its GPU side; ReadPixels copies it back.
class RenderTexture : public Object {
public:
    RenderTexture(int width, int height, bool depthBuffer = true) : width_(width), height_(height), depth_(depthBuffer) {}
    int width() const { return width_; }
    int height() const { return height_; }
    bool hasDepth() const { return depth_; }
    // What the last render left in it; the null device leaves it empty (size 0).
    Texture2D& contents() { return contents_; }
    const Texture2D& contents() const { return contents_; }

private:
    int width_;
    int height_;
    bool depth_;
    Texture2D contents_;
};

}  // namespace engine
