#include "menus/ZBDebugPawn.h"

#include "engine/serialize/Register.h"

#include "core/ZBPrefs.h"

ZB_REGISTER_COMPONENT(ZBDebugPawn);

void ZBDebugPawn::Init() {
    tab = ZBPrefs::GetInt(ZBPrefs::DEBUG_PAWN_TAB, 0);
    visible = ZBPrefs::GetBool(ZBPrefs::DEBUG_PAWN_VISIBLE, false);
}
