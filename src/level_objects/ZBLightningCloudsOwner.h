#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/ZBTarget.h"

// The carrier of lightning clouds, e.g. a lightning socket. A stand-in (docs/STAND-INS.md)
// that keeps its carrier's target.
class ZBLightningCloudsOwner : public engine::Script {
    ZB_TYPE(ZBLightningCloudsOwner, engine::Script)
public:
    engine::Ref<ZBTarget> thisTarget;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, thisTarget);
    }

    void Init(ZBTarget* owner);
};
