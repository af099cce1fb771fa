#include "level_ui/ZBUIButtonSpell.h"

#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

#include "menus/ZBUIButton.h"

ZB_REGISTER_COMPONENT(ZBUIButtonSpell);

void ZBUIButtonSpell::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, button);
    ZB_FIELD(v, isEmpty);
    ZB_FIELD(v, pawnType);
}
