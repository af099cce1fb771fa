#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// The scripted-event system (tutorial sequences). One persistent instance, made from the
// resource "ZBEventsSystemManager". Its per-frame update also drives the accounts manager's
// tick, so saves go out in every scene.
class ZBEventsSystem : public engine::Script {
    ZB_TYPE(ZBEventsSystem, engine::Script)
public:
    static constexpr std::string_view kResourceName = "ZBEventsSystemManager";

    // The template's value until the start replaces it with the saved preference.
    bool eventSystemActive = true;
    // Set once the player's data exists and the saved on/off flag was applied.
    bool started = false;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, eventSystemActive); }

    static ZBEventsSystem* Get();

protected:
    void Start() override;

private:
    engine::Routine OpeningRoutine();

};
