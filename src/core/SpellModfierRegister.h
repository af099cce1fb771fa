#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AttributeOperation.h"
#include "core/CoreFwd.h"
#include "core/ZBAttributeModifier.h"
#include "core/ZBStatsId.h"
#include "engine/core/Object.h"
#include "core/ZBTypeSpells.h"

// The modifiers one spell stat put on one pawn, so that removing the spell removes
// exactly those. The spell side hands over the stat's operation and a reader of its
// upgraded value (ZBSpellStats::GetUpgradedValue), read afresh for every new modifier.
class SpellModfierRegister {
public:
    using UpgradedValue = std::function<float()>;

    SpellModfierRegister() = default;
    SpellModfierRegister(ZBStatsId* statId, AttributeOperation operation, UpgradedValue upgradedValue)
        : id(statId), operation(operation), upgradedValue(std::move(upgradedValue)) {}

    std::vector<std::shared_ptr<ZBAttributeModifier>> modifiers;
    engine::Ref<ZBStatsId> id;
    AttributeOperation operation = AttributeOperation::Sum;
    UpgradedValue upgradedValue;
    // The spell the stat belongs to, so that removing that spell finds its register.
    ZBTypeSpells ownerSpellType = ZBTypeSpells::None;
    // The pawn (owner of the modifiers) and its attribute set.
    engine::Ref<engine::Object> pawn;
    engine::Ref<ZBAttributeController> attributes;

    void CreateFirstModifier(engine::Object* pawnOwner, ZBAttributeController& pawnAttributes);
    void CreateNewModifier();
    void CleanAttributesModifiers();

    // The parent's id when the stat has a parent, else its own; empty without a stat.
    std::string Label() const;
};
