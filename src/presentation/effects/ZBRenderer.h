#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// One float shader value on a set of renderers, through a shared property block (bound to
// events in data).
class ZBRenderer : public engine::Script {
    ZB_TYPE(ZBRenderer, engine::Script)
public:
    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> skinnedMeshRenderers;
    bool grabAllRenderers = false;  // editor switch: fill both lists from everything below

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    engine::MaterialPropertyBlock& GetPropertyBlock();
    void SetFloatProperty(std::string_view key, float value);
    void Refresh();
    bool HasPropertyBlock() const { return mpb_ != nullptr; }

private:
    std::unique_ptr<engine::MaterialPropertyBlock> mpb_;  // made on first use
};
