#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "menus/MenusFwd.h"
#include "pawns/ZBPawnType.h"

class ZBSpells;

// One slot of the spell bar: its button and the kind of pawn its spell creates.
class ZBUIButtonSpell : public engine::Script {
    ZB_TYPE(ZBUIButtonSpell, engine::Script)
public:
    engine::Ref<ZBUIButton> button;
    bool isEmpty = true;  // the slot holds no spell
    ZBPawnType pawnType = ZBPawnType::Invalid;
    // The spell in the slot; null (spells are stand-ins).
    ZBSpells* spell = nullptr;

    void Fields(engine::FieldVisitor& v) override;
};
