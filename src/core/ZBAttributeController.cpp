/*
 * Holds a pawn's attributes by label and turns any number of changes into one refresh callback per
 * FixedTick. Attributes carry a pointer back to this controller, through which their own edits
 * raise hasChanges. Lookups go through one linear search, Find; GetAttribute adds an error for a
 * missing label, while ReadValue and HasAttribute stay quiet.
 */
#include "core/ZBAttributeController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBAttributeController);

void ZBAttributeController::Init(engine::Object* owner, RefreshCallback refresh) {
    pawnOwner = owner;
    refresh_ = std::move(refresh);
    attributes.clear();
}

void ZBAttributeController::FixedTick() {
    if (!hasChanges) return;
    // The flag is lowered after the callback, so changes the callback makes itself do not cause
    // another refresh on the next tick. Without a callback the flag is still lowered.
    if (refresh_) refresh_(*this);
    hasChanges = false;
}

ZBAttribute* ZBAttributeController::Find(std::string_view attributeLabel) const {
    for (const ZBAttribute& attribute : attributes)
        // Const, yet it hands out a writable attribute: the set is the controller's, the values its users'.
        if (attribute.attributeLabel() == attributeLabel) return const_cast<ZBAttribute*>(&attribute);
    return nullptr;
}

bool ZBAttributeController::HasAttribute(std::string_view attributeLabel) const { return Find(attributeLabel) != nullptr; }

void ZBAttributeController::CreateOrUpdateAttribute(std::string_view attributeLabel, float value, bool setDirty) {
    if (ZBAttribute* existing = Find(attributeLabel)) {
        existing->ChangeAttrBaseValue(value);
        hasChanges = true;
        return;
    }
    // The back pointer is set at once; without it later edits of this attribute would mark
    // nothing.
    attributes.emplace_back(value, attributeLabel).controller = this;
    if (setDirty) hasChanges = true;
}

ZBAttribute* ZBAttributeController::RegisterAttribute(ZBAttribute newAttribute) {
    if (HasAttribute(newAttribute.attributeLabel())) {
        engine::Log::Warning("You\xC2\xB4r registering the same attribute twice, that\xC2\xB4s not allowed", this);
        return nullptr;
    }
    // Overwrites whatever controller the attribute carried before, so its changes are marked here
    // from now on.
    newAttribute.controller = this;
    attributes.push_back(std::move(newAttribute));
    // Later additions at the end of a deque keep this address valid; an erase may not.
    return &attributes.back();
}

void ZBAttributeController::UnregisterAttribute(std::string_view attributeId) {
    auto it = std::find_if(attributes.begin(), attributes.end(),
                           [attributeId](const ZBAttribute& a) { return a.attributeLabel() == attributeId; });
    // An absent label is ignored, and removal does not raise hasChanges.
    if (it != attributes.end()) attributes.erase(it);
}

ZBAttribute* ZBAttributeController::GetAttribute(std::string_view attributeLabel) const {
    ZBAttribute* found = Find(attributeLabel);
    if (!found) engine::Log::Error("Attribute `" + std::string(attributeLabel) + "` not found", this);
    return found;
}

bool ZBAttributeController::ReadValue(std::string_view attributeLabel, float& field) const {
    const ZBAttribute* found = Find(attributeLabel);
    if (found) field = found->GetValue();
    return found != nullptr;
}

void ZBAttributeController::CleanAttributesModifier(std::string_view attributeLabel) {
    hasChanges = true;
    // A missing label is reported and skipped rather than dereferenced.
    if (ZBAttribute* attribute = GetAttribute(attributeLabel)) attribute->modifiers.clear();
}

void ZBAttributeController::ApplyOverrides(const std::vector<ZBStatOverride>& levelOverrides,
                                           const std::vector<ZBStatOverride>& spawnerOverrides) {
    // The order decides who wins: with 5 from the level and 8 from the spawner for one label, the
    // second pass overwrites 5 with 8.
    for (const std::vector<ZBStatOverride>* list : {&levelOverrides, &spawnerOverrides}) {
        for (const ZBStatOverride& entry : *list) {
            const ZBStatsId* stat = entry.statId.Get();
            // An entry left without its stat in the editor names no attribute.
            if (!stat) {
                engine::Log::Warning("Stat override without a stat id skipped", this);
                continue;
            }
            // With setDirty false, a label new to the set marks no change, but one already present
            // still does.
            CreateOrUpdateAttribute(stat->id, entry.value, false);
        }
    }
}
