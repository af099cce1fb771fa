#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/JsonFwd.h"

namespace engine {

// What a component's or asset's Validate sees right after its fields are read: a way to refuse
// a value, reported into the reader's error list as "file: path.field: why", and the values
// the fields held before the read, to put back in place of a refused one.
class ValidationContext {
public:
    // Gives the fields as they were before the read (written as the writer writes them); it
    // is asked only when a value is put back, so a clean read costs nothing.
    using Before = std::function<const Json&()>;

    ValidationContext(std::string_view file, std::string_view path, std::vector<std::string>& errors, Before before);

    // `field` is a path inside the component: "radius", "initialPawns[0].count".
    void Reject(std::string_view field, std::string_view why);
    // Puts back the value the field held before the read. False, leaving the value alone,
    // when the field had none (an entry the read added to a list).
    template <class T> bool Restore(std::string_view field, T& value) {
        return RestoreWith(field, [](FieldVisitor& reader, void* v) { reader.Value(*static_cast<T*>(v)); }, &value);
    }

    int rejected() const { return rejected_; }

private:
    const Json* Find(std::string_view field);
    // Reads the old value of `field` through `read`, which is handed the reader and `value`.
    bool RestoreWith(std::string_view field, void (*read)(FieldVisitor&, void*), void* value);

    std::string_view file_;
    std::string_view path_;
    std::vector<std::string>& errors_;
    Before before_;
    int rejected_ = 0;
};

}  // namespace engine
