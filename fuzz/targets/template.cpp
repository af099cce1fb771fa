// A template file, read through the resource cache as a scene's {"template": name} would be.
#include "engine/assets/Resources.h"
#include "fuzz/FuzzSupport.h"

ZB_FUZZ_TARGET(template) {
    static const std::string root = zbfuzz::DataRootWithBundledResources();
    engine::Resources::SetDataRoot(root);
    zbfuzz::WriteBytes(root + "/resources/Fuzz/Input.template.json", data, size);
    engine::Resources::LoadTemplate("Fuzz/Input");
    engine::Resources::ClearCache();
    return 0;
}
