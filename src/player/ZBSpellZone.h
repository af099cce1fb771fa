#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// Marks a spell zone for level designers; nothing reads it in play.
class ZBSpellZone : public engine::Script {
    ZB_TYPE(ZBSpellZone, engine::Script)

public:
    engine::Ref<engine::BoxCollider> spellZoneCollider;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, spellZoneCollider); }
    // A magenta wire box of the zone's size at the component's position.
    void DrawEditor() const;
};
