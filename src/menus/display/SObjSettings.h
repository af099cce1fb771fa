#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace SObjects {

// Display settings shared through an asset, so the menu's objects in any scene reach the same
// values: one for the current settings, one for the defaults.
class SObjSettings : public engine::DataAsset {
    ZB_TYPE(SObjSettings, engine::DataAsset)
public:
    int32_t widthValue = 0;  // pixels
    int32_t heightValue = 0;
    std::string displayTypeValue;  // the display mode's name
    float brightnessValue = 1.0f;  // not used
    bool vSyncValue = false;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, widthValue);
        ZB_FIELD(v, heightValue);
        ZB_FIELD(v, displayTypeValue);
        ZB_FIELD(v, brightnessValue);
        ZB_FIELD(v, vSyncValue);
    }
};

// One scene object, filled at run time, for objects of other scenes to reach.
class SOSceneObject : public engine::DataAsset {
    ZB_TYPE(SOSceneObject, engine::DataAsset)
public:
    engine::Ref<engine::GameObject> sceneObject;
};

}  // namespace SObjects
