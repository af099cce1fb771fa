/*
 * Runs a level's condition records, each at most once between restarts. Restart re-arms every
 * record and its condition group, and FixedTick raises the list of an armed record once its group
 * holds.
 */
#include "level_objects/ZBInGameConditionalEventSystem.h"

#include "core/ZBStep.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBInGameConditionalEventSystem);

void ZBInGameConditionalAction::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, actionType);
    ZB_FIELD(v, FocusCameraTargetType);
    ZB_FIELD(v, focusCameraPawnTargetType);
    ZB_FIELD(v, focusCamPawnType);
    ZB_FIELD(v, focusCameraHazzardsTargetTypes);
}

void ZBInGameConditionalEvent::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, conditions);
    ZB_FIELD(v, events);
    ZB_FIELD(v, actions);
}

void ZBInGameConditionalEventSystem::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, events);
    ZB_FIELD(v, restartEvents);
}

void ZBInGameConditionalEventSystem::Restart() {
    for (ZBInGameConditionalEvent& e : events) {
        e.fired = false;
        e.conditions.Restart();
    }
    restartEvents.Invoke();
}

void ZBInGameConditionalEventSystem::FixedTick(ZBStep& step) {
    if (!step.roundActive) return;
    for (ZBInGameConditionalEvent& e : events) {
        // An empty group never holds, so a record without conditions never fires.
        if (e.fired || !e.conditions.Evaluate(ZBEventContext::ForStep(step))) continue;
        // Set before the list is raised, so a listener that leads back into this tick finds the
        // record already spent and cannot raise it twice.
        e.fired = true;
        e.events.Invoke();
    }
}
