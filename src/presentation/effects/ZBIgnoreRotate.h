#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Quaternion.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// A billboard: takes the main camera's rotation after every update, keeping only the flagged
// local axes (roll governs x and pitch governs z, as the data was authored).
class ZBIgnoreRotate : public engine::Script {
    ZB_TYPE(ZBIgnoreRotate, engine::Script)
public:
    bool pitch = true;
    bool yaw = true;
    bool roll = true;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, pitch);
        ZB_FIELD(v, yaw);
        ZB_FIELD(v, roll);
    }
    void Follow(const engine::Quaternion& cameraRotation);

protected:
    void LateUpdate() override;
};
