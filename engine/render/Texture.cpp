#include "engine/render/Texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"

namespace engine {
namespace {

// A side longer than this is refused before decoding: a small file may claim a picture of
// gigabytes (docs/data-format.md).
constexpr int kMaxTextureSide = 8192;

}  // namespace

Texture2D::Texture2D(int w, int h, Color32 fill)
    : width(w > 0 ? w : 0), height(h > 0 ? h : 0), pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = c;
}

// The files run top-down, the texture bottom-up: rows are swapped both ways.
namespace {

uint32_t Be32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The decoder trusts a chunk's length and the header's size, allocating for them before it
// finds the file short: a few bytes could ask for gigabytes. Both are checked here first.
bool CheckPng(const std::vector<unsigned char>& bytes, std::string& why) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return true;  // not PNG: the decoder says so
    // A chunk whose length and type are there is checked even when the rest is cut off: the
    // decoder would allocate for a last IDAT's length before it found the file short.
    for (size_t at = 8; at + 8 <= bytes.size();) {
        const uint64_t length = Be32(&bytes[at]);
        if (length + 12 > bytes.size() - at) {
            why = "chunk '" + std::string(reinterpret_cast<const char*>(&bytes[at + 4]), 4) + "' of " +
                  std::to_string(length) + " bytes runs past the end of the file";
            return false;
        }
        if (std::memcmp(&bytes[at + 4], "IHDR", 4) == 0 && length >= 8) {
            const uint64_t w = Be32(&bytes[at + 8]), h = Be32(&bytes[at + 12]);
            if (w * h > Texture2D::kMaxPngPixels) {
                why = std::to_string(w) + " x " + std::to_string(h) + " pixels, more than a texture may have (" +
                      std::to_string(Texture2D::kMaxPngPixels) + ")";
                return false;
            }
        }
        if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) break;
        at += 12 + length;
    }
    return true;
}

}  // namespace

std::unique_ptr<Texture2D> Texture2D::LoadPng(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = Printable(path) + ": cannot read the image (cannot open the file)";
        return nullptr;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = Printable(path) + ": cannot read the image (the file is too large)";
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    const int size = static_cast<int>(bytes.size());
    // The header first: the size it claims is checked before any pixel is decoded.
    if (stbi_info_from_memory(bytes.data(), size, &w, &h, &channels) && (w > kMaxTextureSide || h > kMaxTextureSide)) {
        error = Printable(path) + ": the image is " + std::to_string(w) + " x " + std::to_string(h) +
                " pixels, more than the " + std::to_string(kMaxTextureSide) + " x " + std::to_string(kMaxTextureSide) +
                " a texture may have";
        return nullptr;
    }
    if (std::string bad; !CheckPng(bytes, bad)) {
        error = Printable(path) + ": cannot read the image (" + bad + ")";
        return nullptr;
    }
    unsigned char* data = stbi_load_from_memory(bytes.data(), size, &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        error = Printable(path) + ": cannot read the image (" + (why ? why : "unknown error") + ")";
        return nullptr;
    }
    auto texture = std::make_unique<Texture2D>(w, h);
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(&texture->pixels[static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w)], data + row * static_cast<size_t>(y),
                    row);
    stbi_image_free(data);
    const size_t slash = path.find_last_of('/');
    texture->name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    return texture;
}

bool Texture2D::WritePng(const std::string& path, std::string& error) const {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        error = path + ": the texture has no pixels to write";
        return false;
    }
    static_assert(sizeof(Color32) == 4);
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> topDown(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(topDown.data() + row * static_cast<size_t>(height - 1 - y),
                    &pixels[static_cast<size_t>(y) * static_cast<size_t>(width)], row);
    // Encoded in memory, then written with every call checked: the library's own file writer
    // reports success on a full disk, leaving an empty file behind.
    std::vector<unsigned char> png;
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(context);
        out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, topDown.data(), static_cast<int>(row)) || png.empty()) {
        error = Printable(path) + ": cannot encode the image";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = Printable(path) + ": cannot write the image (" + std::strerror(errno) + ")";
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (written && closed) return true;
    error = Printable(path) + ": cannot write the image (" + std::strerror(written ? errno : writeErrno) + ")";
    // No part of an image is left behind; only a plain file is removed, never a device.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
    return false;
}

namespace {

struct TextureState {
    std::map<std::string, std::unique_ptr<Texture2D>, std::less<>> textures;  // failures kept as null
};

TextureState& Textures() {
    static TextureState* state = new TextureState();  // never freed, as the meshes
    return *state;
}

}  // namespace

Texture2D* TextureLibrary::Find(std::string_view name) {
    TextureState& s = Textures();
    if (auto it = s.textures.find(name); it != s.textures.end()) return it->second.get();
    std::unique_ptr<Texture2D>& slot = s.textures[std::string(name)];
    std::string path;
    if (!Resources::ResolveDataPath("resources/" + std::string(name), path)) {
        Log::Error("Invalid texture name '" + std::string(name) + "'");
        return nullptr;
    }
    std::string error;
    slot = Texture2D::LoadPng(path, error);
    if (!slot) {
        Log::Error(error);
        return nullptr;
    }
    slot->name = std::string(name);
    return slot.get();
}

void TextureLibrary::Clear() { Textures().textures.clear(); }

}  // namespace engine
