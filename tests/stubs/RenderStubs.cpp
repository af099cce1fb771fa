// Stand-ins for the render module's base definitions (Renderer, Material, RenderList) while
// its sources are not in this tree, so the particle system links. Built only when
// engine/render/Renderer.cpp, Material.cpp and Graphics.cpp are all absent (CMakeLists.txt);
// the real sources replace them without a change here.
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

void Renderer::Fields(FieldVisitor& v) { ZB_FIELD(v, sharedMaterials); }

const Material* Renderer::MaterialAt(int index) const {
    if (sharedMaterials.empty()) return nullptr;
    const size_t i = std::min(static_cast<size_t>(index < 0 ? 0 : index), sharedMaterials.size() - 1);
    return sharedMaterials[i].Get();
}

const MaterialProperties* Renderer::PropertiesAt(int) const { return nullptr; }

void Material::Fields(FieldVisitor& v) {
    ZB_FIELD(v, shader);
    ZB_FIELD(v, renderQueue);
}
void Material::OnLoaded() {}
int Material::BaseColorId() { return 0; }
void MaterialProperties::SetColor(int, const Color&) {}

void RenderList::Add(const DrawItem& item) { items.push_back(item); }

}  // namespace engine
