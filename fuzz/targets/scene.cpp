// A scene file: JSON, then the object trees, their templates, overrides and references.
#include "engine/assets/Resources.h"
#include "engine/serialize/SceneLoader.h"
#include "fuzz/FuzzSupport.h"

ZB_FUZZ_TARGET(scene) {
    static const std::string root = zbfuzz::DataRootWithBundledResources();
    engine::Resources::SetDataRoot(root);
    zbfuzz::WriteBytes(root + "/scenes/Fuzz.scene.json", data, size);
    std::vector<std::string> errors;
    std::unique_ptr<engine::Scene> scene = engine::BuildSceneFromFile("scenes/Fuzz", errors);
    scene.reset();
    engine::Resources::ClearCache();
    return 0;
}
