#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/TypeName.h"

namespace engine {

class DataAsset;

// Maps the type names used in data files to factories, base types and the methods
// that event lists may call.
class TypeRegistry {
public:
    using ComponentFactory = registry::ComponentMaker;
    using AssetFactory = registry::AssetMaker;

    // cast: the object as the type, for reference fields named by the type's name; null: none.
    static bool AddComponentType(std::string name, std::string base, ComponentFactory factory,
                                 registry::Caster cast = nullptr);
    static bool AddAssetType(std::string name, std::string base, AssetFactory factory, registry::Caster cast = nullptr);
    static std::unique_ptr<Component> CreateComponent(std::string_view name);
    // What CreateComponent calls for the type, or null when no component type has the name.
    static ComponentFactory ComponentFactoryOf(std::string_view name);
    static std::unique_ptr<DataAsset> CreateAsset(std::string_view name);
    static bool IsComponentType(std::string_view name);
    static bool IsAssetType(std::string_view name);
    // The registered base of a type, or empty.
    static std::string_view BaseOf(std::string_view name);

    static void AddMethod(std::string type, std::string method, EventMethod call);
    // Looks the method up on the type, then on its bases.
    static const EventMethod* FindMethod(std::string_view type, std::string_view method);

    template <class T> static bool RegisterComponent() { return registry::RegisterComponent<T>(); }
    template <class T> static bool RegisterAsset() { return registry::RegisterAsset<T>(); }

    // Registers a member `void M()`, `void M(bool)`, `void M(int)`, `void M(float)`,
    // `void M(std::string)` or `void M(Object*)`-like as a method event lists can bind.
    template <class T, class R> static bool RegisterMethod(std::string method, R (T::*fn)()) {
        AddMethod(std::string(T::kTypeName), std::move(method), [fn](Object* target, const EventArg&) {
            if (T* self = dynamic_cast<T*>(target)) (self->*fn)();
        });
        return true;
    }
    template <class T, class R, class Arg> static bool RegisterMethod(std::string method, R (T::*fn)(Arg)) {
        AddMethod(std::string(T::kTypeName), std::move(method), [fn](Object* target, const EventArg& arg) {
            T* self = dynamic_cast<T*>(target);
            if (!self) return;
            using A = std::remove_cvref_t<Arg>;
            if constexpr (std::is_same_v<A, bool>)
                (self->*fn)(arg.kind == EventArg::Kind::Bool ? arg.boolValue : arg.intValue != 0);
            else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>)
                (self->*fn)(static_cast<A>(arg.kind == EventArg::Kind::Float ? static_cast<int64_t>(arg.floatValue)
                                                                             : arg.intValue));
            else if constexpr (std::is_floating_point_v<A>)
                (self->*fn)(static_cast<A>(arg.kind == EventArg::Kind::Int ? static_cast<float>(arg.intValue)
                                                                           : arg.floatValue));
            else if constexpr (std::is_same_v<A, std::string>)
                (self->*fn)(arg.stringValue);
            else if constexpr (std::is_pointer_v<A>)
                (self->*fn)(dynamic_cast<A>(arg.objectValue.Get()));
            else
                static_assert(sizeof(A) == 0, "unsupported event argument type");
        });
        return true;
    }

    static std::vector<std::string> ComponentTypeNames();
};

}  // namespace engine

#define ZB_REGISTER_METHOD(Type, Method)                                                          \
    [[maybe_unused]] static const bool zbRegisteredMethod_##Type##_##Method =                     \
        ::engine::TypeRegistry::RegisterMethod<Type>(#Method, &Type::Method)
