// A PNG texture file.
#include "engine/render/Texture.h"
#include "fuzz/FuzzSupport.h"

ZB_FUZZ_TARGET(png) {
    // Built once per process; each input then overwrites the same file, truncating it first.
    static const std::string path = zbfuzz::Scratch() + "/Fuzz.png";
    zbfuzz::WriteBytes(path, data, size);
    std::string error;
    (void)engine::Texture2D::LoadPng(path, error);
    return 0;
}
