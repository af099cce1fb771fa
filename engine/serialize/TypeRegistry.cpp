#include "engine/serialize/TypeRegistry.h"

#include <map>
#include <unordered_map>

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

// Every component and asset made is looked up by its name: a hashed index beside the ordered
// map (which the listing walks), looked up only. The map's entries never move, so the index
// holds their own keys.
std::unordered_map<std::string_view, TypeInfo*>& Index() {
    static auto* index = new std::unordered_map<std::string_view, TypeInfo*>();
    return *index;
}

TypeInfo* Find(std::string_view name) {
    const auto& index = Index();
    const auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

TypeInfo& Entry(const std::string& name) {
    const auto [it, added] = Types().try_emplace(name);
    if (added) Index().emplace(it->first, &it->second);
    return it->second;
}

}  // namespace

bool TypeRegistry::AddComponentType(std::string name, std::string base, ComponentFactory factory,
                                    registry::Caster cast) {
    TypeInfo& info = Entry(name);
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
    TypeInfo& info = Entry(name);
    info.base = std::move(base);
    info.asset = factory;
    info.cast = cast;
    return true;
}

Object* CoerceReferenceByName(Object* o, std::string_view typeName) {
    if (!o) return nullptr;
    const TypeInfo* info = Find(typeName);
    if (!info || !info->cast) return nullptr;
    const registry::Caster cast = info->cast;
    if (Object* t = cast(o)) return t;
    if (!info->component) return nullptr;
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
    const TypeInfo* info = Find(name);
    if (!info || !info->component) return nullptr;
    return std::unique_ptr<Component>(info->component());
}

TypeRegistry::ComponentFactory TypeRegistry::ComponentFactoryOf(std::string_view name) {
    const TypeInfo* info = Find(name);
    return info ? info->component : nullptr;
}

std::unique_ptr<DataAsset> TypeRegistry::CreateAsset(std::string_view name) {
    const TypeInfo* info = Find(name);
    if (!info || !info->asset) return nullptr;
    return std::unique_ptr<DataAsset>(info->asset());
}

bool TypeRegistry::IsComponentType(std::string_view name) {
    const TypeInfo* info = Find(name);
    return info && info->component;
}

bool TypeRegistry::IsAssetType(std::string_view name) {
    const TypeInfo* info = Find(name);
    return info && info->asset;
}

std::string_view TypeRegistry::BaseOf(std::string_view name) {
    const TypeInfo* info = Find(name);
    return info ? std::string_view(info->base) : std::string_view();
}

void TypeRegistry::AddMethod(std::string type, std::string method, EventMethod call) {
    Entry(type).methods[std::move(method)] = std::move(call);
}

const EventMethod* TypeRegistry::FindMethod(std::string_view type, std::string_view method) {
    // Bounded walk: a misregistered base chain must not loop.
    for (int depth = 0; depth < 32 && !type.empty(); ++depth) {
        const TypeInfo* info = Find(type);
        if (!info) return nullptr;
        auto m = info->methods.find(method);
        if (m != info->methods.end()) return &m->second;
        type = info->base;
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
