/*
 * Turns asset references into resource names for saving and back into assets on reading, and
 * brings old profile keys up to date. The resolver has two outcomes: a name that no longer fits
 * empties the reference with a warning, while a value of the wrong form goes into errors_, which
 * makes Read fail and leave its record untouched.
 */
#include "profile/ZBProfileJson.h"

#include "core/ZBDebug.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace ZBProfileJson {

engine::Json WriteReference(engine::Object* object) {
    if (!object) return nullptr;
    const auto* asset = dynamic_cast<engine::DataAsset*>(object);
    if (asset && !asset->resourceName().empty()) return asset->resourceName();
    engine::Log::Error(std::string("[ZBProfileJson] A saved reference to ") +
                       (asset ? "a data asset made in code" : "something that is not a data asset") +
                       " cannot be found again: written as null");
    return nullptr;
}

void AssetResolver::ResolveReference(const engine::Json& value, engine::RefAccess& ref, const std::string& path) {
    if (!value.is_string()) {
        errors_.push_back(file_ + ": " + path + ": expected the name of a data asset");
        return;
    }
    const std::string name = value.get<std::string>();
    engine::DataAsset* asset = engine::Resources::LoadAsset(name);
    if (!asset) {
        ZBDebug::New("ZBProfileJson").Warn(path + ": no asset '" + name + "' any more; left empty");
        ref.assign(nullptr);
        return;
    }
    if (!ref.assign(asset)) {
        ZBDebug::New("ZBProfileJson").Warn(path + ": the asset '" + name + "' is of another type; left empty");
        // Clears the reference explicitly, so a refused asset does not leave the record's default
        // value in place.
        ref.assign(nullptr);
    }
}

void AssetResolver::ResolveEvents(const engine::Json&, engine::EventList&, const std::string& path) {
    errors_.push_back(file_ + ": " + path + ": event lists are not part of the profile");
}

void UpgradeOldProfileKeys(engine::Json& profile) {
    if (!profile.is_object()) return;
    auto levels = profile.find("levelsProgress");
    if (levels == profile.end() || !levels->is_array()) return;
    for (engine::Json& record : *levels) {
        // A record that already has "name" is skipped whole, so a second run changes nothing and
        // an existing name is not overwritten by a leftover levelId.
        if (!record.is_object() || record.contains("name")) continue;
        auto old = record.find("levelId");
        if (old == record.end()) continue;
        record["name"] = *old;
        record.erase("levelId");
    }
}

}  // namespace ZBProfileJson
