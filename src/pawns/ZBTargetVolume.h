#pragma once

#include <string>

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

// A trigger volume that the registry finds by name and spawners use as a goal point. Reporting
// the pawns that enter and leave it comes with the pawns.
class ZBTargetVolume : public engine::Script {
    ZB_TYPE(ZBTargetVolume, engine::Script)
public:
    std::string targetName;

    void Fields(engine::FieldVisitor& v) override {
        v.Field("targetName", targetName);
    }
};
