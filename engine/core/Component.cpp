#include "engine/core/Component.h"

#include <cxxabi.h>

#include <map>
#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/LiveList.h"

namespace engine {

Component::~Component() {
    // Normally left already, as the object went inactive or the component was removed.
    if (liveLists_) LiveList::Drop(*this);
}

namespace {

// A concrete type's bases as its type information lists them, each once per place in the
// object, with its offset from the start of the object; walked the first time a cast asks.
struct TypeBases {
    struct Base {
        const std::type_info* info;
        size_t hash;
        int32_t offset;
    };
    const std::type_info* type = nullptr;
    bool walked = false;
    bool plain = true;  // every base public and non-virtual, the Component part once
    int32_t component = 0;
    std::vector<Base> bases;
};

struct Indices {
    std::map<std::type_index, uint32_t> byType;
    // Looked up only. A type's type_info is one object in one binary, so its address finds
    // the index without the name compares of a type_index, which every new component paid.
    std::unordered_map<const std::type_info*, uint32_t> byAddress;
    std::vector<TypeBases> bases;  // by index
};

Indices& TypeIndices() {
    // Never freed: components of leaked scenes may still ask at exit.
    static auto* indices = new Indices();
    return *indices;
}

void WalkBases(const std::type_info& type, int32_t offset, TypeBases& out) {
    out.bases.push_back({&type, type.hash_code(), offset});
    if (typeid(type) == typeid(abi::__si_class_type_info)) {
        WalkBases(*static_cast<const abi::__si_class_type_info&>(type).__base_type, offset, out);
    } else if (typeid(type) == typeid(abi::__vmi_class_type_info)) {
        const auto& vmi = static_cast<const abi::__vmi_class_type_info&>(type);
        for (unsigned i = 0; i < vmi.__base_count && out.plain; ++i) {
            const abi::__base_class_type_info& base = vmi.__base_info[i];
            if (base.__is_virtual_p() || !base.__is_public_p()) {
                out.plain = false;
                return;
            }
            WalkBases(*base.__base_type, offset + static_cast<int32_t>(base.__offset()), out);
        }
    }
}

void Walk(TypeBases& t) {
    t.walked = true;
    if (!t.type) {
        t.plain = false;
        return;
    }
    WalkBases(*t.type, 0, t);
    int components = 0;
    for (const TypeBases::Base& b : t.bases)
        if (*b.info == typeid(Component)) {
            ++components;
            t.component = b.offset;
        }
    if (components != 1) t.plain = false;
}

}  // namespace

uint32_t Component::AssignTypeIndex() const {
    Indices* indices = &TypeIndices();
    const std::type_info& type = typeid(*this);
    if (const auto known = indices->byAddress.find(&type); known != indices->byAddress.end())
        return typeIndex_ = known->second;
    const auto [it, added] = indices->byType.try_emplace(type, static_cast<uint32_t>(indices->byType.size() + 1));
    indices->byAddress.emplace(&type, it->second);
    if (added) {
        indices->bases.resize(it->second + 1);
        indices->bases[it->second].type = &type;
    }
    typeIndex_ = it->second;
    return typeIndex_;
}

int32_t detail::BaseOffset(uint32_t type, const std::type_info& target, size_t targetHash) {
    Indices& indices = TypeIndices();
    if (type >= indices.bases.size()) return CastTable::kUnknown;
    TypeBases& t = indices.bases[type];
    if (!t.walked) Walk(t);
    if (!t.plain) return CastTable::kUnknown;
    int found = 0;
    int32_t offset = 0;
    for (const TypeBases::Base& b : t.bases)
        if (b.hash == targetHash && *b.info == target) {
            ++found;
            offset = b.offset;
        }
    if (found == 0) return CastTable::kNotA;
    if (found > 1) return CastTable::kUnknown;  // ambiguous: dynamic_cast decides
    return offset - t.component;
}

void detail::CastTable::Remember(uint32_t type, int32_t offset) {
    if (type >= offsets.size()) offsets.resize(type + 1, kUnknown);
    offsets[type] = offset;
}

void Component::Attach(GameObject* go) {
    gameObject_ = go;
    transform_ = go ? go->transform() : nullptr;
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Lifecycle::BehaviourEnabledChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

}  // namespace engine
