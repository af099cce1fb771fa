#include "engine/serialize/TypeRegistry.h"

#include <map>

#include "engine/assets/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct TypeInfo {
    std::string base;
    TypeRegistry::ComponentFactory component = nullptr;
    TypeRegistry::AssetFactory asset = nullptr;
    registry::Caster cast = nullptr;
    std::map<std::string, EventMethod, std::less<>> methods;
};

std::map<std::string, TypeInfo, std::less<>>& Types() {
    static auto* types = new std::map<std::string, TypeInfo, std::less<>>();
    return *types;
}

}  // namespace

bool TypeRegistry::AddComponentType(std::string name, std::string base, ComponentFactory factory,
                                    registry::Caster cast) {
    TypeInfo& info = Types()[name];
    info.base = std::move(base);
    info.component = factory;
    info.cast = cast;
    return true;
}

namespace registry {
bool AddComponentType(std::string_view name, std::string_view base, ComponentMaker make, Caster cast) {
    return TypeRegistry::AddComponentType(std::string(name), std::string(base), make, cast);
}
bool AddAssetType(std::string_view name, std::string_view base, AssetMaker make, Caster cast) {
    return TypeRegistry::AddAssetType(std::string(name), std::string(base), make, cast);
}
}  // namespace registry

bool TypeRegistry::AddAssetType(std::string name, std::string base, AssetFactory factory, registry::Caster cast) {
    TypeInfo& info = Types()[name];
    info.base = std::move(base);
    info.asset = factory;
    info.cast = cast;
    return true;
}

Object* CoerceReferenceByName(Object* o, std::string_view typeName) {
    if (!o) return nullptr;
    auto it = Types().find(typeName);
    if (it == Types().end() || !it->second.cast) return nullptr;
    const registry::Caster cast = it->second.cast;
    if (Object* t = cast(o)) return t;
    if (!it->second.component) return nullptr;
    // As CoerceReference does: the first such component on the named object, or on the object
    // of the named component.
    const GameObject* go = dynamic_cast<GameObject*>(o);
    if (!go)
        if (const auto* c = dynamic_cast<Component*>(o)) go = c->gameObject();
    if (!go) return nullptr;
    for (const auto& c : go->components())
        if (Object* t = cast(c.get())) return t;
    return nullptr;
}

std::unique_ptr<Component> TypeRegistry::CreateComponent(std::string_view name) {
    auto it = Types().find(name);
    if (it == Types().end() || !it->second.component) return nullptr;
    return std::unique_ptr<Component>(it->second.component());
}

std::unique_ptr<DataAsset> TypeRegistry::CreateAsset(std::string_view name) {
    auto it = Types().find(name);
    if (it == Types().end() || !it->second.asset) return nullptr;
    return std::unique_ptr<DataAsset>(it->second.asset());
}

bool TypeRegistry::IsComponentType(std::string_view name) {
    auto it = Types().find(name);
    return it != Types().end() && it->second.component;
}

bool TypeRegistry::IsAssetType(std::string_view name) {
    auto it = Types().find(name);
    return it != Types().end() && it->second.asset;
}

std::string_view TypeRegistry::BaseOf(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? std::string_view() : std::string_view(it->second.base);
}

void TypeRegistry::AddMethod(std::string type, std::string method, EventMethod call) {
    Types()[type].methods[std::move(method)] = std::move(call);
}

const EventMethod* TypeRegistry::FindMethod(std::string_view type, std::string_view method) {
    // Bounded walk: a misregistered base chain must not loop.
    for (int depth = 0; depth < 32 && !type.empty(); ++depth) {
        auto it = Types().find(type);
        if (it == Types().end()) return nullptr;
        auto m = it->second.methods.find(method);
        if (m != it->second.methods.end()) return &m->second;
        type = it->second.base;
    }
    return nullptr;
}

std::vector<std::string> TypeRegistry::ComponentTypeNames() {
    std::vector<std::string> names;
    for (const auto& [name, info] : Types())
        if (info.component) names.push_back(name);
    return names;
}

}  // namespace engine
