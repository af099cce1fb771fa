#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/AttributeOperation.h"
#include "core/CoreFwd.h"
#include "core/ZBAttributeModifier.h"

// An attribute's modifiers. Most attributes never get one, so a list that never had one is a
// null pointer and costs a pointer, not a vector.
class ZBModifierList {
public:
    using ModifierPtr = std::shared_ptr<ZBAttributeModifier>;
    using List = std::vector<ModifierPtr>;

    ZBModifierList() = default;
    ZBModifierList(ZBModifierList&&) noexcept = default;
    ZBModifierList& operator=(ZBModifierList&&) noexcept = default;

    List::const_iterator begin() const { return list_ ? list_->cbegin() : Empty().cbegin(); }
    List::const_iterator end() const { return list_ ? list_->cend() : Empty().cend(); }
    size_t size() const { return list_ ? list_->size() : 0; }
    bool empty() const { return size() == 0; }
    const ModifierPtr& operator[](size_t i) const { return (*list_)[i]; }
    const ModifierPtr& front() const { return list_->front(); }
    const ModifierPtr& back() const { return list_->back(); }

    void push_back(ModifierPtr modifier) {
        if (!list_) list_ = std::make_unique<List>();
        list_->push_back(std::move(modifier));
    }
    // Both keep the room: a modifier put and taken every step allocates once.
    void erase(List::const_iterator at) { list_->erase(at); }
    void clear() {
        if (list_) list_->clear();
    }

    friend bool operator==(const ZBModifierList& a, const List& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    static const List& Empty() {
        static const List none;
        return none;
    }
    std::unique_ptr<List> list_;
};

// A named float of a pawn: a base value and the modifiers applied on top of it in
// registration order. Nothing is cached; GetValue recomputes from the list. A pawn holds
// dozens, so the name is shared by every attribute that bears it.
class ZBAttribute {
public:
    using ModifierPtr = std::shared_ptr<ZBAttributeModifier>;

    ZBAttribute(float baseValue, std::string_view label) : name_(Intern(label)), value(baseValue) {}

    // The stat key (ZBStatsList); lives as long as the program.
    std::string_view attributeLabel() const { return *name_; }

private:
    const std::string* name_;

public:
    // Set by whoever creates or takes the attribute; null for a loose attribute, whose
    // changes then mark nothing.
    ZBAttributeController* controller = nullptr;
    ZBModifierList modifiers;
    float value = 0.0f;

    float baseValue() const { return value; }
    float GetValue() const;

    void ChangeAttrBaseValue(float newBaseValue);

    // The first modifier put by that owner, or null.
    ModifierPtr GetModifier(const engine::Object* owner) const;
    // Replaces value and operation of the owner's modifier, or registers a new one.
    ModifierPtr ChangeOrCreateModifier(engine::Object* owner, float modifierValue, AttributeOperation modifierOperation);
    // Adds to the owner's modifier value (and replaces its operation), or registers a new one.
    ModifierPtr SumOrCreateModifier(engine::Object* owner, float valueToSumOrCreate, AttributeOperation modifierOperation);

    // Appends without a duplicate check.
    void RegisterNewModifier(ModifierPtr newModifier);
    // Skips only the very same object; an equal but distinct modifier is appended.
    void RegisterModifierOnlyIfNew(const ModifierPtr& modifierToCheck);
    // The first occurrence of that object; marks a change even when it is absent.
    void UnregisterModifier(const ModifierPtr& oldModifier);
    // The first modifier of that owner; marks a change even when there is none.
    void UnregisterModifier(const engine::Object* inOwner);

private:
    // One string per distinct name for the whole run (the game is single-threaded).
    static const std::string* Intern(std::string_view label);
    void MarkChanged();
};
