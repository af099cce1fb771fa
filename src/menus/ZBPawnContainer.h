#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

class ZBPawnAudio;

// Holds a pawn model in a menu's detail view; once the view sets it up, the pawn's menu idle
// sound plays.
class ZBPawnContainer : public engine::Script {
    ZB_TYPE(ZBPawnContainer, engine::Script)
public:
    bool initialized = false;
    engine::Ref<ZBPawnAudio> pawnAudio;

    void Fields(engine::FieldVisitor& v) override;
    void Init();
};
