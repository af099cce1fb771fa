#include "engine/core/Component.h"

#include <map>
#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/LiveList.h"

namespace engine {

Component::~Component() {
    // Normally left already, as the object went inactive or the component was removed.
    if (liveLists_) LiveList::Drop(*this);
}

uint32_t Component::AssignTypeIndex() const {
    // Never freed: components of leaked scenes may still ask at exit.
    static auto* indices = new std::map<std::type_index, uint32_t>();
    const auto [it, added] = indices->emplace(typeid(*this), static_cast<uint32_t>(indices->size() + 1));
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
