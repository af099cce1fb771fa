#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class FieldVisitor;
class ValidationContext;

// A designer-authored record loaded by name from the resources and cached for the run.
class DataAsset : public Object {
public:
    static constexpr std::string_view kTypeName = "DataAsset";
    virtual std::string_view TypeName() const { return kTypeName; }
    virtual void Fields(FieldVisitor&) {}
    // As Component::Validate: called right after the fields are read, before OnLoaded.
    virtual void Validate(ValidationContext&) {}
    // Called once after the fields were read.
    virtual void OnLoaded() {}

    // The name it was loaded by ("Defaults/StatsDefaults"); empty for assets made in code.
    const std::string& resourceName() const { return resourceName_; }

private:
    friend class Resources;
    std::string resourceName_;
};

}  // namespace engine
