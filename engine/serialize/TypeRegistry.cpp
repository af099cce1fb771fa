#include "engine/serialize/TypeRegistry.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/assets/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct TypeInfo {
    // Views of the registering type's own kTypeName and its base's, or of `owned` for names
    // handed in as strings: a start registers some six hundred types, and copying each name
    // and base was most of it.
    std::string_view name;
    std::string_view base;
    TypeRegistry::ComponentFactory component = nullptr;
    TypeRegistry::AssetFactory asset = nullptr;
    registry::Caster cast = nullptr;
    std::map<std::string, EventMethod, std::less<>> methods;
    std::unique_ptr<std::string[]> owned;  // name, base
};

// In registration order; a deque never moves what it holds, so the index keeps pointers.
std::deque<TypeInfo>& Types() {
    static auto* types = new std::deque<TypeInfo>();
    return *types;
}

// Every component and asset made is looked up by its name, looked up only.
std::unordered_map<std::string_view, TypeInfo*>& Index() {
    static auto* index = [] {
        auto* made = new std::unordered_map<std::string_view, TypeInfo*>();
        made->reserve(1024);  // no rehash while the types register
        return made;
    }();
    return *index;
}

TypeInfo* Find(std::string_view name) {
    const auto& index = Index();
    const auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

// The entry of a name with static storage (a type's kTypeName).
TypeInfo& Entry(std::string_view name) {
    if (TypeInfo* known = Find(name)) return *known;
    TypeInfo& added = Types().emplace_back();
    added.name = name;
    Index().emplace(added.name, &added);
    return added;
}

// The entry of a name that may not outlive the call: kept in the entry.
TypeInfo& OwnedEntry(std::string name) {
    if (TypeInfo* known = Find(name)) return *known;
    TypeInfo& added = Types().emplace_back();
    added.owned = std::make_unique<std::string[]>(2);
    added.owned[0] = std::move(name);
    added.name = added.owned[0];
    Index().emplace(added.name, &added);
    return added;
}

void SetBase(TypeInfo& info, std::string base) {
    if (!info.owned) info.owned = std::make_unique<std::string[]>(2);
    info.owned[1] = std::move(base);
    info.base = info.owned[1];
}

}  // namespace

bool TypeRegistry::AddComponentType(std::string name, std::string base, ComponentFactory factory,
                                    registry::Caster cast) {
    TypeInfo& info = OwnedEntry(std::move(name));
    SetBase(info, std::move(base));
    info.component = factory;
    info.cast = cast;
    return true;
}

namespace registry {
// Called with the types' own kTypeName values, which live as long as the program.
bool AddComponentType(std::string_view name, std::string_view base, ComponentMaker make, Caster cast) {
    TypeInfo& info = Entry(name);
    info.base = base;
    info.component = make;
    info.cast = cast;
    return true;
}
bool AddAssetType(std::string_view name, std::string_view base, AssetMaker make, Caster cast) {
    TypeInfo& info = Entry(name);
    info.base = base;
    info.asset = make;
    info.cast = cast;
    return true;
}
}  // namespace registry

bool TypeRegistry::AddAssetType(std::string name, std::string base, AssetFactory factory, registry::Caster cast) {
    TypeInfo& info = OwnedEntry(std::move(name));
    SetBase(info, std::move(base));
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
    OwnedEntry(std::move(type)).methods[std::move(method)] = std::move(call);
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
    for (const TypeInfo& info : Types())
        if (info.component) names.emplace_back(info.name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
