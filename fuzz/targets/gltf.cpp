// A glTF model (JSON with its buffers inline or beside it), read as the template a scene would use.
#include "engine/assets/Resources.h"
#include "engine/render/Gltf.h"
#include "fuzz/FuzzSupport.h"

ZB_FUZZ_TARGET(gltf) {
    static const std::string root = zbfuzz::Scratch() + "/gltf";
    engine::Resources::SetDataRoot(root);
    zbfuzz::WriteBytes(root + "/resources/Models/Fuzz.gltf", data, size);
    engine::Resources::LoadTemplate("Models/Fuzz.gltf");
    engine::Resources::ClearCache();
    engine::ClearGltfModels();
    return 0;
}
