#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/JsonFieldReader.h"
#include "engine/serialize/JsonFieldWriter.h"

// The stored JSON form of the profile's records: fields by name in declaration order. A
// reference to a data asset is stored as the asset's resource name ("Levels/Tutorial1") and
// found again by it; the asset itself is never written.
namespace ZBProfileJson {

// The name a reference is written as; null (with an error) for what cannot be found again.
engine::Json WriteReference(engine::Object* object);

// Resource names back into assets. A name no longer in the data leaves the reference empty,
// with a warning, so an old save still loads; anything but a name or null fails the read.
class AssetResolver : public engine::ReferenceResolver {
public:
    AssetResolver(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}
    void ResolveReference(const engine::Json& value, engine::RefAccess& ref, const std::string& path) override;
    void ResolveEvents(const engine::Json& value, engine::EventList& events, const std::string& path) override;

private:
    std::string file_;
    std::vector<std::string>& errors_;
};

template <engine::FieldRecord R> engine::Json Write(R& record) {
    engine::Json out = engine::Json::object();
    engine::JsonFieldWriter writer(out, WriteReference);
    record.Fields(writer);
    return out;
}

// False, with the first error, when the data does not read as the record; `record` is then
// left as it was. Missing keys keep the record's defaults, unknown keys are ignored.
template <engine::FieldRecord R>
bool Read(const engine::Json& data, std::string_view what, R& record, std::string& error) {
    if (!data.is_object()) {
        error = std::string(what) + ": not a JSON object";
        return false;
    }
    R read;
    std::vector<std::string> errors;
    AssetResolver resolver(std::string(what), errors);
    engine::JsonFieldReader reader(data, std::string(what), "", errors, &resolver);
    read.Fields(reader);
    if (!errors.empty()) {
        error = errors.front();
        return false;
    }
    record = std::move(read);
    return true;
}

// Renames the keys older saves used to today's names, where the new key is not already there:
// a level record's "levelId" is now "name".
void UpgradeOldProfileKeys(engine::Json& profile);

}  // namespace ZBProfileJson
