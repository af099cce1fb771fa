#include "engine/serialize/TypeRegistry.h"

#include <map>

#include "engine/assets/DataAsset.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct TypeInfo {
    std::string base;
    TypeRegistry::ComponentFactory component = nullptr;
    TypeRegistry::AssetFactory asset = nullptr;
    std::map<std::string, EventMethod, std::less<>> methods;
};

std::map<std::string, TypeInfo, std::less<>>& Types() {
    static auto* types = new std::map<std::string, TypeInfo, std::less<>>();
    return *types;
}

}  // namespace

bool TypeRegistry::AddComponentType(std::string name, std::string base, ComponentFactory factory) {
    TypeInfo& info = Types()[name];
    info.base = std::move(base);
    info.component = factory;
    return true;
}

namespace registry {
bool AddComponentType(std::string_view name, std::string_view base, ComponentMaker make) {
    return TypeRegistry::AddComponentType(std::string(name), std::string(base), make);
}
bool AddAssetType(std::string_view name, std::string_view base, AssetMaker make) {
    return TypeRegistry::AddAssetType(std::string(name), std::string(base), make);
}
}  // namespace registry

bool TypeRegistry::AddAssetType(std::string name, std::string base, AssetFactory factory) {
    TypeInfo& info = Types()[name];
    info.base = std::move(base);
    info.asset = factory;
    return true;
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
