#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

// The level's spells. No spell is defined yet, so a round has none to offer, select or cast.
class ZBSpellManager : public engine::Script {
    ZB_TYPE(ZBSpellManager, engine::Script)
public:
    bool canChangePawnSelectionDuringEspecialPawnRun = false;  // written by the send-controls rule

    void Fields(engine::FieldVisitor& v) override {
        v.Field("canChangePawnSelectionDuringEspecialPawnRun", canChangePawnSelectionDuringEspecialPawnRun);
    }

    // The spell list, camera and managers are taken here once spells exist.
    void Init() { Restart(); }
    // The round's available spells and their counters come with the spells.
    void Restart() {}
    // Aiming and casting come with the spells.
    void Tick(float /*deltaTime*/) {}
    void GUIDebug();
};
