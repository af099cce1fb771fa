#include "level_objects/ZBInGameConditionalEventSystem.h"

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
