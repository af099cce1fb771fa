#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace QxAnalytics {

// One value of an event field or a common field. monostate is null.
using FieldValue = std::variant<std::monostate, std::string, int32_t, int64_t, float, double, bool>;

inline bool IsNull(const FieldValue& value) { return std::holds_alternative<std::monostate>(value); }

// A text or null, for the many fields read from optional statistics.
inline FieldValue TextOrNull(const std::optional<std::string>& text) { return text ? FieldValue(*text) : FieldValue(); }

// Field maps stay small (a few dozen keys) and their order is what gets sent, so a vector with
// a linear find beats a hashed or sorted map here.
class FieldMap {
public:
    using Entry = std::pair<std::string, FieldValue>;

    FieldMap() = default;
    FieldMap(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) Set(entry.first, entry.second);
    }

    // A present key takes the new value in place; a new key is appended.
    void Set(std::string_view key, FieldValue value) {
        if (FieldValue* found = Find(key)) {
            *found = std::move(value);
            return;
        }
        entries_.emplace_back(std::string(key), std::move(value));
    }
    // Appends without looking: the caller knows the key is new.
    void Append(std::string key, FieldValue value) { entries_.emplace_back(std::move(key), std::move(value)); }

    FieldValue* Find(std::string_view key) {
        for (Entry& entry : entries_)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }
    const FieldValue* Find(std::string_view key) const { return const_cast<FieldMap*>(this)->Find(key); }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    void Reserve(size_t count) { entries_.reserve(count); }
    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    friend bool operator==(const FieldMap&, const FieldMap&) = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace QxAnalytics
