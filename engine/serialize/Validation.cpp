/*
 * Records refused field values and puts old ones back. A refusal adds a message to the caller's
 * error list and raises a count; a restore walks the JSON of the fields as they were before the
 * read, finds the field's node and reads it into the value through a JsonFieldReader. That JSON is
 * asked for only on a restore.
 */
#include "engine/serialize/Validation.h"

#include <cstdlib>

#include "engine/serialize/Json.h"
#include "engine/serialize/JsonFieldReader.h"

namespace engine {

ValidationContext::ValidationContext(std::string_view file, std::string_view path, std::vector<std::string>& errors,
                                     Before before)
    : file_(file), path_(path), errors_(errors), before_(std::move(before)) {}

void ValidationContext::Reject(std::string_view field, std::string_view why) {
    ++rejected_;
    std::string e(file_);
    e += ": ";
    // With an empty path the message is "file: field: why", without a leading dot.
    if (!path_.empty()) {
        e += path_;
        e += '.';
    }
    e += field;
    e += ": ";
    e += why;
    errors_.push_back(std::move(e));
}

bool ValidationContext::RestoreWith(std::string_view field, void (*read)(FieldVisitor&, void*), void* value) {
    const Json* node = Find(field);
    if (!node) return false;
    std::vector<std::string> ignored;  // the value was written by the program itself
    JsonFieldReader reader(*node, file_, "", ignored);
    read(reader, value);
    return true;
}

// Walks the path one step at a time: "initialPawns[0].count" takes the key initialPawns, then
// element 0, skips the dot and takes count. A missing key, an index past the end or a node of the
// wrong kind gives null, which ends the loop.
const Json* ValidationContext::Find(std::string_view field) {
    if (!before_) return nullptr;
    const Json* node = &before_();
    size_t i = 0;
    while (node && i < field.size()) {
        if (field[i] == '.') {
            ++i;
            continue;
        }
        if (field[i] == '[') {
            const size_t close = field.find(']', i);
            if (close == std::string_view::npos) return nullptr;
            const size_t index = std::strtoul(std::string(field.substr(i + 1, close - i - 1)).c_str(), nullptr, 10);
            node = node->is_array() && index < node->size() ? &(*node)[index] : nullptr;
            i = close + 1;
            continue;
        }
        const size_t end = field.find_first_of(".[", i);
        const std::string key(field.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
        auto it = node->is_object() ? node->find(key) : node->end();
        node = node->is_object() && it != node->end() ? &*it : nullptr;
        i = end == std::string_view::npos ? field.size() : end;
    }
    return node;
}

}  // namespace engine
