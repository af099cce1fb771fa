// A data asset file ({"type": ..., fields}), read through the resource cache.
#include "engine/assets/Resources.h"
#include "fuzz/FuzzSupport.h"

ZB_FUZZ_TARGET(asset) {
    static const std::string root = zbfuzz::DataRootWithBundledResources();
    engine::Resources::SetDataRoot(root);
    zbfuzz::WriteBytes(root + "/resources/Fuzz/Input.asset.json", data, size);
    engine::Resources::LoadAsset("Fuzz/Input");
    engine::Resources::ClearCache();
    return 0;
}
