#include "engine/core/Component.h"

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

uint32_t Component::AssignTypeIndex() const {
    struct Indices {
        std::map<std::type_index, uint32_t> byType;
        // Looked up only. A type's type_info is one object in one binary, so its address finds
        // the index without the name compares of a type_index, which every new component paid.
        std::unordered_map<const std::type_info*, uint32_t> byAddress;
    };
    // Never freed: components of leaked scenes may still ask at exit.
    static auto* indices = new Indices();
    const std::type_info& type = typeid(*this);
    if (const auto known = indices->byAddress.find(&type); known != indices->byAddress.end())
        return typeIndex_ = known->second;
    const auto [it, added] = indices->byType.try_emplace(type, static_cast<uint32_t>(indices->byType.size() + 1));
    indices->byAddress.emplace(&type, it->second);
    typeIndex_ = it->second;
    return typeIndex_;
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
