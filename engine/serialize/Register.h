#pragma once

#include <string_view>

// What a .cpp needs to make its type creatable from data; the full registry (lookups,
// event-list methods) is engine/serialize/TypeRegistry.h.
namespace engine {

class Component;
class DataAsset;
class Object;

namespace registry {

using ComponentMaker = Component* (*)();
using AssetMaker = DataAsset* (*)();
// The object as the type, or null when it is not one: what a reference field named by the
// type's name checks with.
using Caster = Object* (*)(Object*);

bool AddComponentType(std::string_view name, std::string_view base, ComponentMaker make, Caster cast);
bool AddAssetType(std::string_view name, std::string_view base, AssetMaker make, Caster cast);

template <class T> Object* CastTo(Object* o) { return dynamic_cast<T*>(o); }

template <class T> bool RegisterComponent() {
    return AddComponentType(T::kTypeName, T::BaseType::kTypeName, []() -> Component* { return new T(); }, &CastTo<T>);
}
template <class T> bool RegisterAsset() {
    return AddAssetType(T::kTypeName, T::BaseType::kTypeName, []() -> DataAsset* { return new T(); }, &CastTo<T>);
}

}  // namespace registry
}  // namespace engine

// In the type's .cpp file: makes the type creatable from data.
#define ZB_REGISTER_COMPONENT(Type) \
    [[maybe_unused]] static const bool zbRegisteredComponent_##Type = ::engine::registry::RegisterComponent<Type>()
#define ZB_REGISTER_ASSET(Type) \
    [[maybe_unused]] static const bool zbRegisteredAsset_##Type = ::engine::registry::RegisterAsset<Type>()
